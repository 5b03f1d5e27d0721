#!/usr/bin/env bash
# Builds everything and runs every test, installing what is missing and
# starting a virtual display for the editor tests when none is set: the
# 64-bit and the 32-bit library with their tests, the comparison of the two
# libraries' output, the suites under AddressSanitizer, UndefinedBehavior-
# Sanitizer and ThreadSanitizer, and a short run of every fuzz target.
# ZLT4_FUZZ_SECONDS sets the time per fuzz target (default 20); ZLT4_WERROR=ON
# makes every warning in our own code an error (.ci/run sets it).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="${ZLT4_JOBS:-$(nproc)}"
"$root/scripts/build.sh"
"$root/scripts/build-i386.sh"

# The 64-bit build's identity test renders through both libraries.
cmake -S "$root" -B "$root/build" -DZLT4_CROSSARCH_REFERENCE_BUILD="$root/build-i386" >/dev/null
cmake --build "$root/build" --parallel "$jobs"

# The editor tests: a virtual display and the X test extension's library.
"$root/scripts/install-deps.sh" editor

if [ -z "${DISPLAY:-}" ]; then
    display=":$(( 90 + RANDOM % 400 ))"
    Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
    xvfbPid=$!
    trap 'kill $xvfbPid 2>/dev/null || true' EXIT
    export DISPLAY="$display"
    sleep 1
fi

ctest --test-dir "$root/build" --output-on-failure --timeout 900 -j "$jobs"
ctest --test-dir "$root/build-i386" --output-on-failure --timeout 900 -j "$jobs"
"$root/scripts/test-sanitizers.sh"
"$root/scripts/fuzz.sh" "${ZLT4_FUZZ_SECONDS:-20}"
