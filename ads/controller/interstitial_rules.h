#pragma once
// Whether an interstitial the game asks for may go to the network: the
// operator's three rules (operator_settings.h) against what has been shown so
// far in the application run. A dropped request is not queued.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "ads/controller/operator_settings.h"

namespace AC {

enum class InterstitialRule : std::int32_t { MinSeconds = 0, PerRun = 1, FromLevel = 2 };
inline constexpr int kInterstitialRuleCount = 3;

/// The configuration key of `rule` ("InterstitialMinSeconds", ...).
std::string_view RuleKey(InterstitialRule rule);

/// The interstitials shown so far in the run (tester's requests included).
struct InterstitialHistory {
  int shown = 0;
  /// [Unit: seconds of unscaled run time] when the last one was shown.
  std::optional<double> lastShownAt;
};

/// The first rule (in the order MinSeconds, PerRun, FromLevel) that drops a
/// request made at unscaled time `now` with `storedLevel` as the stored level;
/// nothing when the request may go on.
std::optional<InterstitialRule> DroppingRule(const OperatorSettings& settings, const InterstitialHistory& history,
                                             double now, std::int32_t storedLevel);

}  // namespace AC
