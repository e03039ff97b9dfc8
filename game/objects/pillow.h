#pragma once
// One pillow of a sofa: a plain record made by the sofa at set-up.

#include "engine/core/object_life.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"

namespace ravo_games {

struct Pillow {
  /// Resting on the sofa (true at set-up); false once lifted.
  bool IsClosed = true;
  engine::WeakRef<engine::Transform> transform;
  /// The body added at set-up: kinematic while resting or lifted, dynamic while it falls.
  engine::WeakRef<engine::Rigidbody> rb;
};

}  // namespace ravo_games
