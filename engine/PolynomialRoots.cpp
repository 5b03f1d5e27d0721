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

    // Ones on the first subdiagonal, −ak/an in the last column: the
    // characteristic polynomial is the given one divided by an.
    Eigen::MatrixXd companion = Eigen::MatrixXd::Zero (degree, degree);
    auto isFinite = std::isfinite (leading) && std::isfinite (reciprocal);

    for (Eigen::Index i = 0; i + 1 < degree; ++i)
        companion (i + 1, i) = 1.0;

    for (Eigen::Index k = 0; k < degree; ++k)
    {
        companion (k, degree - 1) = first[k] * -reciprocal;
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
                roots[static_cast<size_t> (k)] = eigenvalues[k];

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
