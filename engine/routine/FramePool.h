#pragma once

#include <cstddef>

namespace engine {

// Recycles coroutine frames by size class, so starting a routine in steady state reuses memory
// instead of asking the heap. Blocks are never given back to the system.
class FramePool {
public:
    static void* Allocate(std::size_t size);
    static void Free(void* block, std::size_t size);
};

}  // namespace engine
