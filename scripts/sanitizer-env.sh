# Sourced by the sanitizer and fuzzing scripts: the clang build options of the
# sanitizer build folders (optimised, with line tables for the reports), and
# the runtime options and committed suppressions. Every report fails the run.
sanitizers="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/sanitizers"
sanitizerBuildOptions=(
    -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DZLT4_BUILD_BENCHMARKS=OFF
    -DZLT4_WERROR="${ZLT4_WERROR:-OFF}"
    -DCMAKE_BUILD_TYPE=RelWithDebInfo
    -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only"
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only")
asanBuildOptions=("${sanitizerBuildOptions[@]}" -DZLT4_SANITIZERS=address,undefined -DZLT4_FUZZING=ON)
tsanBuildOptions=("${sanitizerBuildOptions[@]}" -DZLT4_SANITIZERS=thread)

export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1:suppressions=$sanitizers/asan.supp"
export LSAN_OPTIONS="suppressions=$sanitizers/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:suppressions=$sanitizers/ubsan.supp"
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$sanitizers/tsan.supp"
