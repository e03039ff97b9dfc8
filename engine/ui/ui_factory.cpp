/*
 * Assembles game objects with the components and settings each kind of widget needs. Most builders
 * go through MakeUiObject, which parents and places the object before the widget component is
 * added; buttons and dropdowns start from CreateImage and put their behaviour on the same object
 * as the background.
 */
#include "engine/ui/ui_factory.h"

#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/joystick.h"
#include "engine/ui/text.h"

namespace engine {

namespace {
// A null parent leaves the object at the root. The RectTransform is placed here, so callers only
// add their widget.
GameObject* MakeUiObject(Transform* parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size) {
  GameObject* o = GameObject::Create(name);
  if (parent) o->transform()->SetParent(parent, false);
  o->setLayer(Layers::UI);
  auto* rt = o->AddComponent<RectTransform>();
  rt->Place(anchor, position, size);
  return o;
}
}  // namespace

Canvas* CreateCanvas(const std::string& name, Vec2 referenceResolution) {
  GameObject* o = GameObject::Create(name);
  o->setLayer(Layers::UI);
  auto* c = o->AddComponent<Canvas>();
  c->referenceResolution = referenceResolution;
  return c;
}

// UISystem::Dispatch returns at once when there is no current EventSystem, so widgets get no
// pointer events without one.
EventSystem* CreateEventSystem() { return GameObject::Create("EventSystem")->AddComponent<EventSystem>(); }

Image* CreateImage(Transform* parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
                   const Color& color) {
  auto* img = MakeUiObject(parent, name, anchor, position, size)->AddComponent<Image>();
  img->color = color;
  return img;
}

Text* CreateText(Transform* parent, const std::string& name, const std::string& text, Vec2 anchor, Vec2 position,
                 Vec2 size, float fontSize, const Color& color) {
  auto* t = MakeUiObject(parent, name, anchor, position, size)->AddComponent<Text>();
  t->text = text;
  t->fontSize = fontSize;
  t->color = color;
  return t;
}

Button* CreateButton(Transform* parent, const std::string& name, const std::string& label, Vec2 anchor, Vec2 position,
                     Vec2 size, const Color& color) {
  Image* bg = CreateImage(parent, name, anchor, position, size, color);
  bg->cornerRadius = 14;
  auto* button = bg->gameObject()->AddComponent<Button>();
  // Selectable tints this graphic by state, so the background changes colour and the label does
  // not.
  button->targetGraphic = bg;
  Text* t = CreateText(bg->transform(), "Text", label, Vec2(0.5f, 0.5f), Vec2(0, 0), size, 30);
  // Comes after CreateText, so it has the last word over the placement made there.
  t->rectTransform()->Stretch();
  t->alignment = TextAnchor::MiddleCenter;
  // RaycastAll skips the label, so a pointer over it hits the background, the object that holds
  // the Button.
  t->raycastTarget = false;
  return button;
}

Dropdown* CreateDropdown(Transform* parent, const std::string& name, const std::vector<std::string>& options,
                         Vec2 anchor, Vec2 position, Vec2 size) {
  Image* bg = CreateImage(parent, name, anchor, position, size, Color(0.95f, 0.95f, 0.97f, 1));
  bg->cornerRadius = 8;
  auto* d = bg->gameObject()->AddComponent<Dropdown>();
  d->targetGraphic = bg;
  d->AddOptions(options);
  return d;
}

Joystick* CreateJoystick(Transform* parent, const std::string& name, Vec2 anchor, Vec2 position, float diameter) {
  // The diameter serves as both width and height, which keeps the area square.
  auto* j = MakeUiObject(parent, name, anchor, position, Vec2(diameter, diameter))->AddComponent<Joystick>();
  j->color = Color(0.1f, 0.1f, 0.12f, 0.45f);
  return j;
}

}  // namespace engine
