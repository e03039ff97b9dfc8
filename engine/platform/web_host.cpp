// The browser's host: the page calls us once per display frame
// (requestAnimationFrame through emscripten_set_main_loop) instead of a loop of
// our own, which would freeze the tab. The window host does the frame itself.

#ifdef __EMSCRIPTEN__

#include <emscripten/emscripten.h>

#include "engine/core/log.h"
#include "engine/core/run.h"
#include "engine/platform/application.h"
#include "engine/platform/frame_pacing.h"
#include "engine/platform/screen.h"
#include "engine/platform/window_host.h"

// EM_ASM names its arguments $0, $1...
#pragma clang diagnostic ignored "-Wdollar-in-identifier-extension"

namespace engine {

namespace {

struct WebLoop {
  Run* run = nullptr;
  WindowHost* host = nullptr;
  long frames = 0;
  FramePacer pacer;  // the frame-rate cap, kept by skipping display frames
};

// The page keeps the safe-area insets in CSS pixels (index.html); the screen's
// are in canvas pixels.
void ReadSafeInsets() {
  static float insets[4];  // top, right, bottom, left
  // (Commas only inside parentheses: the macro would split the code at the others.)
  EM_ASM({
    var css = Module['keyhouseSafeInsets'];
    var canvas = Module['canvas'];
    var ratio = (canvas && canvas.clientWidth > 0) ? canvas.width / canvas.clientWidth : 1;
    for (var i = 0; i < 4; ++i) HEAPF32[($0 >> 2) + i] = ((css && +css[i]) || 0) * ratio;
  }, insets);
  Screen::SetSafeInsets(insets[3], insets[1], insets[0], insets[2]);
}

// One frame; false once the run has ended (the host is closed then).
bool RunFrame(WebLoop& loop) {
  ReadSafeInsets();
  const bool more = loop.host->Frame() && (loop.frames <= 0 || loop.host->framesRun() < loop.frames);
  // Frames run so far, for the page (the browser test waits on it).
  EM_ASM({ Module['keyhouseFrames'] = $0; }, static_cast<int>(loop.host->framesRun()));
  if (more) return true;
  loop.host->Close();
  Log::Info("Web: the run has ended");
  return false;
}

void Step(void* arg) {
  auto& loop = *static_cast<WebLoop*>(arg);
  if (!loop.pacer.Due(emscripten_get_now(), ApplicationState::Of(*loop.run).targetFrameRate)) return;
  if (!RunFrame(loop)) emscripten_cancel_main_loop();
}

}  // namespace

int RunWindowed(Run& run, const WindowSettings& settings) {
  // Both live as long as the page: this function never returns to main.
  static WindowHost* host = new WindowHost(run);
  if (!host->Open(settings)) return 1;
  static WebLoop loop;
  loop.run = &run;
  loop.host = host;
  loop.frames = settings.frames;
  loop.pacer.Due(emscripten_get_now(), ApplicationState::Of(run).targetFrameRate);  // the first frame, run below
  // The first frame at once, in the same task as the start, rather than at
  // the next display frame: the page shows the game one display frame sooner.
  if (!RunFrame(loop)) {
    emscripten_exit_with_live_runtime();  // as the loop's end: main does not go on
    return 0;
  }
  emscripten_set_main_loop_arg(Step, &loop, 0, 1);
  return 0;
}

}  // namespace engine

#endif
