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

}  // namespace bench_house
