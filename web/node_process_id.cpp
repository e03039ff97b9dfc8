// Test programs under node: each is a process of its own, but emscripten's C
// library answers getpid() with the same number in all of them. The tests (and
// the navmesh cache's temporary files) name scratch files by the process id, so
// programs run side by side by ctest would share them: here getpid() gives
// node's own process id.
#include <emscripten/emscripten.h>
#include <unistd.h>

// EM_ASM names its arguments $0, $1...
#pragma clang diagnostic ignored "-Wdollar-in-identifier-extension"

pid_t getpid(void) {
  static const pid_t pid = EM_ASM_INT({ return (typeof process === 'object' && process.pid) ? process.pid : 42; });
  return pid;
}
