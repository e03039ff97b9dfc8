// Input recordings: what a recorder writes is what a player feeds back, frame
// for frame; a damaged recording is refused with a line naming the fault.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/platform/headless_host.h"
#include "engine/platform/input_recording.h"
#include "engine/platform/screen.h"
#include "tests/support/test_run.h"

namespace {

using engine::InputEvent;
using engine::Vec2;
using Kind = engine::InputEvent::Kind;

// One event as the game's input saw it. The pointer defaults to the mouse, so the expected lists
// below name a pointer only for the second finger.
struct Seen {
  long frame;
  Kind kind;
  Vec2 position;
  engine::KeyCode key;
  engine::PointerId pointer = engine::kMousePointer;
  bool operator==(const Seen& o) const {
    // Positions are compared exactly, without a tolerance. The fractions used in the test, such as
    // 10.25 and 11.125, are exact in binary, so a round trip through text must give back the same
    // values.
    return frame == o.frame && kind == o.kind && position == o.position && key == o.key && pointer == o.pointer;
  }
};

// What reaches the run's input, with the frame count when it arrives (the
// position only for pointer events).
void Watch(keyhouse_test::TestRun& t, std::vector<Seen>& seen) {
  auto& run = t.run();
  // The observer keeps references to the run and to the caller's vector, so both must still exist
  // whenever an event arrives.
  engine::InputState::Of(run).SetObserver([&seen, &run](const InputEvent& e) {
    const bool pointer = e.kind == Kind::PointerDown || e.kind == Kind::PointerUp || e.kind == Kind::PointerMove;
    // For keys and ReleaseAll the position and pointer are replaced with fixed values, so the
    // comparison does not depend on what those fields happen to hold.
    seen.push_back({static_cast<long>(run.GetTime().frameCount), e.kind, pointer ? e.position : Vec2(0, 0), e.key,
                    pointer ? e.pointer : engine::kMousePointer});
  });
}

std::string TempPath(const char* name) {
  return (std::filesystem::temp_directory_path() / (std::string(name) + "-" + std::to_string(::getpid()))).string();
}

TEST(InputRecording, ARecordedRunPlaysBackTheSameEventsInTheSameFramesWithTheSameFrameTimes) {
  const std::string path = TempPath("recording");
  std::vector<std::pair<long, float>> recordedTimes;
  {
    // The recording run and its recorder end with this block, so the playback below has nothing
    // but the file to go by.
    keyhouse_test::TestRun t;
    engine::InputRecorder recorder;
    std::string error;
    ASSERT_TRUE(recorder.Start(t.run(), path, "Game", {{"currentLevelId", 3}}, error)) << error;
    auto& input = engine::InputState::Of(t.run());
    // One recorded frame, in the same order as the playback loop below: BeforeFrame, then the
    // frame time, then the frame itself. Events sent before a call belong to the frame that call
    // runs.
    auto frame = [&](float seconds) {
      recorder.BeforeFrame(t.run());
      t.run().Frame(recorder.FrameSeconds(seconds));
    };
    input.PointerDown(Vec2(10.25f, 20.5f));
    frame(engine::kHeadlessFrameSeconds);
    input.PointerMove(Vec2(11.125f, -3.0f));
    input.KeyDown(engine::KeyCode::Space);
    input.PointerDown(Vec2(600, 300), 2);  // a second finger
    frame(1.0f / 30.0f);
    input.PointerMove(Vec2(610, 320), 2);
    frame(1.0f / 30.0f);
    input.PointerUp(Vec2(610, 320), 2);
    input.PointerUp(Vec2(12, 22));
    input.KeyUp(engine::KeyCode::Space);
    // Sent although both pointers and the key are already up: the recording must keep the event
    // itself, not just its effect.
    input.ReleaseAll();
    frame(engine::kHeadlessFrameSeconds);
    recorder.Finish();
  }
  std::string error;
  auto recording = engine::ReadRecording(path, error);
  // Removed before the assertion, which would leave the test early and the file behind if reading
  // failed.
  std::remove(path.c_str());
  ASSERT_TRUE(recording) << error;
  EXPECT_EQ(recording->scene, "Game");
  EXPECT_EQ(recording->frames, 4);
  EXPECT_FALSE(recording->fault);
  EXPECT_THAT(recording->prefs, ::testing::ElementsAre(std::pair<std::string, int>("currentLevelId", 3)));
  // Only changes of frame time are listed. The frames ran at the headless time, 1/30, 1/30 and the
  // headless time again, so entries stand at frames 1 and 3; frame 0 has the default and frame 2
  // keeps the time of frame 1.
  EXPECT_THAT(recording->frameTimes, ::testing::ElementsAre(std::pair<long, float>(1, 1.0f / 30.0f),
                                                            std::pair<long, float>(3, engine::kHeadlessFrameSeconds)));

  // A fresh run counts its frames from zero, which makes the frame numbers below comparable with
  // the recorded ones.
  keyhouse_test::TestRun t;
  std::vector<Seen> seen;
  Watch(t, seen);
  engine::InputPlayer player(*recording);
  std::vector<float> times;
  while (player.BeforeFrame(t.run())) {
    // Half a second is in no recorded frame, so if the player handed the caller's value through
    // instead of the recorded one, it would stand out in the list of times.
    times.push_back(player.FrameSeconds(0.5f));
    t.run().Frame(times.back());
  }
  using engine::KeyCode;
  // The first event carries frame 0 and the last ones frame 3, although the count ends at 4:
  // events arrive before their frame is counted.
  EXPECT_THAT(seen, ::testing::ElementsAre(Seen{0, Kind::PointerDown, Vec2(10.25f, 20.5f), KeyCode::None},
                                           Seen{1, Kind::PointerMove, Vec2(11.125f, -3.0f), KeyCode::None},
                                           Seen{1, Kind::KeyDown, Vec2(0, 0), KeyCode::Space},
                                           Seen{1, Kind::PointerDown, Vec2(600, 300), KeyCode::None, 2},
                                           Seen{2, Kind::PointerMove, Vec2(610, 320), KeyCode::None, 2},
                                           Seen{3, Kind::PointerUp, Vec2(610, 320), KeyCode::None, 2},
                                           Seen{3, Kind::PointerUp, Vec2(12, 22), KeyCode::None},
                                           Seen{3, Kind::KeyUp, Vec2(0, 0), KeyCode::Space},
                                           Seen{3, Kind::ReleaseAll, Vec2(0, 0), KeyCode::None}));
  EXPECT_THAT(times, ::testing::ElementsAre(engine::kHeadlessFrameSeconds, 1.0f / 30.0f, 1.0f / 30.0f,
                                            engine::kHeadlessFrameSeconds));
  EXPECT_EQ(t.run().GetTime().frameCount, 4) << "the player stops the host after the recorded frames";
}

// The name becomes part of the test's name through the generator at the end of the table, so it
// must be unique and hold only letters, digits and underscores. The error is the parser's full
// message.
struct Damaged {
  const char* name;
  std::string text;
  std::string error;
};

// GoogleTest finds this overload through the type's namespace, so it must stay beside Damaged.
// Reports then show the case's name rather than the contents of the struct, control bytes
// included.
void PrintTo(const Damaged& c, std::ostream* os) { *os << c.name; }

const std::string kHead = "keyhouse replay 2\nscene Menu\nscreen 720 1280\n";

class DamagedRecording : public ::testing::TestWithParam<Damaged> {};

TEST_P(DamagedRecording, IsRefusedWithALineThatNamesTheFault) {
  std::string error;
  EXPECT_FALSE(engine::ParseRecording(GetParam().text, error));
  // The whole message is compared, so rewording one in the parser means changing the table as
  // well.
  EXPECT_EQ(error, GetParam().error);
}

// Several cases differ from valid input by one word. A third number after "down" is a pointer in
// format 2 but an error in format 1, and "1 up 1 2 3 4" fails in format 2 because a word follows
// the pointer. Control bytes must come back escaped, as \x1b, so that printing the message cannot
// drive a terminal.
INSTANTIATE_TEST_SUITE_P(
    Recordings, DamagedRecording,
    ::testing::Values(
        Damaged{"empty", "", "is not a keyhouse recording (the first line must be \"keyhouse replay 2\")"},
        Damaged{"another_version", "keyhouse replay 3\nend 0\n", "line 1: an unknown format or version \"keyhouse replay 3\""},
        Damaged{"cut_in_a_line", kHead + "3 down 10 2", "is cut short in the middle of line 4"},
        Damaged{"cut_between_lines", kHead + "3 down 10 20\n", "is cut short: it has no end line (1 events read)"},
        Damaged{"frames_going_back", kHead + "3 down 1 2\n2 up 1 2\nend 5\n", "line 5: frame 2 comes after frame 3"},
        Damaged{"an_end_before_the_events", kHead + "9 down 1 2\nend 5\n",
                "line 5: the end (5) comes before the last event's frame"},
        Damaged{"lines_after_the_end", kHead + "end 5\n1 down 1 2\n", "line 5: text after the end line"},
        Damaged{"a_position_that_is_not_a_number", kHead + "1 down nan 2\nend 5\n",
                "line 4: \"down\" needs a position x y in pixels"},
        Damaged{"a_pointer_that_is_not_a_whole_number", kHead + "1 down 1 2 -1\nend 5\n",
                "line 4: \"down\" names a pointer that is not a whole number from 0 to 1000000"},
        Damaged{"a_word_after_the_pointer", kHead + "1 up 1 2 3 4\nend 5\n",
                "line 4: \"up\" needs a position x y in pixels"},
        Damaged{"a_pointer_in_a_one_pointer_recording", "keyhouse replay 1\nscene Menu\n1 down 1 2 3\nend 5\n",
                "line 3: \"down\" needs a position x y in pixels"},
        Damaged{"a_huge_position", kHead + "1 move 1e30 2\nend 5\n", "line 4: \"move\" needs a position x y in pixels"},
        Damaged{"an_unknown_key", kHead + "1 key-down F13\nend 5\n",
                "line 4: \"key-down\" needs a key name (W, A, S, D, Space, Up, Down, Left, Right, Escape, Return)"},
        Damaged{"a_negative_frame_time", kHead + "1 dt -0.5\nend 5\n", "line 4: \"dt\" needs a frame time from 0 to 1 second"},
        Damaged{"a_frame_count_beyond_the_limit", kHead + "end 99999999999999999999\n",
                "line 4: \"end\" needs the number of frames run"},
        Damaged{"a_screen_of_no_size", "keyhouse replay 1\nscene Menu\nscreen 0 1280\nend 1\n",
                "line 3: \"screen\" needs a width and a height from 1 to 16384 pixels"},
        Damaged{"a_NUL_byte", kHead + std::string("1 up 1 2\0\nend 5\n", 15), "line 4: holds a NUL byte"},
        Damaged{"no_scene", "keyhouse replay 1\nend 0\n", "names no start scene (a \"scene\" line)"},
        Damaged{"eleven_fingers_held_at_once",
                kHead + [] {
                  std::string fingers;
                  for (int id = 1; id <= 11; ++id) fingers += "1 down 10 10 " + std::to_string(id) + "\n";
                  return fingers;
                }() + "end 5\n",
                "line 14: 11 pointers held down at once; a phone follows at most 10"},
        Damaged{"control_bytes_in_an_event", kHead + "1 \x1b[2J\x07 5\nend 5\n", "line 4: an unknown event \"\\x1b[2J\\x07\""},
        Damaged{"control_bytes_in_the_head", "keyhouse replay 2\x1b]0;owned\x07\nend 0\n",
                "line 1: an unknown format or version \"keyhouse replay 2\\x1b]0;owned\\x07\""}),
    [](const ::testing::TestParamInfo<Damaged>& c) { return std::string(c.param.name); });

TEST(InputRecording, TenFingersHeldAndLetGoAgainAndAgainAreRead) {
  std::string text = kHead;
  // Rounds 1 and 2 press fingers that are still down. That makes thirty "down" lines but only ten
  // different pointers, so the limit must count pointers held, not presses.
  for (int round = 0; round < 3; ++round)
    for (int id = 1; id <= 10; ++id) text += std::to_string(round) + " down 1 1 " + std::to_string(id) + "\n";
  // One release lets go of all ten. Without it counting as such, the presses in frame 4 would not
  // be starting from empty hands.
  text += "3 release\n";
  // Here each finger goes up before the next comes down, so "up" has to free its place too.
  for (int id = 1; id <= 10; ++id) text += "4 down 1 1 " + std::to_string(id) + "\n4 up 1 1 " + std::to_string(id) + "\n";
  std::string error;
  EXPECT_TRUE(engine::ParseRecording(text + "end 5\n", error)) << error;
}

// The window opens after the recorder starts: the head holds the size the
// first frame has, not the size asked for before.
TEST(InputRecording, TheHeadHoldsTheScreenSizeOfTheFirstFrame) {
  const std::string path = TempPath("recording-size");
  {
    keyhouse_test::TestRun t;
    // The size at the time the recorder starts. It differs from the later one in both width and
    // height, so a stale value in either would show.
    engine::Screen::SetSize(720, 1280);
    engine::InputRecorder recorder;
    std::string error;
    ASSERT_TRUE(recorder.Start(t.run(), path, "Game", {}, error)) << error;
    engine::Screen::SetSize(1024, 600);  // the window as it opened
    // This event comes before the first BeforeFrame, so the recorder already has something to
    // record while the head must still end up with the size of the first frame.
    engine::InputState::Of(t.run()).PointerDown(Vec2(5, 5));
    recorder.BeforeFrame(t.run());
    t.run().Frame(engine::kHeadlessFrameSeconds);
    // True means that the whole recording was written; the death test below covers the other
    // outcome.
    EXPECT_TRUE(recorder.Finish());
  }
  std::string error;
  auto recording = engine::ReadRecording(path, error);
  std::remove(path.c_str());
  ASSERT_TRUE(recording) << error;
  EXPECT_EQ(recording->width, 1024);
  EXPECT_EQ(recording->height, 600);
}

TEST(InputRecording, ADeviceIsRefusedBeforeItIsRead) {
  std::string error;
  // Reading /dev/zero never reaches an end, so the kind of file has to be checked before its
  // contents are read.
  EXPECT_FALSE(engine::ReadRecording("/dev/zero", error));
  EXPECT_EQ(error, "is not a regular file");
}

#if GTEST_HAS_DEATH_TEST
// A disk that fills up mid-run: the recording is cut short where the writes
// failed, the game goes on, and the recorder says so at its end.
[[noreturn]] void RecordPastAFileSizeLimit(const std::string& path) {
  // By default this signal ends the process, and the recorder would never get to see the failed
  // write.
  std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails with EFBIG instead
  rlimit small;
  // Lowering the hard limit as well cannot be undone by an ordinary process, so this function may
  // only run in the child process of a death test.
  small.rlim_cur = small.rlim_max = 4096;
  setrlimit(RLIMIT_FSIZE, &small);
  keyhouse_test::TestRun t;
  engine::InputRecorder recorder;
  std::string error;
  // Exit code 2 keeps a recorder that could not start apart from the expected failure, which ends
  // with 3.
  if (!recorder.Start(t.run(), path, "Game", {}, error)) std::exit(2);
  // No frame runs, so the events all fall in frame 0. Even a line as short as "0 move 0 1" takes
  // 11 bytes with its newline, so 2000 of them come to at least 22000 bytes, well past the limit
  // of 4096.
  for (int i = 0; i < 2000; ++i) engine::InputState::Of(t.run()).PointerMove(Vec2(static_cast<float>(i), 1));
  const bool whole = recorder.Finish();
  // The death test matches its pattern against standard error, so the recorder's message has to be
  // printed there before the exit.
  std::fprintf(stderr, "%s\n", recorder.writeError().c_str());
  std::exit(whole ? 0 : 3);
}

// GoogleTest runs suites whose names end in DeathTest before the others, so the suffix is more
// than a label.
TEST(InputRecordingDeathTest, AWriteThatFailsMidRunIsReportedAtTheEnd) {
  const std::string path = TempPath("recording-full");
  // The call runs in a child process, so the file size limit and the ignored signal do not touch
  // the other tests. "File too large" is the system's text for EFBIG.
  EXPECT_EXIT(RecordPastAFileSizeLimit(path), ::testing::ExitedWithCode(3), "File too large");
  // The child exits without removing its file, so the parent does it.
  std::remove(path.c_str());
}
#endif

// A recording made when the game followed one pointer only: its pointer lines
// name none, and play back as the mouse, the primary pointer.
TEST(InputRecording, AOnePointerRecordingPlaysBackAsThePrimaryPointer) {
  std::string error;
  auto r = engine::ParseRecording(
      "keyhouse replay 1\nscene Game\nscreen 720 1280\n0 down 100 200\n1 move 120 260\n2 up 120 260\nend 4\n", error);
  ASSERT_TRUE(r) << error;
  ASSERT_EQ(r->events.size(), 3u);
  for (const auto& e : r->events) EXPECT_EQ(e.event.pointer, engine::kMousePointer);

  keyhouse_test::TestRun t;
  auto& input = engine::InputState::Of(t.run());
  engine::InputPlayer player(*r);
  std::vector<std::string> frames;
  while (player.BeforeFrame(t.run())) {
    // The frame runs before the input is read, because pressed and released hold for the current
    // frame only.
    t.run().Frame(player.FrameSeconds(0));
    const Vec2 p = input.pointerPosition();
    frames.push_back(std::to_string(input.pointerPressedThisFrame()) + std::to_string(input.pointerHeld()) +
                     std::to_string(input.pointerReleasedThisFrame()) + " " + std::to_string(int(p.x)) + "," +
                     std::to_string(int(p.y)));
  }
  // Each entry gives pressed, held and released as digits, then the position. Frame 0 is pressed
  // and held (110), frame 1 only held at the moved position (010), frame 2 released (001). Frame 3
  // has no event but still runs, since the end line says 4, and the position stays.
  EXPECT_THAT(frames, ::testing::ElementsAre("110 100,200", "010 120,260", "001 120,260", "000 120,260"));
}

TEST(InputRecording, ARecordingEndedByAFaultSaysSoAndPlaysUpToTheFaultyFrame) {
  std::string error;
  // The end line carries both the count and the fault mark. Its 3 stands for frames 0 to 2, so the
  // press in frame 2 is still inside the recording, and the comment line is passed over.
  auto r = engine::ParseRecording(kHead + "# written by a run that crashed\n2 down 5 5\nend 3 fault\n", error);
  ASSERT_TRUE(r) << error;
  EXPECT_TRUE(r->fault);
  EXPECT_EQ(r->frames, 3);
}

}  // namespace
