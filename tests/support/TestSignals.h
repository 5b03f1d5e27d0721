#pragma once

// Material and comparisons shared by the tests: a seeded generator that gives
// the same sequence on every architecture, exact bit comparison, and sines.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

namespace zlt4test
{
/** xorshift64*: fixed material for every run, the same on 64-bit and 32-bit
    builds (the standard distributions are not specified bit for bit). */
class Random
{
public:
    explicit Random (std::uint64_t seed) noexcept : state (seed | 1) {}

    std::uint64_t next() noexcept
    {
        state ^= state >> 12;
        state ^= state << 25;
        state ^= state >> 27;
        return state * 2685821657736338717ull;
    }

    /** Uniform in [0, 1) with 53 random bits, exactly. */
    double unit() noexcept { return static_cast<double> (next() >> 11) * 0x1.0p-53; }
    double bipolar() noexcept { return 2.0 * unit() - 1.0; }
    double between (double low, double high) noexcept { return low + (high - low) * unit(); }
    int below (int n) noexcept { return static_cast<int> (next() % static_cast<std::uint64_t> (n)); }
    std::uint8_t byte() noexcept { return static_cast<std::uint8_t> (next() >> 56); }

private:
    std::uint64_t state;
};

/** True when both hold the same bits: tells -0 from 0 and compares NaNs. */
template <typename T>
bool sameBits (const T& a, const T& b) noexcept
{
    static_assert (std::is_trivially_copyable_v<T>);
    return std::memcmp (&a, &b, sizeof (T)) == 0;
}

constexpr double twoPi = 6.283185307179586;

/** amplitude · sin (2π · frequency · t / sampleRate + phase) for t = 0 … numSamples − 1. */
inline std::vector<double> sine (int numSamples, double frequency, double sampleRate, double amplitude = 1.0, double phase = 0.0)
{
    std::vector<double> signal (static_cast<size_t> (numSamples));

    for (int t = 0; t < numSamples; ++t)
        signal[static_cast<size_t> (t)] = amplitude * std::sin (twoPi * frequency * t / sampleRate + phase);

    return signal;
}

} // namespace zlt4test
