#pragma once
// One check for a programmer's mistake (a null parent, an index out of range),
// as opposed to bad data, which is logged and answered with a safe value:
//
//   KH_CHECK(layer >= 0 && layer < 32, "layers are 0..31");   // returns
//   KH_CHECK(index < count, "no child at that index", nullptr); // returns nullptr
//
// Debug builds stop at the mistake with the message, as an assert does. Release
// builds, the ones that run on phones, write one error line naming the file and
// the line and return from the calling function (with the value given, if any),
// so the game carries on and the mistake leaves a trace in the log.

namespace engine {

/// Reports a failed KH_CHECK: aborts in debug builds; logs one error line in
/// release builds. Called only by the macro.
void CheckFailed(const char* condition, const char* message, const char* file, int line);

}  // namespace engine

#define KH_CHECK(condition, message, ...)                               \
  do {                                                                  \
    if (!(condition)) [[unlikely]] {                                    \
      ::engine::CheckFailed(#condition, (message), __FILE__, __LINE__); \
      return __VA_ARGS__;                                               \
    }                                                                   \
  } while (false)
