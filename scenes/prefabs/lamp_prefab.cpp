/*
 * Turns one lamp record of the house into a point light with three drawn blocks around it, none
 * with a collider.
 */
#include "scenes/prefabs/lamp_prefab.h"

#include "engine/render/light.h"
#include "scenes/prefabs/prefab_materials.h"

namespace scenes {

engine::GameObject* BuildLamp(engine::Transform* parent, const house::Lamp& lamp) {
  auto* o = engine::GameObject::Create("Lamp (" + lamp.room + ")", parent);
  o->transform()->setPosition(lamp.position);
  auto* light = o->AddComponent<engine::Light>();
  light->type = engine::LightType::Point;
  light->color = lamp.color;
  light->intensity = lamp.intensity;
  light->range = lamp.range;
  // Heights are relative to the light: the cord spans 0.05 to 0.55, the shade 0.04 to 0.16 and the
  // bulb -0.08 to 0.04, so the bulb hangs just below the shade and encloses the light's origin.
  Block(o->transform(), "Cord", engine::Vec3(0, 0.3f, 0), engine::Vec3(0.02f, 0.5f, 0.02f),
        SharedMaterial(engine::Color(0.1f, 0.1f, 0.1f)), false);
  Block(o->transform(), "Shade", engine::Vec3(0, 0.1f, 0), engine::Vec3(0.4f, 0.12f, 0.4f),
        SharedMaterial(engine::Color(0.35f, 0.28f, 0.2f)), false);
  Block(o->transform(), "Bulb", engine::Vec3(0, -0.02f, 0), engine::Vec3(0.12f, 0.12f, 0.12f),
        GlowMaterial(engine::Color(0.2f, 0.2f, 0.2f), lamp.color), false);
  return o;
}

}  // namespace scenes
