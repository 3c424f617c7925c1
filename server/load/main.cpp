// stovenic-relay-load --port P [--rooms N] [--seconds S] [--threads T]: rooms of two simulated
// clients on 127.0.0.1, each client sending its seat's input 60 times a second; prints the relay
// latency (from one client's send to the other's receipt, on this process's steady clock) at the
// 50th and 99th percentile, and whether this generator kept up: inputs sent against inputs due,
// how late its sends were, its own CPU and the time its threads waited for a CPU. Stops by itself
// after S seconds of play (and gives up setting up after 30 s).
#include <sys/resource.h>

#include <algorithm>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <functional>
#include <latch>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "net/Protocol.h"

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;

constexpr int kSendsPerSecond = 60;
// Frames 256 apart share a slot, so a latency is right only while an input arrives within 256 /
// 60, about 4.3 s.
constexpr int kRing = 256;  // send times kept per seat, by frame
constexpr double kGoalP99Ms = 5.0;

// One per load thread, shared by that thread's clients without a lock, since they all run on its
// io_context. The main thread reads it after joining.
struct Stats {
    std::vector<float> latencyMs;
    int ready = 0;
    int failed = 0;
    bool finished = false;  // the clients are being closed: errors from now on are ours
};

// One simulated player. Connect leads through the handshake into an endless Read loop, while
// SendInput and Write feed the other direction. The handlers keep the client alive, so it goes
// away only after its socket fails or is closed.
class Client : public std::enable_shared_from_this<Client> {
  public:
    // The seat goes into each input as given here and is not taken from the relay's welcome: 0 for
    // the client that makes the room, 1 for the one that joins.
    Client(asio::io_context& io, Stats& stats, int seat) : ws_(io), stats_(stats), seat_(seat) {}

    // Connects to `path`; `onWelcome` gets the room code once the relay has seated this client.
    void Connect(const tcp::endpoint& at, std::string path,
                 std::function<void(std::string)> onWelcome) {
        path_ = std::move(path);
        onWelcome_ = std::move(onWelcome);
        beast::get_lowest_layer(ws_).async_connect(at, [self = shared_from_this()](
                                                           beast::error_code e) {
            if (e) return self->Fail();
            beast::error_code ignored;
            beast::get_lowest_layer(self->ws_).socket().set_option(tcp::no_delay(true), ignored);
            // The relay refuses a text message, so everything is sent as binary.
            self->ws_.binary(true);
            self->ws_.async_handshake("127.0.0.1", self->path_, [self](beast::error_code e2) {
                if (e2) return self->Fail();
                self->Read();
            });
        });
    }

    void SetPeer(std::shared_ptr<Client> peer) { peer_ = peer; }
    bool Started() const { return started_; }

    void SendInput() {
        net::Message m;
        m.type = net::MessageType::Input;
        m.seat = static_cast<std::uint8_t>(seat_);
        m.frame = nextFrame_;
        // Stamped before queueing, so time spent waiting behind an earlier write counts as
        // latency.
        sentAt_[nextFrame_ % kRing] = Clock::now();
        ++nextFrame_;
        // Encoded in place: adding at the back of a deque does not move its other elements, so the
        // buffer being written at the front stays valid.
        outbox_.emplace_back();
        outbox_.back().second = net::Protocol::Encode(m, outbox_.back().first);
        Write();
    }

    Clock::time_point SentAt(std::uint32_t frame) const { return sentAt_[frame % kRing]; }
    // Drops the TCP connection without a WebSocket close; the pending read then ends in Fail.
    void Close() {
        beast::error_code ignored;
        beast::get_lowest_layer(ws_).socket().close(ignored);
    }

  private:
    void Fail() {
        // Counts a client once, however many of its operations fail, and not at all once the run
        // is finished.
        if (!failed_ && !stats_.finished) ++stats_.failed;
        failed_ = true;
    }

    void Read() {
        ws_.async_read(buffer_, [self = shared_from_this()](beast::error_code e, std::size_t n) {
            if (e) return self->Fail();
            self->OnMessage(n);
            self->Read();
        });
    }

