#pragma once
// The operator's optional controls from the configuration document: how often
// interstitials may come, how many, from which level, and three offers. Each is
// unset when the document leaves it out (or gives a bad value); unset, the game
// shows exactly the adverts it shows without them.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace AC {

struct OperatorSettings {
  /// [Unit: seconds of unscaled time] No interstitial sooner than this after the last one shown.
  std::optional<std::int32_t> InterstitialMinSeconds;
  /// At most this many interstitials shown from the application's start to its exit.
  std::optional<std::int32_t> InterstitialsPerRun;
  /// No interstitial while the stored level ("currentLevelId") is below this.
  std::optional<std::int32_t> InterstitialFromLevel;
  /// The game-over panel offers a rewarded video to continue.
  std::optional<bool> ContinueByReward;
  /// Hints are offered for a rewarded video.
  std::optional<bool> HintByReward;
  /// A new install is asked whether adverts may be personalised before its first advert.
  std::optional<bool> ConsentPrompt;

  bool operator==(const OperatorSettings&) const = default;
};

/// One line per key that is set, in declared order, saying what it does:
/// "InterstitialMinSeconds: at most one interstitial every 90 s". Nothing when
/// none is set.
std::vector<std::string> DescribeOperatorSettings(const OperatorSettings& settings);

}  // namespace AC
