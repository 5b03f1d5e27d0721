#!/usr/bin/env bash
# Runs every fuzz target (the state chunk reader, the audio path, the
# settings file reader and typed parameter text) for a bounded time
# (default 60 s each), starting from its seed corpus in
# tests/fuzz/corpus/; new inputs go to
# build-asan/fuzz/<target>/, crashes to build-asan/fuzz/<target>-crash-*.
# Usage: scripts/fuzz.sh [seconds per target]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-60}"
"$root/scripts/install-deps.sh" base test sanitizers
source "$root/scripts/sanitizer-env.sh"

cmake -S "$root" -B "$root/build-asan" "${asanBuildOptions[@]}"
targets=(state_chunk audio settings_file parameter_text)
cmake --build "$root/build-asan" --parallel "${ZLT4_JOBS:-$(nproc)}" --target "${targets[@]/#/zlt4_fuzz_}"

# Input length limits in bytes: room for documents nested deep enough to
# overflow a recursive reader (hundreds of kilobytes), for blocks of every
# size the audio target takes, and for long typed texts.
declare -A maxLength=([state_chunk]=1048576 [settings_file]=1048576 [audio]=131072 [parameter_text]=65536)

for target in "${targets[@]}"; do
    work="$root/build-asan/fuzz/$target"
    mkdir -p "$work"
    echo "Fuzzing $target for $seconds s"
    "$root/build-asan/tests/fuzz/zlt4_fuzz_$target" -max_total_time="$seconds" -max_len="${maxLength[$target]}" -timeout=10 \
        -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$work-" "$work" "$root/tests/fuzz/corpus/$target"
done
