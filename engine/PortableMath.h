#pragma once

namespace QVO
{
/** Elementary functions that give the same bits in the 64-bit and the 32-bit
    library and on every processor.

    The C library's versions differ by one unit in the last place between the
    two builds for a fraction of the inputs (i386 computes them with x87
    instructions; x86-64 picks FMA variants on processors that have them).
    These compute in double-double arithmetic from IEEE additions,
    multiplications, divisions and square roots alone, which SSE2 rounds alike
    everywhere, and round once at the end: the results are correctly rounded
    except for rare inputs within about 2^-100 of a rounding boundary.

    std::sqrt, std::fabs, std::floor, std::ceil, std::trunc and std::ldexp are
    exact operations and may be used as they are.

    Accuracy holds for arguments of sin, cos and tan up to 2^30 in magnitude;
    beyond that they stay deterministic but lose accuracy. No allocation, no
    state; safe on any thread.
*/
namespace PortableMath
{
    /** π as the nearest double, and twice it (exact). */
    constexpr double pi = 3.141592653589793;
    constexpr double twoPi = 2.0 * pi;

    double exp (double x) noexcept;
    double log (double x) noexcept;

    /** base^exponent with the special cases of std::pow (1 for a zero exponent
        or a base of 1, NaN for a negative base with a non-integer exponent). */
    double pow (double base, double exponent) noexcept;

    double sin (double x) noexcept;
    double cos (double x) noexcept;
    double tan (double x) noexcept;
    double acos (double x) noexcept;
    double cosh (double x) noexcept;
} // namespace PortableMath

} // namespace QVO
