/*
 * Checks clip loading, source playback and the WAV header reader with small sound files that the
 * tests write themselves. The helpers put the files in a scratch folder; a clip loaded from one is
 * hung on a source, time is stepped through the TestRun, and the source's state, its trace and the
 * logged lines are compared. The audio device is reached through one shared accessor, so a test
 * that depends on a driver names it before it plays anything. The last part skips sources and
 * hands hand-built chunks straight to ReadWavFormat.
 */
#include "engine/audio/audio_source.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/audio/audio_device.h"
#include "engine/audio/wav_format.h"
#include "engine/core/time.h"
#include "tests/support/test_run.h"

namespace {

using engine::AudioClip;
using engine::AudioSource;

// A folder of this test process's own, since test programs run side by side.
std::filesystem::path Scratch() {
  const auto dir = std::filesystem::temp_directory_path() / ("keyhouse_audio_" + std::to_string(::getpid()));
  // An existing folder is accepted here, so each helper can ask for the path at any time, even
  // after a suite's teardown has removed it.
  std::filesystem::create_directories(dir);
  return dir;
}

// Writes a mono 16-bit WAV of `samples` samples at `rate` (a quiet square tone).
std::string WriteWav(const std::string& name, int samples, int rate) {
  const auto path = Scratch() / (name + ".wav");
  std::ofstream out(path, std::ios::binary);
  // Both helpers copy a number's bytes as they lie in memory. RIFF fields are little-endian, so
  // the file is well formed on a little-endian host.
  auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  const std::uint32_t bytes = static_cast<std::uint32_t>(samples) * 2;
  out.write("RIFF", 4);
  // The RIFF size counts what follows it: 4 bytes for WAVE, 8 + 16 for the format chunk and 8 for
  // the data chunk's header make 36, then the samples.
  u32(36 + bytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(static_cast<std::uint32_t>(rate));
  // Bytes per second: one channel of 2 bytes, so 22050 Hz gives 44100. The next two fields are the
  // 2 bytes per frame and the 16 bits per sample.
  u32(static_cast<std::uint32_t>(rate) * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(bytes);
  // The sign flips every 50 samples, a period of 100, which is 220.5 Hz at a rate of 22050. The
  // cast turns -2000 into 63536, the same 16 bits.
  for (int i = 0; i < samples; ++i) u16(static_cast<std::uint16_t>((i / 50) % 2 ? 2000 : -2000));
  return path.string();
}

// The TestRun is a member, so it exists before SetUp creates the speaker object. The source is a
// plain pointer that the fixture does not delete.
class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A headless run opens no device unless one is named: SDL's dummy driver
    // runs the real mixing code without sound hardware. It mixes on a thread,
    // which the web build's test programs lack: there the sources run on the
    // silent path, which tracks them the same way.
#ifndef __EMSCRIPTEN__
    engine::AudioDevice::Get().UseDriver("dummy");
#endif
    tone = AudioClip::Load(WriteWav("tone", 11025, 22050));  // 0.5 s
    drone = AudioClip::Load(WriteWav("drone", 22050, 22050));  // 1 s
    // A fatal failure in SetUp keeps the test body from running, so the tests use both clips
    // without checking them again.
    ASSERT_TRUE(tone && drone);
    source = engine::GameObject::Create("Speaker")->AddComponent<AudioSource>();
  }
  // Runs once, after the last test of this suite, because the tests in between share the folder.
  static void TearDownTestSuite() { std::filesystem::remove_all(Scratch()); }
  keyhouse_test::TestRun t;
  std::shared_ptr<AudioClip> tone, drone;
  AudioSource* source = nullptr;
};

TEST_F(AudioTest, AClipKnowsItsNameAndLengthFromItsFile) {
  EXPECT_EQ(tone->name(), "tone");
  EXPECT_FLOAT_EQ(tone->length(), 0.5f);
  EXPECT_EQ(tone->frequency(), 22050);
  EXPECT_EQ(tone->channels(), 1);
}

TEST_F(AudioTest, AMissingOrBrokenFileIsLoggedAndGivesNoClip) {
  EXPECT_EQ(AudioClip::Load("no/such/clip.wav"), nullptr);
  const auto broken = Scratch() / "broken.wav";
  std::ofstream(broken) << "not a wave file";
  EXPECT_EQ(AudioClip::Load(broken.string()), nullptr);
  int lines = 0;
  // rfind with position 0 can match only at the start of the line, so this adds 1 for each line
  // with that prefix.
  for (const auto& l : t.Lines()) lines += l.rfind("Audio: cannot load clip ", 0) == 0;
  EXPECT_EQ(lines, 2);
  EXPECT_TRUE(t.Lines()[0].find("no/such/clip.wav") != std::string::npos);
}

TEST_F(AudioTest, TheDummyDeviceOpensAndMixesWhatASourcePlays) {
  source->clip = drone;
  source->loop = true;
  source->Play();
  EXPECT_TRUE(engine::AudioDevice::Get().IsOpen());
  // Channel -1 asks SDL_mixer for the number of playing channels, so the zero after Stop covers
  // the whole mixer and not just this source.
  EXPECT_GE(Mix_Playing(-1), 1);
  source->Stop();
  EXPECT_EQ(Mix_Playing(-1), 0);
}

// What the mixer decoded of each shipped clip (assets/audio, made by
// scripts/make_sounds) lasts as long as the clip's header says, and is heard:
// a loop padded with silence would pause at its seam, and a clip the mixer
// cannot decode would be missing.
TEST_F(AudioTest, EveryShippedClipDecodesToItsLengthAndIsNotSilent) {
  const char* root = std::getenv("KEYHOUSE_SOURCE_DIR");
  const auto folder = std::filesystem::path(root ? root : ".") / "assets" / "audio";
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  // The call returns how many times the mixer has been opened, and 0 would mean no device. The
  // values it fills in are the device's actual ones, which the length below depends on.
  ASSERT_EQ(Mix_QuerySpec(&frequency, &format, &channels), 1);
  // The buffer is read as 16-bit integers further down, which is valid only in this format.
  ASSERT_EQ(format, AUDIO_S16SYS);
  int clips = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() != ".wav") continue;
    ++clips;
    const auto clip = AudioClip::Load(entry.path().string());
    ASSERT_NE(clip, nullptr) << entry.path();
    const auto* chunk = static_cast<const Mix_Chunk*>(clip->ChunkFor(engine::AudioDevice::Get().generation()));
    ASSERT_NE(chunk, nullptr) << entry.path();
    const auto* samples = reinterpret_cast<const std::int16_t*>(chunk->abuf);
    const std::size_t count = chunk->alen / sizeof(std::int16_t);
    // The chunk is in the device's format, not the file's, so the device's rate and channel count
    // apply. With 2 channels at 44100 Hz, 88200 samples are 44100 frames, or 1 second.
    const double seconds = static_cast<double>(count / static_cast<std::size_t>(channels)) / frequency;
    EXPECT_NEAR(seconds, clip->length(), 0.001) << entry.path();
    int peak = 0;
    // Widened to int first, since the absolute value of -32768 does not fit in 16 bits.
    for (std::size_t i = 0; i < count; ++i) peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
    // A tenth of full scale is -20 dB. The integer division gives 3276, so a peak of 3277 passes.
    EXPECT_GT(peak, 32768 / 10) << entry.path() << ": the loudest sample is below -20 dB";
  }
  // Without a lower bound, a folder with no clips in it would pass with nothing checked.
  EXPECT_GE(clips, 6);
}

