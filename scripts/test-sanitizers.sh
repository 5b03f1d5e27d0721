#!/usr/bin/env bash
# Runs the test suite under AddressSanitizer with UndefinedBehaviorSanitizer
# (build-asan, clang, which also builds the fuzz targets and replays their
# seed corpora), and the concurrent-host tests under ThreadSanitizer
# (build-tsan), installing what is missing. Needs a display for the editor
# tests (scripts/test.sh provides one).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh" base test sanitizers
source "$root/scripts/sanitizer-env.sh"
jobs="${ZLT4_JOBS:-$(nproc)}"
cmake -S "$root" -B "$root/build-asan" "${asanBuildOptions[@]}"
cmake --build "$root/build-asan" --parallel "$jobs"
# Closing the plug-in with its window open tears the window down while the
# framework's VST 2.4 wrapper hands its message loop between threads; with the
# library and the test each holding an instrumented copy of the framework, the
# address sanitizer's own runtime fails there ("nested bug"), so that one case
# runs in the plain 64-bit and 32-bit builds only.
GTEST_FILTER='-EditorHostTest.ClosingThePluginWithItsWindowOpenIsSafe' \
    ctest --test-dir "$root/build-asan" --output-on-failure --timeout 900 -j "$jobs"

# ThreadSanitizer needs only the library and the concurrent-host tests.
cmake -S "$root" -B "$root/build-tsan" "${tsanBuildOptions[@]}"
cmake --build "$root/build-tsan" --parallel "$jobs" --target ZLT4_VST zlt4_misuse_tests
"$root/build-tsan/tests/misuse/zlt4_misuse_tests" --gtest_filter='ConcurrentHost.*'
