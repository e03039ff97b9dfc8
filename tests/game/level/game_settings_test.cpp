// The player's settings: stored as integers, read back with out-of-range
// values falling back, and applied to the sound sources and the joysticks.

#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/preferences.h"
#include "engine/platform/application.h"
#include "engine/ui/canvas.h"
#include "engine/ui/frame_stats.h"
#include "engine/ui/image.h"
#include "engine/ui/joystick.h"
#include "engine/ui/ui_factory.h"
#include "game/framework/sound_manager.h"
#include "game/level/game_settings.h"
#include "tests/support/test_run.h"

namespace {

using ravo_games::GameSettings;

// An empty store is a normal first launch, not damage: each missing key takes its default, and
// Load writes nothing to the log.
TEST(GameSettingsTest, WithNothingStoredTheDefaultsHold) {
  keyhouse_test::TestRun t;
  EXPECT_EQ(GameSettings::Load(), GameSettings{});
  EXPECT_TRUE(t.Lines().empty());
}

// Two runs share one preferences file, the first saving and the second loading, so the values
// compared at the end must have gone through the file.
TEST(GameSettingsTest, SettingsSurviveARestartThroughTheStore) {
  const std::string path = ::testing::TempDir() + "keyhouse_settings_round_trip.db";
  // A file left by an interrupted earlier run would feed old values into the first run.
  std::remove(path.c_str());
  GameSettings changed;
  changed.soundOn = false;
  changed.musicVolume = 30;
  changed.lookSensitivity = 175;
  changed.frameRateCap = 30;
  changed.leftHanded = true;
  changed.showStats = true;
  {
    // The inner scope ends the first run before the second one opens the same path.
    engine::RunSettings s;
    s.prefsPath = path;
    keyhouse_test::TestRun t(s);
    changed.Save();
  }
  engine::RunSettings s;
  s.prefsPath = path;
  keyhouse_test::TestRun t(s);
  EXPECT_EQ(GameSettings::Load(), changed);
  // Comparing structs alone would still pass if Save and Load agreed on a different key or
  // encoding. The raw reads pin both: switches are stored as 0 or 1, the others as plain integers.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("soundOn"), 0);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("musicVolume"), 30);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("lookSensitivity"), 175);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("frameRateCap"), 30);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("leftHanded"), 1);
  std::remove(path.c_str());
}

TEST(GameSettingsTest, ACorruptValueFallsBackToItsDefaultWithOneLogLine) {
  struct Case {
    const char* key;
    int stored;
  };
  // The switches get values other than 0 and 1. 101 and -1 lie just outside a volume of 0 to 100,
  // and 24 is one below the 25 that saving clamps to. The frame rate cap accepts particular values
  // rather than a range: 45 is refused although 30 and 60 are both accepted.
  const Case cases[] = {{"soundOn", 2},        {"musicVolume", 101}, {"musicVolume", -1}, {"lookSensitivity", 24},
                        {"lookSensitivity", 301}, {"frameRateCap", 45}, {"frameRateCap", 120}, {"leftHanded", -3}};
  for (const Case& c : cases) {
    // A fresh run for each case keeps the log count at one and stops the previous bad value from
    // affecting this one.
    keyhouse_test::TestRun t;
    // Writing straight to the store goes round Save, which would have corrected the value first.
    engine::PlayerPrefs::SetInt(c.key, c.stored);
    EXPECT_EQ(GameSettings::Load(), GameSettings{}) << c.key << " = " << c.stored;
    // This has to be an assertion that stops the test, because the next check reads the first log
    // line.
    ASSERT_EQ(t.Lines().size(), 1u) << c.key << " = " << c.stored;
    EXPECT_NE(t.Lines()[0].find(c.key), std::string::npos) << t.Lines()[0];
    EXPECT_EQ(engine::PlayerPrefs::GetInt(c.key), c.stored) << "the stored value is left alone";
  }
}

TEST(GameSettingsTest, SavingKeepsEachValueInItsRange) {
  keyhouse_test::TestRun t;
  GameSettings wild;
  wild.musicVolume = 150;
  wild.lookSensitivity = 10;
  // The two numbers are clamped to their nearest limit, 150 to 100 and 10 to 25, but a cap that
  // isn't allowed is replaced: 45 becomes 60.
  wild.frameRateCap = 45;
  wild.Save();
  const GameSettings stored = GameSettings::Load();
  EXPECT_EQ(stored.musicVolume, 100);
  EXPECT_EQ(stored.lookSensitivity, 25);
  EXPECT_EQ(stored.frameRateCap, 60);
}

// All three sources sit on one object and are told apart only by the SoundManager field they are
// assigned to. The joysticks mirror each other, anchored to opposite bottom corners with offsets
// of 60 and -60.
class SettingsInAScene : public ::testing::Test {
 protected:
  SettingsInAScene() {
    auto* object = engine::GameObject::Create("Sound");
    player = object->AddComponent<engine::AudioSource>();
    enemy = object->AddComponent<engine::AudioSource>();
    music = object->AddComponent<engine::AudioSource>();
    sound = object->AddComponent<ravo_games::SoundManager>();
    sound->PlayerAS = player;
    sound->TulvoAS = enemy;
    sound->EnviremmentAS = music;

    auto* canvas = engine::CreateCanvas("Canvas");
    panel = engine::CreateImage(canvas->transform(), "MobileControllerPanel", {0.5f, 0}, {0, 0}, {720, 400})
                ->gameObject();
    movement = engine::CreateJoystick(panel->transform(), "Movement", {0, 0}, {60, 80}, 260);
    rotation = engine::CreateJoystick(panel->transform(), "Rotation", {1, 0}, {-60, 80}, 260);
  }
  // Measures where the joystick ends up on screen, so the tests don't depend on how the swap is
  // done.
  float CentreX(engine::Joystick* j) { return j->ScreenRect().center().x; }

