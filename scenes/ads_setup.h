#pragma once
// The advertising layer's wiring: options from the command line, the adapters
// of this build, and the loader object that the scenes place.

#include <optional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/run.h"

namespace scenes {

/// [Unit: seconds] How long a headless run's first frame waits for the
/// configuration download before it goes on without it: the longest a start
/// ever waits for the network (a window's start does not wait at all).
inline constexpr double kHeadlessConfigWait = 5.0;

struct AdsOptions {
  std::string configUrl;        ///< address (see ConfigUrlOption); empty: the shipped assets/config/ads.json
  std::string simSettingsPath;  ///< --ads-sim; empty: the simulator's defaults
  /// Seconds the first frame with a loader waits for the configuration download
  /// (headless runs: kHeadlessConfigWait); 0: no wait (the window).
  double firstFrameWait = 0;
};

/// The address `--config-url value` fetches: an http, https or file address as
/// given, the path of an existing file as a file address; nothing for anything
/// else, with `error` naming the accepted forms (a usage error).
std::optional<std::string> ConfigUrlOption(const std::string& value, std::string& error);
/// Applies the options to `run` (a bad simulator file is logged and ignored) and
/// puts up the view that shows the simulated adverts over the game.
void ConfigureAds(engine::Run& run, const AdsOptions& options);
/// Registers the network adapters of this build with `run`, and has their
/// SDKs' events (advert shown, reward, failed load) counted by the facade.
void RegisterAdNetworks(engine::Run& run);
/// The loader object of every scene that has one: Remote_Controller and a
/// disabled AdsController, with the inactive push-notification object
/// "OneSignal" as its child, in the active scene. `skipGo` is shown and
/// `timelineGo` hidden when the configuration sets Skip (null: none in the scene).
/// `consentGo` is the consent screen the loader shows when the configuration
/// asks for it (null: the scene has none, and the facade starts unasked).
engine::GameObject* BuildAdsLoader(engine::GameObject* skipGo, engine::GameObject* timelineGo,
                                   engine::GameObject* consentGo = nullptr);
/// The run's advert counts and the rules in force as a JSON document (ads_report.h).
std::string AdsReportJson(engine::Run& run);
/// Writes AdsReportJson to `path`; false when the file cannot be written.
bool WriteAdsReport(engine::Run& run, const std::string& path);
/// `keyhouse config check FILE|URL`: prints the problems; returns the exit code.
int RunConfigCheck(const std::string& target);

}  // namespace scenes