TEST_F(AudioTest, APlayedClipRunsForItsLengthUnlessItLoops) {
  source->clip = tone;
  source->Play();
  t.StepSeconds(0.4);
  EXPECT_TRUE(source->isPlaying());
  // The steps add up to 0.6 s, past the end of the 0.5 s tone.
  t.StepSeconds(0.2);
  EXPECT_FALSE(source->isPlaying());

  engine::Time::setTimeScale(0);  // sound runs in real time, not game time
  source->Play();
  t.StepSeconds(0.6);
  EXPECT_FALSE(source->isPlaying());

  source->loop = true;
  source->Play();
  // The time scale is still 0 here, and 3 s is six rounds of the tone.
  t.StepSeconds(3.0);
  EXPECT_TRUE(source->isPlaying());
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, AOneShotLayersOverTheLoopAndLeavesItRunning) {
  source->clip = drone;
  source->loop = true;
  source->Play();
  t.Step(3);
  source->PlayOneShot(tone);
  // Two seconds outlast both the 0.5 s shot and one pass of the 1 s drone, so only the loop can
  // still be playing.
  t.StepSeconds(2.0);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(source->playingClip(), drone);
  EXPECT_EQ(source->clip, drone);

  // Fatal on purpose: the references below index both entries.
  ASSERT_EQ(source->Trace().size(), 2u);
  const auto& loop = source->Trace()[0];
  const auto& shot = source->Trace()[1];
  EXPECT_EQ(loop.clip, "drone");
  EXPECT_FALSE(loop.oneShot);
  EXPECT_TRUE(loop.loop);
  EXPECT_EQ(shot.clip, "tone");
  EXPECT_TRUE(shot.oneShot);
  // Trace entries carry the frame of the call, and three frames were stepped between the two.
  EXPECT_EQ(shot.frame - loop.frame, 3);
  EXPECT_EQ(source->CountPlays("tone", true), 1);
}