    // Notes the relay's answers during setup and, during play, times each input against the moment
    // the peer sent the same frame. Both clients of a room share a thread and a clock, so the two
    // times can be compared directly.
    void OnMessage(std::size_t n) {
        net::Message m;
        const auto* data = static_cast<const std::uint8_t*>(buffer_.data().data());
        const bool ok = net::Protocol::Decode({data, n}, m) == net::Protocol::Error::None;
        buffer_.consume(n);
        if (!ok) return Fail();
        if (m.type == net::MessageType::RoomCreated || m.type == net::MessageType::Joined) {
            // Only the client that makes the room has a callback; the joiner passes an empty one.
            if (onWelcome_) onWelcome_(std::string(m.code.data(), m.code.size()));
        } else if (m.type == net::MessageType::Start) {
            started_ = true;
            // Play waits until this reaches two for each of its rooms.
            ++stats_.ready;
        } else if (m.type == net::MessageType::Input) {
            if (auto peer = peer_.lock()) {
                const auto ms =
                    std::chrono::duration<float, std::milli>(Clock::now() - peer->SentAt(m.frame));
                stats_.latencyMs.push_back(ms.count());
            }
        }
    }

    void Write() {
        // A WebSocket stream allows one write at a time; the handler starts the next.
        if (writing_ || outbox_.empty()) return;
        writing_ = true;
        ws_.async_write(asio::buffer(outbox_.front().first.data(), outbox_.front().second),
                        [self = shared_from_this()](beast::error_code e, std::size_t) {
                            self->writing_ = false;
                            // Popped only now, because the write was reading from this element.
                            self->outbox_.pop_front();
                            if (e) return self->Fail();
                            self->Write();
                        });
    }

    websocket::stream<beast::tcp_stream> ws_;
    Stats& stats_;
    int seat_;
    std::string path_;
    std::function<void(std::string)> onWelcome_;
    beast::flat_buffer buffer_;
    // Weak, since two clients owning each other would never be freed.
    std::weak_ptr<Client> peer_;
    std::deque<std::pair<net::Protocol::Buffer, std::size_t>> outbox_;
    bool writing_ = false;
    bool started_ = false;
    bool failed_ = false;
    std::uint32_t nextFrame_ = 0;
    Clock::time_point sentAt_[kRing]{};
};

struct Room {
    std::shared_ptr<Client> seats[2];
    Clock::duration phase{};  // when in each 1/60 s this room's clients send
    // Counts rounds, not inputs: both clients send once in each.
    long sent = 0;
};

float Percentile(std::vector<float>& v, double p) {
    if (v.empty()) return 0.0f;
    const std::size_t at = std::min(v.size() - 1, static_cast<std::size_t>(p * (v.size() - 1)));
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(at), v.end());
    return v[at];
}

// What a thread cost while it played: its CPU and the time it was ready to run but waited.
struct ThreadCost {
    double cpuSeconds = 0.0;
    double runSeconds = 0.0;  // on a CPU, as the scheduler counts it
    double waitSeconds = 0.0;
};

