#pragma once

// A plain sample-by-sample model of the engine's audio path, written
// independently of the engine's chunked and vectorised one: shift-register
// histories, one accumulator per dot product, every step in the order of the
// chain's description, and the restart of states that are not finite at the
// end of each chunk of a call. It starts from an engine's state right after prepare
// (taps, coefficient sets, fixed sections, smoother) and must then give the
// engine's output bit for bit.
#include "engine/TransferCurve.h"
#include "engine/ZLT4Dsp.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace zlt4test
{
class ReferenceChain
{
public:
    explicit ReferenceChain (const QVO::ZLT4Dsp& engine)
        : factor (engine.oversamplingFactor),
          channels (std::min (engine.numInputs, engine.numOutputs)),
          smoother (engine.smoother),
          current (engine.currentCoefficients),
          next (engine.nextCoefficients),
          newest (engine.newestCoefficients),
          fadePosition (engine.fadePosition),
          fadeIncrement (engine.fadeIncrement),
          pending (engine.coefficientsPending),
          eqOffLevel (engine.eqOffLevel),
          bandLimit (engine.bandLimitCoefficients),
          dcBlocker (engine.dcBlockerCoefficients),
          firstOffset (engine.firstStageOffset),
          thirdOffset (engine.thirdStageOffset)
    {
        for (int p = 0; p < 4; ++p)
            for (int j = 0; j < 33; ++j)
                upTaps[p][j] = engine.upsamplerTaps[p][j];

        for (int n = 0; n < 129; ++n)
            downTaps[n] = engine.downsamplerTaps[n];

        for (int c = 0; c < channels; ++c)
        {
            ChannelState state;
            state.up.assign (33, 0.0);
            state.down.assign (static_cast<size_t> (32 * factor + 1), 0.0);
            state.dry.assign (32, 0.0);
            perChannel.push_back (state);
        }
    }

    /** Takes over the engine's smoother targets (set by its setParameter). */
    void takeTargets (const QVO::ZLT4Dsp& engine)
    {
        for (int i = 0; i < 3; ++i)
            smoother.target[i] = engine.smoother.target[i];
    }

    /** A new coefficient set, as designCircuitFilter hands it over. */
    void design (const QVO::CoefficientSet& set)
    {
        newest = set;
        pending = true;
    }

    template <typename Sample>
    void process (int n, const Sample* const* inputs, Sample* const* outputs)
    {
        if (n <= 0)
            return;

        auto pendingAtStart = pending;

        for (int t = 0; t < n; ++t)
        {
            for (int i = 0; i < 3; ++i)
                smoother.current[i] = (smoother.target[i] - smoother.current[i]) * smoother.coefficient + smoother.current[i];

            const auto gate = smoother.current[0];
            const auto gain = smoother.current[1];
            const auto eqMix = smoother.current[2];

            double dry[8] {};
            double v[8][4] {};

            for (int c = 0; c < channels; ++c)
            {
                auto& state = perChannel[static_cast<size_t> (c)];
                const auto x = static_cast<double> (inputs[c][t]);

                dry[c] = state.dry.back();
                shiftIn (state.dry, x);

                // The up-sampler sees x as the value pushed 0 pushes earlier.
                shiftIn (state.up, x);

                for (int p = 0; p < factor; ++p)
                {
                    double acc = 0.0;

                    for (int i = 0; i <= 32; ++i)
                        acc += upTaps[p][i] * state.up[static_cast<size_t> (i)];

                    v[c][p] = acc;
                }
            }

            for (int p = 0; p < factor; ++p)
            {
                fadePosition = std::min (fadePosition + fadeIncrement, 1.0);

                if (fadePosition >= 1.0 && pendingAtStart)
                {
                    pending = false;
                    pendingAtStart = false;
                    fadePosition = 0.0;
                    current = next;
                    next = newest;

                    for (auto& state : perChannel)
                    {
                        state.currentStates = state.nextStates;
                        state.nextStates = {};
                    }
                }

                for (int c = 0; c < channels; ++c)
                {
                    auto& state = perChannel[static_cast<size_t> (c)];
                    const auto s = v[c][p] * 1.0954451133943934;

                    auto yA = s;
                    auto yB = s;

                    for (int k = 0; k < 3; ++k)
                    {
                        yA =
                            section (current.sections[static_cast<size_t> (k)], state.currentStates[static_cast<size_t> (k)], yA);
                        yB = section (next.sections[static_cast<size_t> (k)], state.nextStates[static_cast<size_t> (k)], yB);
                    }

                    const auto e = yA + (yB - yA) * fadePosition;
                    const auto r = s * eqOffLevel;
                    const auto m = r + (e - r) * eqMix;

                    const auto y1 =
                        lookUp (QVO::transferCurve1, m * 0.125892541 * QVO::transferCurve1.inputScale + 0.5) - firstOffset;
                    const auto y2 = section (bandLimit, state.bandLimitStates, y1);
                    const auto y3 = lookUp (QVO::transferCurve2, y2 * QVO::transferCurve2.inputScale + 0.5);
                    const auto y4 = lookUp (QVO::transferCurve3, y3 * QVO::transferCurve3.inputScale + 0.5) - thirdOffset;
                    const auto y5 = dcBlocker.b0 * y4 + state.dcState;
                    state.dcState = dcBlocker.b1 * y4 - dcBlocker.a1 * y5;
                    v[c][p] = y5 / 8.701429844;
                }
            }

            for (int c = 0; c < channels; ++c)
            {
                auto& state = perChannel[static_cast<size_t> (c)];
                const auto length = state.down.size();

                // Tap 0 meets the value pushed L pushes earlier, tap i the one
                // pushed i pushes earlier; state.down[k] was pushed k + 1
                // pushes earlier.
                double acc = downTaps[0] * state.down[length - 1];

                for (size_t i = 1; i < length; ++i)
                    acc += downTaps[i] * state.down[i - 1];

                for (int p = 0; p < factor; ++p)
                    shiftIn (state.down, v[c][p]);

                const auto wet = acc * gain * 0.354813389;
                outputs[c][t] = static_cast<Sample> (dry[c] + (wet - dry[c]) * gate);
            }

            // At the end of every chunk of a call, states that are not
            // finite restart from rest: a channel's cascades together, its
            // output stage together.
            if ((t + 1) % QVO::ChainWorkspace::chunkSize == 0 || t + 1 == n)
                for (auto& state : perChannel)
                    restartNonFinite (state);
        }
    }

    int factor;
    int channels;
    QVO::ParameterSmoother smoother;
    QVO::CoefficientSet current, next, newest;
    double fadePosition, fadeIncrement;
    bool pending;

    // The curve lookup as the chain describes it: u in 0..1 spans the table,
    // beyond either end it holds the end value, and a NaN counts as silence.
    static double lookUp (const QVO::TransferCurve& curve, double u)
    {
        if (u != u)
            u = 0.5;

        const auto pos = u > 1.0 ? 2047.0 : (u < 0.0 ? 0.0 : 2047.0 * u);
        const auto i = static_cast<int> (pos);
        const auto j = i >= 2046 ? 2047 : i + 1;
        const auto f = pos - i;
        return curve.value (i) + (curve.value (j) - curve.value (i)) * f;
    }

private:
    struct ChannelState
    {
        std::vector<double> up;   // up[i]: pushed i pushes earlier, the newest at 0
        std::vector<double> down; // down[k]: pushed k + 1 pushes earlier
        std::vector<double> dry;  // dry[k]: pushed k + 1 pushes earlier
        std::array<double[2], 3> currentStates {};
        std::array<double[2], 3> nextStates {};
        double bandLimitStates[2] {};
        double dcState = 0.0;
    };

    static bool finite (const std::array<double[2], 3>& states)
    {
        for (const auto& z : states)
            if (! std::isfinite (z[0]) || ! std::isfinite (z[1]))
                return false;

        return true;
    }

    static void restartNonFinite (ChannelState& state)
    {
        if (! finite (state.currentStates) || ! finite (state.nextStates))
        {
            state.currentStates = {};
            state.nextStates = {};
        }

        if (! std::isfinite (state.bandLimitStates[0]) || ! std::isfinite (state.bandLimitStates[1])
            || ! std::isfinite (state.dcState))
        {
            state.bandLimitStates[0] = 0.0;
            state.bandLimitStates[1] = 0.0;
            state.dcState = 0.0;
        }
    }

    static void shiftIn (std::vector<double>& history, double x)
    {
        std::rotate (history.rbegin(), history.rbegin() + 1, history.rend());
        history.front() = x;
    }

    static double section (const QVO::BiquadCoefficients& k, double (&z)[2], double x)
    {
        const auto y = k.b0 * x + z[0];
        z[0] = k.b1 * x - k.a1 * y + z[1];
        z[1] = k.b2 * x - k.a2 * y;
        return y;
    }

    double eqOffLevel;
    QVO::BiquadCoefficients bandLimit, dcBlocker;
    double firstOffset, thirdOffset;
    double upTaps[4][33] {};
    double downTaps[129] {};
    std::vector<ChannelState> perChannel;
};

} // namespace zlt4test
