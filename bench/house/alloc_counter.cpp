// Every heap allocation of the benchmark program passes through here: a count,
// and the bytes live and at their peak (the game's own heap, without what
// libraries take with malloc directly). Only this program replaces operator new.

#include "alloc_counter.h"

#include <execinfo.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdlib>
#include <new>

namespace bench_house {
namespace {
std::size_t g_count = 0;
std::size_t g_live = 0;
std::size_t g_peak = 0;
bool g_trace = false;
// Set while a stack is being written, so an allocation made during the writing is counted but does
// not start another trace inside the first.
bool g_inTrace = false;

void WriteStack() {
  if (!g_trace || g_inTrace) return;
  g_inTrace = true;
  void* frames[24];
  const int n = backtrace(frames, 24);
  // Writes straight to descriptor 2 without calling malloc, unlike backtrace_symbols, which
  // returns an allocated array.
  backtrace_symbols_fd(frames, n, 2);
  static const char kEnd[] = "--\n";
  (void)!write(2, kEnd, sizeof kEnd - 1);
  g_inTrace = false;
}
}  // namespace

std::size_t AllocationCount() { return g_count; }
std::size_t HeapLiveBytes() { return g_live; }
std::size_t HeapPeakBytes() { return g_peak; }
// The peak restarts from the bytes still held, not from zero, so it never reads below the live
// figure.
void ResetHeapPeak() { g_peak = g_live; }
void TraceAllocations(bool on) {
  if (on) {
    void* warm[2];
    backtrace(warm, 2);  // its first call loads the unwinder, which allocates
  }
  g_trace = on;
}

}  // namespace bench_house

namespace {
void* Take(std::size_t size) {
  // malloc(0) may return null, which the next line would take for exhausted memory, so an empty
  // request asks for one byte.
  void* p = std::malloc(size ? size : 1);
  if (!p) throw std::bad_alloc();
  ++bench_house::g_count;
  // Adds the block's usable size, which can exceed the request; Give subtracts the same measure,
  // so the live total balances without storing sizes.
  bench_house::g_live += malloc_usable_size(p);
  if (bench_house::g_live > bench_house::g_peak) bench_house::g_peak = bench_house::g_live;
  bench_house::WriteStack();
  return p;
}
void* TakeAligned(std::size_t size, std::align_val_t align) {
  const std::size_t a = static_cast<std::size_t>(align);
  // Rounds the size up to a multiple of the alignment: 40 bytes at alignment 32 gives 71 / 32 * 32
  // = 64.
  void* p = std::aligned_alloc(a, (size + a - 1) / a * a);
  if (!p) throw std::bad_alloc();
  ++bench_house::g_count;
  bench_house::g_live += malloc_usable_size(p);
  if (bench_house::g_live > bench_house::g_peak) bench_house::g_peak = bench_house::g_live;
  bench_house::WriteStack();
  return p;
}
void Give(void* p) {
  if (!p) return;
  // The size must be read before free, while the block is still valid.
  bench_house::g_live -= malloc_usable_size(p);
  std::free(p);
}
}  // namespace

void* operator new(std::size_t size) { return Take(size); }
void* operator new[](std::size_t size) { return Take(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  // An exception leaving a noexcept function would end the program, so failure becomes null here.
  try { return Take(size); } catch (...) { return nullptr; }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  try { return Take(size); } catch (...) { return nullptr; }
}
void* operator new(std::size_t size, std::align_val_t a) { return TakeAligned(size, a); }
void* operator new[](std::size_t size, std::align_val_t a) { return TakeAligned(size, a); }
void operator delete(void* p) noexcept { Give(p); }
void operator delete[](void* p) noexcept { Give(p); }
void operator delete(void* p, std::size_t) noexcept { Give(p); }
void operator delete[](void* p, std::size_t) noexcept { Give(p); }
// Aligned blocks share Give, since free also accepts what aligned_alloc returns.
void operator delete(void* p, std::align_val_t) noexcept { Give(p); }
void operator delete[](void* p, std::align_val_t) noexcept { Give(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { Give(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { Give(p); }
