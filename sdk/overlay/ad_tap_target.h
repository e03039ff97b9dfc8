#pragma once
// A click handler for an advert's surface: the backdrop of the overlay or the
// banner strip calls `onTap` when the player taps it (press and release on it).

#include <functional>

#include "engine/core/component.h"
#include "engine/ui/pointer_events.h"

namespace sdk {

class AdTapTarget : public engine::Component, public engine::IPointerClickHandler {
 public:
  std::function<void()> onTap;
  void OnPointerClick(engine::PointerEventData&) override {
    if (onTap) onTap();
  }
};

}  // namespace sdk
