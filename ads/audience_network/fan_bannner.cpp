/*
 * Runs one Audience Network banner view at a time. Load builds the view, wires its callbacks and
 * sends the request, and the view is put on screen from its own load callback, so no separate show
 * call exists. The component is the owner of the view, which Dispose and OnDestroy release.
 */
#include "ads/audience_network/fan_bannner.h"

#include "engine/core/log.h"

namespace AC {

namespace an = sdk::audience_network;

void Fan_Bannner::Load(const std::string& id, BannerPos bannerPos) {
  engine::Log::Info("LoadBanner ID : " + id);
  if (adView) adView->Dispose();
  adView = std::make_shared<an::AdView>(id, an::AdSize::BANNER_HEIGHT_50);
  adView->Register(gameObject());

  // The callbacks hold the view weakly: the view owns them, so a strong hold
  // would keep it alive for ever.
  std::weak_ptr<an::AdView> view = adView;
  adView->AdViewDidLoad = [view, bannerPos] {
    auto v = view.lock();
    // If the view is already gone when the answer arrives, the lock gives null and nothing is
    // shown.
    if (!v) return;
    v->Show(bannerPos == BannerPos::Bottom ? an::AdPosition::BOTTOM : an::AdPosition::TOP);
    engine::Log::Info(std::string("Banner loaded") + (v->IsValid() ? "valid" : "invalid") + ".");
  };
  adView->AdViewDidFailWithError = [](const std::string& error) {
    engine::Log::Info("Banner failed to load with error: " + error);
  };
  adView->AdViewWillLogImpression = [] { engine::Log::Info("Banner logged impression."); };
  adView->AdViewDidClick = [] { engine::Log::Info("Banner clicked."); };
  // Sent last, so the handlers are in place before any answer can come.
  adView->LoadAd();
}

void Fan_Bannner::Dispose() {
  if (adView) adView->Dispose();
}

void Fan_Bannner::OnDestroy() {
  if (adView) adView->Dispose();
  engine::Log::Info("AdViewTest was destroyed!");
}

}  // namespace AC
