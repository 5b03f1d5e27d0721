# Loads Debian's native JUCE package for the 32-bit build (see i386-linux.cmake):
# the framework is plain source, and its tools (juceaide) run on the build machine.
file (GLOB zlt4JuceConfigs "/usr/lib/${CMAKE_HOST_SYSTEM_PROCESSOR}-linux-gnu/cmake/JUCE-*/JUCEConfig.cmake")
list (SORT zlt4JuceConfigs)
list (POP_BACK zlt4JuceConfigs zlt4JuceConfig)

if (NOT zlt4JuceConfig)
    set (JUCE_FOUND FALSE)
    set (JUCE_NOT_FOUND_MESSAGE "Debian's juce-modules-source is not installed")
    return ()
endif ()

include ("${zlt4JuceConfig}")
