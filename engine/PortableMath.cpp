#include "PortableMath.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

// Double-double arithmetic after Dekker and Knuth: a value is hi + lo with
// |lo| at most half an ulp of hi. Every step below is an exact transformation
// or a plain IEEE operation; the build keeps the compiler from contracting
// a·b + c into a fused multiply-add, which would break the exact products.
namespace QVO::PortableMath
{
namespace
{
    struct DoubleDouble
    {
        double hi = 0.0;
        double lo = 0.0;
    };

    constexpr double infinity = std::numeric_limits<double>::infinity();
    constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

    // ln 2, π/2 and π to about 160 bits, as sums of three doubles.
    constexpr double ln2[3] { 0.6931471805599453, 2.3190468138462996e-17, 5.707708438416212e-34 };
    constexpr double piOver2[3] { 1.5707963267948966, 6.123233995736766e-17, -1.4973849048591698e-33 };
    constexpr double twoOverPi = 0.6366197723675814;
    constexpr DoubleDouble piOver2DD { 1.5707963267948966, 6.123233995736766e-17 };
    constexpr DoubleDouble piDD { 3.141592653589793, 1.2246467991473532e-16 };

    constexpr DoubleDouble twoSum (double a, double b) noexcept
    {
        const double s = a + b;
        const double bb = s - a;
        return { s, (a - (s - bb)) + (b - bb) };
    }

    // Requires |a| ≥ |b| or a = 0.
    constexpr DoubleDouble quickTwoSum (double a, double b) noexcept
    {
        const double s = a + b;
        return { s, b - (s - a) };
    }

    // Dekker's split into two 26-bit halves; |a| < 2^996.
    constexpr DoubleDouble split (double a) noexcept
    {
        constexpr double splitter = 134217729.0; // 2^27 + 1
        const double t = splitter * a;
        const double hi = t - (t - a);
        return { hi, a - hi };
    }

    constexpr DoubleDouble twoProduct (double a, double b) noexcept
    {
        const double p = a * b;
        const auto as = split (a);
        const auto bs = split (b);
        return { p, ((as.hi * bs.hi - p) + as.hi * bs.lo + as.lo * bs.hi) + as.lo * bs.lo };
    }

    constexpr DoubleDouble negate (DoubleDouble a) noexcept
    {
        return { -a.hi, -a.lo };
    }

    constexpr DoubleDouble add (DoubleDouble a, DoubleDouble b) noexcept
    {
        auto s = twoSum (a.hi, b.hi);
        const auto t = twoSum (a.lo, b.lo);
        s.lo += t.hi;
        s = quickTwoSum (s.hi, s.lo);
        s.lo += t.lo;
        return quickTwoSum (s.hi, s.lo);
    }

    constexpr DoubleDouble add (DoubleDouble a, double b) noexcept
    {
        auto s = twoSum (a.hi, b);
        s.lo += a.lo;
        return quickTwoSum (s.hi, s.lo);
    }

    constexpr DoubleDouble multiply (DoubleDouble a, DoubleDouble b) noexcept
    {
        auto p = twoProduct (a.hi, b.hi);
        p.lo += a.hi * b.lo + a.lo * b.hi;
        return quickTwoSum (p.hi, p.lo);
    }

    constexpr DoubleDouble multiply (DoubleDouble a, double b) noexcept
    {
        auto p = twoProduct (a.hi, b);
        p.lo += a.lo * b;
        return quickTwoSum (p.hi, p.lo);
    }

    constexpr DoubleDouble divide (DoubleDouble a, DoubleDouble b) noexcept
    {
        const double q1 = a.hi / b.hi;
        auto r = add (a, negate (multiply (b, q1)));
        const double q2 = r.hi / b.hi;
        r = add (r, negate (multiply (b, q2)));
        const double q3 = r.hi / b.hi;
        return add (quickTwoSum (q1, q2), q3);
    }

    DoubleDouble squareRoot (DoubleDouble a) noexcept
    {
        if (a.hi <= 0.0)
            return { 0.0, 0.0 };

        const double q = std::sqrt (a.hi);
        const auto r = add (a, negate (twoProduct (q, q)));
        return quickTwoSum (q, r.hi / (2.0 * q));
    }

