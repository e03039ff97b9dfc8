/*
 * Checks one interstitial request against the operator's optional limits and names the first that
 * refuses it. Clock, history and level are passed in, so the check keeps no state and counts
 * nothing itself.
 */
#include "ads/controller/interstitial_rules.h"

namespace AC {

std::string_view RuleKey(InterstitialRule rule) {
  switch (rule) {
    case InterstitialRule::MinSeconds: return "InterstitialMinSeconds";
    case InterstitialRule::PerRun: return "InterstitialsPerRun";
    case InterstitialRule::FromLevel: return "InterstitialFromLevel";
  }
  return {};
}

std::optional<InterstitialRule> DroppingRule(const OperatorSettings& settings, const InterstitialHistory& history,
                                             double now, std::int32_t storedLevel) {
  // Before the first interstitial this rule cannot drop anything. With a minimum of 30 and the
  // last one shown at 100, a request at 129 is dropped and one at 130 passes.
  if (settings.InterstitialMinSeconds && history.lastShownAt &&
      now - *history.lastShownAt < static_cast<double>(*settings.InterstitialMinSeconds))
    return InterstitialRule::MinSeconds;
  // A limit of 0 refuses even the first request, because `shown` starts at 0.
  if (settings.InterstitialsPerRun && history.shown >= *settings.InterstitialsPerRun) return InterstitialRule::PerRun;
  if (settings.InterstitialFromLevel && storedLevel < *settings.InterstitialFromLevel)
    return InterstitialRule::FromLevel;
  return std::nullopt;
}

}  // namespace AC
