#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <unordered_map>

#include "net/Room.h"

namespace net {

// Every room of one relay, found by code. A room is made on request with a fresh code of
// 65 random bits and dropped once it is over (empty, or ended); rooms share nothing.
class Lobby {
  public:
    // 64 random bits a call; the relay passes the system's random source.
    using RandomBits = std::function<std::uint64_t()>;

    // Which codes this lobby may hand out: all, or (for one of several relay threads or
    // processes) those whose owner it is, so a joiner can be sent to the room by its code alone.
    using CodeFilter = std::function<bool(const RoomCode&)>;

    explicit Lobby(RandomBits random, CodeFilter mine = {})
        : random_(std::move(random)), mine_(std::move(mine)) {}

    // The owner of a code among `owners` relays: the same answer everywhere.
    static std::size_t OwnerOf(std::string_view code, std::size_t owners);

    // A new room waiting for `players` (1 to 4), or nullptr with `refusal` set.
    Room* Create(int players, Reason& refusal);
    Room* Find(std::string_view code);  // nullptr: no such room, or it is over
    // Ticks every room and drops the ones that are over.
    void Tick(double now);
    void DropOver();
    std::size_t RoomCount() const { return rooms_.size(); }

  private:
    RoomCode NewCode();

    RandomBits random_;
    CodeFilter mine_;
    std::unordered_map<std::string_view, std::unique_ptr<Room>> rooms_;  // keys view the codes
};

}  // namespace net
