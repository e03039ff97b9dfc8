/*
 * Wraps the engine's UI factory so that separate screens get the same proportions and behaviour.
 * Nothing is stored here: each builder creates its object under the given parent and returns a
 * pointer the caller can adjust further. All pieces are anchored at their parent's centre, so
 * positions count from there.
 */
#include "scenes/menu_style.h"

#include "engine/ui/ui_factory.h"

namespace scenes::style {

using engine::Vec2;

engine::GameObject* Screen(engine::Transform* parent, const std::string& name, engine::Color color, bool active) {
  auto* image = engine::CreateImage(parent, name, Vec2(0.5f, 0.5f), Vec2(0, 0), Vec2(720, 1280), color);
  // Stretching makes the panel follow its parent's size instead of staying at the 720 × 1280 given
  // above.
  image->rectTransform()->Stretch();
  image->gameObject()->SetActive(active);
  return image->gameObject();
}

engine::Transform* Fitted(engine::Transform* parent, const std::string& name, Vec2 size) {
  auto* holder = engine::CreateImage(parent, name, Vec2(0.5f, 0.5f), Vec2(0, 0), size, engine::Color::clear());
  // A fully transparent image could still take taps, so it is excluded and the holder's empty
  // areas let them through.
  holder->raycastTarget = false;
  holder->rectTransform()->shrinkToFit = true;
  return holder->transform();
}

engine::Image* Backdrop(engine::Transform* holder, const std::string& name, engine::Color color) {
  // Four times the reference's long side each way: a 4:1 screen and a
  // holder shrunk to a quarter are still covered.
  auto* image = engine::CreateImage(holder, name, Vec2(0.5f, 0.5f), Vec2(0, 0), Vec2(10240, 10240), color);
  // Going first among the siblings puts the backdrop behind the holder's content, even content
  // created earlier.
  image->transform()->SetAsFirstSibling();
  return image;
}

engine::Image* Card(engine::Transform* parent, const std::string& name, Vec2 position, Vec2 size) {
  auto* card = engine::CreateImage(parent, name, Vec2(0.5f, 0.5f), position, size, kCard);
  card->cornerRadius = 28;
  return card;
}

engine::Text* Label(engine::Transform* parent, const std::string& name, const std::string& text, Vec2 position,
                    Vec2 size, float fontSize, engine::Color color, engine::TextAnchor alignment) {
  auto* label = engine::CreateText(parent, name, text, Vec2(0.5f, 0.5f), position, size, fontSize, color);
  label->alignment = alignment;
  label->raycastTarget = false;
  return label;
}

engine::Button* MenuButton(engine::Transform* parent, const std::string& name, const std::string& label, Vec2 position,
                           Vec2 size, engine::Color color, float fontSize) {
  auto* button = engine::CreateButton(parent, name, label, Vec2(0.5f, 0.5f), position, size, color);
  // The rounding follows the height: a button 96 units high gets a radius of 28.8.
  if (auto* image = button->gameObject()->GetComponent<engine::Image>()) image->cornerRadius = size.y * 0.3f;
  // This relies on CreateButton having put a Text under the button.
  ButtonLabel(button)->fontSize = fontSize;
  return button;
}

engine::Text* ButtonLabel(engine::Button* button) { return button->GetComponentInChildren<engine::Text>(true); }

}  // namespace scenes::style
