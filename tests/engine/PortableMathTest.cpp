// The portable maths: exact where the result is exact, within one ulp of an
// extended-precision reference (and almost always correctly rounded) across
// each function's range, and the special values of the C library.
#include "engine/PortableMath.h"

#include "TestSignals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>

namespace
{
namespace PM = QVO::PortableMath;

// Serves both as an expected result and as the direction given to nextafter in the accuracy test,
// where it puts the neighbouring double above the reference.
constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// One row of the table: result is computed while the table is built, and expression is text for
// the failure message, so the two have to be kept in step by hand.
struct SpecialValue
{
    const char* expression;
    double result;
    double expected;
};

TEST (PortableMath, SpecialAndExactValues)
{
    // The expected values belong to the double that is passed, not to the constant in the label:
    // 3.141592653589793 falls short of pi by about 1.22e-16, so its sine is that remainder and not
    // 0. Range limits are met from both sides: exp(-745) still gives the smallest subnormal while
    // exp(-1000) gives 0, and cosh(711) overflows because the limit lies near 710.48.
    const SpecialValue cases[] {
        { "exp(0)", PM::exp (0.0), 1.0 },
        { "exp(-inf)", PM::exp (-inf), 0.0 },
        { "exp(inf)", PM::exp (inf), inf },
        { "exp(1000)", PM::exp (1000.0), inf },
        { "exp(-1000)", PM::exp (-1000.0), 0.0 },
        { "exp(ln 2)", PM::exp (0.6931471805599453), 2.0 },
        { "exp(-745)", PM::exp (-745.0), 4.9406564584124654e-324 },
        { "log(1)", PM::log (1.0), 0.0 },
        { "log(0)", PM::log (0.0), -inf },
        { "log(inf)", PM::log (inf), inf },
        { "log(2^-1074)", PM::log (4.9406564584124654e-324), -744.4400719213812 },
        { "pow(10, 0)", PM::pow (10.0, 0.0), 1.0 },
        { "pow(nan, 0)", PM::pow (nan, 0.0), 1.0 },
        { "pow(1, nan)", PM::pow (1.0, nan), 1.0 },
        { "pow(10, 2)", PM::pow (10.0, 2.0), 100.0 },
        { "pow(10, -3)", PM::pow (10.0, -3.0), 0.001 },
        { "pow(2, -1)", PM::pow (2.0, -1.0), 0.5 },
        { "pow(3.7, 1)", PM::pow (3.7, 1.0), 3.7 },
        { "pow(-2, 3)", PM::pow (-2.0, 3.0), -8.0 },
        { "pow(-2, 2)", PM::pow (-2.0, 2.0), 4.0 },
        { "pow(0, 2)", PM::pow (0.0, 2.0), 0.0 },
        { "pow(0, -1)", PM::pow (0.0, -1.0), inf },
        { "pow(-0, -1)", PM::pow (-0.0, -1.0), -inf },
        { "pow(0.5, inf)", PM::pow (0.5, inf), 0.0 },
        { "pow(2, -inf)", PM::pow (2.0, -inf), 0.0 },
        { "pow(-1, inf)", PM::pow (-1.0, inf), 1.0 },
        { "pow(inf, -2)", PM::pow (inf, -2.0), 0.0 },
        { "pow(10, 400)", PM::pow (10.0, 400.0), inf },
        { "pow(10, 0.5)", PM::pow (10.0, 0.5), 3.1622776601683795 },
        { "sin(0)", PM::sin (0.0), 0.0 },
        { "sin(pi/2)", PM::sin (1.5707963267948966), 1.0 },
        { "sin(pi)", PM::sin (3.141592653589793), 1.2246467991473532e-16 },
        { "cos(0)", PM::cos (0.0), 1.0 },
        { "cos(pi)", PM::cos (3.141592653589793), -1.0 },
        { "cos(pi/2)", PM::cos (1.5707963267948966), 6.123233995736766e-17 },
        { "tan(0)", PM::tan (0.0), 0.0 },
        { "tan(pi/4)", PM::tan (0.7853981633974483), 0.9999999999999999 },
        { "acos(1)", PM::acos (1.0), 0.0 },
        { "acos(-1)", PM::acos (-1.0), 3.141592653589793 },
        { "acos(0)", PM::acos (0.0), 1.5707963267948966 },
        { "cosh(0)", PM::cosh (0.0), 1.0 },
        { "cosh(-inf)", PM::cosh (-inf), inf },
        { "cosh(711)", PM::cosh (711.0), inf },
        { "2/10^3.6", 2.0 / PM::pow (10.0, 3.6), 0.0005023772863019159 },
    };

    // Compares with == and no tolerance, so a result one ulp off fails. The sign of a zero plays
    // no part, as 0.0 equals -0.0.
    for (const auto& c : cases)
        EXPECT_EQ (c.result, c.expected) << c.expression;

    // A NaN is unequal even to itself, so these results need isnan and cannot stand in the table
    // above.
    for (const auto value : { PM::exp (nan), PM::log (-1.0), PM::log (nan), PM::pow (-2.0, 0.5), PM::pow (nan, 1.0),
                              PM::sin (inf), PM::cos (nan), PM::tan (-inf), PM::acos (1.5), PM::acos (nan), PM::cosh (nan) })
        EXPECT_TRUE (std::isnan (value));
}

// Pairs a function with its extended-precision reference and an input range. std::function lets
// lambdas that pin one argument of pow stand beside plain one-argument functions.
struct AccuracyCase
{
    // Also becomes the suffix of the googletest name, so it must be unique in the suite and hold
    // just letters, digits and underscores.
    const char* name;
    std::function<double (double)> portable;
    std::function<long double (long double)> reference;
    double lowest;
    double highest;
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// AccuracyCase.
void PrintTo (const AccuracyCase& c, std::ostream* os)
{
    *os << c.name << " on [" << c.lowest << ", " << c.highest << "]";
}

class PortableMathAccuracy : public testing::TestWithParam<AccuracyCase>
{
};

// Against the x87 extended-precision functions (64-bit mantissa): never more
// than one ulp off, and different from the rounded reference only where the
// reference itself cannot tell (about one input in 2000).
TEST_P (PortableMathAccuracy, WithinOneUlpAndAlmostAlwaysCorrectlyRounded)
{
    const auto& c = GetParam();
    constexpr int numInputs = 20000;
    // The fixed seed gives the same inputs on each run, so a failure can be repeated.
    zlt4test::Random random (88172645463325252ull);
    int notRounded = 0;

    for (int i = 0; i < numInputs; ++i)
    {
        const double x = random.between (c.lowest, c.highest);
        const double y = c.portable (x);
        // Widening a double to long double is exact, so both functions are asked about the same
        // number.
        const auto reference = c.reference (static_cast<long double> (x));
        const auto rounded = static_cast<double> (reference);

        if (y == rounded)
            continue;

        ++notRounded;
        // The gap to the next double above: 2^-52 for a reference of 1.0. An infinite reference
        // would make this NaN and fail the check, so the ranges must stay clear of overflow, as
        // 709 for exp and 710 for cosh do.
        const double ulp = std::fabs (std::nextafter (rounded, inf) - rounded);
        ASSERT_LE (std::fabs (y - rounded), ulp)
            << c.name << "(" << x << ") = " << y << ", reference " << static_cast<double> (reference);
    }

    // Allows 20000 / 200 = 100 differing results, against the roughly 10 that one in 2000 would
    // give.
    EXPECT_LE (notRounded, numInputs / 200) << c.name;
}

// Wide ranges are paired with narrow ones where the result comes close to 0, as log does near 1.
// The exp range reaches into subnormal results, which begin below about -708.4, and tan stays
// inside its poles at ±1.5708.
INSTANTIATE_TEST_SUITE_P (
    Ranges, PortableMathAccuracy,
    testing::Values (AccuracyCase { "exp", PM::exp, [] (long double x) { return expl (x); }, -740.0, 709.0 },
                     AccuracyCase { "exp_small", PM::exp, [] (long double x) { return expl (x); }, -1.0e-3, 1.0e-3 },
                     AccuracyCase { "log", PM::log, [] (long double x) { return logl (x); }, 1.0e-6, 1.0e6 },
                     AccuracyCase { "log_near_1", PM::log, [] (long double x) { return logl (x); }, 0.99, 1.01 },
                     AccuracyCase { "pow10", [] (double x) { return PM::pow (10.0, x); },
                                    [] (long double x) { return powl (10.0L, x); }, -12.0, 12.0 },
                     AccuracyCase { "pow_x_2_5", [] (double x) { return PM::pow (x, 2.5); },
                                    [] (long double x) { return powl (x, 2.5L); }, 1.0e-3, 1.0e3 },
                     AccuracyCase { "sin", PM::sin, [] (long double x) { return sinl (x); }, -700.0, 700.0 },
                     AccuracyCase { "sin_small", PM::sin, [] (long double x) { return sinl (x); }, -1.0e-3, 1.0e-3 },
                     AccuracyCase { "cos", PM::cos, [] (long double x) { return cosl (x); }, -700.0, 700.0 },
                     AccuracyCase { "tan", PM::tan, [] (long double x) { return tanl (x); }, -1.5, 1.5 },
                     AccuracyCase { "acos", PM::acos, [] (long double x) { return acosl (x); }, -1.0, 1.0 },
                     AccuracyCase { "acos_near_1", PM::acos, [] (long double x) { return acosl (x); }, 0.999999, 1.0 },
                     AccuracyCase { "cosh", PM::cosh, [] (long double x) { return coshl (x); }, -60.0, 60.0 },
                     AccuracyCase { "cosh_large", PM::cosh, [] (long double x) { return coshl (x); }, 600.0, 710.0 }),
    [] (const testing::TestParamInfo<AccuracyCase>& testInfo) { return std::string (testInfo.param.name); });

} // namespace