TEST_F(AudioTest, PlayWithoutAClipOrAOneShotOfNothingDoesNothing) {
  source->Play();
  source->PlayOneShot(nullptr);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(source->Trace().empty());
}

TEST(AudioWithoutDevice, OneLineIsLoggedAndSourcesStillTrackWhatTheyPlay) {
  keyhouse_test::TestRun t;
  // SDL has no driver of this name, so opening the device fails. This test does not use the
  // fixture, which would have named the dummy driver.
  engine::AudioDevice::Get().UseDriver("no-such-driver");
  auto clip = AudioClip::Load(WriteWav("silent", 4410, 22050));  // 0.2 s
  ASSERT_NE(clip, nullptr);
  EXPECT_FLOAT_EQ(clip->length(), 0.2f);
  auto* source = engine::GameObject::Create("Speaker")->AddComponent<AudioSource>();
  source->clip = clip;
  source->Play();
  source->PlayOneShot(clip);
  t.Step(2);
  // Played again in a later frame: the trace grows to three entries, but the missing device must
  // not be logged a second time.
  source->Play();

  EXPECT_FALSE(engine::AudioDevice::Get().IsOpen());
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(source->Trace().size(), 3u);
  int lines = 0;
  for (const auto& l : t.Lines()) lines += l.rfind("Audio: no audio device (", 0) == 0;
  EXPECT_EQ(lines, 1);
}

}  // namespace

