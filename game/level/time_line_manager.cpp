/*
 * Plays a level's cutscene by swapping the asset of the PlayableDirector on the same object. At
 * the end, StopCutScene hands over through UIManager: panels switch, a full countdown starts and
 * the controls return, then the director stops.
 */
#include "game/level/time_line_manager.h"

#include "engine/core/check.h"
#include "engine/core/preferences.h"
#include "game/level/preference_keys.h"
#include "game/level/ui_manager.h"

namespace ravo_games {

void TimeLineManager::Awake() {
  director = GetComponent<engine::PlayableDirector>();
  KH_CHECK(director, "TimeLineManager stands beside a PlayableDirector");
}

void TimeLineManager::PlayCutScene(std::int32_t CutSceneID) {
  // The sign is tested before the cast, since a negative index would become a huge std::size_t.
  if (CutSceneID < 0 || static_cast<std::size_t>(CutSceneID) >= CutScenes.size()) return;
  if (!director) return;
  director->setPlayableAsset(CutScenes[static_cast<std::size_t>(CutSceneID)]);
  director->Play();
}

void TimeLineManager::EndFirstCutScene() { engine::PlayerPrefs::SetInt(kIsFirstTimeKey, 1); }

void TimeLineManager::Stop() {
  if (director) director->Stop();
}

void TimeLineManager::StopCutScene(std::int32_t /*CutSceneID*/) {
  UIManager* ui = UIManager::Instance();
  if (ui->TutoPanel) ui->TutoPanel->gameObject()->SetActive(false);
  if (ui->MainPanel) ui->MainPanel->SetActive(true);
  ui->LaunchTimer(true);
  ui->ActivateMC();
  Stop();
}

}  // namespace ravo_games
