# One warning set for every target of our own, applied to our own sources
# only: the framework's module sources, which the plug-in and tool targets
# compile too, keep the compiler's defaults. ZLT4_WERROR (on in CI) makes
# every warning in our code an error.
option (ZLT4_WERROR "Treat warnings in our own code as errors" OFF)

set (zlt4WarningFlags
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual -Wreorder
    -Wstrict-aliasing -Wuninitialized -Wunused-parameter -Wsign-compare -Wsign-conversion
    -Wunreachable-code -Wcast-align -Wswitch-enum -Wredundant-decls -Wzero-as-null-pointer-constant
    -Wno-implicit-fallthrough -Wno-ignored-qualifiers -Wno-missing-field-initializers -Wno-cpp)

if (CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    list (APPEND zlt4WarningFlags -Wno-maybe-uninitialized -Wno-strict-overflow)
elseif (CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    list (APPEND zlt4WarningFlags
        -Wshorten-64-to-32 -Wconversion -Wint-conversion -Wconditional-uninitialized -Wconstant-conversion
        -Wbool-conversion -Wextra-semi -Wshift-sign-overflow -Wmissing-prototypes -Wunused-private-field
        -Winconsistent-missing-destructor-override -Wno-float-conversion -Wno-implicit-int-float-conversion)
endif ()

if (ZLT4_WERROR)
    list (APPEND zlt4WarningFlags -Werror)
endif ()

# zlt4_enable_warnings (target): our warning set on the target's own sources,
# those listed in its SOURCES once the whole project is read (the framework's
# module sources come in through the module targets' interface and stay out).
function (zlt4_enable_warnings target)
    # A deferred call reads its arguments when it runs: pass the name as text.
    cmake_language (EVAL CODE "cmake_language (DEFER DIRECTORY [[${CMAKE_SOURCE_DIR}]] CALL zlt4_apply_warnings [[${target}]])")
endfunction ()

function (zlt4_apply_warnings target)
    get_target_property (sources ${target} SOURCES)
    get_target_property (sourceDir ${target} SOURCE_DIR)

    foreach (source IN LISTS sources)
        get_filename_component (path "${source}" ABSOLUTE BASE_DIR "${sourceDir}")

        if (NOT path MATCHES "^${JUCE_MODULES_DIR}/")
            set_property (SOURCE "${path}" TARGET_DIRECTORY ${target} APPEND PROPERTY COMPILE_OPTIONS ${zlt4WarningFlags})
        endif ()
    endforeach ()
endfunction ()
