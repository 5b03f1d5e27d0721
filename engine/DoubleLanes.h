#pragma once

#include <cstddef>

namespace QVO
{
/** Doubles side by side, operated on lane by lane: the compiler's generic
    vectors, two lanes per SSE2 register, four per AVX register. Each lane
    rounds exactly as a scalar double would, so code over lanes gives the same
    bits as the same code over single values, whatever instructions carry it.

    The helpers are always inlined, so that they take on the instruction set
    of the function that uses them. */
template <int width>
struct DoubleLanes
{
    typedef double Vector __attribute__ ((vector_size (width * sizeof (double))));
    typedef double UnalignedVector __attribute__ ((vector_size (width * sizeof (double)), aligned (sizeof (double)), may_alias));

    [[gnu::always_inline]] static inline Vector load (const double* source) noexcept
    {
        return *reinterpret_cast<const UnalignedVector*> (source);
    }

    [[gnu::always_inline]] static inline void store (double* destination, Vector value) noexcept
    {
        *reinterpret_cast<UnalignedVector*> (destination) = value;
    }

    [[gnu::always_inline]] static inline Vector broadcast (double value) noexcept
    {
        double lanes[static_cast<std::size_t> (width)];

        for (int lane = 0; lane < width; ++lane)
            lanes[lane] = value;

        return load (lanes);
    }
};

} // namespace QVO
