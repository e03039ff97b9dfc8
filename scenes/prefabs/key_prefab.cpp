/*
 * Builds a key from gold parts under one root and makes them pulse. BuildKey puts the tap collider
 * and a KeyGlint on the root first, because Part registers the renderer of the piece it makes with
 * that glint. From then on Update sets the emission of the registered renderers from the run's
 * clock, skipping those that are gone.
 */
#include "scenes/prefabs/key_prefab.h"

#include <cmath>
#include <vector>

#include "engine/core/run.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "scenes/prefabs/prefab_shapes.h"

namespace scenes {

namespace {

using engine::Vec3;

// The glint: the key's glow swells and fades every couple of seconds.
class KeyGlint : public engine::Component {
 public:
  std::vector<engine::WeakRef<engine::MeshRenderer>> parts;
  void Update() override {
    const float t = static_cast<float>(engine::Time::time());
    // The fourth power holds the glow low for much of the cycle and gives a short peak. It runs
    // from 0.25 to 0.6; a sine of 0 gives 0.25 + 0.35 * 0.0625, about 0.27. One cycle lasts 2π /
    // 2.6, about 2.4 seconds.
    const float glow = 0.25f + 0.35f * std::pow(0.5f + 0.5f * std::sin(t * 2.6f), 4.0f);
    for (auto& r : parts)
      if (r)
        if (engine::Material* m = r->material()) m->setEmissionColor(palette::kGold * glow);
  }
};

engine::GameObject* Part(const char* name, engine::Transform* parent, Vec3 at, Vec3 size, KeyGlint* glint) {
  auto* o = ScaledCube(name, parent, at, size, palette::kGold);
  auto* renderer = o->GetComponent<engine::MeshRenderer>();
  renderer->material()->EnableKeyword("_EMISSION");
  glint->parts.emplace_back(renderer);
  return o;
}

}  // namespace

engine::GameObject* BuildKey(const Placement& where, const KeyPrefabSettings& s) {
  engine::Construction batch;
  auto* root = engine::GameObject::Create("Key", s.parent);
  root->setTag("Key");
  root->transform()->setLocalPosition(where.position);
  root->transform()->setLocalEulerAngles(Vec3(0, where.yaw, 0));
  root->transform()->setLocalScale(Vec3(s.scale, s.scale, s.scale));
  auto* target = root->AddComponent<engine::BoxCollider>();
  // At scale 1 the box reaches x = 0.08 while the shaft ends at 0.05; the root's scale enlarges
  // both alike.
  target->setSize(Vec3(0.16f, 0.06f, 0.09f));
  target->setCenter(Vec3(0, 0.02f, 0));
  auto* glint = root->AddComponent<KeyGlint>();
  auto* ring = Part("Ring", root->transform(), Vec3(-0.045f, 0.01f, 0), Vec3(0.042f, 0.006f, 0.042f), glint);
  ring->GetComponent<engine::MeshRenderer>()->mesh = engine::Mesh::Primitive(engine::PrimitiveType::Cylinder);
  Part("Shaft", root->transform(), Vec3(0.01f, 0.01f, 0), Vec3(0.08f, 0.01f, 0.012f), glint);
  Part("Bit", root->transform(), Vec3(0.04f, 0.01f, 0.012f), Vec3(0.015f, 0.01f, 0.02f), glint);
  return root;
}

}  // namespace scenes
