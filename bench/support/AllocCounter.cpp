#include "support/AllocCounter.h"

#include <execinfo.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <new>

namespace {
thread_local uint64_t t_allocations = 0;

// TW_ALLOC_TRACE=N prints the call stack of the first N allocations that a benchmark
// counts, to find what a frame allocates: those made between a read of the count and the
// next (a benchmark reads it before and after what it counts). Pipe the offsets through
// addr2line -f -C -i -e BENCH.
thread_local uint64_t t_reads = 0;
thread_local bool t_tracing = false;
thread_local long t_traceLeft = -1;

void Trace() {
    if (t_reads % 2 == 0 || t_tracing) return;
    if (t_traceLeft < 0) {
        const char* setting = std::getenv("TW_ALLOC_TRACE");
        t_traceLeft = setting ? std::atol(setting) : 0;
    }
    if (t_traceLeft == 0) return;
    --t_traceLeft;
    t_tracing = true;
    void* frames[40];
    const int n = backtrace(frames, 40);
    char mark[64];
    const int length = std::snprintf(mark, sizeof mark, "---- allocation after read %llu\n", static_cast<unsigned long long>(t_reads));
    if (write(STDERR_FILENO, mark, static_cast<size_t>(length)) >= 0) backtrace_symbols_fd(frames, n, STDERR_FILENO);
    t_tracing = false;
}
}  // namespace

namespace bench {
uint64_t AllocationCount() {
    ++t_reads;
    return t_allocations;
}
}  // namespace bench

// Every form of new and delete goes through malloc and free here, so none mixes with the
// library's (or a sanitizer's) own.
void* operator new(std::size_t size) {
    ++t_allocations;
    Trace();
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    ++t_allocations;
    Trace();
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
