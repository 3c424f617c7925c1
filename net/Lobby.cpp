#include "net/Lobby.h"

namespace net {

RoomCode Lobby::NewCode() {
    // 13 symbols of 5 bits: 64 bits from one draw and one more bit from a second.
    const std::uint64_t bits = random_();
    const std::uint64_t more = random_();
    RoomCode code{};
    for (std::size_t i = 0; i < kRoomCodeLength; ++i) {
        const std::size_t shift = 5 * i;
        std::uint64_t symbol = shift < 64 ? (bits >> shift) : 0;
        if (shift + 5 > 64) symbol |= more << (64 - shift);
        code[i] = kRoomCodeAlphabet[symbol & 31];
    }
    return code;
}

Room* Lobby::Create(int players, Reason& refusal) {
    if (players < 1 || players > Room::kMaxSeats) return refusal = Reason::BadSeatCount, nullptr;
    RoomCode code = NewCode();
    while ((mine_ && !mine_(code)) || rooms_.contains(std::string_view(code.data(), code.size())))
        code = NewCode();
    auto room = std::make_unique<Room>(code, players);
    Room* made = room.get();
    rooms_.emplace(std::string_view(made->Code().data(), made->Code().size()), std::move(room));
    return made;
}

std::size_t Lobby::OwnerOf(std::string_view code, std::size_t owners) {
    // FNV-1a of the code's letters: fixed, so every relay process agrees.
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (char c : code) hash = (hash ^ static_cast<std::uint8_t>(c)) * 0x100000001b3ull;
    return owners == 0 ? 0 : static_cast<std::size_t>(hash % owners);
}

Room* Lobby::Find(std::string_view code) {
    // A room that is over waits for the next tick to be dropped; it is gone already.
    const auto it = rooms_.find(code);
    return it == rooms_.end() || it->second->Over() ? nullptr : it->second.get();
}

void Lobby::Tick(double now) {
    for (auto& [code, room] : rooms_) room->Tick(now);
    DropOver();
}

void Lobby::DropOver() {
    std::erase_if(rooms_, [](const auto& entry) { return entry.second->Over(); });
}

}  // namespace net
