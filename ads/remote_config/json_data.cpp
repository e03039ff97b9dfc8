/*
 * Maps the configuration document onto Json_Data through one table, kFields, which ties each key
 * to a pointer to its member. ReadJsonData checks the text, parses it and lets the member's type
 * decide which JSON type is accepted and where a refusal is reported. The lookups by key name and
 * the two key lists use the same table, so its order and the split after the document's keys
 * matter to them.
 */
#include "ads/remote_config/json_data.h"

#include "ads/remote_config/json_text_check.h"

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <variant>

namespace AC {

namespace {

// The operator's optional keys: a count (a decimal integer of 0 or more, in a
// JSON string or as a JSON number) or a flag that stays unset when absent.
using OptionalCount = std::optional<std::int32_t> Json_Data::*;
using OptionalFlag = std::optional<bool> Json_Data::*;

// The alternative held by `member` doubles as the key's type: code that reads or fills a field
// asks the variant, so most new keys need only a member and a table entry.
struct Field {
  std::string_view key;
  std::variant<bool Json_Data::*, std::string Json_Data::*, OptionalCount, OptionalFlag> member;
};

// Entries 0 to 35 of kFields are the document's keys, and 36 onwards the operator's. A new
// document key must go before the split and raise this number, or PrivacyURL would slide into
// OperatorKeys.
constexpr std::size_t kDocumentFieldCount = 36;

// The key is the member's own name turned into text, so renaming a member of Json_Data also
// changes the key the document must use.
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
    // The operator's optional keys, after the document's 36.
    KH_FIELD(InterstitialMinSeconds),
    KH_FIELD(InterstitialsPerRun),
    KH_FIELD(InterstitialFromLevel),
    KH_FIELD(ContinueByReward),
    KH_FIELD(HintByReward),
    KH_FIELD(ConsentPrompt),
};
#undef KH_FIELD

// Compares exactly, including case. The pointer leads into the static table and stays valid; null
// means an unknown key.
const Field* FindField(std::string_view key) {
  for (const Field& f : kFields)
    if (f.key == key) return &f;
  return nullptr;
}

constexpr const char* kCountExpected = "a whole number of 0 or more";

// A count is a decimal integer of 0 or more, written as a JSON string ("90") or
// a JSON number (90). Anything else is reported with what was found.
std::optional<std::int32_t> ReadCount(const nlohmann::json& value, std::string& found) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
  // Unsigned has to be tested before integer, because the library's is_number_integer is true for
  // unsigned values as well; the other way round, 90 would land in the empty branch and be
  // refused.
  if (value.is_number_unsigned()) {
    if (value.get<std::uint64_t>() <= static_cast<std::uint64_t>(kMax)) return value.get<std::int32_t>();
  } else if (value.is_number_integer()) {
    // negative (non-negative integers arrive as unsigned)
  } else if (value.is_string()) {
    const std::string& text = value.get_ref<const std::string&>();
    // Ten characters are enough for the maximum, 2147483647, and keep std::stoll from overflowing:
    // "9999999999" converts and is then refused by the comparison. Signs, spaces and an empty text
    // fail here, while leading zeros pass within the length, so "0090" is 90.
    bool digits = !text.empty() && text.size() <= 10;
    for (char c : text) digits = digits && c >= '0' && c <= '9';
    if (digits && std::stoll(text) <= kMax) return static_cast<std::int32_t>(std::stoll(text));
    found = value.dump();
    return std::nullopt;
  } else if (!value.is_number()) {
    found = value.type_name();
    return std::nullopt;
  }
  // Numbers that were not accepted end up here, shown as written out by the library: -5, 3.5, or
  // 3000000000, which exceeds the maximum.
  found = value.dump();
  return std::nullopt;
}

std::vector<std::string_view> KeysOf(std::size_t from, std::size_t to) {
  std::vector<std::string_view> out;
  for (std::size_t i = from; i < to; ++i) out.push_back(kFields[i].key);
  return out;
}

}  // namespace

const std::vector<std::string_view>& JsonDataKeys() {
  static const std::vector<std::string_view> keys = KeysOf(0, kDocumentFieldCount);
  return keys;
}

const std::vector<std::string_view>& OperatorKeys() {
  static const std::vector<std::string_view> keys = KeysOf(kDocumentFieldCount, std::size(kFields));
  return keys;
}

// The reference points into `data`, or to a static empty text, so `data` must outlive its use.
const std::string& TextValue(const Json_Data& data, std::string_view key) {
  static const std::string none;
  const Field* field = FindField(key);
  auto* text = field ? std::get_if<std::string Json_Data::*>(&field->member) : nullptr;
  return text ? data.*(*text) : none;
}

OperatorSettings OperatorSettingsOf(const Json_Data& d) {
  // The values are handed over by position. Swapping two counts or two flags would still compile,
  // so this order must follow OperatorSettings.
  return OperatorSettings{d.InterstitialMinSeconds, d.InterstitialsPerRun, d.InterstitialFromLevel,
                          d.ContinueByReward,       d.HintByReward,        d.ConsentPrompt};
}

// The operator's flags are optional members, a different alternative of the variant, so asking for
// ContinueByReward here gives false even when it is set to true.
bool FlagValue(const Json_Data& data, std::string_view key) {
  const Field* field = FindField(key);
  auto* flag = field ? std::get_if<bool Json_Data::*>(&field->member) : nullptr;
  return flag && data.*(*flag);
}

std::optional<Json_Data> ReadJsonData(std::string_view text, JsonDataReport& report, std::string& error) {
  // This has to come before the parse: it refuses deep nesting before any value is built for it.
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
    // Picks the article for the message: "[1]" gives "an array", "5" gives "a number".
    error = "the document is " + std::string(type[0] == 'a' || type[0] == 'o' ? "an " : "a ") + type + ", not a JSON object";
    return std::nullopt;
  }
  Json_Data data;
  // The library's object is sorted by key and holds each key once, so the report's lists are in
  // key order, not in the order of the document.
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
    } else if (auto* text_member = std::get_if<std::string Json_Data::*>(&field->member)) {
      if (!value.is_string()) {
        report.wrongTypes.push_back({key, "a string", value.type_name()});
        continue;
      }
      data.*(*text_member) = value.get<std::string>();
    } else if (auto* optional_flag = std::get_if<OptionalFlag>(&field->member)) {
      if (!value.is_boolean()) {
        // A refused operator's key goes to badValues rather than wrongTypes and stays unset, which
        // differs from an explicit false.
        report.badValues.push_back({key, "a boolean", value.type_name()});
        continue;
      }
      data.*(*optional_flag) = value.get<bool>();
    } else {
      std::string found;
      auto count = ReadCount(value, found);
      if (!count) {
        report.badValues.push_back({key, kCountExpected, found});
        continue;
      }
      // This branch takes whatever the three tests above did not, which today is only a count;
      // another alternative in Field needs its own branch before it.
      data.*std::get<OptionalCount>(field->member) = *count;
    }
    // Reached only after a value was stored, since each refusal above continues with the next key.
    report.presentKeys.push_back(key);
  }
  return data;
}

}  // namespace AC
