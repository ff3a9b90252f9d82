#pragma once
// FramePool: where sequence frames live. A started sequence's frame is handed back when it
// ends and given to the next sequence of about its size, so a frame that starts a popup's
// animation or a coin's flight after the first allocates nothing. Frames are made on
// worker threads too (callbacks queue sequences for the main thread), hence the lock.
#include <cstddef>

namespace engine {

class FramePool {
public:
    static void* Allocate(std::size_t size);
    static void Free(void* block, std::size_t size) noexcept;
};

}  // namespace engine
