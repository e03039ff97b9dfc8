#pragma once
// Every preference key the game stores, all integers.

#include "game/framework/int_setting.h"

namespace ravo_games {

/// Index of the level to play; 0 when absent.
inline constexpr const char* kCurrentLevelIdKey = "currentLevelId";
/// 1 once the opening cutscene has been seen, back to 0 when a level is completed; 0 when absent.
inline constexpr const char* kIsFirstTimeKey = "IsFirstTime";
/// Character chosen in the menu; 1 when absent.
inline constexpr const char* kCharacterIndexKey = "characterIndex";
inline constexpr int kCharacterIndexDefault = 1;
/// Look sensitivity: a multiplier on the player's turn rates, in percent
/// (25..300, default 100 = the rates as tuned). Read it with Utils::ReadIntSetting.
inline constexpr const char* kLookSensitivityKey = "lookSensitivity";
inline constexpr Utils::IntSetting kLookSensitivity{kLookSensitivityKey, 25, 300, 100};
/// Sound on (1) or off (0); on when absent.
inline constexpr Utils::IntSetting kSoundOn{"soundOn", 0, 1, 1};
/// Music volume in percent of the surroundings' source (0..100, default 80).
inline constexpr Utils::IntSetting kMusicVolume{"musicVolume", 0, 100, 80};
/// Frame-rate cap, 30 or 60 frames a second (default 60); other values read as the default.
inline constexpr Utils::IntSetting kFrameRateCap{"frameRateCap", 30, 60, 60};
/// Left-handed controls (1): the two on-screen joysticks swap sides; 0 when absent.
inline constexpr Utils::IntSetting kLeftHanded{"leftHanded", 0, 1, 0};
/// A catch vibrates the phone (1) or not (0); when absent, on where the device
/// can vibrate (GameSettings::Load), so the range's default is not used.
inline constexpr const char* kVibrateKey = "vibrate";
/// The testers' frame-statistics overlay shown (1); off when absent.
inline constexpr Utils::IntSetting kShowStats{"showStats", 0, 1, 0};
/// Side steps (1): the walking stick's sideways axis, and A/D, step sideways; 0 when absent.
inline constexpr Utils::IntSetting kSideSteps{"sideSteps", 0, 1, 0};
/// Hints (1): after a while without a new key a button points toward one; 0 when absent.
inline constexpr Utils::IntSetting kHints{"hints", 0, 1, 0};
/// Sound cues (1): the enemy's steps, doors heard and the chase sting also shown at the screen's edge; 0 when absent.
inline constexpr Utils::IntSetting kSoundCues{"soundCues", 0, 1, 0};
/// Difficulty: 0 Practice, 1 Normal (the default), 2 Hard (difficulty.h).
inline constexpr Utils::IntSetting kDifficulty{"difficulty", 0, 2, 1};

}  // namespace ravo_games
