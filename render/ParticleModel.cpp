/*
 * Works out an effect's billboards directly from its elapsed time, without storing particles
 * between calls. Emit decides which particle numbers are alive and how old each one is, and
 * Particle turns number and age into a position, size, rotation and colour according to the
 * effect's kind. The variation comes from hashing the number, so a particle keeps its path from
 * frame to frame as long as its number stays the same. Billboards are appended to the caller's
 * list.
 */
#include "render/ParticleModel.h"

#include <algorithm>
#include <cmath>

#include "engine/gfx/ParticleEffect.h"

namespace render {

using engine::Color;
using engine::Vec3;

namespace {

enum class Kind { WhiteSmoke, BlackSmoke, Stars, StarGlow, DashPuff, Sparkle, Other };

Kind KindOf(std::string_view id) {
    if (id == "white_smoke") return Kind::WhiteSmoke;
    if (id == "black_smoke") return Kind::BlackSmoke;
    if (id == "stars") return Kind::Stars;
    if (id == "star_glow") return Kind::StarGlow;
    if (id == "dash_puff") return Kind::DashPuff;
    if (id == "sparkle") return Kind::Sparkle;
    return Kind::Other;
}

// A repeatable number in 0..1 for particle `n`, stream `k`.
float Hash(int n, int k) {
    // Unsigned arithmetic wraps on overflow, which the mixing relies on; with int it would be
    // undefined.
    unsigned h = static_cast<unsigned>(n) * 374761393u + static_cast<unsigned>(k) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // Keeps 24 bits, as many as a float holds exactly, so the result includes both 0 and 1.
    return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

float Fade(float life) {
    // In quickly, out slowly.
    const float in = std::clamp(life / 0.12f, 0.0f, 1.0f);
    // At life 0.06 this gives 0.5 * 0.94 * 0.982, about 0.46; at both 0 and 1 it is zero, so
    // particles neither pop in nor vanish suddenly.
    return in * (1.0f - life) * (1.0f - life * 0.3f);
}

Color Scaled(Color c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }

void Particle(Kind kind, const engine::ParticleEffect& e, int n, float age, Vec3 origin,
              Vec3 forward, std::vector<Billboard>& out) {
    // The lower limit avoids a division by zero and matches the one in Emit.
    const float lifetime = std::max(e.startLifetime, 0.01f);
    const float life = std::clamp(age / lifetime, 0.0f, 1.0f);
    const float r1 = Hash(n, 1), r2 = Hash(n, 2), r3 = Hash(n, 3);
    const float angle = r1 * 6.2831853f;
    Billboard b;
    b.color = e.color;
    b.rotation = r2 * 360.0f + age * (r3 - 0.5f) * 90.0f;
    switch (kind) {
        case Kind::WhiteSmoke:
        case Kind::BlackSmoke: {
            const bool black = kind == Kind::BlackSmoke;
            const float rise = e.startSpeed * age * (black ? 1.3f : 1.0f);
            const float spread = (0.05f + 0.25f * life) * r2;
            b.position = origin + Vec3{std::cos(angle) * spread, rise, std::sin(angle) * spread};
            b.size = e.startSize * (1.0f + (black ? 2.5f : 2.0f) * life);
            b.color = Scaled(e.color, Fade(life) * (black ? 0.9f : 0.7f));
            break;
        }
        case Kind::Stars: {
            // An upward share of at least 0.55 sends every star up first; the sideways part is
            // chosen to make the direction one unit long.
            const float up = 0.55f + 0.45f * r2;
            const float out_ = std::sqrt(1.0f - up * up);
            const Vec3 v = Vec3{std::cos(angle) * out_, up, std::sin(angle) * out_} *
                           (e.startSpeed * (0.6f + 0.6f * r3));
            b.position = origin + v * age + Vec3{0, -2.5f * age * age, 0};
            b.size = e.startSize * (1.0f - 0.4f * life);
            b.color = Scaled(e.color, Fade(life));
            b.shape = Billboard::Shape::Star;
            break;
        }
        case Kind::StarGlow: {
            // Emit gives number 0 to the glow alone; the higher numbers are sparkles circling it.
            if (n == 0) {
                // The glow itself, breathing.
                b.position = origin;
                b.size = e.startSize * (1.0f + 0.12f * std::sin(age * 6.0f));
                b.color = Scaled(e.color, 0.85f);
                b.rotation = 0.0f;
                break;
            }
            const float orbit = angle + age * 3.0f;
            const float radius = e.startSize * (0.35f + 0.25f * r2);
            b.position = origin + Vec3{std::cos(orbit) * radius, (r3 - 0.5f) * radius,
                                       std::sin(orbit) * radius};
            b.size = e.startSize * 0.25f;
            b.color = Scaled(Color{1, 1, 1, e.color.a}, Fade(life));
            b.shape = Billboard::Shape::Sparkle;
            break;
        }
        case Kind::DashPuff: {
            const Vec3 back = forward * -1.0f;
            // Forward turned by a quarter in the XZ plane. With s between -0.4 and 0.4, a level
            // unit forward gives puffs within about 22 degrees of straight back.
            const Vec3 side{forward.z, 0, -forward.x};
            const float s = (r2 - 0.5f) * 0.8f;
            const Vec3 dir = (back + side * s).Normalized();
            b.position = origin + dir * (e.startSpeed * age) + Vec3{0, 0.05f + 0.2f * life, 0};
            b.size = e.startSize * (0.7f + 1.3f * life);
            b.color = Scaled(e.color, Fade(life) * 0.8f);
            break;
        }
        case Kind::Sparkle: {
            const float radius = 0.3f * r2;
            b.position = origin + Vec3{std::cos(angle) * radius, 0.3f * r3 + 0.1f * age,
                                       std::sin(angle) * radius};
            // The size swings between 0.2 and 1.0 of the start size, and r1 shifts the phase so
            // that sparkles do not twinkle in step.
            b.size = e.startSize * (0.6f + 0.4f * std::sin(age * 12.0f + r1 * 6.0f));
            b.color = Scaled(e.color, Fade(life));
            b.shape = Billboard::Shape::Sparkle;
            break;
        }
        case Kind::Other: {
            b.position = origin + Vec3{std::cos(angle) * 0.1f * r2, e.startSpeed * age,
                                       std::sin(angle) * 0.1f * r2};
            b.size = e.startSize;
            b.color = Scaled(e.color, Fade(life));
            break;
        }
    }
    // Leaves out billboards too faint to see, among them faded ones at age 0.
    if (b.color.a > 0.003f && b.size > 0.0f) out.push_back(b);
}

}  // namespace

// A false answer does not stop Emit, which draws unknown ids as simple rising particles.
bool ParticleModel::Knows(std::string_view effect) { return KindOf(effect) != Kind::Other; }

void ParticleModel::Emit(const engine::ParticleEffect& e, Vec3 origin, Vec3 forward,
                         std::vector<Billboard>& out) {
    if (!e.IsPlaying()) return;
    const Kind kind = KindOf(e.effect);
    const float t = e.ElapsedTime();
    const float lifetime = std::max(e.startLifetime, 0.01f);
    // Shared by the burst and the continuous emission; the glow is not counted.
    int budget = kMaxPerEffect;

    if (kind == Kind::StarGlow) Particle(kind, e, 0, std::fmod(t, lifetime), origin, forward, out);

    // The burst of each cycle: particles 1..burstCount, born at the cycle's start.
    const float cycle = e.looping && e.duration > 0.0f ? std::floor(t / e.duration) : 0.0f;
    // With t = 5 and a duration of 2 the cycle is 2, its start 4 and the burst's age 1. The cycle
    // also shifts the particle numbers by 131 each time, so successive bursts look different.
    const float cycleStart = cycle * e.duration;
    for (int i = 0; i < e.burstCount && budget > 0; ++i, --budget) {
        const float age = t - cycleStart;
        if (age < lifetime)
            Particle(kind, e, 1 + i + static_cast<int>(cycle) * 131, age, origin, forward, out);
    }

    // Continuous emission: particle k is born at k / rate while the effect emits.
    if (e.emissionRate <= 0.0f) return;
    const float emitUntil = e.looping ? t : std::min(t, e.duration);
    const float rate = e.emissionRate;
    // Only numbers born within the last lifetime matter: t = 3, lifetime 1 and rate 10 give 20 to
    // 30, and the age test below drops 20, which has just expired.
    const long first = std::max(0L, static_cast<long>(std::floor((t - lifetime) * rate)));
    const long last = static_cast<long>(std::floor(emitUntil * rate));
    // When more are alive than the budget allows, the later start leaves out the oldest.
    for (long k = std::max(first, last - budget); k <= last && budget > 0; ++k, --budget) {
        const float born = static_cast<float>(k) / rate;
        const float age = t - born;
        if (age < 0.0f || age >= lifetime || born > emitUntil) continue;
        // The remainder keeps the number well inside an int however long the effect runs.
        Particle(kind, e, 1000 + static_cast<int>(k % 100000), age, origin, forward, out);
    }
}

}  // namespace render
