#pragma once
// The in-game interface of the game scene: the countdown and its display, the
// pause panel, the game-over panel with continue, the end panel after the last
// level, and (wired at start, after the interaction side) the pause controls.
//
// The interaction side: the door handler button shown in a door way (it opens,
// closes, or, on an exit door without exactly the keys, shakes the door; on an
// exit door with them it starts the passage), the closet panel with one button
// per leaf, and the key panel (one slot per key the level needs, lit from the
// left as keys are collected). The buttons work the doors and closets of the
// objects layer directly.
//
// Starts after the level manager (default execution order 0 against its
// LevelManager::kExecutionOrder), since it asks for the current level.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/playable_director.h"
#include "engine/core/math.h"
#include "engine/core/run.h"
#include "engine/render/color.h"
#include "engine/render/material.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/framework/singlton.h"
#include "game/level/inventory.h"

namespace ravo_games {

class Door;
class Drawer;
class ClosetHandeler;

class UIManager : public Singlton<UIManager> {
 public:
  // Editor settings unless marked "run time". References to scene objects.
  engine::WeakRef<Inventory> invetory;                ///< not read
  engine::WeakRef<engine::GameObject> MainPanel;      ///< shown when play begins
  engine::WeakRef<engine::GameObject> GameOverPanel;  ///< shown by GameOver, hidden by Continue
  /// Holds the two on-screen controls as children 0 and 1.
  engine::WeakRef<engine::GameObject> MobileControllerPanel;
  engine::WeakRef<engine::GameObject> pauseButton;  ///< carries a button
  /// Child 0 carries the continue button, child 1 the back-to-menu button.
  engine::WeakRef<engine::GameObject> pausePanel;

  // The interaction side: the door handler button (child 0 icon, child 1 label),
  // the key panel's slots, the closet buttons (child 0 left, child 1 right).
  engine::WeakRef<engine::GameObject> DoorHandler;
  engine::WeakRef<Door> FacingDoor;  ///< run time: the door whose way was entered last
  std::shared_ptr<engine::Sprite> doorOpen;   ///< icon shown with the label "Open"
  std::shared_ptr<engine::Sprite> doorClose;  ///< icon shown with the label "Close"
  engine::WeakRef<engine::Transform> KeyPanel;  ///< children: the key slots, each with an image
  engine::Color noKeyColor{1.0f, 1.0f, 1.0f, 0.2f};
  std::int32_t lastActiveKeyId = 0;  ///< key slots shown
  engine::WeakRef<engine::GameObject> DrawerHandler;  ///< not read
  engine::WeakRef<Drawer> FacingDrawer;               ///< not read
  std::shared_ptr<engine::Sprite> drawerOpen, drawerClose;  ///< not read
  std::shared_ptr<engine::Material> activeDrawerIndicatorMat, defaultDrawerIndicatorMat;  ///< not read
  engine::WeakRef<engine::GameObject> ClosetDoorHandler;
  engine::WeakRef<Door> FacingRDoor;  ///< run time
  engine::WeakRef<Door> FacingLDoor;  ///< run time

  /// The tutorial panel, hidden when play begins after a cutscene.
  engine::WeakRef<engine::Transform> TutoPanel;
  engine::WeakRef<engine::Text> TimerTxt;           ///< the countdown display
  engine::WeakRef<engine::GameObject> TimerPanel;  ///< not read
  engine::WeakRef<engine::PlayableDirector> director;  ///< not read

  /// Shown after the last level ("You escaped!"); the button on child 0 starts again from level 0.
  engine::WeakRef<engine::GameObject> EndPanel;

  void Start() override;

  /// Launches one more countdown of the level's full time-out (for scene bindings).
  void StartTimer(bool isALl);
  /// Freezes game time (time scale 0) and shows the pause panel.
  void Pause();
  /// Hides the pause panel; time scale back to 1.
  void PausePanelContinue();
  /// Time scale 1, stored level 0, then an interstitial and the menu scene.
  void PausePanelBackToMenu();
  /// An interstitial, the game-over panel and the two on-screen controls.
  void GameOver();
  /// Shows the two on-screen controls.
  void ActivateMC();
  /// Continues the level after a game over with 35 % of its time-out.
  void Continue();
  /// Continue without its interstitial, after a rewarded video's reward.
  void ContinueAfterReward();
  /// Ends play after the last level: the countdowns stop, the end panel shows.
  void ShowEndPanel();
  /// The window lost focus or was minimised: play pauses, unless it is paused
  /// already (Pause flips its flag, so a second call would undo the first).
  void OnApplicationPause(bool paused) override;
  /// A panel stands over play (pause and the settings behind it, game over,
  /// the end): it takes every tap, so none reaches the house behind it.
  bool PanelOverPlay() const;

  /// Seconds of game time between a door button press and the refresh of its icon and label.
  static constexpr float kDoorHandlerRefreshDelay = 1.0f;
  /// Shows one slot per key the current level needs, the held keys lit from the left.
  /// Run at start and again at each level's start (the passage).
  void InitKeyPanel();
  /// Seconds left of each running countdown, oldest first.
  const std::vector<std::shared_ptr<std::int32_t>>& Countdowns() const { return _clocks; }

 private:
  friend class LevelManager;
  friend class TimeLineManager;

  /// The countdown: shows MM:SS once a second of game time and raises onTimeOut
  /// in the step that shows 00:00. Several may run at once; each counts alone.
  engine::Routine Timer(bool isALl);
  /// Launches Timer as a routine of this component and keeps its handle.
  void LaunchTimer(bool isALl);
  /// Whether no running countdown has fewer seconds left than `secondsLeft`.
  bool DueFirst(std::int32_t secondsLeft) const;
  static void SecondsToMinutes(std::int32_t timeOut, std::int32_t& s, std::int32_t& m);
  void UpdateTimerUI(std::int32_t _s, std::int32_t _m);
  /// Minutes, ":" and seconds, each with a "0" in front when 9 or less.
  static std::string TimerText(std::int32_t _s, std::int32_t _m);
  static void SetChildActive(engine::GameObject* parent, int index, bool value);
  /// What both continues do after the level manager's part: panel off, controls, 35 % countdown.
  void ResumeAfterGameOver();
  /// Adds `fn` as a click listener of the button on `object`; logs when there is none.
  static void AddClick(engine::GameObject* object, const char* what, std::function<void()> fn);
  static engine::GameObject* Child(engine::GameObject* parent, int index);

  // The interaction side, wired at start before the pause controls.
  void InitDoorEvents();
  void InitKeyEvents();
  void InitClosetEvents();
  void SetFacingDoor(Door* door);
  void HideDoorHandler();
  void DoorHandleerStatue(bool interactible);
  void _DoorHandlerButton();
  void ChangeDoorHandlerUI();
  void ChangeKeyStatue();
  void _SetFacingDoors(ClosetHandeler* closet);
  void _HideClosetDoorHandler();
  void _SetCloseBtnInteractible(bool statue, std::int32_t doorIndex);
  void _ClosetDoorHandlerButton(bool isRight);
  /// Colour of key slot `index` (shown slots only).
  void SetKeySlotColor(int index, const engine::Color& color);

  bool _isPaused = false;
  int _litKeySlots = 0;  // key slots lit so far, from the left
  std::vector<engine::RoutineHandle> _countdowns;
  /// Seconds left of each running countdown, shared with its routine.
  std::vector<std::shared_ptr<std::int32_t>> _clocks;
};

}  // namespace ravo_games
