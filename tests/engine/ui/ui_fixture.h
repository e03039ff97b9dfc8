#pragma once
// A run with an event system and a 720 × 1280 canvas (one canvas unit is one
// pixel), and a scripted primary pointer.

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/platform/input.h"
#include "engine/platform/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "tests/support/test_run.h"

namespace keyhouse_test {

class UiTest : public ::testing::Test {
 protected:
  TestRun t;
  engine::InputState& input = engine::InputState::Of(t.run());
  engine::EventSystem* events = engine::CreateEventSystem();
  engine::Canvas* canvas = engine::CreateCanvas("Canvas");

  engine::Transform* root() { return canvas->transform(); }
  /// Down in one frame, up in the next.
  void Tap(engine::Vec2 p) { t.Tap(p); }
  void Press(engine::Vec2 p) {
    input.PointerDown(p);
    t.Step();
  }
  void DragTo(engine::Vec2 p) {
    input.PointerMove(p);
    t.Step();
  }
  void Release(engine::Vec2 p) {
    input.PointerUp(p);
    t.Step();
  }
  /// A 200 × 100 button centred at `centre` (pixels from the bottom-left).
  engine::Button* ButtonAt(const std::string& name, engine::Vec2 centre, engine::Transform* parent = nullptr) {
    return engine::CreateButton(parent ? parent : root(), name, name, engine::Vec2(0, 0), centre - engine::Vec2(100, 50),
                                engine::Vec2(200, 100));
  }
};

}  // namespace keyhouse_test
