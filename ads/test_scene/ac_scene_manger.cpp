/*
 * Connects the test scene's buttons and dropdowns to the ads facade and to the shared ADTYPE.
 * Awake adds the listeners; from then on a dropdown change runs the lambda made in
 * FillDropDownData, which finds the row's index and passes it to SetChoosedNetwork. Update
 * separately keeps the rules text in step with the shared configuration state.
 */
#include "ads/test_scene/ac_scene_manger.h"

#include <string>

#include "ads/controller/ads_config_state.h"
#include "ads/controller/ads_controller.h"
#include "ads/remote_config/remote_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/run.h"

namespace AC {

void AC_SceneManger::Awake() {
  if (auto* b = nextSceneButton.Get()) b->onClick.AddListener([this] { ButtonClick(); });
  if (auto* b = showBannerButton.Get()) b->onClick.AddListener([] { AdsController::ShowBanner(); });
  if (auto* b = showInterButton.Get()) b->onClick.AddListener([] { AdsController::ShowTesterInterstitial(); });
  if (auto* b = showRewardButton.Get())
    b->onClick.AddListener([] { AdsController::ShowReward([] { engine::Log::Info("Done"); }); });
  FillDropDownData();
}

void AC_SceneManger::Update() {
  engine::Text* text = rulesText.Get();
  if (!text) return;
  std::string rules = RulesInForce();
  // Compared every frame but assigned only on a difference, so an unchanged text is left alone.
  if (text->text != rules) text->text = std::move(rules);
}

// Each setting is tested for presence, not for its value, so one set to false is still listed.
// With only ContinueByReward false and HintByReward true, the line begins "Rules in force:
// rewarded continue off, rewarded hints on".
std::string AC_SceneManger::RulesInForce() {
  const OperatorSettings& s = AdsConfigState::Current().Operator;
  std::string out;
  auto add = [&out](const std::string& part) { out += (out.empty() ? "" : ", ") + part; };
  if (s.InterstitialMinSeconds) add("one interstitial every " + std::to_string(*s.InterstitialMinSeconds) + " s");
  if (s.InterstitialsPerRun) add("at most " + std::to_string(*s.InterstitialsPerRun) + " a run");
  if (s.InterstitialFromLevel) add("from level " + std::to_string(*s.InterstitialFromLevel));
  if (s.ContinueByReward) add(std::string("rewarded continue ") + (*s.ContinueByReward ? "on" : "off"));
  if (s.HintByReward) add(std::string("rewarded hints ") + (*s.HintByReward ? "on" : "off"));
  if (s.ConsentPrompt) add(std::string("consent ") + (*s.ConsentPrompt ? "asked" : "not asked"));
  return "Rules in force: " + (out.empty() ? std::string("none") : out) + " (this scene's adverts always go out)";
}

void AC_SceneManger::ButtonClick() {
  AdsController::DestroyBanner();
  engine::Run::Current().RequestSceneLoad(kSceneName);
  engine::Log::Info("Has Been Clicked");
}

void AC_SceneManger::FillDropDownData() {
  std::vector<std::string> options;
  for (NetworkTypes network : GetEnumList<NetworkTypes>()) options.emplace_back(NetworkName(network));
  engine::Transform* rows = networkChooserTransform.Get();
  if (!rows) return;
  for (engine::Transform* row : rows->children()) {
    auto* dropDown = row->gameObject()->GetComponentInChildren<engine::Dropdown>(true);
    if (!dropDown) continue;
    dropDown->ClearOptions();
    dropDown->AddOptions(options);
    // The listener keeps a weak reference, so a dropdown destroyed later is noticed instead of
    // being reached through a stale pointer.
    engine::WeakRef<engine::Dropdown> held = dropDown;
    dropDown->onValueChanged.AddListener([this, held](int) {
      engine::Dropdown* changed = held.Get();
      if (!changed) return;
      // The format is the position of the dropdown's direct parent among its siblings, so
      // reordering the rows changes which format each one sets. Without a parent the index is -1,
      // which replaces no network.
      engine::Transform* parent = changed->transform()->parent();
      const int childIndex = parent ? parent->GetSiblingIndex() : -1;
      SetChoosedNetwork(childIndex, changed);
    });
  }
}

void AC_SceneManger::SetChoosedNetwork(int childIndex, engine::Dropdown* dropDown) {
  const std::string chosen = dropDown ? dropDown->SelectedText() : std::string();
  engine::Log::Info(std::to_string(childIndex));
  const auto& current = Remote_Controller::ADTYPE();
  // Before a configuration has been stored there is nothing to combine the choice with, so it is
  // dropped after the index is logged.
  if (!current) return;
  // All three names are copied first because `current` refers to the very object SetAdNetworkType
  // overwrites. For childIndex 1 only `inter` takes the selection, while banner and reward are
  // passed back unchanged.
  std::string banner(NetworkName(current->BannerType));
  std::string inter(NetworkName(current->InterstitialType));
  std::string reward(NetworkName(current->RewardType));
  switch (childIndex) {
    case 0: banner = chosen; break;
    case 1: inter = chosen; break;
    case 2: reward = chosen; break;
    default: break;
  }
  engine::Log::Info(banner + "--" + inter + "--" + reward);
  Remote_Controller::SetAdNetworkType(banner, inter, reward);
}

}  // namespace AC
