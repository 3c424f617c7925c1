#pragma once

// Counting the instructions of exactly the frames a benchmark measures: under callgrind started
// with --collect-atstart=no, only the code between Begin and End is counted (scripts/bench.sh
// does this for the kitchen frame). Outside callgrind, or where its header is missing, both
// do nothing (a few instructions each).
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define STOVENIC_TOGGLE_INSTRUCTION_COUNT() CALLGRIND_TOGGLE_COLLECT
#else
#define STOVENIC_TOGGLE_INSTRUCTION_COUNT() ((void)0)
#endif

namespace bench {

struct InstructionCount {
    static void Begin() { STOVENIC_TOGGLE_INSTRUCTION_COUNT(); }
    static void End() { STOVENIC_TOGGLE_INSTRUCTION_COUNT(); }
};

}  // namespace bench
