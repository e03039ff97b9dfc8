/*
 * Builds the whole scene in code: camera, canvas, one network row per advert format, a notice for
 * Skip, the loader and the buttons, and then hands the controls to the scene manager. The
 * construction batch stays open until the function returns, so the manager's fields are filled
 * before it wakes. Creation order matters in two places: the rows' order tells the manager their
 * format, and the notice and chooser must exist before the loader that receives them.
 */
#include "scenes/ads_test_scene.h"

#include "ads/remote_config/remote_controller.h"
#include "ads/test_scene/ac_scene_manger.h"
#include "engine/core/run.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/ui_factory.h"
#include "game/framework/scene_manager.h"
#include "scenes/ads_setup.h"
#include "scenes/menu_style.h"

namespace scenes {

namespace {

using engine::Vec2;

// Used for both the row objects' names and their labels. The order is the format order, and the
// row loop below counts to 3 by itself, so a new entry needs that bound and the card's height
// changed too.
constexpr const char* kFormats[] = {"Banner", "Interstitial", "Rewarded video"};

}  // namespace

void BuildAdsTestScene() {
  engine::Construction batch;  // the scene manager wires its controls when it wakes

  auto* cameraObject = engine::GameObject::Create("Main Camera");
  cameraObject->setTag("MainCamera");
  cameraObject->AddComponent<engine::Camera>()->backgroundColor = style::kBackdrop;

  engine::CreateEventSystem();
  auto* canvas = engine::CreateCanvas("TestCanvas");
  engine::Transform* root = canvas->transform();
  style::Screen(root, "Background", style::kBackdrop, true)->GetComponent<engine::Image>()->raycastTarget = false;
  style::Label(root, "TestTitle", "Ads test", Vec2(0, 530), Vec2(660, 100), 64, style::kTitle);
  style::Label(root, "TestHint", "Choose a network per format, then ask for an advert. Results go to the log.",
               Vec2(0, 458), Vec2(640, 90), 26, style::kDim)
      ->wrap = true;

  // One row per format, in the order banner, interstitial, rewarded video; the
  // row's place among its siblings is the format.
  auto* chooser = engine::CreateImage(root, "NetworkChooser", Vec2(0.5f, 0.5f), Vec2(0, 190), Vec2(640, 360),
                                      style::kCard);
  chooser->cornerRadius = 24;
  chooser->raycastTarget = false;
  for (int i = 0; i < 3; ++i) {
    // Row centres fall at 110, 0 and -110 from the card's middle. Rows 96 high leave gaps of 14,
    // and the outer edges at 158 stay inside the card's half height of 180.
    const float y = 110.0f - static_cast<float>(i) * 110.0f;
    auto* row = engine::CreateImage(chooser->transform(), std::string(kFormats[i]) + "Row", Vec2(0.5f, 0.5f),
                                    Vec2(0, y), Vec2(600, 96), engine::Color::clear());
    row->raycastTarget = false;
    style::Label(row->transform(), "Label", kFormats[i], Vec2(-150, 0), Vec2(280, 80), 32, style::kBody,
                 engine::TextAnchor::MiddleLeft);
    // Starts with an empty option list; no network is chosen here.
    auto* dropdown = engine::CreateDropdown(row->transform(), "Dropdown", {}, Vec2(0.5f, 0.5f), Vec2(150, 0),
                                            Vec2(280, 80));
    dropdown->fontSize = 32;
  }

  // A configuration with Skip starts no adverts in the run: the notice says so
  // in place of the network chooser.
  auto* skipNotice = style::Label(root, "SkipNotice", "Skip is set in the configuration: no adverts in this run",
                                  Vec2(0, 190), Vec2(620, 200), 34, style::kTitle);
  skipNotice->wrap = true;
  skipNotice->gameObject()->SetActive(false);
  // The notice goes in as the object Skip shows and the chooser as the one it hides; both are
  // centred at (0, 190), so one takes the other's place. No consent screen is passed, so the
  // facade starts unasked.
  auto* loader = BuildAdsLoader(skipNotice->gameObject(), chooser->gameObject());

  auto* rules = style::Label(root, "RulesText", "Rules in force: none", Vec2(0, 388), Vec2(640, 52), 21, style::kBody);
  rules->wrap = true;

  auto* manager = engine::GameObject::Create("AC_SceneManger")->AddComponent<AC::AC_SceneManger>();
  manager->rulesText = rules;
  // Only the parent is handed over, so the rows must stay its direct children, with no other child
  // placed before or between them.
  manager->networkChooserTransform = chooser->transform();
  manager->remote_Controller = loader->GetComponent<AC::Remote_Controller>();
  // These four buttons get no click listener here; the manager receives them instead. Their
  // centres are 112 apart, which leaves 16 between buttons 96 high.
  manager->showBannerButton =
      style::MenuButton(root, "ShowBannerButton", "Show banner", Vec2(0, -80), Vec2(460, 96), style::kSecondary);
  manager->showInterButton = style::MenuButton(root, "ShowInterButton", "Show interstitial", Vec2(0, -192),
                                               Vec2(460, 96), style::kSecondary);
  manager->showRewardButton = style::MenuButton(root, "ShowRewardButton", "Show rewarded video", Vec2(0, -304),
                                                Vec2(460, 96), style::kSecondary);
  manager->nextSceneButton =
      style::MenuButton(root, "NextSceneButton", "Reload scene", Vec2(0, -416), Vec2(460, 96), style::kPrimary);
  // Needs nothing from the manager: the listener captures nothing and asks for the run at the
  // moment of the tap.
  style::MenuButton(root, "MenuButton", "Back to menu", Vec2(0, -540), Vec2(460, 96))->onClick.AddListener([] {
    engine::Run::Current().RequestSceneLoad(ravo_games::SceneManager::kMenuScene);
  });
}

}  // namespace scenes
