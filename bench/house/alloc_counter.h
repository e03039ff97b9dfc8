#pragma once
// Counts of the benchmark program's own operator new (see alloc_counter.cpp).

#include <cstddef>

namespace bench_house {

/// Heap allocations through operator new since the program started.
std::size_t AllocationCount();
/// Bytes held through operator new now, and at most since the last reset.
std::size_t HeapLiveBytes();
std::size_t HeapPeakBytes();
void ResetHeapPeak();
/// While on, every allocation also writes its call stack to standard error
/// (addresses as module(+offset), for addr2line), to find what allocates.
void TraceAllocations(bool on);

}  // namespace bench_house
