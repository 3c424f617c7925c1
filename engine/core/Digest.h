#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace engine {

// A 64-bit FNV-1a digest of values fed in order: the same values give the same digest on every
// platform (floats by their bits, integers in little-endian order). A zero of either sign and
// every NaN count as one value each, so only real differences show.
class Digest {
  public:
    void Add(std::uint64_t value);
    void Add(std::int64_t value) { Add(static_cast<std::uint64_t>(value)); }
    void Add(int value) { Add(static_cast<std::int64_t>(value)); }
    void Add(bool value) { Add(static_cast<std::uint64_t>(value ? 1 : 0)); }
    void Add(float value);
    void Add(double value);
    void Add(Vec3 v);
    void Add(Quat q);
    void Add(std::string_view text);

    std::uint64_t Value() const { return hash_; }
    // Sixteen lower-case hex digits, the way logs and summaries show a digest.
    static std::string Hex(std::uint64_t value);

  private:
    void AddByte(std::uint8_t byte);

    std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

}  // namespace engine
