#!/usr/bin/env bash
# Runs the test suite under AddressSanitizer with UndefinedBehaviorSanitizer
# (build-asan, clang, which also builds the fuzz targets and replays their
# seed corpora), and the concurrent-host tests under ThreadSanitizer
# (build-tsan), installing what is missing. Needs a display for the editor
# tests (scripts/test.sh provides one).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh" base test editor sanitizers
source "$root/scripts/sanitizer-env.sh"
jobs="${ZLT4_JOBS:-$(nproc)}"
cmake -S "$root" -B "$root/build-asan" "${asanBuildOptions[@]}"
cmake --build "$root/build-asan" --parallel "$jobs"
# The address sanitizer's initialization-order check keeps its records of a
# library's globals after the library is unloaded; the editor host test loads
# and unloads the plug-in library again and again (as hosts do), and there the
# stale records end in a false report inside the runtime. That test runs with
# the check off; everything else with it on.
ctest --test-dir "$root/build-asan" --output-on-failure --timeout 900 -j "$jobs" -E '^zlt4_editor_host_tests\.'
ASAN_OPTIONS="${ASAN_OPTIONS/check_initialization_order=1/check_initialization_order=0}" \
    ctest --test-dir "$root/build-asan" --output-on-failure --timeout 900 -j "$jobs" -R '^zlt4_editor_host_tests\.'

# ThreadSanitizer needs only the library and the concurrent-host tests.
cmake -S "$root" -B "$root/build-tsan" "${tsanBuildOptions[@]}"
cmake --build "$root/build-tsan" --parallel "$jobs" --target ZLT4_VST zlt4_misuse_tests
"$root/build-tsan/tests/misuse/zlt4_misuse_tests" --gtest_filter='ConcurrentHost.*'
