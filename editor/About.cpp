/*
 * Shows the artwork with a version label above it, and dismisses the panel by moving it behind its
 * siblings, not by hiding it. The constructor fixes the label's text and size; resized() then uses
 * that width to place the label from the right edge.
 */
#include "About.h"

#include "PanelLayout.h"
#include "ProductInfo.h"
#include "resources/CommonResources.h"
#include "resources/ProductResources.h"

#include <cmath>

namespace QVO
{
namespace
{
    constexpr float measureHeight = 16.0f; // px: the height the label's width is measured at
    constexpr int labelInsetRight = 115;   // px from the panel's right edge to the label's right edge
    constexpr int labelTop = 115;          // px

    const juce::Colour labelColour (PanelLayout::aboutLettering);

    // The embedded typeface at the framework's default height (14 px).
    juce::Font createVersionFont()
    {
        auto typeface = juce::Typeface::createSystemTypefaceFor (CommonResources::source_sans_pro_otf,
                                                                 static_cast<size_t> (CommonResources::source_sans_pro_otfSize));
        return typeface != nullptr ? juce::Font (typeface) : juce::Font();
    }
} // namespace

About::About() : juce::Component ("About"), artwork ("AboutBackground")
{
    artwork.setImagePlacement (juce::RectanglePlacement::centred);
    setOpaque (true);

    artwork.setImage (juce::ImageCache::getFromMemory (ProductResources::About_png, ProductResources::About_pngSize));
    // The artwork fills the panel and takes the clicks itself, so without this listener mouseUp()
    // would not hear of them.
    artwork.addMouseListener (this, true);
    addAndMakeVisible (artwork);

    versionText = juce::String ("VERSION ") + ProductInfo::versionText + " BUILD " + ProductInfo::buildText;

    const auto font = createVersionFont();
    // Rounded up so that the integer cast cannot cut off a fraction: 120.3 px gives 121.
    const auto width = std::ceil (font.withHeight (measureHeight).getStringWidthFloat (versionText));
    versionLabel.setSize (static_cast<int> (width), static_cast<int> (font.getHeight()));
    versionLabel.setText (versionText, juce::dontSendNotification);
    versionLabel.setFont (font);
    versionLabel.setColour (juce::Label::textColourId, labelColour);
    addAndMakeVisible (versionLabel);
}

void About::mouseUp (const juce::MouseEvent&)
{
    toBack();
}

void About::paint (juce::Graphics& g)
{
    // An opaque component must fill its whole area, and centred artwork can leave bars at the
    // sides.
    g.fillAll (juce::Colour (0xff000000));
}

void About::resized()
{
    artwork.setBounds (0, 0, getWidth(), getHeight());
    // A 150 px label in an 800 px panel starts at x = 800 - 150 - 115 = 535.
    versionLabel.setTopLeftPosition (getWidth() - versionLabel.getWidth() - labelInsetRight, labelTop);
}

} // namespace QVO
