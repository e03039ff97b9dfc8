#pragma once
// Builders for common widget objects, so scenes and tests do not repeat the
// wiring. Each returns the new object's main component; the object is a child
// of `parent` (null for a root) and keeps local placement. Positions and sizes
// are canvas units; `anchor` is both anchor and pivot (e.g. (0.5, 0.5) centre,
// (0, 0) bottom-left).

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/color.h"

namespace engine {

class Transform;
class Canvas;
class EventSystem;
class Image;
class Text;
class Button;
class Dropdown;
class Joystick;

Canvas* CreateCanvas(const std::string& name, Vec2 referenceResolution = Vec2(720, 1280));
EventSystem* CreateEventSystem();
Image* CreateImage(Transform* parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
                   const Color& color = Color::white());
Text* CreateText(Transform* parent, const std::string& name, const std::string& text, Vec2 anchor, Vec2 position,
                 Vec2 size, float fontSize = 28, const Color& color = Color::white());
/// A button with a background image and a centred label as child 0 (named "Text").
Button* CreateButton(Transform* parent, const std::string& name, const std::string& label, Vec2 anchor, Vec2 position,
                     Vec2 size, const Color& color = Color(0.20f, 0.45f, 0.85f, 1));
Dropdown* CreateDropdown(Transform* parent, const std::string& name, const std::vector<std::string>& options,
                         Vec2 anchor, Vec2 position, Vec2 size);
Joystick* CreateJoystick(Transform* parent, const std::string& name, Vec2 anchor, Vec2 position, float diameter);

}  // namespace engine
