/*
 * Evaluates colour gradients and reads them from JSON. SetKeys sorts the keys by time, and
 * Evaluate depends on that order for its end tests and its walk. The reader checks each key into a
 * local list and builds the gradient last, through the constructor and so through the same sort.
 */
#include "engine/gfx/Gradient.h"

#include <algorithm>
#include <cmath>

namespace engine {

Gradient::Gradient(std::vector<GradientColorKey> keys, Mode mode) : mode_(mode) {
    SetKeys(std::move(keys));
}

void Gradient::SetKeys(std::vector<GradientColorKey> keys) {
    // A stable sort keeps keys with equal times in the order given, so two keys at 0.5 make a hard
    // step from the first colour to the second.
    std::stable_sort(
        keys.begin(), keys.end(),
        [](const GradientColorKey& a, const GradientColorKey& b) { return a.time < b.time; });
    keys_ = std::move(keys);
}

Color Gradient::Evaluate(float t) const {
    if (keys_.empty()) return Color::White();
    if (!(t > 0.0f)) t = 0.0f;  // also NaN
    if (t > 1.0f) t = 1.0f;
    // These two end tests also bound the walk below: past them t lies strictly between the first
    // and last times, so there are at least two keys and the walk stops inside the list.
    if (t <= keys_.front().time) return keys_.front().color;
    if (t >= keys_.back().time) return keys_.back().color;
    // The first key after t; keys are few, so a linear walk is the cheapest.
    std::size_t next = 1;
    while (keys_[next].time < t) ++next;
    const GradientColorKey& a = keys_[next - 1];
    const GradientColorKey& b = keys_[next];
    // The walk stops at a key whose time is at least t, so t may equal b.time, and then b's colour
    // already applies.
    if (mode_ == Mode::Fixed) return t < b.time ? a.color : b.color;
    const float span = b.time - a.time;
    if (span <= 0.0f) return b.color;
    // With keys at 0.2 and 0.6, t = 0.3 gives (0.3 - 0.2) / 0.4, a quarter of the way from a to b.
    return Color::Lerp(a.color, b.color, (t - a.time) / span);
}

bool FieldCodec<Gradient>::Read(Gradient& d, const Json& v, ReadContext& ctx, std::string& error) {
    const Json* keys = &v;
    Gradient::Mode mode = Gradient::Mode::Blend;
    if (v.is_object()) {
        if (auto m = v.find("mode"); m != v.end()) {
            if (*m == "blend")
                mode = Gradient::Mode::Blend;
            else if (*m == "fixed")
                mode = Gradient::Mode::Fixed;
            else
                return error = "gradient mode must be \"blend\" or \"fixed\"", false;
        }
        auto k = v.find("keys");
        if (k == v.end()) return error = "a gradient needs \"keys\"", false;
        keys = &*k;
    }
    if (!keys->is_array()) return error = "expected a list of gradient keys", false;
    std::vector<GradientColorKey> read;
    read.reserve(keys->size());
    for (std::size_t i = 0; i < keys->size(); ++i) {
        const Json& key = (*keys)[i];
        const std::string where = "gradient key " + std::to_string(i) + ": ";
        if (!key.is_object() || !key.contains("time") || !key.contains("color"))
            return error = where + "expected {\"time\": t, \"color\": [r, g, b(, a)]}", false;
        GradientColorKey k;
        if (!FieldCodec<float>::Read(k.time, key["time"], ctx, error))
            return error = where + error, false;
        if (k.time < 0.0f || k.time > 1.0f) return error = where + "time must lie in 0..1", false;
        if (!FieldCodec<Color>::Read(k.color, key["color"], ctx, error))
            return error = where + error, false;
        read.push_back(k);
    }
    // Reached only when every key was accepted, so a failed read leaves d as it was.
    d = Gradient(std::move(read), mode);
    return true;
}

}  // namespace engine
