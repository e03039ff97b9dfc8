#pragma once
// HudFeedback: tells the player what the interface alone would leave to guess.
// - A shake of a locked exit says why, for a moment: "Needs exactly 2 keys —
//   you have 1" (too few or too many: only the exact number opens it).
// - A key taken says so with the count ("Key taken — 1 of 2") and the slot it
//   lit swells for a moment.
// - The door button's second line names the door whose way the player is in.
// - At a level's start after a passage, while the passed level's countdown
//   still runs and is due first, a note under the key panel says so, and when
//   this level's own clock takes over.
// - The key panel's plate is fitted to the slots the level shows.
// It only listens and shows; it changes nothing of what the interface does.

#include <cstdint>
#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/text.h"

namespace ravo_games {

class Door;

class HudFeedback : public engine::Component {
 public:
  /// Seconds a message stays.
  static constexpr float kMessageSeconds = 2.6f;
  /// Seconds the clock note stays.
  static constexpr float kClockNoteSeconds = 5.0f;
  /// Seconds a lit key slot takes to settle back from its swell.
  static constexpr float kSlotPopSeconds = 0.4f;

  /// Editor settings: the short message and the note across a passage, each
  /// on a panel of its own that is shown and hidden with it.
  engine::WeakRef<engine::GameObject> messagePanel, clockPanel;
  engine::WeakRef<engine::Text> message, clockNote;
  /// Editor setting: the door button's second line (child 2 of the door handler).
  engine::WeakRef<engine::Text> doorName;
  float keySlotPitch = 76;   ///< editor setting: canvas units from one key slot to the next
  float keyPlateMargin = 12;  ///< editor setting: plate beyond the slots, canvas units

  /// "Needs exactly 2 keys — you have 1".
  static std::string LockedExitText(int needed, int held);
  /// "Key taken — 1 of 2".
  static std::string KeyTakenText(int held, int needed);
  /// The note across a passage, given the earlier countdown's seconds left and this level's.
  static std::string ClockNoteText(std::int32_t earlierLeft, std::int32_t ownLeft);
  /// The name a door goes by on its button ("Bedroom Door").
  static std::string DoorName(const Door& door);

  void Start() override;
  void Update() override;

 private:
  void OnDoorShake(bool interactible);
  void OnKeyCollected();
  void OnDoorWay(Door* door);
  void Show(const std::string& text);
  void FitKeyPlate();
  int HeldKeys() const;

  float messageLeft_ = 0;
  float noteLeft_ = 0;
  float popLeft_ = 0;
  int popSlot_ = -1;
  std::size_t countdowns_ = 0;
  int plateSlots_ = -1;
};

}  // namespace ravo_games
