/*
 * Moves one configuration text from the network into AdsConfigState. Start launches the coroutine
 * GetRequest, which puts the body in _json; ProssesJsonData has GetJsonData parse it and then
 * copies the values into the shared state. Only after that does GetRequest choose between the skip
 * branch, the consent wait and enabling the ads facade, because those steps read what was just
 * stored. The static accessors at the end hand out references into the same state.
 */
#include "ads/remote_config/remote_controller.h"

#include "ads/controller/ads_config_state.h"
#include "ads/controller/ads_controller.h"
#include "ads/controller/network_table.h"
#include "ads/remote_config/config_url.h"
#include "engine/core/log.h"
#include "engine/core/run.h"
#include "engine/core/time.h"
#include "engine/platform/http_client.h"
#include "engine/platform/http_request.h"

namespace AC {

std::string ConfigErrorLine(std::string_view description) {
  return "Result :advertising configuration: " + std::string(description);
}

Remote_Controller::Remote_Controller() {
  // This only sets a starting value: GetRequest reads json_URL when it builds the request, so an
  // address assigned after construction wins.
  const auto& settings = engine::Run::Current().State<RemoteConfigSettings>();
  json_URL = settings.jsonUrl.empty() ? DefaultConfigUrl() : settings.jsonUrl;
}

// isFirtRun is cleared before the download begins, so a second loader returns here even while the
// first is still waiting or after it has failed.
void Remote_Controller::Start() {
  AdsController::isEditor() = false;
  if (!AdsController::isFirtRun()) return;
  AdsController::isFirtRun() = false;
  StartCoroutine(GetRequest());
}

engine::Routine Remote_Controller::GetRequest() {
  auto& run = engine::Run::Current();
  auto request = engine::HttpRequest::Get(run, json_URL);
  const double hold = run.State<RemoteConfigSettings>().firstFrameWait;
  // The wait can end with the request still unfinished, which is why isDone is tested next. A
  // request that finished in time skips the co_await and goes straight on to the result.
  if (hold > 0) engine::HttpClient::Of(run).Wait(*request, hold);
  if (!request->isDone()) {
    // Named: the condition owns the request (see WaitUntil).
    auto done = [request] { return request->isDone(); };
    co_await engine::WaitUntil{done};
  }

  if (request->result() != engine::HttpRequest::Result::Success) {
    engine::Log::Error(ConfigErrorLine(request->error()));
    co_return;
  }
  // Must be set before ProssesJsonData, which takes its text from this member and not from a
  // parameter.
  _json = request->text();
  if (!ProssesJsonData()) co_return;
  // Skip() returns the value ProssesJsonData has just stored. This branch ends the coroutine, so
  // neither the consent screen nor the facade is reached.
  if (Skip()) {
    if (auto* shown = skipGo.Get()) shown->SetActive(true);
    if (auto* hidden = timelineGo.Get()) hidden->SetActive(false);
    co_return;
  }
  // The test is whether an answer exists, not what it is: a stored refusal also passes without a
  // prompt.
  if (AdsController::ConsentPrompt() && !AdsController::StoredConsent()) {
    if (auto* prompt = consentGo.Get()) {
      // A new install answers before its first advert: nothing is requested, and
      // play stands still, until it has.
      prompt->transform()->SetAsLastSibling();  // over every panel of the interface
      prompt->SetActive(true);
      engine::Time::setTimeScale(0.0f);
      auto answered = [] { return AdsController::StoredConsent().has_value(); };
      co_await engine::WaitUntil{answered};
      engine::Time::setTimeScale(1.0f);
      // The object is looked up again because it may have been destroyed during the wait; the
      // earlier pointer `prompt` must not be used after the co_await.
      if (auto* shown = consentGo.Get()) shown->SetActive(false);
    }
  }
  if (auto* facade = GetComponent<AdsController>()) facade->setEnabled(true);
  if (auto* push = OneSignale.Get()) push->SetActive(true);
}

// Only an unreadable document gives nothing. Keys with a wrong type or a bad value cost one
// warning each, and the record is still returned.
std::optional<Json_Data> Remote_Controller::GetJsonData() const {
  JsonDataReport report;
  std::string error;
  auto data = ReadJsonData(_json, report, error);
  if (!data) {
    engine::Log::Error(ConfigErrorLine(error));
    return std::nullopt;
  }
  for (const auto& wrong : report.wrongTypes)
    engine::Log::Warning("Configuration key " + wrong.key + " must be " + wrong.expected + " but is " +
                         wrong.actual + "; treated as missing");
  for (const auto& bad : report.badValues)
    engine::Log::Warning("Configuration key " + bad.key + " must be " + bad.expected + " but is " + bad.actual +
                         "; treated as missing");
  return data;
}

// Parsing comes before the first write, so a failed document leaves the shared state as it was.
bool Remote_Controller::ProssesJsonData() {
  auto data = GetJsonData();
  if (!data) return false;
  const Json_Data& d = *data;
  auto& s = AdsConfigState::Current();
  for (const NetworkRow& row : NetworkRows())
    s.Record(row.network) =
        Network_Data(FlagValue(d, row.switchKey), TextValue(d, row.sdkKey), TextValue(d, row.unitKeys[0]),
                     TextValue(d, row.unitKeys[1]), TextValue(d, row.unitKeys[2]), TextValue(d, row.nativeKey));
  // Goes through the same function as the test scene's dropdowns, so both write ADTYPE and its log
  // lines alike.
  SetAdNetworkType(d.BannerType, d.InterType, d.RewardType);
  s.OneSignaleId = d.OneSignaleID;
  s.PrivacyURL = d.PrivacyURL;
  s.Skip = d.Skip;
  s.Operator = OperatorSettingsOf(d);
  return true;
}

void Remote_Controller::SetAdNetworkType(std::string_view bannerString, std::string_view interString,
                                         std::string_view rewardString) {
  auto& type = AdsConfigState::Current().ADTYPE;
  type = AdNetworkType(bannerString, interString, rewardString);
  // Called for the lines it writes; nothing is done with a result.
  type->ToString();
}

// This accessor and those below return references, so an assignment through one changes the state
// that the adapters read.
std::optional<Network_Data>& Remote_Controller::ADMOB() { return AdsConfigState::Current().ADMOB; }
std::optional<Network_Data>& Remote_Controller::FAN() { return AdsConfigState::Current().FAN; }
std::optional<Network_Data>& Remote_Controller::IS() { return AdsConfigState::Current().IS; }
std::optional<Network_Data>& Remote_Controller::APPODEAL() { return AdsConfigState::Current().APPODEAL; }
std::optional<Network_Data>& Remote_Controller::YANDEX() { return AdsConfigState::Current().YANDEX; }
std::optional<Network_Data>& Remote_Controller::MAX() { return AdsConfigState::Current().MAX; }
std::optional<Network_Data>& Remote_Controller::KELDA() { return AdsConfigState::Current().KELDA; }
std::optional<Network_Data>& Remote_Controller::MAS() { return AdsConfigState::Current().MAS; }
std::optional<AdNetworkType>& Remote_Controller::ADTYPE() { return AdsConfigState::Current().ADTYPE; }
std::string& Remote_Controller::OneSignaleId() { return AdsConfigState::Current().OneSignaleId; }
std::string& Remote_Controller::PrivacyURL() { return AdsConfigState::Current().PrivacyURL; }
bool& Remote_Controller::Skip() { return AdsConfigState::Current().Skip; }

}  // namespace AC