// Both sources count the calling thread only, so it must be called on the thread being measured,
// and a cost is the difference of two calls. What can't be read stays 0.
ThreadCost CostSoFar() {
    ThreadCost cost;
    rusage usage{};
    if (getrusage(RUSAGE_THREAD, &usage) == 0)
        cost.cpuSeconds = usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
                          (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    // Nanoseconds run, nanoseconds waited on the run queue (absent without schedstats).
    std::ifstream sched("/proc/thread-self/schedstat");
    double ran = 0.0, waited = 0.0;
    if (sched >> ran >> waited) {
        cost.runSeconds = ran / 1e9;
        cost.waitSeconds = waited / 1e9;
    }
    return cost;
}

// One thread's share of the rooms, from setup to the end of the timed play.
struct Share {
    int firstRoom = 0;
    int rooms = 0;
    Stats stats;
    long sent = 0;
    long due = 0;               // inputs the schedule asked for before the end
    std::vector<float> lateMs;  // how long after its time each send went
    ThreadCost cost;            // over the timed play
    bool setUp = false;
};

// Sends of a room due before `end`: one every `frame` from `first` on.
long DueBefore(Clock::time_point first, Clock::time_point end, Clock::duration frame) {
    if (first >= end) return 0;
    return (end - first - Clock::duration(1)) / frame + 1;
}

// Runs on a thread of its own: seats its clients, reports on `setUp`, waits for `go`, then plays
// to the end. `start` may be read only after `go`, because the main thread writes it just before.
void Play(Share& share, int totalRooms, const tcp::endpoint& at, double seconds, std::latch& setUp,
          std::latch& go, const Clock::time_point& start) {
    asio::io_context io(1);
    Stats& stats = share.stats;
    // Sized once and never grown, because the callbacks below hold references to its rooms.
    std::vector<Room> all(static_cast<std::size_t>(share.rooms));
    const auto frame = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(1.0 / kSendsPerSecond));
    for (int r = 0; r < share.rooms; ++r) {
        Room& room = all[r];
        // Spreads the rooms of all threads evenly over one frame: of 1000 rooms, number 500 sends
        // half a frame, about 8.3 ms, after number 0.
        room.phase = frame * (share.firstRoom + r) / totalRooms;
        room.seats[0] = std::make_shared<Client>(io, stats, 0);
        room.seats[1] = std::make_shared<Client>(io, stats, 1);
        room.seats[0]->SetPeer(room.seats[1]);
        room.seats[1]->SetPeer(room.seats[0]);
        // The second client can't connect until the first has been told the room's code.
        room.seats[0]->Connect(at, "/new?players=2",
                               [&at, &room, joined = false](std::string code) mutable {
                                   // The callback runs on every welcome message, and the second
                                   // client must connect only once.
                                   if (joined) return;
                                   joined = true;
                                   room.seats[1]->Connect(at, "/" + code, {});
                               });
    }
    // Setting up: until every client has its Start, at most 30 s.
    const auto setupEnd = Clock::now() + std::chrono::seconds(30);
    // Runs in short slices so the conditions are looked at again; a single failure ends the setup
    // early.
    while (stats.ready < 2 * share.rooms && stats.failed == 0 && Clock::now() < setupEnd)
        io.run_for(std::chrono::milliseconds(10));
    share.setUp = stats.ready == 2 * share.rooms;
    // Counted down after a failed setup too, or the main thread would wait forever.
    setUp.count_down();
    // The other shares set up meanwhile: keep answering the relay.
    while (!go.try_wait()) io.run_for(std::chrono::milliseconds(1));
    // Room for every receipt plus a tenth, so the vector need not reallocate during play: 250
    // rooms for 10 s reserve 330000.
    stats.latencyMs.reserve(
        static_cast<std::size_t>(2 * share.rooms * kSendsPerSecond * seconds * 1.1));
    share.lateMs.reserve(static_cast<std::size_t>(share.rooms * kSendsPerSecond * seconds * 1.1));
    const ThreadCost before = CostSoFar();

    const auto end =
        start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    asio::steady_timer tick(io);
    // One pass sends everything that has come due and then arms the timer for the next. It
    // captures by reference, so `tick` and the lambda must stay alive while the io_context runs.
    std::function<void()> onTick = [&] {
        const auto now = Clock::now();
        for (Room& room : all) {
            // Each time is computed from `start` and the round number, so a late pass catches up
            // on missed rounds and delays don't add up. Rounds still unsent at the end are
            // dropped, and show as the gap between sent and due.
            while (start + room.phase + frame * room.sent <= now && now < end) {
                const auto late = now - (start + room.phase + frame * room.sent);
                share.lateMs.push_back(std::chrono::duration<float, std::milli>(late).count());
                room.seats[0]->SendInput();
                room.seats[1]->SendInput();
                ++room.sent;
                share.sent += 2;
            }
        }
        if (now >= end) return;
        tick.expires_after(std::chrono::milliseconds(1));
        tick.async_wait([&](beast::error_code e) {
            if (!e) onTick();
        });
    };
    // Without a full setup the share plays nothing; the main thread then reports the clients that
    // were not ready.
    if (share.setUp) onTick();
    io.run_until(end + std::chrono::milliseconds(500));  // the last messages arrive
    const ThreadCost after = CostSoFar();
    share.cost = {after.cpuSeconds - before.cpuSeconds, after.runSeconds - before.runSeconds,
                  after.waitSeconds - before.waitSeconds};
    for (const Room& room : all) share.due += 2 * DueBefore(start + room.phase, end, frame);
    // Set before the sockets are closed, so the errors this causes are not counted as failures.
    stats.finished = true;
    for (Room& room : all)
        for (auto& c : room.seats) c->Close();
    // Gives the cancelled handlers time to run and let go of their clients.
    io.run_for(std::chrono::milliseconds(100));
}

}  // namespace

