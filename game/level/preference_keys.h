#pragma once
// Every preference key the game stores, all integers.

namespace ravo_games {

/// Index of the level to play; 0 when absent.
inline constexpr const char* kCurrentLevelIdKey = "currentLevelId";
/// 1 once the opening cutscene has been seen, back to 0 when a level is completed; 0 when absent.
inline constexpr const char* kIsFirstTimeKey = "IsFirstTime";
/// Character chosen in the menu; 1 when absent.
inline constexpr const char* kCharacterIndexKey = "characterIndex";
inline constexpr int kCharacterIndexDefault = 1;

}  // namespace ravo_games
