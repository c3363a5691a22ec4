#include "engine/trigonometry.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>

namespace qalcor::engine {

namespace {

// The bits of 2/pi after the binary point, 64 to a word.
constexpr std::uint64_t kTwoOverPi[] = {
    0xA2F9836E4E441529, 0xFC2757D1F534DDC0, 0xDB6295993C439041, 0xFE5163ABDEBBC561,
    0xB7246E3A424DD2E0, 0x06492EEA09D1921C, 0xFE1DEB1CB129A73E, 0xE88235F52EBB4484,
    0xE99C7026B45F7E41, 0x3991D639835339F4, 0x9C845F8BBDF9283B, 0x1FF897FFDE05980F,
    0xEF2F118B5A0A6D1F, 0x6D367ECF27CB09B7, 0x4F463F669E5FEA2D, 0x7527BAC7EBE5F17B,
    0x3D0739F78A5292EA, 0x6BFB5FB11F8D5D08, 0x56033046FC7B6BAB, 0xF0CFBC209AF4361D,
};
constexpr int kTableBits = 64 * static_cast<int>(std::size(kTwoOverPi));

// pi/2 as the sum of two doubles.
constexpr double kHalfPi = 0x1.921fb54442d18p+0;
constexpr double kHalfPiTail = 0x1.1a62633145c07p-54;

// The 64 bits of 2/pi after bit `start` (bit 1 is the first after the point); zeros before
// the point and past the table.
std::uint64_t twoOverPiBits(int start) {
    if (start <= -64 || start >= kTableBits) return 0;
    if (start < 0) return kTwoOverPi[0] >> -start;
    const auto word = static_cast<std::size_t>(start / 64);
    const int shift = start % 64;
    const std::uint64_t high = kTwoOverPi[word] << shift;
    if (shift == 0 || word + 1 >= std::size(kTwoOverPi)) return high;
    return high | (kTwoOverPi[word + 1] >> (64 - shift));
}

// 2^k for a normal k, -1022 <= k <= 1023.
double powerOfTwo(int k) {
    return std::bit_cast<double>(static_cast<std::uint64_t>(1023 + k) << 52);
}

struct Wide {
    std::uint64_t high, low;
};

// The full product of two 64-bit numbers, in halves (no 128-bit type on every compiler).
Wide multiply(std::uint64_t a, std::uint64_t b) {
    const std::uint64_t a1 = a >> 32, a0 = a & 0xFFFFFFFF, b1 = b >> 32, b0 = b & 0xFFFFFFFF;
    const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
    const std::uint64_t middle = (p00 >> 32) + (p01 & 0xFFFFFFFF) + (p10 & 0xFFFFFFFF);
    return {p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32), (middle << 32) | (p00 & 0xFFFFFFFF)};
}

// x = quarter turns n plus r, |r| <= pi/4, with r as the unevaluated sum hi + lo.
struct Reduced {
    unsigned quadrant;  // n mod 4
    double hi, lo;
};

// The exact product of two doubles as a sum (Dekker), without relying on a fused
// multiply-add that one platform has in hardware and another emulates.
void exactProduct(double a, double b, double& product, double& error) {
    constexpr double kSplit = 134217729.0;  // 2^27 + 1
    const double ca = kSplit * a, cb = kSplit * b;
    const double ah = ca - (ca - a), al = a - ah;
    const double bh = cb - (cb - b), bl = b - bh;
    product = a * b;
    error = ((ah * bh - product) + ah * bl + al * bh) + al * bl;
}

// Payne and Hanek's reduction for a finite a > 0: with a = m 2^e (m a 53-bit integer), the
// bits of 2/pi worth 4 or more after multiplying by a are dropped, and 192 bits from there
// on give the quarter turns and a fraction of at least 120 significant bits.
Reduced reduceLarge(double a) {
    // a is normal (above pi/4): m is its significand, a = m 2^(exponent - 53), read from its
    // bits as frexp would give them, without a library call.
    const auto bits = std::bit_cast<std::uint64_t>(a);
    const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    const int exponent = static_cast<int>(bits >> 52) - 1022;
    const int start = exponent - 53 - 2;
    const std::uint64_t w0 = twoOverPiBits(start), w1 = twoOverPiBits(start + 64),
                        w2 = twoOverPiBits(start + 128);
    // m (w0 w1 w2) mod 2^192: quarter turns in the top two bits, the fraction below.
    const Wide p2 = multiply(m, w2), p1 = multiply(m, w1);
    const std::uint64_t r2 = p2.low;
    const std::uint64_t r1 = p2.high + p1.low;
    const std::uint64_t r0 = p1.high + m * w0 + (r1 < p1.low ? 1 : 0);
    unsigned quadrant = static_cast<unsigned>(r0 >> 62);
    std::uint64_t g0 = (r0 << 2) | (r1 >> 62), g1 = (r1 << 2) | (r2 >> 62), g2 = r2 << 2;
    bool negative = false;
    if ((g0 >> 63) != 0) {  // half a quarter turn or more: round up and go back from there
        negative = true;
        ++quadrant;
        g2 = ~g2 + 1;
        g1 = ~g1 + (g2 == 0 ? 1 : 0);
        g0 = ~g0 + (g2 == 0 && g1 == 0 ? 1 : 0);
    }
    // Normalise to the top 128 bits.
    int shift = 0;
    while (g0 == 0 && shift < 128) {
        g0 = g1, g1 = g2, g2 = 0, shift += 64;
    }
    if (g0 == 0) return {quadrant & 3, 0, 0};
    const int zeros = std::countl_zero(g0);
    if (zeros > 0) {
        g0 = (g0 << zeros) | (g1 >> (64 - zeros));
        g1 = (g1 << zeros) | (g2 >> (64 - zeros));
    }
    shift += zeros;
    // Scaled by powers of two between 2^-53 and 2^-308: exact, as ldexp was.
    const double high = static_cast<double>(g0 >> 11) * powerOfTwo(11 - 64 - shift);
    const double low =
        static_cast<double>(((g0 & 0x7FF) << 53) | (g1 >> 11)) * powerOfTwo(11 - 128 - shift);
    // The fraction of a quarter turn times pi/2.
    double product = 0, error = 0;
    exactProduct(high, kHalfPi, product, error);
    const double tail = error + (high * kHalfPiTail + low * kHalfPi);
    const double hi = product + tail;
    const double lo = tail - (hi - product);
    return negative ? Reduced{quadrant & 3, -hi, -lo} : Reduced{quadrant & 3, hi, lo};
}

// Cody and Waite's reduction, the short way for arguments below 2^19 quarter turns: pi/2 in
// three parts, the first two of 33 bits so that n times each is exact. Where the result
// cancels to below 2^-20 the parts' 120 bits are not enough, and the long way is taken.
bool reduceMedium(double a, Reduced& out) {
    constexpr double kTwoOverPi53 = 0x1.45f306dc9c883p-1;
    constexpr double kPart1 = 0x1.921fb54400000p+0, kPart2 = 0x1.0b4611a600000p-34,
                     kPart3 = 0x1.3198a2e037073p-69;
    const double n = std::floor(a * kTwoOverPi53 + 0.5);
    if (n >= 0x1p19) return false;
    const double t = a - n * kPart1;  // exact: the two are within a factor of two
    const double w = n * kPart2;
    const double hi = t - w;
    const double back = hi - t;
    const double error = (t - (hi - back)) + (-w - back);  // what t - w lost
    const double lo = error - n * kPart3;
    const double sum = hi + lo;
    if (std::fabs(sum) < 0x1p-20) return false;
    out = {static_cast<unsigned>(n) & 3, sum, lo - (sum - hi)};
    return true;
}

Reduced reduce(double x) {
    const double a = std::fabs(x);
    if (a <= kHalfPi / 2) return {0, x, 0};
    Reduced r{};
    if (!reduceMedium(a, r)) r = reduceLarge(a);
    if (x > 0) return r;
    return {(4 - r.quadrant) & 3, -r.hi, -r.lo};
}

// sin(x + y) and cos(x + y) for |x + y| <= pi/4, |y| tiny against x: minimax polynomials
// within about 2^-58 of the functions there.
double sineKernel(double x, double y) {
    constexpr double S1 = -1.66666666666666324348e-01, S2 = 8.33333333332248946124e-03,
                     S3 = -1.98412698298579493134e-04, S4 = 2.75573137070700676789e-06,
                     S5 = -2.50507602534068634195e-08, S6 = 1.58969099521155010221e-10;
    const double z = x * x, v = z * x;
    const double r = S2 + z * (S3 + z * (S4 + z * (S5 + z * S6)));
    return x - ((z * (0.5 * y - v * r) - y) - v * S1);
}

double cosineKernel(double x, double y) {
    constexpr double C1 = 4.16666666666666019037e-02, C2 = -1.38888888888741095749e-03,
                     C3 = 2.48015872894767294178e-05, C4 = -2.75573143513906633035e-07,
                     C5 = 2.08757232129817482790e-09, C6 = -1.13596475577881948265e-11;
    const double z = x * x;
    const double r = z * (C1 + z * (C2 + z * (C3 + z * (C4 + z * (C5 + z * C6)))));
    const double half = 0.5 * z, w = 1.0 - half;
    return w + (((1.0 - w) - half) + (z * r - x * y));
}

// The invalid result of the functions at an infinity (or a NaN), with the sign bit set as
// the x86 processors set it, whatever the platform.
double invalid() {
    return -std::numeric_limits<double>::quiet_NaN();
}

}  // namespace

