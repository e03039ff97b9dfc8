#pragma once
// A run with the ads facade started on a configuration written by the test, the
// simulator's trace and the captured log at hand. Adapters are reached through
// the facade, as the game reaches them.

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "ads/controller/adapter_registry.h"
#include "ads/controller/ads_config_state.h"
#include "ads/controller/ads_controller.h"
#include "engine/core/game_object.h"
#include "sdk/sim/ad_simulator.h"
#include "tests/support/test_run.h"

namespace ads_test {

class AdNetworkWorld {
 public:
  AdNetworkWorld() : sim(sdk::AdSimulator::Of(t.run())) {}

  /// Switches `network` on with `record` and registers its adapter type.
  template <class Adapter>
  void SwitchOn(AC::NetworkTypes network, AC::Network_Data record) {
    record.IsOn = true;
    AC::AdsConfigState::Current().Record(network) = std::move(record);
    AC::RegisterAdapter<Adapter>(t.run(), network);
  }

  /// Which network serves banners, interstitials and rewarded videos.
  void Choose(std::string_view banner, std::string_view interstitial, std::string_view reward) {
    AC::AdsConfigState::Current().ADTYPE = AC::AdNetworkType(banner, interstitial, reward);
  }

  /// Enables the facade as the loader does after a download; the adapters are
  /// created at once and start in the next frame.
  void StartFacade() {
    facadeObject = engine::GameObject::Create("Remote_Controller");
    facadeObject->AddComponent<AC::AdsController>();
  }

  template <class Adapter>
  Adapter* AdapterOf(AC::NetworkTypes network) const {
    engine::GameObject* object = AC::AdsController::AdapterObject(network);
    return object ? object->GetComponent<Adapter>() : nullptr;
  }

  const std::vector<sdk::TraceEntry>& Entries() { return sim.Trace().Entries(); }
  /// Trace lines of `network` ("MAX call Load Interstitial unit", ...), in order.
  std::vector<std::string> TraceOf(std::string_view network) {
    std::vector<std::string> out;
    for (const auto& e : Entries())
      if (e.network == network) out.push_back(e.Text());
    return out;
  }
  int TraceCount(const std::string& text) { return sim.Trace().CountText(text); }

  /// Frames of the entries whose text is `text`.
  std::vector<std::int64_t> FramesOf(const std::string& text) {
    std::vector<std::int64_t> out;
    for (const auto& e : Entries())
      if (e.Text() == text) out.push_back(e.frame);
    return out;
  }

  /// Log lines from the first line equal to `from` on (empty when absent).
  std::vector<std::string> LinesFrom(const std::string& from) const {
    const auto& lines = t.Lines();
    for (std::size_t i = 0; i < lines.size(); ++i)
      if (lines[i] == from) return {lines.begin() + static_cast<std::ptrdiff_t>(i), lines.end()};
    return {};
  }

  /// Whole seconds between two frames of the fixed 1/60 s host.
  static long SecondsBetween(std::int64_t from, std::int64_t to) {
    return std::lround(static_cast<double>(to - from) / 60.0);
  }

  keyhouse_test::TestRun t;
  sdk::AdSimulator& sim;
  engine::GameObject* facadeObject = nullptr;
};

}  // namespace ads_test
