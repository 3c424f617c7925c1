#include "engine/math/Mathf.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <limits>

namespace engine {

namespace {

// pi/2 in three parts, the first two short enough (33 bits) that k times them is exact for the
// multiples of pi/2 a game meets, so the reduced angle keeps its precision.
constexpr double kHalfPiHigh = 1.5707963267341256;
constexpr double kHalfPiMid = 6.077100506303966e-11;
constexpr double kHalfPiLow = 2.0222662487959506e-21;
constexpr double kHalfPi = 1.5707963267948966;
constexpr double kPi = 3.141592653589793;
constexpr double kTwoOverPi = 0.6366197723675814;

// ln 2 in two parts, the first of 32 bits, and its inverse.
constexpr double kLn2High = 0.6931471803691238;
constexpr double kLn2Low = 1.9082149292705877e-10;
constexpr double kInverseLn2 = 1.4426950408889634;

// atan(i / 8) for i = 0..8, correctly rounded.
constexpr double kAtanEighths[9] = {0.0,
                                    0.12435499454676144,
                                    0.24497866312686414,
                                    0.35877067027057225,
                                    0.4636476090008061,
                                    0.5585993153435624,
                                    0.6435011087932844,
                                    0.7188299996216245,
                                    0.7853981633974483};

constexpr double Factorial(int n) { return n <= 1 ? 1.0 : n * Factorial(n - 1); }

// The polynomial c[0] + c[1] x + c[2] x^2 + ..., by Horner's rule from the highest term.
template <std::size_t N>
double Polynomial(const std::array<double, N>& c, double x) {
    double p = c[N - 1];
    for (std::size_t i = N - 1; i-- > 0;) p = p * x + c[i];
    return p;
}

// sign * 1/n! for n = first, first + step, ..., the sign multiplied by `flip` at each term.
template <std::size_t N>
constexpr std::array<double, N> InverseFactorials(int first, int step, double sign, double flip) {
    std::array<double, N> c{};
    for (std::size_t i = 0; i < N; ++i, sign *= flip)
        c[i] = sign / Factorial(first + static_cast<int>(i) * step);
    return c;
}

// Series in r^2 of (sin r - r) / r^3 to r^15, (cos r - 1) / r^2 to r^16 (|r| <= pi/4, the rest
// below 1e-16 of the result), (atan u - u) / u^3 to u^13 (|u| <= 1/16) and e^r to r^13
// (|r| <= ln2 / 2).
constexpr auto kSinSeries = InverseFactorials<7>(3, 2, -1.0, -1.0);
constexpr auto kCosSeries = InverseFactorials<8>(2, 2, -1.0, -1.0);
constexpr std::array<double, 6> kAtanSeries = {-1.0 / 3.0, 1.0 / 5.0,   -1.0 / 7.0,
                                               1.0 / 9.0,  -1.0 / 11.0, 1.0 / 13.0};
constexpr auto kExpSeries = InverseFactorials<14>(0, 1, 1.0, 1.0);

double SinNear(double r) {
    const double r2 = r * r;
    return r + r * r2 * Polynomial(kSinSeries, r2);
}

double CosNear(double r) {
    const double r2 = r * r;
    return 1.0 + r2 * Polynomial(kCosSeries, r2);
}

// x = quarter * pi/2 + reduced, |reduced| <= pi/4 (for finite x of any size the result is the
// same on every platform, though it loses precision far beyond the angles of a game).
struct Reduced {
    long long quarter;
    double reduced;
};

Reduced ReduceQuarter(double x) {
    const double k = std::floor(x * kTwoOverPi + 0.5);
    return {static_cast<long long>(k), ((x - k * kHalfPiHigh) - k * kHalfPiMid) - k * kHalfPiLow};
}

// sin(quarter * pi/2 + r) for |r| <= pi/4.
double SinOfQuarterPlus(long long quarter, double r) {
    switch (quarter & 3) {
        case 0:
            return SinNear(r);
        case 1:
            return CosNear(r);
        case 2:
            return -SinNear(r);
        default:
            return -CosNear(r);
    }
}

double SinDouble(double x) {
    const Reduced q = ReduceQuarter(x);
    return SinOfQuarterPlus(q.quarter, q.reduced);
}

// cos x = sin(x + pi/2).
double CosDouble(double x) {
    const Reduced q = ReduceQuarter(x);
    return SinOfQuarterPlus(q.quarter + 1, q.reduced);
}

// atan t for 0 <= t <= 1: t is moved next to the nearest eighth c, atan t = atan c +
// atan((t - c) / (1 + t c)), the rest by its series.
double AtanUnit(double t) {
    const int eighth = static_cast<int>(t * 8.0 + 0.5);
    const double c = eighth / 8.0;
    const double u = (t - c) / (1.0 + t * c);
    const double u2 = u * u;
    return kAtanEighths[eighth] + (u + u * u2 * Polynomial(kAtanSeries, u2));
}

double Atan2Double(double y, double x) {
    if (std::isnan(y) || std::isnan(x)) return y + x;
    const double ay = std::fabs(y);
    const double ax = std::fabs(x);
    double angle;  // in [0, pi/2], the angle of (ax, ay)
    if (ay == 0.0) {
        angle = 0.0;
    } else if (std::isinf(ax) && std::isinf(ay)) {
        angle = kHalfPi / 2.0;
    } else if (ay <= ax) {
        angle = AtanUnit(ay / ax);
    } else {
        angle = kHalfPi - AtanUnit(ax / ay);
    }
    if (std::signbit(x)) angle = kPi - angle;
    return std::copysign(angle, y);
}

}  // namespace

float Mathf::Sin(float radians) {
    if (!std::isfinite(radians)) return std::numeric_limits<float>::quiet_NaN();
    if (radians == 0.0f) return radians;  // keeps the sign of a zero
    return static_cast<float>(SinDouble(radians));
}

float Mathf::Cos(float radians) {
    if (!std::isfinite(radians)) return std::numeric_limits<float>::quiet_NaN();
    return static_cast<float>(CosDouble(radians));
}

float Mathf::Tan(float radians) {
    if (!std::isfinite(radians)) return std::numeric_limits<float>::quiet_NaN();
    if (radians == 0.0f) return radians;
    return static_cast<float>(SinDouble(radians) / CosDouble(radians));
}

float Mathf::Atan2(float y, float x) { return static_cast<float>(Atan2Double(y, x)); }

float Mathf::Acos(float v) {
    if (!(v >= -1.0f && v <= 1.0f)) return std::numeric_limits<float>::quiet_NaN();
    const double d = v;
    // (1 - d)(1 + d) is exact in double for a float d, unlike 1 - d * d near 1.
    return static_cast<float>(Atan2Double(std::sqrt((1.0 - d) * (1.0 + d)), d));
}

float Mathf::Exp(float v) {
    if (std::isnan(v)) return v;
    if (v > 89.0f) return std::numeric_limits<float>::infinity();
    if (v < -104.0f) return 0.0f;
    // e^v = 2^k e^r with |r| <= ln2 / 2.
    const double k = std::floor(v * kInverseLn2 + 0.5);
    const double r = (v - k * kLn2High) - k * kLn2Low;
    return static_cast<float>(std::ldexp(Polynomial(kExpSeries, r), static_cast<int>(k)));
}

}  // namespace engine
