#pragma once
// What happened to the adverts of one application run, per format and per
// network: the requests the game and the tester made, the adverts shown, the
// interstitials the operator's rules dropped (by rule), the rewards earned and
// the failed loads. Counted silently; written only when asked for
// (`keyhouse --ads-report FILE`, or the browser page's hook).

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "ads/controller/ad_types.h"
#include "ads/controller/interstitial_rules.h"

namespace AC {

struct AdCounts {
  int requests = 0;
  int shown = 0;
  std::array<int, kInterstitialRuleCount> dropped{};  ///< by InterstitialRule
  int rewards = 0;
  int loadFailures = 0;

  bool operator==(const AdCounts&) const = default;
};

struct AdsReport {
  /// Every format's totals, by AdFormat.
  std::array<AdCounts, 3> formats;
  /// Each network's counts, by NetworkTypes then AdFormat. A request made
  /// before the configuration chose a network counts in `formats` only.
  std::array<std::array<AdCounts, 3>, kNetworkCount> networks;
  /// Whether the adverts of this run were requested personalised: set once the
  /// player's answer reached the networks; unset when nobody asked.
  std::optional<bool> personalised;

  /// Adds one to the counter `field` of `format`, and of `network`'s cell when given.
  void Add(std::optional<NetworkTypes> network, AdFormat format, int AdCounts::*field);
  void AddDropped(std::optional<NetworkTypes> network, InterstitialRule rule);

  /// The report as a JSON document: {"formats": {"BNR": {...}, ...},
  /// "networks": {"MAX": {"INTER": {...}}, ...}, "personalisedAds": ..., "rules": [...]}.
  /// Networks without any count are left out.
  std::string ToJson(const std::vector<std::string>& rules) const;

  static AdsReport& Current();
};

// What the networks report back. The adapters' SDKs tell it through these, on
// the main thread.
/// An advert of `format` came on screen.
void NoteAdShown(NetworkTypes network, AdFormat format);
/// A rewarded video earned its reward.
void NoteAdReward(NetworkTypes network, AdFormat format);
/// A load of `format` failed.
void NoteAdLoadFailed(NetworkTypes network, AdFormat format);

}  // namespace AC
