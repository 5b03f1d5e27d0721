/*
 * Draws a button as one frame of a vertical strip, stretched to the button's bounds; the frame
 * size is worked out when the image is set and reused by each paint.
 */
#include "ImageButton.h"

namespace QVO
{
ImageButton::ImageButton (juce::Image imageToUse, juce::Rectangle<int> bounds) : juce::Button ("ImageButton")
{
    setBounds (bounds);
    setFilmStrip (std::move (imageToUse), 1);
}

ImageButton::~ImageButton() = default;

void ImageButton::setFilmStrip (juce::Image newImage, int newNumFrames)
{
    jassert (newNumFrames >= 1);
    numFrames = newNumFrames;
    image = std::move (newImage);
    frameWidth = image.isValid() ? image.getWidth() : 0;
    // Integer division: 55 px in 2 frames gives 27 px each.
    frameHeight = image.isValid() ? image.getHeight() / numFrames : 0;
    repaint();
}

void ImageButton::paintButton (juce::Graphics& g, bool, bool shouldDrawButtonAsDown)
{
    const auto frame = frameIndices[shouldDrawButtonAsDown ? 1 : 0];
    g.drawImage (image, 0, 0, getWidth(), getHeight(), 0, frame * frameHeight, frameWidth, frameHeight);
}

} // namespace QVO
