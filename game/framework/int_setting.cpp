/*
 * Reads and writes bounded integer preferences; reading swaps an out-of-range value for the
 * default, while writing moves it to the nearest bound.
 */
#include "game/framework/int_setting.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/core/preferences.h"

namespace Utils {

int ReadIntSetting(const IntSetting& setting) {
  const int value = engine::PlayerPrefs::GetInt(setting.key, setting.defaultValue);
  if (value >= setting.min && value <= setting.max) return value;
  engine::Log::Warning("Setting " + std::string(setting.key) + " = " + std::to_string(value) + " is outside " +
                       std::to_string(setting.min) + ".." + std::to_string(setting.max) + "; using " +
                       std::to_string(setting.defaultValue));
  return setting.defaultValue;
}

int WriteIntSetting(const IntSetting& setting, int value) {
  // With a range of 0 to 100, 120 becomes 100 and -5 becomes 0. std::clamp needs min not above
  // max.
  const int stored = std::clamp(value, setting.min, setting.max);
  engine::PlayerPrefs::SetInt(setting.key, stored);
  return stored;
}

}  // namespace Utils
