#pragma once
// The automatic player's component: kept across scene loads, it reads the
// scene each frame and feeds the run's input as a player's fingers and keys
// would. It never calls into the game: it finds what it needs and looks.

#include <set>
#include <utility>
#include <vector>

#include "autoplay/autoplay.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "engine/platform/input.h"
#include "engine/core/object_life.h"
#include "engine/physics/physics.h"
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
  /// Plays as a player who does not know where the keys are (blind_search.cpp).
  bool blind = false;
  Report* report = nullptr;

  void Start() override;
  /// Closes advert overlays and answers a game over before anything else.
  void Update() override;

 private:
  engine::Routine Play();
  engine::Routine PlayLevel(int level);
  engine::Routine Collect(int key);
  /// Walks to the hiding place and opens its part `slot`; partAt_ is then where that part is.
  engine::Routine OpenPart(const house::Furniture& f, int slot);
  /// Taps the key nearest `near` (within `within` metres); when blind, only a key in sight.
  engine::Routine TakeKeyNear(engine::Vec3 near, float within);
  engine::Vec3 BesideKey(engine::Vec3 key) const;
  /// `depth`: how many doors on the way this walk is opening already (WalkTo).
  engine::Routine LeaveBy(int door, bool exit, int depth = 0);
  /// Opens the closed doors on the way, up to kDoorDepth nested (a door on the
  /// way to a door's mat, and so on): from off the floor, the player fallen
  /// through it, the ways can lead through doors round and round in one frame.
  engine::Routine WalkTo(engine::Vec3 goal, float within, int depth = 0);
  static constexpr int kDoorDepth = 4;
  engine::Routine Aim(engine::Vec3 target);
  engine::Routine Tap(engine::Vec3 world);
  engine::Routine TapWidget(engine::GameObject* widget);
  engine::Routine Pause(float seconds);

  // The blind search (blind_search.cpp).
  engine::Routine PlayLevelBlind(int level);
  engine::Routine LookAround();
  engine::Routine Explore(int room);
  /// Notes the hiding places, exits and rooms in sight now.
  void LookForThings();
  /// Whether `point` is on screen and nothing stands between the eyes and it
  /// (but `owner` itself, or what lies under it).
  bool Sees(engine::Vec3 point, const engine::GameObject* owner) const;
  /// Whether `p` lies where the enemy at its post could see it (before the
  /// time-out: with a margin), or a walk along `path` would pass there.
  bool Watched(engine::Vec3 p) const;
  bool PathWatched(const std::vector<engine::Vec3>& path) const;
  /// Whether `p` lies in the rooms the last passage opened (the level's
  /// area): a player soon learns that each door passed leads to the next keys.
  bool InNewRooms(engine::Vec3 p, int level) const;
  /// The walking distance from the feet to `goal`; a large number when out of reach.
  float WalkingDistance(engine::Vec3 goal) const;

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
  /// The way round the body with room to walk that turns least from `goalYaw`.
  float FreeHeading(float goalYaw) const;
  /// Metres free ahead along `yaw` (up to 2).
  float FreeAhead(float yaw) const;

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
  mutable std::vector<engine::RaycastHit> rayHits_;  // kept between calls: the rays allocate nothing
  engine::Vec3 partAt_{0, 0, 0};
  // What the blind player has found out: hiding places seen (by index into
  // the house's furniture), parts opened (furniture, slot), exits seen, rooms
  // looked round in.
  std::set<int> seenPlaces_;
  std::set<std::pair<int, int>> opened_;
  std::set<int> seenDoors_;
  std::set<int> lookedRound_;
  std::vector<engine::WeakRef<engine::GameObject>> seenKeys_;
};

}  // namespace autoplay
