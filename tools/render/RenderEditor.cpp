// Draws the ZLT-4 editor into PNG files for review: at the parameters'
// defaults, with the About panel in front, and with a factory program applied,
// at a display scale in percent (as the settings menu's GUI sizes give it).
//
//   zlt4render <output folder> [program number] [scale percent]
#include "editor/ZLT4Editor.h"
#include "processor/BaseProcessor.h"

#include <iostream>
#include <memory>

namespace
{
constexpr int defaultProgram = 4; // "Master": every band in use
constexpr int defaultScalePercent = 100;

// Renders the component off screen and reports the outcome on stdout, so a failed image does not
// stop the ones after it.
bool writePng (juce::Component& component, const juce::File& file, float displayScale)
{
    const auto image = component.createComponentSnapshot (component.getLocalBounds(), true, displayScale);
    // FileOutputStream appends to an existing file, so an old image has to go first.
    file.deleteFile();
    juce::FileOutputStream out (file);
    const auto written = out.openedOk() && juce::PNGImageFormat().writeImageToStream (image, out);
    std::cout << (written ? "wrote " : "could not write ") << file.getFullPathName() << "\n";
    return written;
}

int render (const juce::File& folder, int programNumber, float displayScale)
{
    if (! folder.createDirectory())
    {
        std::cerr << "cannot create " << folder.getFullPathName() << "\n";
        return 1;
    }

    // The editor works on this processor by reference, so the processor must outlive it.
    std::unique_ptr<QVO::BaseProcessor> processor (dynamic_cast<QVO::BaseProcessor*> (createPluginFilter()));
    auto editor = std::make_unique<QVO::ZLT4Editor> (*processor);
    auto ok = writePng (*editor, folder.getChildFile ("editor-default.png"), displayScale);

    editor->about.toFront (false);
    // The call stands left of && so that this image is written even when the previous one failed.
    ok = writePng (*editor, folder.getChildFile ("editor-about.png"), displayScale) && ok;
    editor->about.toBack();

    // The two images above do not depend on the program, so they are already on disk when a bad
    // number ends the run with 1.
    if (programNumber < 0 || programNumber >= processor->getNumPrograms())
    {
        std::cerr << "no program " << programNumber << "\n";
        return 1;
    }

    // This tool runs no audio before the program change, so the flag is cleared by hand.
    processor->skipNextProgramChange = false;
    processor->setCurrentProgram (programNumber);
    const auto name = processor->getProgramName (programNumber);
    const auto file = folder.getChildFile ("editor-program-" + juce::String (programNumber) + "-" + name + ".png");
    ok = writePng (*editor, file, displayScale) && ok;

    // The editor goes while the processor it refers to still exists.
    editor.reset();
    return ok ? 0 : 1;
}
} // namespace

int main (int argc, char** argv)
{
    if (argc < 2 || argc > 4)
    {
        std::cerr << "usage: zlt4render <output folder> [program number, default " << defaultProgram
                  << "] [scale in percent, default " << defaultScalePercent << "]\n";
        return 2;
    }

    const auto scalePercent = argc == 4 ? juce::String (argv[3]).getIntValue() : defaultScalePercent;

    // Text that is no number parses as 0 and is refused. The default is positive, so this branch
    // is reached only with four arguments and argv[3] is there to print.
    if (scalePercent <= 0)
    {
        std::cerr << "no scale " << argv[3] << "\n";
        return 2;
    }

    // JUCE has to be running before any component is created. This object lives until main
    // returns, after render has destroyed the editor and the processor.
    const juce::ScopedJuceInitialiser_GUI framework;
    const auto folder = juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]);
    const auto programNumber = argc >= 3 ? juce::String (argv[2]).getIntValue() : defaultProgram;
    // The percentage becomes a factor: 150 gives 1.5.
    return render (folder, programNumber, static_cast<float> (scalePercent) / 100.0f);
}
