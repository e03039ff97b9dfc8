#pragma once
// A perspective camera. The renderer draws through the main camera: of the
// enabled cameras on active objects tagged "MainCamera", the one of highest
// depth (the first found among equals). A cutscene camera with a higher depth
// takes over while its object is active and hands back when it goes.
//
// Screen points are pixels from the bottom-left corner (y up), z a distance in
// world units in front of the camera.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ray.h"
#include "engine/render/color.h"

namespace engine {

class Camera : public Component {
 public:
  // Editor settings ---------------------------------------------------------
  float fieldOfView = 60.0f;      ///< vertical, degrees [Limit: 1..179]
  float nearClipPlane = 0.3f;     ///< world units, > 0
  float farClipPlane = 1000.0f;   ///< world units, > near
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
  float depth = 0.0f;  ///< the highest depth among the tagged cameras is the main one


  /// The main camera, or nullptr when no enabled camera is tagged "MainCamera".
  static Camera* main();

  void Awake() override;

  /// Width over height of the screen.
  float aspect() const;
  Mat4 worldToCameraMatrix() const;
  /// Left-handed perspective onto GL clip space (depth -1..1).
  Mat4 projectionMatrix() const;

  /// Ray from the near plane through a screen point (z ignored).
  Ray ScreenPointToRay(const Vec3& screenPoint) const;
  /// Pixels (x, y) and the distance in front of the camera (z; negative behind it).
  Vec3 WorldToScreenPoint(const Vec3& world) const;
  /// The world point at screen (x, y), z world units in front of the camera.
  Vec3 ScreenToWorldPoint(const Vec3& screenPoint) const;
};

}  // namespace engine
