#include "engine/core/durable_storage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

void FlushDurableStorage() {
#ifdef __EMSCRIPTEN__
  // The page mounts IndexedDB (IDBFS) where the store lives; without one (node)
  // there is nothing to mirror. A flush asked for while one runs is done after it.
  EM_ASM({
    if (typeof IDBFS === 'undefined' || !Module['keyhouseDurable']) return;
    const d = Module['keyhouseDurable'];
    if (d.busy) { d.again = true; return; }
    const sync = function() {
      d.busy = true;
      FS.syncfs(false, function(err) {
        d.busy = false;
        if (err) console.warn('Keyhouse: saving to IndexedDB failed: ' + err);
        d.flushed = (d.flushed || 0) + 1;
        if (d.again) { d.again = false; sync(); }
      });
    };
    sync();
  });
#endif
}

}  // namespace engine
