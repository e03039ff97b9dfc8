/*
 * Takes one interstitial through loading, showing and closing. Load builds the ad object and wires
 * its callbacks, the load callback sets isLoaded, Show uses that flag up, and the close callback
 * releases the object. A Show without a loaded ad becomes a new request, so the cycle restarts
 * from there.
 */
#include "ads/audience_network/fan_interstitial.h"

#include "ads/controller/ads_config_state.h"
#include "engine/core/log.h"

namespace AC {

namespace an = sdk::audience_network;

void Fan_Interstitial::Load(const std::string& id) {
  interstitialAd = std::make_shared<an::InterstitialAd>(id);
  interstitialAd->Register(gameObject());

  engine::WeakRef<Fan_Interstitial> self(this);
  // The ad owns its callbacks, so they refer to it weakly to avoid a cycle; the component is held
  // weakly too, as it may be destroyed before an answer comes.
  std::weak_ptr<an::InterstitialAd> ad = interstitialAd;
  interstitialAd->InterstitialAdDidLoad = [self, ad] {
    Fan_Interstitial* me = self.Get();
    auto a = ad.lock();
    if (!me || !a) return;
    engine::Log::Info("Interstitial ad loaded.");
    me->isLoaded = true;
    me->didClose = false;
    engine::Log::Info(std::string("Ad loaded and is ") + (a->IsValid() ? "valid" : "invalid") +
                      ". Click show to present!");
  };
  interstitialAd->InterstitialAdDidFailWithError = [ad](const std::string& error) {
    engine::Log::Info("Interstitial ad failed to load with error: " + error);
    // Retried at once and without limit; the SDK answers in a later frame, so
    // this is at most one request a frame, never a loop.
    if (auto a = ad.lock()) a->LoadAd();
  };
  interstitialAd->InterstitialAdWillLogImpression = [] { engine::Log::Info("Interstitial ad logged impression."); };
  interstitialAd->InterstitialAdDidClick = [] { engine::Log::Info("Interstitial ad clicked."); };
  interstitialAd->InterstitialAdDidClose = [self] {
    Fan_Interstitial* me = self.Get();
    if (!me) return;
    engine::Log::Info("Interstitial ad did close.");
    // Set before Dispose, so that the activity handler below returns early if it runs after a
    // normal close.
    me->didClose = true;
    if (me->interstitialAd) {
      me->interstitialAd->Dispose();
      me->interstitialAd.reset();
    }
  };
  interstitialAd->interstitialAdActivityDestroyed = [self] {
    Fan_Interstitial* me = self.Get();
    if (!me || me->didClose) return;
    engine::Log::Info("Interstitial activity destroyed without being closed first.");
    engine::Log::Info("Game should resume.");
  };
  interstitialAd->LoadAd();
}

void Fan_Interstitial::Show() {
  if (!isLoaded) {
    engine::Log::Info("Ad not loaded. Click load to request an ad.");
    // An object still waiting for its answer is given up here before Load makes another.
    if (interstitialAd) {
      interstitialAd->Dispose();
      interstitialAd.reset();
    }
    Load(AdsConfigState::Current().FAN.value_or(Network_Data{}).INTER_ID());
    return;
  }
  interstitialAd->Show();
  // One load pays for one show: the next Show finds false and requests again.
  isLoaded = false;
}

void Fan_Interstitial::OnDestroy() {
  if (interstitialAd) interstitialAd->Dispose();
  engine::Log::Info("InterstitialAdTest was destroyed!");
}

}  // namespace AC