    // Σ coefficients[k]·x^k by Horner's rule.
    template <size_t n>
    constexpr DoubleDouble polynomial (const std::array<DoubleDouble, n>& coefficients, DoubleDouble x) noexcept
    {
        auto sum = coefficients[n - 1];

        for (size_t k = n - 1; k-- > 0;)
            sum = add (multiply (sum, x), coefficients[k]);

        return sum;
    }

    // Series coefficients, computed by the compiler in the same IEEE
    // arithmetic for both builds.
    template <size_t n>
    constexpr std::array<DoubleDouble, n> exponentialCoefficients() noexcept // 1/(k+1)!
    {
        std::array<DoubleDouble, n> c {};
        DoubleDouble term { 1.0, 0.0 };

        for (size_t k = 0; k < n; ++k)
        {
            term = divide (term, DoubleDouble { static_cast<double> (k + 1), 0.0 });
            c[k] = term;
        }

        return c;
    }

    template <size_t n>
    constexpr std::array<DoubleDouble, n> trigonometricCoefficients (bool forSine) noexcept // (−1)^k/(2k+1)! or /(2k)!
    {
        std::array<DoubleDouble, n> c {};
        DoubleDouble term { 1.0, 0.0 };
        double factor = forSine ? 2.0 : 1.0;

        for (size_t k = 0; k < n; ++k)
        {
            c[k] = (k % 2 == 0) ? term : negate (term);
            term = divide (term, DoubleDouble { factor * (factor + 1.0), 0.0 });
            factor += 2.0;
        }

        return c;
    }

    template <size_t n>
    constexpr std::array<DoubleDouble, n> oddReciprocals (bool alternating) noexcept // (±1)^k/(2k+1)
    {
        std::array<DoubleDouble, n> c {};

        for (size_t k = 0; k < n; ++k)
        {
            const auto r = divide (DoubleDouble { 1.0, 0.0 }, DoubleDouble { 2.0 * static_cast<double> (k) + 1.0, 0.0 });
            c[k] = (alternating && k % 2 == 1) ? negate (r) : r;
        }

        return c;
    }

    // |r| ≤ 0.35·2^-10: the terms beyond 1/9! fall below 2^-110.
    constexpr auto expm1Coefficients = exponentialCoefficients<9>();
    // |r| ≤ π/4: the terms beyond the 15th fall below 2^-120.
    constexpr auto sineCoefficients = trigonometricCoefficients<16> (true);
    constexpr auto cosineCoefficients = trigonometricCoefficients<16> (false);
    // |f| ≤ (√2 − 1)/(√2 + 1): f^44/45 < 2^-110.
    constexpr auto atanhCoefficients = oddReciprocals<23> (false);
    // |t| ≤ tan(π/32): t^36/37 < 2^-110.
    constexpr auto atanCoefficients = oddReciprocals<19> (true);

    double powerOfTwo (int k) noexcept // 2^k for −1022 ≤ k ≤ 1023
    {
        const auto bits = static_cast<std::uint64_t> (k + 1023) << 52;
        double result;
        std::memcpy (&result, &bits, sizeof (result));
        return result;
    }

    // mantissa·2^k, rounded once unless the result is subnormal.
    double scale (DoubleDouble mantissa, int k) noexcept
    {
        if (k > 1023)
            return mantissa.hi * powerOfTwo (1023) * powerOfTwo (k - 1023);

        if (k < -1022)
            return mantissa.hi * powerOfTwo (k + 600) * powerOfTwo (-600);

        return mantissa.hi * powerOfTwo (k);
    }

    double roundToInteger (double x) noexcept
    {
        return std::floor (x + 0.5);
    }

    // x − k·c for a constant c held as three doubles.
    DoubleDouble subtractMultiple (DoubleDouble x, double k, const double (&c)[3]) noexcept
    {
        auto r = add (x, negate (twoProduct (k, c[0])));
        r = add (r, negate (twoProduct (k, c[1])));
        return add (r, -k * c[2]);
    }

    struct ScaledValue
    {
        DoubleDouble mantissa;
        int exponent = 0;
    };

