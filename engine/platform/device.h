#pragma once
// What the game asks of the phone itself: a short vibration, and keeping the
// screen awake while the player plays. In a phone's browser these go to the
// page (navigator.vibrate, the screen wake lock); the desktop has neither, so
// there both are noted and do nothing.

namespace engine {

class Run;

struct DeviceState {
  /// The device can vibrate: a touch screen whose browser offers vibration.
  /// Read from the page on the web; false on the desktop (tests set it).
  bool canVibrate = false;
  /// Vibrations asked for so far, and the length of the last one.
  int vibrations = 0;
  int lastVibrationMs = 0;
  /// The screen is asked to stay awake.
  bool keptAwake = false;

  static DeviceState& Of(Run& run);
};

/// Class-wide access in the style of the engine API.
struct Device {
  static bool CanVibrate();
  /// Vibrates for `milliseconds` (1..1000) where the device can; counted everywhere.
  static void Vibrate(int milliseconds);
  /// Asks the screen to stay awake (true) or lets it sleep again (false). On
  /// the web the lock is taken again when the page comes back into view.
  static void KeepAwake(bool on);
  static bool keptAwake();
};

}  // namespace engine
