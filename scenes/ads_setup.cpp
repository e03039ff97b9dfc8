/*
 * Connects the configuration loader, the ads facade and the simulated network SDKs of one run.
 * Options, adapters and counts live in the run's state, so the functions here keep nothing between
 * calls. Simulator events travel through its trace into the facade's counters, which the report
 * functions turn into JSON; the consent answer travels the other way, from the adapter registry to
 * the simulator.
 */
#include "scenes/ads_setup.h"

#include <fstream>
#include <iostream>

#include "ads/audience_network/fan_controller.h"
#include "ads/controller/adapter_registry.h"
#include "ads/controller/ads_controller.h"
#include "ads/controller/ads_config_state.h"
#include "ads/controller/ads_report.h"
#include "ads/ironsource/is_controller.h"
#include "ads/mas/mas_controller.h"
#include "ads/max/applovin_controller.h"
#include "ads/push/appodeal_controller.h"
#include "ads/yandex/yandex_controller.h"
#include "ads/push/one_signal_controller.h"
#include "ads/remote_config/config_check.h"
#include "ads/remote_config/config_url.h"
#include "ads/remote_config/remote_controller.h"
#include "sdk/overlay/ad_overlay_view.h"
#include "sdk/sim/ad_simulator.h"

namespace scenes {

std::optional<std::string> ConfigUrlOption(const std::string& value, std::string& error) {
  return AC::ConfigAddress(value, error);
}

namespace {

// The simulated SDKs' events, as the facade's report and rules count them: an
// advert on screen, a reward, a failed load.
void ForwardNetworkEvents(const sdk::TraceEntry& entry) {
  if (entry.kind != sdk::TraceKind::Event) return;
  const auto network = AC::NetworkFromName(entry.network);
  // A name that is no advertising network ends here, so its events never reach the counters.
  if (!network) return;  // the push service
  std::optional<AC::AdFormat> format;
  // rfind with position 0 can match only at the very start, so this is a prefix test: "Banner 1"
  // counts as a banner, "Old Banner" does not.
  if (entry.detail.rfind("Banner", 0) == 0) format = AC::AdFormat::BNR;
  else if (entry.detail.rfind("Interstitial", 0) == 0) format = AC::AdFormat::INTER;
  else if (entry.detail.rfind("Rewarded", 0) == 0) format = AC::AdFormat::REWARD;
  if (!format) return;
  // Other event names fall through uncounted.
  if (entry.name == "Displayed") AC::NoteAdShown(*network, *format);
  else if (entry.name == "Rewarded") AC::NoteAdReward(*network, *format);
  else if (entry.name == "LoadFailed") AC::NoteAdLoadFailed(*network, *format);
}

}  // namespace

void ConfigureAds(engine::Run& run, const AdsOptions& options) {
  auto& loader = run.State<AC::RemoteConfigSettings>();
  loader.jsonUrl = options.configUrl;
  loader.firstFrameWait = options.firstFrameWait;
  auto& simulator = sdk::AdSimulator::Of(run);
  if (!options.simSettingsPath.empty()) simulator.LoadSettingsFile(options.simSettingsPath);
  sdk::AdOverlayView::Install(run);
}

void RegisterAdNetworks(engine::Run& run) {
  AC::RegisterAdapter<AC::Fan_Controller>(run, AC::NetworkTypes::FAN);
  AC::RegisterAdapter<AC::Is_Controller>(run, AC::NetworkTypes::IS);
  AC::RegisterAdapter<AC::Appodeal_Controller>(run, AC::NetworkTypes::APPODEAL);
  AC::RegisterAdapter<AC::Yandex_Controller>(run, AC::NetworkTypes::YANDEX);
  AC::RegisterAdapter<AC::Applovin_Controller>(run, AC::NetworkTypes::MAX);
  AC::RegisterAdapter<AC::Mas_Controller>(run, AC::NetworkTypes::MAS);
  // Assigned, not added to a list: registering again on the same run does not count an event
  // twice.
  sdk::AdSimulator::Of(run).Trace().onAdd = ForwardNetworkEvents;
  // Captures nothing and looks the simulator up when called, so the registry holds no reference to
  // `run`.
  AC::AdapterRegistry::Of(run).consent = [](bool personalised) {
    sdk::AdSimulator::Current().SetAdConsent(personalised);
  };
}

engine::GameObject* BuildAdsLoader(engine::GameObject* skipGo, engine::GameObject* timelineGo,
                                   engine::GameObject* consentGo) {
  // The facade must be disabled before it could wake, even when called outside
  // a scene builder.
  engine::Construction batch;
  auto* root = engine::GameObject::Create("AdsController");
  auto* loader = root->AddComponent<AC::Remote_Controller>();
  auto* facade = root->AddComponent<AC::AdsController>();
  facade->setEnabled(false);
  auto* push = engine::GameObject::Create("OneSignal", root->transform());
  push->AddComponent<AC::OneSignal_Controller>();
  // Switched off while the batch is still open, for the same reason as the facade above; the
  // loader is handed the object itself on the next line.
  push->SetActive(false);
  loader->OneSignale = push;
  loader->skipGo = skipGo;
  loader->timelineGo = timelineGo;
  loader->consentGo = consentGo;
  return root;
}

std::string AdsReportJson(engine::Run& run) {
  const auto& config = run.State<AC::AdsConfigState>();
  return run.State<AC::AdsReport>().ToJson(AC::DescribeOperatorSettings(config.Operator));
}

bool WriteAdsReport(engine::Run& run, const std::string& path) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << AdsReportJson(run);
  // Closing flushes what is still buffered, so a write that fails only at the end also shows in
  // the state tested below. A file that did not open has already failed, and the output above did
  // nothing.
  out.close();
  return static_cast<bool>(out);
}

int RunConfigCheck(const std::string& target) { return AC::RunConfigCheck(target, std::cout); }

}  // namespace scenes
