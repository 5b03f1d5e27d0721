/*
 * Draws a switch from one image whose frame size is worked out once, in the constructor. Painting
 * then picks the source frame from the toggle state, inversion flag and column, and scales it to
 * the component's bounds.
 */
#include "Toggle.h"

#include "resources/ProductResources.h"

namespace QVO
{
namespace
{
    constexpr int numFrames = 2; // on, then off
}

Toggle::Toggle (const juce::String& imageName, juce::Rectangle<int> bounds)
{
    int size = 0;
    const auto* data = ProductResources::getResource (imageName.toRawUTF8(), size);
    image = juce::ImageCache::getFromMemory (data, size);

    // An invalid image leaves both sizes at 0. A strip 160 pixels high gives frames of 80.
    frameWidth = image.isValid() ? image.getWidth() : 0;
    frameHeight = image.isValid() ? image.getHeight() / numFrames : 0;
    setBounds (bounds);
}

Toggle::~Toggle() = default;

void Toggle::mouseDoubleClick (const juce::MouseEvent& e)
{
    if (onDoubleClick)
        onDoubleClick (e);

    juce::Button::mouseDown (e);
}

void Toggle::paint (juce::Graphics& g)
{
    // Inversion flips the test: on and inverted compare equal, so the lower frame is used.
    const auto sourceY = getToggleState() != invertFrames ? 0 : frameHeight;
    g.drawImage (image, 0, 0, getWidth(), getHeight(), column * frameWidth, sourceY, frameWidth, frameHeight);
}

void Toggle::setInvertFrames (bool shouldInvertFrames)
{
    invertFrames = shouldInvertFrames;
    repaint();
}

void Toggle::setFilmStripColumn (int newColumn)
{
    column = newColumn;
    repaint();
}

} // namespace QVO
