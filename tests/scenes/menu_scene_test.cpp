// The menu scene as registered: the first scene of a run, its way into the
// game, its settings, privacy screen and the tester's way to the ads test scene;
// and the settings as the pause panel reaches them.

#include <gtest/gtest.h>

#include <string>

#include "ads/controller/ads_config_state.h"
#include "ads/controller/ads_controller.h"
#include "engine/core/preferences.h"
#include "engine/core/time.h"
#include "engine/platform/input.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "game/level/set_character_sprite.h"
#include "game/framework/sound_manager.h"
#include "game/level/ui_manager.h"
#include "game/player/character_controller.h"
#include "engine/audio/audio_source.h"
#include "scenes/character_art.h"
#include "scenes/scene_catalog.h"
#include "tests/support/test_run.h"

namespace {

using engine::Vec2;

// Each test starts from a fresh run that already stands in the default scene, one frame in. The
// helpers find widgets by object name and press them at the centre of their drawn rectangle, so a
// test goes through the same input path as a finger on the screen. Results are then read from
// three places: the active scene's name, whether an object is active in the hierarchy, and the
// stored preferences. Tests that need the game scene either tap their way into it or load it
// directly over the menu.
class MenuScene : public ::testing::Test {
 protected:
  MenuScene() {
    // Registration has to come first, because the load below finds its scene by name among the
    // registered ones.
    scenes::RegisterAll(t.run());
    t.run().LoadSceneNow(scenes::DefaultSceneName());
    t.Step();
  }
  /// The live object named `name` (active or not), or null.
  static engine::GameObject* Find(const std::string& name) {
    // The first match wins, so a name used twice in the scene yields whichever object the run
    // lists first.
    for (auto* o : engine::Run::Current().AllObjects())
      if (o->name() == name) return o;
    return nullptr;
  }
  static Vec2 CentreOf(const std::string& name) {
    engine::GameObject* o = Find(name);
    // A non-fatal check, because the fatal ASSERT forms cannot be used in a function that returns
    // a value. A missing object is reported by name, and the point (-1, -1), off the screen, is
    // returned so that the test can carry on without dereferencing null.
    EXPECT_NE(o, nullptr) << name;
    return o ? o->GetComponent<engine::Graphic>()->ScreenRect().center() : Vec2(-1, -1);
  }
  // Time runs while the pointer is down, so components see a held press of the given length. The
  // last step gives them a frame in which to see the release.
  void Hold(Vec2 at, double seconds) {
    input().PointerDown(at);
    t.StepSeconds(seconds);
    input().PointerUp(at);
    t.Step();
  }
  /// Taps the middle of the widget named `name`, as a player would.
  void Tap(const std::string& name) {
    t.Tap(CentreOf(name));
  }
  // Asks for the state in the hierarchy, so a widget under a hidden panel counts as hidden even if
  // its own flag is on. A name that no object bears also gives false.
  bool Shown(const std::string& name) {
    engine::GameObject* o = Find(name);
    return o && o->activeInHierarchy();
  }
  engine::InputState& input() { return engine::InputState::Of(t.run()); }
  const std::string& Scene() { return t.run().ActiveSceneName(); }

  keyhouse_test::TestRun t;
};

TEST_F(MenuScene, TheMenuIsBuildIndexZeroAndWhereARunStarts) {
  EXPECT_EQ(scenes::DefaultSceneName(), "Menu");
  // The build index matters as well as the name: 0 is the menu and 1 the game, and the demo scene
  // must come after both.
  EXPECT_EQ(t.run().FindScene(0)->name, "Menu");
  EXPECT_EQ(t.run().FindScene(1)->name, "Game");
  ASSERT_NE(t.run().FindScene("AC_TestScene"), nullptr);
  ASSERT_NE(t.run().FindScene("Demo"), nullptr);
  EXPECT_GT(t.run().FindScene("Demo")->buildIndex, 1);
  EXPECT_EQ(Scene(), "Menu");
  EXPECT_TRUE(Shown("PlayButton"));
  EXPECT_EQ(Find("AdsController"), nullptr) << "the menu holds no advertising loader";
}

// The stored index ties the two scenes together: the tap on Cleo writes 2, and the portrait in the
// game must then show entry 2 of the character textures. The fallback of -1 tells a missing
// preference from a stored one.
TEST_F(MenuScene, PlayThenAFaceEntersTheGameWithThatCharacter) {
  EXPECT_FALSE(Shown("CharacterSelection"));
  Tap("PlayButton");
  ASSERT_TRUE(Shown("CharacterSelection"));
  EXPECT_FALSE(AC::AdsConfigState::Current().ADTYPE.has_value()) << "the first break of a run has nothing to show";
  Tap("Cleo");
  EXPECT_EQ(Scene(), "Game");
  EXPECT_EQ(engine::PlayerPrefs::GetInt("characterIndex", -1), 2);
  t.Step();
  auto* portrait = engine::FindObjectOfType<SetCharacterSprite>();
  ASSERT_NE(portrait, nullptr);
  EXPECT_EQ(portrait->spriteMeshRenderer->material()->mainTexture(), scenes::CharacterTextures()[2]);
}

// The stored numbers are 0 for Practice and 2 for Hard. Each tap must move the mark as well as the
// preference, so both are read after a change.
TEST_F(MenuScene, TheDifficultyBesideTheFacesStartsAtNormalAndATapStoresAnother) {
  Tap("PlayButton");
  ASSERT_TRUE(Shown("DifficultyChoice"));
  // Normal preselected, and shown so by its bar as well as its colour.
  EXPECT_TRUE(Shown("DifficultyMarkNormal"));
  EXPECT_FALSE(Shown("DifficultyMarkPractice"));
  EXPECT_FALSE(Shown("DifficultyMarkHard"));
  // The fallback of -1 comes back only if the key is absent, so this shows that the preselected
  // mark is display only and writes nothing.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("difficulty", -1), -1) << "nothing is stored before the player chooses";
  Tap("DifficultyPractice");
  EXPECT_EQ(engine::PlayerPrefs::GetInt("difficulty", -1), 0);
  EXPECT_TRUE(Shown("DifficultyMarkPractice"));
  EXPECT_FALSE(Shown("DifficultyMarkNormal"));
  Tap("DifficultyHard");
  EXPECT_EQ(engine::PlayerPrefs::GetInt("difficulty", -1), 2);
  // Closing and opening again shows the stored choice.
  Tap("SelectionBackButton");
  Tap("PlayButton");
  EXPECT_TRUE(Shown("DifficultyMarkHard"));
  // A face starts the game as before, the choice untouched.
  Tap("Cleo");
  EXPECT_EQ(Scene(), "Game");
  EXPECT_EQ(engine::PlayerPrefs::GetInt("difficulty", -1), 2);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("characterIndex", -1), 2);
}

