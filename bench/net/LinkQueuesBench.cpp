#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/support/AllocationCounter.h"
#include "net/Message.h"
#include "net/Outbox.h"
#include "net/Ring.h"

namespace {

// A link's queues through a room of four at 60 frames a second: the local seat's input goes
// out, the three others' come in, and the network holds a few frames back now and then, so the
// queues fill and drain. Once they have grown to that backlog, a frame allocates nothing.
void BM_LinkQueuesOfAGameOfFour(benchmark::State& state) {
    net::Outbox out;
    net::Ring<net::Message> in;
    std::uint32_t frame = 0;
    const auto play = [&] {
        net::Message input;
        input.type = net::MessageType::Input;
        input.frame = frame;
        out.Push(input);
        for (std::uint8_t seat = 1; seat < 4; ++seat) {
            input.seat = seat;
            in.Push(input);
        }
        // Every tenth frame the network is slow: nothing moves, the next frame twice as much.
        if (++frame % 10 == 0) return;
        for (int i = 0; i < (frame % 10 == 1 ? 2 : 1) && !out.Empty(); ++i) {
            benchmark::DoNotOptimize(out.Front().data());
            out.Pop();
        }
        for (int i = 0; i < (frame % 10 == 1 ? 6 : 3) && !in.Empty(); ++i) {
            benchmark::DoNotOptimize(in.Front().frame);
            in.Pop();
        }
    };
    for (int i = 0; i < 600; ++i) play();
    const std::size_t before = bench::AllocationCount();
    for (auto _ : state) play();
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::AllocationCount() - before) / state.iterations();
}

}  // namespace

BENCHMARK(BM_LinkQueuesOfAGameOfFour)->Iterations(60 * 60);
