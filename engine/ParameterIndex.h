#pragma once

// The product's parameter numbering and defaults, shared by the engine, the
// processor, its parameter registrations and the tests. The own index is the
// engine's and the saved state's order; the host numbers the parameters in
// registration order (EQIn first, Pow last).
namespace QVO
{
namespace ParameterIndex
{
    enum : int
    {
        pow = 0,
        eqIn = 1,
        lowFreq = 2,
        lowBoost = 3,
        midFreq = 4,
        midCut = 5,
        hiFreq = 6,
        hiBoost = 7,
        count = 8
    };
} // namespace ParameterIndex

/** Raw defaults by own index, as the engine is built with them: the level at
    0.5 (0 dB), the network in, the frequency selectors at 500 CPS, 1500 CPS
    and 3 KCS, every amount at 0. */
inline constexpr float rawDefaults[ParameterIndex::count] { 0.5f, 1.0f, 2.0f, 0.0f, 5.0f, 0.0f, 2.0f, 0.0f };

} // namespace QVO