TEST_F(MenuScene, TheSelectionsBackButtonReturnsToTheMenu) {
  Tap("PlayButton");
  Tap("SelectionBackButton");
  EXPECT_FALSE(Shown("CharacterSelection"));
  EXPECT_EQ(Scene(), "Menu");
}

// The two holds bracket the two-second threshold: 1.5 s must leave the menu in place and 2.1 s
// must leave it.
TEST_F(MenuScene, ATwoSecondPressOnTheTitleOpensTheAdsTestSceneAndItsButtonComesBack) {
  Hold(CentreOf("Title"), 1.5);
  EXPECT_EQ(Scene(), "Menu") << "a shorter press does nothing";
  // Pressed by hand and not through Hold, because the scene must change while the finger is still
  // down. The release then arrives in the new scene, at the corner, and must not get in the way of
  // the tap on its menu button.
  input().PointerDown(CentreOf("Title"));
  t.StepSeconds(2.1);
  EXPECT_EQ(Scene(), "AC_TestScene");
  input().PointerUp(Vec2(0, 0));
  t.Step();
  Tap("MenuButton");
  EXPECT_EQ(Scene(), "Menu");
}

TEST_F(MenuScene, ThePrivacyScreenOpensALinkAndGoesBack) {
  Tap("PrivacyButton");
  ASSERT_TRUE(Shown("PrivacyScreen"));
  auto* text = Find("PrivacyText")->GetComponent<engine::Text>();
  EXPECT_EQ(text->text.find("AppName"), std::string::npos) << "placeholders filled";
  // Stays at (0, 0) if no piece of the laid-out text carries link 2. If the link is split into
  // several pieces, the last one is tapped.
  Vec2 facebook(0, 0);
  for (const auto& piece : text->Layout())
    if (piece.link == 2) facebook = piece.rect.center();
  // Emptied just before the tap, so that the two lines counted below can come only from the link:
  // its number first, then the address that would have been opened.
  t.ClearLog();
  t.Tap(facebook);
  // Fatal, since the checks below index into both lines.
  ASSERT_EQ(t.Lines().size(), 2u);
  EXPECT_EQ(t.Lines()[0], "2");
  EXPECT_NE(t.Lines()[1].find("OpenURL (not opened): https://www.facebook.com/"), std::string::npos) << t.Lines()[1];
  Tap("PrivacyBackButton");
  EXPECT_FALSE(Shown("PrivacyScreen"));
}

