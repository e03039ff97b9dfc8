#pragma once
// What drives a run besides the player at the screen: a recording played back
// (--replay), the random tester (--monkey; with --autoplay, taking turns with
// the automatic player), and a recorder writing the run's
// input down (--record). Each of these runs ends with its state digest line.

#include <memory>
#include <optional>
#include <string>

#include "app_options.h"
#include "engine/core/run.h"
#include "engine/platform/driver_chain.h"
#include "engine/platform/input_player.h"
#include "engine/platform/input_recorder.h"
#include "engine/platform/recording_format.h"
#include "mixed_play.h"
#include "monkey.h"

namespace app {

class RunDrivers {
 public:
  /// Reads the recording of --replay, before the run is made; false, with a
  /// message on standard error, when it cannot be played.
  bool Load(const AppOptions& options);
  /// The recording being played, if any.
  const engine::Recording* replay() const { return replay_ ? &*replay_ : nullptr; }
  /// Starts the drivers on `run`, whose first scene `scene` is about to load
  /// (a replay's preferences and screen size are put in place first); false,
  /// with a message on standard error, when the recording cannot be written.
  bool Start(engine::Run& run, const AppOptions& options, const std::string& scene);
  /// The driver for the host; null when nothing drives the run.
  engine::FrameDriver* driver() { return chain_.empty() ? nullptr : &chain_; }
  /// Closes the recording and logs the state digest (when a driver ran);
  /// false, with a message on standard error, when the recording could not be
  /// written whole (a full disk).
  bool Finish(engine::Run& run);

 private:
  std::optional<engine::Recording> replay_;
  std::unique_ptr<engine::InputPlayer> player_;
  std::unique_ptr<Monkey> monkey_;
  std::unique_ptr<MixedPlay> mixed_;
  std::unique_ptr<engine::InputRecorder> recorder_;
  std::string recorder_path_;
  engine::DriverChain chain_;
  bool digest_ = false;
};

}  // namespace app
