/*
 * Turns one press of the primary pointer into at most one action on the house. Update drops
 * presses that belong to a panel, casts the ray and passes the hit collider to Dispatch, which
 * picks a handler by tag. Apart from the key's, each handler looks for the component to act on at
 * the collider, its parent or its root. Opening a door can depend, through LevelManager, on the
 * count that key taps raise.
 */
#include "game/level/key_detector.h"

#include "engine/core/check.h"
#include "engine/core/run.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/platform/input.h"
#include "engine/render/camera.h"
#include "game/framework/game_event_manager.h"
#include "game/level/level_manager.h"
#include "game/level/ui_manager.h"
#include "game/objects/box_like_handler.h"
#include "game/objects/door.h"
#include "game/objects/drawer.h"
#include "game/objects/item_tag.h"
#include "game/objects/sofa_handler.h"

namespace ravo_games {

void KeyDetector::Awake() {
  KH_CHECK(inventory && inventory->key, "the tap dispatcher is given the player's inventory and its key");
  // Has to come before LevelManager::Start, which fills this counter for a resumed game: if level
  // 1 needed 3 keys, level 2 starts with 2, and a later reset would wipe them.
  inventory->key->count = 0;
}

void KeyDetector::Update() {
  if (!engine::Input::GetMouseButtonDown(0)) return;
  // A tap on the pause, game-over or end panel is the panel's, not the house's.
  if (const UIManager* ui = engine::FindObjectOfType<UIManager>(); ui && ui->PanelOverPlay()) return;
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return;
  const engine::Ray ray = camera->ScreenPointToRay(engine::Input::mousePosition());
  engine::RaycastHit hit;
  // Only the first collider hit counts, so an untagged one in front of a key uses up the tap.
  if (!engine::Physics::Raycast(ray.origin, ray.direction, hit, engine::Physics::kInfinity,
                                engine::LayerMask::DefaultRaycastLayers))
    return;
  Dispatch(hit.collider);
}

void KeyDetector::Dispatch(engine::Collider* target) {
  if (!target) return;
  if (target->CompareTag(TagName(ItemTag::Key))) {
    CollectKey(target);
  } else if (target->CompareTag(TagName(ItemTag::Drawer))) {
    HitDrawer(target);
  } else if (target->CompareTag(TagName(ItemTag::Door))) {
    HitDoorBody(target);
  } else if (target->CompareTag(TagName(ItemTag::Door_Handle))) {
    HitDoorHandle(target);
  } else if (target->CompareTag(TagName(ItemTag::Case))) {
    HitCase(target);
  } else if (target->CompareTag(TagName(ItemTag::Pillow))) {
    HitPillow(target);
  }
}

void KeyDetector::CollectKey(engine::Collider* target) {
  if (inventory && inventory->key) inventory->key->count += 1;
  // Sent after the count went up, so a listener that reads the counter finds this key included.
  GameEventManager::Instance()->OnKeyCollected();
  engine::Destroy(target->gameObject());
}

void KeyDetector::HitDrawer(engine::Collider* target) {
  Drawer* drawer = nullptr;
  if (engine::Transform* parent = target->transform()->parent()) drawer = parent->GetComponent<Drawer>();
  if (!drawer) drawer = target->GetComponent<Drawer>();
  GameEventManager::Instance()->OnDrawerHit(drawer);
}

void KeyDetector::HitDoorBody(engine::Collider* target) {
  Door* door = target->GetComponent<Door>();
  if (!door || !door->UseRaycast || !door->CanClick) return;
  // An open door closes whatever the key count; only opening asks for the keys, here regardless of
  // NeedKey.
  if (!door->IsClosed) {
    door->Close();
  } else if (LevelManager::Instance()->HasNeededKeys()) {
    door->Open();
  }
}

void KeyDetector::HitDoorHandle(engine::Collider* target) {
  engine::Transform* parent = target->transform()->parent();
  Door* door = parent ? parent->GetComponent<Door>() : nullptr;
  if (!door || !door->UseRaycast || !door->CanClick) return;
  if (!door->IsClosed) {
    door->Close();
  } else if (!door->NeedKey || LevelManager::Instance()->HasNeededKeys()) {
    door->Open();
  }
}

void KeyDetector::HitCase(engine::Collider* target) {
  // Searched at the top of the hierarchy, so the tapped collider may sit at any depth below the
  // handler.
  auto* box = target->transform()->root()->GetComponent<BoxLikeHandler>();
  if (!box) return;
  box->StartCoroutine(box->IsClosed ? box->Open() : box->Close());
}

void KeyDetector::HitPillow(engine::Collider* target) {
  engine::Transform* parent = target->transform()->parent();
  auto* sofa = parent ? parent->GetComponent<SofaHandler>() : nullptr;
  if (!sofa || !sofa->CanClick) return;
  const int i = target->transform()->GetSiblingIndex();
  // Open and Close take no argument, so the tapped index is handed over here first. An index past
  // the list is stored too: 3 with three Pillows stays, and nothing moves.
  sofa->ActivePillowIndex = i;
  // A pillow's sibling index is its place in Pillows only when no other kind of
  // child comes first; past the list there is no pillow to move.
  if (i < 0 || i >= static_cast<int>(sofa->Pillows.size())) return;
  sofa->StartCoroutine(sofa->Pillows[static_cast<std::size_t>(i)].IsClosed ? sofa->Open() : sofa->Close());
}

}  // namespace ravo_games
