#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

namespace QVO
{
/** Whether two sample rates count as the same preparation: both finite and
    apart by at most the smallest normal double or by one epsilon of the larger
    magnitude; a rate that is infinite or not a number matches only itself
    exactly (so NaN never matches). The processor and the engine share this
    test, so a rate that one side keeps, the other keeps too. */
inline bool sampleRatesMatch (double a, double b) noexcept
{
    if (! std::isfinite (a) || ! std::isfinite (b))
        return a == b;

    const auto difference = std::abs (a - b);
    return difference <= std::numeric_limits<double>::min()
           || difference <= std::max (std::abs (a), std::abs (b)) * std::numeric_limits<double>::epsilon();
}

} // namespace QVO
