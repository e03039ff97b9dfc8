#pragma once
// The ad-network simulator behind every SDK stand-in.
//
// Per network and format it decides whether initialisation succeeds, whether a
// load fills or fails and how long it takes, from SimSettings (a file given with
// --ads-sim) or from a test's script, with a seeded generator: the same settings
// and the same calls give the same events. An event is never delivered inside
// the call that caused it: it arrives in a later frame (the Input phase), after
// the simulated latency, and at least one frame later.
//
// A shown interstitial or rewarded video is the full-screen overlay
// ("Advertisement", network and format) until it closes itself after
// FormatBehaviour::showSeconds or is tapped; a shown banner is the strip at the
// top or bottom. Both are kept as state (AdOverlayState, BannerStripState) for a
// renderer to draw; the headless game has nothing to draw them on.
//
// One simulator per run: AdSimulator::Of(run) or AdSimulator::Current().

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "sdk/sim/sdk_trace.h"
#include "sdk/sim/sim_ad.h"
#include "sdk/sim/sim_types.h"

namespace engine {
class Run;
}

namespace sdk {

/// The full-screen advert currently shown, if any.
struct AdOverlayState {
  bool visible = false;
  std::string title = "Advertisement";
  std::string network;
  SimFormat format = SimFormat::Interstitial;
  double closesAt = 0;  ///< unscaled run time at which it closes itself
};

/// The banner currently on screen, if any.
struct BannerStripState {
  bool visible = false;
  std::string network;
  std::string unit;
  BannerPosition position = BannerPosition::TopCenter;
};

class AdSimulator {
 public:
  static AdSimulator& Of(engine::Run& run);
  static AdSimulator& Current();

  // Settings and scripts -------------------------------------------------------
  /// Replaces the settings and reseeds the generator.
  void Apply(const SimSettings& settings);
  /// Reads settings from a JSON file; on a bad file logs why and keeps the
  /// current settings. Returns whether the file was applied. Only a regular
  /// file of at most kMaxSettingsBytes is read.
  static constexpr std::size_t kMaxSettingsBytes = 1 << 20;
  bool LoadSettingsFile(const std::string& path);
  /// The behaviour of `network` (made from the defaults on first use; editable).
  NetworkBehaviour& Behaviour(const std::string& network);
  /// The next loads of `network`/`format` fill (true) or fail (false) in this
  /// order, before the fill rate is consulted again.
  void ScriptLoads(const std::string& network, SimFormat format, std::vector<bool> fills);
  /// The next initialisation of `network` succeeds or fails.
  void ScriptInit(const std::string& network, bool succeeds);
  /// The player's answer to whether adverts may be personalised, handed to
  /// every SDK that starts from now on ("Consent" in the trace); loads made
  /// after a "no" are non-personalised requests. Unset: nobody asked.
  void SetAdConsent(bool personalised) { consent_ = personalised; }
  std::optional<bool> AdConsent() const { return consent_; }

  // SDK side -----------------------------------------------------------------------
  /// Starts initialising `network` with `key`; `done(success, error)` comes later.
  void Initialize(const std::string& network, const std::string& key,
                  std::function<void(bool, const std::string&)> done);
  /// Whether `network` has completed a successful initialisation.
  bool Initialized(const std::string& network) const;
  /// The key `network` was last initialised with (tests check it; never log it).
  std::string InitKey(const std::string& network) const;
  /// A new ad object of `network` for `unit`. The caller owns it; events for a
  /// destroyed or released ad are dropped.
  std::shared_ptr<SimAd> CreateAd(const std::string& network, SimFormat format, const std::string& unit);

  // What the player sees ---------------------------------------------------------
  const AdOverlayState& Overlay() const { return overlay_; }
  /// A tap on the overlay's close button closes it (a rewarded video closed
  /// early grants nothing).
  void TapOverlay();
  /// A tap on the advert itself (the overlay's, or else the banner strip's):
  /// clicked and left-application events, then returned-to-application a frame
  /// later. Nothing when no advert is on screen.
  void ClickAd();
  BannerStripState Banner() const;

  SdkTrace& Trace() { return trace_; }

  /// Delivers the events that fell due and closes an overlay whose time is up.
  /// The run calls it once a frame in the Input phase.
  void Tick();

 private:
  friend class SimAd;
  using Key = std::pair<std::string, SimFormat>;

  void Queue(double delay, std::function<void()> fire);
  bool DrawFill(const std::string& network, SimFormat format);
  void OpenOverlay(const std::shared_ptr<SimAd>& ad);
  void CloseOverlay(bool completed);
  double Now() const;
  std::int64_t Frame() const;

  struct Pending {
    double due;
    std::int64_t minFrame;
    std::uint64_t seq;
    std::function<void()> fire;
  };

  SimSettings settings_;
  std::mt19937 rng_{1};
  std::map<Key, std::deque<bool>> scriptedLoads_;
  std::map<std::string, std::deque<bool>, std::less<>> scriptedInits_;
  std::map<std::string, std::string, std::less<>> initKeys_;
  std::map<std::string, bool, std::less<>> initialized_;
  std::vector<Pending> pending_;
  std::uint64_t nextSeq_ = 0;
  AdOverlayState overlay_;
  std::weak_ptr<SimAd> overlayAd_;
  std::weak_ptr<SimAd> bannerAd_;
  SdkTrace trace_;
  bool attached_ = false;
  std::optional<bool> consent_;
};

}  // namespace sdk
