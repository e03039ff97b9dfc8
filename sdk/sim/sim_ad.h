#pragma once
// One simulated ad object, as the vendor SDKs model them: load it, wait for its
// loaded or failed event, show it once. Made by AdSimulator::CreateAd. The
// callbacks run on the main thread in a later frame, never inside the call.

#include <functional>
#include <memory>
#include <string>

#include "sdk/sim/sim_types.h"

namespace sdk {

class AdSimulator;

class SimAd : public std::enable_shared_from_this<SimAd> {
 public:
  using Callback = std::function<void()>;
  using ErrorCallback = std::function<void(const std::string& error)>;

  Callback onLoaded;
  ErrorCallback onLoadFailed;
  Callback onDisplayed;  ///< overlay opened / banner first on screen
  Callback onImpression;
  Callback onRevenuePaid;  ///< right after the impression
  Callback onClicked;      ///< the player tapped the advert itself (AdSimulator::ClickAd)
  Callback onLeftApplication;
  Callback onReturnedToApplication;
  ErrorCallback onShowFailed;
  Callback onRewarded;  ///< rewarded video watched to its end
  Callback onClosed;    ///< overlay closed (by its timer or a tap)

  SimAd(AdSimulator& simulator, std::string network, SimFormat format, std::string unit);
  SimAd(const SimAd&) = delete;
  SimAd& operator=(const SimAd&) = delete;

  const std::string& network() const { return network_; }
  SimFormat format() const { return format_; }
  const std::string& unit() const { return unit_; }
  /// "Interstitial unit-1": format and unit, as the trace names this ad.
  std::string Detail() const;

  /// Requests an advert; a load already under way is superseded.
  void Load();
  /// A filled advert waits to be shown.
  bool IsLoaded() const { return loaded_; }
  /// Interstitial / rewarded: opens the overlay with the loaded advert, or
  /// reports a show failure (later) when none is loaded. Banner: puts it on the
  /// strip, at once if loaded, otherwise as soon as it loads.
  void Show();
  /// Banner: takes it off the strip.
  void Hide();
  /// Banner: where the strip goes.
  void SetPosition(BannerPosition position) { position_ = position; }
  BannerPosition position() const { return position_; }
  /// No further events; a banner leaves the strip.
  void Destroy();
  bool IsDestroyed() const { return destroyed_; }
  /// Banner: show requested and not hidden or destroyed.
  bool WantsStrip() const { return wantsStrip_ && !destroyed_; }

 private:
  friend class AdSimulator;
  void Deliver(const Callback& cb, const char* event);
  void DeliverError(const ErrorCallback& cb, const char* event, const std::string& error);
  void QueueDisplayed();
  void QueueClick();

  AdSimulator& sim_;
  std::string network_;
  SimFormat format_;
  std::string unit_;
  BannerPosition position_ = BannerPosition::TopCenter;
  bool loaded_ = false;
  bool destroyed_ = false;
  bool wantsStrip_ = false;
  bool displayedOnce_ = false;
  unsigned loadGeneration_ = 0;
};

}  // namespace sdk
