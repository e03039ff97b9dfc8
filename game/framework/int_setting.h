#pragma once
// Integer settings kept in the preferences, each with an allowed range and a
// default. One rule for every setting: a stored value outside its range is
// not trusted (an old build or a hand-edited file may have written it); the
// reader logs one line naming the key and the value, and answers the default.
// The stored value is left as it is, so nothing is written behind the
// player's back.
//
//   inline constexpr Utils::IntSetting kVolume{"volume", 0, 100, 80};
//   int v = Utils::ReadIntSetting(kVolume);   // 80 when absent or out of range
//   Utils::WriteIntSetting(kVolume, 120);     // stores 100

namespace Utils {

/// A stored integer preference: its key, its inclusive range and its default
/// (which lies in the range).
struct IntSetting {
  const char* key;
  int min;
  int max;
  int defaultValue;
};

/// The stored value, or the default when the key is absent. A value outside
/// [min, max] logs "Setting <key> = <value> is outside <min>..<max>; using <default>"
/// and answers the default.
int ReadIntSetting(const IntSetting& setting);

/// Stores `value` clamped to [min, max]; answers what was stored.
int WriteIntSetting(const IntSetting& setting, int value);

}  // namespace Utils
