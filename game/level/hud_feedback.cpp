/*
 * Turns door and key events into short texts, a swelling key slot and a door name on the button.
 * Handlers set a text or slot and start its timer; Update counts the timers down and hides or
 * settles what they govern. New countdowns are noticed by comparing the number of clocks with that
 * of the frame before. Key totals, the faced door and the clocks are read from the level and UI
 * managers at the moment of use, not kept here.
 */
#include "game/level/hud_feedback.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/ui/rect_transform.h"
#include "game/framework/game_event_manager.h"
#include "game/level/inventory.h"
#include "game/level/level_manager.h"
#include "game/level/ui_manager.h"
#include "game/objects/door.h"

namespace ravo_games {

namespace {

std::string Keys(int n) { return std::to_string(n) + (n == 1 ? " key" : " keys"); }

// Formats minutes and seconds with at least two digits each: 125 gives "02:05". Negative input
// shows as "00:00".
std::string Clock(std::int32_t seconds) {
  const std::int32_t s = std::max<std::int32_t>(seconds, 0);
  std::string text;
  auto two = [&text](std::int32_t n) {
    if (n <= 9) text += '0';
    text += std::to_string(n);
  };
  two(s / 60);
  text += ':';
  two(s % 60);
  return text;
}

void SetShown(const engine::WeakRef<engine::GameObject>& panel, bool shown) {
  if (panel && panel->activeSelf() != shown) panel->SetActive(shown);
}

}  // namespace

std::string HudFeedback::LockedExitText(int needed, int held) {
  return "Needs exactly " + Keys(needed) + " \u2014 you have " + std::to_string(held);
}

std::string HudFeedback::KeyTakenText(int held, int needed) {
  return "Key taken \u2014 " + std::to_string(held) + " of " + std::to_string(needed);
}

std::string HudFeedback::ClockNoteText(std::int32_t earlierLeft, std::int32_t ownLeft) {
  // Both clocks run down together, so the difference is what remains on the level's own clock when
  // the earlier one ends: with 30 and 100 seconds left, it shows 01:10.
  return "The last level's countdown runs on (" + Clock(earlierLeft) + ")\nAt its 00:00 this level's own clock shows " +
         Clock(ownLeft - earlierLeft);
}

std::string HudFeedback::DoorName(const Door& door) {
  // The door's own object, or the prefab's root above its leaf, carries the house's name for it.
  for (const engine::Transform* t = door.transform(); t; t = t->parent()) {
    const std::string& name = t->gameObject()->name();
    // The nearest name ending in exactly "Door" wins, starting with the door's own object.
    // "Bedroom Door" matches but "Door (1)" does not; if nothing up to the root matches, the own
    // object's name is used.
    if (name.size() >= 4 && name.compare(name.size() - 4, 4, "Door") == 0) return name;
  }
  return door.gameObject()->name();
}

void HudFeedback::Start() {
  GameEventManager* bus = GameEventManager::Instance();
  bus->onDoorShake.Add(this, &HudFeedback::OnDoorShake);
  bus->onKeyCollected.Add(this, &HudFeedback::OnKeyCollected);
  bus->onDoorWayTriggerEnter.Add(this, &HudFeedback::OnDoorWay);
  SetShown(messagePanel, false);
  SetShown(clockPanel, false);
  // Countdowns already present at start are counted here, so only later ones can raise the note.
  if (const UIManager* ui = UIManager::Instance()) countdowns_ = ui->Countdowns().size();
}

int HudFeedback::HeldKeys() const {
  const LevelManager* levels = LevelManager::Instance();
  const Inventory* inventory = levels && levels->Player ? levels->Player->GetComponent<Inventory>() : nullptr;
  // A missing manager, player, inventory or key entry all read as zero keys.
  return inventory && inventory->key ? inventory->key->count : 0;
}

void HudFeedback::Show(const std::string& text) {
  if (!message) return;
  message->text = text;
  SetShown(messagePanel, true);
  // A new message replaces the text of the current one and restarts the full time.
  messageLeft_ = kMessageSeconds;
}

void HudFeedback::OnDoorShake(bool interactible) {
  // The door button shakes only a closed door that needs the keys, when they are not exactly there.
  if (interactible) return;
  const UIManager* ui = UIManager::Instance();
  const Door* door = ui ? ui->FacingDoor.Get() : nullptr;
  if (!door || !door->NeedKey) return;
  Show(LockedExitText(LevelManager::Instance()->GetCurrentLevelKeyNeeded(), HeldKeys()));
}

void HudFeedback::OnKeyCollected() {
  const int held = HeldKeys();
  Show(KeyTakenText(held, LevelManager::Instance()->GetCurrentLevelKeyNeeded()));
  const UIManager* ui = UIManager::Instance();
  // Slots count from 0, so the second key lights slot 1. More keys than slots swell the last slot,
  // and zero keys give -1, which means no swell.
  popSlot_ = ui ? std::min(held, ui->lastActiveKeyId) - 1 : -1;
  popLeft_ = kSlotPopSeconds;
}

void HudFeedback::OnDoorWay(Door* door) {
  if (door && doorName) doorName->text = DoorName(*door);
}

void HudFeedback::FitKeyPlate() {
  const UIManager* ui = UIManager::Instance();
  // The plate is resized only when the slot count changes. With the default spacing, 3 slots give
  // 3 * 76 + 12 = 240 units.
  if (!ui || !ui->KeyPanel || ui->lastActiveKeyId == plateSlots_) return;
  plateSlots_ = ui->lastActiveKeyId;
  if (auto* rect = ui->KeyPanel->gameObject()->GetComponent<engine::RectTransform>())
    rect->sizeDelta.x = static_cast<float>(plateSlots_) * keySlotPitch + keyPlateMargin;
}

void HudFeedback::Update() {
  const float dt = engine::Time::deltaTime();
  FitKeyPlate();
  // The time is reduced only while it is positive, so the panel is hidden once, in the frame where
  // the time runs out.
  if (messageLeft_ > 0 && (messageLeft_ -= dt) <= 0) SetShown(messagePanel, false);
  if (noteLeft_ > 0 && (noteLeft_ -= dt) <= 0) SetShown(clockPanel, false);

  if (const UIManager* ui = UIManager::Instance()) {
    if (popSlot_ >= 0 && ui->KeyPanel && popSlot_ < ui->KeyPanel->childCount()) {
      popLeft_ = std::max(popLeft_ - dt, 0.0f);
      // The scale falls from 1.45 to 1 and is 1.225 halfway. Clamping the time at zero makes the
      // last step set exactly 1 before the slot is released.
      const float s = 1.0f + 0.45f * (popLeft_ / kSlotPopSeconds);
      ui->KeyPanel->GetChild(popSlot_)->setLocalScale({s, s, 1});
      if (popLeft_ <= 0) popSlot_ = -1;
    }
    // A countdown launched while an earlier one is due first: a passage's hand-over.
    const auto& clocks = ui->Countdowns();
    // The newest clock is taken as the level's own and compared with the smallest of the others.
    // With 20 seconds on an old clock and 90 on the new one the note appears; if the new one is
    // due first or at the same time, it does not.
    if (clocks.size() > countdowns_ && clocks.size() >= 2 && clockNote) {
      const std::int32_t own = *clocks.back();
      std::int32_t earlier = own;
      for (std::size_t i = 0; i + 1 < clocks.size(); ++i) earlier = std::min(earlier, *clocks[i]);
      if (earlier < own) {
        clockNote->text = ClockNoteText(earlier, own);
        SetShown(clockPanel, true);
        noteLeft_ = kClockNoteSeconds;
      }
    }
    // Updated when the number falls as well, so that a countdown launched after another has ended
    // still counts as an increase.
    countdowns_ = clocks.size();
  }
}

}  // namespace ravo_games
