#pragma once
// Counts the interstitials the game asks for, through the real ads facade: the
// configuration picks MAX for interstitials, and MAX's adapter in this run is a
// counter. The facade's object (with the adapter) survives scene loads.

#include "ads/controller/adapter_registry.h"
#include "ads/controller/ads_config_state.h"
#include "ads/controller/ads_controller.h"
#include "engine/core/run.h"

namespace level_test {

class CountingAdapter : public AC::AdNetworkAdapter {
 public:
  int interstitials = 0;
  void ShowBanner() override {}
  void DestroyBanner() override {}
  void ShowInterstitial() override { ++interstitials; }
  void ShowReward(AC::RewardCallBack) override {}
};

class InterstitialCounter {
 public:
  explicit InterstitialCounter(engine::Run& run) {
    AC::RegisterAdapter<CountingAdapter>(run, AC::NetworkTypes::MAX);
    auto& config = AC::AdsConfigState::Current();
    config.MAX = AC::Network_Data(true, "key", "bnr", "inter", "reward", "native");
    config.ADTYPE = AC::AdNetworkType("MAX", "MAX", "MAX");
    engine::GameObject::Create("Ads")->AddComponent<AC::AdsController>();
  }

  /// Interstitials asked for so far.
  int Count() const {
    engine::GameObject* object = AC::AdsController::AdapterObject(AC::NetworkTypes::MAX);
    return object ? object->GetComponent<CountingAdapter>()->interstitials : -1;
  }
};

}  // namespace level_test
