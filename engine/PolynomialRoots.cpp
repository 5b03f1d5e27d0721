#include "PolynomialRoots.h"

#include <Eigen/Eigenvalues>

#include <cmath>
#include <limits>

namespace QVO
{
namespace
{
    double squaredMagnitude (const std::complex<double>& z) noexcept
    {
        return z.real() * z.real() + z.imag() * z.imag();
    }

    /** The exponent of the power of two nearest the geometric mean
        |a0 / an|^(1/n) of the roots' magnitudes, from the binary exponent
        alone, so that it is the same on every build; 0 when a0 is 0 or the
        quotient is not finite. */
    int rootScaleExponent (double constant, double leading, Eigen::Index degree) noexcept
    {
        const auto quotient = std::fabs (constant / leading);

        if (! (quotient > 0.0 && std::isfinite (quotient)))
            return 0;

        return static_cast<int> (std::lround (std::ilogb (quotient) / static_cast<double> (degree)));
    }
} // namespace

double findPolynomialRoots (const double* first, const double* last, std::vector<std::complex<double>>& roots)
{
    constexpr auto notANumber = std::numeric_limits<double>::quiet_NaN();

    if (last - first < 1)
    {
        roots.clear();
        return notANumber;
    }

    const auto degree = static_cast<Eigen::Index> (last - first) - 1;
    const auto leading = first[degree];
    const auto reciprocal = 1.0 / leading;
    roots.resize (static_cast<size_t> (degree));

    if (degree == 0)
        return reciprocal;

    // The roots of a0 + .. + an·s^n are scale times those of the polynomial
    // in w = s / scale. Without the scaling the matrix entries span as many
    // decades as the coefficients (about 22 for the network) and the solver
    // gives the roots to about 1e-4; with the roots near magnitude 1 it gives
    // them to about 1e-12 or better. A power of two keeps the scaled entries
    // exact.
    const auto scaleExponent = rootScaleExponent (first[0], leading, degree);

    // Ones on the first subdiagonal, −(ak/an)·scale^(k − n) in the last
    // column: the characteristic polynomial is the one in w divided by its
    // leading coefficient.
    Eigen::MatrixXd companion = Eigen::MatrixXd::Zero (degree, degree);
    auto isFinite = std::isfinite (leading) && std::isfinite (reciprocal);

    for (Eigen::Index i = 0; i + 1 < degree; ++i)
        companion (i + 1, i) = 1.0;

    for (Eigen::Index k = 0; k < degree; ++k)
    {
        const auto power = static_cast<int> (k - degree) * scaleExponent;
        companion (k, degree - 1) = std::ldexp (first[k] * -reciprocal, power);
        isFinite = isFinite && std::isfinite (companion (k, degree - 1));
    }

    if (isFinite)
    {
        const Eigen::EigenSolver<Eigen::MatrixXd> solver (companion, false);
        const auto& eigenvalues = solver.eigenvalues();

        // On failure the solver's eigenvalues are missing or incomplete.
        if (solver.info() == Eigen::Success && eigenvalues.size() == degree)
        {
            for (Eigen::Index k = 0; k < degree; ++k)
                roots[static_cast<size_t> (k)] = { std::ldexp (eigenvalues[k].real(), scaleExponent),
                                                   std::ldexp (eigenvalues[k].imag(), scaleExponent) };

            return reciprocal;
        }
    }

    for (auto& root : roots)
        root = { notANumber, notANumber };

    return reciprocal;
}

void sortRootsByMagnitude (std::complex<double>* first, std::complex<double>* last) noexcept
{
    // Insertion sort: stable with the strict less-than alone, and at most six
    // values here.
    for (auto* next = first; next != last; ++next)
    {
        const auto value = *next;
        const auto key = squaredMagnitude (value);
        auto* place = next;

        for (; place != first && key < squaredMagnitude (*(place - 1)); --place)
            *place = *(place - 1);

        *place = value;
    }
}

} // namespace QVO
