/*
 * Loads and shows one rewarded video at a time. Load installs the handlers and then sends the
 * request, the load callback sets isLoaded, and Show clears it again. Closing the video releases
 * the ad object, and neither closing nor Show requests another, so Load has to be called before
 * each further video.
 */
#include "ads/audience_network/fan_reward.h"

#include "engine/core/log.h"

namespace AC {

namespace an = sdk::audience_network;

void Fan_Reward::Load(const std::string& id) {
  rewardedVideoAd = std::make_shared<an::RewardedVideoAd>(id);
  rewardedVideoAd->Register(gameObject());

  // The callbacks live inside the ad object, so they hold both it and this component weakly and do
  // nothing once their target is gone.
  engine::WeakRef<Fan_Reward> self(this);
  std::weak_ptr<an::RewardedVideoAd> ad = rewardedVideoAd;
  rewardedVideoAd->RewardedVideoAdDidLoad = [self, ad] {
    Fan_Reward* me = self.Get();
    auto a = ad.lock();
    if (!me || !a) return;
    engine::Log::Info("RewardedVideo ad loaded.");
    me->isLoaded = true;
    me->didClose = false;
    engine::Log::Info(std::string("Ad loaded and is ") + (a->IsValid() ? "valid" : "invalid") +
                      ". Click show to present!");
  };
  // A failure does not touch isLoaded and sends no new request.
  rewardedVideoAd->RewardedVideoAdDidFailWithError = [](const std::string& error) {
    engine::Log::Info("RewardedVideo ad failed to load with error: " + error);
  };
  rewardedVideoAd->RewardedVideoAdWillLogImpression = [] { engine::Log::Info("RewardedVideo ad logged impression."); };
  rewardedVideoAd->RewardedVideoAdDidClick = [] { engine::Log::Info("RewardedVideo ad clicked."); };
  rewardedVideoAd->RewardedVideoAdDidSucceed = [] { engine::Log::Info("Rewarded video ad validated by server"); };
  rewardedVideoAd->RewardedVideoAdDidFail = [] {
    engine::Log::Info("Rewarded video ad not validated, or no response from server");
  };
  rewardedVideoAd->RewardedVideoAdDidClose = [self] {
    Fan_Reward* me = self.Get();
    if (!me) return;
    engine::Log::Info("Rewarded video ad did close.");
    // Marks a normal close first, which keeps the activity handler from logging an unfinished
    // video afterwards.
    me->didClose = true;
    if (me->rewardedVideoAd) {
      me->rewardedVideoAd->Dispose();
      me->rewardedVideoAd.reset();
    }
  };
  rewardedVideoAd->rewardedVideoAdActivityDestroyed = [self] {
    Fan_Reward* me = self.Get();
    if (!me || me->didClose) return;
    engine::Log::Info("Rewarded video activity destroyed without being closed first.");
    engine::Log::Info("Game should resume. User should not get a reward.");
  };
  rewardedVideoAd->LoadAd();
}

void Fan_Reward::Show() {
  // The pointer is tested along with the flag because it is dereferenced below; if either is
  // missing, the call ends with the log line.
  if (!isLoaded || !rewardedVideoAd) {
    engine::Log::Info("Ad not loaded. Click load to request an ad.");
    return;
  }
  rewardedVideoAd->Show();
  isLoaded = false;
}

void Fan_Reward::Dispose() {
  if (rewardedVideoAd) rewardedVideoAd->Dispose();
}

void Fan_Reward::OnDestroy() {
  // Does nothing when there is no ad object, for example after a close has reset it.
  Dispose();
  engine::Log::Info("RewardedVideoAdTest was destroyed!");
}

}  // namespace AC
