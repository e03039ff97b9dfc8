/*
 * Hangs a thin brown slab at the given place and turn, with a white picture slab fixed to its
 * front. The setter on that slab gets the whole texture list and the slab's renderer.
 */
#include "scenes/character_portrait.h"

#include "engine/render/mesh_renderer.h"
#include "game/level/set_character_sprite.h"
#include "scenes/character_art.h"

namespace scenes {

using engine::Vec3;

engine::GameObject* BuildCharacterPortrait(Vec3 position, float yaw) {
  auto* frame = engine::GameObject::Create("CharacterPortrait");
  frame->transform()->setPosition(position);
  frame->transform()->setEulerAngles(Vec3(0, yaw, 0));
  frame->transform()->setLocalScale(Vec3(1.3f, 1.3f, 0.04f));
  engine::AddPrimitiveRenderer(frame, engine::PrimitiveType::Cube, engine::Color(0.35f, 0.22f, 0.12f));
  auto* picture = engine::GameObject::Create("Picture", frame->transform());
  // In the frame's local units its front face lies at -0.5 and the picture spans -0.5 to -0.7, so
  // it stands proud of the frame; the frame's 0.04 depth makes that 0.008.
  picture->transform()->setLocalPosition(Vec3(0, 0, -0.6f));
  picture->transform()->setLocalScale(Vec3(0.86f, 0.86f, 0.2f));
  auto* renderer = engine::AddPrimitiveRenderer(picture, engine::PrimitiveType::Cube, engine::Color::white());
  auto* setter = picture->AddComponent<SetCharacterSprite>();
  setter->characterTextures = CharacterTextures();
  setter->spriteMeshRenderer = renderer;
  return frame;
}

}  // namespace scenes
