#pragma once

#include <cstddef>

namespace bench {

// Heap allocations made by this program so far (the bench replaces the global operator new).
std::size_t AllocationCount();

// Finding where a steady-state allocation comes from: while tracing is on, the call stack of
// every allocation is kept (up to a fixed number of them, in memory set aside beforehand), and
// the report prints each distinct stack once with how often it was seen, resolved to functions,
// files and lines, and starts the record afresh. Off unless a benchmark turns it on; it can be
// paused around work whose allocations are not of interest.
void TraceAllocations(bool on);
bool TracingAllocations();
void ReportTracedAllocations();

}  // namespace bench
