#!/usr/bin/env python3
"""Generates engine/TransferCurves.cpp, the three output-stage transfer curves.

Each curve is a monotone C1 cubic after Fritsch and Carlson through its given
rows, interpolated on the logarithm of the values because every curve spans
decades, evaluated at the 2048 table indices and rounded to 10 decimal places
like the given rows. Curve 3 is exactly 0 up to index 342 and interpolated
from 1e-10 at index 343 on. Curve 1 is steepest at its rest point, on the
step between the given rows 1023 and 1024: on the two intervals beside it the
curve is interpolated on the values, meeting that step with its slope and no
curvature.

The program checks what the engine relies on before it writes anything: the
given rows are reproduced exactly, curves 1 and 2 fall strictly, no other step
of curve 1 is as steep as its rest step, curve 3 never falls, and the two rest
points hold exactly in double arithmetic with the engine's own lookup, so that
digital silence stays exactly silent.

Usage: tools/curvegen/curvegen.py [output path]   (default engine/TransferCurves.cpp)
       tools/curvegen/curvegen.py --check [path]  exit 1 unless path holds exactly
                                                  what the generator writes
Python 3 standard library only.
"""

import math
import os
import sys

TABLE_SIZE = 2048
DECIMALS = 10

# (index, curve 1, curve 2, curve 3) as decimal strings, written out exactly.
GIVEN_ROWS = [
    (0, "319.999953026", "319.9999483287", "0.0"),
    (256, "319.9829288409", "319.9812307002", "0.0"),
    (343, "319.8744759606", "319.8623914485", "1e-10"),
    (512, "315.2329613599", "315.2207794896", "1.107e-07"),
    (768, "237.5393189963", "259.4021165895", "0.0122830941"),
    (1023, "87.12052693", "167.0619505724", "25.7355654267"),
    (1024, "86.4641393065", "166.6648937493", "25.9739591499"),
    (1280, "7.6949741334", "60.3831949846", "93.9369688887"),
    (1536, "3.743055191", "9.6047147672", "165.5251518626"),
    (1557, "3.5993859839", "9.0034138022", "171.3819538632"),
    (1558, "3.5928423063", "8.9773823276", "171.6605786017"),
    (1792, "2.5465361464", "5.8845746092", "235.5605303237"),
    (2047, "1.9635020561", "4.7555561633", "296.9767068766"),
]

INPUT_SCALES = ["0.0555555556", "0.0555555556", "0.0015625"]
LAST_ZERO_INDEX_OF_CURVE_3 = 342

# Curve 1 is steepest at its rest point, on the step from index 1023 to 1024.
CURVE_1_REST_INDEX = 1023

FIRST_STAGE_OFFSET = 86.79233311825
SECOND_STAGE_REST_VALUE = 166.86342216085
THIRD_STAGE_REST_POSITION = 1557.2022268175938
THIRD_STAGE_OFFSET = 171.43829925736975


def fritsch_carlson_tangents(xs, ys):
    """Tangents of a monotone C1 cubic after Fritsch and Carlson: three-point
    estimates (the slope of the parabola through a knot and its neighbours),
    zero where the data change direction, then every interval's pair scaled
    back into the circle alpha^2 + beta^2 <= 9 that keeps it monotone."""
    n = len(xs)
    h = [xs[k + 1] - xs[k] for k in range(n - 1)]
    delta = [(ys[k + 1] - ys[k]) / h[k] for k in range(n - 1)]
    m = [0.0] * n

    for k in range(1, n - 1):
        if delta[k - 1] * delta[k] <= 0.0:
            m[k] = 0.0
        else:
            m[k] = (h[k] * delta[k - 1] + h[k - 1] * delta[k]) / (h[k - 1] + h[k])

    def end_tangent(h0, h1, d0, d1):
        t = ((2.0 * h0 + h1) * d0 - h0 * d1) / (h0 + h1)
        return t if t * d0 > 0.0 else 0.0

    m[0] = end_tangent(h[0], h[1], delta[0], delta[1])
    m[-1] = end_tangent(h[-1], h[-2], delta[-1], delta[-2])

    for k in range(n - 1):
        alpha = m[k] / delta[k]
        beta = m[k + 1] / delta[k]
        radius = math.hypot(alpha, beta)
        if radius > 3.0:
            m[k] = 3.0 / radius * alpha * delta[k]
            m[k + 1] = 3.0 / radius * beta * delta[k]
    return m


