# Floating-point rules for every target of both builds, so that the 64-bit and
# the 32-bit library round every operation alike: no fused multiply-add
# contraction and no fast-math. With GCC, complex multiplication and division
# are expanded inline (Fortran rules) rather than calling libgcc's helpers,
# which the 32-bit libgcc computes in x87 extended precision.
add_compile_options (-ffp-contract=off -fno-fast-math)

if (CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options (-fcx-fortran-rules)
endif ()

if (CMAKE_CXX_FLAGS MATCHES "-ffast-math|-Ofast|-ffp-contract=fast")
    message (FATAL_ERROR "CMAKE_CXX_FLAGS must not relax floating-point rules: ${CMAKE_CXX_FLAGS}")
endif ()
