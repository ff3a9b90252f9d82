#pragma once
// Counts heap allocations made through the global operator new of the program that links
// it, on the calling thread only: worker threads (audio, service stand-ins) keep their own
// count, so a frame's count is the frame's and the same on every run. To see what a count
// holds, run a benchmark with TW_ALLOC_TRACE=N: the first N allocations it counts print
// their call stacks (see AllocCounter.cpp).
#include <cstdint>

namespace bench {
uint64_t AllocationCount();
}
