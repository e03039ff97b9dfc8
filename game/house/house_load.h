#pragma once
// Reads the house data file (JSON). Every problem of form — a missing or
// mistyped field, a name that refers to nothing, a prefab nobody makes — is
// one message naming the file, the entry and what is wrong, e.g.
//   house.json: doors[3] "Kitchen Door": rooms[1]: no room "kichen"
// The content rules (solvable levels) are checked apart, by house_rules.h.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/house/house_data.h"

namespace house {

struct LoadResult {
  std::optional<HouseData> house;  ///< set only when there were no errors
  std::vector<std::string> errors;
};

/// Parses `text`; `file` names it in the messages.
LoadResult ParseHouse(std::string_view text, const std::string& file);
/// Reads and parses the file at `path` (a file that cannot be read is one error).
LoadResult LoadHouseFile(const std::string& path);
/// The shipped house: assets/house/house.json, found wherever the game runs from.
std::string ShippedHousePath();

/// Furniture prefabs the data may name.
bool IsKnownFurniturePrefab(std::string_view prefab);

}  // namespace house
