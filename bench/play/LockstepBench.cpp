// The lockstep session's own cost in a frame of a game across devices, and its heap allocations
// once under way: reading the relay's messages, sending the local seat's input, handing every
// seat's input to the seats and the hash every 60 frames. The relay and the other device are an
// in-memory echo that allocates nothing; the world has no kitchen, so only the session counts.
#include <benchmark/benchmark.h>

#include <array>

#include "bench/support/AllocationCounter.h"
#include "engine/time/ManualClock.h"
#include "engine/world/World.h"
#include "play/LockstepSession.h"
#include "play/Seats.h"
#include "play/StickFeed.h"

namespace {

// The relay with one other device that answers each input of seat 0 with its own for the same
// frame, in a fixed ring.
class EchoLink : public play::RoomLink {
  public:
    EchoLink() {
        Queue(Welcome());
        net::Message start;
        start.type = net::MessageType::Start;
        start.players = 2;
        Queue(start);
    }
    State GetState() const override { return State::Open; }
    std::string_view CloseText() const override { return {}; }
    void Send(const net::Message& message) override {
        net::Message answer = message;
        if (message.type == net::MessageType::Input) {
            answer.seat = 1;
            answer.input.stickX = static_cast<std::int8_t>(message.frame % 100);
            Queue(answer);
        } else if (message.type == net::MessageType::Ping) {
            answer.type = net::MessageType::Pong;
            Queue(answer);
        }
    }
    bool Poll(net::Message& out) override {
        if (read_ == written_) return false;
        out = ring_[read_++ % ring_.size()];
        return true;
    }
    void Close() override {}

  private:
    static net::Message Welcome() {
        net::Message m;
        m.type = net::MessageType::RoomCreated;
        m.code.fill('A');
        m.players = 2;
        return m;
    }
    void Queue(const net::Message& m) { ring_[written_++ % ring_.size()] = m; }

    std::array<net::Message, 64> ring_{};
    std::size_t read_ = 0;
    std::size_t written_ = 0;
};

void BM_LockstepFrame(benchmark::State& state) {
    engine::ManualClock clock;
    engine::World world(clock);
    play::Seats seats(world);
    play::StickFeed stick(world);
    EchoLink link;
    const std::size_t frames = static_cast<std::size_t>(state.max_iterations) + 1200;
    play::LockstepSession session(link, 60, frames);
    seats.Seat(1, {play::Device::Kind::Script, 1});
    session.Poll(0.0);
    session.Attach(world, seats, stick);
    double now = 0.0;
    const auto frame = [&] {
        now += 1.0 / 60.0;
        session.Poll(now);
        seats.Stick({play::Device::Kind::Script, 1}, {0.5f, -0.25f});
        session.DeliverInputs();
        seats.Frame();
        session.FrameDone();
    };
    for (int i = 0; i < 1200; ++i) frame();  // under way: the hash's lists have grown
    const std::size_t before = bench::AllocationCount();
    for (auto _ : state) frame();
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::AllocationCount() - before) / state.iterations();
    state.counters["frames_played"] = session.FramesPlayed();
    if (!session.CanPlayFrame()) state.SkipWithError("the session stopped playing");
}

}  // namespace

BENCHMARK(BM_LockstepFrame)->Iterations(60 * 60)->Unit(benchmark::kMicrosecond);
