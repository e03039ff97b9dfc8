#include "scenes/prefabs/mobile_controls_prefab.h"

#include <string>

#include "engine/core/run.h"
#include "engine/ui/rect_transform.h"
#include "engine/core/layers.h"
#include "game/player/game_joystick.h"
#include "game/player/mobile_controller.h"
#include "game/player/mobile_input.h"
#include "game/player/virtual_input_manager.h"

namespace scenes {

namespace {

GameJoystick* Stick(engine::Transform* panel, const std::string& name, engine::Vec2 anchor, engine::Vec2 at,
                    float diameter) {
  // Placed as engine::CreateJoystick places its own.
  auto* object = engine::GameObject::Create(name);
  object->transform()->SetParent(panel, false);
  object->setLayer(engine::Layers::UI);
  object->AddComponent<engine::RectTransform>()->Place(anchor, at, engine::Vec2(diameter, diameter));
  auto* stick = object->AddComponent<GameJoystick>();
  stick->color = engine::Color(0.1f, 0.1f, 0.12f, 0.45f);
  return stick;
}

}  // namespace

void BindStickKeys(const MobileControls& sticks, bool sideSteps) {
  using engine::KeyCode;
  const engine::JoystickKey left{KeyCode::A, {-1, 0}}, right{KeyCode::D, {1, 0}};
  // W and S walk: the body reads the walking stick's forward axis.
  sticks.walk->keys = {{KeyCode::W, {0, 1}}, {KeyCode::S, {0, -1}}};
  // The arrows turn and look up and down.
  sticks.turn->keys = engine::ArrowKeys();
  // A and D turn like the left and right arrows, or step sideways.
  auto& ad = sideSteps ? sticks.walk->keys : sticks.turn->keys;
  ad.push_back(left);
  ad.push_back(right);
}

MobileControls BuildMobileControls(engine::Transform* panel, float diameter) {
  engine::Construction batch;
  MobileControls c;
  c.walk = Stick(panel, "Movement Joystick", engine::Vec2(0, 0), engine::Vec2(60, 80), diameter);
  c.turn = Stick(panel, "Rotation Joystick", engine::Vec2(1, 0), engine::Vec2(-60, 80), diameter);
  c.turn->joystickUsedFor = JoystickUsedFor::Rotation;
  BindStickKeys(c, false);

  auto* controller = engine::GameObject::Create("MobileController");
  auto* mc = controller->AddComponent<ravo_games::MobileController>();
  mc->MovmentJoystick = c.walk;
  mc->RotateJoystick = c.turn;
  controller->AddComponent<ravo_games::MobileInput>();
  engine::GameObject::Create("VirtualInputManager")->AddComponent<ravo_games::VirtualInputManager>();
  return c;
}

}  // namespace scenes
