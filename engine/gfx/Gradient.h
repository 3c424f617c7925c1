#pragma once

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/reflect/FieldCodec.h"

namespace engine {

// A colour key of a gradient: the colour at `time` (0..1).
struct GradientColorKey {
    float time = 0.0f;
    Color color = Color::White();
    bool operator==(const GradientColorKey&) const = default;
};

// Colours over 0..1. Blend interpolates linearly between neighbouring keys; Fixed holds each
// key's colour until the next key. Before the first key and after the last the end colours hold.
class Gradient {
  public:
    enum class Mode { Blend, Fixed };

    Gradient() = default;
    explicit Gradient(std::vector<GradientColorKey> keys, Mode mode = Mode::Blend);

    // Keys are kept sorted by time.
    void SetKeys(std::vector<GradientColorKey> keys);
    const std::vector<GradientColorKey>& Keys() const { return keys_; }
    Mode GetMode() const { return mode_; }
    void SetMode(Mode mode) { mode_ = mode; }

    // t is clamped to 0..1 (NaN reads as 0). A gradient without keys is white.
    Color Evaluate(float t) const;

  private:
    std::vector<GradientColorKey> keys_;
    Mode mode_ = Mode::Blend;
};

// In content files:
//   {"mode": "blend", "keys": [{"time": 0, "color": [1, 0, 0]}, {"time": 1, "color": [0, 1, 0]}]}
// or just the list of keys. "mode" is "blend" (default) or "fixed".
template <>
struct FieldCodec<Gradient> {
    static std::string Name() { return "gradient"; }
    static void Copy(const Gradient& s, Gradient& d, const Remapper&) { d = s; }
    static bool Read(Gradient& d, const Json& v, ReadContext& ctx, std::string& error);
};

}  // namespace engine
