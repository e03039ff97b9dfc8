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

void ResolutionScale::Observe(float frameSeconds) {
  if (!(frameSeconds > 0)) return;
  average_ = average_ > 0 ? average_ + (frameSeconds - average_) * 0.1f : frameSeconds;
  ++sinceChange_;
  float wanted = current;
  if (!automatic) {
    wanted = setting;
  } else if (sinceChange_ >= kFramesBetweenChanges) {
    if (average_ > kLongFrame) wanted = std::max(kLowest, current - kStep);
    else if (average_ < kShortFrame && sinceChange_ >= 4 * kFramesBetweenChanges) wanted = current + kStep;
  }
  wanted = std::min(wanted, setting);
  if (wanted != current) {
    current = wanted;
    sinceChange_ = 0;
  }
}

}  // namespace engine
