// What the page may ask of the running game from JavaScript (the browser test
// reads and writes the stored progress through these, as a tester would from
// the browser's console):
//   Module.ccall('keyhouse_pref_get', 'number', ['string', 'number'], ['currentLevelId', 0])
//   Module.ccall('keyhouse_pref_set', null, ['string', 'number'], ['currentLevelId', 2])
//   Module.ccall('keyhouse_scene', 'string', [], [])   -> "Menu", "Game", ...
//   Module.ccall('keyhouse_player', 'string', [], [])  -> "x y z yaw move rotate" of the
//       player (position in metres, yaw in degrees, the two sticks held: 0 or 1), or ""
//       when the scene has no player
//   Module.ccall('keyhouse_level', 'number', [], [])  -> the level the game scene plays
//       (its level manager's), or -1 outside the game scene
//   Module.ccall('keyhouse_privacy_page', 'string', ['number'], [3])  -> the address the
//       privacy screen's link of that index opens
//   Module.ccall('keyhouse_ui_rect', 'string', ['string'], ['PlayButton'])  -> "x y w h" of the
//       shown interface object of that name, in canvas pixels from the top-left, or ""
//   Module.ccall('keyhouse_sticks_shown', 'number', [], [])  -> 1 once both joysticks are
//       on screen (the game's opening cut scene over), else 0
//   Module.ccall('keyhouse_ads_report', 'string', [], [])  -> the run's ads report so far,
//       the JSON document the desktop writes with --ads-report FILE at exit
//   Module.ccall('keyhouse_object_point', 'string', ['string'], ['Bedroom Chest/Drawer0/Front'])
//       -> "x y depth wx wy wz": where that scene object (a shown object's name, then its
//       children's) is seen, in canvas pixels from the top-left and metres in front of the
//       camera, and where it is in the world; "" when it is not there or behind the camera
//   Module.ccall('keyhouse_keys', 'number', [], [])  -> the keys the player holds in this
//       level, or -1 outside the game scene
//   Module.ccall('keyhouse_draw_scale', 'number', [], [])  -> the share of the screen's pixels
//       (per side, 0.5 to 1) the 3D view is drawn at now (engine/render/resolution_scale.h)
//   Module.ccall('keyhouse_frame_rate_cap', null, ['number'], [0])  -> sets the game's frame-rate
//       cap (0: none) until its settings are applied again; the web benchmark lifts it to see
//       how fast the page can go

#include <emscripten/emscripten.h>

#include <cstdio>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/preferences.h"
#include "engine/core/run.h"
#include "engine/platform/application.h"
#include "engine/platform/screen.h"
#include "engine/render/resolution_scale.h"
#include "engine/ui/rect_transform.h"
#include "scenes/ads_setup.h"
#include "scenes/page_probe.h"

extern "C" {

EMSCRIPTEN_KEEPALIVE int keyhouse_pref_get(const char* key, int defaultValue) {
  return engine::PlayerPrefs::GetInt(key, defaultValue);
}

EMSCRIPTEN_KEEPALIVE void keyhouse_pref_set(const char* key, int value) { engine::PlayerPrefs::SetInt(key, value); }

EMSCRIPTEN_KEEPALIVE const char* keyhouse_scene() { return engine::Run::Current().ActiveSceneName().c_str(); }

// The texts live until the next call of the same hook.
EMSCRIPTEN_KEEPALIVE const char* keyhouse_player() {
  static std::string text;
  text = scenes::PlayerProbe();
  return text.c_str();
}

EMSCRIPTEN_KEEPALIVE int keyhouse_level() { return scenes::PlayingLevel(); }

EMSCRIPTEN_KEEPALIVE const char* keyhouse_privacy_page(int index) {
  static std::string address;
  address = scenes::PrivacyPageAddress(index);
  return address.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* keyhouse_ui_rect(const char* name) {
  static char text[96];
  text[0] = '\0';
  for (auto* o : engine::Run::Current().AllObjects()) {
    if (o->name() != name || !o->activeInHierarchy()) continue;
    if (auto* rect = o->GetComponent<engine::RectTransform>()) {
      const engine::UiRect r = rect->ScreenRect();
      std::snprintf(text, sizeof text, "%.1f %.1f %.1f %.1f", static_cast<double>(r.min.x),
                    static_cast<double>(static_cast<float>(engine::Screen::height()) - r.max.y),
                    static_cast<double>(r.width()), static_cast<double>(r.height()));
      break;
    }
  }
  return text;
}

EMSCRIPTEN_KEEPALIVE int keyhouse_sticks_shown() {
  return engine::GameObject::Find("Movement Joystick") && engine::GameObject::Find("Rotation Joystick") ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE const char* keyhouse_ads_report() {
  static std::string text;
  text = scenes::AdsReportJson(engine::Run::Current());
  return text.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* keyhouse_object_point(const char* path) {
  static std::string text;
  text = scenes::ObjectOnScreen(path);
  return text.c_str();
}

EMSCRIPTEN_KEEPALIVE int keyhouse_keys() { return scenes::KeysHeld(); }

EMSCRIPTEN_KEEPALIVE double keyhouse_draw_scale() {
  return static_cast<double>(engine::ResolutionScale::Of(engine::Run::Current()).current);
}

EMSCRIPTEN_KEEPALIVE void keyhouse_frame_rate_cap(int framesPerSecond) {
  engine::Application::setTargetFrameRate(framesPerSecond);
}

}  // extern "C"
