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

}  // namespace ravo_games
