#!/usr/bin/env bash
# Builds everything and runs every test, installing what is missing and
# starting a virtual display for the editor tests when none is set.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/build.sh"

if [ -z "${DISPLAY:-}" ]; then
    display=":$(( 90 + RANDOM % 400 ))"
    Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
    xvfbPid=$!
    trap 'kill $xvfbPid 2>/dev/null || true' EXIT
    export DISPLAY="$display"
    sleep 1
fi

ctest --test-dir "$root/build" --output-on-failure --timeout 900 -j "$(nproc)"