  // Members are built before the constructor body runs, so the run already exists when the body
  // creates its objects.
  keyhouse_test::TestRun t;
  engine::AudioSource *player, *enemy, *music;
  ravo_games::SoundManager* sound;
  engine::GameObject* panel;
  engine::Joystick *movement, *rotation;
};

TEST_F(SettingsInAScene, MusicVolumeReachesTheSurroundingsAndSoundOffSilencesAll) {
  GameSettings s;
  s.musicVolume = 40;
  // The volume is a percentage, so 40 becomes 0.4, and it affects only the source in
  // EnviremmentAS.
  ravo_games::ApplySound(s, *sound);
  EXPECT_FLOAT_EQ(player->volume(), 1.0f);
  EXPECT_FLOAT_EQ(enemy->volume(), 1.0f);
  EXPECT_FLOAT_EQ(music->volume(), 0.4f);
  // The music volume is still 40 here, so the zeros show that the sound switch overrides it.
  s.soundOn = false;
  ravo_games::ApplySound(s, *sound);
  EXPECT_FLOAT_EQ(player->volume(), 0.0f);
  EXPECT_FLOAT_EQ(enemy->volume(), 0.0f);
  EXPECT_FLOAT_EQ(music->volume(), 0.0f);
}

TEST_F(SettingsInAScene, LeftHandedSwapsTheJoysticksAndApplyingTwiceChangesNothingMore) {
  const float left = CentreX(movement), right = CentreX(rotation);
  ASSERT_LT(left, right);
  ravo_games::PlaceJoysticks(*panel, true);
  EXPECT_FLOAT_EQ(CentreX(movement), right);
  EXPECT_FLOAT_EQ(CentreX(rotation), left);
  // An implementation that toggled the positions would move the joysticks back on this second
  // call. The flag names the wanted side, whatever the present one is.
  ravo_games::PlaceJoysticks(*panel, true);
  EXPECT_FLOAT_EQ(CentreX(movement), right);
  ravo_games::PlaceJoysticks(*panel, false);
  EXPECT_FLOAT_EQ(CentreX(movement), left);
  EXPECT_FLOAT_EQ(CentreX(rotation), right);
}

TEST_F(SettingsInAScene, TheApplierPutsTheStoredSettingsIntoEffectAtStart) {
  engine::PlayerPrefs::SetInt("musicVolume", 50);
  engine::PlayerPrefs::SetInt("frameRateCap", 30);
  // The applier is given no references, so it has to find the scene's sound manager itself. The
  // values are stored beforehand because it reads them when it starts, in the next frame.
  engine::GameObject::Create("Settings")->AddComponent<ravo_games::SettingsApplier>();
  t.Step();
  EXPECT_FLOAT_EQ(music->volume(), 0.5f);
  EXPECT_EQ(engine::Application::targetFrameRate(), 30);
}

TEST_F(SettingsInAScene, TheFrameStatisticsFollowTheirSettingAndStayForTheNextScene) {
  EXPECT_FALSE(engine::FrameStatsOverlay::Shown(t.run())) << "off by default";
  GameSettings s;
  s.showStats = true;
  s.Save();
  ravo_games::ApplySettings(GameSettings::Load());
  t.Step();
  EXPECT_TRUE(engine::FrameStatsOverlay::Shown(t.run()));
  // The next scene builds nothing, so an overlay seen after the load can only have been carried
  // over.
  t.run().RegisterScene(7, "Next", [] {});
  t.run().LoadSceneNow("Next");
  EXPECT_TRUE(engine::FrameStatsOverlay::Shown(t.run()));
  s.showStats = false;
  // Applied without saving: ApplySettings works from the struct it is given, while the store still
  // says the statistics are shown.
  ravo_games::ApplySettings(s);
  t.Step();
  EXPECT_FALSE(engine::FrameStatsOverlay::Shown(t.run()));
}

}  // namespace
