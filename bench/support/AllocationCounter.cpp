#include "bench/support/AllocationCounter.h"

#include <dlfcn.h>
#include <execinfo.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <new>
#include <string>
#include <vector>

namespace {

std::atomic<std::size_t> allocations{0};

// Traced stacks live in a fixed table, so recording one never allocates.
constexpr int kFrames = 24;
constexpr std::size_t kMaxTraced = 4096;
struct Stack {
    void* frames[kFrames];
    int depth;
};
Stack traced[kMaxTraced];
std::atomic<std::size_t> tracedCount{0};
std::atomic<bool> tracing{false};
thread_local bool insideTrace = false;

__attribute__((noinline)) void Record() {
    if (insideTrace) return;
    insideTrace = true;
    const std::size_t slot = tracedCount.fetch_add(1, std::memory_order_relaxed);
    if (slot < kMaxTraced) traced[slot].depth = backtrace(traced[slot].frames, kFrames);
    insideTrace = false;
}

// "function at file:line" for each address, through addr2line on the module that holds it.
std::vector<std::string> Resolve(void* const* frames, int depth) {
    std::vector<std::string> lines;
    for (int i = 0; i < depth; ++i) {
        Dl_info info{};
        if (!dladdr(frames[i], &info) || !info.dli_fname) {
            lines.push_back("??");
            continue;
        }
        // Return addresses point after the call; one byte back lands on the calling line.
        const auto offset = reinterpret_cast<std::uintptr_t>(frames[i]) -
                            reinterpret_cast<std::uintptr_t>(info.dli_fbase) - 1;
        char command[1024];
        std::snprintf(command, sizeof command, "addr2line -C -f -i -p -e '%s' 0x%zx 2>/dev/null",
                      info.dli_fname, static_cast<std::size_t>(offset));
        std::string text;
        if (FILE* pipe = popen(command, "r")) {
            char buf[512];
            while (std::fgets(buf, sizeof buf, pipe)) text += buf;
            pclose(pipe);
        }
        while (!text.empty() && text.back() == '\n') text.pop_back();
        lines.push_back(text.empty() ? info.dli_fname : text);
    }
    return lines;
}

}  // namespace

namespace bench {

std::size_t AllocationCount() { return allocations.load(std::memory_order_relaxed); }

void TraceAllocations(bool on) {
    static bool warm = false;
    if (on && !warm) {
        void* warmUp[2];
        backtrace(warmUp, 2);  // the first call loads the unwinder, which allocates
        warm = true;
    }
    tracing.store(on, std::memory_order_release);
}

bool TracingAllocations() { return tracing.load(std::memory_order_relaxed); }

void ReportTracedAllocations() {
    const std::size_t count = std::min(tracedCount.load(), kMaxTraced);
    std::fprintf(stderr, "%zu allocations traced%s\n", tracedCount.load(),
                 tracedCount.load() > kMaxTraced ? " (only the first ones kept)" : "");
    std::map<std::vector<void*>, int> distinct;
    for (std::size_t i = 0; i < count; ++i)
        ++distinct[std::vector<void*>(traced[i].frames, traced[i].frames + traced[i].depth)];
    std::vector<std::pair<int, const std::vector<void*>*>> byCount;
    for (const auto& [frames, n] : distinct) byCount.emplace_back(n, &frames);
    std::sort(byCount.begin(), byCount.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [n, frames] : byCount) {
        std::fprintf(stderr, "--- %d allocation(s) from:\n", n);
        // Frame 0 is Record, 1 is operator new itself.
        const auto lines = Resolve(frames->data() + 2, static_cast<int>(frames->size()) - 2);
        for (const std::string& line : lines) {
            if (line.find("benchmark::") != std::string::npos) break;  // the harness below
            std::fprintf(stderr, "    %s\n", line.c_str());
        }
    }
    tracedCount.store(0, std::memory_order_relaxed);
}

}  // namespace bench

// Counting replacements of the global allocation functions; the aligned and nothrow forms
// forward to these in the standard library. They stay out of line: inlined into this file's own
// containers, the compiler would take the pairing of new with free for a mistake.
__attribute__((noinline)) void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (tracing.load(std::memory_order_relaxed)) Record();
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
__attribute__((noinline)) void* operator new[](std::size_t size) { return ::operator new(size); }
__attribute__((noinline)) void operator delete(void* p) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete[](void* p) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete(void* p, std::size_t) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
