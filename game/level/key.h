#pragma once
// The key counter of the current level: a shared record outside every scene,
// so a scene load does not reset it (the tap dispatcher clears it when it
// first becomes active).

#include <cstdint>

namespace ravo_games {

struct Key {
  /// Keys collected in the current level.
  std::int32_t count = 0;
};

}  // namespace ravo_games
