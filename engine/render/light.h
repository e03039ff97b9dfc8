#pragma once
// Lighting of the scene: one directional light (the first active directional
// Light), up to kMaxPointLights point lights (lamps; those nearest the camera
// win), and the run's render settings (ambient colour, fog).

#include "engine/core/component.h"
#include "engine/render/color.h"

namespace engine {

class Run;

enum class LightType {
  Directional,  ///< shines along its object's forward axis, everywhere alike
  Point,        ///< shines from its object's position, fading out to nothing at `range`
};

/// Point lights drawn at once; beyond these the ones farthest from the camera are left out.
inline constexpr int kMaxPointLights = 8;

class Light : public Component {
 public:
  LightType type = LightType::Directional;
  Color color = Color::white();
  float intensity = 1.0f;  ///< multiplies the colour [Limit: >= 0]
  /// Point lights: world units at which the light has faded to nothing [Limit: > 0].
  float range = 6.0f;
  void Awake() override;

  /// How much of a point light reaches `distance` world units away: 1 at the
  /// light, a smooth fall to 0 at `range` (the curve the shader uses).
  static float Attenuation(float distance, float range);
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