def hermite(xs, ys, ms, x):
    k = 0
    while k + 2 < len(xs) and x > xs[k + 1]:
        k += 1
    span = xs[k + 1] - xs[k]
    s = (x - xs[k]) / span
    h00 = (1.0 + 2.0 * s) * (1.0 - s) ** 2
    h10 = s * (1.0 - s) ** 2
    h01 = s * s * (3.0 - 2.0 * s)
    h11 = s * s * (s - 1.0)
    return h00 * ys[k] + h10 * span * ms[k] + h01 * ys[k + 1] + h11 * span * ms[k + 1]


def hermite_curvature(xs, ys, ms, k, toward):
    """Second derivative of the cubic of the interval from knot k toward
    knot k + toward (-1 or +1), at knot k."""
    a, b = (k - 1, k) if toward < 0 else (k, k + 1)
    span = xs[b] - xs[a]
    s = 1.0 if toward < 0 else 0.0
    return ((12.0 * s - 6.0) * ys[a] + (6.0 * s - 4.0) * span * ms[a]
            + (6.0 - 12.0 * s) * ys[b] + (6.0 * s - 2.0) * span * ms[b]) / (span * span)


def quintic(start, end, x):
    """The quintic through start and end, each (position, value, slope,
    second derivative), at x."""
    x0, p0, d0, c0 = start
    x1, p1, d1, c1 = end
    span = x1 - x0
    t = (x - x0) / span
    return ((1.0 - 10.0 * t ** 3 + 15.0 * t ** 4 - 6.0 * t ** 5) * p0
            + (t - 6.0 * t ** 3 + 8.0 * t ** 4 - 3.0 * t ** 5) * span * d0
            + (0.5 * t * t - 1.5 * t ** 3 + 1.5 * t ** 4 - 0.5 * t ** 5) * span * span * c0
            + (0.5 * t ** 3 - t ** 4 + 0.5 * t ** 5) * span * span * c1
            + (-4.0 * t ** 3 + 7.0 * t ** 4 - 3.0 * t ** 5) * span * d1
            + (10.0 * t ** 3 - 15.0 * t ** 4 + 6.0 * t ** 5) * p1)


def beside_steepest_step(xs, values, ys, ms, steepest_at):
    """The curve over the two knot intervals beside the step from knot
    steepest_at to the next one, on the values themselves, as a function of
    the index (None outside them).

    The step is a straight piece of the curve, its steepest: each interval is
    a quintic that meets it with the step's slope and no curvature (the
    curve's inflection), and meets the logarithmic curve at its other knot
    with the same value, slope and curvature, exp(L)·L' and
    exp(L)·(L'' + L'^2). check() proves on the table that no other step is as
    steep."""
    lower = xs.index(float(steepest_at))
    step = (values[lower + 1] - values[lower]) / (xs[lower + 1] - xs[lower])

    def log_side(k, toward):
        return (xs[k], values[k], values[k] * ms[k], values[k] * (hermite_curvature(xs, ys, ms, k, toward) + ms[k] * ms[k]))

    pieces = [
        (log_side(lower - 1, -1), (xs[lower], values[lower], step, 0.0)),
        ((xs[lower + 1], values[lower + 1], step, 0.0), log_side(lower + 2, +1)),
    ]

    def evaluate(x):
        for start, end in pieces:
            if start[0] < x < end[0]:
                return quintic(start, end, x)
        return None

    return evaluate


def rounded(value):
    """The value rounded to DECIMALS places, as the decimal text to emit."""
    text = f"{value:.{DECIMALS}f}".rstrip("0")
    return text + "0" if text.endswith(".") else text


def build_curve(rows, first_index, steepest_at=None):
    """2048 decimal texts: the given rows as written, the rest interpolated on
    the logarithm of the values from first_index on, exact zeros below it.
    With steepest_at, the given rows steepest_at and steepest_at + 1 make
    the curve's steepest step (beside_steepest_step)."""
    knots = [(index, text) for index, text in rows if index >= first_index]
    xs = [float(index) for index, _ in knots]
    ys = [math.log(float(text)) for _, text in knots]
    ms = fritsch_carlson_tangents(xs, ys)
    given = dict(rows)
    values = [float(text) for _, text in knots]
    beside = beside_steepest_step(xs, values, ys, ms, steepest_at) if steepest_at is not None else lambda x: None

    texts = []
    for index in range(TABLE_SIZE):
        if index in given:
            texts.append(given[index])
        elif index < first_index:
            texts.append("0.0")
        else:
            value = beside(float(index))
            texts.append(rounded(math.exp(hermite(xs, ys, ms, float(index))) if value is None else value))
    return texts


