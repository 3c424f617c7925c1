#pragma once

#include <cstdint>

namespace engine {

// Names one tween or step, or one whole chain, in the tween system. A plain value that reads as
// "not running" once what it names has ended, been replaced or been killed; ask
// TweenSystem::IsRunning. A default handle names nothing.
struct TweenHandle {
    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;

    std::uint32_t index = kNone;
    std::uint32_t generation = 0;
    bool chain = false;  // names a whole chain rather than one step

    bool IsNone() const { return index == kNone; }
    friend bool operator==(const TweenHandle&, const TweenHandle&) = default;
};

}  // namespace engine
