#pragma once
// Input recordings: every raw input event of a run with the frame it arrived
// for, the frame times, and what the run started from (scene, screen size,
// stored preferences), so that playing it back on the headless host reaches
// the same state. A tester attaches one to a bug report.
//
// The file is text, one record a line:
//   keyhouse replay 2              first line: the format and its version
//   scene Menu                     the scene the run started in
//   screen 720 1280                the screen size in pixels, as the run's first frame had it
//   pref currentLevelId 2          one stored preference at the start (any number)
//   120 down 360 640.5             from here on, by frame: pointer down, up, move (x y pixels,
//   120 down 600 300 2             then the pointer's id: a finger; none for the mouse's, 0),
//   121 key-down W                 key-down, key-up (a key name), release (everything let go),
//   300 dt 0.0333333351            and the frame time from this frame on (seconds)
//   end 600                        last line: the frames the run ran ("end 600 fault": it
//                                  ended at a crash or a sanitizer report in its last frame)
// Version 1 recordings, made before the game followed several fingers, are read
// too: their pointer lines name no pointer and are the mouse's. The frame of an
// event is the number of frames begun before the frame that sees it. Frames start with the headless step (1/60 s) until a dt line says
// otherwise. Lines starting with # are comments.
//
// A recording is written as the run goes, each line as it happens, so a run
// that dies still leaves every event behind; a crash or a sanitizer report
// then closes the file with an "end N fault" line.
//
// At most kMaxHeldPointers pointers are held down at once (what a phone follows);
// error lines quote the recording's text with its control bytes escaped.

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/input.h"

namespace engine {

/// [Limit: bytes] the largest recording read (about a day of steady input).
inline constexpr std::size_t kMaxRecordingBytes = 256u * 1024u * 1024u;
/// [Limit: frames] the longest recording read.
inline constexpr long kMaxRecordingFrames = 1000000000;
/// [Limit: pointers] pointers held down at once: a phone follows ten fingers.
inline constexpr std::size_t kMaxHeldPointers = 10;

/// The first line of the recordings written now.
inline constexpr const char* kRecordingHead = "keyhouse replay 2";

struct RecordedEvent {
  long frame = 0;
  InputEvent event;
};

struct Recording {
  std::string scene;
  int width = 720;
  int height = 1280;
  std::vector<std::pair<std::string, int>> prefs;
  std::vector<RecordedEvent> events;
  /// (frame, seconds): the frame time from that frame on.
  std::vector<std::pair<long, float>> frameTimes;
  long frames = 0;
  /// The recorded run ended at a fault in its last frame.
  bool fault = false;
};

/// Reads a recording; nothing, with `error` saying what is wrong and where,
/// when the file cannot be read, is not a regular file, is not a recording, or
/// was cut short.
std::optional<Recording> ReadRecording(const std::string& path, std::string& error);
/// The same from the text of a file.
std::optional<Recording> ParseRecording(const std::string& text, std::string& error);

/// The name a recording uses for `key` ("W", "Space", "Escape", ...).
const char* KeyName(KeyCode key);
/// A number as a recording writes it: as many digits as give the float back.
std::string RecordingNumber(float v);
/// `text` from a recording as an error line quotes it: printable ASCII kept,
/// anything else as \xHH, at most `max` bytes of it.
std::string EscapedForLine(const std::string& text, std::size_t max = 60);

}  // namespace engine
