/*
 * Turns the MAS-style calls into operations on simulator adverts, and the adverts' callbacks back
 * into delegate events. The build configuration, the initialisation event and the two full-screen
 * objects sit in one MasState of the current run. LoadAd and ShowAd of both full-screen classes go
 * through Simulated, which creates and wires the advert on first use, while IsLoaded only inspects
 * what exists. SetAdBuildConfig has to come before InitializeMasSdk, which reads the stored
 * configuration when called. Banner views work apart from this: each asks the simulator for an
 * advert in its constructor and wires no events.
 */
#include "sdk/networks/mas_sdk.h"

#include <cstdio>

#include "engine/core/run.h"
#include "sdk/networks/network_trace.h"
#include "sdk/sim/ad_simulator.h"

namespace sdk::mas {

namespace {

constexpr std::string_view kNetwork = "MAS";
const std::string kInterstitialUnit = "MasInterstitial";
const std::string kRewardedUnit = "MasRewarded";
const std::string kBannerUnit = "MasBanner";

// Reached through the current run instead of globals, so configuration, subscribers and adverts
// all belong to one run.
struct MasState {
  Yodo1AdBuildConfig buildConfig;
  engine::Delegate<bool, const Yodo1U3dAdError*> onSdkInitialized;
  Yodo1U3dInterstitialAd interstitial;
  Yodo1U3dRewardAd rewarded;
};

MasState& State() { return engine::Run::Current().State<MasState>(); }

// %g drops trailing zeros, so {1, 0.5, 0, 1} becomes "1,0.5,0,1". A float takes at most 12
// characters this way (as in -1.17549e-38), so four with commas and the terminator need 52 of the
// 64 bytes.
std::string ColorText(Color c) {
  char text[64];
  std::snprintf(text, sizeof text, "%g,%g,%g,%g", static_cast<double>(c.r), static_cast<double>(c.g),
                static_cast<double>(c.b), static_cast<double>(c.a));
  return text;
}

std::string DialogText(const Yodo1MasUserPrivacyConfig& p) {
  return "titleBackground=" + ColorText(p.titleBackground) + " titleText=" + ColorText(p.titleText) +
         " contentBackground=" + ColorText(p.contentBackground) + " contentText=" + ColorText(p.contentText) +
         " buttonBackground=" + ColorText(p.buttonBackground) + " buttonText=" + ColorText(p.buttonText);
}

// Common body of the colour setters; `field` must be a member of `config`. Calling titleTextColor
// and then buttonTextColor leaves setOrder as "titleTextColor,buttonTextColor". A repeated setter
// overwrites the colour but adds its name again.
Yodo1MasUserPrivacyConfig& Set(Yodo1MasUserPrivacyConfig& config, Color& field, Color value, const char* name) {
  field = value;
  config.setOrder += (config.setOrder.empty() ? "" : ",") + std::string(name);
  return config;
}

// Wires one of the SDK's single full-screen objects to the simulator on first use.
template <class Ad>
SimAd& Simulated(Ad& owner, std::shared_ptr<SimAd>& ad, SimFormat format, const std::string& unit) {
  // `ad` refers to the owner's own pointer, so the advert made below is kept there and the
  // callbacks are wired just once.
  if (ad) return *ad;
  ad = AdSimulator::Current().CreateAd(std::string(kNetwork), format, unit);
  // The objects live as long as the run, so the events may refer to them.
  Ad* self = &owner;
  ad->onLoaded = [self] { self->OnAdLoadedEvent.Invoke(*self); };
  ad->onLoadFailed = [self](const std::string& error) {
    // The error is a local object, so the pointer given to subscribers is valid only during the
    // callback; a subscriber that needs it later must copy it.
    const Yodo1U3dAdError e{-600, error};
    self->OnAdLoadFailedEvent.Invoke(*self, &e);
  };
  ad->onDisplayed = [self] { self->OnAdOpenedEvent.Invoke(*self); };
  ad->onShowFailed = [self](const std::string& error) {
    const Yodo1U3dAdError e{-700, error};
    self->OnAdOpenFailedEvent.Invoke(*self, &e);
  };
  ad->onClosed = [self] { self->OnAdClosedEvent.Invoke(*self); };
  // Of the two classes used with this template only the rewarded video has OnAdEarnedEvent; for
  // the interstitial this block is dropped at compile time and onRewarded stays unset.
  if constexpr (requires { owner.OnAdEarnedEvent; }) {
    ad->onRewarded = [self] { self->OnAdEarnedEvent.Invoke(*self); };
  }
  return *ad;
}

// Never creates an advert: before the first LoadAd or ShowAd the pointer is null and the answer is
// false. The query is traced either way.
bool Loaded(const std::shared_ptr<SimAd>& ad, const std::string& unit, SimFormat format) {
  const bool loaded = ad && ad->IsLoaded();
  TraceCall(kNetwork, "IsLoaded", std::string(FormatName(format)) + " " + unit + " " + TrueFalse(loaded));
  return loaded;
}

}  // namespace

// Privacy dialog and build configuration -----------------------------------------------

Yodo1MasUserPrivacyConfig& Yodo1MasUserPrivacyConfig::titleBackgroundColor(Color c) {
  return Set(*this, titleBackground, c, "titleBackgroundColor");
}
Yodo1MasUserPrivacyConfig& Yodo1MasUserPrivacyConfig::titleTextColor(Color c) {
  return Set(*this, titleText, c, "titleTextColor");
}
Yodo1MasUserPrivacyConfig& Yodo1MasUserPrivacyConfig::contentBackgroundColor(Color c) {
  return Set(*this, contentBackground, c, "contentBackgroundColor");
}
Yodo1MasUserPrivacyConfig& Yodo1MasUserPrivacyConfig::contentTextColor(Color c) {
  return Set(*this, contentText, c, "contentTextColor");
}
Yodo1MasUserPrivacyConfig& Yodo1MasUserPrivacyConfig::buttonBackgroundColor(Color c) {
  return Set(*this, buttonBackground, c, "buttonBackgroundColor");
}
Yodo1MasUserPrivacyConfig& Yodo1MasUserPrivacyConfig::buttonTextColor(Color c) {
  return Set(*this, buttonText, c, "buttonTextColor");
}

Yodo1AdBuildConfig& Yodo1AdBuildConfig::enableUserPrivacyDialog(bool enable) {
  privacyDialogEnabled = enable;
  return *this;
}
// Stores a copy, so changing the passed object afterwards has no effect on the build
// configuration.
Yodo1AdBuildConfig& Yodo1AdBuildConfig::userPrivacyConfig(const Yodo1MasUserPrivacyConfig& config) {
  privacy = config;
  return *this;
}

std::string Yodo1U3dAdError::ToString() const {
  return "Yodo1U3dAdError{code=" + std::to_string(code) + ", message='" + message + "'}";
}

engine::Delegate<bool, const Yodo1U3dAdError*>& Yodo1U3dMasCallback::OnSdkInitializedEvent() {
  return State().onSdkInitialized;
}

// Replaces the whole stored configuration. The trace lists all six colours even when the dialog is
// disabled.
void Yodo1U3dMas::SetAdBuildConfig(const Yodo1AdBuildConfig& config) {
  State().buildConfig = config;
  TraceCall(kNetwork, "SetAdBuildConfig",
            std::string("privacyDialog=") + TrueFalse(config.privacyDialogEnabled) + " " + DialogText(config.privacy));
}

void Yodo1U3dMas::InitializeMasSdk() {
  const auto& config = State().buildConfig;
  // Traced before the simulator is asked to initialise, which keeps the dialog ahead of
  // initialisation in the trace.
  if (config.privacyDialogEnabled) TraceCall(kNetwork, "ShowUserPrivacyDialog", DialogText(config.privacy));
  AdSimulator::Current().Initialize(std::string(kNetwork), "", [](bool success, const std::string& error) {
    LogInitialisation("Yodo1 MAS", success, error);
    const Yodo1U3dAdError e{-400, error};
    // Subscribers get a null error on success, so they must check the flag or the pointer before
    // reading it.
    State().onSdkInitialized.Invoke(success, success ? nullptr : &e);
  });
}

const Yodo1AdBuildConfig& Yodo1U3dMas::AdBuildConfig() { return State().buildConfig; }

// Interstitial and rewarded video ----------------------------------------------------------

Yodo1U3dInterstitialAd& Yodo1U3dInterstitialAd::GetInstance() { return State().interstitial; }

void Yodo1U3dInterstitialAd::LoadAd() { Simulated(*this, ad_, SimFormat::Interstitial, kInterstitialUnit).Load(); }
bool Yodo1U3dInterstitialAd::IsLoaded() { return Loaded(ad_, kInterstitialUnit, SimFormat::Interstitial); }
// Showing without an earlier LoadAd still creates and wires the advert; the simulator then decides
// what the request leads to.
void Yodo1U3dInterstitialAd::ShowAd() { Simulated(*this, ad_, SimFormat::Interstitial, kInterstitialUnit).Show(); }

Yodo1U3dRewardAd& Yodo1U3dRewardAd::GetInstance() { return State().rewarded; }

void Yodo1U3dRewardAd::LoadAd() { Simulated(*this, ad_, SimFormat::Rewarded, kRewardedUnit).Load(); }
bool Yodo1U3dRewardAd::IsLoaded() { return Loaded(ad_, kRewardedUnit, SimFormat::Rewarded); }
void Yodo1U3dRewardAd::ShowAd() { Simulated(*this, ad_, SimFormat::Rewarded, kRewardedUnit).Show(); }

// Banner view ---------------------------------------------------------------------------------

Yodo1U3dBannerAdView::Yodo1U3dBannerAdView(Yodo1U3dBannerAdSize /*size*/, int position)
    : ad_(AdSimulator::Current().CreateAd(std::string(kNetwork), SimFormat::Banner, kBannerUnit)) {
  // The position is a set of bits: BannerHorizontalCenter | BannerBottom is 2 + 32 = 34, which
  // passes both tests and is traced as "Bottom HorizontalCenter". A value without the bottom bit
  // counts as top.
  const bool bottom = (position & Yodo1U3dBannerAdPosition::BannerBottom) != 0;
  const bool centred = (position & Yodo1U3dBannerAdPosition::BannerHorizontalCenter) != 0;
  TraceCall(kNetwork, "BannerPosition",
            std::string(bottom ? "Bottom" : "Top") + (centred ? " HorizontalCenter" : " Edge"));
  // Only the vertical choice reaches the simulator; the horizontal bits affect just the trace
  // text.
  ad_->SetPosition(bottom ? BannerPosition::BottomCenter : BannerPosition::TopCenter);
}

void Yodo1U3dBannerAdView::LoadAd() {
  // A destroyed view gets neither Show nor Load, only a trace entry that tells the ignored call
  // apart.
  if (ad_->IsDestroyed()) {
    TraceCall(kNetwork, "LoadAd", "Banner " + kBannerUnit + " (destroyed view)");
    return;
  }
  // The view shows whatever it loads; there is no separate show request.
  ad_->Show();
  ad_->Load();
}

// The pointer is kept after destruction because IsDestroyed and LoadAd still read the advert's
// state through it.
void Yodo1U3dBannerAdView::Destroy() { ad_->Destroy(); }

bool Yodo1U3dBannerAdView::IsDestroyed() const { return ad_->IsDestroyed(); }

}  // namespace sdk::mas
