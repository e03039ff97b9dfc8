#pragma once
// AIController: the enemy. It stands at its post and watches until the level's
// countdown raises onTimeOut; then it walks to the player over the navigation
// mesh, sent to the player's new position in every frame in which the player
// has moved. A sighting while the enemy is within sqrt(8) units of where it is
// heading is a catch: the player is turned to face the enemy and frozen, and a
// quarter of a second later the enemy strikes and the game-over panel opens.
//
// Before the time-out the enemy heads for its own post, so any sighting is a
// catch however far away. After a catch the enemy never catches again while
// the scene lives (a continue does not reset it).
//
// The enemy's object carries the navigation agent, the FieldOfView, the
// animator (with a bool parameter "Hit") and this component; doors find the
// controller on the object of the enemy's "Enemy"-tagged collider and call
// Stop() / Resume(5).

#include <optional>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/routine.h"
#include "engine/nav/nav_mesh_agent.h"
#include "game/enemy/field_of_view.h"
#include "game/level/difficulty.h"

namespace ravo_games {

class CharacterController;
class GameEventManager;
class HidingPlace;

class AIController : public engine::Component {
 public:
  /// Catch when the enemy is within this squared distance of its destination.
  static constexpr float kCatchDistanceSquared = 8;
  /// The player counts as moved once its squared distance from the last
  /// re-target reaches this (about 0.00001 units).
  static constexpr float kMovedDistanceSquared = 1e-10f;
  /// Seconds between the catch and the strike.
  static constexpr float kStrikeDelay = 0.25f;
  /// Seconds between two searches of the field of view.
  static constexpr float kSearchInterval = 0.2f;
  /// Hard: seconds the enemy at its post keeps looking toward a noise, and
  /// how fast it turns there and back (degrees a second).
  static constexpr float kLookAtNoiseSeconds = 4.0f;
  static constexpr float kTurnRate = 180.0f;
  /// Hard: the hunting enemy has reached a noise this near it (metres, on the floor).
  static constexpr float kNoiseReached = 1.2f;
  /// Hard: a sighting this many seconds before the player stepped into a
  /// closet still counts as seeing the player go in.
  static constexpr float kSawEnterSlack = 1.0f;
  /// Hard: the search for a player who hid unseen: at most this many points
  /// this far around the last place the enemy knew, a pause at each.
  static constexpr int kSearchPoints = 3;
  static constexpr float kSearchRadius = 2.5f;
  static constexpr float kSearchPause = 1.0f;
  /// Hard: a search point (or the closet) counts as reached this much nearer
  /// than where the agent stops short of it (metres, on the floor).
  static constexpr float kSearchReached = 0.4f;
  /// Hard: seconds it stands looking into a closet it opened (the doors'
  /// swing and a look) before it hunts on as usual.
  static constexpr float kLookIn = 1.5f;

  /// Hard: what the hunting enemy does about a player who hid in a closet.
  enum class HiddenHunt {
    None,       ///< hunting as usual (or, after a search, waiting for the player to come out)
    Searching,  ///< did not see the player go in: looking round nearby
    Opening,    ///< saw the player go in: going to the closet to open it
  };

  engine::WeakRef<engine::NavMeshAgent> NavigationAgent;  ///< taken at start from this object
  engine::WeakRef<engine::GameObject> target;              ///< editor setting: the player's object
  engine::Vec3 _palyerLastPosition{0, 0, 0};  ///< the target's position at the last GoToTarget
  engine::WeakRef<engine::Transform> targetTransform;      ///< taken at start from `target`
  bool CanCaught = true;  ///< editor setting; false for good after the first catch
  CharacterController* cc = nullptr;  ///< editor setting; not read
  engine::WeakRef<FieldOfView> fow;          ///< taken at start from this object
  engine::WeakRef<engine::Animator> animator;  ///< taken at start from this object
  /// Read from the stored difficulty on wake. In Practice the enemy keeps its
  /// post at the time-out and never catches.
  Difficulty difficulty = Difficulty::Normal;

  void Awake() override;
  void Start() override;
  /// The chase step: catch on sight, re-target a moved player after the time-out.
  void Update() override;
  void OnDestroy() override;

  /// Sends the agent to the target's position, remembers it and logs it.
  void GoToTarget();
  /// Halts the agent where it is; its destination stays.
  void Stop();
  /// Lets the agent walk on.
  void Resume();
  /// Calls Resume() by name after `time` seconds of game time.
  void Resume(float time);

  /// The level's time-out has been raised.
  bool TimedOut() const { return _isTimeOut; }

  /// Hard: a noise at `at`, heard when the enemy stands within `radius`
  /// metres of it (ai_controller_hearing.cpp). At its post the enemy turns
  /// toward it for a while; hunting, it goes there unless it sees the player.
  void Hear(engine::Vec3 at, float radius);
  /// Hard: where the noise it is turned toward or walking to was made.
  const std::optional<engine::Vec3>& noise() const { return noise_; }
  /// Hard: how it hunts a hidden player, and the points of its search.
  HiddenHunt hiddenHunt() const { return hiddenHunt_; }
  const std::vector<engine::Vec3>& searchPoints() const { return search_; }

 private:
  bool CanSeeThePlayer() const;
  void CaughtThePlayer();
  void IsTimeOut();
  void CaughtCutScene();
  engine::Routine StartAnimationAfter(float time);
  /// Hard's frame after the catch check: turning at the post, or the hunt
  /// that goes to noises while the player is out of sight.
  void HardUpdate();
  void TurnAtPost();
  /// Hard, hunting: the frame when the player has hidden, or has just come
  /// out (ai_controller_hiding.cpp); false when the hunt goes on as usual.
  bool HuntHidden();
  void StartSearch(const HidingPlace& place);
  void Search();
  void OpenCloset();
  void FaceTheCloset();
  HidingPlace* PlayerHiding() const;
  float Reach() const;

  bool _isTimeOut = false;
  engine::WeakRef<GameEventManager> bus_;  // where the time-out listeners stand
  // Hard's hearing.
  float postYaw_ = 0;                    // the way it looks at its post
  double lookUntil_ = 0;                 // game time it turns back at
  std::optional<engine::Vec3> noise_;  // the noise it is turned toward or walking to
  // Hard's hiding places and the hunt for a hidden player.
  std::vector<engine::WeakRef<HidingPlace>> hidingPlaces_;
  double lastSeenAt_ = -1e9;        // game time of the latest sighting
  HiddenHunt hiddenHunt_ = HiddenHunt::None;
  engine::WeakRef<HidingPlace> hunted_;  // the closet the hunt is about
  double huntedEntry_ = -1;         // when the player stepped into it, for that hunt
  std::vector<engine::Vec3> search_;
  std::size_t searchNext_ = 0;
  double pauseUntil_ = 0;           // game time the pause at a search point ends
  double openedAt_ = 0;             // game time it opened the closet (0: not yet)
  float stoppingDistance_ = 0;      // the agent's own, while it walks up to a closet
};

}  // namespace ravo_games
