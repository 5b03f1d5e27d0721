#!/usr/bin/env python3
"""Writes tests/circuit/NetworkResponseTable.h: the network's gain in dB at
named frequencies for the factory programs and a grid of settings, computed
from the network's branches alone, apart from the plug-in's code.

Each branch is an inductor, a capacitor and a series resistance,
p(s) = 1 + R·C·s + L·C·s², and couples into the network through
sigma(s) = rho²·C·s. The network is
    H(s) = K·pl·pm·ph / (sum over band sets X of kappa_X · prod(sigma in X) · prod(p not in X)),
evaluated here at s = j·2π·fa with complex numbers, without multiplying the
polynomials out and without finding roots. The digital cascade at the
oversampled rate fo is this network seen through the bilinear transform
pre-warped at f0 = min(1000 Hz, 0.4975·fo), so a digital frequency f reads
the network at fa = f0·tan(π·f/fo) / tan(π·f0/fo).

A frequency within 2 % of the resonance of a lossless branch (a low or high
band whose amount is 0) is left out: there the branch's pole and zero
cancel, and the digital design keeps them a hair off the axis.

Usage: tests/circuit/network_response_table.py [--check] [output path]
Python 3 standard library only.
"""

import cmath
import math
import os
import struct
import sys

LOW = [(0.52, 1.2e-6), (0.42, 6.8e-7), (0.28, 3.6e-7), (0.235, 2.2e-7), (0.115, 2.2e-7)]
MID = [(0.42, 1.515e-6), (0.277, 1e-6), (0.145, 6.8e-7), (0.145, 3.6e-7), (0.115, 2.2e-7), (0.061, 2e-7),
       (0.042, 1.5e-7), (0.042, 6.8e-8), (0.042, 3.8e-8), (0.042, 2.4e-8), (0.042, 1.2e-8)]
HIGH = [(0.74, 1.6e-8), (0.74, 8.5e-9), (0.74, 3.8e-9), (0.477, 3.3e-9), (0.477, 2.1e-9)]
TAPER = [0.001, 0.011, 0.035, 0.068, 0.101, 0.143, 0.258, 0.479, 0.703, 0.909, 1.0]

K = 12750000000.0
KAPPA = {"": 207541000000.0, "l": -64326000.0, "m": 25881400.0, "h": -13035000.0,
         "lm": -9120.4, "lh": 4010.0, "mh": -1714.0, "lmh": 0.604}

FREQUENCIES = [50.0, 100.0, 200.0, 300.0, 500.0, 700.0, 1000.0, 1500.0, 2000.0, 3000.0, 4000.0, 5000.0,
               7000.0, 10000.0, 16000.0]

# (name, LowFreq row, LowBoost, MidFreq row, MidCut, HiFreq row, HiBoost, host rate, oversampling)
SETTINGS = [
    ("Default", 2, 0.0, 5, 0.0, 2, 0.0, 44100.0, 4),
    ("Round", 0, 0.3, 5, 0.0, 2, 0.0, 44100.0, 4),
    ("DeEsser", 0, 0.0, 7, 0.42, 2, 0.0, 44100.0, 4),
    ("LoEndShaper", 0, 0.55, 1, 0.4, 2, 0.0, 44100.0, 4),
    ("Master", 0, 0.1, 4, 0.16, 3, 0.27, 44100.0, 4),
    ("Sizzle", 2, 0.0, 5, 0.0, 4, 0.7, 44100.0, 4),
    ("Clang", 4, 0.62, 5, 0.0, 2, 0.0, 44100.0, 4),
    ("Tweeter", 2, 0.0, 5, 0.0, 3, 0.64, 44100.0, 4),
    ("BrokenTweeter", 2, 0.0, 8, 0.86, 2, 0.0, 44100.0, 4),
    ("LowBoostFull", 0, 1.0, 5, 0.0, 2, 0.0, 44100.0, 4),
    ("MidCutFull", 2, 0.0, 4, 1.0, 2, 0.0, 44100.0, 4),
    ("HiBoostFull", 2, 0.0, 5, 0.0, 2, 1.0, 44100.0, 4),
    ("LowAndMidNoHigh", 4, 0.8, 10, 0.0, 3, 0.0, 44100.0, 4),
    ("LowAndMidNoHighAt96k", 4, 0.8, 10, 0.0, 3, 0.0, 96000.0, 2),
    ("MidOnly", 4, 0.0, 6, 0.8, 3, 0.0, 48000.0, 4),
    ("LowMidNoHigh", 3, 0.5, 8, 0.8, 3, 0.0, 44100.0, 4),
    ("MidHighNoLow", 4, 0.0, 5, 0.1, 0, 0.8, 44100.0, 4),
    ("AllFullButHigh", 4, 1.0, 10, 1.0, 4, 0.0, 44100.0, 4),
    ("AllHalf", 1, 0.5, 3, 0.5, 1, 0.5, 48000.0, 4),
    ("CloseMidAndHighResonances", 1, 1.0, 9, 1.0, 4, 0.5, 44100.0, 4),
    ("AllFull", 2, 1.0, 9, 1.0, 0, 1.0, 96000.0, 2),
    ("LowestRows", 0, 0.2, 0, 0.9, 0, 0.9, 192000.0, 1),
    ("HighestRows", 4, 1.0, 10, 1.0, 4, 1.0, 192000.0, 1),
]


