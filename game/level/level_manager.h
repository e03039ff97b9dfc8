#pragma once
// The sequence of levels, the key check of the exit door and the stored
// progression. All levels are played in the one game scene; a level is a start
// point, a number of keys and a countdown, optionally opened by a cutscene.
//
// Starts before the interface (execution order), because the interface asks
// for the current level's keys and time-out when it starts.
//
// After the last level the current level id equals the length of `lvl`; every
// read of the current level's entry then answers as "no level" (0 keys needed,
// 0 s, the door stays shut) and the end panel of the interface is shown.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/core/run.h"
#include "game/framework/singlton.h"
#include "game/level/lvl.h"

namespace ravo_games {

class TimeLineManager;

class LevelManager : public Singlton<LevelManager> {
 public:
  /// Start and Update run before the interface's (which keeps the default 0).
  static constexpr int kExecutionOrder = -100;
  int ExecutionOrder() const override { return kExecutionOrder; }

  /// Index into `lvl` of the level being played; a copy of the stored level once started.
  std::int32_t currentLevelId = 0;
  /// The levels, index 0 first (editor setting).
  std::vector<Lvl> lvl;
  /// The player: carries the Inventory and its animation controller (editor setting).
  engine::WeakRef<engine::GameObject> Player;
  /// The cutscene player (editor setting).
  engine::WeakRef<TimeLineManager> timeLineManager;
  /// Holds the state "Transaction" that the transition panel plays (editor setting).
  std::shared_ptr<engine::AnimatorController> runtimeController;
  /// The level-transition panel; carries an animator (editor setting).
  engine::WeakRef<engine::GameObject> transactionPanel;

  void Start() override;

  /// The stored level ("currentLevelId"), 0 when absent.
  std::int32_t GetCurrentLevelId();
  /// Puts the player at a fixed place in the house, identity rotation (for scene bindings).
  void SetNewPosition();
  /// Keys the current level needs; 0 when there is no current level.
  std::int32_t GetCurrentLevelKeyNeeded();
  /// True only with exactly the needed keys; a true answer stores the next level at once.
  bool CanOpenTheDoor();
  /// True only with exactly the needed keys of a current level; stores nothing.
  /// For doors that open with the keys without passing the level.
  bool HasNeededKeys();
  /// Stores the next level (from the stored value) and clears "IsFirstTime".
  void SaveProgression();
  /// Stores level 0.
  void ResetProgression();
  /// Seconds of the current level's countdown: all of it, or the 35 % share granted on continue.
  std::int32_t GetLevelTimeOut(bool IsAll);

  /// The passage after the exit door opened: an interstitial, the transition
  /// panel, one key off the count now, and 1.5 s later the next level's start.
  void NextLevel();
  /// Stored level 0, then an interstitial and the game scene again (game-over and end panels).
  void TryAgain();
  /// An interstitial; the player's animator runs again (the catch stopped it).
  void Continue();
  /// Continue without its interstitial: the player watched a rewarded video for it.
  void ContinueAfterReward();

  /// Whether `currentLevelId` names an entry of `lvl`.
  bool HasCurrentLevel() const;

 private:
  /// The scene gave the player, carrying its inventory and key (a failed check
  /// names the missing part).
  void CheckWiring() const;
  /// Sets `currentLevelId` and tells every exit's door way (DoorNavBlock) of it.
  void SetCurrentLevel(std::int32_t id);
  void StartLevel();
  /// A game resumed at a later level holds the keys the passage into it would
  /// have left: one fewer than the level before needed.
  void GiveCarriedKeys();
  /// number × percent / 100 rounded to the nearest integer, halves to even.
  static std::int32_t Percent(float number, float percent);
  void ShowEndOfGame();
  /// Waits `delay` seconds of game time, then cuts the opening cutscene short and begins play.
  engine::Routine Level01InitCoro(float delay);
  engine::Routine WaitForTransaction();

  // "IsFirstTime" as read at start.
  std::int32_t _isFirstTime = 0;
};

}  // namespace ravo_games
