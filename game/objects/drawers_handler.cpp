/*
 * Turns the matching children of a chest into drawers and later runs their slides. InitDrawer
 * fills DrawersTransfom, InitIndicatorPoints hangs a tap target on each entry, and only then does
 * the chest subscribe to the bus. A tap comes back as a Drawer pointer, whose routine runs on the
 * chest.
 */
#include "game/objects/drawers_handler.h"

#include <string>

#include "engine/core/run.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "game/framework/game_event_manager.h"
#include "game/objects/drawer.h"
#include "game/objects/item_tag.h"

namespace ravo_games {

namespace {
// The match is case-sensitive and may sit anywhere in the name: "TopDrawer2" and "Case1" count,
// "Bookcase" does not.
bool IsDrawerName(const std::string& name) {
  return name.find("Drawer") != std::string::npos || name.find("Case") != std::string::npos;
}
}  // namespace

void DrawersHandler::Awake() {
  myTransform = transform();
  {
    // The drawers set themselves up once the batch closes, after each has its
    // indicator point: a drawer without a child would have no rest position.
    engine::Construction batch;
    InitDrawer();
    InitIndicatorPoints();
  }
  GameEventManager::Instance()->onDrawerHit.Add(this, &DrawersHandler::Instance_onDrawerHit);
}

void DrawersHandler::OnDestroy() {
  // Looks the bus up instead of calling Instance, so a bus that is already gone just skips the
  // removal.
  if (auto* bus = engine::FindObjectOfType<GameEventManager>()) bus->onDrawerHit.Remove(this, &DrawersHandler::Instance_onDrawerHit);
}

void DrawersHandler::InitDrawer() {
  for (engine::Transform* child : myTransform->children()) {
    if (!IsDrawerName(child->gameObject()->name())) continue;
    DrawersTransfom.emplace_back(child);
    child->gameObject()->AddComponent<Drawer>();
    // An existing box is switched off but not removed, because InitIndicatorPoints still reads its
    // centre.
    if (auto* box = child->GetComponent<engine::BoxCollider>())
      box->setEnabled(false);
    else
      child->gameObject()->AddComponent<engine::BoxCollider>();
  }
}

void DrawersHandler::InitIndicatorPoints() {
  int i = 0;
  for (const auto& drawer : DrawersTransfom) {
    if (!drawer) continue;
    auto* point = engine::GameObject::Create("IndicatorPoint" + std::to_string(i));
    auto* renderer = engine::AddPrimitiveRenderer(point, engine::PrimitiveType::Cube, engine::Color::white());
    point->AddComponent<engine::BoxCollider>();
    point->transform()->SetParent(drawer.Get(), false);
    point->transform()->setLocalScale(kIndicatorScale);
    engine::Vec3 c(0, 0, 0);
    if (auto* box = drawer->GetComponent<engine::BoxCollider>()) c = box->center();
    // Only the height is scaled: a centre at y 0.1 puts the point at 0.215, while a centre at 0
    // leaves it there.
    point->transform()->setLocalPosition(engine::Vec3(c.x, kIndicatorHeight * c.y, c.z));
    point->setTag(TagName(ItemTag::Drawer));
    // Hides the cube only; its collider stays on to take the tap.
    renderer->setEnabled(false);
    ++i;
  }
}

void DrawersHandler::Instance_onDrawerHit(Drawer* drawer) {
  if (!gameObject()->activeInHierarchy()) return;
  if (!drawer) return;
  StartCoroutine(drawer->IsClosed ? drawer->Open() : drawer->Close());
}

}  // namespace ravo_games
