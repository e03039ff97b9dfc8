#include "ads/remote_config/config_check.h"

#include <algorithm>
#include <ostream>

#include "ads/controller/ad_types.h"
#include "ads/remote_config/config_url.h"
#include "ads/remote_config/json_data.h"
#include "engine/platform/http_request.h"

namespace AC {

namespace {

struct FormatKey {
  const char* key;    // the document key naming the network
  const char* label;  // "banners", ...
  AdFormat format;
};
constexpr FormatKey kFormatKeys[] = {
    {"BannerType", "banners", AdFormat::BNR},
    {"InterType", "interstitials", AdFormat::INTER},
    {"RewardType", "rewarded videos", AdFormat::REWARD},
};

// The unit-identifier key a network needs to serve a format; nullptr when it
// needs none (ironSource, MAS) or never serves it (no adapter, no operation).
const char* UnitKey(NetworkTypes network, AdFormat format) {
  switch (network) {
    case NetworkTypes::MAX:
      return format == AdFormat::BNR ? "MaxBannerId" : format == AdFormat::INTER ? "MaxInterId" : "MaxRewardId";
    case NetworkTypes::FAN:
      return format == AdFormat::BNR ? "FacebookBannerUnitId" : format == AdFormat::INTER ? "FacebookInterUnitId"
                                                                                         : nullptr;
    case NetworkTypes::YANDEX:
      return format == AdFormat::BNR     ? "YandexBannerUnitId"
             : format == AdFormat::INTER ? "YandexInterUnitId"
                                         : "YandexRewardUnitId";
    default: return nullptr;
  }
}

bool IsOn(const Json_Data& d, NetworkTypes network) {
  switch (network) {
    case NetworkTypes::ADMOB: return d.IsAdmobON;
    case NetworkTypes::FAN: return d.IsFacebookON;
    case NetworkTypes::IS: return d.IsIronON;
    case NetworkTypes::APPODEAL: return d.IsAppoDealON;
    case NetworkTypes::YANDEX: return d.IsYandexON;
    case NetworkTypes::MAX: return d.IsMaxON;
    case NetworkTypes::KELDA: return d.IsKeldaON;
    case NetworkTypes::MAS: return d.IsMasON;
  }
  return false;
}

const char* IsOnKey(NetworkTypes network) {
  switch (network) {
    case NetworkTypes::FAN: return "IsFacebookON";
    case NetworkTypes::YANDEX: return "IsYandexON";
    case NetworkTypes::MAX: return "IsMaxON";
    default: return "";
  }
}

bool Present(const JsonDataReport& report, std::string_view key) {
  return std::find(report.presentKeys.begin(), report.presentKeys.end(), key) != report.presentKeys.end();
}

}  // namespace

std::vector<std::string> CheckConfigText(std::string_view text) {
  std::vector<std::string> lines;
  JsonDataReport report;
  std::string error;
  auto data = ReadJsonData(text, report, error);
  if (!data) {
    lines.push_back("cannot be read: " + error);
    return lines;
  }
  for (const auto& key : report.unknownKeys) lines.push_back("unknown key: " + key);
  for (const auto& wrong : report.wrongTypes)
    lines.push_back("wrong type: " + wrong.key + " must be " + wrong.expected + ", is " + wrong.actual);
  for (const FormatKey& f : kFormatKeys) {
    const std::string& name = TextValue(*data, f.key);
    if (!Present(report, f.key)) {
      lines.push_back(std::string("falls back to ADMOB: ") + f.key + " is missing");
      continue;
    }
    auto network = NetworkFromName(name);
    if (!network) {
      lines.push_back(std::string("falls back to ADMOB: ") + f.key + " \"" + name + "\" is not a network name");
      continue;
    }
    const char* unitKey = UnitKey(*network, f.format);
    if (unitKey && IsOn(*data, *network) && TextValue(*data, unitKey).empty())
      lines.push_back("empty unit identifier: " + std::string(NetworkName(*network)) + " is on (" +
                      IsOnKey(*network) + ") and serves " + f.label + ", but " + unitKey + " is empty");
  }
  return lines;
}

int RunConfigCheck(const std::string& target, std::ostream& out) {
  const std::string url = ConfigUrlFor(target);
  auto request = engine::HttpRequest::FetchNow(url, engine::HttpSettings{});
  if (request->result() != engine::HttpRequest::Result::Success) {
    out << "cannot fetch " << target << ": " << request->error() << "\n";
    return 1;
  }
  auto lines = CheckConfigText(request->text());
  for (const auto& line : lines) out << line << "\n";
  if (lines.empty()) out << "no problems found\n";
  return lines.empty() ? 0 : 1;
}

}  // namespace AC
