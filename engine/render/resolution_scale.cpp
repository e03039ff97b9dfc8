/*
 * Smooths the frame durations it is given and moves the drawing scale in steps, never above the
 * player's setting. The constructor takes the starting values from the preferences, and Observe
 * then adjusts current. AimFor stores nothing: its result counts only once put in aim.
 */
#include "engine/render/resolution_scale.h"

#include <algorithm>

#include "engine/core/preferences.h"
#include "engine/core/run.h"

namespace engine {

ResolutionScale& ResolutionScale::Of(Run& run) { return run.State<ResolutionScale>(); }

ResolutionScale::ResolutionScale() {
  setting = static_cast<float>(std::clamp(PlayerPrefs::GetInt("resolutionScale", 100), 50, 100)) / 100.0f;
  automatic = PlayerPrefs::GetInt("resolutionAuto", 1) != 0;
  current = setting;
}

int ResolutionScale::AimFor(int targetFrameRate) {
  if (!kPacedByThePage) return 0;
  return targetFrameRate > 0 ? std::min(targetFrameRate, kPageDisplayRate) : kPageDisplayRate;
}

void ResolutionScale::Observe(float frameSeconds) {
  // The negated test turns away NaN as well as zero and negative durations.
  if (!(frameSeconds > 0)) return;
  average_ = average_ > 0 ? average_ + (frameSeconds - average_) * 0.1f : frameSeconds;
  ++sinceChange_;
  const bool aimed = aim > 0;
  const float longFrame = aimed ? kAimedLong / static_cast<float>(aim) : kLongFrame;
  const float shortFrame = aimed ? kAimedShort / static_cast<float>(aim) : kShortFrame;
  if (raised_ && sinceChange_ >= kFramesBeforeRaise) {  // the raise held
    raised_ = false;
    raiseWaits_ = 1;
  }
  float wanted = current;
  if (!automatic) {
    wanted = setting;
  } else if (sinceChange_ >= kFramesBetweenChanges) {
    if (average_ > longFrame) {
      wanted = std::max(kLowest, current - kStep);
      // raised_ still set means the raise failed within 120 frames, so the next one waits 240,
      // then 480, up to 1920.
      if (aimed && raised_ && wanted < current) raiseWaits_ = std::min(2 * raiseWaits_, kMostRaiseWaits);
    } else if (average_ < shortFrame && sinceChange_ >= kFramesBeforeRaise * (aimed ? raiseWaits_ : 1)) {
      wanted = current + kStep;
    }
  }
  // With a setting of 0.8, a raise from 0.75 to 0.875 ends at 0.8.
  wanted = std::min(wanted, setting);
  if (wanted != current) {
    raised_ = wanted > current;
    current = wanted;
    sinceChange_ = 0;
  }
}

}  // namespace engine