def look_up(values, u):
    """The engine's lookup, in the same double arithmetic."""
    pos = 2047.0 if u > 1.0 else (0.0 if u < 0.0 else 2047.0 * u)
    i = int(pos)
    j = 2047 if i >= 2046 else i + 1
    f = pos - i
    return values[i] + (values[j] - values[i]) * f


def check(curves):
    values = [[float(text) for text in texts] for texts in curves]

    for c, column in enumerate((1, 2, 3)):
        for row in GIVEN_ROWS:
            assert curves[c][row[0]] == row[column], (c + 1, row[0])

    for c in (0, 1):
        assert all(a > b for a, b in zip(values[c], values[c][1:])), f"curve {c + 1} not strictly falling"

    curve1 = values[0]
    rest_step = curve1[CURVE_1_REST_INDEX + 1] - curve1[CURVE_1_REST_INDEX]
    steeper = [i for i in range(TABLE_SIZE - 1) if i != CURVE_1_REST_INDEX and curve1[i + 1] - curve1[i] <= rest_step]
    assert not steeper, f"curve 1 as steep as at its rest point at {steeper[:5]}"

    third = values[2]
    assert all(v == 0.0 for v in third[: LAST_ZERO_INDEX_OF_CURVE_3 + 1])
    assert all(v > 0.0 for v in third[LAST_ZERO_INDEX_OF_CURVE_3 + 1 :])
    assert all(a <= b for a, b in zip(third, third[1:])), "curve 3 falls"
    for index in range(LAST_ZERO_INDEX_OF_CURVE_3 + 1, TABLE_SIZE - 1):
        if third[index] == third[index + 1]:
            assert third[index] < 2e-9, f"curve 3 flat at {index} above 2e-9"

    scale2 = float(INPUT_SCALES[1])
    scale3 = float(INPUT_SCALES[2])
    first = look_up(values[0], 0.0 * 0.125892541 * float(INPUT_SCALES[0]) + 0.5)
    assert first == FIRST_STAGE_OFFSET, repr(first)
    second = look_up(values[1], (first - FIRST_STAGE_OFFSET) * scale2 + 0.5)
    assert second == SECOND_STAGE_REST_VALUE, repr(second)
    position = 2047.0 * (second * scale3 + 0.5)
    assert position == THIRD_STAGE_REST_POSITION, repr(position)
    third_value = look_up(values[2], second * scale3 + 0.5)
    assert third_value == THIRD_STAGE_OFFSET, repr(third_value)


def steps_of(texts):
    """values[i + 1] - values[i] in double arithmetic (0 at the end), so that
    the engine's lookup needs no second read and no end test; written with
    repr, which gives back the same double."""
    values = [float(text) for text in texts]
    return [repr(values[min(i + 1, TABLE_SIZE - 1)] - values[i]) for i in range(TABLE_SIZE)]


def source_text(curves):
    lines = [
        "// Generated by tools/curvegen/curvegen.py; do not edit.",
        '#include "TransferCurve.h"',
        "",
        "namespace QVO",
        "{",
    ]
    for c, texts in enumerate(curves):
        pairs = [f"{{ {value}, {step} }}" for value, step in zip(texts, steps_of(texts))]
        lines.append(f"const TransferCurve transferCurve{c + 1} {{")
        lines.append(f"    {INPUT_SCALES[c]},")
        lines.append("    {")
        for start in range(0, TABLE_SIZE, 3):
            lines.append("        " + ", ".join(pairs[start : start + 3]) + ",")
        lines.append("    },")
        lines.append("};")
        lines.append("")
    lines.append("} // namespace QVO")
    return "\n".join(lines) + "\n"


def main():
    root = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
    arguments = sys.argv[1:]
    checking = arguments[:1] == ["--check"]
    if checking:
        arguments = arguments[1:]
    path = arguments[0] if arguments else os.path.join(root, "engine", "TransferCurves.cpp")

    curves = [
        build_curve([(row[0], row[1]) for row in GIVEN_ROWS], 0, CURVE_1_REST_INDEX),
        build_curve([(row[0], row[2]) for row in GIVEN_ROWS], 0),
        build_curve([(row[0], row[3]) for row in GIVEN_ROWS], LAST_ZERO_INDEX_OF_CURVE_3 + 1),
    ]
    check(curves)
    text = source_text(curves)

    if checking:
        with open(path, encoding="ascii", newline="") as existing:
            if existing.read() != text:
                sys.exit(f"{path} is not what tools/curvegen/curvegen.py generates")
        return

    with open(path, "w", encoding="ascii", newline="\n") as out:
        out.write(text)


if __name__ == "__main__":
    main()
