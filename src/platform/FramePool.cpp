#include "platform/FramePool.h"

#include <sanitizer/asan_interface.h>

#include <array>
#include <mutex>
#include <new>

namespace engine {

namespace {

// Size classes of 64 bytes; a frame larger than the last is left to the heap.
constexpr std::size_t kGrain = 64;
constexpr std::size_t kClasses = 64;

struct FreeBlock {
    FreeBlock* next;
};

struct Pool {
    std::mutex mutex;
    std::array<FreeBlock*, kClasses + 1> heads{};
};

Pool& Shared() {
    // Never destroyed: sequences may still end while statics go at exit.
    static Pool* pool = new Pool;
    return *pool;
}

std::size_t ClassOf(std::size_t size) { return (size + kGrain - 1) / kGrain; }

}  // namespace

void* FramePool::Allocate(std::size_t size) {
    const std::size_t c = ClassOf(size);
    if (c > kClasses) return ::operator new(size);
    Pool& pool = Shared();
    {
        std::lock_guard lock(pool.mutex);
        if (FreeBlock* block = pool.heads[c]) {
            ASAN_UNPOISON_MEMORY_REGION(block + 1, c * kGrain - sizeof(FreeBlock));
            pool.heads[c] = block->next;
            return block;
        }
    }
    return ::operator new(c * kGrain);
}

void FramePool::Free(void* block, std::size_t size) noexcept {
    const std::size_t c = ClassOf(size);
    if (c > kClasses) {
        ::operator delete(block);
        return;
    }
    Pool& pool = Shared();
    std::lock_guard lock(pool.mutex);
    auto* free = static_cast<FreeBlock*>(block);
    free->next = pool.heads[c];
    pool.heads[c] = free;
    // A frame used after its end shows under the address sanitizer as it would on the heap;
    // the link stays readable, so the leak checker follows the list.
    ASAN_POISON_MEMORY_REGION(free + 1, c * kGrain - sizeof(FreeBlock));
}

}  // namespace engine
