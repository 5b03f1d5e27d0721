# Toolchain for the 32-bit x86 library: the system compiler with -m32 against
# Debian's multiarch i386 libraries. Arithmetic stays in SSE2 registers, never
# x87, so the 32-bit build computes every double exactly as the 64-bit one.
#   cmake -S . -B build-i386 -G Ninja --toolchain cmake/i386-linux.cmake
set (CMAKE_LIBRARY_ARCHITECTURE i386-linux-gnu)

set (zlt4I386Flags "-m32 -msse2 -mfpmath=sse")
set (CMAKE_C_FLAGS_INIT "${zlt4I386Flags}")
set (CMAKE_CXX_FLAGS_INIT "${zlt4I386Flags}")
set (CMAKE_EXE_LINKER_FLAGS_INIT "-m32")
set (CMAKE_SHARED_LINKER_FLAGS_INIT "-m32")
set (CMAKE_MODULE_LINKER_FLAGS_INIT "-m32")

# pkg-config reports the i386 libraries (freetype, fontconfig) only.
set (ENV{PKG_CONFIG_LIBDIR} "/usr/lib/i386-linux-gnu/pkgconfig:/usr/share/pkgconfig")

# Debian installs the framework's CMake package for the native architecture
# only; its version file refuses a 32-bit build, so a forwarding package that
# loads the same files stands in for it.
set (JUCE_DIR "${CMAKE_CURRENT_LIST_DIR}/i386-juce" CACHE PATH "Forwarding JUCE package for the 32-bit build" FORCE)