// Below 2^-27 the cubic term is under half a unit in the last place of x.
constexpr double kTiny = 0x1p-27;

double sine(double x) {
    if (!std::isfinite(x)) return invalid();
    if (std::fabs(x) < kTiny) return x;
    const Reduced r = reduce(x);
    switch (r.quadrant) {
        case 0:
            return sineKernel(r.hi, r.lo);
        case 1:
            return cosineKernel(r.hi, r.lo);
        case 2:
            return -sineKernel(r.hi, r.lo);
        default:
            return -cosineKernel(r.hi, r.lo);
    }
}

double cosine(double x) {
    if (!std::isfinite(x)) return invalid();
    if (std::fabs(x) < kTiny) return 1.0;
    const Reduced r = reduce(x);
    switch (r.quadrant) {
        case 0:
            return cosineKernel(r.hi, r.lo);
        case 1:
            return -sineKernel(r.hi, r.lo);
        case 2:
            return -cosineKernel(r.hi, r.lo);
        default:
            return sineKernel(r.hi, r.lo);
    }
}

double tangent(double x) {
    if (!std::isfinite(x)) return invalid();
    if (std::fabs(x) < kTiny) return x;
    const Reduced r = reduce(x);
    const double s = sineKernel(r.hi, r.lo), c = cosineKernel(r.hi, r.lo);
    return (r.quadrant & 1) == 0 ? s / c : -c / s;
}

}  // namespace qalcor::engine
