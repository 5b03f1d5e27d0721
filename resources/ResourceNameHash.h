#pragma once

#include <cstdint>

namespace QVO
{
/** The hash by which the resource sets find an entry name: h = 31 h + b over
    the name's bytes up to the terminating zero, each byte read as a signed
    8-bit value, wrapping modulo 2^32 and read as a signed 32-bit result.
    A null name hashes to 0. */
constexpr std::int32_t resourceNameHash (const char* name) noexcept
{
    std::uint32_t hash = 0;

    for (auto* c = name; c != nullptr && *c != 0; ++c)
        hash = 31u * hash + static_cast<std::uint32_t> (static_cast<std::int32_t> (static_cast<signed char> (*c)));

    return static_cast<std::int32_t> (hash);
}

} // namespace QVO
