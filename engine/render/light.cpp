#include "engine/render/light.h"

#include "engine/core/run.h"
#include "engine/render/render_system.h"

namespace engine {

void Light::Awake() { RenderSystem::Of(Run::Current()); }

RenderSettings& RenderSettings::Of(Run& run) { return run.State<RenderSettings>(); }
RenderSettings& RenderSettings::Current() { return Of(Run::Current()); }

}  // namespace engine
