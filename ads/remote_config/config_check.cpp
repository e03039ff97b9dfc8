/*
 * Checks a remote advert configuration and describes each problem found as one line of text.
 * CheckConfigText parses the document, then reports repeated, unknown and wrongly typed keys, then
 * tests the network chosen for each advert format, and last the SDK keys. The small tables and
 * switch functions above it tie networks and formats to document keys. RunConfigCheck wraps this
 * for one target: it resolves the address, downloads the text, prints the lines and turns the
 * outcome into an exit status.
 */
#include "ads/remote_config/config_check.h"

#include <algorithm>
#include <map>
#include <ostream>

#include "ads/controller/ad_types.h"
#include "ads/remote_config/config_url.h"
#include "ads/remote_config/json_data.h"
#include "ads/remote_config/json_sax_walk.h"
#include "engine/platform/http_request.h"

namespace AC {

namespace {

struct FormatKey {
  const char* key;    // the document key naming the network
  const char* label;  // "banners", ...
  AdFormat format;
};
// The order here is the order in which the formats are reported. The keys are used both for
// looking up values and in the messages, so they must match the document's spelling.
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
      // The rewarded case has no key because CanServe refuses rewarded videos for FAN, so the
      // check stops before asking for one.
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
  // There is no default case, so a compiler that warns about unhandled enumerators points here
  // when a network is added. The return after the switch covers values outside the list.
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
  // Must stay in step with IsOn: the messages name this key as the reason for the value IsOn
  // returned.
  switch (network) {
    case NetworkTypes::ADMOB: return "IsAdmobON";
    case NetworkTypes::FAN: return "IsFacebookON";
    case NetworkTypes::IS: return "IsIronON";
    case NetworkTypes::APPODEAL: return "IsAppoDealON";
    case NetworkTypes::YANDEX: return "IsYandexON";
    case NetworkTypes::MAX: return "IsMaxON";
    case NetworkTypes::KELDA: return "IsKeldaON";
    case NetworkTypes::MAS: return "IsMasON";
  }
  return "";
}

// Whether the game has an adapter operation for `format` on `network`. ADMOB is
// the document's way of choosing no network at all, so it is not reported here.
bool CanServe(NetworkTypes network, AdFormat format) {
  switch (network) {
    case NetworkTypes::FAN: return format != AdFormat::REWARD;
    case NetworkTypes::IS:
    case NetworkTypes::YANDEX:
    case NetworkTypes::MAX:
    case NetworkTypes::MAS: return true;
    case NetworkTypes::ADMOB:
    case NetworkTypes::APPODEAL:
    case NetworkTypes::KELDA: return false;
  }
  return false;
}

// The key its SDK is started with, for the networks that need one.
struct SdkKey {
  NetworkTypes network;
  const char* key;
};
// These keys are tested apart from the advert formats, so a new entry needs no change to the
// format table.
constexpr SdkKey kSdkKeys[] = {{NetworkTypes::MAX, "MaxId"}, {NetworkTypes::IS, "IronKey"}};

// Top-level keys that occur more than once, in order of their first repeat. The
// parsed value keeps only the last of them, so they are counted on the text.
class TopLevelKeyCounter : public JsonSaxWalk {
 public:
  std::vector<std::string> repeated;
  // Holds every top-level key, unique ones included; the final totals are read after the parse for
  // the messages.
  std::map<std::string, int> counts;

