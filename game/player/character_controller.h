#pragma once
// The player's first-person body: the walking and turning intents that
// ManualInput copies in every frame, the one-step stair request, the camera
// pitch, and the rings of small contact spheres around the body's box that
// the Move ability casts its blocking rays from.
//
// The body has no frame work of its own: it moves only when an ability of its
// animation controller calls _Move or RotateX. Both read the on-screen
// joysticks through MobileController.
//
// Scene setup: a Rigidbody and a BoxCollider on the body's own object (made
// before this component), a `SphereColliders` child with three groups (front,
// back, bottom) sharing one origin, and `ColiderEdgeTemplate`. When the
// component wakes with its sphere lists empty it builds the ring once
// (SetSphereColliders); build the body unrotated, so the box's world bounds
// line up with its own axes.

#include <functional>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object_life.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"

namespace ravo_games {

class CharacterController : public engine::Component {
 public:
  /// Pitch limit of the camera, degrees either way from level.
  static constexpr float kMaxPitch = 80.0f;
  /// Degrees per second at full deflection: pitch, and yaw before the speed curve.
  static constexpr float kTurnRate = 100.0f;
  /// [Unit: metres] the farthest _Move slides the body in one frame. A walls'
  /// colliders push a body back out only a share of the way each physics step,
  /// so a long slide in one slow frame (a frame lasts up to 1/3 s) would carry
  /// it through a 0.1 m wall. Walking speed keeps under it down to 18 frames a
  /// second; slower frames walk slower instead.
  static constexpr float kMaxStep = 0.1f;

  bool Move = false;         ///< walking wanted (from ManualInput)
  bool Rotate = false;       ///< turning wanted (from ManualInput)
  bool Jump = false;         ///< nothing reads or writes it
  bool Attack = false;       ///< nothing reads or writes it
  bool ClimbStairs = false;  ///< a stair is directly ahead: lift one step
  /// Makes one contact sphere: a new root object with a sphere collider (editor setting).
  std::function<engine::GameObject*()> ColiderEdgeTemplate;
  /// Parent of the three sphere groups: child 0 front, 1 back, 2 bottom (editor setting).
  engine::Transform* SphereColliders = nullptr;
  float rotX = 0;  ///< yaw of the latest RotateX, degrees
  float rotZ = 0;  ///< nothing reads or writes it
  float rotY = 0;  ///< camera pitch, degrees, within +-kMaxPitch; down is positive
  std::vector<engine::GameObject*> BottomSpheres;
  std::vector<engine::GameObject*> FrontSpheres;  ///< blocking rays start here, in order
  std::vector<engine::GameObject*> BackSpheres;
  std::vector<engine::GameObject*> RightSpheres;  ///< stays empty
  /// Multiplier on both turn rates; 1 turns at exactly kTurnRate. Read from
  /// the look-sensitivity setting when the body wakes.
  float lookSensitivity = 1.0f;
  /// The walking stick's sideways axis steps sideways (the side-steps
  /// setting, read when the body wakes); off, only its forward axis walks.
  bool sideSteps = false;

  /// The rigid body on the body's own object (cached), or nullptr.
  engine::Rigidbody* RIGID_BODY();

  /// A sphere from the template at local `pos` under `parent`, unrotated; not listed.
  engine::GameObject* CreateEdgeSphere(const engine::Vec3& pos, engine::Transform* parent);
  /// Spheres at startPos + dir * sec * i for i = 1 .. iterations-1, appended to `sphereList`.
  void CreateMiddleSpheres(const engine::Vec3& startPos, const engine::Vec3& dir, float sec, int iterations,
                           std::vector<engine::GameObject*>& sphereList, engine::Transform* parent);

  /// Slides the body along its own forward axis by the walking stick's
  /// Vertical x speed x speedGraph, per second of game time; with side steps
  /// also along its right by the stick's Horizontal (the two together at most
  /// the walking speed); a blocked way of the two is left out. At most
  /// kMaxStep in one frame.
  void _Move(float speed, float speedGraph, bool forwardBlocked = false, bool sidewaysBlocked = false);
  /// Pitches the main camera with the turning stick's Vertical and yaws the
  /// body with its Horizontal x speedGraph. `speed` does not change the turn.
  void RotateX(float speed, float speedGraph);

  void Awake() override;

 private:
  void SetSphereColliders();
  /// The main camera, kept while it stays the enabled, active "MainCamera":
  /// looking it up walks every object of the scene, once a frame while turning.
  engine::Camera* MainCamera();

  engine::WeakRef<engine::Rigidbody> rigid;
  engine::WeakRef<engine::Camera> eyes_;
};

}  // namespace ravo_games