int main(int argc, char** argv) {
    int port = 0, rooms = 1000, threads = 4;
    double seconds = 10.0;
    // Reads names and values in pairs: an unknown name is skipped with its value, and a last name
    // without one is ignored. A value that isn't a number reads as 0 and is raised to the lower
    // limit, except for the port, which then brings up the usage text.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        if (name == "--port")
            port = std::atoi(argv[i + 1]);
        else if (name == "--rooms")
            rooms = std::clamp(std::atoi(argv[i + 1]), 1, 5000);
        else if (name == "--seconds")
            seconds = std::clamp(std::atof(argv[i + 1]), 1.0, 600.0);
        else if (name == "--threads")
            threads = std::clamp(std::atoi(argv[i + 1]), 1, 16);
    }
    if (port <= 0) {
        std::fprintf(
            stderr,
            "usage: stovenic-relay-load --port P [--rooms N] [--seconds S] [--threads T]\n");
        return 2;
    }
    // Leaves every thread at least one room.
    threads = std::min(threads, rooms);
    const tcp::endpoint at(asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port));
    std::vector<Share> shares(static_cast<std::size_t>(threads));
    for (int t = 0; t < threads; ++t) {
        // Rounding down both ends leaves no gap or overlap: 10 rooms on 4 threads start at 0, 2, 5
        // and 7, giving shares of 2, 3, 2 and 3.
        shares[t].firstRoom = rooms * t / threads;
        shares[t].rooms = rooms * (t + 1) / threads - shares[t].firstRoom;
    }
    std::latch setUp(threads), go(1);
    Clock::time_point start;
    std::vector<std::thread> workers;
    for (Share& share : shares)
        workers.emplace_back([&, s = &share] { Play(*s, rooms, at, seconds, setUp, go, start); });
    // Play starts for all threads together, once the slowest has finished setting up.
    setUp.wait();
    // Slightly ahead, so that the workers, which check the latch about every millisecond, are
    // ready before the first send is due.
    start = Clock::now() + std::chrono::milliseconds(20);
    // Makes the value of `start` visible to the workers, so it has to come after the assignment.
    go.count_down();
    for (std::thread& w : workers) w.join();

    std::vector<float> latencies, late;
    long sent = 0, due = 0;
    int ready = 0, failed = 0;
    ThreadCost cost;
    for (Share& share : shares) {
        latencies.insert(latencies.end(), share.stats.latencyMs.begin(),
                         share.stats.latencyMs.end());
        late.insert(late.end(), share.lateMs.begin(), share.lateMs.end());
        sent += share.sent;
        due += share.due;
        cost.cpuSeconds += share.cost.cpuSeconds;
        cost.runSeconds += share.cost.runSeconds;
        cost.waitSeconds += share.cost.waitSeconds;
        ready += share.stats.ready;
        failed += share.stats.failed;
    }
    // Checked before any figure is printed, because a share that failed to set up did not play and
    // the totals would mislead.
    if (ready < 2 * rooms || failed > 0) {
        std::fprintf(stderr, "stovenic-relay-load: %d of %d clients ready, %d failed\n", ready,
                     2 * rooms, failed);
        return 1;
    }
    const auto relayed = static_cast<long>(latencies.size());
    // Percentile reorders the latencies but keeps them all, so the later calls on the same vector
    // still work.
    const float p99 = Percentile(latencies, 0.99);
    std::printf("rooms %d, clients %d, load threads %d, %.1f s of play\n", rooms, 2 * rooms,
                threads, seconds);
    std::printf(
        "inputs sent %ld of %ld due (%.2f%%; goal: all), sends late p99 %.3f ms, max %.3f ms\n",
        sent, due, due ? 100.0 * sent / due : 0.0, Percentile(late, 0.99), Percentile(late, 1.0));
    std::printf("inputs relayed %ld of %ld sent (%.2f%%; goal: all)\n", relayed, sent,
                sent ? 100.0 * relayed / sent : 0.0);
    std::printf(
        "relay latency p50 %.3f ms, p99 %.3f ms (goal: p99 under %.0f ms, %s), max %.3f ms\n",
        Percentile(latencies, 0.5), p99, kGoalP99Ms, p99 < kGoalP99Ms ? "met" : "MISSED",
        Percentile(latencies, 1.0));
    const long handled = sent + relayed;  // each a send or a receipt here
    // The time the threads wanted a CPU, whether they got it or not: 8 s run and 2 s waited make
    // 20% waiting.
    const double runnable = cost.runSeconds + cost.waitSeconds;
    std::printf(
        "load generator CPU %.2f s (%.2f us an input sent or received), its threads waited "
        "%.2f s for a CPU (%.0f%% of the time they had work)\n",
        cost.cpuSeconds, handled ? 1e6 * cost.cpuSeconds / handled : 0.0, cost.waitSeconds,
        runnable > 0 ? 100 * cost.waitSeconds / runnable : 0.0);
    // Missing the latency goal is only printed; the exit code is 1 just when no input came back at
    // all.
    return latencies.empty() ? 1 : 0;
}
