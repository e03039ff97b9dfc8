#include "game/level/level_manager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/check.h"
#include "engine/core/log.h"
#include "engine/core/preferences.h"
#include "game/level/inventory.h"
#include "game/level/preference_keys.h"
#include "game/level/time_line_manager.h"
#include "game/level/ui_manager.h"
#include "game/objects/door_nav_block.h"

namespace ravo_games {

void LevelManager::Start() {
  CheckWiring();
  SetCurrentLevel(GetCurrentLevelId());
  if (currentLevelId < 0) {
    // A broken store would otherwise send every later save further below 0.
    engine::Log::Warning("Stored level " + std::to_string(currentLevelId) + " is below 0; playing level 0");
    ResetProgression();
  }
  _isFirstTime = engine::PlayerPrefs::GetInt(kIsFirstTimeKey, 0);
  GiveCarriedKeys();
  StartLevel();
  if (currentLevelId != 0 || !HasCurrentLevel()) {
    if (transactionPanel) transactionPanel->SetActive(false);
    return;
  }
  // Level 0 seen before: the opening is cut short.
  if (_isFirstTime != 0) StartCoroutine(Level01InitCoro(5.05f));
}

void LevelManager::CheckWiring() const {
  KH_CHECK(Player, "the level manager is given the player");
  const auto* inventory = Player->GetComponent<Inventory>();
  KH_CHECK(inventory && inventory->key, "the player carries an Inventory with its key");
}

void LevelManager::SetCurrentLevel(std::int32_t id) {
  currentLevelId = id;
  // The door ways of the exits decide from it whether the enemy may pass.
  for (DoorNavBlock* block : engine::FindObjectsOfType<DoorNavBlock>()) block->currentLevel = id;
}

std::int32_t LevelManager::GetCurrentLevelId() { return engine::PlayerPrefs::GetInt(kCurrentLevelIdKey, 0); }

bool LevelManager::HasCurrentLevel() const {
  return currentLevelId >= 0 && static_cast<std::size_t>(currentLevelId) < lvl.size();
}

void LevelManager::StartLevel() {
  if (!HasCurrentLevel()) {
    ShowEndOfGame();
    return;
  }
  const Lvl& level = lvl[static_cast<std::size_t>(currentLevelId)];
  if (Player && level.StartPos) {
    engine::Transform* player = Player->transform();
    player->setPosition(level.StartPos->position());
    player->setRotation(level.StartPos->rotation());
  }
  if (level.HasCutScene && timeLineManager) timeLineManager->PlayCutScene(currentLevelId);
}

void LevelManager::GiveCarriedKeys() {
  // A scene load starts the count at 0, but a level's own keys make up its
  // needed keys only with what the last passage left: without them a game
  // resumed past level 1 could never open its exit.
  if (currentLevelId <= 0 || !HasCurrentLevel() || !Player) return;
  auto* inventory = Player->GetComponent<Inventory>();
  if (!inventory || !inventory->key) return;
  inventory->key->count = std::max(0, lvl[static_cast<std::size_t>(currentLevelId) - 1].NeededKeys - 1);
}

void LevelManager::SetNewPosition() {
  if (!Player) return;
  Player->transform()->setPosition(engine::Vec3(-25.12668f, 4.912254f, -24.0f));
  Player->transform()->setRotation(engine::Quat(1, 0, 0, 0));
}

std::int32_t LevelManager::GetCurrentLevelKeyNeeded() {
  if (!HasCurrentLevel()) return 0;
  return lvl[static_cast<std::size_t>(currentLevelId)].NeededKeys;
}

bool LevelManager::CanOpenTheDoor() {
  if (!HasNeededKeys()) return false;
  SaveProgression();
  return true;
}

bool LevelManager::HasNeededKeys() {
  // Past the last level there is no door left to open.
  if (!HasCurrentLevel() || !Player) return false;
  auto* inventory = Player->GetComponent<Inventory>();
  if (!inventory || !inventory->key) return false;
  return inventory->key->count == GetCurrentLevelKeyNeeded();
}

void LevelManager::SaveProgression() {
  engine::PlayerPrefs::SetInt(kIsFirstTimeKey, 0);
  engine::PlayerPrefs::SetInt(kCurrentLevelIdKey, engine::PlayerPrefs::GetInt(kCurrentLevelIdKey, 0) + 1);
  SetCurrentLevel(GetCurrentLevelId());
  engine::Log::Info(std::to_string(currentLevelId));
}

void LevelManager::ResetProgression() {
  engine::PlayerPrefs::SetInt(kCurrentLevelIdKey, 0);
  SetCurrentLevel(GetCurrentLevelId());
}

std::int32_t LevelManager::GetLevelTimeOut(bool IsAll) {
  if (!HasCurrentLevel()) return 0;
  const std::int32_t timeOut = lvl[static_cast<std::size_t>(currentLevelId)].TimeOut;
  if (IsAll) return timeOut;
  return Percent(static_cast<float>(timeOut), 35.0f);
}

std::int32_t LevelManager::Percent(float number, float percent) {
  const float r = number * percent / 100.0f;
  // nearbyint rounds in the default mode: to nearest, halves to even.
  return static_cast<std::int32_t>(std::nearbyint(r));
}

void LevelManager::ShowEndOfGame() {
  // A cutscene still running would hand over to play on the end screen.
  if (timeLineManager) timeLineManager->Stop();
  UIManager::Instance()->ShowEndPanel();
}

}  // namespace ravo_games