def as_float32(value):
    """The amount as the plug-in stores it, a single-precision value."""
    return struct.unpack("f", struct.pack("f", value))[0]


def taper_fraction(mid_cut):
    position = min(max(10.0 * (1.0 - mid_cut), 0.0), 10.0)
    below = min(int(position), 9)
    return TAPER[below] + (TAPER[below + 1] - TAPER[below]) * (position - below)


def branches(setting):
    _, low_row, low_boost, mid_row, mid_cut, high_row, high_boost, _, _ = setting
    u = as_float32(low_boost)
    v = as_float32(high_boost)
    t = taper_fraction(as_float32(mid_cut))
    mid_parallel = 0.0 if t in (0.0, 1.0) else 1.0 / (1.0 / (2500.0 * t) + 1.0 / (2500.0 * (1.0 - t)))
    # (L, C, series resistance, coupling resistance) for l, m, h
    return {
        "l": LOW[low_row] + (2500.0 * u, 2500.0 * u),
        "m": MID[mid_row] + (270.0 + mid_parallel, 2500.0 * (1.0 - t)),
        "h": HIGH[high_row] + (10000.0 * v, 10000.0 * v),
    }


def network_gain(setting, analog_hz):
    s = complex(0.0, 2.0 * math.pi * analog_hz)
    p = {}
    sigma = {}
    for band, (inductance, capacitance, series, coupling) in branches(setting).items():
        p[band] = 1.0 + series * capacitance * s + inductance * capacitance * s * s
        sigma[band] = coupling * coupling * capacitance * s

    numerator = K * p["l"] * p["m"] * p["h"]
    denominator = 0.0
    for subset, weight in KAPPA.items():
        term = complex(weight)
        for band in "lmh":
            term *= sigma[band] if band in subset else p[band]
        denominator += term
    return abs(numerator / denominator)


def warped_analog_hz(digital_hz, oversampled_rate):
    match_hz = min(1000.0, 0.4975 * oversampled_rate)
    return match_hz * math.tan(math.pi * digital_hz / oversampled_rate) / math.tan(math.pi * match_hz / oversampled_rate)


def near_lossless_resonance(setting, analog_hz):
    for band, (inductance, capacitance, series, _) in branches(setting).items():
        if series == 0.0:
            resonance = 1.0 / (2.0 * math.pi * math.sqrt(inductance * capacitance))
            if abs(analog_hz / resonance - 1.0) < 0.02:
                return True
    return False


def rows():
    for setting in SETTINGS:
        oversampled_rate = setting[7] * setting[8]
        for frequency in FREQUENCIES:
            analog_hz = warped_analog_hz(frequency, oversampled_rate)
            if not near_lossless_resonance(setting, analog_hz):
                yield setting, frequency, 20.0 * math.log10(network_gain(setting, analog_hz))


def header_text():
    lines = [
        "// Generated by tests/circuit/network_response_table.py; do not edit.",
        "#pragma once",
        "",
        "namespace zlt4test",
        "{",
        "struct NetworkResponseRow",
        "{",
        "    const char* setting;",
        "    float lowFreq, lowBoost, midFreq, midCut, hiFreq, hiBoost;",
        "    double sampleRate;",
        "    int oversamplingFactor;",
        "    double frequencyHz;",
        "    double decibels;  // |H| of the whole network, not relative to its flat level",
        "};",
        "",
        "inline constexpr NetworkResponseRow networkResponseTable[] {",
    ]
    for setting, frequency, decibels in rows():
        name, low_row, low_boost, mid_row, mid_cut, high_row, high_boost, rate, factor = setting
        lines.append(f'    {{ "{name}", {low_row}, {low_boost!r}f, {mid_row}, {mid_cut!r}f, {high_row}, {high_boost!r}f, '
                     f"{rate!r}, {factor}, {frequency!r}, {decibels:.6f} }},")
    lines += ["};", "", "} // namespace zlt4test", ""]
    return "\n".join(lines)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    arguments = sys.argv[1:]
    checking = arguments[:1] == ["--check"]
    if checking:
        arguments = arguments[1:]
    path = arguments[0] if arguments else os.path.join(here, "NetworkResponseTable.h")
    text = header_text()

    if checking:
        with open(path, encoding="ascii", newline="") as existing:
            if existing.read() != text:
                sys.exit(f"{path} is not what tests/circuit/network_response_table.py generates")
        return

    with open(path, "w", encoding="ascii", newline="\n") as out:
        out.write(text)


if __name__ == "__main__":
    main()
