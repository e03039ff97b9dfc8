/*
 * Turns the text of a configuration document into a list of findings, one line each, and prints
 * them for a command-line run. CheckConfigText reads the text twice: ReadJsonData yields the
 * values and a report on the keys, and a second walk counts repeated keys, which the parsed values
 * no longer show. It then follows each advert format from its document key to a network's row and
 * tests that row's switch, unit identifier and SDK key. RunConfigCheck fetches the document first,
 * and describes the operator's keys only when the list of findings came back empty.
 */
#include "ads/remote_config/config_check.h"

#include <algorithm>
#include <map>
#include <ostream>

#include "ads/controller/ad_types.h"
#include "ads/controller/network_table.h"
#include "ads/controller/operator_settings.h"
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
// Findings about formats come out in this order. NativeType has no entry, so its value is not
// compared with the network names here.
constexpr FormatKey kFormatKeys[] = {
    {"BannerType", "banners", AdFormat::BNR},
    {"InterType", "interstitials", AdFormat::INTER},
    {"RewardType", "rewarded videos", AdFormat::REWARD},
};

// The unit-identifier key a network needs to serve a format; "" when it needs
// none (ironSource, MAS) or never serves it.
std::string_view UnitKey(const NetworkRow& row, AdFormat format) {
  // The enumerator's value is the index into both serves and unitKeys, so the order of AdFormat
  // and the columns of the network table must agree.
  const auto f = static_cast<std::size_t>(format);
  return row.serves[f] ? row.unitKeys[f] : std::string_view{};
}

// A switch that is missing or has the wrong type counts as off, because its field keeps the
// default false.
bool IsOn(const Json_Data& d, const NetworkRow& row) { return FlagValue(d, row.switchKey); }

// Top-level keys that occur more than once, in order of their first repeat. The
// parsed value keeps only the last of them, so they are counted on the text.
class TopLevelKeyCounter : public JsonSaxWalk {
 public:
  std::vector<std::string> repeated;
  std::map<std::string, int> counts;

  // Depth 1 means directly inside the document's own object, so a key inside a nested object is
  // not counted. Comparing with exactly 2 lists a key once however often it occurs: three Skip
  // keys give one entry in `repeated` and a count of 3.
  bool key(string_t& k) override {
    if (depth() == 1 && ++counts[k] == 2) repeated.push_back(k);
    return true;
  }
};

// Only keys whose value was accepted are present. A BannerType of 5 is therefore reported twice,
// as a wrong type and as missing.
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
  TopLevelKeyCounter counter;
  // The result can be ignored: ReadJsonData has already accepted this same text.
  nlohmann::json::sax_parse(text, &counter);
  for (const auto& key : counter.repeated)
    lines.push_back("duplicate key: " + key + " appears " + std::to_string(counter.counts[key]) +
                    " times; only the last one counts");
  for (const auto& key : report.unknownKeys) lines.push_back("unknown key: " + key);
  for (const auto& wrong : report.wrongTypes)
    lines.push_back("wrong type: " + wrong.key + " must be " + wrong.expected + ", is " + wrong.actual);
  for (const auto& bad : report.badValues)
    lines.push_back("bad value: " + bad.key + " must be " + bad.expected + ", is " + bad.actual +
                    "; the game acts as without it");
  for (const FormatKey& f : kFormatKeys) {
    const std::string& name = TextValue(*data, f.key);
    // Presence is asked of the report because TextValue gives an empty text both for an absent key
    // and for one set to "".
    if (!Present(report, f.key)) {
      lines.push_back(std::string("falls back to ADMOB: ") + f.key + " is missing");
      continue;
    }
    // Each `continue` from here on ends the checks of this format at its first finding, so one
    // wrong choice does not also produce follow-up lines.
    auto network = NetworkFromName(name);
    if (!network) {
      lines.push_back(std::string("falls back to ADMOB: ") + f.key + " \"" + name + "\" is not a network name");
      continue;
    }
    const NetworkRow& row = Row(*network);
    const std::string networkName(row.name);
    const std::string switchKey(row.switchKey);
    // ADMOB is the document's way of choosing no network at all, so it is no finding.
    if (*network != NetworkTypes::ADMOB && !Serves(*network, f.format)) {
      lines.push_back(std::string("serves nothing: ") + f.key + " \"" + networkName + "\", but " + networkName +
                      " cannot serve " + f.label + " in this game");
      continue;
    }
    if (*network != NetworkTypes::ADMOB && !IsOn(*data, row)) {
      lines.push_back(std::string("switched off: ") + f.key + " \"" + networkName + "\", but " + switchKey +
                      " is not true, so no " + f.label + " are shown");
      continue;
    }
    const std::string unitKey(UnitKey(row, f.format));
    // The switch is tested again for ADMOB's sake: the two checks above let it through, while
    // other networks that are off have already left the loop.
    if (!unitKey.empty() && IsOn(*data, row) && TextValue(*data, unitKey).empty())
      lines.push_back("empty unit identifier: " + networkName + " is on (" + switchKey + ") and serves " + f.label +
                      ", but " + unitKey + " is empty");
  }
  // The networks the game serves through and that start their SDK with a key.
  for (const NetworkRow& row : NetworkRows())
    if (!row.sdkKey.empty() && row.ServesAny() && IsOn(*data, row) && TextValue(*data, row.sdkKey).empty())
      lines.push_back("empty SDK key: " + std::string(row.name) + " is on (" + std::string(row.switchKey) +
                      "), but " + std::string(row.sdkKey) + " is empty");
  return lines;
}

std::vector<std::string> DescribeConfigText(std::string_view text) {
  JsonDataReport report;
  std::string error;
  auto data = ReadJsonData(text, report, error);
  // The reason is dropped here. RunConfigCheck calls this only after CheckConfigText found
  // nothing, so there the text is known to be readable.
  if (!data) return {};
  return DescribeOperatorSettings(OperatorSettingsOf(*data));
}

int RunConfigCheck(const std::string& target, std::ostream& out) {
  std::string error;
  const auto url = ConfigAddress(target, error);
  if (!url) {
    out << "cannot fetch " << target << ": " << error << "\n";
    return 1;
  }
  auto request = engine::HttpRequest::FetchNow(*url, engine::HttpSettings{});
  if (request->result() != engine::HttpRequest::Result::Success) {
    out << "cannot fetch " << target << ": " << request->error() << "\n";
    return 1;
  }
  auto lines = CheckConfigText(request->text());
  for (const auto& line : lines) out << line << "\n";
  // A single finding is enough for exit code 1, and the descriptions are then left out.
  if (!lines.empty()) return 1;
  for (const auto& line : DescribeConfigText(request->text())) out << line << "\n";
  out << "no problems found\n";
  return 0;
}

}  // namespace AC
