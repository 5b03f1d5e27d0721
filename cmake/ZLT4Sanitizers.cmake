# ZLT4_SANITIZERS: a comma-separated -fsanitize list for every target of the
# build ("address,undefined" or "thread"), for a sanitizer build in its own
# build folder. ZLT4_FUZZING adds libFuzzer's coverage instrumentation (clang
# only) so that the fuzz targets in tests/fuzz can be built.
set (ZLT4_SANITIZERS "" CACHE STRING "Sanitizers for every target, e.g. address,undefined or thread")
option (ZLT4_FUZZING "Build the libFuzzer targets (clang)" OFF)

if (ZLT4_SANITIZERS)
    add_compile_options (-fsanitize=${ZLT4_SANITIZERS} -fno-omit-frame-pointer -fno-sanitize-recover=all)
    add_link_options (-fsanitize=${ZLT4_SANITIZERS})
endif ()

if (ZLT4_FUZZING)
    if (NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message (FATAL_ERROR "ZLT4_FUZZING needs clang (libFuzzer)")
    endif ()

    add_compile_options (-fsanitize=fuzzer-no-link)
endif ()
