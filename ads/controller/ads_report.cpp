/*
 * Counts what happens to the adverts of the current run and writes the counts as JSON. The facade
 * adds requests and dropped interstitials, and the NoteAd functions add what the networks report;
 * Add and AddDropped keep a per-format total beside each network's own cell. A shown interstitial
 * also updates the history that the operator's rules are checked against.
 */
#include "ads/controller/ads_report.h"

#include <nlohmann/json.hpp>

#include "ads/controller/ads_controller.h"
#include "ads/controller/ads_controller_state.h"
#include "engine/core/run.h"
#include "engine/core/time.h"

namespace AC {

namespace {

constexpr std::array<AdFormat, 3> kFormats = {AdFormat::BNR, AdFormat::INTER, AdFormat::REWARD};

std::size_t Index(AdFormat format) { return static_cast<std::size_t>(format); }

nlohmann::json CountsJson(const AdCounts& c) {
  nlohmann::json dropped = nlohmann::json::object();
  // A rule that dropped nothing is still written, with 0, so the set of keys is the same in every
  // report.
  for (int r = 0; r < kInterstitialRuleCount; ++r)
    dropped[std::string(RuleKey(static_cast<InterstitialRule>(r)))] = c.dropped[static_cast<std::size_t>(r)];
  return {{"requests", c.requests},
          {"shown", c.shown},
          {"dropped", dropped},
          {"rewards", c.rewards},
          {"loadFailures", c.loadFailures}};
}

}  // namespace

// The member pointer selects the counter, so one function serves the plain int counters; `dropped`
// is an array and needs AddDropped.
void AdsReport::Add(std::optional<NetworkTypes> network, AdFormat format, int AdCounts::*field) {
  ++(formats[Index(format)].*field);
  if (network) ++(networks[static_cast<std::size_t>(*network)][Index(format)].*field);
}

void AdsReport::AddDropped(std::optional<NetworkTypes> network, InterstitialRule rule) {
  const auto r = static_cast<std::size_t>(rule);
  ++formats[Index(AdFormat::INTER)].dropped[r];
  if (network) ++networks[static_cast<std::size_t>(*network)][Index(AdFormat::INTER)].dropped[r];
}

std::string AdsReport::ToJson(const std::vector<std::string>& rules) const {
  nlohmann::json doc;
  doc["formats"] = nlohmann::json::object();
  for (AdFormat f : kFormats) doc["formats"][std::string(FormatName(f))] = CountsJson(formats[Index(f)]);
  doc["networks"] = nlohmann::json::object();
  for (NetworkTypes n : kAllNetworks) {
    const auto& cells = networks[static_cast<std::size_t>(n)];
    // One count in one format is enough to keep a network: it is then written with all three
    // formats, the others as zeros.
    if (cells == std::array<AdCounts, 3>{}) continue;
    auto& entry = doc["networks"][std::string(NetworkName(n))];
    for (AdFormat f : kFormats) entry[std::string(FormatName(f))] = CountsJson(cells[Index(f)]);
  }
  // null means that no answer was applied in this run, which differs from false, an answer against
  // personalised adverts.
  doc["personalisedAds"] = personalised ? nlohmann::json(*personalised) : nlohmann::json(nullptr);
  doc["rules"] = rules;
  return doc.dump(2) + "\n";
}

AdsReport& AdsReport::Current() { return engine::Run::Current().State<AdsReport>(); }

void NoteAdShown(NetworkTypes network, AdFormat format) {
  AdsReport::Current().Add(network, format, &AdCounts::shown);
  if (format != AdFormat::INTER) return;
  auto& history = AdsControllerState::Current().interstitials;
  ++history.shown;
  // This must be the clock the facade passes to DroppingRule as `now`, since the rule subtracts
  // one from the other.
  history.lastShownAt = engine::Time::unscaledTime();
}

void NoteAdReward(NetworkTypes network, AdFormat format) {
  AdsReport::Current().Add(network, format, &AdCounts::rewards);
}

void NoteAdLoadFailed(NetworkTypes network, AdFormat format) {
  AdsReport::Current().Add(network, format, &AdCounts::loadFailures);
}

}  // namespace AC
