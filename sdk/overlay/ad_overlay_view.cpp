/*
 * Mirrors the simulator's advert state in UI widgets. Each LateUpdate hands the current run's
 * simulator to Sync, which compares the widgets with the overlay and banner state and writes what
 * differs; Build runs from the first Sync that finds an advert visible. Taps travel the other way:
 * the handlers set up in Build call the simulator, and the next Sync picks up whatever changed
 * there. The only advert data kept here, apart from the widgets, is the countdown number last
 * written.
 */
#include "sdk/overlay/ad_overlay_view.h"

#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/run.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "sdk/overlay/ad_tap_target.h"
#include "sdk/sim/ad_simulator.h"

namespace sdk {

namespace {

using engine::Color;
using engine::Vec2;

// Per-run slot holding the view weakly, so a destroyed view reads as null and the next Install
// makes a new one.
struct ViewSlot {
  engine::WeakRef<AdOverlayView> view;
};

// The trailing return covers a value outside the three cases, which gets an empty label.
std::string FormatLabel(SimFormat format) {
  switch (format) {
    case SimFormat::Banner: return "Banner";
    case SimFormat::Interstitial: return "Interstitial";
    case SimFormat::Rewarded: return "Rewarded video";
  }
  return "";
}

// "MAX · Interstitial" (the middle dot is U+00B7).
std::string Caption(const std::string& network, SimFormat format) { return network + " \u00B7 " + FormatLabel(format); }

}  // namespace

AdOverlayView& AdOverlayView::Install(engine::Run& run) {
  auto& slot = run.State<ViewSlot>();
  if (AdOverlayView* view = slot.view.Get()) return *view;
  auto* object = engine::GameObject::Create("Ad Overlay View");
  object->setLayer(engine::Layers::UI);
  run.DontDestroyOnLoad(object);
  auto* view = object->AddComponent<AdOverlayView>();
  slot.view = view;
  // The result is dropped on purpose: the call makes sure the simulator exists and has its Tick
  // hooked into the run.
  AdSimulator::Of(run);
  return *view;
}

AdOverlayView* AdOverlayView::Find(engine::Run& run) { return run.State<ViewSlot>().view.Get(); }

void AdOverlayView::LateUpdate() { Sync(AdSimulator::Current()); }

void AdOverlayView::Sync(AdSimulator& sim) {
  const AdOverlayState& overlay = sim.Overlay();
  const BannerStripState strip = sim.Banner();
  // canvas_ doubles as the "already built" flag. The widget pointers used below are null until
  // Build has run, so this check has to come first.
  if (!canvas_) {
    if (!overlay.visible && !strip.visible) return;
    Build();
  }

  if (banner_->activeSelf() != strip.visible) banner_->SetActive(strip.visible);
  if (strip.visible) {
    auto* rect = banner_->GetComponent<engine::RectTransform>();
    // Anchor y is 0 at the bottom and 1 at the top. Build places the strip at (0.5, 1), so a
    // BottomCenter banner moves it once to (0.5, 0), and while the position stays the same the
    // comparison skips Place.
    const Vec2 anchor = strip.position == BannerPosition::BottomCenter ? Vec2(0.5f, 0) : Vec2(0.5f, 1);
    if (rect->anchorMin != anchor) rect->Place(anchor, Vec2(0, 0), rect->sizeDelta);
    const std::string label = Caption(strip.network, SimFormat::Banner);
    if (bannerLabel_->text != label) bannerLabel_->text = label;
  }

  if (overlay_->activeSelf() != overlay.visible) {
    overlay_->SetActive(overlay.visible);
    // No computed value is ever -1, so the next showing writes the countdown text even if it
    // starts at the number the previous one ended on.
    shownSeconds_ = -1;
  }
  if (overlay.visible) {
    const std::string caption = Caption(overlay.network, overlay.format);
    if (caption_->text != caption) caption_->text = caption;
    // closesAt is set from the unscaled clock, so it must be compared with that same clock; scaled
    // game time would drift from the simulator's own closing check.
    const double left = overlay.closesAt - engine::Time::unscaledTime();
    // Rounds up, so 4.2 s left reads 5 and 0.3 s reads 1; 0 appears only once the time is reached,
    // and a late frame cannot show a negative number.
    const int seconds = left > 0 ? static_cast<int>(std::ceil(left)) : 0;
    if (seconds != shownSeconds_) {
      shownSeconds_ = seconds;
      countdown_->text = "Closes in " + std::to_string(seconds) + " s";
    }
  }
}

// Sync calls this once, as canvas_ is set here and not reset. Both advert roots are left inactive,
// so the activeSelf comparisons in Sync decide which of them to switch on.
void AdOverlayView::Build() {
  // Made inside a frame (LateUpdate): the widgets wake at once, which is what we want.
  canvas_ = gameObject()->AddComponent<engine::Canvas>();
  canvas_->sortingOrder = kAdCanvasSortingOrder;
  engine::Transform* root = transform();

  // The banner first, so the overlay draws over it and takes its taps.
  auto* strip = engine::CreateImage(root, "Ad Banner", Vec2(0.5f, 1), Vec2(0, 0), Vec2(640, 100),
                                    Color(0.96f, 0.96f, 0.94f, 1));
  strip->cornerRadius = 6;
  auto* tag = engine::CreateImage(strip->transform(), "Ad Tag", Vec2(0, 1), Vec2(8, -8), Vec2(48, 30),
                                  Color(0.95f, 0.70f, 0.10f, 1));
  // Keeps the tag out of pointer hits, so a tap on it lands on the strip, which holds the click
  // handler.
  tag->raycastTarget = false;
  auto* tagText = engine::CreateText(tag->transform(), "Text", "Ad", Vec2(0.5f, 0.5f), Vec2(0, 0), Vec2(48, 30), 22,
                                     Color(0.1f, 0.1f, 0.1f, 1));
  tagText->alignment = engine::TextAnchor::MiddleCenter;
  bannerLabel_ = engine::CreateText(strip->transform(), "Label", "", Vec2(0.5f, 0.5f), Vec2(0, 0), Vec2(560, 60), 34,
                                    Color(0.15f, 0.15f, 0.18f, 1));
  bannerLabel_->alignment = engine::TextAnchor::MiddleCenter;
  // The handler captures nothing and looks the simulator up at tap time, so it holds no pointer
  // that could outlive its run.
  strip->gameObject()->AddComponent<AdTapTarget>()->onTap = [] { AdSimulator::Current().ClickAd(); };
  banner_ = strip->gameObject();
  banner_->SetActive(false);

  // The overlay: a dark backdrop over the whole screen that swallows every tap.
  auto* backdrop = engine::CreateImage(root, "Ad Overlay", Vec2(0.5f, 0.5f), Vec2(0, 0), Vec2(0, 0),
                                       Color(0.02f, 0.02f, 0.04f, 0.94f));
  backdrop->rectTransform()->Stretch();
  // The card and texts added below get no tap handler of their own; apart from the close button,
  // this one serves the whole overlay.
  backdrop->gameObject()->AddComponent<AdTapTarget>()->onTap = [] { AdSimulator::Current().ClickAd(); };
  engine::Transform* o = backdrop->transform();
  auto* title = engine::CreateText(o, "Title", "Advertisement", Vec2(0.5f, 1), Vec2(0, -170), Vec2(680, 80), 64);
  title->alignment = engine::TextAnchor::UpperCenter;
  caption_ = engine::CreateText(o, "Caption", "", Vec2(0.5f, 1), Vec2(0, -260), Vec2(680, 56), 40,
                                Color(0.80f, 0.82f, 0.88f, 1));
  caption_->alignment = engine::TextAnchor::UpperCenter;
  auto* card = engine::CreateImage(o, "Creative", Vec2(0.5f, 0.5f), Vec2(0, -40), Vec2(560, 560),
                                   Color(0.22f, 0.30f, 0.55f, 1));
  card->cornerRadius = 28;
  auto* pitch = engine::CreateText(card->transform(), "Text", "Simulated advert\n\nTap to visit the advertiser",
                                   Vec2(0.5f, 0.5f), Vec2(0, 0), Vec2(500, 300), 36);
  pitch->alignment = engine::TextAnchor::MiddleCenter;
  countdown_ = engine::CreateText(o, "Countdown", "", Vec2(0.5f, 0), Vec2(0, 120), Vec2(680, 50), 34,
                                  Color(0.70f, 0.72f, 0.78f, 1));
  countdown_->alignment = engine::TextAnchor::MiddleCenter;
  // Top left: the game's pause button stands top right, and a tap meant to
  // close an advert that has just gone must not pause the game.
  close_ = engine::CreateButton(o, "Close", "\u00D7", Vec2(0, 1), Vec2(28, -28), Vec2(96, 96),
                                Color(0.25f, 0.25f, 0.28f, 1));
  // Depends on CreateButton making the label, with its Text, the first child of the button; a
  // change to that layout must be followed here.
  close_->transform()->GetChild(0)->gameObject()->GetComponent<engine::Text>()->fontSize = 64;
  close_->onClick.AddListener([] { AdSimulator::Current().TapOverlay(); });
  overlay_ = backdrop->gameObject();
  overlay_->SetActive(false);
}

}  // namespace sdk
