/*
 * Sums up the state of a run as one line of text with a hash in front, so that two runs can be
 * compared. Scene, frame, time, level, keys, player, enemies and door totals are appended to the
 * shown text in a fixed order. The details of each door go only into the hashed text. Objects
 * found in the scene are sorted first, so the order in which the run returns them does not affect
 * the result.
 */
#include "scenes/state_digest.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <tuple>
#include <vector>

#include "engine/core/transform.h"
#include "game/enemy/ai_controller.h"
#include "game/level/inventory.h"
#include "game/level/level_manager.h"
#include "game/objects/door.h"
#include "game/player/character_controller.h"

namespace scenes {

namespace {

// Rounds to the nearest whole millimetre, so tiny differences mostly vanish: 1.2346 gives 1235,
// and -0.0004 gives 0 with no minus sign.
long Millimetres(float metres) { return std::lround(static_cast<double>(metres) * 1000.0); }

std::string Position(const engine::Vec3& p) {
  return "(" + std::to_string(Millimetres(p.x)) + ", " + std::to_string(Millimetres(p.y)) + ", " +
         std::to_string(Millimetres(p.z)) + ")";
}

// FNV-1a, 64 bits: the same number on every machine for the same text.
std::uint64_t Hash(const std::string& text) {
  std::uint64_t h = 1469598103934665603ull;
  for (unsigned char c : text) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

}  // namespace

std::string StateDigest(engine::Run& run) {
  // Game time in milliseconds: the countdowns and every timed motion run on it.
  std::string shown = "scene " + run.ActiveSceneName() + ", frame " + std::to_string(run.GetTime().frameCount) +
                      ", time " + std::to_string(std::llround(run.GetTime().time * 1000.0)) + " ms";

  auto* levels = run.FindObjectOfType<ravo_games::LevelManager>();
  shown += ", level " + (levels ? std::to_string(levels->currentLevelId) : std::string("-"));

  // The level manager's own player comes first. If there is no manager, or its player is unset or
  // gone, a character controller found in the scene takes its place.
  engine::GameObject* player = levels ? levels->Player.Get() : nullptr;
  if (!player)
    if (auto* body = run.FindObjectOfType<ravo_games::CharacterController>()) player = body->gameObject();
  auto* inventory = player ? player->GetComponent<ravo_games::Inventory>() : nullptr;
  shown += ", keys " + (inventory && inventory->key ? std::to_string(inventory->key->count) : std::string("-"));
  shown += ", player " + (player ? Position(player->transform()->position()) + " mm" : std::string("-"));

  std::vector<std::string> enemies;
  for (auto* enemy : run.FindObjectsOfType<ravo_games::AIController>())
    enemies.push_back(Position(enemy->transform()->position()));
  // Sorted as text, not by number; only a repeatable order matters here.
  std::sort(enemies.begin(), enemies.end());
  shown += ", enemies [";
  for (std::size_t i = 0; i < enemies.size(); ++i) shown += (i ? ", " : "") + enemies[i];
  shown += "] mm";

  // Every door by where it stands (names repeat from room to room), with its state.
  std::vector<std::tuple<std::string, std::string, char>> doors;
  int open = 0;
  for (auto* door : run.FindObjectsOfType<ravo_games::Door>()) {
    const char state = door->IsClosed ? 'c' : 'o';
    if (!door->IsClosed) ++open;
    doors.emplace_back(door->gameObject()->name(), Position(door->transform()->position()), state);
  }
  // Orders by name, then position, then state, so doors that share a name still come out in a
  // fixed order.
  std::sort(doors.begin(), doors.end());
  shown += ", doors " + std::to_string(doors.size()) + " (" + std::to_string(open) + " open)";

  std::string hashed = shown;
  // Closing one door and opening another leaves the shown totals alike, yet changes the hash,
  // because each door adds its name, place and 'c' or 'o'.
  for (const auto& [name, where, state] : doors) hashed += "|" + name + where + state;
  // Sixteen hex digits for 64 bits, plus the terminating zero.
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(Hash(hashed)));
  return "state digest: " + std::string(hex) + " " + shown;
}

}  // namespace scenes
