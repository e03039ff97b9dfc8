#include "engine/render/light.h"

#include <algorithm>

#include "engine/core/run.h"
#include "engine/render/render_system.h"

namespace engine {

void Light::Awake() { RenderSystem::Of(Run::Current()); }

float Light::Attenuation(float distance, float range) {
  if (range <= 0) return 0;
  const float x = std::clamp(1.0f - (distance * distance) / (range * range), 0.0f, 1.0f);
  // Squared window over a soft inverse square: bright near the lamp, no hard edge at the range.
  return x * x / (1.0f + 2.0f * distance * distance / (range * range));
}

RenderSettings& RenderSettings::Of(Run& run) { return run.State<RenderSettings>(); }
RenderSettings& RenderSettings::Current() { return Of(Run::Current()); }

}  // namespace engine