namespace {

// SDL takes its driver from SDL_AUDIODRIVER, so the variable is cleared first; a value left by the
// shell or an earlier test would count as naming one.
TEST(AudioInAHeadlessRun, NoDeviceOpensUnlessADriverIsNamedAndClipsStillKnowTheirLength) {
  ::unsetenv("SDL_AUDIODRIVER");
  keyhouse_test::TestRun t;
  auto clip = AudioClip::Load(WriteWav("headless", 22050, 22050));
  ASSERT_NE(clip, nullptr);
  EXPECT_FLOAT_EQ(clip->length(), 1.0f);
  auto* source = engine::GameObject::Create("Speaker")->AddComponent<AudioSource>();
  source->clip = clip;
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  EXPECT_FALSE(engine::AudioDevice::Get().IsOpen());
  EXPECT_TRUE(t.Lines().empty()) << "no device was wanted, so none is missed";
}

// Builds a RIFF/WAVE file from its chunks: {id, payload}.
std::string WriteChunks(const std::string& name, const std::vector<std::pair<std::string, std::string>>& chunks) {
  // The form type is part of the body because the RIFF size written below includes it.
  std::string body = "WAVE";
  for (const auto& [id, payload] : chunks) {
    const auto n = static_cast<std::uint32_t>(payload.size());
    body += id;
    body.append(reinterpret_cast<const char*>(&n), 4);
    body += payload;
    // Chunks start at even offsets, but the size field keeps the unpadded length. The three bytes
    // of "odd" take four in the file, and a reader that ignores the pad byte misses the next
    // chunk.
    if (n & 1) body += '\0';
  }
  const auto path = Scratch() / (name + ".wav");
  std::ofstream out(path, std::ios::binary);
  const auto size = static_cast<std::uint32_t>(body.size());
  out.write("RIFF", 4);
  out.write(reinterpret_cast<const char*>(&size), 4);
  out << body;
  return path.string();
}

// A format chunk: PCM, or with `tag` an encoding in blocks of `block` bytes
// (ADPCM), with the extension's samples per block when `perBlock` is not 0.
std::string Format(std::uint16_t channels, std::uint32_t rate, std::uint16_t bits, std::uint16_t tag = 1,
                   std::uint16_t block = 0, std::uint16_t perBlock = 0) {
  std::string f;
  // The argument's type sets the width of the field, so each value has to arrive as exactly 16 or
  // 32 bits.
  auto put = [&](auto v) { f.append(reinterpret_cast<const char*>(&v), sizeof v); };
  // Stereo 8-bit PCM gives 2 bytes per frame. ADPCM must pass its block size, as 1 channel of 4
  // bits would come out as 0.
  const auto align = block ? block : static_cast<std::uint16_t>(channels * bits / 8);
  put(tag);
  put(channels);
  put(rate);
  put(static_cast<std::uint32_t>(rate * align));
  put(align);
  put(bits);
  // The extension is its own size, 2, and then the sample count. Without it the chunk ends after
  // 16 bytes and the reader has to work the count out from the block size.
  if (perBlock) {
    put(std::uint16_t{2});
    put(perBlock);
  }
  return f;
}

std::string Fact(std::uint32_t samples) { return std::string(reinterpret_cast<const char*>(&samples), 4); }

// The WAVE format tags of the two ADPCM encodings.
constexpr std::uint16_t kIma = 0x11, kMs = 0x02;

TEST(WavFormatTest, TheHeaderAloneGivesTheLengthOrAReason) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> chunks;
    double seconds;  // < 0: refused
  };
  // A mono IMA block spends 4 bytes on a header that holds one sample, then packs two per byte: 1
  // + 252 * 2 = 505. The short block of 36 bytes gives 1 + 32 * 2 = 65, so 570 samples at 1000 Hz
  // last 0.57 s. An MS block has a 7-byte header with two samples: 2 + 249 * 2 = 500.
  const std::vector<Case> cases = {
      {"stereo 8-bit", {{"fmt ", Format(2, 8000, 8)}, {"data", std::string(16000, 'x')}}, 1.0},
      {"a list chunk first", {{"LIST", "odd"}, {"fmt ", Format(1, 1000, 16)}, {"data", std::string(500, 'x')}}, 0.25},
      {"no format", {{"data", std::string(100, 'x')}}, -1},
      {"no data", {{"fmt ", Format(1, 1000, 16)}}, -1},
      {"no channels", {{"fmt ", Format(0, 1000, 16)}, {"data", "xx"}}, -1},
      {"a short format", {{"fmt ", "abc"}, {"data", "xx"}}, -1},
      // ADPCM: blocks of 256 bytes hold 505 samples (IMA) or 500 (MS) of one channel.
      {"IMA ADPCM: the fact chunk's samples, not the padding of the last block",
       {{"fmt ", Format(1, 1000, 4, kIma, 256, 505)}, {"fact", Fact(750)}, {"data", std::string(512, 'x')}}, 0.75},
      {"IMA ADPCM with its fact chunk after the data",
       {{"fmt ", Format(1, 1000, 4, kIma, 256, 505)}, {"data", std::string(512, 'x')}, {"fact", Fact(750)}}, 0.75},
      {"IMA ADPCM without a fact chunk: every block, the short last one too",
       {{"fmt ", Format(1, 1000, 4, kIma, 256)}, {"data", std::string(256 + 36, 'x')}}, 0.57},
      {"stereo IMA ADPCM without a fact chunk",
       {{"fmt ", Format(2, 1000, 4, kIma, 512, 505)}, {"data", std::string(1024, 'x')}}, 1.01},
      {"MS ADPCM without a fact chunk", {{"fmt ", Format(1, 1000, 4, kMs, 256)}, {"data", std::string(512, 'x')}}, 1.0},
      {"a fact chunk of more samples than the blocks hold is not believed",
       {{"fmt ", Format(1, 1000, 4, kIma, 256, 505)}, {"fact", Fact(5000)}, {"data", std::string(256, 'x')}}, 0.505},
      {"a fact chunk of no samples is passed over",
       {{"fmt ", Format(1, 1000, 4, kIma, 256, 505)}, {"fact", Fact(0)}, {"data", std::string(256, 'x')}}, 0.505},
      {"a PCM file's fact chunk changes nothing",
       {{"fmt ", Format(1, 1000, 16)}, {"fact", Fact(10)}, {"data", std::string(500, 'x')}}, 0.25},
  };
  for (const Case& c : cases) {
    engine::WavFormat format;
    std::string reason;
    // Every case reuses one file name. Opening the stream truncates the old file, and it is closed
    // when WriteChunks returns, before the reader opens it.
    const bool ok = engine::ReadWavFormat(WriteChunks("case", c.chunks), format, reason);
    EXPECT_EQ(ok, c.seconds >= 0) << c.name << ": " << reason;
    if (ok) EXPECT_DOUBLE_EQ(format.Seconds(), c.seconds) << c.name;
    else EXPECT_FALSE(reason.empty()) << c.name;
  }
}

}  // namespace