  bool key(string_t& k) override {
    // Depth 1 is the outermost object, so equal names inside nested objects are not counted.
    // Comparing with 2 lists a key just once: one that occurs three times counts 1, 2, 3, is
    // listed at 2 and is later reported with its total of 3.
    if (depth() == 1 && ++counts[k] == 2) repeated.push_back(k);
    return true;
  }
};

// Tells a missing key from one that is present with an empty value, which the text value alone
// might not show.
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
    // An unreadable document gives this single line, because the later checks need the parsed
    // data.
    lines.push_back("cannot be read: " + error);
    return lines;
  }
  TopLevelKeyCounter counter;
  // A second pass over the same text. Its result is not tested, since ReadJsonData has already
  // accepted the document.
  nlohmann::json::sax_parse(text, &counter);
  for (const auto& key : counter.repeated)
    lines.push_back("duplicate key: " + key + " appears " + std::to_string(counter.counts[key]) +
                    " times; only the last one counts");
  for (const auto& key : report.unknownKeys) lines.push_back("unknown key: " + key);
  for (const auto& wrong : report.wrongTypes)
    lines.push_back("wrong type: " + wrong.key + " must be " + wrong.expected + ", is " + wrong.actual);
  for (const FormatKey& f : kFormatKeys) {
    const std::string& name = TextValue(*data, f.key);
    // Absence is tested before the name, so a missing key gets its own message. Each continue in
    // this loop ends the work on that format, which therefore yields at most one line, naming the
    // first obstacle.
    if (!Present(report, f.key)) {
      lines.push_back(std::string("falls back to ADMOB: ") + f.key + " is missing");
      continue;
    }
    auto network = NetworkFromName(name);
    if (!network) {
      lines.push_back(std::string("falls back to ADMOB: ") + f.key + " \"" + name + "\" is not a network name");
      continue;
    }
    const std::string networkName(NetworkName(*network));
    // Tested before the on/off switch, because switching the network on would not help. A rewarded
    // choice that resolves to FAN is reported here whatever IsFacebookON says. ADMOB is exempt
    // from this test and the next, being a valid way to choose no network.
    if (*network != NetworkTypes::ADMOB && !CanServe(*network, f.format)) {
      lines.push_back(std::string("serves nothing: ") + f.key + " \"" + networkName + "\", but " + networkName +
                      " cannot serve " + f.label + " in this game");
      continue;
    }
    if (*network != NetworkTypes::ADMOB && !IsOn(*data, *network)) {
      lines.push_back(std::string("switched off: ") + f.key + " \"" + networkName + "\", but " +
                      IsOnKey(*network) + " is not true, so no " + f.label + " are shown");
      continue;
    }
    // A null key means there is no identifier to check, as for ironSource, MAS and ADMOB. If
    // interstitials come from MAX, IsMaxON is true and MaxInterId is empty, the line names all
    // three facts.
    const char* unitKey = UnitKey(*network, f.format);
    if (unitKey && IsOn(*data, *network) && TextValue(*data, unitKey).empty())
      lines.push_back("empty unit identifier: " + std::string(NetworkName(*network)) + " is on (" +
                      IsOnKey(*network) + ") and serves " + f.label + ", but " + unitKey + " is empty");
  }
  // Runs whether or not a format uses the network: MAX switched on with an empty MaxId is reported
  // even if no format chooses it.
  for (const SdkKey& sdk : kSdkKeys)
    if (IsOn(*data, sdk.network) && TextValue(*data, sdk.key).empty())
      lines.push_back("empty SDK key: " + std::string(NetworkName(sdk.network)) + " is on (" + IsOnKey(sdk.network) +
                      "), but " + sdk.key + " is empty");
  return lines;
}

int RunConfigCheck(const std::string& target, std::ostream& out) {
  std::string error;
  const auto url = ConfigAddress(target, error);
  if (!url) {
    out << "cannot fetch " << target << ": " << error << "\n";
    // A bad address and a failed download return 1, the same status as a document with problems;
    // the printed text tells them apart.
    return 1;
  }
  auto request = engine::HttpRequest::FetchNow(*url, engine::HttpSettings{});
  if (request->result() != engine::HttpRequest::Result::Success) {
    out << "cannot fetch " << target << ": " << request->error() << "\n";
    return 1;
  }
  auto lines = CheckConfigText(request->text());
  for (const auto& line : lines) out << line << "\n";
  // A line is printed for a document without findings too, so the output is never empty.
  if (lines.empty()) out << "no problems found\n";
  // Every reported line counts alike, so a single unknown key is enough to return 1.
  return lines.empty() ? 0 : 1;
}

}  // namespace AC
