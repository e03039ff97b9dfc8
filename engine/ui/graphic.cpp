#include "engine/ui/graphic.h"

#include "engine/core/game_object.h"
#include "engine/core/run.h"
#include "engine/ui/ui_system.h"

namespace engine {

void Graphic::Awake() {
  UISystem::Of(Run::Current());
  if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

RectTransform* Graphic::rectTransform() const {
  // Made on demand too: a scene builder may place a widget before its Awake runs.
  RectTransform* rt = GetComponent<RectTransform>();
  return rt ? rt : gameObject()->AddComponent<RectTransform>();
}

UiRect Graphic::ScreenRect() const {
  const RectTransform* rt = rectTransform();
  return rt ? rt->ScreenRect() : UiRect{};
}

bool Graphic::Raycast(Vec2 screenPoint) const { return ScreenRect().Contains(screenPoint); }

}  // namespace engine
