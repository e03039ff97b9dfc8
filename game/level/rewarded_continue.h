#pragma once
// The game-over panel's offer to continue for a rewarded video, when the
// configuration asks for it (ContinueByReward) and a rewarded video is ready.
//
// Sits on the game-over panel, so it runs only while the panel is up. The offer
// is checked when the panel opens and once a second after that (a video may
// finish loading meanwhile); the check asks the network, so it is not made
// every frame. A reward continues as the plain Continue does, without its
// interstitial; a video closed without the reward leaves the panel up.

#include "engine/core/component.h"
#include "engine/core/object_life.h"

namespace ravo_games {

class UIManager;

class RewardedContinue : public engine::Component {
 public:
  /// [Unit: seconds of unscaled time] between two checks of the offer while the panel is up.
  static constexpr double kCheckPeriod = 1.0;

  /// The "Watch a video to continue" button's object, shown only while the offer stands.
  engine::WeakRef<engine::GameObject> offer;
  /// The interface that continues the level after the reward.
  engine::WeakRef<UIManager> ui;

  void OnEnable() override;
  void Update() override;

  /// The offer's button: shows the rewarded video; its reward continues the level.
  void Watch();
  /// Shows the offer when the configuration asks for it and a video is ready.
  void Refresh();

 private:
  double nextCheck_ = 0;
};

}  // namespace ravo_games