// One tap on each control moves it by one step, and the expected numbers follow from that: music
// goes from 80 down to 70, and sensitivity ends at 125, a percentage that the character controller
// holds as 1.25. The second half loads the game scene to see that it starts from the stored
// values.
TEST_F(MenuScene, SettingsChangedInTheMenuAreStoredAndTheGameSceneSwapsTheJoysticks) {
  Tap("SettingsButton");
  ASSERT_TRUE(Shown("SettingsPanel"));
  Tap("LeftHandedButton");
  Tap("MusicLess");
  Tap("SensitivityMore");
  Tap("FrameRateButton");
  Tap("SoundButton");
  EXPECT_EQ(engine::PlayerPrefs::GetInt("leftHanded"), 1);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("musicVolume"), 70);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("lookSensitivity"), 125);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("frameRateCap"), 30);
  EXPECT_EQ(Find("MusicValue")->GetComponent<engine::Text>()->text, "70");
  Tap("SettingsCloseButton");
  EXPECT_FALSE(Shown("SettingsPanel"));

  // Loaded directly, without choosing a character, so the stored preferences are what carries the
  // settings across.
  t.run().LoadSceneNow("Game");
  t.Step();
  auto* panel = ravo_games::UIManager::Instance()->MobileControllerPanel.Get();
  // The sticks are told apart by their order under the panel: child 0 is movement and child 1
  // rotation. Screen x grows to the right, so the larger centre is the stick further right.
  const float movement = panel->transform()->GetChild(0)->gameObject()->GetComponent<engine::Graphic>()->ScreenRect().center().x;
  const float rotation = panel->transform()->GetChild(1)->gameObject()->GetComponent<engine::Graphic>()->ScreenRect().center().x;
  EXPECT_GT(movement, rotation) << "left-handed: the movement stick on the right";
  auto* sound = engine::FindObjectOfType<ravo_games::SoundManager>();
  ASSERT_NE(sound, nullptr);
  EXPECT_EQ(sound->PlayerAS->volume(), 0.0f) << "sound off from the start";
  EXPECT_EQ(sound->EnviremmentAS->volume(), 0.0f);
}

TEST_F(MenuScene, ResettingProgressAsksFirstAndThenStartsAtTheFirstLevel) {
  // Starts from a level other than 0, so that both a refused and a confirmed reset leave a visible
  // result.
  engine::PlayerPrefs::SetInt("currentLevelId", 2);
  Tap("SettingsButton");
  Tap("ResetButton");
  ASSERT_TRUE(Shown("ResetConfirmation"));
  // While it asks, the settings beside the question take no tap.
  const int music = engine::PlayerPrefs::GetInt("musicVolume", 80);
  t.Tap(CentreOf("MusicLess"));
  t.Tap(CentreOf("SoundButton"));
  // Compared with the value read before the taps, with 80 as the fallback in both reads, so an
  // unset preference compares equal to itself.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("musicVolume", 80), music);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("soundOn", 1), 1);
  ASSERT_TRUE(Shown("ResetConfirmation"));
  Tap("ResetNo");
  EXPECT_EQ(engine::PlayerPrefs::GetInt("currentLevelId"), 2);
  Tap("ResetButton");
  Tap("ResetYes");
  // The fallback of -1 makes this pass only if 0 was really written, not if the key was merely
  // removed.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("currentLevelId", -1), 0);
  EXPECT_FALSE(Shown("ResetConfirmation"));
  // A few more frames, so that a scene change set off by the confirmed reset but carried out later
  // would also be noticed.
  t.Step(3);
  EXPECT_EQ(Scene(), "Menu") << "nothing else woke up";
}

// The settings panel replaces the pause panel while it is open, and closing it must bring the
// pause panel back with time still at zero. Changes made there must reach the running game at
// once, so the live sound source and character controller are read as well as the preferences.
TEST_F(MenuScene, ThePausePanelsSettingsComeAfterItsButtonsAndCloseBackIntoThePause) {
  t.run().LoadSceneNow("Game");
  t.Step();
  auto* ui = ravo_games::UIManager::Instance();
  engine::GameObject* pause = ui->pausePanel.Get();
  // The first two places are fixed: this test itself finds the resume button as child 0 further
  // down. A new button on the pause panel has to go after them.
  EXPECT_EQ(pause->transform()->GetChild(0)->gameObject()->name(), "ContinueButton");
  EXPECT_EQ(pause->transform()->GetChild(1)->gameObject()->name(), "MenuButton");
  EXPECT_GT(Find("SettingsButton")->transform()->GetSiblingIndex(), 1);
  ui->Pause();
  t.Step();
  Tap("SettingsButton");
  EXPECT_TRUE(Shown("SettingsPanel"));
  EXPECT_FALSE(pause->activeSelf());
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  Tap("SoundButton");
  EXPECT_EQ(engine::PlayerPrefs::GetInt("soundOn", -1), 0);
  auto* sound = engine::FindObjectOfType<ravo_games::SoundManager>();
  ASSERT_NE(sound, nullptr);
  EXPECT_EQ(sound->EnviremmentAS->volume(), 0.0f) << "the music stops at once";
  Tap("SensitivityMore");
  // The same single step that stores 125 in the menu test appears here as a factor of 1.25 on the
  // controller already in the scene.
  EXPECT_FLOAT_EQ(engine::FindObjectOfType<ravo_games::CharacterController>()->lookSensitivity, 1.25f);
  Tap("SettingsCloseButton");
  EXPECT_FALSE(Shown("SettingsPanel"));
  EXPECT_TRUE(pause->activeSelf());
  EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "time still stopped";
  // Child 0 is the continue button, as checked at the start. Its centre is taken once the panel is
  // showing again, and tapping it must set time running at full speed.
  const Vec2 resume = pause->transform()->GetChild(0)->gameObject()->GetComponent<engine::Graphic>()->ScreenRect().center();
  t.Tap(resume);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

}  // namespace
