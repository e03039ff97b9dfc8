#pragma once
// Run-wide switch for the testers' overlays (the keyhouse option --debug-view):
// game code that can show why something happened (the enemy's view cone, for
// one) draws it only while this is on. Off in every fresh run.

#include "engine/core/run.h"

namespace engine {

struct DebugView {
  static bool Enabled() { return Run::Current().State<Flags>().enabled; }
  /// Takes effect for overlays built after the call (scene builds).
  static void SetEnabled(bool value) { Run::Current().State<Flags>().enabled = value; }

 private:
  struct Flags {
    bool enabled = false;
  };
};

}  // namespace engine
