// The interaction side of the interface: the door handler button, the closet
// panel and the key panel.

#include <algorithm>

#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/framework/game_event_manager.h"
#include "game/framework/sound_manager.h"
#include "game/level/level_manager.h"
#include "game/level/ui_manager.h"
#include "game/objects/closet_handeler.h"
#include "game/objects/door.h"

namespace ravo_games {

namespace {
engine::Button* ButtonOn(engine::GameObject* object) {
  return object ? object->GetComponent<engine::Button>() : nullptr;
}
// A leaf that is absent or carries no Door gives null.
Door* DoorOn(const engine::WeakRef<engine::Transform>& leaf) { return leaf ? leaf->GetComponent<Door>() : nullptr; }
}  // namespace

void UIManager::InitDoorEvents() {
  if (DoorHandler) DoorHandler->SetActive(false);
  // The string is the key by which Invoke finds this function in _DoorHandlerButton; both must
  // stay the same.
  RegisterInvokable("ChangeDoorHandlerUI", [this] { ChangeDoorHandlerUI(); });
  AddClick(DoorHandler.Get(), "DoorHandler", [this] { _DoorHandlerButton(); });
  GameEventManager* bus = GameEventManager::Instance();
  bus->onDoorWayTriggerEnter.Add(this, &UIManager::SetFacingDoor);
  bus->onDoorWayTriggerExit.Add(this, &UIManager::HideDoorHandler);
  bus->onDoorShake.Add(this, &UIManager::DoorHandleerStatue);
}

void UIManager::InitKeyPanel() {
  if (!KeyPanel) return;
  const int slots = KeyPanel->childCount();
  // All slots go dark first, because the level before may have needed more keys than this one.
  for (int i = 0; i < slots; ++i) KeyPanel->GetChild(i)->gameObject()->SetActive(false);
  const int needed = LevelManager::Instance()->GetCurrentLevelKeyNeeded();
  if (needed > slots)
    engine::Log::Warning("UIManager: the key panel has " + std::to_string(slots) + " slots for " +
                         std::to_string(needed) + " keys");
  lastActiveKeyId = 0;
  for (int i = 0; i < needed && i < slots; ++i) {
    KeyPanel->GetChild(i)->gameObject()->SetActive(true);
    SetKeySlotColor(i, noKeyColor);
    ++lastActiveKeyId;
  }
  // Keys carried over from the last level show lit.
  const int held = invetory && invetory->key ? invetory->key->count : 0;
  // With 3 keys needed and 1 held, slot 0 turns white and _litKeySlots ends at 1, so the next key
  // collected lights slot 1.
  _litKeySlots = 0;
  while (_litKeySlots < std::min(held, lastActiveKeyId)) SetKeySlotColor(_litKeySlots++, engine::Color::white());
}

void UIManager::InitKeyEvents() { GameEventManager::Instance()->onKeyCollected.Add(this, &UIManager::ChangeKeyStatue); }

void UIManager::ChangeKeyStatue() {
  // A key beyond the slots shown lights nothing and leaves the count as it is.
  if (_litKeySlots < lastActiveKeyId) SetKeySlotColor(_litKeySlots++, engine::Color::white());
}

void UIManager::SetKeySlotColor(int index, const engine::Color& color) {
  if (!KeyPanel || index < 0 || index >= KeyPanel->childCount()) return;
  if (auto* image = KeyPanel->GetChild(index)->GetComponent<engine::Image>()) image->color = color;
}

void UIManager::InitClosetEvents() {
  if (ClosetDoorHandler) ClosetDoorHandler->SetActive(false);
  // The child's number is also the leaf's Door index: 0 is left, 1 is right.
  // _SetCloseBtnInteractible relies on this match.
  AddClick(Child(ClosetDoorHandler.Get(), 0), "ClosetDoorHandler child 0", [this] { _ClosetDoorHandlerButton(false); });
  AddClick(Child(ClosetDoorHandler.Get(), 1), "ClosetDoorHandler child 1", [this] { _ClosetDoorHandlerButton(true); });
  GameEventManager* bus = GameEventManager::Instance();
  bus->onClosetWayTriggerEnter.Add(this, &UIManager::_SetFacingDoors);
  bus->onClosetWayTriggerExit.Add(this, &UIManager::_HideClosetDoorHandler);
  bus->onClosetBtnClicked.Add(this, &UIManager::_SetCloseBtnInteractible);
}

void UIManager::SetFacingDoor(Door* door) {
  if (DoorHandler) DoorHandler->SetActive(true);
  FacingDoor = door;
}

void UIManager::HideDoorHandler() {
  if (DoorHandler) DoorHandler->SetActive(false);
}

// Door::Shake sends false as it begins and true as it ends, so the button cannot start a second
// shake over the first.
void UIManager::DoorHandleerStatue(bool interactible) {
  if (engine::Button* button = ButtonOn(DoorHandler.Get())) button->interactable = interactible;
}

void UIManager::_DoorHandlerButton() {
  Door* door = FacingDoor.Get();
  // CanClick is false while the door swings, so a press in mid-swing is dropped. Shake leaves
  // CanClick alone and relies on the button being off instead.
  if (!door || !door->CanClick) return;
  SoundClipsNames clip = SoundClipsNames::DOOR_CLOSE;
  if (door->IsClosed) {
    if (door->NeedKey) {
      LevelManager* levels = LevelManager::Instance();
      if (!levels->CanOpenTheDoor()) {
        // The routine runs on this component, not on the door. The return skips the sound and the
        // refresh, since the door stays closed.
        StartCoroutine(door->Shake());
        return;
      }
      door->Open();
      // Open only starts the swing, so the passage to the next level begins before the door has
      // finished turning.
      levels->NextLevel();
    } else {
      door->Open();
    }
    clip = SoundClipsNames::DOOR_OPEN;
  } else {
    door->Close();
  }
  SoundManager::Instance()->PlayOneShot(AudioSourcesNames::PLAYER, clip);
  // IsClosed changes when the swing ends, not at the press, so reading it at once would give the
  // old state.
  Invoke("ChangeDoorHandlerUI", kDoorHandlerRefreshDelay);
}

void UIManager::ChangeDoorHandlerUI() {
  // The door is looked up now, not remembered from the press: if the player has entered another
  // door way meanwhile, the refresh shows that door's state.
  Door* door = FacingDoor.Get();
  if (!door) return;
  const bool closed = door->IsClosed;
  if (engine::GameObject* icon = Child(DoorHandler.Get(), 0))
    if (auto* image = icon->GetComponent<engine::Image>()) image->sprite = closed ? doorClose : doorOpen;
  if (engine::GameObject* label = Child(DoorHandler.Get(), 1))
    if (auto* text = label->GetComponent<engine::Text>()) text->text = closed ? "Close" : "Open";
}

void UIManager::_SetFacingDoors(ClosetHandeler* closet) {
  if (ClosetDoorHandler) ClosetDoorHandler->SetActive(true);
  if (!closet) return;
  // A missing leaf stores null over the leaf of the closet visited before, so its button does
  // nothing instead of moving a door elsewhere.
  FacingRDoor = DoorOn(closet->RDoor);
  FacingLDoor = DoorOn(closet->LDoor);
}

void UIManager::_HideClosetDoorHandler() {
  if (ClosetDoorHandler) ClosetDoorHandler->SetActive(false);
}

void UIManager::_SetCloseBtnInteractible(bool statue, std::int32_t doorIndex) {
  // An index with no matching child finds no button and is ignored.
  if (engine::Button* button = ButtonOn(Child(ClosetDoorHandler.Get(), doorIndex))) button->setEnabled(statue);
}

void UIManager::_ClosetDoorHandlerButton(bool isRight) {
  engine::Log::Info(isRight ? "right" : "left");
  // CanClick is not tested here: a swinging leaf has its button switched off through
  // onClosetBtnClicked until the swing ends.
  Door* door = isRight ? FacingRDoor.Get() : FacingLDoor.Get();
  if (!door) return;
  if (door->IsClosed)
    door->Open();
  else
    door->Close();
}

}  // namespace ravo_games
