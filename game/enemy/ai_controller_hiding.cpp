// Hard: a player hidden in a closet with its doors shut is not seen. A hunting
// enemy that saw the player go in walks to the closet and opens it, and then
// sees (and catches) as usual. One that did not looks round a few points
// near the last place it knew, and then hunts again: it follows the player
// by the navigation mesh once the player comes out; while the player stays
// in, it has lost the trail and waits where its search ended.

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/nav/nav_mesh.h"
#include "game/enemy/ai_controller.h"
#include "game/objects/hiding_place.h"

namespace ravo_games {

namespace {

float Flat(const engine::Vec3& a, const engine::Vec3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

// Where it goes to open the closet, before its doors: out of the leaves'
// swing, and far enough that a body inside, at its feet, is in its view.
constexpr float kBeforeTheDoors = 1.2f;

float PathLength(const std::vector<engine::Vec3>& corners) {
  float length = 0;
  for (std::size_t i = 1; i < corners.size(); ++i) length += glm::length(corners[i] - corners[i - 1]);
  return length;
}

}  // namespace

float AIController::Reach() const {
  return kSearchReached + (NavigationAgent ? NavigationAgent->stoppingDistance() : 0.0f);
}

HidingPlace* AIController::PlayerHiding() const { return HidingPlace::Hiding(hidingPlaces_, targetTransform.Get()); }

bool AIController::HuntHidden() {
  HidingPlace* hiding = PlayerHiding();
  if (!hiding && hiddenHunt_ == HiddenHunt::Opening && openedAt_ > 0 &&
      engine::Time::time() < openedAt_ + kLookIn) {
    // The doors it opened are still swinging: it stands and looks in.
    FaceTheCloset();
    return true;
  }
  if (!hiding) {
    if (!hunted_ && hiddenHunt_ == HiddenHunt::None) return false;
    // Out again (or opened up): back on the player's trail at once.
    hunted_ = nullptr;
    if (hiddenHunt_ == HiddenHunt::Opening && NavigationAgent) NavigationAgent->setStoppingDistance(stoppingDistance_);
    hiddenHunt_ = HiddenHunt::None;
    search_.clear();
    GoToTarget();
    return true;
  }
  if (hunted_.Get() != hiding || huntedEntry_ != hiding->EnteredAt()) {
    // Just hidden: a noise it was after no longer leads anywhere.
    hunted_ = hiding;
    huntedEntry_ = hiding->EnteredAt();
    noise_.reset();
    if (lastSeenAt_ >= hiding->EnteredAt() - kSawEnterSlack) {
      hiddenHunt_ = HiddenHunt::Opening;
      openedAt_ = 0;
      if (NavigationAgent) {
        // Right before the doors, not short of them at a slant past a leaf.
        stoppingDistance_ = NavigationAgent->stoppingDistance();
        NavigationAgent->setStoppingDistance(kSearchReached / 2);
        NavigationAgent->SetDestination(hiding->Front(kBeforeTheDoors));
      }
    } else {
      StartSearch(*hiding);
    }
  }
  if (hiddenHunt_ == HiddenHunt::Opening) OpenCloset();
  if (hiddenHunt_ == HiddenHunt::Searching) Search();
  return true;
}

void AIController::StartSearch(const HidingPlace& place) {
  // Points on a ring round the last place it knew, each reached from there by
  // a short way over the mesh (none behind a wall), nearest to the enemy first.
  hiddenHunt_ = HiddenHunt::Searching;
  search_.clear();
  searchNext_ = 0;
  pauseUntil_ = 0;
  const engine::Vec3 known = _palyerLastPosition;
  const engine::Vec3 from = place.Front();
  std::vector<engine::Vec3> way;
  constexpr int kTries = 8;
  for (int i = 0; i < kTries; ++i) {
    const float a = static_cast<float>(i) * 6.2831853f / kTries;
    engine::NavMeshHit hit;
    if (!engine::NavMesh::SamplePosition(known + engine::Vec3(std::sin(a), 0, std::cos(a)) * kSearchRadius, hit, 1.0f))
      continue;
    if (!engine::NavMesh::CalculatePath(from, hit.position, way) || PathLength(way) > 2 * kSearchRadius) continue;
    const bool apart = std::all_of(search_.begin(), search_.end(), [&](const engine::Vec3& p) {
      return Flat(p, hit.position) >= kSearchRadius * 0.75f;
    });
    if (apart) search_.push_back(hit.position);
  }
  // Walk them as a chain, each time to the nearest left.
  engine::Vec3 at = transform()->position();
  for (std::size_t i = 0; i < search_.size(); ++i) {
    auto nearest = std::min_element(search_.begin() + static_cast<std::ptrdiff_t>(i), search_.end(),
                                    [&](const engine::Vec3& a, const engine::Vec3& b) { return Flat(a, at) < Flat(b, at); });
    std::iter_swap(search_.begin() + static_cast<std::ptrdiff_t>(i), nearest);
    at = search_[i];
  }
  if (search_.size() > static_cast<std::size_t>(kSearchPoints)) search_.resize(kSearchPoints);
  if (!search_.empty() && NavigationAgent) NavigationAgent->SetDestination(search_.front());
}

void AIController::Search() {
  if (searchNext_ >= search_.size()) {
    // The search is over: hunting again, the trail lost until the player comes out.
    hiddenHunt_ = HiddenHunt::None;
    return;
  }
  if (Flat(search_[searchNext_], transform()->position()) > Reach()) return;
  const double now = engine::Time::time();
  if (pauseUntil_ == 0) pauseUntil_ = now + kSearchPause;
  if (now < pauseUntil_) return;
  pauseUntil_ = 0;
  if (++searchNext_ < search_.size() && NavigationAgent) NavigationAgent->SetDestination(search_[searchNext_]);
}

void AIController::OpenCloset() {
  HidingPlace* place = hunted_.Get();
  if (!place || Flat(place->Front(kBeforeTheDoors), transform()->position()) > kSearchReached) return;
  // Before the doors, facing them; they open, and it sees what is inside.
  FaceTheCloset();
  place->Open();
  openedAt_ = engine::Time::time();
}

void AIController::FaceTheCloset() {
  HidingPlace* place = hunted_.Get();
  if (!place) return;
  const engine::Vec3 at = transform()->position(), inside = place->Middle();
  engine::Vec3 euler = transform()->eulerAngles();
  euler.y = std::atan2(inside.x - at.x, inside.z - at.z) * engine::Rad2Deg;
  transform()->setEulerAngles(euler);
}

}  // namespace ravo_games
