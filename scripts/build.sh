#!/usr/bin/env bash
# Builds the plug-in (build/ZLT-4.so) and the tools, installing what is missing.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh" base test
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZLT4_WERROR="${ZLT4_WERROR:-OFF}"
cmake --build "$root/build" --parallel "$(nproc)"
