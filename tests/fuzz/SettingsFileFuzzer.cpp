// The settings file reader on an open editor: any bytes in the settings file
// must neither crash nor leave a setting outside its choices.
#include "FuzzProcessor.h"

#include "editor/ZLT4Editor.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize (int*, char***);
extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size);

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    // The settings live under the user's folder: give the run a folder of its own.
    static char home[] = "/tmp/zlt4-settings-fuzz-XXXXXX";

    if (mkdtemp (home) == nullptr || setenv ("HOME", home, 1) != 0 || unsetenv ("XDG_CONFIG_HOME") != 0)
        std::abort();

    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    static auto processor = zlt4fuzz::createProcessor();
    static auto editor = std::make_unique<QVO::ZLT4Editor> (*processor);

    const juce::File settingsFile (editor->menu.getSettingsPath());
    settingsFile.getParentDirectory().createDirectory();

    if (! settingsFile.replaceWithData (data, size))
        std::abort();

    editor->menu.loadSettings();

    const auto scale = juce::Desktop::getInstance().getGlobalScaleFactor();
    bool knownScale = false;

    for (const auto allowed : { 0.8f, 0.9f, 1.0f, 1.1f, 1.5f, 2.0f })
        knownScale = knownScale || scale == allowed;

    if (! knownScale)
        __builtin_trap();

    for (auto* knob : editor->knobs)
    {
        const auto style = knob->getSliderStyle();

        if (style != juce::Slider::RotaryHorizontalVerticalDrag && style != juce::Slider::Rotary)
            __builtin_trap();
    }

    return 0;
}