    // e^x = 2^k·e^r with r = x − k·ln 2, then e^r = ((e^(r/1024))^2)^2... with
    // the expm1 form kept through the squarings: (1 + p)^2 − 1 = p·(p + 2).
    // Requires −746 < x < 710.
    ScaledValue exponential (DoubleDouble x) noexcept
    {
        const double k = roundToInteger (x.hi * 1.4426950408889634);          // 1/ln 2
        const auto r = multiply (subtractMultiple (x, k, ln2), 0.0009765625); // 2^-10

        auto p = multiply (polynomial (expm1Coefficients, r), r);

        for (int i = 0; i < 10; ++i)
            p = multiply (p, add (p, 2.0));

        return { add (p, 1.0), static_cast<int> (k) };
    }

    // ln x = e·ln 2 + 2·atanh((m − 1)/(m + 1)) for x = m·2^e, √½ ≤ m < √2.
    // Requires a positive finite x.
    DoubleDouble logarithm (double x) noexcept
    {
        int exponent = 0;

        if (x < std::numeric_limits<double>::min())
        {
            x *= 18014398509481984.0; // 2^54
            exponent = -54;
        }

        std::uint64_t bits;
        std::memcpy (&bits, &x, sizeof (bits));
        exponent += static_cast<int> ((bits >> 52) & 0x7ff) - 1023;
        bits = (bits & 0x000fffffffffffffull) | 0x3ff0000000000000ull;
        double m;
        std::memcpy (&m, &bits, sizeof (m));

        if (m > 1.4142135623730951)
        {
            m *= 0.5;
            ++exponent;
        }

        const auto f = divide (DoubleDouble { m - 1.0, 0.0 }, twoSum (m, 1.0));
        const auto atanhTimesTwo = multiply (multiply (polynomial (atanhCoefficients, multiply (f, f)), f), 2.0);
        const auto e = static_cast<double> (exponent);
        const auto exponentPart = add (add (twoProduct (e, ln2[0]), twoProduct (e, ln2[1])), e * ln2[2]);
        return add (exponentPart, atanhTimesTwo);
    }

    // x = k·π/2 + r with |r| ≤ π/4 (slightly more where x·2/π rounds up).
    // Beyond 2^30, x is first taken modulo the double nearest 2π (exactly),
    // which keeps the result deterministic but not accurate.
    DoubleDouble reduceQuadrant (double x, int& quadrant) noexcept
    {
        if (std::fabs (x) > 1073741824.0)
            x = std::fmod (x, 2.0 * piDD.hi);

        const double k = roundToInteger (x * twoOverPi);
        quadrant = static_cast<int> (k - 4.0 * std::floor (k * 0.25));
        return subtractMultiple (DoubleDouble { x, 0.0 }, k, piOver2);
    }

    DoubleDouble sineKernel (DoubleDouble r) noexcept
    {
        return multiply (polynomial (sineCoefficients, multiply (r, r)), r);
    }

    DoubleDouble cosineKernel (DoubleDouble r) noexcept
    {
        return polynomial (cosineCoefficients, multiply (r, r));
    }

    // sin of the reduced argument r in the given quadrant; cos x is sin x one
    // quadrant on.
    double sineInQuadrant (DoubleDouble r, int quadrant) noexcept
    {
        switch (quadrant % 4)
        {
            case 0: return sineKernel (r).hi;
            case 1: return cosineKernel (r).hi;
            case 2: return -sineKernel (r).hi;
            default: return -cosineKernel (r).hi;
        }
    }

    // atan t for t ≥ 0: reflected to t ≤ 1, then halved three times with
    // atan t = 2·atan(t/(1 + √(1 + t²))), then the series.
    DoubleDouble arcTangent (DoubleDouble t) noexcept
    {
        if (t.hi > 1.0)
            return add (piOver2DD, negate (arcTangent (divide (DoubleDouble { 1.0, 0.0 }, t))));

        for (int i = 0; i < 3; ++i)
            t = divide (t, add (squareRoot (add (multiply (t, t), 1.0)), 1.0));

        return multiply (multiply (polynomial (atanCoefficients, multiply (t, t)), t), 8.0);
    }

