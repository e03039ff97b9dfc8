/*
 * Makes the panel, key icon and consent screen that the advertising loader works with.
 * BuildGameSceneAds creates the panel with its icon, switches it off and then passes it to the
 * loader. AddSkipPanelBehaviour is a separate step, which finds the icon through the name "Icon"
 * that KeyIcon gives it.
 */
#include "scenes/game_scene_ads.h"

#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "game/level/skip_panel.h"
#include "scenes/ads_setup.h"
#include "scenes/consent_screen.h"

namespace scenes {

namespace {

using engine::Color;
using engine::Vec2;

// A gold key on a dark tile: the bow, the shaft and two bits.
engine::GameObject* KeyIcon(engine::Transform* panel) {
  const Vec2 centre(0.5f, 0.5f);
  auto* tile = engine::CreateImage(panel, "Icon", centre, Vec2(0, 0), Vec2(220, 220), Color(0.10f, 0.09f, 0.08f, 0.9f));
  tile->cornerRadius = 36;
  tile->raycastTarget = false;
  const Color gold(0.95f, 0.76f, 0.25f);
  auto part = [&](const char* name, Vec2 at, Vec2 size, float radius) {
    auto* image = engine::CreateImage(tile->transform(), name, centre, at, size, gold);
    image->cornerRadius = radius;
    image->raycastTarget = false;
  };
  // The bow covers x from -90 to -10 and the shaft from -35 to 75, so they overlap by 25 and read
  // as one piece. Radius 40 is half the bow's 80, which makes it a disc.
  part("Bow", Vec2(-50, 0), Vec2(80, 80), 40);
  part("Shaft", Vec2(20, 0), Vec2(110, 20), 6);
  part("Bit 1", Vec2(55, -20), Vec2(16, 30), 3);
  part("Bit 2", Vec2(30, -16), Vec2(14, 22), 3);
  return tile->gameObject();
}

}  // namespace

engine::GameObject* BuildGameSceneAds(engine::Transform* canvas, engine::GameObject* openingVisuals) {
  auto* background = engine::CreateImage(canvas, "SkipPanel", Vec2(0.5f, 0.5f), Vec2(0, 0), Vec2(720, 1280),
                                         Color(0.16f, 0.20f, 0.30f, 1));
  background->rectTransform()->Stretch();
  auto* panel = background->gameObject();
  KeyIcon(panel->transform());
  panel->SetActive(false);
  BuildAdsLoader(panel, openingVisuals, BuildConsentScreen(canvas));
  return panel;
}

void AddSkipPanelBehaviour(engine::GameObject& panel) {
  // The batch lasts until the function returns, so the fields below are set before it closes.
  engine::Construction batch;
  auto* skip = panel.AddComponent<SkipPanel>();
  skip->backgroundImg = panel.GetComponent<engine::Image>();
  for (engine::Transform* child : panel.transform()->children())
    if (child->gameObject()->name() == "Icon") skip->iconTrans = child->gameObject()->GetComponent<engine::RectTransform>();
}

}  // namespace scenes
