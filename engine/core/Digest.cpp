/*
 * Breaks values down into bytes and mixes them one at a time into a running hash, so the order of
 * calls matters. Numbers go through the 64-bit overload, vectors and quaternions through their
 * floats.
 */
#include "engine/core/Digest.h"

#include <cmath>
#include <cstring>

namespace engine {

namespace {

// The bits of a value (the web toolchain's library has no std::bit_cast).
template <typename Bits, typename T>
Bits BitsOf(T value) {
    static_assert(sizeof(Bits) == sizeof(T));
    Bits bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

}  // namespace

void Digest::AddByte(std::uint8_t byte) {
    hash_ ^= byte;
    hash_ *= 0x100000001b3ull;
}

void Digest::Add(std::uint64_t value) {
    // Shifting takes the low byte first whatever the machine's byte order: 0x0102 feeds 02, 01,
    // then six zero bytes.
    for (int i = 0; i < 8; ++i) AddByte(static_cast<std::uint8_t>(value >> (8 * i)));
}

void Digest::Add(float value) {
    // Not idle: -0.0f compares equal to 0.0f, so this clears its sign bit.
    if (value == 0.0f) value = 0.0f;
    if (std::isnan(value)) value = std::nanf("");
    Add(static_cast<std::uint64_t>(BitsOf<std::uint32_t>(value)));
}

void Digest::Add(double value) {
    if (value == 0.0) value = 0.0;
    if (std::isnan(value)) value = std::nan("");
    Add(BitsOf<std::uint64_t>(value));
}

void Digest::Add(Vec3 v) {
    Add(v.x);
    Add(v.y);
    Add(v.z);
}

void Digest::Add(Quat q) {
    Add(q.x);
    Add(q.y);
    Add(q.z);
    Add(q.w);
}

void Digest::Add(std::string_view text) {
    // The length goes first so that "ab" then "c" differs from "a" then "bc".
    Add(static_cast<std::uint64_t>(text.size()));
    for (char c : text) AddByte(static_cast<std::uint8_t>(c));
}

std::string Digest::Hex(std::uint64_t value) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text(16, '0');
    // Fills from the right, lowest four bits first: 0x2f gives fourteen zeros, then "2f".
    for (int i = 15; i >= 0; --i, value >>= 4) text[i] = kDigits[value & 0xf];
    return text;
}

}  // namespace engine
