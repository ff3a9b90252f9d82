#pragma once
// Counts heap allocations made through the global operator new of the program that links
// it, on the calling thread only: worker threads (audio, service stand-ins) keep their own
// count, so a frame's count is the frame's and the same on every run.
#include <cstdint>

namespace bench {
uint64_t AllocationCount();
}
