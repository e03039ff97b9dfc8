#include "game/objects/tap_highlight.h"

#include <cmath>
#include <vector>

#include "engine/core/run.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "game/objects/item_tag.h"

namespace ravo_games {

namespace {

bool Tappable(const engine::Collider& c) {
  for (ItemTag tag : {ItemTag::Key, ItemTag::Drawer, ItemTag::Case, ItemTag::Pillow})
    if (c.CompareTag(TagName(tag))) return true;
  return false;
}

bool IsKey(const engine::Transform* t) {
  for (; t; t = t->parent())
    if (t->gameObject()->CompareTag(TagName(ItemTag::Key))) return true;
  return false;
}

// A drawer is tapped on a part of it (its front, or a chest's hidden indicator
// point): the drawer as a whole is what shows and what glows.
engine::Transform* OwnerOf(engine::Collider& c) {
  engine::Transform* t = c.transform();
  if (c.CompareTag(TagName(ItemTag::Drawer)) && t->parent()) return t->parent();
  return t;
}

bool Within(const engine::Transform* t, const engine::Transform* owner) {
  for (; t; t = t->parent())
    if (t == owner) return true;
  return false;
}

}  // namespace

bool TapHighlight::IsLit(const engine::GameObject* thing) const {
  if (!thing) return false;
  // A drawer's tagged part stands for its drawer.
  const engine::Transform* parent = thing->transform()->parent();
  const engine::GameObject* drawer =
      thing->CompareTag(TagName(ItemTag::Drawer)) && parent ? parent->gameObject() : nullptr;
  for (const auto& o : lit_)
    if (o.Get() == thing || (drawer && o.Get() == drawer)) return true;
  return false;
}

void TapHighlight::Gather() {
  gathered_ = true;
  // The index of active components holds each exact type: boxes and spheres.
  std::vector<engine::Collider*> colliders;
  for (auto* c : engine::FindObjectsOfType<engine::BoxCollider>()) colliders.push_back(c);
  for (auto* c : engine::FindObjectsOfType<engine::SphereCollider>()) colliders.push_back(c);
  for (engine::Collider* c : colliders) {
    if (!Tappable(*c)) continue;
    engine::Transform* owner = OwnerOf(*c);
    // A chest's drawer is tapped on its front and on its indicator point: one thing.
    bool known = false;
    for (const Thing& t : things_) known = known || t.owner.Get() == owner;
    if (known) continue;
    Thing thing;
    thing.collider = c;
    thing.owner = owner;
    const bool key = c->CompareTag(TagName(ItemTag::Key));
    std::size_t n = 0;
    for (auto* r : owner->gameObject()->GetComponentsInChildren<engine::MeshRenderer>(true)) {
      // A drawer's glow must not light the key inside it; hidden markers stay hidden.
      if (!r->enabled() || (!key && IsKey(r->transform()))) continue;
      if (n == thing.renderers.size()) break;
      // Its own copy of the material, with the emission keyword on from the
      // start (a black emission adds nothing): the glow then only changes
      // colours and allocates nothing in play. Copies still draw together.
      engine::Material* m = r->material();
      if (!m) continue;
      thing.ownEmission[n] = m->IsKeywordEnabled("_EMISSION") ? m->emissionColor() : engine::Color::black();
      m->EnableKeyword("_EMISSION");
      m->setEmissionColor(thing.ownEmission[n]);
      thing.renderers[n++] = r;
    }
    things_.push_back(thing);
  }
  lit_.reserve(things_.size());
}

bool TapHighlight::InReach(const Thing& thing, engine::Vec3 eye) const {
  const engine::Collider* c = thing.collider.Get();
  if (!c || !c->enabled() || !c->gameObject()->activeInHierarchy()) return false;
  const engine::Vec3 centre = c->bounds().center;
  const engine::Vec3 to = centre - eye;
  const float metres = glm::length(to);
  if (metres > kReach) return false;
  if (metres < 1e-3f) return true;
  engine::RaycastHit hit;
    // Door ways and other trigger volumes do not hide anything.
  if (!engine::Physics::Raycast(eye, to, hit, metres + 0.05f, engine::LayerMask::DefaultRaycastLayers,
                                engine::QueryTriggerInteraction::Ignore))
    return true;
  // A key shows only itself; a drawer any part of it but the key it holds.
  const engine::Transform* seen = hit.collider->transform();
  if (!Within(seen, thing.owner.Get())) return false;
  return c->CompareTag(TagName(ItemTag::Key)) || !IsKey(seen);
}

void TapHighlight::Glow(Thing& thing, float amount) {
  for (std::size_t i = 0; i < thing.renderers.size(); ++i) {
    engine::MeshRenderer* r = thing.renderers[i].Get();
    engine::Material* m = r ? r->material() : nullptr;
    if (!m) continue;
    const engine::Color own = thing.ownEmission[i];
    if (amount > 0) {
      const engine::Color base = m->color();
      m->setEmissionColor(engine::Color(own.r + (0.35f + base.r) * amount, own.g + (0.32f + base.g) * amount,
                                        own.b + (0.22f + base.b) * amount, 1));
    } else {
      m->setEmissionColor(own);
    }
  }
  thing.lit = amount > 0;
}

void TapHighlight::Update() {
  const float dt = engine::Time::deltaTime();
  // The objects tag themselves as they start: gather once they have.
  if (!gathered_) Gather();
  const engine::Camera* eyes = engine::Camera::main();
  checkClock_ -= dt;
  if (checkClock_ <= 0 && eyes) {
    checkClock_ = kCheckSeconds;
    const engine::Vec3 eye = eyes->transform()->position();
    lit_.clear();
    for (Thing& thing : things_) {
      thing.reach = InReach(thing, eye);
      if (!thing.reach && thing.lit) Glow(thing, 0);
      if (thing.reach) lit_.emplace_back(thing.owner->gameObject());
    }
  }
  if (lit_.empty()) return;
  pulse_ = std::fmod(pulse_ + dt / kPulseSeconds, 1.0f);
  const float amount = kGlow * (0.55f + 0.45f * std::sin(2 * engine::Pi * pulse_));
  for (Thing& thing : things_)
    if (thing.reach && thing.collider) Glow(thing, amount);
}

}  // namespace ravo_games
