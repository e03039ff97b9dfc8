#pragma once
// The engine's retained UI, in one include.
//
// A UI is a Canvas object with children that carry a RectTransform and
// widgets: Image, Text (rich text and links), Button, Dropdown, Joystick. An
// EventSystem in the scene routes the pointer to them. Hide a widget with
// GameObject::SetActive(false); its children go with it.
//
// Units: RectTransform values are canvas units (the canvas's reference
// resolution, 720 × 1280 by default); pointer positions and ScreenRect() are
// screen pixels from the bottom-left corner, y up.
//
//   auto* canvas = engine::CreateCanvas("Canvas");
//   auto* ok = engine::CreateButton(canvas->transform(), "Ok", "OK",
//                                   {0.5f, 0.0f}, {0, 80}, {260, 90});
//   ok->onClick.AddListener(this, &MyPanel::OnOk);
//   ok->interactable = false;  // greyed, ignores clicks
//   ok->setEnabled(false);     // the component off: ignores clicks too
//
// Drawing goes through Dear ImGui draw lists over the 3D scene, only when a
// window exists; layout, hit tests and events work the same headless.

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/joystick.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
