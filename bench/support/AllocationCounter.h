#pragma once

#include <cstddef>

namespace bench {

// Heap allocations made by this program so far (the bench replaces the global operator new).
std::size_t AllocationCount();

}  // namespace bench
