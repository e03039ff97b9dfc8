/*
 * Reads the running scene and returns plain numbers or text, changing nothing. Each function looks
 * its objects up afresh on every call and keeps no pointer, so it can be called across scene
 * changes; a missing object gives an empty string or -1.
 */
#include "scenes/page_probe.h"

#include <cstdio>

#include "engine/core/game_object.h"
#include "engine/core/run.h"
#include "engine/physics/collider.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "game/level/inventory.h"
#include "game/level/level_manager.h"
#include "game/player/character_controller.h"
#include "privacy/privacy_policy_manager.h"

namespace scenes {

std::string PlayerProbe() {
  const auto* cc = engine::FindObjectOfType<ravo_games::CharacterController>();
  if (!cc) return {};
  const engine::Vec3 p = cc->transform()->position();
  const float yaw = cc->transform()->eulerAngles().y;
  char text[160];
  std::snprintf(text, sizeof text, "%.4f %.4f %.4f %.3f %d %d", static_cast<double>(p.x), static_cast<double>(p.y),
                static_cast<double>(p.z), static_cast<double>(yaw), cc->Move ? 1 : 0, cc->Rotate ? 1 : 0);
  return text;
}

int PlayingLevel() {
  const auto* levels = engine::FindObjectOfType<ravo_games::LevelManager>();
  return levels ? levels->currentLevelId : -1;
}

std::string PrivacyPageAddress(int index) {
  const auto pages = PrivacyPolicyManager::PartnerPages();
  // The range is checked as a signed number before the cast, since a negative index would turn
  // into a huge size_t.
  return index >= 0 && index < static_cast<int>(pages.size()) ? pages[static_cast<std::size_t>(index)] : std::string();
}

std::string ObjectOnScreen(const std::string& path) {
  const auto slash = path.find('/');
  // "Bedroom Chest/Drawer0/Front" gives the root "Bedroom Chest" here and "Drawer0/Front" below;
  // without a slash the whole path is the root's name.
  engine::GameObject* object = engine::GameObject::Find(path.substr(0, slash));
  if (object && slash != std::string::npos) {
    engine::Transform* child = object->transform()->Find(std::string_view(path).substr(slash + 1));
    object = child ? child->gameObject() : nullptr;
  }
  const engine::Camera* eyes = engine::Camera::main();
  if (!object || !eyes) return {};
  const auto* collider = object->GetComponent<engine::Collider>();
  // An object's origin may lie at its edge or on the floor, so an enabled collider's centre is
  // preferred.
  const engine::Vec3 world =
      collider && collider->enabled() ? collider->bounds().center : object->transform()->position();
  const engine::Vec3 seen = eyes->WorldToScreenPoint(world);
  // Only depth is tested: a point beyond the screen's edges or hidden by a wall is still reported.
  if (seen.z <= 0) return {};
  char text[200];
  // Screen y counts up from the bottom and is flipped: 300 on a screen 1280 high becomes 980.
  std::snprintf(text, sizeof text, "%.1f %.1f %.3f %.4f %.4f %.4f", static_cast<double>(seen.x),
                static_cast<double>(static_cast<float>(engine::Screen::height()) - seen.y), static_cast<double>(seen.z),
                static_cast<double>(world.x), static_cast<double>(world.y), static_cast<double>(world.z));
  return text;
}

int KeysHeld() {
  const auto* inventory = engine::FindObjectOfType<ravo_games::Inventory>();
  // Zero means an inventory without keys, so a missing Inventory or Key needs the separate -1.
  return inventory && inventory->key ? inventory->key->count : -1;
}

}  // namespace scenes
