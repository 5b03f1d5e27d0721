#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>

namespace QVO::Artwork
{
/** Draws frame k (0 first) of a strip, in its own coordinates 0..frameSize. */
using FrameDrawer = std::function<void (juce::Graphics&, int frame)>;

/** A transparent vertical strip of square frames, each drawn alone and
    clipped to its own square. */
juce::Image makeFilmStrip (int frameSize, int numFrames, const FrameDrawer& drawFrame);

/** A transparent vertical strip of frames of any size. */
juce::Image makeFilmStrip (int frameWidth, int frameHeight, int numFrames, const FrameDrawer& drawFrame);

/** Writes the image as PNG, replacing the file. Throws std::runtime_error on failure. */
void writePng (const juce::Image& image, const juce::File& file);

} // namespace QVO::Artwork
