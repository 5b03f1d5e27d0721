#!/usr/bin/env bash
# Builds the 32-bit x86 plug-in (build-i386/ZLT-4.so), its host and tests,
# installing what is missing.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh" base test i386
cmake -S "$root" -B "$root/build-i386" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DZLT4_BUILD_BENCHMARKS=OFF -DZLT4_WERROR="${ZLT4_WERROR:-OFF}" --toolchain "$root/cmake/i386-linux.cmake"
cmake --build "$root/build-i386" --parallel "${ZLT4_JOBS:-$(nproc)}"
