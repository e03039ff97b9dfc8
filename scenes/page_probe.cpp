#include "scenes/page_probe.h"

#include <cstdio>

#include "engine/core/run.h"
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
  return index >= 0 && index < static_cast<int>(pages.size()) ? pages[static_cast<std::size_t>(index)] : std::string();
}

}  // namespace scenes
