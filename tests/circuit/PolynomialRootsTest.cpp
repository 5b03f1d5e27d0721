/*
 * Pins down the contract of the polynomial root finder and of the sort by magnitude. Coefficients
 * go in by ascending power, roots come back in a vector the caller owns, and the return value is
 * the reciprocal of the leading coefficient. The tests start from known roots, expand them into
 * coefficients where that is easier than writing them out, and look for the same roots in the
 * answer. Order matters as well as value: conjugates must be neighbours, and sorting must not
 * reorder equal magnitudes.
 */
#include <engine/PolynomialRoots.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>
#include <vector>

namespace
{
using Complex = std::complex<double>;
using QVO::findPolynomialRoots;
using QVO::sortRootsByMagnitude;

double solve (const std::vector<double>& coefficients, std::vector<Complex>& roots)
{
    return findPolynomialRoots (coefficients.data(), coefficients.data() + coefficients.size(), roots);
}

// Works on a copy, so a test can still inspect the order in which the solver delivered the roots.
std::vector<Complex> sortedByMagnitude (std::vector<Complex> values)
{
    sortRootsByMagnitude (values.data(), values.data() + values.size());
    return values;
}

// Ascending coefficients of Π (s − z), each pair of conjugates given once.
std::vector<double> polynomialWithRoots (const std::vector<double>& realRoots, const std::vector<Complex>& upperRoots,
                                         double leading)
{
    std::vector<double> p { leading };

    // Convolves p with one factor. The product is collected separately because every p[i] is read
    // again for each factor coefficient; { -1, 1 } times { -2, 1 } gives { 2, -3, 1 }.
    const auto multiply = [&p] (std::vector<double> factor)
    {
        std::vector<double> product (p.size() + factor.size() - 1, 0.0);

        for (size_t i = 0; i < p.size(); ++i)
            for (size_t j = 0; j < factor.size(); ++j)
                product[i + j] += p[i] * factor[j];

        p = product;
    };

    for (const auto r : realRoots)
        multiply ({ -r, 1.0 });

    // (s − z)(s − conj z) = s² − 2·Re z·s + |z|², and std::norm is already the squared magnitude:
    // -1 + 2j gives { 5, 2, 1 }.
    for (const auto z : upperRoots)
        multiply ({ std::norm (z), -2.0 * z.real(), 1.0 });

    return p;
}

TEST (FindPolynomialRoots, QuadraticWithRealRoots)
{
    std::vector<Complex> roots;
    EXPECT_EQ (solve ({ 2.0, -3.0, 1.0 }, roots), 1.0);
    ASSERT_EQ (roots.size(), 2u);

    const auto sorted = sortedByMagnitude (roots);
    EXPECT_NEAR (sorted[0].real(), 1.0, 1e-12);
    EXPECT_NEAR (sorted[1].real(), 2.0, 1e-12);
    // Exactly zero, not merely small: the sixth-degree test relies on this to tell a real root
    // from half of a pair.
    EXPECT_EQ (roots[0].imag(), 0.0);
    EXPECT_EQ (roots[1].imag(), 0.0);
}

TEST (FindPolynomialRoots, ConjugatePairIsConsecutiveWithThePositiveImaginaryPartFirst)
{
    std::vector<Complex> roots;
    EXPECT_EQ (solve ({ 1.0, 0.0, 1.0 }, roots), 1.0);
    ASSERT_EQ (roots.size(), 2u);
    EXPECT_NEAR (roots[0].real(), 0.0, 1e-12);
    EXPECT_NEAR (roots[0].imag(), 1.0, 1e-12);
    EXPECT_EQ (roots[1], std::conj (roots[0]));
}

TEST (FindPolynomialRoots, FirstAndZerothDegree)
{
    // The two leftover values must disappear, since the solver has to resize the vector to the
    // degree. 6 + 2s has the root -3 and returns 1/2.
    std::vector<Complex> roots { { 7.0, 7.0 }, { 8.0, 8.0 } };
    EXPECT_EQ (solve ({ 6.0, 2.0 }, roots), 0.5);
    ASSERT_EQ (roots.size(), 1u);
    EXPECT_NEAR (roots[0].real(), -3.0, 1e-12);
    EXPECT_EQ (roots[0].imag(), 0.0);

    EXPECT_EQ (solve ({ 4.0 }, roots), 0.25);
    EXPECT_TRUE (roots.empty());
}

TEST (FindPolynomialRoots, SixthDegreeWithRealRootsAndPairs)
{
    const std::vector<double> realRoots { 1.0, -2.0 };
    const std::vector<Complex> upperRoots { { -1.0, 2.0 }, { 0.0, 3.0 } };
    std::vector<Complex> roots;
    EXPECT_EQ (solve (polynomialWithRoots (realRoots, upperRoots, 4.0), roots), 0.25);
    ASSERT_EQ (roots.size(), 6u);

    // Walks the roots in the solver's own order. A real root takes one place; a pair takes two,
    // hence the extra increment at the end of the body.
    for (size_t i = 0; i < roots.size(); ++i)
    {
        if (roots[i].imag() == 0.0)
            continue;

        ASSERT_GT (roots[i].imag(), 0.0) << "pair at " << i << " starts with its lower root";
        ASSERT_LT (i + 1, roots.size());
        EXPECT_EQ (roots[i + 1], std::conj (roots[i]));
        ++i;
    }

    std::vector<Complex> expected;

    for (const auto r : realRoots)
        expected.emplace_back (r, 0.0);

    for (const auto z : upperRoots)
    {
        expected.push_back (z);
        expected.push_back (std::conj (z));
    }

    // Real roots and pairs may come in any sequence, so each expected root is searched for instead
    // of compared by place.
    for (const auto& e : expected)
        EXPECT_TRUE (std::any_of (roots.begin(), roots.end(), [&e] (Complex z) { return std::abs (z - e) < 1e-9; })) << e;
}

// Roots of the magnitudes the network has (1e3 to 5e4 rad/s), whose
// coefficients span more than 20 decades: every root to a relative 1e-12,
// and a pair on the jω axis stays on it as closely.
TEST (FindPolynomialRoots, AccurateForCoefficientsSpanningManyDecades)
{
    const std::vector<Complex> upperRoots { { 0.0, 1263.0 }, { -300.0, 9000.0 }, { -20000.0, 25000.0 } };
    std::vector<Complex> roots;
    // The constant term is 4.4e-22 times the squared magnitudes 1.6e6, 8.1e7 and 1.0e9, about 58,
    // so the coefficients span some 23 decades.
    solve (polynomialWithRoots ({}, upperRoots, 4.4e-22), roots);
    ASSERT_EQ (roots.size(), 6u);

    for (const auto& z : upperRoots)
        for (const auto& expected : { z, std::conj (z) })
        {
            const auto found = std::min_element (roots.begin(), roots.end(),
                                                 [&expected] (Complex a, Complex b)
                                                 { return std::abs (a - expected) < std::abs (b - expected); });
            // The tolerance scales with the root: about 1.3e-9 for the one at 1263, about 3.2e-8
            // for the largest.
            EXPECT_LT (std::abs (*found - expected), 1e-12 * std::abs (expected)) << expected << " found as " << *found;
        }
}

// Inputs no caller gives: a safe, fixed answer instead of a solver run.
TEST (FindPolynomialRoots, DegenerateInputsGiveNanRoots)
{
    constexpr auto infinity = std::numeric_limits<double>::infinity();
    constexpr auto nan = std::numeric_limits<double>::quiet_NaN();

    struct Case
    {
        std::vector<double> coefficients;
        double result;
    };

    // The result is still 1 / leading coefficient, so 0.0 and -0.0 give infinities of opposite
    // sign and an infinite leading coefficient gives 0. A bad lower coefficient leaves the result
    // at 1 and spoils only the roots.
    const Case cases[] {
        { { 1.0, 2.0, 0.0 }, infinity }, { { 1.0, 2.0, -0.0 }, -infinity }, { { 1.0, infinity }, 0.0 },
        { { nan, 1.0, 1.0 }, 1.0 },      { { 1.0, infinity, 1.0 }, 1.0 },   { { 1.0, 1.0, nan }, nan },
    };

    for (const auto& c : cases)
    {
        // Nine zeros to begin with, so both the shrinking and the writing of NaN are observable.
        std::vector<Complex> roots (9);
        const auto result = solve (c.coefficients, roots);
        // NaN never equals itself, so the case that expects it needs the second test.
        EXPECT_TRUE (result == c.result || (std::isnan (result) && std::isnan (c.result))) << result;
        ASSERT_EQ (roots.size(), c.coefficients.size() - 1);

        for (const auto& z : roots)
            EXPECT_TRUE (std::isnan (z.real()) && std::isnan (z.imag()));
    }

    // An empty range has no degree, so it cannot join the table, which expects one root fewer than
    // coefficients.
    std::vector<Complex> roots (3);
    const double none[1] {};
    EXPECT_TRUE (std::isnan (findPolynomialRoots (none, none, roots)));
    EXPECT_TRUE (roots.empty());
}

//==============================================================================
TEST (SortRootsByMagnitude, AscendingAndStableForEqualMagnitudes)
{
    // Each row is an input and its expected order. In the second, four values of magnitude 2 keep
    // their sequence behind the 1; in the third all magnitudes are 1 and nothing may move.
    const std::vector<Complex> cases[][2] {
        { { 3.0, -1.0, { 0.0, 2.0 }, { 0.0, -2.0 }, 0.5 }, { 0.5, -1.0, { 0.0, 2.0 }, { 0.0, -2.0 }, 3.0 } },
        { { -2.0, { 0.0, 2.0 }, 2.0, { 0.0, -2.0 }, 1.0 }, { 1.0, -2.0, { 0.0, 2.0 }, 2.0, { 0.0, -2.0 } } },
        { { { 0.0, -1.0 }, { 0.0, 1.0 }, { 1.0, 0.0 } }, { { 0.0, -1.0 }, { 0.0, 1.0 }, { 1.0, 0.0 } } },
        { {}, {} },
    };

    for (const auto& c : cases)
    {
        const auto sorted = sortedByMagnitude (c[0]);
        ASSERT_EQ (sorted.size(), c[1].size());

        for (size_t i = 0; i < sorted.size(); ++i)
            EXPECT_EQ (sorted[i], c[1][i]) << "place " << i;
    }
}

// Every ordering comparison with NaN is false, so NaN has no rank. Here it leads the input, must
// keep that place and must not stop the other three from being sorted.
TEST (SortRootsByMagnitude, NanValuesStayAndTheOthersStayOrdered)
{
    const Complex nan { std::numeric_limits<double>::quiet_NaN(), 0.0 };
    const auto sorted = sortedByMagnitude ({ nan, 3.0, 1.0, 2.0 });

    ASSERT_EQ (sorted.size(), 4u);
    EXPECT_TRUE (std::isnan (sorted[0].real()));
    EXPECT_EQ (sorted[1], 1.0);
    EXPECT_EQ (sorted[2], 2.0);
    EXPECT_EQ (sorted[3], 3.0);
}

} // namespace
