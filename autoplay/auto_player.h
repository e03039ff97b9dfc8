#pragma once
// The automatic player's component: kept across scene loads, it reads the
// scene each frame and feeds the run's input as a player's fingers and keys
// would. It never calls into the game: it finds what it needs and looks.

#include <vector>

#include "autoplay/autoplay.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "engine/platform/input.h"
#include "engine/core/object_life.h"
#include "game/house/house_data.h"
#include "game/objects/door.h"

namespace engine {
class GameObject;
class Camera;
}  // namespace engine

namespace autoplay {

class AutoPlayer : public engine::Component {
 public:
  bool quitAtEnd = true;
  Report* report = nullptr;

  void Start() override;
  /// Closes advert overlays and answers a game over before anything else.
  void Update() override;

 private:
  engine::Routine Play();
  engine::Routine PlayLevel(int level);
  engine::Routine Collect(int key);
  engine::Routine LeaveBy(int door, bool exit);
  engine::Routine WalkTo(engine::Vec3 goal, float within);
  engine::Routine Aim(engine::Vec3 target);
  engine::Routine Tap(engine::Vec3 world);
  engine::Routine TapWidget(engine::GameObject* widget);
  engine::Routine Pause(float seconds);

  // What a player sees.
  engine::GameObject* Player() const;
  engine::Vec3 Feet() const;
  float Yaw() const;
  float Pitch() const;
  int KeyCount() const;
  int Level() const;
  bool PlayShown() const;
  bool Cutscene() const;
  engine::GameObject* OpenOverlayClose() const;
  const house::Door* ClosedDoorOnWay(const std::vector<engine::Vec3>& path) const;
  /// The leaf of one of the house's doors, found by name once and then kept.
  ravo_games::Door* Leaf(const house::Door& d) const;
  engine::Vec3 OnMesh(engine::Vec3 p) const;

  // The fingers and keys.
  void Hold(engine::KeyCode key, bool held);
  void ReleaseKeys();
  void Steer(float yawError, bool walk);

  const house::HouseData* house_ = nullptr;
  bool blocked_ = false;  // an advert or a panel lies over the game
  bool tapping_ = false;  // a tap is under way
  bool sawGameOver_ = false;
  double nextOverlayTap_ = 0;
  std::vector<engine::KeyCode> held_;
  mutable std::vector<engine::WeakRef<ravo_games::Door>> leaves_;  // by door index
};

}  // namespace autoplay
