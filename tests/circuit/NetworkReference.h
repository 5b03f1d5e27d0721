#pragma once

#include <engine/BiquadCoefficients.h>
#include <engine/CircuitFilterDesign.h>

#include <complex>

namespace zlt4test
{
/** The modelled network's H(s) at s = j·2π·f, evaluated straight from its
    branch polynomials and coupling terms (no expansion, no roots). */
std::complex<double> analogNetworkResponse (const QVO::CircuitFilterSettings& settings, double frequencyHz);

/** H(z) of the first numSections sections at z = exp (j·2π·f / fo). */
std::complex<double> cascadeResponse (const QVO::CoefficientSet& set, int numSections, double frequencyHz,
                                      double oversampledRate);

/** The analog frequency that the bilinear transform, pre-warped at
    min (1000 Hz, 0.4975·fo), maps onto the digital frequency f. */
double warpedAnalogFrequency (double digitalHz, double oversampledRate);

/** The largest relative deviation |H(z) − H(s)| / |H(s)| of the three
    sections from the network, over a logarithmic sweep from 5 Hz to 0.45·fo,
    each digital frequency compared at its warped analog frequency. The roots
    of the network's polynomials are accurate to about 1e-12, so a correct
    design stays within about 1e-9. */
double maxDeviationFromNetwork (const QVO::CoefficientSet& set, const QVO::CircuitFilterSettings& settings);

/** Amplitude of a sine at f after running it through the sections in
    transposed direct form II, measured once the sections have settled. */
double measuredSineGain (const QVO::CoefficientSet& set, double frequencyHz, double oversampledRate);

double toDecibels (double gain);

} // namespace zlt4test
