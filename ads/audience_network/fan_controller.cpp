/*
 * Brings up the Audience Network and passes the facade's requests on to one component per ad
 * format. Start must read the unit ids before it calls InitNetworkAdFormat, which uses INTER_ID at
 * once. Later requests go through weak references and do nothing when the component is absent.
 */
#include "ads/audience_network/fan_controller.h"

#include "ads/audience_network/fan_bannner.h"
#include "ads/audience_network/fan_interstitial.h"
#include "ads/controller/ads_config_state.h"
#include "ads/controller/ads_controller.h"
#include "engine/core/game_object.h"
#include "sdk/networks/audience_network_sdk.h"

namespace AC {

void Fan_Controller::Start() {
  // Without a FAN record a default one is used, so the ids are empty and start-up still continues.
  const Network_Data fan = AdsConfigState::Current().FAN.value_or(Network_Data{});
  BNR_ID = fan.BNR_ID();
  INTER_ID = fan.INTER_ID();
  sdk::audience_network::AudienceNetworkAds::Initialize();
  const auto& type = AdsConfigState::Current().ADTYPE;
  if (type && type->BannerType == NetworkTypes::FAN) InitNetworkAdFormat(AdFormat::BNR);
  InitNetworkAdFormat(AdFormat::INTER);
}

void Fan_Controller::InitNetworkAdFormat(AdFormat adFormat) {
  // REWARD is turned away before Create, so no empty child object is left behind.
  if (adFormat != AdFormat::BNR && adFormat != AdFormat::INTER) return;
  engine::GameObject* object = engine::GameObject::Create("Fan_" + std::string(FormatName(adFormat)));
  if (adFormat == AdFormat::INTER) {
    auto* interstitial = object->AddComponent<Fan_Interstitial>();
    Fan_Inter = interstitial;
    interstitial->Load(INTER_ID);
  } else {
    Fan_Bnr = object->AddComponent<Fan_Bannner>();
  }
  object->transform()->SetParent(transform());
}

void Fan_Controller::ShowBanner() {
  if (Fan_Bnr) Fan_Bnr->Load(BNR_ID, AdsController::bannerPos());
}

void Fan_Controller::DestroyBanner() {
  if (Fan_Bnr) Fan_Bnr->Dispose();
}

void Fan_Controller::ShowInterstitial() {
  if (Fan_Inter) Fan_Inter->Show();
}

void Fan_Controller::ShowReward(RewardCallBack /*rewardCallBack*/) {}

}  // namespace AC
