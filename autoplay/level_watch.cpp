/*
 * Looks up the game's managers in the run afresh at each call and keeps nothing between calls.
 */
#include "autoplay/level_watch.h"

#include "engine/core/game_object.h"
#include "game/level/level_manager.h"
#include "game/level/ui_manager.h"

namespace autoplay {

int CurrentLevel(engine::Run& run) {
  auto* levels = run.FindObjectOfType<ravo_games::LevelManager>();
  return levels ? levels->currentLevelId : -1;
}

bool InPlay(engine::Run& run) {
  auto* ui = run.FindObjectOfType<ravo_games::UIManager>();
  const auto shown = [](engine::GameObject* o) { return o && o->activeInHierarchy(); };
  if (!ui || !shown(ui->MainPanel.Get()) || ui->PanelOverPlay()) return false;
  engine::GameObject* controls = ui->MobileControllerPanel.Get();
  // GetChild(0) needs a child to return; whether that first one is active then decides the answer.
  if (!controls || controls->transform()->childCount() == 0) return false;
  return shown(controls->transform()->GetChild(0)->gameObject());
}

int LevelCount(engine::Run& run) {
  auto* levels = run.FindObjectOfType<ravo_games::LevelManager>();
  // Without a manager this is 0 while CurrentLevel is -1, so the two don't compare equal.
  return levels ? static_cast<int>(levels->lvl.size()) : 0;
}

}  // namespace autoplay
