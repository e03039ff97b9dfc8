#pragma once
// Stand-in for the Yodo1 MAS SDK: the privacy-dialog and build configuration,
// initialisation, the SDK's single interstitial and rewarded-video objects and
// banner views, played by the ad-network simulator under the network name "MAS".
// Every call goes to the simulator's trace; events come in a later frame.

#include <memory>
#include <string>

#include "engine/core/delegate.h"

namespace sdk {
class SimAd;
}

namespace sdk::mas {

/// Red, green, blue, alpha, each 0 to 1.
struct Color {
  float r = 0, g = 0, b = 0, a = 1;
  bool operator==(const Color&) const = default;
};

/// Colours of the user-privacy dialog the SDK shows before it initialises.
class Yodo1MasUserPrivacyConfig {
 public:
  Yodo1MasUserPrivacyConfig& titleBackgroundColor(Color c);
  Yodo1MasUserPrivacyConfig& titleTextColor(Color c);
  Yodo1MasUserPrivacyConfig& contentBackgroundColor(Color c);
  Yodo1MasUserPrivacyConfig& contentTextColor(Color c);
  Yodo1MasUserPrivacyConfig& buttonBackgroundColor(Color c);
  Yodo1MasUserPrivacyConfig& buttonTextColor(Color c);

  Color titleBackground{0, 0, 0, 0}, titleText{0, 0, 0, 0}, contentBackground{0, 0, 0, 0}, contentText{0, 0, 0, 0},
      buttonBackground{0, 0, 0, 0}, buttonText{0, 0, 0, 0};
  /// Setter names in the order they were called (the dialog is built in that order).
  std::string setOrder;
};

class Yodo1AdBuildConfig {
 public:
  Yodo1AdBuildConfig& enableUserPrivacyDialog(bool enable);
  Yodo1AdBuildConfig& userPrivacyConfig(const Yodo1MasUserPrivacyConfig& config);

  bool privacyDialogEnabled = false;
  Yodo1MasUserPrivacyConfig privacy;
};

struct Yodo1U3dAdError {
  int code = 0;
  std::string message;
  /// "Yodo1U3dAdError{code=<code>, message='<message>'}"
  std::string ToString() const;
};

struct Yodo1U3dMasCallback {
  /// Raised once initialisation has finished: success flag and the error (null on success).
  static engine::Delegate<bool, const Yodo1U3dAdError*>& OnSdkInitializedEvent();
};

struct Yodo1U3dMas {
  static void SetAdBuildConfig(const Yodo1AdBuildConfig& config);
  /// Shows the privacy dialog when the build configuration asks for it, then initialises.
  static void InitializeMasSdk();
  /// The build configuration handed to the SDK (tests read it).
  static const Yodo1AdBuildConfig& AdBuildConfig();
};

/// The SDK's one interstitial.
class Yodo1U3dInterstitialAd {
 public:
  static Yodo1U3dInterstitialAd& GetInstance();

  void LoadAd();
  bool IsLoaded();
  void ShowAd();

  engine::Delegate<const Yodo1U3dInterstitialAd&> OnAdLoadedEvent;
  engine::Delegate<const Yodo1U3dInterstitialAd&, const Yodo1U3dAdError*> OnAdLoadFailedEvent;
  engine::Delegate<const Yodo1U3dInterstitialAd&> OnAdOpenedEvent;
  engine::Delegate<const Yodo1U3dInterstitialAd&, const Yodo1U3dAdError*> OnAdOpenFailedEvent;
  engine::Delegate<const Yodo1U3dInterstitialAd&> OnAdClosedEvent;

 private:
  std::shared_ptr<SimAd> ad_;
};

/// The SDK's one rewarded video.
class Yodo1U3dRewardAd {
 public:
  static Yodo1U3dRewardAd& GetInstance();

  void LoadAd();
  bool IsLoaded();
  void ShowAd();

  engine::Delegate<const Yodo1U3dRewardAd&> OnAdLoadedEvent;
  engine::Delegate<const Yodo1U3dRewardAd&, const Yodo1U3dAdError*> OnAdLoadFailedEvent;
  engine::Delegate<const Yodo1U3dRewardAd&> OnAdOpenedEvent;
  engine::Delegate<const Yodo1U3dRewardAd&, const Yodo1U3dAdError*> OnAdOpenFailedEvent;
  engine::Delegate<const Yodo1U3dRewardAd&> OnAdClosedEvent;
  engine::Delegate<const Yodo1U3dRewardAd&> OnAdEarnedEvent;

 private:
  std::shared_ptr<SimAd> ad_;
};

enum class Yodo1U3dBannerAdSize { Banner };
/// Flags: one horizontal and one vertical placement, or-ed together.
struct Yodo1U3dBannerAdPosition {
  static constexpr int BannerLeft = 1, BannerHorizontalCenter = 2, BannerRight = 4, BannerTop = 8,
                       BannerVerticalCenter = 16, BannerBottom = 32;
};

/// A banner view; LoadAd fetches an advert and puts it on screen once loaded.
class Yodo1U3dBannerAdView {
 public:
  Yodo1U3dBannerAdView(Yodo1U3dBannerAdSize size, int position);
  void LoadAd();
  /// The view is gone; later LoadAd calls do nothing.
  void Destroy();
  bool IsDestroyed() const;

 private:
  std::shared_ptr<SimAd> ad_;
};

}  // namespace sdk::mas
