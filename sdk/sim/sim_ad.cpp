/*
 * Holds the state of one ad. Load, Show, Hide and Destroy trace the call and change the flags at
 * once, while results go through the simulator's queue and come back via Deliver or DeliverError.
 * Queued closures hold the ad weakly, so it must be owned by a shared_ptr, as CreateAd arranges.
 */
#include "sdk/sim/sim_ad.h"

#include "sdk/sim/ad_simulator.h"

namespace sdk {

SimAd::SimAd(AdSimulator& simulator, std::string network, SimFormat format, std::string unit)
    : sim_(simulator), network_(std::move(network)), format_(format), unit_(std::move(unit)) {}

std::string SimAd::Detail() const { return std::string(FormatName(format_)) + " " + unit_; }

void SimAd::Deliver(const Callback& cb, const char* event) {
  // Checked for each event, so when a callback destroys the ad, the remaining events of the same
  // closure are dropped too.
  if (destroyed_) return;
  sim_.trace_.Add(network_, TraceKind::Event, event, Detail());
  if (cb) cb();
}

void SimAd::DeliverError(const ErrorCallback& cb, const char* event, const std::string& error) {
  if (destroyed_) return;
  sim_.trace_.Add(network_, TraceKind::Event, event, Detail() + ": " + error);
  if (cb) cb(error);
}

void SimAd::Load() {
  if (destroyed_) return;
  sim_.trace_.Add(network_, TraceKind::Call, "Load",
                  sim_.consent_ == false ? Detail() + " non-personalised" : Detail());
  loaded_ = false;
  displayedOnce_ = false;  // each advert that fills makes its own impression
  // Two Loads in a row get generations 1 and 2; the first closure then finds 2 instead of 1 and
  // ends without an event.
  const unsigned generation = ++loadGeneration_;
  const FormatBehaviour& behaviour = sim_.Behaviour(network_).Format(format_);
  const bool fills = sim_.DrawFill(network_, format_);
  std::weak_ptr<SimAd> self = weak_from_this();
  sim_.Queue(behaviour.loadLatency, [self, generation, fills, error = behaviour.noFillError] {
    auto ad = self.lock();
    if (!ad || ad->destroyed_ || ad->loadGeneration_ != generation) return;
    if (!fills) {
      ad->DeliverError(ad->onLoadFailed, "LoadFailed", error);
      return;
    }
    ad->loaded_ = true;
    ad->Deliver(ad->onLoaded, "Loaded");
    // Runs after onLoaded, whose callback may itself have called Show, Hide or Destroy.
    // displayedOnce_ keeps a Show made there from causing a second "Displayed".
    if (ad->format_ == SimFormat::Banner && ad->WantsStrip()) {
      ad->sim_.bannerAd_ = ad;
      if (!ad->displayedOnce_) {
        ad->displayedOnce_ = true;
        ad->QueueDisplayed();
      }
    }
  });
}

void SimAd::Show() {
  if (destroyed_) return;
  sim_.trace_.Add(network_, TraceKind::Call, "Show", Detail());
  std::weak_ptr<SimAd> self = weak_from_this();
  if (format_ == SimFormat::Banner) {
    wantsStrip_ = true;
    if (loaded_) sim_.bannerAd_ = self;
    if (loaded_ && !displayedOnce_) {
      displayedOnce_ = true;
      QueueDisplayed();
    }
    return;
  }
  const FormatBehaviour& behaviour = sim_.Behaviour(network_).Format(format_);
  std::string failure;
  if (!loaded_) failure = "Ad not ready";
  else if (sim_.overlay_.visible) failure = "Another ad is showing";
  else if (behaviour.showFails) failure = behaviour.showError;
  if (!failure.empty()) {
    // An ad refused because another is showing stays loaded and can be shown later; one that fails
    // through showFails needs a new Load.
    loaded_ = loaded_ && sim_.overlay_.visible;  // a failed display uses the advert up
    sim_.Queue(0, [self, failure] {
      if (auto ad = self.lock()) ad->DeliverError(ad->onShowFailed, "ShowFailed", failure);
    });
    return;
  }
  // One load pays for one showing.
  loaded_ = false;
  sim_.OpenOverlay(shared_from_this());
  QueueDisplayed();
}

void SimAd::QueueDisplayed() {
  std::weak_ptr<SimAd> self = weak_from_this();
  sim_.Queue(0, [self] {
    if (auto ad = self.lock()) {
      ad->Deliver(ad->onDisplayed, "Displayed");
      ad->Deliver(ad->onImpression, "Impression");
      ad->Deliver(ad->onRevenuePaid, "RevenuePaid");
    }
  });
}

// For a tap in frame 10, "Clicked" and "LeftApplication" arrive in frame 11 and
// "ReturnedToApplication" in frame 12.
void SimAd::QueueClick() {
  std::weak_ptr<SimAd> self = weak_from_this();
  sim_.Queue(0, [self] {
    if (auto ad = self.lock()) {
      ad->Deliver(ad->onClicked, "Clicked");
      ad->Deliver(ad->onLeftApplication, "LeftApplication");
      // The player comes back from the advertiser's page a frame later.
      ad->sim_.Queue(0, [self] {
        if (auto back = self.lock()) back->Deliver(back->onReturnedToApplication, "ReturnedToApplication");
      });
    }
  });
}

void SimAd::Hide() {
  if (destroyed_) return;
  sim_.trace_.Add(network_, TraceKind::Call, "Hide", Detail());
  // loaded_ and displayedOnce_ are kept, so a later Show brings the same banner back without a new
  // load or a second impression.
  wantsStrip_ = false;
}

void SimAd::Destroy() {
  if (destroyed_) return;
  sim_.trace_.Add(network_, TraceKind::Call, "Destroy", Detail());
  destroyed_ = true;
  loaded_ = wantsStrip_ = false;
}

}  // namespace sdk
