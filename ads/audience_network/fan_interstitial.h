#pragma once
// The Audience Network interstitial: a failed load asks the same ad object to
// load again at once; a closed one is disposed of, and the next Show starts a
// fresh load instead of showing.

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "sdk/networks/audience_network_sdk.h"

namespace AC {

class Fan_Interstitial : public engine::Component {
 public:
  /// Replaces the ad object by a new one for unit `id` and requests it.
  void Load(const std::string& id);
  /// Shows a loaded interstitial; without one, logs it and starts a fresh load.
  void Show();
  void OnDestroy() override;

 private:
  std::shared_ptr<sdk::audience_network::InterstitialAd> interstitialAd;
  bool isLoaded = false;
  bool didClose = false;
};

}  // namespace AC
