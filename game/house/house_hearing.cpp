/*
 * Finds the places in a house where a noise would turn the enemy at its post toward a player it
 * can then see. NoiseSpots turns doors and furniture into points of noise with the places where
 * the player stands to make them; CheckHearing measures these from the post and asks SeenTurned
 * whether the turned enemy has the player in view. Nothing is simulated: the enemy is taken to
 * stand at its post.
 */
#include "game/house/house_hearing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/house/house_walls.h"

namespace house {

namespace {

// Unit vector on the ground for a yaw: 0 gives +z, 90 gives +x.
engine::Vec3 Facing(float yaw) { return {std::sin(yaw * engine::Deg2Rad), 0, std::cos(yaw * engine::Deg2Rad)}; }

// Distance on the ground plan. Height is left out, so callers compare it separately to keep
// another floor from counting as near.
float Flat(const engine::Vec3& a, const engine::Vec3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

std::string Metres(float m) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f m", static_cast<double>(m));
  return text;
}

// Whether the enemy at its post, turned to face `toward`, sees feet at `target`.
bool SeenTurned(const HouseData& h, const std::vector<SolidBox>& boxes, const engine::Vec3& toward, const engine::Vec3& target) {
  // Tests run from cheap to costly: distance, angle, then walls. The distance is measured in
  // space, from the eye down to the feet.
  const EnemyPost& e = h.enemy;
  const engine::Vec3 eye = e.at.position + engine::Vec3(0, e.eyeHeight, 0);
  const engine::Vec3 to = target - eye;
  const float distance = glm::length(to);
  if (distance > e.viewRadius) return false;
  if (distance < 1e-4f) return true;
  engine::Vec3 forward(toward.x - eye.x, 0, toward.z - eye.z);
  // A point straight above or below the eye gives no direction to turn to, and normalizing it
  // would divide by zero; it counts as seen.
  if (glm::length(forward) < 1e-4f) return true;
  forward = glm::normalize(forward);
  // The angle includes the look downward. With the eye 0.4 m up and a cone of 90 degrees, feet 1 m
  // ahead lie about 22 degrees down and are in view; at 0.3 m they lie about 53 degrees down, past
  // the half cone of 45. The clamp keeps rounding from pushing acos out of its domain.
  const float angle = std::acos(std::clamp(glm::dot(forward, to / distance), -1.0f, 1.0f)) * engine::Rad2Deg;
  if (angle >= e.viewAngle / 2) return false;
  return !SightBlocked(boxes, eye, target);
}

}  // namespace

float NoiseRadius(const HardMode& hard, NoiseKind kind) {
  switch (kind) {
    case NoiseKind::Door: return hard.doorNoise;
    case NoiseKind::Closet: return hard.closetNoise;
    case NoiseKind::Drawer: return hard.drawerNoise;
    case NoiseKind::Lid: return hard.lidNoise;
    case NoiseKind::Run: return hard.runNoise;
  }
  return 0;
}

std::vector<NoiseSpot> NoiseSpots(const HouseData& h) {
  std::vector<NoiseSpot> spots;
  for (const Door& d : h.doors) {
    // The player may open a door from either side, so both places 1 m from its middle are tested.
    const engine::Vec3 n = Facing(d.at.yaw);
    spots.push_back({"door \"" + d.name + "\"", NoiseKind::Door, d.at.position, {d.at.position + n, d.at.position - n}});
  }
  for (const Furniture& f : h.furniture) {
    const engine::Vec3 front = f.at.position + Facing(f.at.yaw);
    const std::string entry = "furniture \"" + f.name + "\"";
    if (f.prefab == "closet") {
      const engine::Vec3 out = f.hidingPlace ? Facing(f.at.yaw) * kWalkInClosetOut : engine::Vec3(0, 0, 0);
      // Half the width along the closet's sideways axis: at yaw 0 the hinges lie 0.6 m to either
      // side in x.
      const engine::Vec3 side = engine::Vec3(std::cos(f.at.yaw * engine::Deg2Rad), 0, -std::sin(f.at.yaw * engine::Deg2Rad)) *
                                (kClosetWidth / 2);
      const engine::Vec3 a = f.at.position + out + side, b = f.at.position + out - side;
      // The hinge nearer the post is the one most easily heard, so it stands for both leaves.
      const engine::Vec3 hinge = Flat(a, h.enemy.at.position) < Flat(b, h.enemy.at.position) ? a : b;
      spots.push_back({entry, NoiseKind::Closet, hinge, {front + out}});
    }
    if (f.prefab == "chest" || f.prefab == "mixed_cabinet") spots.push_back({entry, NoiseKind::Drawer, f.at.position, {front}});
    if (f.prefab == "box") spots.push_back({entry, NoiseKind::Lid, f.at.position, {f.at.position + Facing(f.at.yaw) * 0.5f}});
  }
  return spots;
}

std::vector<std::string> CheckHearing(const HouseData& h) {
  std::vector<std::string> out;
  for (const Furniture& f : h.furniture)
    if (f.hidingPlace && f.prefab != "closet")
      out.push_back(h.file + ": furniture \"" + f.name + "\": only a closet can hide the player");
  const std::vector<SolidBox> boxes = SolidBoxes(h);
  const engine::Vec3 post = h.enemy.at.position;
  for (const NoiseSpot& s : NoiseSpots(h)) {
    // Coming there running (a keyboard's W is a full push) is heard too.
    for (const engine::Vec3& feet : s.standing) {
      // Running up is judged by the feet's own distance and with the enemy turned toward them, not
      // toward the noise.
      const float near = Flat(feet, post);
      if (std::fabs(feet.y - post.y) <= 1.5f && near <= h.hard.runNoise && SeenTurned(h, boxes, feet, feet)) {
        out.push_back(h.file + ": " + s.entry + ": in Hard the enemy at its post hears the player running up to it (" +
                      Metres(near) + " away) and, turned toward the player, sees it");
        // One message per spot is enough, even if both sides of a door fail.
        break;
      }
    }
    // The noise itself is a separate test, so a spot can yield two messages. A distance equal to
    // the radius is still heard.
    const float far = Flat(s.at, post);
    if (std::fabs(s.at.y - post.y) > 1.5f || far > NoiseRadius(h.hard, s.kind)) continue;
    for (const engine::Vec3& feet : s.standing)
      if (SeenTurned(h, boxes, s.at, feet)) {
        out.push_back(h.file + ": " + s.entry + ": in Hard the enemy at its post hears it (" + Metres(far) +
                      " away) and, turned toward it, sees the player who made it");
        break;
      }
  }
  return out;
}

}  // namespace house
