/*
 * Stacks separately drawn frames into one tall image and saves images as PNG, with square strips
 * passing through the general version.
 */
#include "FilmStrip.h"

#include <stdexcept>

namespace QVO::Artwork
{
juce::Image makeFilmStrip (int frameSize, int numFrames, const FrameDrawer& drawFrame)
{
    return makeFilmStrip (frameSize, frameSize, numFrames, drawFrame);
}

juce::Image makeFilmStrip (int frameWidth, int frameHeight, int numFrames, const FrameDrawer& drawFrame)
{
    juce::Image strip (juce::Image::ARGB, frameWidth, frameHeight * numFrames, true);
    juce::Graphics g (strip);

    for (int frame = 0; frame < numFrames; ++frame)
    {
        // setOrigin adds to the current origin, so each frame must start from the restored state.
        juce::Graphics::ScopedSaveState state (g);
        g.setOrigin (0, frame * frameHeight);
        g.reduceClipRegion (0, 0, frameWidth, frameHeight);
        drawFrame (g, frame);
    }

    return strip;
}

void writePng (const juce::Image& image, const juce::File& file)
{
    // FileOutputStream appends to an existing file, so the old one goes first.
    file.deleteFile();
    juce::FileOutputStream stream (file);

    if (! stream.openedOk() || ! juce::PNGImageFormat().writeImageToStream (image, stream))
        throw std::runtime_error ("cannot write " + file.getFullPathName().toStdString());
}

} // namespace QVO::Artwork
