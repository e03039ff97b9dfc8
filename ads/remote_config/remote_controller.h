#pragma once
// The advertising loader: fetches the configuration document once per run,
// turns it into the class-wide records, and then starts the ads facade and the
// push-notification object.
//
// Remote_Controller sits on the same object as a disabled AdsController. The
// first loader to start in a run downloads json_URL; on success it stores the
// records, ADTYPE, OneSignaleId, PrivacyURL and Skip, then either shows skipGo
// and hides timelineGo (Skip true) or enables the facade and shows OneSignale.
// A failure writes one "Result :" line and leaves everything unset for the run.
// When the document asks for consent (ConsentPrompt) and no answer is stored,
// consentGo is shown first and the facade starts once the player has answered.

#include <optional>
#include <string>
#include <string_view>

#include "ads/controller/ad_network_type.h"
#include "ads/controller/network_data.h"
#include "ads/remote_config/json_data.h"
#include "engine/core/game_object.h"
#include "engine/core/object_life.h"
#include "engine/core/routine.h"

namespace AC {

/// The log line for a failed download or an unreadable document: "Result :",
/// then what it concerns and `description`.
std::string ConfigErrorLine(std::string_view description);

/// Run-wide settings of the loader.
struct RemoteConfigSettings {
  /// Address of the configuration document (--config-url); empty: the shipped
  /// assets/config/ads.json as a file address.
  std::string jsonUrl;
  /// [Unit: seconds of wall time] How long the start of the first loader holds
  /// its frame for the download, so that a headless run sees the configuration
  /// from its first frame on; 0 (the window's choice) never holds a frame. A
  /// download still going after it goes on as usual.
  double firstFrameWait = 0;
};

class Remote_Controller : public engine::Component {
 public:
  Remote_Controller();

  // Editor settings ------------------------------------------------------------
  /// Address of the configuration document (http, https or file).
  std::string json_URL;
  // Scene objects, not owned; each may be unset, and one destroyed before the
  // download ends is skipped.
  /// Carries the push-notification component; inactive until the configuration arrives.
  engine::WeakRef<engine::GameObject> OneSignale;
  /// Shown when Skip is true.
  engine::WeakRef<engine::GameObject> skipGo;
  /// Hidden when Skip is true.
  engine::WeakRef<engine::GameObject> timelineGo;
  /// The consent screen: shown when the configuration asks (ConsentPrompt) and
  /// no answer is stored; the facade starts once it is answered.
  engine::WeakRef<engine::GameObject> consentGo;

  /// Body of the successful download.
  std::string _json;

  void Start() override;

  /// A new record read from _json (wrong-typed keys are logged and left missing);
  /// nothing, with one "Result :" line logged, when _json is not a JSON object.
  std::optional<Json_Data> GetJsonData() const;
  /// Stores the records, ADTYPE, OneSignaleId, PrivacyURL and Skip from _json.
  /// Returns false (storing nothing) when _json is not a JSON object.
  bool ProssesJsonData();

  /// Sets ADTYPE from three network names and writes its three lines.
  static void SetAdNetworkType(std::string_view bannerString, std::string_view interString,
                               std::string_view rewardString);

  // Class-wide state (one copy per run; unset until the first successful download)
  static std::optional<Network_Data>& ADMOB();
  static std::optional<Network_Data>& FAN();
  static std::optional<Network_Data>& IS();
  static std::optional<Network_Data>& APPODEAL();
  static std::optional<Network_Data>& YANDEX();
  static std::optional<Network_Data>& MAX();
  static std::optional<Network_Data>& KELDA();
  static std::optional<Network_Data>& MAS();
  static std::optional<AdNetworkType>& ADTYPE();
  static std::string& OneSignaleId();
  static std::string& PrivacyURL();
  static bool& Skip();

 private:
  engine::Routine GetRequest();
};

}  // namespace AC
