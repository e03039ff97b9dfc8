#pragma once
// What the player sees of the simulated adverts: the full-screen overlay of a
// shown interstitial or rewarded video, and the banner strip, drawn with the UI
// widgets on a canvas above every other canvas of the game.
//
// The view mirrors the simulator's state (AdSimulator::Overlay / Banner) once a
// frame, in LateUpdate, so what a frame draws and what the next frame's pointer
// dispatch hits match what the simulator says is on screen. While the overlay
// is up its backdrop is a raycast target covering the screen: taps go to the
// advert, never to the game's widgets beneath it. The overlay's close button
// closes it (AdSimulator::TapOverlay); a tap anywhere else on it, or on the
// banner strip, is a click on the advert (AdSimulator::ClickAd).
//
// One view per run, on an object kept across scene loads. Its canvas and widgets
// are made the first time an advert is on screen, so a run that shows none
// makes no UI at all; after that it only keeps the widgets in sync.

#include "engine/core/component.h"

namespace engine {
class Run;
class GameObject;
class Canvas;
class Button;
class Text;
}  // namespace engine

namespace sdk {

class AdSimulator;

/// Canvas sorting order of the advert canvas: over any canvas of the game.
inline constexpr int kAdCanvasSortingOrder = 32000;

class AdOverlayView : public engine::Component {
 public:
  /// The view of `run`, made on the first call (the object "Ad Overlay View",
  /// kept across scene loads); later calls return the same one.
  static AdOverlayView& Install(engine::Run& run);
  /// The view of `run` if one was installed (and still lives), else nullptr; O(1).
  static AdOverlayView* Find(engine::Run& run);

  void LateUpdate() override;

  // The widget objects, for tests and tools; null until first needed.
  engine::Canvas* canvas() const { return canvas_; }
  engine::GameObject* overlayObject() const { return overlay_; }
  engine::GameObject* bannerObject() const { return banner_; }
  engine::Button* closeButton() const { return close_; }
  /// The "MAX · Interstitial" line of the overlay and the countdown under it.
  engine::Text* overlayCaption() const { return caption_; }
  engine::Text* countdown() const { return countdown_; }
  engine::Text* bannerLabel() const { return bannerLabel_; }

 private:
  void Build();
  void Sync(AdSimulator& sim);

  engine::Canvas* canvas_ = nullptr;
  engine::GameObject* overlay_ = nullptr;
  engine::GameObject* banner_ = nullptr;
  engine::Button* close_ = nullptr;
  engine::Text* caption_ = nullptr;
  engine::Text* countdown_ = nullptr;
  engine::Text* bannerLabel_ = nullptr;
  int shownSeconds_ = -1;  // the countdown's value as last written
};

}  // namespace sdk
