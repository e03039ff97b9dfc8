#include "engine/audio/audio_source.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/audio/audio_device.h"
#include "engine/core/time.h"
#include "tests/support/test_run.h"

namespace {

using engine::AudioClip;
using engine::AudioSource;

// A folder of this test process's own, since test programs run side by side.
std::filesystem::path Scratch() {
  const auto dir = std::filesystem::temp_directory_path() / ("keyhouse_audio_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  return dir;
}

// Writes a mono 16-bit WAV of `samples` samples at `rate` (a quiet square tone).
std::string WriteWav(const std::string& name, int samples, int rate) {
  const auto path = Scratch() / (name + ".wav");
  std::ofstream out(path, std::ios::binary);
  auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  const std::uint32_t bytes = static_cast<std::uint32_t>(samples) * 2;
  out.write("RIFF", 4);
  u32(36 + bytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(static_cast<std::uint32_t>(rate));
  u32(static_cast<std::uint32_t>(rate) * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(bytes);
  for (int i = 0; i < samples; ++i) u16(static_cast<std::uint16_t>((i / 50) % 2 ? 2000 : -2000));
  return path.string();
}

class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tone = AudioClip::Load(WriteWav("tone", 11025, 22050));  // 0.5 s
    drone = AudioClip::Load(WriteWav("drone", 22050, 22050));  // 1 s
    ASSERT_TRUE(tone && drone);
    source = engine::GameObject::Create("Speaker")->AddComponent<AudioSource>();
  }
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
  for (const auto& l : t.Lines()) lines += l.rfind("Audio: cannot load clip ", 0) == 0;
  EXPECT_EQ(lines, 2);
  EXPECT_TRUE(t.Lines()[0].find("no/such/clip.wav") != std::string::npos);
}

TEST_F(AudioTest, TheDummyDeviceOpensAndMixesWhatASourcePlays) {
  source->clip = drone;
  source->loop = true;
  source->Play();
  EXPECT_TRUE(engine::AudioDevice::Get().IsOpen());
  EXPECT_GE(Mix_Playing(-1), 1);
  source->Stop();
  EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(AudioTest, APlayedClipRunsForItsLengthUnlessItLoops) {
  source->clip = tone;
  source->Play();
  t.StepSeconds(0.4);
  EXPECT_TRUE(source->isPlaying());
  t.StepSeconds(0.2);
  EXPECT_FALSE(source->isPlaying());

  engine::Time::setTimeScale(0);  // sound runs in real time, not game time
  source->Play();
  t.StepSeconds(0.6);
  EXPECT_FALSE(source->isPlaying());

  source->loop = true;
  source->Play();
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
  t.StepSeconds(2.0);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(source->playingClip(), drone);
  EXPECT_EQ(source->clip, drone);

  ASSERT_EQ(source->Trace().size(), 2u);
  const auto& loop = source->Trace()[0];
  const auto& shot = source->Trace()[1];
  EXPECT_EQ(loop.clip, "drone");
  EXPECT_FALSE(loop.oneShot);
  EXPECT_TRUE(loop.loop);
  EXPECT_EQ(shot.clip, "tone");
  EXPECT_TRUE(shot.oneShot);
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
  engine::AudioDevice::Get().UseDriver("no-such-driver");
  auto clip = AudioClip::Load(WriteWav("silent", 4410, 22050));  // 0.2 s
  ASSERT_NE(clip, nullptr);
  EXPECT_FLOAT_EQ(clip->length(), 0.2f);
  auto* source = engine::GameObject::Create("Speaker")->AddComponent<AudioSource>();
  source->clip = clip;
  source->Play();
  source->PlayOneShot(clip);
  t.Step(2);
  source->Play();

  EXPECT_FALSE(engine::AudioDevice::Get().IsOpen());
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(source->Trace().size(), 3u);
  int lines = 0;
  for (const auto& l : t.Lines()) lines += l.rfind("Audio: no audio device (", 0) == 0;
  EXPECT_EQ(lines, 1);
}

}  // namespace
