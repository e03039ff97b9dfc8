#pragma once
// The tags of tappable objects, and the other tags the objects use. A member's
// name is, letter for letter, its tag string.

#include <cstdint>
#include <string_view>

namespace ravo_games {

enum class ItemTag : std::int32_t {
  Key = 0,          ///< a collectable key
  Drawer = 1,       ///< a drawer's first child, a chest's indicator points
  Door = 2,         ///< the body of every door
  Case = 3,         ///< the lid of a lidded box
  Pillow = 4,       ///< a sofa pillow
  Door_Handle = 5,  ///< a door's handle
};

/// The tag string of `tag` ("Key", "Drawer", ...).
constexpr std::string_view TagName(ItemTag tag) {
  switch (tag) {
    case ItemTag::Key: return "Key";
    case ItemTag::Drawer: return "Drawer";
    case ItemTag::Door: return "Door";
    case ItemTag::Case: return "Case";
    case ItemTag::Pillow: return "Pillow";
    case ItemTag::Door_Handle: return "Door_Handle";
  }
  return "";
}

/// Door-way trigger volumes.
inline constexpr std::string_view kDoorTriggerTag = "Door_Trigger";
/// The player's collider.
inline constexpr std::string_view kPlayerTag = "Player";
/// The enemy's collider.
inline constexpr std::string_view kEnemyTag = "Enemy";

}  // namespace ravo_games
