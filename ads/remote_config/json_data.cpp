#include "ads/remote_config/json_data.h"

#include "ads/remote_config/json_text_check.h"

#include <nlohmann/json.hpp>
#include <variant>

namespace AC {

namespace {

struct Field {
  std::string_view key;
  std::variant<bool Json_Data::*, std::string Json_Data::*> member;
};

#define KH_FIELD(name) Field{#name, &Json_Data::name}
const Field kFields[] = {
    KH_FIELD(Skip),
    KH_FIELD(AppDealKey),
    KH_FIELD(IronKey),
    KH_FIELD(MaxId),
    KH_FIELD(MaxBannerId),
    KH_FIELD(MaxInterId),
    KH_FIELD(MaxRewardId),
    KH_FIELD(FacebookNativeUnitId),
    KH_FIELD(FacebookBannerUnitId),
    KH_FIELD(FacebookInterUnitId),
    KH_FIELD(FacebookRewardUnitId),
    KH_FIELD(AdmobBannerUnitId),
    KH_FIELD(AdmobInterUnitId),
    KH_FIELD(AdmobNativeUnitId),
    KH_FIELD(AdmobRewardUnitId),
    KH_FIELD(AdmobOpenUnitId),
    KH_FIELD(YandexBannerUnitId),
    KH_FIELD(YandexInterUnitId),
    KH_FIELD(YandexRewardUnitId),
    KH_FIELD(YandexNativeUnitId),
    KH_FIELD(KeldaGameID),
    KH_FIELD(KeldaBannerUnitId),
    KH_FIELD(BannerType),
    KH_FIELD(InterType),
    KH_FIELD(NativeType),
    KH_FIELD(RewardType),
    KH_FIELD(IsAdmobON),
    KH_FIELD(IsFacebookON),
    KH_FIELD(IsIronON),
    KH_FIELD(IsYandexON),
    KH_FIELD(IsAppoDealON),
    KH_FIELD(IsMaxON),
    KH_FIELD(IsKeldaON),
    KH_FIELD(IsMasON),
    KH_FIELD(OneSignaleID),
    KH_FIELD(PrivacyURL),
};
#undef KH_FIELD

const Field* FindField(std::string_view key) {
  for (const Field& f : kFields)
    if (f.key == key) return &f;
  return nullptr;
}

}  // namespace

const std::vector<std::string_view>& JsonDataKeys() {
  static const std::vector<std::string_view> keys = [] {
    std::vector<std::string_view> out;
    for (const Field& f : kFields) out.push_back(f.key);
    return out;
  }();
  return keys;
}

const std::string& TextValue(const Json_Data& data, std::string_view key) {
  static const std::string none;
  const Field* field = FindField(key);
  auto* text = field ? std::get_if<std::string Json_Data::*>(&field->member) : nullptr;
  return text ? data.*(*text) : none;
}

bool FlagValue(const Json_Data& data, std::string_view key) {
  const Field* field = FindField(key);
  auto* flag = field ? std::get_if<bool Json_Data::*>(&field->member) : nullptr;
  return flag && data.*(*flag);
}

std::optional<Json_Data> ReadJsonData(std::string_view text, JsonDataReport& report, std::string& error) {
  if (!CheckJsonText(text, error)) return std::nullopt;
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    error = WithoutLibraryTag(e.what());
    return std::nullopt;
  }
  if (!doc.is_object()) {
    const std::string type = doc.type_name();
    error = "the document is " + std::string(type[0] == 'a' || type[0] == 'o' ? "an " : "a ") + type + ", not a JSON object";
    return std::nullopt;
  }
  Json_Data data;
  for (const auto& [key, value] : doc.items()) {
    const Field* field = FindField(key);
    if (!field) {
      report.unknownKeys.push_back(key);
      continue;
    }
    if (auto* flag = std::get_if<bool Json_Data::*>(&field->member)) {
      if (!value.is_boolean()) {
        report.wrongTypes.push_back({key, "a boolean", value.type_name()});
        continue;
      }
      data.*(*flag) = value.get<bool>();
    } else {
      auto text_member = std::get<std::string Json_Data::*>(field->member);
      if (!value.is_string()) {
        report.wrongTypes.push_back({key, "a string", value.type_name()});
        continue;
      }
      data.*text_member = value.get<std::string>();
    }
    report.presentKeys.push_back(key);
  }
  return data;
}

}  // namespace AC
