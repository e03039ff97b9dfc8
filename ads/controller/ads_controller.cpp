/*
 * Creates the network adapters and routes each advert request to one of them. Initilize puts an
 * object for each switched-on network into a slot of the run's shared state. The static operations
 * then call Target, which picks the network for the format and finds the adapter through the same
 * slot. Target gives nullptr for every reason to do nothing, so the operations test just one
 * pointer.
 */
#include "ads/controller/ads_controller.h"

#include <string>

#include "ads/controller/adapter_registry.h"
#include "ads/controller/ads_config_state.h"
#include "engine/core/run.h"

namespace AC {

namespace {

enum class Request { ShowBanner, DestroyBanner, ShowInterstitial, ShowReward };

// Which networks serve which request. Audience Network has no rewarded video;
// ADMOB, APPODEAL and KELDA have no adapter operations at all.
bool Serves(NetworkTypes network, Request request) {
  switch (network) {
    case NetworkTypes::IS:
    case NetworkTypes::YANDEX:
    case NetworkTypes::MAX:
    case NetworkTypes::MAS: return true;
    case NetworkTypes::FAN: return request != Request::ShowReward;
    case NetworkTypes::ADMOB:
    case NetworkTypes::APPODEAL:
    case NetworkTypes::KELDA: return false;
  }
  return false;
}

// Steps 1 to 4 shared by the four operations: the adapter that should take the
// request, or nullptr when the request does nothing.
AdNetworkAdapter* Target(Request request) {
  auto& facade = AdsControllerState::Current();
  if (facade.isEditor) return nullptr;
  const auto& type = AdsConfigState::Current().ADTYPE;
  if (!type) return nullptr;
  // The banner network is the starting value and so covers both ShowBanner and DestroyBanner. With
  // MAX for banners and FAN for rewards, ShowReward switches to FAN here, and Serves then turns
  // the request down.
  NetworkTypes network = type->BannerType;
  if (request == Request::ShowInterstitial) network = type->InterstitialType;
  if (request == Request::ShowReward) network = type->RewardType;
  if (!Serves(network, request)) return nullptr;
  // The slot is empty if the network was switched off, had no factory, or Initilize has not run
  // yet.
  engine::GameObject* object = facade.Slot(network).Get();
  return object ? object->GetComponent<AdNetworkAdapter>() : nullptr;
}

}  // namespace

// Returns the slot itself and not a copy, since Initilize assigns through it and Target reads the
// result.
engine::WeakRef<engine::GameObject>& AdsControllerState::Slot(NetworkTypes network) {
  switch (network) {
    case NetworkTypes::ADMOB: return _admob_Controller;
    case NetworkTypes::FAN: return _fan_Controller;
    case NetworkTypes::IS: return _is_Controller;
    case NetworkTypes::APPODEAL: return _appodeal_Controller;
    case NetworkTypes::YANDEX: return _yandex_Controller;
    case NetworkTypes::MAX: return _max_Controller;
    case NetworkTypes::KELDA: return _kelda_Controller;
    case NetworkTypes::MAS: return _mas_Controller;
  }
  return _admob_Controller;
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
  for (NetworkTypes network : {NetworkTypes::FAN, NetworkTypes::IS, NetworkTypes::MAX, NetworkTypes::APPODEAL,
                               NetworkTypes::YANDEX, NetworkTypes::MAS}) {
    const auto& record = config.Record(network);
    // IsOn is read at this point only; changing it later neither adds nor removes an adapter by
    // itself.
    if (!record || !record->IsOn) continue;
    const AdapterFactory& factory = registry.For(network);
    if (!factory) continue;  // that network's adapter is not part of this build
    engine::GameObject* object = engine::GameObject::Create(std::string(NetworkName(network)), transform());
    // The slot is filled before the factory runs, so code that runs while the component is being
    // attached can already find its object through AdapterObject.
    facade.Slot(network) = object;
    factory(*object);
  }
}

void AdsController::ShowBanner() {
  if (auto* adapter = Target(Request::ShowBanner)) adapter->ShowBanner();
}

void AdsController::DestroyBanner() {
  if (auto* adapter = Target(Request::DestroyBanner)) adapter->DestroyBanner();
}

void AdsController::ShowInterstitial() {
  if (auto* adapter = Target(Request::ShowInterstitial)) adapter->ShowInterstitial();
}

void AdsController::ShowReward(RewardCallBack rewardCallBack) {
  // Without a target the callback is dropped and never called.
  if (auto* adapter = Target(Request::ShowReward)) adapter->ShowReward(std::move(rewardCallBack));
}

engine::GameObject* AdsController::AdapterObject(NetworkTypes network) {
  return AdsControllerState::Current().Slot(network).Get();
}

}  // namespace AC
