#pragma once
// Hints (setting "hints", off by default; every difficulty). After
// kQuietSeconds of play without a new key the hint button shows; pressed, it
// points toward the nearest hiding place that holds a key the level still
// needs: a short glow on it and a mark on the screen in its direction, for
// kShowSeconds. When the configuration sets HintByReward, the button shows
// only while a rewarded video is ready, plays it, and only its reward shows
// the hint; a video closed without the reward shows nothing.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object_life.h"
#include "engine/ui/rect_transform.h"

namespace ravo_games {

/// A key of the house and where it hides (its hiding place, or the key itself in plain sight).
struct HintTarget {
  int level = 0;
  engine::WeakRef<engine::GameObject> key;    ///< gone or inactive once collected
  engine::WeakRef<engine::GameObject> place;  ///< what the hint glows on
};

class HintGiver : public engine::Component {
 public:
  /// [Unit: seconds of game time] of play without a new key before the button shows.
  static constexpr float kQuietSeconds = 45;
  /// [Unit: seconds of game time] the glow and the mark stay.
  static constexpr float kShowSeconds = 5;
  /// [Unit: seconds of unscaled time] between two asks whether a rewarded video is ready.
  static constexpr double kRewardCheckPeriod = 1.0;

  std::vector<HintTarget> targets;                  ///< editor setting: every key of the house
  engine::WeakRef<engine::GameObject> button;       ///< editor setting: the hint button, hidden until due
  engine::WeakRef<engine::RectTransform> mark;      ///< editor setting: the on-screen mark, hidden
  engine::WeakRef<engine::GameObject> player;       ///< editor setting: whose nearest hiding place
  engine::WeakRef<engine::GameObject> playShown;    ///< editor setting: the play interface; time counts while it shows
  bool on = false;                                  ///< the "hints" setting, read at start

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  /// The button's press: the rewarded video first when the configuration asks, else the hint.
  void Press();
  /// Shows the hint now (after the reward, or at once).
  void ShowHint();
  /// The hiding place of the nearest key the current level still needs, or null.
  engine::GameObject* Target() const;
  /// Seconds of play since the last new key (or the level's start).
  float quiet() const { return quiet_; }
  /// What the hint shows now (null when none).
  engine::GameObject* shown() const { return shown_.Get(); }

 private:
  void KeyTaken();
  void PlaceMark();
  void Hide();

  float quiet_ = 0;
  int level_ = -1;
  float showLeft_ = 0;
  double nextRewardCheck_ = 0;
  bool rewardReady_ = false;
  engine::WeakRef<engine::GameObject> shown_;
  engine::WeakRef<engine::GameObject> glow_;
};

}  // namespace ravo_games
