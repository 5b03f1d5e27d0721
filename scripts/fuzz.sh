#!/usr/bin/env bash
# Runs every fuzz target (the state chunk reader, the audio path and the
# settings file reader) for a bounded time (default 60 s each), starting
# from its seed corpus in tests/fuzz/corpus/; new inputs go to
# build-asan/fuzz/<target>/, crashes to build-asan/fuzz/<target>-crash-*.
# Usage: scripts/fuzz.sh [seconds per target]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-60}"
"$root/scripts/install-deps.sh" base test sanitizers
source "$root/scripts/sanitizer-env.sh"

cmake -S "$root" -B "$root/build-asan" "${asanBuildOptions[@]}"
cmake --build "$root/build-asan" --parallel "${ZLT4_JOBS:-$(nproc)}" --target zlt4_fuzz_state_chunk zlt4_fuzz_audio zlt4_fuzz_settings_file

for target in state_chunk audio settings_file; do
    work="$root/build-asan/fuzz/$target"
    mkdir -p "$work"
    echo "Fuzzing $target for $seconds s"
    "$root/build-asan/tests/fuzz/zlt4_fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$work-" "$work" "$root/tests/fuzz/corpus/$target"
done
