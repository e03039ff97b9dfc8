#include "ads/controller/ads_controller.h"

#include <string>

#include "ads/controller/adapter_registry.h"
#include "ads/controller/ads_config_state.h"
#include "ads/controller/ads_controller_state.h"
#include "ads/controller/ads_report.h"
#include "ads/controller/network_table.h"
#include "engine/core/preferences.h"
#include "engine/core/run.h"
#include "engine/core/time.h"

namespace AC {

namespace {

// Steps 1 to 4 shared by the four operations: the adapter that should take a
// request of `format`, or nullptr when the request does nothing.
AdNetworkAdapter* Target(AdFormat format) {
  auto& facade = AdsControllerState::Current();
  if (facade.isEditor) return nullptr;
  const auto& type = AdsConfigState::Current().ADTYPE;
  if (!type) return nullptr;
  const NetworkTypes network = type->For(format);
  if (!Serves(network, format)) return nullptr;
  engine::GameObject* object = facade.Slot(network).Get();
  return object ? object->GetComponent<AdNetworkAdapter>() : nullptr;
}

// The network the configuration chose for `format`, if it has arrived.
std::optional<NetworkTypes> Chosen(AdFormat format) {
  const auto& type = AdsConfigState::Current().ADTYPE;
  if (!type) return std::nullopt;
  return type->For(format);
}

// Counts a request in the run's report; false when the facade takes none.
bool Requested(AdFormat format) {
  if (AdsControllerState::Current().isEditor) return false;
  AdsReport::Current().Add(Chosen(format), format, &AdCounts::requests);
  return true;
}

// The game's stored level, as the level flow keeps it in the preferences.
constexpr const char* kStoredLevelKey = "currentLevelId";

bool DroppedByRule() {
  const auto rule = DroppingRule(AdsConfigState::Current().Operator, AdsControllerState::Current().interstitials,
                                 engine::Time::unscaledTime(), engine::PlayerPrefs::GetInt(kStoredLevelKey, 0));
  if (rule) AdsReport::Current().AddDropped(Chosen(AdFormat::INTER), *rule);
  return rule.has_value();
}

}  // namespace

engine::WeakRef<engine::GameObject>& AdsControllerState::Slot(NetworkTypes network) {
  return this->*Row(network).slot;
}

AdsControllerState& AdsControllerState::Current() { return engine::Run::Current().State<AdsControllerState>(); }

// These three return references into the run's state, so an assignment through them holds for the
// rest of the run.
BannerPos& AdsController::bannerPos() { return AdsControllerState::Current().bannerPos; }
bool& AdsController::isEditor() { return AdsControllerState::Current().isEditor; }
bool& AdsController::isFirtRun() { return AdsControllerState::Current().isFirtRun; }

void AdsController::OnEnable() {
  // Only the first activation starts the facade; being disabled and enabled
  // again must not create a second set of adapters.
  if (initialised_) return;
  initialised_ = true;
  engine::DontDestroyOnLoad(gameObject());
  Initilize();
}

void AdsController::Initilize() {
  auto& config = AdsConfigState::Current();
  auto& facade = AdsControllerState::Current();
  const auto& registry = AdapterRegistry::Of(engine::Run::Current());
  // The answer reaches every SDK before it starts: the adapters start after this.
  if (const auto answer = StoredConsent()) {
    AdsReport::Current().personalised = *answer;
    if (registry.consent) registry.consent(*answer);
  }
  for (NetworkTypes network : AdapterStartOrder()) {
    const auto& record = config.Record(network);
    if (!record || !record->IsOn) continue;
    const AdapterFactory& factory = registry.For(network);
    if (!factory) continue;  // that network's adapter is not part of this build
    engine::GameObject* object = engine::GameObject::Create(std::string(NetworkName(network)), transform());
    facade.Slot(network) = object;
    factory(*object);
  }
}

void AdsController::ShowBanner() {
  if (!Requested(AdFormat::BNR)) return;
  if (auto* adapter = Target(AdFormat::BNR)) adapter->ShowBanner();
}

void AdsController::DestroyBanner() {
  if (auto* adapter = Target(AdFormat::BNR)) adapter->DestroyBanner();
}

void AdsController::ShowInterstitial() {
  if (!Requested(AdFormat::INTER) || DroppedByRule()) return;
  if (auto* adapter = Target(AdFormat::INTER)) adapter->ShowInterstitial();
}

void AdsController::ShowTesterInterstitial() {
  if (!Requested(AdFormat::INTER)) return;
  if (auto* adapter = Target(AdFormat::INTER)) adapter->ShowInterstitial();
}

void AdsController::ShowReward(RewardCallBack rewardCallBack) {
  if (!Requested(AdFormat::REWARD)) return;
  if (auto* adapter = Target(AdFormat::REWARD)) adapter->ShowReward(std::move(rewardCallBack));
}

bool AdsController::RewardReady() {
  const auto* adapter = Target(AdFormat::REWARD);
  return adapter && adapter->RewardReady();
}

bool AdsController::ContinueByReward() {
  return AdsConfigState::Current().Operator.ContinueByReward.value_or(false);
}

bool AdsController::ConsentPrompt() { return AdsConfigState::Current().Operator.ConsentPrompt.value_or(false); }

std::optional<bool> AdsController::StoredConsent() {
  if (!engine::PlayerPrefs::HasKey(kAdsConsentKey)) return std::nullopt;
  return engine::PlayerPrefs::GetInt(kAdsConsentKey, 1) != 0;
}

void AdsController::StoreConsent(bool personalised) {
  engine::PlayerPrefs::SetInt(kAdsConsentKey, personalised ? 1 : 0);
}

bool AdsController::HintByReward() { return AdsConfigState::Current().Operator.HintByReward.value_or(false); }

engine::GameObject* AdsController::AdapterObject(NetworkTypes network) {
  return AdsControllerState::Current().Slot(network).Get();
}

}  // namespace AC
