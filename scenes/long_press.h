#pragma once
// Calls `onLongPress` once when the pointer has been held on this object for
// `seconds` of real time (a press that lifts earlier does nothing).

#include <functional>

#include "engine/core/component.h"
#include "engine/ui/pointer_events.h"

namespace scenes {

class LongPress : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
 public:
  float seconds = 2.0f;
  std::function<void()> onLongPress;

  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;
  void Update() override;
  void OnDisable() override { held_ = false; }

 private:
  bool held_ = false;
  double since_ = 0;
};

}  // namespace scenes
