#pragma once
// Lighting of the scene: one directional light (the first active Light) and
// the run's render settings (ambient colour, fog).

#include "engine/core/component.h"
#include "engine/render/color.h"

namespace engine {

class Run;

/// A directional light shining along its object's forward axis.
class Light : public Component {
 public:
  Color color = Color::white();
  float intensity = 1.0f;  ///< multiplies the colour [Limit: >= 0]
  void Awake() override;
};

/// Scene-wide look, one per run; scene builders set it.
struct RenderSettings {
  Color ambientLight{0.36f, 0.38f, 0.42f, 1.0f};
  bool fog = false;
  Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
  float fogStartDistance = 10.0f;  ///< world units from the camera, linear fog
  float fogEndDistance = 60.0f;    ///< world units; fully fogged beyond

  static RenderSettings& Of(Run& run);
  static RenderSettings& Current();
};

}  // namespace engine
