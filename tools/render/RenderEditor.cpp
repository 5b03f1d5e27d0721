// Draws the ZLT-4 editor into PNG files for review: at the parameters'
// defaults, with the About panel in front, and with a factory program applied.
//
//   zlt4render <output folder> [program number]
#include "editor/ZLT4Editor.h"
#include "processor/BaseProcessor.h"

#include <iostream>
#include <memory>

namespace
{
constexpr int defaultProgram = 4; // "Master": every band in use

bool writePng (juce::Component& component, const juce::File& file)
{
    const auto image = component.createComponentSnapshot (component.getLocalBounds(), true, 1.0f);
    file.deleteFile();
    juce::FileOutputStream out (file);
    const auto written = out.openedOk() && juce::PNGImageFormat().writeImageToStream (image, out);
    std::cout << (written ? "wrote " : "could not write ") << file.getFullPathName() << "\n";
    return written;
}

int render (const juce::File& folder, int programNumber)
{
    if (! folder.createDirectory())
    {
        std::cerr << "cannot create " << folder.getFullPathName() << "\n";
        return 1;
    }

    std::unique_ptr<QVO::BaseProcessor> processor (dynamic_cast<QVO::BaseProcessor*> (createPluginFilter()));
    auto editor = std::make_unique<QVO::ZLT4Editor> (*processor);
    auto ok = writePng (*editor, folder.getChildFile ("editor-default.png"));

    editor->about.toFront (false);
    ok = writePng (*editor, folder.getChildFile ("editor-about.png")) && ok;
    editor->about.toBack();

    if (programNumber < 0 || programNumber >= processor->getNumPrograms())
    {
        std::cerr << "no program " << programNumber << "\n";
        return 1;
    }

    processor->skipNextProgramChange = false;
    processor->setCurrentProgram (programNumber);
    const auto name = processor->getProgramName (programNumber);
    ok = writePng (*editor, folder.getChildFile ("editor-program-" + juce::String (programNumber) + "-" + name + ".png")) && ok;

    editor.reset();
    return ok ? 0 : 1;
}
} // namespace

int main (int argc, char** argv)
{
    if (argc < 2 || argc > 3)
    {
        std::cerr << "usage: zlt4render <output folder> [program number, default " << defaultProgram << "]\n";
        return 2;
    }

    const juce::ScopedJuceInitialiser_GUI framework;
    const auto folder = juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]);
    return render (folder, argc == 3 ? juce::String (argv[2]).getIntValue() : defaultProgram);
}
