/*
 * Plays the house without a person, by sending key and pointer input to the engine's input state.
 * The coroutine Play waits for a level to begin, then has PlayLevel fetch keys and leave by a
 * door; those steps are built from WalkTo, Aim and Tap, which press keys through Steer and Hold.
 * Update works beside it and clears what lies over the game, an advert or the game-over panel. The
 * two share flags: blocked_ makes walking, aiming and tapping wait, and tapping_ keeps Update out
 * while a tap is under way. Steps report no result, so callers look at the key count, the door or
 * the level number instead.
 */
#include "autoplay/auto_player.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/anim/playable_director.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/run.h"
#include "engine/core/time.h"
#include "engine/nav/nav_mesh.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/enemy/ai_controller.h"
#include "game/level/inventory.h"
#include "game/level/level_manager.h"
#include "game/level/time_line_manager.h"
#include "game/level/ui_manager.h"
#include "game/objects/door.h"
#include "game/objects/hiding_place.h"
#include "scenes/house_setup.h"
#include "scenes/prefabs/chest_prefab.h"
#include "scenes/prefabs/door_prefab.h"
#include "sdk/overlay/ad_overlay_view.h"

namespace autoplay {

namespace {

using engine::KeyCode;
using engine::Vec2;
using engine::Vec3;

constexpr float kMatDistance = 1.0f;  // the door-way mats lie this far before and behind a door
// Added to the feet for the eye in Aim, and to a door's position in LeaveBy, so that facing a door
// on the same floor keeps the view level.
constexpr float kEyeHeight = 1.6f;

// Degrees from +z towards +x: from the origin to (1, 0, 0) is 90. Facing turns such an angle back
// into a direction.
float YawTo(const Vec3& from, const Vec3& to) { return std::atan2(to.x - from.x, to.z - from.z) * engine::Rad2Deg; }
// Height is left out, so callers that must tell floors apart compare y themselves.
float Flat(const Vec3& a, const Vec3& b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }
Vec3 Facing(float yaw) { return {std::sin(yaw * engine::Deg2Rad), 0, std::cos(yaw * engine::Deg2Rad)}; }
// Deadlines here use the unscaled clock, so a change of the game's time scale does not stretch
// them.
double Now() { return engine::Time::unscaledTime(); }

ravo_games::UIManager* Ui() { return engine::FindObjectOfType<ravo_games::UIManager>(); }
ravo_games::LevelManager* Levels() { return engine::FindObjectOfType<ravo_games::LevelManager>(); }
bool Shown(const engine::WeakRef<engine::GameObject>& o) { return o && o->activeInHierarchy(); }

// Null for a missing parent or an index past the last child; TapWidget accepts that null and does
// nothing.
engine::GameObject* ChildOf(engine::GameObject* parent, int index) {
  if (!parent || index >= parent->transform()->childCount()) return nullptr;
  return parent->transform()->GetChild(index)->gameObject();
}

ravo_games::Door* LeafOf(const house::Door& d) {
  engine::GameObject* root = engine::GameObject::Find(d.name);
  engine::GameObject* leaf = root ? scenes::DoorLeaf(root) : nullptr;
  return leaf ? leaf->GetComponent<ravo_games::Door>() : nullptr;
}

// The distance from `p` to the segment a..b, on the floor plan.
float ToSegment(const Vec3& p, const Vec3& a, const Vec3& b) {
  const Vec2 pa(p.x - a.x, p.z - a.z), ba(b.x - a.x, b.z - a.z);
  const float len = glm::dot(ba, ba);
  // `len` is the squared length, so t is the share of the way from a to b, held to the segment.
  // With a (0, 0), b (4, 0) and p (5, 1), 20 / 16 is cut to 1 and the distance is 1.41, measured
  // from b. A segment of no length measures from a.
  const float t = len > 1e-6f ? std::clamp(glm::dot(pa, ba) / len, 0.0f, 1.0f) : 0.0f;
  return glm::length(pa - ba * t);
}

// The middle of what a tap hits on `o`: its collider, else the first one below it.
Vec3 CenterOf(engine::GameObject* o) {
  if (auto* c = o->GetComponent<engine::Collider>()) return c->bounds().center;
  if (auto* c = o->GetComponentInChildren<engine::Collider>()) return c->bounds().center;
  return o->transform()->position();
}

// Where to stand before a hiding place: out in front of it.
float StandOff(const std::string& prefab) {
  if (prefab == "sofa") return 1.25f;
  if (prefab == "box") return 0.5f;  // close enough to look over its front wall into it
  return 1.0f;
}

}  // namespace

void AutoPlayer::Start() {
  const house::LoadResult& loaded = scenes::RunHouse();
  if (!loaded.house) {
    report->failure = "the house could not be read";
    engine::Log::Error("autoplay: " + report->failure);
    if (quitAtEnd) engine::Run::Current().Quit();
    return;
  }
  // Points into the loaded result instead of copying it, so that result must stay in place while
  // the player runs. Until this is set, Update does nothing.
  house_ = &*loaded.house;
  StartCoroutine(Play());
}

// Looked up afresh at each call, and null without a level manager; Feet and Yaw then fall back to
// zero.
engine::GameObject* AutoPlayer::Player() const {
  auto* levels = Levels();
  return levels ? levels->Player.Get() : nullptr;
}
Vec3 AutoPlayer::Feet() const { return Player() ? Player()->transform()->position() : Vec3(0, 0, 0); }
float AutoPlayer::Yaw() const { return Player() ? Player()->transform()->eulerAngles().y : 0.0f; }
// Positive is looking down, as Aim reckons it. Wrapping makes a slight look upwards, 350 degrees
// as an Euler angle, read as -10.
float AutoPlayer::Pitch() const {
  engine::Camera* eyes = engine::Camera::main();
  return eyes ? engine::WrapAngle180(eyes->transform()->localEulerAngles().x) : 0.0f;
}
// Zero while there is no player or inventory. Collect and TakeKeyNear compare it before and after
// to learn whether a key was taken.
int AutoPlayer::KeyCount() const {
  auto* inventory = Player() ? Player()->GetComponent<ravo_games::Inventory>() : nullptr;
  return inventory && inventory->key ? inventory->key->count : 0;
}
// -1 without a level manager, which Play treats as not ready yet. LeaveBy and Play take a change
// of this number as proof that the level was passed.
int AutoPlayer::Level() const { return Levels() ? Levels()->currentLevelId : -1; }

// Play has begun when the main panel and the first child of the controller panel are both showing;
// WalkTo stands still until then.
bool AutoPlayer::PlayShown() const {
  auto* ui = Ui();
  if (!ui || !Shown(ui->MainPanel)) return false;
  engine::GameObject* walk = ChildOf(ui->MobileControllerPanel.Get(), 0);
  return walk && walk->activeInHierarchy();
}

bool AutoPlayer::Cutscene() const {
  auto* levels = Levels();
  auto* timeLine = levels ? levels->timeLineManager.Get() : nullptr;
  return timeLine && timeLine->director && timeLine->director->state() == engine::PlayState::Playing;
}

engine::GameObject* AutoPlayer::OpenOverlayClose() const {
  auto* view = sdk::AdOverlayView::Find(engine::Run::Current());
  if (!view || !view->overlayObject() || !view->overlayObject()->activeInHierarchy() || !view->closeButton()) return nullptr;
  return view->closeButton()->gameObject();
}

// A point with no mesh within 1.5 comes back unchanged.
Vec3 AutoPlayer::OnMesh(Vec3 p) const {
  engine::NavMeshHit hit;
  if (engine::NavMesh::SamplePosition(p, hit, 1.5f)) return hit.position;
  return p;
}

// Sends input only when the state changes, so it can be called each frame; held_ records what is
// down for ReleaseKeys.
void AutoPlayer::Hold(KeyCode key, bool held) {
  auto& input = engine::InputState::Of(engine::Run::Current());
  const bool was = std::find(held_.begin(), held_.end(), key) != held_.end();
  if (held && !was) {
    input.KeyDown(key);
    held_.push_back(key);
  } else if (!held && was) {
    input.KeyUp(key);
    std::erase(held_, key);
  }
}

void AutoPlayer::ReleaseKeys() {
  auto& input = engine::InputState::Of(engine::Run::Current());
  for (KeyCode key : held_) input.KeyUp(key);
  held_.clear();
}

// A positive error means the target lies to the right. The body walks only within 35 degrees of
// its heading, so it turns first instead of swinging out in an arc. The dead band is 4 degrees at
// 60 frames a second and 12 at 10.
void AutoPlayer::Steer(float yawError, bool walk) {
  // Let go within what one frame turns (about 100 degrees a second), so slow
  // frames do not swing past the heading and back.
  const float deadBand = std::max(4.0f, 120.0f * engine::Time::unscaledDeltaTime());
  Hold(KeyCode::RightArrow, yawError > deadBand);
  Hold(KeyCode::LeftArrow, yawError < -deadBand);
  Hold(KeyCode::W, walk && std::fabs(yawError) < 35.0f);
}

void AutoPlayer::Update() {
  // A tap spans several frames; a second press or release from here would break into it.
  if (!house_ || tapping_) return;
  auto& input = engine::InputState::Of(engine::Run::Current());
  // An advert over the game: close it with a tap on its close button, as a player would.
  if (engine::GameObject* close = OpenOverlayClose()) {
    // Done once, as the advert appears: a step such as the backing off in WalkTo holds a key
    // through a Pause, which does not look at blocked_.
    if (!blocked_) ReleaseKeys();
    blocked_ = true;
    // The tap is repeated every quarter second for as long as the advert stays open.
    if (Now() >= nextOverlayTap_) {
      const Vec2 at = close->GetComponent<engine::RectTransform>()->ScreenRect().center();
      input.PointerDown(at);
      input.PointerUp(at);
      nextOverlayTap_ = Now() + 0.25;
    }
    return;
  }
  // Cleared before the game-over check, which may set it again in the same call; no coroutine step
  // runs in between.
  blocked_ = false;
  // Caught: the game-over panel lies over the game; continue, as a player would.
  auto* ui = Ui();
  if (ui && Shown(ui->GameOverPanel)) {
    // Counts one catch for each showing of the panel. An advert on top returns earlier and leaves
    // sawGameOver_ alone, so the same catch is not counted again afterwards.
    if (!sawGameOver_) {
      ++report->catches;
      auto* enemy = engine::FindObjectOfType<ravo_games::AIController>();
      const bool hunting = enemy && enemy->TimedOut();
      // Catches by an enemy whose time-out has passed count only in the total.
      if (!hunting) ++report->catchesBeforeTimeOut;
      engine::Log::Info("autoplay: caught in level " + std::to_string(Level()) + (hunting ? " by the hunting enemy" : ""));
      ReleaseKeys();
    }
    sawGameOver_ = true;
    blocked_ = true;
    if (Now() >= nextOverlayTap_) {
      if (engine::Transform* button = ui->GameOverPanel->transform()->Find("ContinueButton"))
        if (auto* rect = button->gameObject()->GetComponent<engine::RectTransform>()) {
          const Vec2 at = rect->ScreenRect().center();
          input.PointerDown(at);
          input.PointerUp(at);
        }
      nextOverlayTap_ = Now() + 0.3;
    }
    return;
  }
  sawGameOver_ = false;
}

ravo_games::Door* AutoPlayer::Leaf(const house::Door& d) const {
  // The index comes from the address, so `d` must be an element of house_->doors itself, not a
  // copy.
  const auto index = static_cast<std::size_t>(&d - house_->doors.data());
  if (leaves_.size() != house_->doors.size()) leaves_.assign(house_->doors.size(), {});
  // Looked up by name on first use, and again if the weak reference has gone empty.
  if (!leaves_[index]) leaves_[index] = LeafOf(d);
  return leaves_[index].Get();
}

const house::Door* AutoPlayer::ClosedDoorOnWay(const std::vector<Vec3>& path) const {
  for (const house::Door& d : house_->doors) {
    if (d.needKey) continue;  // exits are left for the level's end
    ravo_games::Door* leaf = Leaf(d);
    if (!leaf || !leaf->IsClosed) continue;
    // Looks at each leg of the path, so a path of fewer than two points crosses no door. The
    // height test keeps a door on another floor from matching. The first match in the house's
    // order is returned, which need not be the nearest; the walk to that door can find the other
    // one in turn.
    for (std::size_t i = 1; i < path.size(); ++i)
      if (std::fabs(path[i].y - d.at.position.y) < 1.0f && ToSegment(d.at.position, path[i - 1], path[i]) < 0.5f) return &d;
  }
  return nullptr;
}

float AutoPlayer::FreeAhead(float yaw) const {
  // At the knees and the waist, from the body's middle.
  float free = 2.0f;
  for (float height : {0.35f, 0.9f}) {
    engine::Physics::RaycastAllNonAlloc(Feet() + Vec3(0, height, 0), Facing(yaw), rayHits_, 2.0f,
                                        engine::LayerMask::DefaultRaycastLayers, engine::QueryTriggerInteraction::Ignore);
    for (const engine::RaycastHit& hit : rayHits_) {
      // The rays start inside the player's own body, so its colliders are passed over; the first
      // other hit counts for this height.
      if (hit.collider->gameObject()->transform()->root() == Player()->transform()) continue;
      free = std::min(free, hit.distance);
      break;
    }
  }
  return free;
}

float AutoPlayer::FreeHeading(float goalYaw) const {
  // Eight ways round the body: the one with room to walk that turns least from the goal.
  float best = goalYaw, bestScore = -1e9f;
  for (int i = 0; i < 8; ++i) {
    // The eight headings start from where the body faces now, not from the goal.
    const float yaw = Yaw() + 45.0f * static_cast<float>(i);
    const float free = FreeAhead(yaw);
    // Room counts up to 1.5 and is worth up to 3 points, direction between -1 and 1. Towards the
    // goal with 0.9 free scores 2.8; square to it with 1.5 free scores 3 and wins. With no heading
    // freer than 0.8, the goal's own is returned.
    const float score = std::min(free, 1.5f) * 2.0f + std::cos(engine::WrapAngle180(yaw - goalYaw) * engine::Deg2Rad);
    if (free > 0.8f && score > bestScore) bestScore = score, best = yaw;
  }
  return best;
}

// Runs on while the game is blocked, unlike the taps and walks.
engine::Routine AutoPlayer::Pause(float seconds) {
  const double until = Now() + seconds;
  while (Now() < until) co_await engine::NextFrame{};
}

engine::Routine AutoPlayer::Tap(Vec3 world) {
  engine::Camera* eyes = engine::Camera::main();
  if (!eyes) co_return;
  const Vec3 screen = eyes->WorldToScreenPoint(world);
  // A point behind the camera still projects to some screen position, so it must not be tapped.
  if (screen.z <= 0) co_return;
  while (blocked_) co_await engine::NextFrame{};
  tapping_ = true;
  auto& input = engine::InputState::Of(engine::Run::Current());
  input.PointerDown(Vec2(screen.x, screen.y));
  // Press and release fall in different frames, and one more frame passes before tapping_ is
  // cleared, so the game can act on the release.
  co_await engine::NextFrame{};
  input.PointerUp(Vec2(screen.x, screen.y));
  co_await engine::NextFrame{};
  tapping_ = false;
}

engine::Routine AutoPlayer::TapWidget(engine::GameObject* widget) {
  if (!widget) co_return;
  while (blocked_) co_await engine::NextFrame{};
  auto* rect = widget->GetComponent<engine::RectTransform>();
  if (!rect) co_return;
  // Read after the wait, so the tap goes where the widget is now.
  const Vec2 at = rect->ScreenRect().center();
  tapping_ = true;
  auto& input = engine::InputState::Of(engine::Run::Current());
  input.PointerDown(at);
  co_await engine::NextFrame{};
  input.PointerUp(at);
  co_await engine::NextFrame{};
  tapping_ = false;
}

// Turns until the target is within 12 degrees sideways and 10 up or down, or four seconds have
// passed, blocked time included. The caller is not told which.
engine::Routine AutoPlayer::Aim(Vec3 target) {
  const double until = Now() + 4.0;
  while (Now() < until) {
    if (blocked_) {
      co_await engine::NextFrame{};
      continue;
    }
    const Vec3 eye = Feet() + Vec3(0, kEyeHeight, 0);
    const float yawError = engine::WrapAngle180(YawTo(eye, target) - Yaw());
    // A target 1.6 below the eye and 1.6 away gives 45 degrees down. The floor of 0.05 keeps the
    // angle short of 90 when the target is straight below.
    const float down = std::atan2(eye.y - target.y, std::max(Flat(eye, target), 0.05f)) * engine::Rad2Deg;
    const float pitchError = down - Pitch();
    Steer(yawError, false);
    const float pitchBand = std::max(3.0f, 120.0f * engine::Time::unscaledDeltaTime());
    Hold(KeyCode::DownArrow, pitchError > pitchBand);
    Hold(KeyCode::UpArrow, pitchError < -pitchBand);
    // Near enough: the tap goes where the target is seen, not to the middle of the screen.
    if (std::fabs(yawError) < 12.0f && std::fabs(pitchError) < 10.0f) break;
    co_await engine::NextFrame{};
  }
  ReleaseKeys();
  // Gives the game a frame with the keys up before the caller taps.
  co_await engine::NextFrame{};
}

// Ends on arrival, when held up just short of the goal, or after 45 seconds, without saying which.
// `depth` counts how many doors deep the walk is nested, as LeaveBy walks to its mat through here.
engine::Routine AutoPlayer::WalkTo(Vec3 goal, float within, int depth) {
  goal = OnMesh(goal);
  std::vector<Vec3> path;
  std::size_t next = 1;
  double replanAt = 0, stuckCheckAt = Now() + 1.5;
  Vec3 stuckFrom = Feet();
  int stuck = 0;
  const double giveUp = Now() + 45.0;
  while (Now() < giveUp) {
    if (blocked_ || !PlayShown()) {
      ReleaseKeys();
      co_await engine::NextFrame{};
      continue;
    }
    const Vec3 at = Feet();
    // The height test keeps a spot right above or below the goal, on another floor, from counting
    // as arrival.
    if (Flat(at, goal) <= within && std::fabs(at.y - goal.y) < 0.8f) break;
    if (Now() >= replanAt) {
      engine::NavMesh::CalculatePath(at, goal, path);
      // The path's first point is where the body stands, so steering starts at the second.
      next = 1;
      replanAt = Now() + 0.6;
      // A closed door on the way is opened first, by a nested LeaveBy. From kDoorDepth on, doors
      // are no longer looked for, which bounds walks that call for one another.
      if (const house::Door* door = depth < kDoorDepth ? ClosedDoorOnWay(path) : nullptr) {
        ReleaseKeys();
        co_await LeaveBy(static_cast<int>(door - house_->doors.data()), false, depth + 1);
        // The path was worked out before the door was opened, so a new one is made at once.
        replanAt = 0;
        continue;
      }
    }
    while (next < path.size() && Flat(at, path[next]) < 0.3f) ++next;
    // With no path, or past its last point, the body heads straight for the goal.
    const Vec3 toward = next < path.size() ? path[next] : goal;
    Steer(engine::WrapAngle180(YawTo(at, toward) - Yaw()), true);
    if (Now() >= stuckCheckAt) {
      // Held up just short of the goal (the body keeps a hand's breadth from what is ahead): near enough.
      if (Flat(at, stuckFrom) < 0.15f && Flat(at, goal) < within + 0.5f) break;
      // Less than 0.15 covered since the last check, about 1.5 seconds ago, counts as stuck.
      if (Flat(at, stuckFrom) < 0.15f) {
        // Caught on a corner: step back and look again. Caught again (on an
        // open door's leaf, say): back off, and turn and walk a little to one
        // side, the other side the next time.
        ReleaseKeys();
        Hold(KeyCode::S, true);
        co_await Pause(0.4f);
        ReleaseKeys();
        // The count is not reset during a walk, so the sideways detour comes each time from the
        // second hold-up on.
        if (++stuck >= 2) {
          const float heading = FreeHeading(YawTo(Feet(), toward));
          const double turnUntil = Now() + 1.5;
          while (Now() < turnUntil && std::fabs(engine::WrapAngle180(heading - Yaw())) > 8.0f) {
            Steer(engine::WrapAngle180(heading - Yaw()), false);
            co_await engine::NextFrame{};
          }
          ReleaseKeys();
          // Along the free way until the way on to the goal is clear.
          const Vec3 leftFrom = Feet();
          // The detour ends early once the body has moved 0.3 and has more than 1.2 free towards
          // the goal.
          const double walkUntil = Now() + 1.5;
          Hold(KeyCode::W, true);
          while (Now() < walkUntil && !(Flat(Feet(), leftFrom) > 0.3f && FreeAhead(YawTo(Feet(), goal)) > 1.2f))
            co_await engine::NextFrame{};
          ReleaseKeys();
        }
        replanAt = 0;
      }
      // The next check measures from where the recovery left the body, not from where it got
      // stuck.
      stuckFrom = Feet();
      stuckCheckAt = Now() + 1.5;
    }
    co_await engine::NextFrame{};
  }
  ReleaseKeys();
  co_await engine::NextFrame{};
}

// With `exit`, success is a new level number; otherwise it is the leaf no longer closed. After
// four failed tries it returns all the same.
engine::Routine AutoPlayer::LeaveBy(int doorIndex, bool exit, int depth) {
  const house::Door& d = house_->doors[static_cast<std::size_t>(doorIndex)];
  const Vec3 n = Facing(d.at.yaw);
  // Picks the mat on the player's own side: two in front of the door gives 1 and the mat at +1
  // along its facing, behind it gives -1 and the mat at -1.
  const float side = glm::dot(Feet() - d.at.position, n) >= 0 ? 1.0f : -1.0f;
  const Vec3 mat = d.at.position + n * (side * kMatDistance);
  const int level = Level();
  for (int attempt = 0; attempt < 4; ++attempt) {
    co_await WalkTo(mat, 0.3f, depth);
    // Face the door, so the way through lies ahead.
    co_await Aim(d.at.position + Vec3(0, kEyeHeight, 0));
    auto* ui = Ui();
    const double until = Now() + 0.6;  // the button shows the moment the mat is met
    while (ui && !Shown(ui->DoorHandler) && Now() < until) co_await engine::NextFrame{};
    if (!ui || !Shown(ui->DoorHandler)) {
      // Standing on the mat since before (the button shows on stepping onto
      // it): step off it, away from the door, and come back.
      co_await WalkTo(d.at.position + n * (side * (kMatDistance + 1.4f)), 0.3f, depth);
      continue;
    }
    co_await TapWidget(ui->DoorHandler.Get());
    if (exit) {
      const double wait = Now() + 1.0;
      while (Level() == level && Now() < wait) co_await engine::NextFrame{};
      if (Level() != level) co_return;
    } else {
      ravo_games::Door* leaf = Leaf(d);
      const double wait = Now() + 2.0;
      while (leaf && leaf->IsClosed && Now() < wait) co_await engine::NextFrame{};
      // A leaf that cannot be found counts as open, as there is nothing to wait for.
      if (!leaf || !leaf->IsClosed) co_return;
    }
  }
}

engine::Routine AutoPlayer::OpenPart(const house::Furniture& f, int slot) {
  engine::GameObject* root = engine::GameObject::Find(f.name);
  // partAt_ tells Collect where to look for the key. It starts as the furniture's place and is
  // narrowed below to the hiding place's middle or the part tapped.
  partAt_ = f.at.position;
  Vec3 stand = f.at.position + Facing(f.at.yaw) * StandOff(f.prefab);
  // A closet to hide in (Hard) comes further out into its room: stand off its real front.
  if (auto* hiding = root ? root->GetComponent<ravo_games::HidingPlace>() : nullptr) {
    stand = hiding->Front(StandOff(f.prefab));
    partAt_ = hiding->Middle();
  }
  // A much closer stop than for doors and loose keys, since the part must be aimed at from here.
  co_await WalkTo(stand, 0.12f);
  // Open the hiding place the way its kind opens.
  engine::GameObject* part = nullptr;
  if (f.prefab == "chest" && root) part = scenes::ChestDrawer(root, slot);
  if (f.prefab == "mixed_cabinet" && root)
    if (auto* t = root->transform()->Find("CabinetDrawer" + std::to_string(slot))) part = t->gameObject();
  if (f.prefab == "sofa" && root)
    if (auto* t = root->transform()->Find("Pillow" + std::to_string(slot))) part = t->gameObject();
  if (f.prefab == "box" && root)
    if (auto* t = root->transform()->Find("Lid")) part = t->gameObject();
  if (part) {
    // Drawers are tapped on their first child, if there is one; pillows and lids on the part
    // itself.
    engine::GameObject* front = ChildOf(part, 0);
    const Vec3 at = CenterOf((f.prefab == "chest" || f.prefab == "mixed_cabinet") && front ? front : part);
    partAt_ = at;
    co_await Aim(at);
    co_await Tap(at);
    // Lets the part finish moving before the key is looked for.
    co_await Pause(f.prefab == "chest" || f.prefab == "mixed_cabinet" ? 0.6f : 1.0f);
  } else if (f.prefab == "closet") {
    auto* ui = Ui();
    // The closet is opened by two buttons on the interface, the first two children of this panel,
    // which may take a moment to show. If they do not, nothing is opened and Collect still looks
    // for the key.
    const double until = Now() + 2.0;
    while (ui && !Shown(ui->ClosetDoorHandler) && Now() < until) co_await engine::NextFrame{};
    if (ui && Shown(ui->ClosetDoorHandler)) {
      co_await TapWidget(ChildOf(ui->ClosetDoorHandler.Get(), 0));
      co_await TapWidget(ChildOf(ui->ClosetDoorHandler.Get(), 1));
      co_await Pause(1.05f);
    }
  }
}

engine::Routine AutoPlayer::TakeKeyNear(Vec3 near, float within) {
  // Tap the key itself: the nearest key in sight of where it hides.
  const int before = KeyCount();
  for (int attempt = 0; attempt < 4 && KeyCount() == before; ++attempt) {
    engine::GameObject* key = nullptr;
    // Starting from `within` leaves out keys farther away than that.
    float best = within;
    for (engine::GameObject* o : engine::GameObject::FindGameObjectsWithTag("Key")) {
      if (!o->activeInHierarchy()) continue;
      // A blind player may only go for a key it can see.
      if (blind && !Sees(CenterOf(o), o)) continue;
      const float d = glm::distance(o->transform()->position(), near);
      if (d < best) best = d, key = o;
    }
    if (!key) break;
    const Vec3 at = CenterOf(key);
    co_await Aim(at);
    co_await Tap(at);
    // The count may rise some frames after the tap; without this wait the same key would be tapped
    // again.
    const double wait = Now() + 0.5;
    while (KeyCount() == before && Now() < wait) co_await engine::NextFrame{};
  }
}

engine::Routine AutoPlayer::Collect(int keyIndex) {
  const house::KeySpot& k = house_->keys[static_cast<std::size_t>(keyIndex)];
  const int before = KeyCount();
  const house::Furniture* f = k.hideIn.empty() ? nullptr : house_->FindFurniture(k.hideIn);
  // A given position comes before the furniture; for a hidden key, partAt_ replaces this once the
  // part is open.
  Vec3 near = k.position ? *k.position : (f ? f->at.position : Vec3(0, 0, 0));
  if (k.position) {
    co_await WalkTo(BesideKey(*k.position), 0.3f);
  } else if (f) {
    co_await OpenPart(*f, k.slot);
    near = partAt_;
  }
  co_await TakeKeyNear(near, 2.0f);
  // Only logged: the level goes on, and Play notices if it could not be passed without the key.
  if (KeyCount() == before) engine::Log::Warning("autoplay: key \"" + k.name + "\" not collected");
}

Vec3 AutoPlayer::BesideKey(Vec3 key) const {
  // Stand back from a key in plain sight, on the room's side of it.
  const house::Room* room = house_->RoomAt(key);
  Vec3 centre = room ? Vec3((room->minX + room->maxX) / 2, key.y, (room->minZ + room->maxZ) / 2) : key;
  Vec3 away = centre - key;
  away.y = 0;
  const float len = glm::length(away);
  // In a room from 0 to 4 both ways, a key at x 0.5, z 2 gives a place at x 1.4, z 2. A key at the
  // very centre, or outside any room, is approached from +z.
  return key + (len > 0.01f ? away / len : Vec3(0, 0, 1)) * 0.9f;
}

// Knowing the house, it fetches the level's keys in the order listed, then tries the first exit
// that names a real door; later exits are not tried, even if that one fails.
engine::Routine AutoPlayer::PlayLevel(int level) {
  if (blind) {
    co_await PlayLevelBlind(level);
    co_return;
  }
  for (std::size_t i = 0; i < house_->keys.size(); ++i)
    if (house_->keys[i].level == level) co_await Collect(static_cast<int>(i));
  const house::Level& l = house_->levels[static_cast<std::size_t>(level)];
  for (const std::string& exit : l.exits) {
    const house::Door* d = house_->FindDoor(exit);
    if (!d) continue;
    co_await LeaveBy(static_cast<int>(d - house_->doors.data()), true);
    break;
  }
}

engine::Routine AutoPlayer::Play() {
  for (;;) {
    // Wait for play to begin: the interface and the sticks shown, no cutscene, no panel.
    for (;;) {
      auto* ui = Ui();
      // Looked at only between levels; this is where the run counts as escaped.
      if (ui && Shown(ui->EndPanel)) {
        report->escaped = true;
        engine::Log::Info("autoplay: escaped");
        if (quitAtEnd) engine::Run::Current().Quit();
        co_return;
      }
      if (PlayShown() && !Cutscene() && !blocked_) break;
      co_await engine::NextFrame{};
    }
    const int level = Level();
    // No level manager yet, or a number the house does not have: wait and look again.
    if (level < 0 || static_cast<std::size_t>(level) >= house_->levels.size()) {
      co_await engine::NextFrame{};
      continue;
    }
    const double began = Now();
    co_await PlayLevel(level);
    // The steps report no failure of their own, so an unchanged level number is what shows one;
    // the run is not tried again.
    if (Level() == level) {
      report->failure = "level " + std::to_string(level) + " not passed";
      engine::Log::Error("autoplay: " + report->failure);
      if (quitAtEnd) engine::Run::Current().Quit();
      co_return;
    }
    // Counted from when control was given, so adverts and catches on the way are included.
    const double seconds = Now() - began;
    // The level's countdown as the game runs it (Hard's are shorter than the house's).
    auto* levels = Levels();
    const int timeOut = levels && static_cast<std::size_t>(level) < levels->lvl.size()
                            ? levels->lvl[static_cast<std::size_t>(level)].TimeOut
                            : house_->levels[static_cast<std::size_t>(level)].timeOut;
    report->passed.push_back({level, seconds, timeOut});
    char line[96];
    std::snprintf(line, sizeof line, "autoplay: level %d passed in %.1f s of %d s", level, seconds, timeOut);
    engine::Log::Info(line);
    co_await Pause(1.7f);  // the passage, then the next level's cutscene
  }
}

}  // namespace autoplay
