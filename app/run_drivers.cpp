/*
 * Sets up what feeds or records a run's input: a replayed recording, a random tester, a recorder.
 * Load comes before the run exists, so that a bad recording ends the program early; Start needs
 * the run and the name of its first scene, and main calls it before that scene is loaded. Drivers
 * join the chain in a fixed order, with the recorder at the end.
 */
#include "run_drivers.h"

#include <iostream>

#include "engine/core/log.h"
#include "engine/platform/screen.h"
#include "scenes/state_digest.h"

namespace app {

bool RunDrivers::Load(const AppOptions& options) {
  // Without --replay the recording stays unset, which Start reads as nothing to play back.
  if (options.replayPath.empty()) return true;
  std::string error;
  replay_ = engine::ReadRecording(options.replayPath, error);
  if (!replay_) {
    std::cerr << "keyhouse: --replay " << options.replayPath << ": the recording " << error << "\n";
    return false;
  }
  return true;
}

bool RunDrivers::Start(engine::Run& run, const AppOptions& options, const std::string& scene) {
  if (replay_) {
    // The run starts where the recorded one did; the player's own store is
    // not touched (the run keeps its preferences in memory).
    for (const auto& [key, value] : replay_->prefs) run.Prefs().SetInt(key, value);
    engine::Screen::SetSize(replay_->width, replay_->height);
    player_ = std::make_unique<engine::InputPlayer>(*replay_);
    chain_.Add(player_.get());
    if (replay_->fault)
      engine::Log::Warning("Replay: the recorded run ended at a fault in frame " + std::to_string(replay_->frames));
  }
  // The pair is tested first, since --monkey alone would match too; main then leaves installing
  // the automatic player to the mixed driver.
  if (options.monkey && options.autoplay) {
    mixed_ = std::make_unique<MixedPlay>(*options.monkey, options.blind);
    chain_.Add(mixed_.get());
  } else if (options.monkey) {
    monkey_ = std::make_unique<Monkey>(*options.monkey);
    chain_.Add(monkey_.get());
  }
  if (!options.recordPath.empty()) {
    recorder_ = std::make_unique<engine::InputRecorder>();
    recorder_path_ = options.recordPath;
    std::vector<std::pair<std::string, int>> prefs;
    // Taken before the scene loads, these are the starting values that a replay puts back.
    for (const auto& [key, value] : run.Prefs().Values()) prefs.emplace_back(key, value);
    std::string error;
    if (!recorder_->Start(run, options.recordPath, scene, prefs, error)) {
      std::cerr << "keyhouse: --record " << options.recordPath << ": cannot be written (" << error << ")\n";
      return false;
    }
    // Last: it notes the frame time the drivers before it chose.
    chain_.Add(recorder_.get());
  }
  // Replayed, random and recorded runs end with a state digest in the log, so a recording and its
  // playback can be compared.
  digest_ = replay_ || options.monkey || !options.recordPath.empty();
  return true;
}

// A recording that could not be written only turns the result false; the summary and the digest
// are still logged.
bool RunDrivers::Finish(engine::Run& run) {
  bool written = true;
  if (recorder_ && !recorder_->Finish()) {
    std::cerr << "keyhouse: --record " << recorder_path_ << ": cannot be written (" << recorder_->writeError()
              << "); the recording is cut short\n";
    written = false;
  }
  if (mixed_) engine::Log::Info(mixed_->Summary());
  if (digest_) engine::Log::Info(scenes::StateDigest(run));
  return written;
}

}  // namespace app
