// The blind player: it knows the house's rooms and how its kinds of hiding
// place open, but not where the keys are. It notes what its camera shows
// (hiding places, keys, the exit), opens the hiding places it has seen,
// nearest first, remembers which parts it opened, looks round every room it
// can reach when it has nothing left to open, and keeps out of the enemy's
// sight until the time-out.

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "autoplay/auto_player.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/nav/nav_mesh.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "game/enemy/ai_controller.h"
#include "game/enemy/field_of_view.h"
#include "game/level/level_manager.h"
#include "game/player/character_controller.h"

namespace autoplay {

namespace {

using engine::KeyCode;
using engine::Vec3;

constexpr float kSightRange = 14.0f;  // metres: farther than any room is long
// Before the time-out the blind player keeps this much farther off than the
// enemy's sight reaches, and this many degrees outside its cone.
constexpr float kWatchedMargin = 1.5f;
constexpr float kWatchedAngleMargin = 12.0f;
constexpr float kUnreachable = std::numeric_limits<float>::max();

double Now() { return engine::Time::unscaledTime(); }

float Flat(const Vec3& a, const Vec3& b) { return glm::length(engine::Vec2(a.x - b.x, a.z - b.z)); }

bool Under(const engine::GameObject* o, const engine::GameObject* owner) {
  for (const engine::Transform* t = o ? o->transform() : nullptr; t; t = t->parent())
    if (t->gameObject() == owner) return true;
  return false;
}

Vec3 MiddleOf(engine::GameObject* o) {
  if (auto* c = o->GetComponentInChildren<engine::Collider>()) return c->bounds().center;
  return o->transform()->position();
}

// How many parts of a hiding place open one by one (a closet's two leaves open together).
int PartsToOpen(const house::Furniture& f) { return f.prefab == "closet" ? 1 : house::SlotCount(f); }

}  // namespace

bool AutoPlayer::Sees(Vec3 point, const engine::GameObject* owner) const {
  engine::Camera* eyes = engine::Camera::main();
  if (!eyes) return false;
  const Vec3 screen = eyes->WorldToScreenPoint(point);
  if (screen.z <= 0 || screen.z > kSightRange || screen.x < 0 || screen.y < 0 ||
      screen.x > static_cast<float>(engine::Screen::width()) || screen.y > static_cast<float>(engine::Screen::height()))
    return false;
  const Vec3 from = eyes->transform()->position();
  const float distance = glm::distance(from, point);
  if (distance < 0.05f) return true;
  const Vec3 toward = (point - from) / distance;
  engine::Physics::RaycastAllNonAlloc(from, toward, rayHits_, distance, engine::LayerMask::DefaultRaycastLayers,
                                      engine::QueryTriggerInteraction::Ignore);
  for (const engine::RaycastHit& hit : rayHits_) {
    const engine::GameObject* o = hit.collider->gameObject();
    if (Under(o, Player())) continue;  // its own body
    if (owner && Under(o, owner)) return true;
    return hit.distance > distance - 0.1f;
  }
  return true;
}

bool AutoPlayer::Watched(Vec3 p) const {
  auto* enemy = engine::FindObjectOfType<ravo_games::AIController>();
  if (!enemy || enemy->TimedOut() || enemy->difficulty == ravo_games::Difficulty::Practice) return false;
  const auto* fov = enemy->GetComponent<ravo_games::FieldOfView>();
  if (!fov) return false;
  const Vec3 eye = enemy->transform()->position();
  if (std::fabs(p.y - (eye.y - 0.9f)) > 1.5f) return false;  // another floor
  const float d = Flat(eye, p);
  if (d > fov->ViewRaduis + kWatchedMargin) return false;
  if (d < 1.0f) return true;
  const Vec3 forward = enemy->transform()->forward();
  const float angle = std::acos(std::clamp(glm::dot(glm::normalize(engine::Vec2(p.x - eye.x, p.z - eye.z)),
                                                    glm::normalize(engine::Vec2(forward.x, forward.z))),
                                           -1.0f, 1.0f)) *
                      engine::Rad2Deg;
  if (angle > fov->ViewAngle / 2 + kWatchedAngleMargin) return false;
  // Walls on the way hide: the line from its eyes to the point at chest height.
  const Vec3 at(p.x, eye.y, p.z);
  return !engine::Physics::Raycast(eye, glm::normalize(at - eye), glm::distance(at, eye), fov->ObstaceleMask,
                                   engine::QueryTriggerInteraction::Ignore);
}

bool AutoPlayer::PathWatched(const std::vector<Vec3>& path) const {
  for (std::size_t i = 1; i < path.size(); ++i) {
    const float length = glm::distance(path[i - 1], path[i]);
    const int steps = std::max(1, static_cast<int>(length / 0.5f));
    for (int s = 0; s <= steps; ++s)
      if (Watched(path[i - 1] + (path[i] - path[i - 1]) * (static_cast<float>(s) / static_cast<float>(steps)))) return true;
  }
  return false;
}

bool AutoPlayer::InNewRooms(Vec3 p, int level) const {
  const house::Room* room = house_->RoomAt(p);
  return room && room->area == level;
}

float AutoPlayer::WalkingDistance(Vec3 goal) const {
  goal = OnMesh(goal);
  std::vector<Vec3> path;
  if (!engine::NavMesh::CalculatePath(Feet(), goal, path) || path.empty()) return kUnreachable;
  if (glm::distance(path.back(), goal) > 0.6f || PathWatched(path)) return kUnreachable;
  float length = 0;
  for (std::size_t i = 1; i < path.size(); ++i) length += glm::distance(path[i - 1], path[i]);
  return length;
}

void AutoPlayer::LookForThings() {
  for (std::size_t i = 0; i < house_->furniture.size(); ++i) {
    const house::Furniture& f = house_->furniture[i];
    if (!house::IsHidingPlace(f.prefab) || seenPlaces_.count(static_cast<int>(i))) continue;
    engine::GameObject* o = engine::GameObject::Find(f.name);
    if (o && Sees(MiddleOf(o), o)) seenPlaces_.insert(static_cast<int>(i));
  }
  // Keys in the open, or in a part it opened.
  for (engine::GameObject* o : engine::GameObject::FindGameObjectsWithTag("Key")) {
    if (!o->activeInHierarchy() || std::find(seenKeys_.begin(), seenKeys_.end(), o) != seenKeys_.end()) continue;
    if (Sees(MiddleOf(o), o)) seenKeys_.push_back(o);
  }
  // Exits (their sign shows which they are).
  for (const house::Level& l : house_->levels)
    for (const std::string& name : l.exits) {
      const house::Door* d = house_->FindDoor(name);
      const int i = d ? static_cast<int>(d - house_->doors.data()) : -1;
      if (!d || seenDoors_.count(i)) continue;
      if (Sees(d->at.position + Vec3(0, 1.2f, 0), engine::GameObject::Find(d->name))) seenDoors_.insert(i);
    }
}

engine::Routine AutoPlayer::LookAround() {
  // Once round, the eyes well down: a box on the floor a step away shows, and a door across the room still does.
  const double until = Now() + 360.0 / ravo_games::CharacterController::kTurnRate + 0.4;
  while (Now() < until) {
    if (blocked_ || !PlayShown()) {
      ReleaseKeys();
      co_await engine::NextFrame{};
      continue;
    }
    Hold(KeyCode::RightArrow, true);
    const float pitch = Pitch();
    Hold(KeyCode::DownArrow, pitch < 26.0f);
    Hold(KeyCode::UpArrow, pitch > 34.0f);
    LookForThings();
    co_await engine::NextFrame{};
  }
  ReleaseKeys();
  co_await engine::NextFrame{};
}

engine::Routine AutoPlayer::Explore(int roomIndex) {
  const house::Room& room = house_->rooms[static_cast<std::size_t>(roomIndex)];
  lookedRound_.insert(roomIndex);
  co_await WalkTo(Vec3((room.minX + room.maxX) / 2, room.floorY, (room.minZ + room.maxZ) / 2), 0.8f);
  co_await LookAround();
}

engine::Routine AutoPlayer::PlayLevelBlind(int level) {
  const house::Level& l = house_->levels[static_cast<std::size_t>(level)];
  const double giveUp = Now() + 3.0 * l.timeOut;
  LookForThings();
  while (Level() == level && Now() < giveUp) {
    if (KeyCount() >= l.neededKeys) {
      // The keys are in hand: the nearest exit of the level it has seen.
      int exit = -1;
      float best = kUnreachable;
      for (const std::string& name : l.exits)
        if (const house::Door* d = house_->FindDoor(name)) {
          const int i = static_cast<int>(d - house_->doors.data());
          if (!seenDoors_.count(i)) continue;
          const float far = WalkingDistance(d->at.position);
          if (far < best) best = far, exit = i;
        }
      if (exit >= 0) {
        co_await LeaveBy(exit, true);
        continue;
      }
    } else {
      // A key in sight, out in the open or in a part it opened: take it.
      engine::GameObject* key = nullptr;
      float best = kUnreachable;
      std::erase_if(seenKeys_, [](const engine::WeakRef<engine::GameObject>& k) { return !k || !k->activeInHierarchy(); });
      for (const engine::WeakRef<engine::GameObject>& k : seenKeys_) {
        engine::GameObject* o = k.Get();
        const float far = WalkingDistance(o->transform()->position());
        if (far < best) best = far, key = o;
      }
      if (key) {
        const Vec3 at = key->transform()->position();
        const int before = KeyCount();
        co_await WalkTo(BesideKey(at), 0.3f);
        co_await Aim(MiddleOf(key));
        co_await TakeKeyNear(at, 0.8f);
        if (KeyCount() > before) continue;
        std::erase(seenKeys_, key);  // not where it seemed: it shows again when seen again
      }
      // The nearest part not yet opened of a hiding place it has seen.
      int place = -1, slot = 0;
      best = kUnreachable;
      for (int i : seenPlaces_) {
        const house::Furniture& f = house_->furniture[static_cast<std::size_t>(i)];
        if (!InNewRooms(f.at.position, level)) continue;
        int first = -1;
        for (int s = 0; s < PartsToOpen(f) && first < 0; ++s)
          if (!opened_.count({i, s})) first = s;
        if (first < 0) continue;
        const float far = WalkingDistance(f.at.position + Vec3(std::sin(f.at.yaw * engine::Deg2Rad), 0,
                                                                std::cos(f.at.yaw * engine::Deg2Rad)));
        if (far < best) best = far, place = i, slot = first;
      }
      if (place >= 0) {
        const house::Furniture& f = house_->furniture[static_cast<std::size_t>(place)];
        opened_.insert({place, slot});
        co_await OpenPart(f, slot);
        // Look into what opened: a closet's shelves lie behind its leaves,
        // in the middle or, when nothing shows there, to either side.
        if (f.prefab == "closet")
          if (engine::GameObject* o = engine::GameObject::Find(f.name))
            for (float side : {0.0f, 0.4f, -0.4f}) {
              const std::size_t seen = seenKeys_.size();
              co_await Aim(MiddleOf(o) + o->transform()->right() * side);
              LookForThings();
              if (seenKeys_.size() > seen) break;
            }
        LookForThings();
        co_await TakeKeyNear(partAt_, 1.5f);
        continue;
      }
    }
    // Nothing known left to do: look round the nearest room not yet looked round in.
    int room = -1;
    float best = kUnreachable;
    for (std::size_t i = 0; i < house_->rooms.size(); ++i) {
      const house::Room& r = house_->rooms[i];
      if (lookedRound_.count(static_cast<int>(i)) || r.area != level) continue;
      const float far = WalkingDistance(Vec3((r.minX + r.maxX) / 2, r.floorY, (r.minZ + r.maxZ) / 2));
      if (far < best) best = far, room = static_cast<int>(i);
    }
    if (room >= 0) {
      co_await Explore(room);
      continue;
    }
    // Every room it can reach looked round: look again from where it stands, later.
    if (lookedRound_.empty()) break;
    lookedRound_.clear();
    co_await LookAround();
  }
}

}  // namespace autoplay
