#pragma once
// Small dense integer per type, for tables indexed by type without hashing.

#include <cstddef>

namespace engine {

std::size_t NextTypeSlot();

/// The same number for T for the whole process; numbers start at 0 and are dense.
template <class T>
std::size_t TypeSlot() {
  static const std::size_t slot = NextTypeSlot();
  return slot;
}

}  // namespace engine
