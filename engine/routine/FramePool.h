#pragma once

#include <cstddef>

namespace engine {

// Recycles coroutine frames by size class, so starting a routine in steady state reuses memory
// instead of asking the heap. Blocks are never given back to the system.
class FramePool {
public:
    static void* Allocate(std::size_t size);
    static void Free(void* block, std::size_t size);

    // Tops the free blocks of every class for frames up to `largestFrame` bytes up to `count`,
    // so that routines started later, while the game is in play, find their frames ready
    // however many run at once (up to that count per class). Classes already holding that many
    // are left as they are.
    static void Reserve(std::size_t largestFrame, std::size_t count);
    // The free blocks waiting in the class that holds frames of `size` bytes.
    static std::size_t FreeBlocks(std::size_t size);
};

}  // namespace engine
