/*
 * Draws a slider as one cell of a film strip, chosen by row from the slider's value and by a fixed
 * column, with an optional caption on top. The constructor loads the strip and works out the cell
 * size, which is worked out again when the column layout changes. Dragged values pass through
 * snapValue(), which leaves them alone unless stepping is on.
 */
#include "Knob.h"

#include "resources/ProductResources.h"

#include <algorithm>
#include <cmath>

namespace QVO
{
Knob::Knob (const juce::String& imageName, int numFramesInStrip, juce::Rectangle<int> centreBounds)
    : juce::Slider (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox),
      numFrames (numFramesInStrip)
{
    jassert (numFrames >= 1);
    int size = 0;
    const auto* data = ProductResources::getResource (imageName.toRawUTF8(), size);
    image = juce::ImageCache::getFromMemory (data, size);

    const auto width = centreBounds.getWidth();
    const auto height = centreBounds.getHeight();
    // The x and y passed in are the centre, so half the size is taken off: { 100, 80, 41, 41 }
    // gives a top left of (80, 60), as 41 / 2 truncates to 20.
    drawBounds = { centreBounds.getX() - width / 2, centreBounds.getY() - height / 2, width, height };

    // Needs the image and numFrames, so it comes after the load.
    updateFrameSize();
    setBounds (drawBounds);
}

Knob::~Knob()
{
    // The component must stop using the look-and-feel before it is deleted.
    if (ownedLookAndFeel != nullptr)
        setLookAndFeel (nullptr);
}

void Knob::mouseDown (const juce::MouseEvent& e)
{
    if (e.mods.isPopupMenu() && onRightMouseDown)
        onRightMouseDown (e);

    juce::Slider::mouseDown (e);
}

void Knob::mouseUp (const juce::MouseEvent& e)
{
    if (e.mods.isPopupMenu() && onRightMouseUp)
        onRightMouseUp (e);

    juce::Slider::mouseUp (e);
}

void Knob::paint (juce::Graphics& g)
{
    const auto value = getValue();
    const auto minimum = getMinimum();
    const auto maximum = getMaximum();

    // The quotient first, then the product, truncated: frame = (n - 1) / (hi - lo) * (v - lo).
    // A value that is not a number draws the first frame; one beyond the strip
    // draws nothing, as any frame outside the image does.
    const auto position = (static_cast<double> (numFrames - 1) / (maximum - minimum)) * (value - minimum);
    // With 101 frames over 0 to 1, a value of 0.5 gives frame 50. The clamp comes before the cast
    // because converting a double outside int's range is undefined; its limits, -1 and numFrames,
    // are both rows outside the strip. An empty range with the value at its minimum gives infinity
    // times zero, which is NaN, and so frame 0.
    const auto frame =
        std::isnan (position) ? 0 : static_cast<int> (std::clamp (position, -1.0, static_cast<double> (numFrames)));

    g.drawImage (image, 0, 0, drawBounds.getWidth(), drawBounds.getHeight(), column * frameWidth, frame * frameHeight, frameWidth,
                 frameHeight);

    if (text.isNotEmpty())
    {
        g.setFont (textFont);
        g.setColour (textColour);
        g.drawText (text,
                    juce::Rectangle<float> (static_cast<float> (textX), static_cast<float> (textY),
                                            static_cast<float> (drawBounds.getWidth()),
                                            static_cast<float> (drawBounds.getHeight())),
                    juce::Justification::centred, false);
    }
}

double Knob::snapValue (double attemptedValue, juce::Slider::DragMode)
{
    if (! stepped)
        return attemptedValue;

    if (stepThresholds.empty())
        return 1.0;

    // With thresholds { 0.25, 0.75 } and values { 0.0, 0.5 }, 0.25 snaps to 0.0, 0.3 to 0.5 and
    // 0.9 falls through to 1.0.
    for (size_t i = 0; i < stepThresholds.size(); ++i)
        if (attemptedValue <= stepThresholds[i])
            return i < stepValues.size() ? stepValues[i] : 0.0;

    return 1.0;
}

void Knob::setStepped (bool shouldSnapToSteps)
{
    stepped = shouldSnapToSteps;
}

// The first threshold that fits wins, so an unsorted table would hide later steps. Storing a table
// does not turn stepping on; setStepped() does.
void Knob::setStepTable (std::vector<double> values, std::vector<double> ascendingThresholds)
{
    stepValues = std::move (values);
    stepThresholds = std::move (ascendingThresholds);
}

void Knob::setCaption (const juce::String& newText, const juce::Font& font, juce::Colour colour, juce::Point<int> topLeft)
{
    text = newText;
    textFont = font;
    textColour = colour;
    textX = topLeft.x;
    textY = topLeft.y;
    repaint();
}

void Knob::setFilmStripColumn (int newNumColumns, int newColumn)
{
    numColumns = newNumColumns;
    column = newColumn;
    updateFrameSize();
    repaint();
}

void Knob::setOwnedLookAndFeel (std::unique_ptr<juce::LookAndFeel> newLookAndFeel)
{
    // The slider switches to the new object first, because the move below deletes the old one.
    setLookAndFeel (newLookAndFeel.get());
    ownedLookAndFeel = std::move (newLookAndFeel);
}

void Knob::updateFrameSize()
{
    frameWidth = image.isValid() ? image.getWidth() / numColumns : 0;
    frameHeight = image.isValid() ? image.getHeight() / numFrames : 0;
}

} // namespace QVO
