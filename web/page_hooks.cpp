// What the page may ask of the running game from JavaScript (the browser test
// reads and writes the stored progress through these, as a tester would from
// the browser's console):
//   Module.ccall('keyhouse_pref_get', 'number', ['string', 'number'], ['CurrentLevelId', 0])
//   Module.ccall('keyhouse_pref_set', null, ['string', 'number'], ['CurrentLevelId', 2])
//   Module.ccall('keyhouse_scene', 'string', [], [])   -> "Menu", "Game", ...

#include <emscripten/emscripten.h>

#include "engine/core/preferences.h"
#include "engine/core/run.h"

extern "C" {

EMSCRIPTEN_KEEPALIVE int keyhouse_pref_get(const char* key, int defaultValue) {
  return engine::PlayerPrefs::GetInt(key, defaultValue);
}

EMSCRIPTEN_KEEPALIVE void keyhouse_pref_set(const char* key, int value) { engine::PlayerPrefs::SetInt(key, value); }

EMSCRIPTEN_KEEPALIVE const char* keyhouse_scene() { return engine::Run::Current().ActiveSceneName().c_str(); }

}  // extern "C"
