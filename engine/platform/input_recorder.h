#pragma once
// Writes what the run's input does to a recording (recording_format.h), line
// by line as it happens, so a run that dies still leaves every event behind; a
// crash or a sanitizer report closes the file with an "end N fault" line.

#include <string>
#include <utility>
#include <vector>

#include "engine/platform/frame_driver.h"
#include "engine/platform/input.h"

namespace engine {

/// As a frame driver it notes each frame's time; chain it after a driver that
/// chooses the time.
class InputRecorder : public FrameDriver {
 public:
  InputRecorder() = default;
  /// Closes the file with its end line (see Finish).
  ~InputRecorder() override;
  InputRecorder(const InputRecorder&) = delete;
  InputRecorder& operator=(const InputRecorder&) = delete;

  /// Creates `path` and writes the head (scene, preferences); false, with
  /// `error`, when it cannot be written. The screen's size follows at the
  /// first frame, once a window has given it. From then on every input event
  /// of `run` is recorded. One recorder records at a time in a process.
  bool Start(Run& run, const std::string& path, const std::string& scene,
             const std::vector<std::pair<std::string, int>>& prefs, std::string& error);
  bool BeforeFrame(Run& run) override;
  float FrameSeconds(float measured) override;
  /// Writes the end line and closes the file (also done by the destructor).
  /// False when any write failed (a full disk): the recording is cut short
  /// there, and writeError() says why. The game goes on either way.
  bool Finish();
  const std::string& writeError() const { return writeError_; }

 private:
  void Write(const std::string& line);
  void WriteScreen();
  void Note(const InputEvent& e);

  Run* run_ = nullptr;
  int fd_ = -1;
  float lastSeconds_ = 0;
  bool screenWritten_ = false;
  std::string path_;
  std::string writeError_;
};

}  // namespace engine
