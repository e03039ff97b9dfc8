#pragma once
// The frame-statistics overlay a tester switches on (keyhouse --stats, or the
// settings panel): frames a second, the median frame of the last second in
// milliseconds with its phases, draw calls, and the phase that costs most.
// Off by default; while off nothing of it exists, so it costs nothing.

#include <array>
#include <cstddef>

#include "engine/core/component.h"
#include "engine/core/object_life.h"
#include "engine/core/phase.h"

namespace engine {

class Run;
class Text;

/// What the overlay shows, worked out from the frames of the last second.
struct FrameStatsFigures {
  double fps = 0;
  double frameMs = 0;  ///< the median frame of the last second
  /// The phases of that same frame, so they add up to frameMs.
  std::array<double, static_cast<std::size_t>(Phase::Count)> phaseMs{};
  Phase costliest = Phase::Input;
  int drawCalls = 0;  ///< scene and interface, last frame drawn
};

/// Keeps the last second of frame profiles and writes the figures into its text.
class FrameStatsOverlay : public Component {
 public:
  /// [Limit: frames] the most frames the last second holds; beyond it, the last kWindow.
  static constexpr std::size_t kWindow = 240;

  WeakRef<Text> label;

  void Update() override;
  const FrameStatsFigures& figures() const { return figures_; }

  /// Shows or hides the overlay in `run` (it stays across scene loads). Hiding
  /// destroys it; a run forced on by the command line ignores a hide.
  static void SetShown(Run& run, bool shown);
  /// The command line's --stats: shown for the whole run, whatever the settings say.
  static void ForceOn(Run& run);
  static bool Shown(Run& run);

 private:
  struct Sample {
    double stamp;  ///< unscaled time when it was taken, seconds
    double delta;  ///< the frame's unscaled length, seconds
    double totalMicros;
    std::array<double, static_cast<std::size_t>(Phase::Count)> micros;
  };
  void Take();
  void Work();
  void Write();

  std::array<Sample, kWindow> samples_{};
  std::size_t next_ = 0, count_ = 0;
  std::array<std::size_t, kWindow> order_{};
  FrameStatsFigures figures_;
  char buffer_[512] = {};
};

}  // namespace engine
