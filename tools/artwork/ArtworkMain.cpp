#include <juce_graphics/juce_graphics.h>

#include <iostream>

namespace
{
void writePng (const juce::Image& image, const juce::File& file)
{
    file.deleteFile();
    juce::FileOutputStream stream (file);
    juce::PNGImageFormat().writeImageToStream (image, stream);
}

juce::Image strip (int frameSize, int numFrames, const std::function<void (juce::Graphics&, int)>& drawFrame)
{
    juce::Image image (juce::Image::ARGB, frameSize, frameSize * numFrames, true);
    juce::Graphics g (image);
    for (int k = 0; k < numFrames; ++k)
    {
        juce::Graphics::ScopedSaveState state (g);
        g.setOrigin (0, k * frameSize);
        g.reduceClipRegion (0, 0, frameSize, frameSize);
        drawFrame (g, k);
    }
    return image;
}

void drawKnob (juce::Graphics& g, float size, float angleDegrees)
{
    const auto c = size / 2;
    g.setColour (juce::Colour (0xff202024));
    g.fillEllipse (c - size * 0.4f, c - size * 0.4f, size * 0.8f, size * 0.8f);
    juce::Path pointer;
    pointer.addRectangle (-size * 0.02f, -size * 0.38f, size * 0.04f, size * 0.25f);
    g.setColour (juce::Colours::white);
    g.fillPath (pointer, juce::AffineTransform::rotation (juce::degreesToRadians (angleDegrees)).translated (c, c));
}
} // namespace

int main (int argc, char** argv)
{
    if (argc != 3)
    {
        std::cerr << "usage: zlt4_artwork <resources folder> <icon picture folder>\n";
        return 1;
    }

    const juce::File resources (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));
    const auto product = resources.getChildFile ("product");
    const auto common = resources.getChildFile ("common");
    const juce::File icons (juce::File::getCurrentWorkingDirectory().getChildFile (argv[2]));
    icons.createDirectory();

    juce::Image background (juce::Image::RGB, 2560, 480, true);
    juce::Graphics (background).fillAll (juce::Colour (0xffc8c4ba));
    writePng (background, product.getChildFile ("Background.png"));

    juce::Image about (juce::Image::RGB, 2560, 480, true);
    juce::Graphics (about).fillAll (juce::Colour (0xff101012));
    writePng (about, product.getChildFile ("About.png"));

    writePng (strip (240, 101, [] (juce::Graphics& g, int k) { drawKnob (g, 240, -150.0f + 3.0f * (float) k); }), product.getChildFile ("Knob.png"));
    writePng (strip (200, 101, [] (juce::Graphics& g, int k) { drawKnob (g, 200, -150.0f + 3.0f * (float) k); }), product.getChildFile ("PowerKnob.png"));
    writePng (strip (240, 5, [] (juce::Graphics& g, int k) { drawKnob (g, 240, -120.0f + 60.0f * (float) k); }), product.getChildFile ("SteppedKnobA.png"));
    writePng (strip (240, 11, [] (juce::Graphics& g, int k) { drawKnob (g, 240, -150.0f + 30.0f * (float) k); }), product.getChildFile ("SteppedKnobB.png"));

    const auto twoState = [] (juce::Colour on, juce::Colour off) {
        return strip (160, 2, [=] (juce::Graphics& g, int k) { g.setColour (k == 0 ? on : off); g.fillEllipse (30, 30, 100, 100); });
    };
    writePng (twoState (juce::Colours::white, juce::Colours::grey), product.getChildFile ("Switch.png"));
    writePng (twoState (juce::Colours::red, juce::Colours::darkred), product.getChildFile ("Power.png"));

    const auto bar = [] (int width, juce::Colour normal, juce::Colour pressed) {
        juce::Image image (juce::Image::ARGB, width, 108, true);
        juce::Graphics g (image);
        g.setColour (normal);
        g.fillRect (0, 0, width, 54);
        g.setColour (pressed);
        g.fillRect (0, 54, width, 54);
        return image;
    };
    writePng (bar (342, juce::Colours::silver, juce::Colours::white), common.getChildFile ("banner.png"));
    writePng (bar (46, juce::Colours::silver, juce::Colours::white), common.getChildFile ("settings.png"));

    for (auto size : { 16, 24, 32, 48, 64, 96, 128, 256 })
    {
        for (auto [kind, colour] : { std::pair { "maker", 0xff303036 }, std::pair { "folder", 0xff606068 }, std::pair { "product", 0xff902020 } })
        {
            juce::Image icon (juce::Image::ARGB, size, size, true);
            juce::Graphics g (icon);
            g.setColour (juce::Colour ((juce::uint32) colour));
            g.fillEllipse (0.0f, 0.0f, (float) size, (float) size);
            writePng (icon, icons.getChildFile (juce::String (kind) + "-" + juce::String (size) + ".png"));
        }
    }
    return 0;
}
