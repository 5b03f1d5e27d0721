# ZLT4_SANITIZERS: a comma-separated -fsanitize list for every target of the
# build ("address,undefined" or "thread"), for a sanitizer build in its own
# build folder. ZLT4_FUZZING adds libFuzzer's coverage instrumentation (clang
# only) so that the fuzz targets in tests/fuzz can be built.
set (ZLT4_SANITIZERS "" CACHE STRING "Sanitizers for every target, e.g. address,undefined or thread")
option (ZLT4_FUZZING "Build the libFuzzer targets (clang)" OFF)

# The framework links the plug-in with --no-undefined, but with clang the
# sanitizer runtimes live in the executable that loads the library, so the
# library is allowed its undefined sanitizer symbols (added once the target
# exists, after the framework's own link options).
function (zlt4_allow_sanitizer_symbols)
    target_link_options (ZLT4_VST PRIVATE LINKER:-z,undefs)
endfunction ()

if (ZLT4_SANITIZERS OR ZLT4_FUZZING)
    cmake_language (DEFER DIRECTORY "${CMAKE_SOURCE_DIR}" CALL zlt4_allow_sanitizer_symbols)
endif ()

if (ZLT4_SANITIZERS)
    add_compile_options (-fsanitize=${ZLT4_SANITIZERS} -fno-omit-frame-pointer -fno-sanitize-recover=all)
    add_link_options (-fsanitize=${ZLT4_SANITIZERS})
endif ()

# The function-type check compares C++ types across the VST 2.4 boundary:
# the framework's wrapper defines its callbacks with pointer_sized_int
# (long long) and casts them into FST's effect record, whose declarations,
# like the host's, use long. Same size and calling convention on both
# architectures, so every such call is flagged although it is exactly the
# C call a host makes; the check has nothing else to find in this code.
if (ZLT4_SANITIZERS MATCHES "undefined")
    add_compile_options (-fno-sanitize=function)
endif ()

if (ZLT4_FUZZING)
    if (NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message (FATAL_ERROR "ZLT4_FUZZING needs clang (libFuzzer)")
    endif ()

    add_compile_options (-fsanitize=fuzzer-no-link)
endif ()
