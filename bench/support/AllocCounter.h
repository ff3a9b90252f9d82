#pragma once
// Counts heap allocations made through the global operator new of the benchmark program.
#include <cstdint>

namespace bench {
uint64_t AllocationCount();
}