    bool isOddInteger (double y) noexcept
    {
        return std::floor (y) == y && std::fabs (y) < 9007199254740992.0 && std::floor (y * 0.5) * 2.0 != y;
    }
} // namespace

double exp (double x) noexcept
{
    if (std::isnan (x))
        return x;

    if (x > 709.79)
        return infinity;

    if (x < -745.2)
        return 0.0;

    if (std::fabs (x) < 5.551115123125783e-17) // 2^-54: e^x rounds to 1 + x
        return 1.0 + x;

    const auto e = exponential (DoubleDouble { x, 0.0 });
    return scale (e.mantissa, e.exponent);
}

double log (double x) noexcept
{
    if (std::isnan (x) || x < 0.0)
        return notANumber;

    if (x == 0.0)
        return -infinity;

    if (std::isinf (x))
        return x;

    return logarithm (x).hi;
}

double pow (double base, double exponent) noexcept
{
    if (exponent == 0.0 || base == 1.0)
        return 1.0;

    if (std::isnan (base) || std::isnan (exponent))
        return notANumber;

    const bool exponentIsInteger = std::isfinite (exponent) && std::floor (exponent) == exponent;
    double sign = 1.0;

    if (std::signbit (base))
    {
        if (! exponentIsInteger && std::isfinite (exponent) && base != 0.0 && ! std::isinf (base))
            return notANumber;

        if (isOddInteger (exponent))
            sign = -1.0;

        base = -base;
    }

    if (std::isinf (exponent))
    {
        if (base == 1.0)
            return 1.0;

        return (base < 1.0) == (exponent > 0.0) ? 0.0 : infinity;
    }

    if (base == 0.0)
        return exponent > 0.0 ? sign * 0.0 : sign * infinity;

    if (std::isinf (base))
        return exponent > 0.0 ? sign * infinity : sign * 0.0;

    const auto l = logarithm (base);
    const double estimate = exponent * l.hi;

    if (estimate > 709.79)
        return sign * infinity;

    if (estimate < -745.2)
        return sign * 0.0;

    const auto e = exponential (multiply (l, exponent));
    return sign * scale (e.mantissa, e.exponent);
}

double sin (double x) noexcept
{
    if (! std::isfinite (x))
        return notANumber;

    if (std::fabs (x) < 7.450580596923828e-09) // 2^-27: sin x rounds to x
        return x;

    int quadrant = 0;
    const auto r = reduceQuadrant (x, quadrant);
    return sineInQuadrant (r, quadrant);
}

double cos (double x) noexcept
{
    if (! std::isfinite (x))
        return notANumber;

    if (std::fabs (x) < 7.450580596923828e-09) // 2^-27: cos x rounds to 1
        return 1.0;

    int quadrant = 0;
    const auto r = reduceQuadrant (x, quadrant);
    return sineInQuadrant (r, quadrant + 1);
}

double tan (double x) noexcept
{
    if (! std::isfinite (x))
        return notANumber;

    if (std::fabs (x) < 7.450580596923828e-09) // 2^-27: tan x rounds to x
        return x;

    int quadrant = 0;
    const auto r = reduceQuadrant (x, quadrant);
    const auto s = sineKernel (r);
    const auto c = cosineKernel (r);
    return quadrant % 2 == 0 ? divide (s, c).hi : -divide (c, s).hi;
}

double acos (double x) noexcept
{
    if (std::isnan (x) || std::fabs (x) > 1.0)
        return notANumber;

    if (x == 1.0)
        return 0.0;

    if (x == -1.0)
        return piDD.hi;

    // acos x = 2·atan √((1 − x)/(1 + x))
    const auto ratio = divide (twoSum (1.0, -x), twoSum (1.0, x));
    return multiply (arcTangent (squareRoot (ratio)), 2.0).hi;
}

double cosh (double x) noexcept
{
    if (std::isnan (x))
        return x;

    const double a = std::fabs (x);

    if (a > 710.5)
        return infinity;

    if (a < 7.450580596923828e-09) // 2^-27: cosh x rounds to 1
        return 1.0;

    // Beyond 40 the e^−a term is below 2^-115 of the result: cosh a = e^(a − ln 2).
    if (a > 40.0)
    {
        const auto e = exponential (add (DoubleDouble { a, 0.0 }, negate (DoubleDouble { ln2[0], ln2[1] })));
        return scale (e.mantissa, e.exponent);
    }

    const auto e = exponential (DoubleDouble { a, 0.0 });
    const auto ea = multiply (e.mantissa, powerOfTwo (e.exponent));
    return multiply (add (ea, divide (DoubleDouble { 1.0, 0.0 }, ea)), 0.5).hi;
}

} // namespace QVO::PortableMath
