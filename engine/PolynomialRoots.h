#pragma once

#include <complex>
#include <vector>

namespace QVO
{
/** Finds all complex roots of the real polynomial a0 + a1·s + .. + an·s^n,
    given as the coefficients [first, last) in ascending powers, as the
    eigenvalues of its companion matrix. The matrix is built for s divided by
    the power of two nearest the roots' geometric mean magnitude, so that
    coefficients spanning many decades still give roots to about 1e-12.

    Afterwards `roots` holds exactly n values in the eigenvalue solver's order:
    a real root with an imaginary part of exactly 0, a complex pair in two
    consecutive places with the positive imaginary part first. Returns 1/an.

    When the matrix is not finite (a zero or non-finite leading coefficient,
    or any non-finite coefficient) or the solver fails, the n roots are all
    NaN. An empty coefficient range gives no roots and NaN.

    Allocates (matrix, solver workspace, roots); keeps no state. */
double findPolynomialRoots (const double* first, const double* last, std::vector<std::complex<double>>& roots);

/** Sorts [first, last) in place by ascending squared magnitude re² + im²,
    keeping values of equal squared magnitude in their order. A NaN squared
    magnitude is neither smaller nor larger than any other. Allocates nothing. */
void sortRootsByMagnitude (std::complex<double>* first, std::complex<double>* last) noexcept;

} // namespace QVO
