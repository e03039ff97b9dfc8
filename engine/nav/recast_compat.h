#pragma once
// Recast releases differ in what rcRasterizeTriangles returns: Debian's tells
// whether it succeeded, the older copy the web build carries returns nothing
// (and so cannot fail). RasterizeTriangles reads the same for both.

#include <Recast.h>

#include <type_traits>
#include <utility>

namespace engine {

template <class... Args>
bool RasterizeTriangles(Args&&... args) {
  if constexpr (std::is_void_v<decltype(rcRasterizeTriangles(std::forward<Args>(args)...))>) {
    rcRasterizeTriangles(std::forward<Args>(args)...);
    return true;
  } else {
    return rcRasterizeTriangles(std::forward<Args>(args)...);
  }
}

}  // namespace engine
