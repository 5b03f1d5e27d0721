#include "resources/ProductResources.h"
#include "tools/artwork/DialScales.h"

#include <juce_graphics/juce_graphics.h>

#include <gtest/gtest.h>

namespace
{
namespace Product = QVO::ProductResources;
namespace Artwork = QVO::Artwork;

struct Pointer
{
    const char* name;
    const char* data;
    int size;
    const Artwork::Dial& dial; // the table the background's legends are printed from
    float radius;              // fraction of the frame size at which the pointer is marked
};

// A pointer mark is light, or red on the level knob; the knob body is dark.
bool isMarked (juce::Colour colour)
{
    return colour.getAlpha() == 0xff && juce::jmax (colour.getRed(), colour.getGreen(), colour.getBlue()) > 0xc0;
}

// Frame k of every knob strip points where legend k (or scale mark k) is
// printed on the background, and nowhere else along its circle.
TEST (StripPointers, EachFramePointsAtTheAngleOfItsLegend)
{
    const Pointer pointers[] = {
        { "SteppedKnobA_png", Product::SteppedKnobA_png, Product::SteppedKnobA_pngSize, Artwork::lowFreqDial, 0.3f },
        { "SteppedKnobA_png (high)", Product::SteppedKnobA_png, Product::SteppedKnobA_pngSize, Artwork::hiFreqDial, 0.3f },
        { "SteppedKnobB_png", Product::SteppedKnobB_png, Product::SteppedKnobB_pngSize, Artwork::midFreqDial, 0.3f },
        { "Knob_png", Product::Knob_png, Product::Knob_pngSize, Artwork::lowBoostDial, 0.33f },
        { "PowerKnob_png", Product::PowerKnob_png, Product::PowerKnob_pngSize, Artwork::levelDial, 0.33f },
    };

    for (const auto& pointer : pointers)
    {
        const auto strip = juce::ImageFileFormat::loadFrom (pointer.data, static_cast<size_t> (pointer.size));
        ASSERT_EQ (strip.getHeight() % pointer.dial.numStops, 0) << pointer.name;
        const auto frameSize = strip.getHeight() / pointer.dial.numStops;
        const auto centre = juce::Point<float> (static_cast<float> (frameSize), static_cast<float> (frameSize)) / 2.0f;

        for (int frame = 0; frame<pointer.dial.numStops; frame += pointer.dial.numStops> 11 ? 10 : 1)
        {
            SCOPED_TRACE (juce::String (pointer.name) + " frame " + juce::String (frame));
            const auto pointed = pointer.dial.angleOfFrame (frame);

            for (float offset = 0.0f; offset < 360.0f; offset += 15.0f)
            {
                const auto at = centre
                                    .getPointOnCircumference (pointer.radius * static_cast<float> (frameSize),
                                                              juce::degreesToRadians (pointed + offset))
                                    .toInt();
                const auto colour = strip.getPixelAt (at.x, frame * frameSize + at.y);
                EXPECT_EQ (isMarked (colour), offset == 0.0f) << "at " << offset << " degrees from the pointer";
            }
        }
    }
}

} // namespace
