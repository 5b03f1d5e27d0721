#pragma once

#include "BiquadCoefficients.h"

namespace QVO
{
/** The network's gain at s = 0 and for s → ∞ whatever the settings,
    12750000000 / 207541000000 (−24.23 dB); also the level of the path that
    stands in for the network when "EQIn" is 0. */
constexpr double circuitFlatLevel = 0.061433644436520975;

/** What the network design reads: the raw band values and the rates. */
struct CircuitFilterSettings
{
    float lowFreq = 0.0f;    ///< "LowFreq" choice index 0..4
    float lowBoost = 0.0f;   ///< 0..1
    float midFreq = 0.0f;    ///< "MidFreq" choice index 0..10
    float midCut = 0.0f;     ///< 0..1
    float hiFreq = 0.0f;     ///< "HiFreq" choice index 0..4
    float hiBoost = 0.0f;    ///< 0..1
    double sampleRate = 0.0; ///< host rate in Hz, 0 before the first prepare
    int oversamplingFactor = 1;
};

/** The digital network: sections 0 .. numSections − 1 of `coefficients` hold
    the design, the others are zero. */
struct CircuitFilterDesign
{
    CoefficientSet coefficients;
    int numSections = 0;
};

/** Position 0..10 on the mid-cut taper and the potentiometer fraction t read
    from it (1.0 at "MidCut" 0, 0.001 at "MidCut" 1). */
struct MidCutTaperPoint
{
    double position = 0.0;
    double fraction = 0.0;
};

MidCutTaperPoint taperMidCut (float midCut) noexcept;

/** Models the passive network from the component tables as H(s) = N(s)/D(s)
    of degree 6, factors both polynomials, pairs the roots into second-order
    sections (complex pairs first, by magnitude, then real roots) and maps
    each section to the oversampled rate by a bilinear transform pre-warped at
    min (1000 Hz, 0.4975 of the oversampled rate).

    Every root, of the numerator as of the denominator, is kept left of the
    jω axis with a damping ratio of at least 1e-6. The poles of a lossless
    branch (its amount at 0) belong on the axis and are cancelled by the
    same factor of the numerator; they move alike with their zeros, so every
    pole lies strictly inside the unit circle and the response stays as it
    is.

    A selector value selects its table row by truncation, clamped into the
    table. At a rate of 0 the sections are not finite.

    Allocates its temporaries (the design runs on the caller's thread, the
    audio thread when a band parameter changes); keeps no state. */
CircuitFilterDesign computeCircuitFilterDesign (const CircuitFilterSettings& settings);

} // namespace QVO
