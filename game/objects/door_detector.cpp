#include "game/objects/door_detector.h"

#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/nav/nav_mesh_agent.h"
#include "game/framework/game_event_manager.h"
#include "game/objects/closet_handeler.h"
#include "game/objects/door.h"
#include "game/objects/item_tag.h"

namespace ravo_games {

namespace {
template <class T>
T* OnParent(const engine::Transform* t) {
  return t->parent() ? t->parent()->GetComponent<T>() : nullptr;
}

// The enemy as a door sees it: the component on its object that offers
// "Resume" by name (its controller) and the navigation agent it walks with.
// The door halts the agent, as the controller's Stop does, and has the
// controller walk on by that name.
engine::Component* EnemyResumer(engine::GameObject* enemy) {
  for (const auto& c : enemy->components())
    if (c->Invokable("Resume")) return c.get();
  return nullptr;
}
}  // namespace

// Rearm reaches EnableTriggers through this string, so the two names must stay the same.
void DoorDetector::Awake() { RegisterInvokable("EnableTriggers", [this] { EnableTriggers(); }); }

void DoorDetector::OnTriggerEnter(engine::Collider* other) {
  if (other->CompareTag(kPlayerTag)) {
    PlayerEntered(other);
  } else if (other->CompareTag(kEnemyTag)) {
    EnemyEntered(other);
  }
}

void DoorDetector::PlayerEntered(engine::Collider* other) {
  if (triggerDetectorType == TriggerDetectorTypes::Closet) {
    GameEventManager::Instance()->OnClosetWayTriggerEnter(OnParent<ClosetHandeler>(transform()));
  } else {
    engine::Log::Info(other->gameObject()->name());
    FacingDoor = OnParent<Door>(transform());
    GameEventManager::Instance()->OnDoorWayTriggerEnter(FacingDoor.Get());
  }
  Rearm();
}

void DoorDetector::EnemyEntered(engine::Collider* other) {
  thisDoor = OnParent<Door>(transform());
  if (!thisDoor) return;  // a closet's way: no door of its own to open
  if (!EnemyHeadsThrough(other->transform()->eulerAngles().y)) return;
  // Only a shut, still door is opened: opening an open one would swing it on
  // through the wall, and one in mid-swing finishes on its own.
  if (!thisDoor->IsClosed || !thisDoor->CanClick) return;
  engine::Component* enemy = EnemyResumer(other->gameObject());
  if (enemy)
    if (auto* agent = enemy->GetComponent<engine::NavMeshAgent>()) agent->setIsStopped(true);
  thisDoor->StartCoroutine(thisDoor->OpenCoro());
  if (enemy) enemy->Invoke("Resume", kEnemyWaitSeconds);
  Rearm();
}

void DoorDetector::OnTriggerExit(engine::Collider* other) {
  // An enemy's entry raises no event, so its exit has none to undo.
  if (!other->CompareTag(kPlayerTag)) return;
  if (triggerDetectorType == TriggerDetectorTypes::Closet)
    GameEventManager::Instance()->OnClosetWayTriggerExit();
  else
    GameEventManager::Instance()->OnDoorWayTriggerExit();
}

bool DoorDetector::EnemyHeadsThrough(float yaw) const {
  // With IsInside set, a yaw of 90 passes and 270 fails; with it clear, the reverse. The yaw must
  // be in 0..360: 270 written as -90 would fit neither range.
  return IsInside ? (yaw > 45.0f && yaw < 135.0f) : (yaw > 200.0f && yaw < 315.0f);
}

void DoorDetector::Rearm() {
  HandleTriggers(false);
  Invoke("EnableTriggers", kEnableTriggersDelay);
}

void DoorDetector::HandleTriggers(bool enable) {
  engine::Transform* parent = transform()->parent();
  if (!parent || parent->childCount() == 0) return;
  for (engine::Transform* child : transform()->children())
    if (child->gameObject()->CompareTag(kDoorTriggerTag)) parent->GetChild(0)->gameObject()->SetActive(enable);
}

void DoorDetector::EnableTriggers() { HandleTriggers(true); }

}  // namespace ravo_games
