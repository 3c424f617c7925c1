#pragma once

#include <cstdint>
#include <tuple>
#include <vector>

#include "engine/event/Event.h"
#include "engine/world/World.h"

namespace testsupport {

// Counts raises across every probe, so tests can tell which of two raises in a frame came first.
inline std::uint64_t g_nextProbeSequence = 0;

// Records every raise of an event with the frame and clocks it came in; unsubscribes when it
// goes, so no test leaves a listener on a class-wide event behind.
template <typename... Args>
class EventProbe {
  public:
    struct Hit {
        std::tuple<Args...> args;
        long long frame;
        double gameTime;
        double realTime;
        std::uint64_t sequence;
    };

    EventProbe(engine::Event<Args...>& event, const engine::World& world)
        : event_(event), world_(world) {
        event_.AddCallable(&call_);
    }
    ~EventProbe() { event_.RemoveCallable(&call_); }
    EventProbe(const EventProbe&) = delete;
    EventProbe& operator=(const EventProbe&) = delete;

    std::size_t Count() const { return hits.size(); }
    const Hit& Last() const { return hits.back(); }
    const Hit& operator[](std::size_t i) const { return hits[i]; }

    std::vector<Hit> hits;

  private:
    struct Call {
        EventProbe* probe;
        void operator()(Args... args) {
            const engine::GameTime& t = probe->world_.Time();
            probe->hits.push_back({std::tuple<Args...>(args...), t.frameCount, t.time, t.realTime,
                                   g_nextProbeSequence++});
        }
    };

    engine::Event<Args...>& event_;
    const engine::World& world_;
    Call call_{this};
};

}  // namespace testsupport
