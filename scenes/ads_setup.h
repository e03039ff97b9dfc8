#pragma once
// The advertising layer's wiring: options from the command line, the adapters
// of this build, and the loader object that the scenes place.

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/run.h"

namespace scenes {

struct AdsOptions {
  std::string configUrl;        ///< --config-url; empty: the shipped assets/config/ads.json
  std::string simSettingsPath;  ///< --ads-sim; empty: the simulator's defaults
};

/// Applies the options to `run` (a bad simulator file is logged and ignored) and
/// puts up the view that shows the simulated adverts over the game.
void ConfigureAds(engine::Run& run, const AdsOptions& options);
/// Registers the network adapters of this build with `run`.
void RegisterAdNetworks(engine::Run& run);
/// The loader object of every scene that has one: Remote_Controller and a
/// disabled AdsController, with the inactive push-notification object
/// "OneSignal" as its child, in the active scene. `skipGo` is shown and
/// `timelineGo` hidden when the configuration sets Skip (null: none in the scene).
engine::GameObject* BuildAdsLoader(engine::GameObject* skipGo, engine::GameObject* timelineGo);
/// `keyhouse config check FILE|URL`: prints the problems; returns the exit code.
int RunConfigCheck(const std::string& target);

}  // namespace scenes
