/*
 * Supplies the off-screen painting, pixel comparison and synthetic mouse input of the widget
 * tests. A test renders a widget, draws the expected strip rows with drawnFrame and counts
 * differing pixels, so both pictures start from the same kind of transparent image.
 */
#include "WidgetTesting.h"

#include "resources/CommonResources.h"
#include "resources/ProductResources.h"

namespace zlt4test
{
juce::Image render (juce::Component& component)
{
    // The last argument clears the image to transparent. Pixels the component leaves alone keep
    // alpha 0, which is what isBlank looks for.
    juce::Image image (juce::Image::ARGB, component.getWidth(), component.getHeight(), true);
    juce::Graphics g (image);
    // Passing true ignores the component's own alpha level, so the picture shows its painting at
    // full strength.
    component.paintEntireComponent (g, true);
    return image;
}

juce::Image drawnFrame (const juce::Image& strip, int width, int height, juce::Rectangle<int> source)
{
    juce::Image image (juce::Image::ARGB, width, height, true);
    juce::Graphics g (image);
    g.drawImage (strip, 0, 0, width, height, source.getX(), source.getY(), source.getWidth(), source.getHeight());
    return image;
}

int countDifferentPixels (const juce::Image& a, const juce::Image& b)
{
    // The loops take their limits from the first image alone, so both must have the same size;
    // jassert checks this in debug builds only.
    jassert (a.getBounds() == b.getBounds());
    int count = 0;

    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                ++count;

    return count;
}

bool isBlank (const juce::Image& image)
{
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getAlpha() != 0)
                return false;

    return true;
}

juce::Image productImage (const char* name)
{
    int size = 0;
    const auto* data = QVO::ProductResources::getResource (name, size);
    // The cache hands out one shared image for the same data, so callers should read from it and
    // not draw into it.
    return juce::ImageCache::getFromMemory (data, size);
}

juce::Image commonImage (const char* name)
{
    int size = 0;
    const auto* data = QVO::CommonResources::getResource (name, size);
    return juce::ImageCache::getFromMemory (data, size);
}

juce::MouseEvent mouseEvent (juce::Component& component, juce::ModifierKeys buttons, int numberOfClicks)
{
    const auto centre = component.getLocalBounds().getCentre().toFloat();
    const auto now = juce::Time::getCurrentTime();
    // The press position equals the current position, both times are the same and the drag flag is
    // false, so the event reads as a click without movement. The component is both target and
    // originator, which keeps the centre in its local coordinates.
    return { juce::Desktop::getInstance().getMainMouseSource(),
             centre,
             buttons,
             juce::MouseInputSource::defaultPressure,
             juce::MouseInputSource::defaultOrientation,
             juce::MouseInputSource::defaultRotation,
             juce::MouseInputSource::defaultTiltX,
             juce::MouseInputSource::defaultTiltY,
             &component,
             &component,
             now,
             centre,
             now,
             numberOfClicks,
             false };
}

void click (juce::Component& component, juce::ModifierKeys buttons)
{
    component.mouseDown (mouseEvent (component, buttons));
    component.mouseUp (mouseEvent (component, buttons));
}

} // namespace zlt4test
