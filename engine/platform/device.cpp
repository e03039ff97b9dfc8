/*
 * Records vibration and stay-awake requests in the current run's DeviceState and, in a web build,
 * hands them on to the page. Elsewhere the state is all that changes. The wake lock's own
 * bookkeeping lives in the page's Module object, outside the run.
 */
#include "engine/platform/device.h"

#include <algorithm>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
// EM_ASM names its arguments $0, $1...
#pragma clang diagnostic ignored "-Wdollar-in-identifier-extension"
#endif

#include "engine/core/run.h"

namespace engine {

namespace {

#ifdef __EMSCRIPTEN__
// Some desktop browsers offer navigator.vibrate without a motor, so touch points are required as
// well.
bool PageCanVibrate() {
  return EM_ASM_INT({
    if (typeof navigator === 'undefined' || typeof navigator.vibrate !== 'function') return 0;
    return navigator.maxTouchPoints > 0 ? 1 : 0;
  }) != 0;
}

void PageVibrate(int milliseconds) {
  EM_ASM({ try { navigator.vibrate($0); } catch (e) {} }, milliseconds);
}

// The wake lock is let go by the browser whenever the page is hidden; while
// the game wants it, it is taken again as the page comes back.
void PageKeepAwake(bool on) {
  EM_ASM({
    if (typeof navigator === 'undefined' || !navigator.wakeLock) return;
    var k = Module['keyhouseWake'] || (Module['keyhouseWake'] = { want: false, lock: null, asking: false });
    k.want = !!$0;
    var take = function () {
      // The request is asynchronous: `asking` keeps a second call from taking another lock before
      // the first answer.
      if (!k.want || k.lock || k.asking || document.visibilityState !== 'visible') return;
      k.asking = true;
      navigator.wakeLock.request('screen').then(function (lock) {
        k.asking = false;
        // KeepAwake(false) may have come while the request was pending, so a lock granted late is
        // released at once.
        if (!k.want) { lock.release(); return; }
        k.lock = lock;
        lock.addEventListener('release', function () { k.lock = null; });
      }, function () { k.asking = false; });
    };
    if (!k.listening) {
      // Added once per page; `take` reads `want` at each event, so the listener can stay.
      k.listening = true;
      document.addEventListener('visibilitychange', take);
    }
    if (k.want) take();
    else if (k.lock) { k.lock.release(); k.lock = null; }
  }, on ? 1 : 0);
}
#endif

struct PageRead {
  bool done = false;
};

}  // namespace

DeviceState& DeviceState::Of(Run& run) {
  DeviceState& state = run.State<DeviceState>();
#ifdef __EMSCRIPTEN__
  PageRead& read = run.State<PageRead>();
  // Asked once per run, so a canVibrate set afterwards is not overwritten.
  if (!read.done) {
    read.done = true;
    state.canVibrate = PageCanVibrate();
  }
#endif
  return state;
}

bool Device::CanVibrate() { return DeviceState::Of(Run::Current()).canVibrate; }

void Device::Vibrate(int milliseconds) {
  DeviceState& state = DeviceState::Of(Run::Current());
  // 0 becomes 1 and 5000 becomes 1000; the state records the clamped length.
  milliseconds = std::clamp(milliseconds, 1, 1000);
  ++state.vibrations;
  state.lastVibrationMs = milliseconds;
#ifdef __EMSCRIPTEN__
  if (state.canVibrate) PageVibrate(milliseconds);
#endif
}

void Device::KeepAwake(bool on) {
  DeviceState& state = DeviceState::Of(Run::Current());
  if (state.keptAwake == on) return;
  state.keptAwake = on;
#ifdef __EMSCRIPTEN__
  PageKeepAwake(on);
#endif
}

bool Device::keptAwake() { return DeviceState::Of(Run::Current()).keptAwake; }

}  // namespace engine
