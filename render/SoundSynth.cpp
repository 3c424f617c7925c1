/*
 * Makes short clips by evaluating a formula for each sample. Make finds the name in kSounds and
 * calls its function, which hands Render a length, a volume and a wave: a function of the time in
 * seconds. The waves are built from Glide, Noise, Decay and plain sines, and keep no state between
 * samples, so a clip comes out the same each time.
 */
#include "render/SoundSynth.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace render {

namespace {

constexpr float kTwoPi = 6.28318530718f;

// Fills `seconds` of sound from a function of time (seconds) giving -1..1.
template <typename Wave>
void Render(std::vector<std::int16_t>& out, float seconds, float volume, Wave wave) {
    // The fraction of a sample is dropped: 0.5 s gives 22050 samples.
    const int n = static_cast<int>(seconds * SoundSynth::kSampleRate);
    out.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / SoundSynth::kSampleRate;
        // A few milliseconds of fade at both ends keep the clips free of clicks.
        const float edge = std::min({1.0f, t / 0.004f, (seconds - t) / 0.008f});
        // Clamping comes before the conversion because a float outside the 16-bit range has no
        // defined result there. Full scale is 32767 both ways.
        const float v = std::clamp(wave(t) * volume * edge, -1.0f, 1.0f);
        out[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(v * 32767.0f);
    }
}

// The level falls to about 37% after 1 / rate seconds: rate 12 takes 83 ms.
float Decay(float t, float rate) { return std::exp(-t * rate); }

// Repeatable noise in -1..1.
float Noise(float t) {
    // The time is turned back into a sample number and hashed, relying on unsigned wraparound. `t`
    // must not be negative. The low 16 bits, 0 to 65535, map onto -1 to 1.
    unsigned h = static_cast<unsigned>(t * SoundSynth::kSampleRate) * 2654435761u;
    h ^= h >> 15;
    h *= 2246822519u;
    h ^= h >> 13;
    return static_cast<float>(h & 0xFFFF) / 32767.5f - 1.0f;
}

// A sine whose pitch glides from f0 to f1 over `seconds` (phase kept continuous).
float Glide(float t, float f0, float f1, float seconds) {
    // The phase is the integral of the pitch f0 + k * t, hence the half. Pickup climbs from 520 to
    // 1040 Hz in 0.12 s and passes 780 Hz at 0.06 s.
    const float k = (f1 - f0) / seconds;
    return std::sin(kTwoPi * (f0 * t + 0.5f * k * t * t));
}

void Pickup(std::vector<std::int16_t>& s) {
    Render(s, 0.12f, 0.5f, [](float t) { return Glide(t, 520, 1040, 0.12f) * Decay(t, 12); });
}
void Drop(std::vector<std::int16_t>& s) {
    Render(s, 0.16f, 0.6f, [](float t) {
        return (Glide(t, 220, 90, 0.16f) * 0.8f + Noise(t) * 0.2f * Decay(t, 60)) * Decay(t, 18);
    });
}
void Dash(std::vector<std::int16_t>& s) {
    // Noise swept by a crude resonance: a whoosh.
    Render(s, 0.25f, 0.45f, [](float t) {
        // With t inside the bracket too, the pitch rises twice as fast as it reads: 300 + 3200 *
        // t, so 1100 Hz at the end.
        const float sweep = std::sin(kTwoPi * (300.0f + 1600.0f * t) * t);
        return Noise(t) * (0.6f + 0.4f * sweep) * std::sin(3.14159f * t / 0.25f);
    });
}
void Woosh(std::vector<std::int16_t>& s) {
    // A softer, longer whoosh with a rising tone under it: something flying past.
    Render(s, 0.45f, 0.35f, [](float t) {
        const float body = std::sin(3.14159f * t / 0.45f);
        return (Noise(t) * 0.5f + Glide(t, 300, 900, 0.45f) * 0.3f) * body * body;
    });
}
void Beep(std::vector<std::int16_t>& s) {
    Render(s, 0.14f, 0.4f, [](float t) { return std::sin(kTwoPi * 880.0f * t); });
}
void Pop(std::vector<std::int16_t>& s) {
    Render(s, 0.09f, 0.6f, [](float t) { return Glide(t, 900, 250, 0.09f) * Decay(t, 30); });
}
void Notification(std::vector<std::int16_t>& s) {
    Render(s, 0.42f, 0.4f, [](float t) {
        const float f = t < 0.16f ? 660.0f : 990.0f;
        // The decay restarts at 0.16 s, so the second note is struck afresh instead of continuing
        // the first one's fade.
        const float local = t < 0.16f ? t : t - 0.16f;
        return (std::sin(kTwoPi * f * t) + 0.3f * std::sin(kTwoPi * f * 2.0f * t)) *
               Decay(local, 7);
    });
}
void Buzzer(std::vector<std::int16_t>& s) {
    Render(s, 0.5f, 0.35f, [](float t) {
        // Two square waves 7 Hz apart drift in and out of step, which makes the buzz throb seven
        // times a second.
        const float a = std::sin(kTwoPi * 140.0f * t) > 0 ? 1.0f : -1.0f;
        const float b = std::sin(kTwoPi * 147.0f * t) > 0 ? 1.0f : -1.0f;
        return (a + b) * 0.5f;
    });
}
void Delivery(std::vector<std::int16_t>& s) {
    // A rising three-note chime.
    Render(s, 0.6f, 0.4f, [](float t) {
        const float notes[3] = {784.0f, 988.0f, 1319.0f};
        float v = 0.0f;
        for (int i = 0; i < 3; ++i) {
            const float start = i * 0.1f;
            // The notes are in order of their start, so the later ones have not begun either.
            if (t < start) break;
            const float local = t - start;
            v += (std::sin(kTwoPi * notes[i] * local) +
                  0.25f * std::sin(kTwoPi * notes[i] * 3 * local)) *
                 Decay(local, 6);
        }
        return v * 0.5f;
    });
}
void Chop(std::vector<std::int16_t>& s) {
    Render(s, 0.08f, 0.7f, [](float t) {
        return (Noise(t) * Decay(t, 90) + std::sin(kTwoPi * 180.0f * t) * Decay(t, 40) * 0.6f);
    });
}

struct Entry {
    std::string_view name;
    void (*make)(std::vector<std::int16_t>&);
};

constexpr std::array<Entry, 10> kSounds = {{{"pickup", Pickup},
                                            {"drop", Drop},
                                            {"dash", Dash},
                                            {"woosh", Woosh},
                                            {"beep", Beep},
                                            {"pop", Pop},
                                            {"notification", Notification},
                                            {"buzzer", Buzzer},
                                            {"delivery", Delivery},
                                            {"chop", Chop}}};

}  // namespace

std::span<const std::string_view> SoundSynth::Names() {
    // Built once and static, so the returned span stays valid.
    static const auto names = [] {
        std::array<std::string_view, kSounds.size()> all{};
        for (std::size_t i = 0; i < kSounds.size(); ++i) all[i] = kSounds[i].name;
        return all;
    }();
    return names;
}

bool SoundSynth::Make(std::string_view name, std::vector<std::int16_t>& samples) {
    for (const Entry& e : kSounds)
        if (e.name == name) {
            e.make(samples);
            return true;
        }
    return false;
}

}  // namespace render
