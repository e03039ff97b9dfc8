#pragma once
// The configuration document: 36 keys, matched by exact name. Flags are JSON
// booleans, everything else JSON strings. A missing key leaves its field false
// or empty; keys not listed here are ignored.
//
// After them, the operator's six optional keys: counts (a decimal integer of 0
// or more in a JSON string, a JSON number accepted too) and flags (JSON
// booleans). Absent, or with a bad value, they stay unset, and the game
// behaves as without them.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ads/controller/operator_settings.h"

namespace AC {

struct Json_Data {
  bool Skip = false;
  std::string AppDealKey;
  std::string IronKey;
  std::string MaxId;
  std::string MaxBannerId;
  std::string MaxInterId;
  std::string MaxRewardId;
  std::string FacebookNativeUnitId;
  std::string FacebookBannerUnitId;
  std::string FacebookInterUnitId;
  std::string FacebookRewardUnitId;
  std::string AdmobBannerUnitId;
  std::string AdmobInterUnitId;
  std::string AdmobNativeUnitId;
  std::string AdmobRewardUnitId;
  std::string AdmobOpenUnitId;
  std::string YandexBannerUnitId;
  std::string YandexInterUnitId;
  std::string YandexRewardUnitId;
  std::string YandexNativeUnitId;
  std::string KeldaGameID;
  std::string KeldaBannerUnitId;
  std::string BannerType;
  std::string InterType;
  std::string NativeType;
  std::string RewardType;
  bool IsAdmobON = false;
  bool IsFacebookON = false;
  bool IsIronON = false;
  bool IsYandexON = false;
  bool IsAppoDealON = false;
  bool IsMaxON = false;
  bool IsKeldaON = false;
  bool IsMasON = false;
  std::string OneSignaleID;
  std::string PrivacyURL;
  // The operator's optional keys.
  std::optional<std::int32_t> InterstitialMinSeconds;
  std::optional<std::int32_t> InterstitialsPerRun;
  std::optional<std::int32_t> InterstitialFromLevel;
  std::optional<bool> ContinueByReward;
  std::optional<bool> HintByReward;
  std::optional<bool> ConsentPrompt;
};

/// One key whose value has the wrong JSON type, or (an operator's key) a value
/// out of its range; it is treated as missing.
struct WrongTypeKey {
  std::string key;
  const char* expected;  ///< "a boolean", "a string", "a whole number of 0 or more"
  std::string actual;    ///< the JSON type found ("string", "null", ...), or the value ("-5", "\"90 s\"")
};

/// What reading a document found besides the values.
struct JsonDataReport {
  std::vector<std::string> unknownKeys;
  std::vector<WrongTypeKey> wrongTypes;
  std::vector<WrongTypeKey> badValues;  ///< operator's keys of the wrong type or out of range
  std::vector<std::string> presentKeys;  ///< known keys present with the right type
};

/// Reads `text` into a record. When the text is not one JSON object (bad JSON,
/// another type, nesting deeper than kMaxJsonDepth of json_text_check.h, bytes after the document,
/// gzip data), returns nothing and sets `error` to what is wrong.
std::optional<Json_Data> ReadJsonData(std::string_view text, JsonDataReport& report, std::string& error);

/// The document's 36 keys in declared order.
const std::vector<std::string_view>& JsonDataKeys();
/// The operator's six optional keys in declared order.
const std::vector<std::string_view>& OperatorKeys();

/// The value of text key `key` in `data`; empty for a flag or an unknown key.
const std::string& TextValue(const Json_Data& data, std::string_view key);
/// The operator's keys of `data`.
OperatorSettings OperatorSettingsOf(const Json_Data& data);
/// The value of flag key `key` in `data`; false for a text or an unknown key.
bool FlagValue(const Json_Data& data, std::string_view key);

}  // namespace AC
