#include "BaseEditor.h"

#include "ProductInfo.h"
#include "processor/BaseProcessor.h"
#include "resources/CommonResources.h"
#include "resources/ProductResources.h"

namespace QVO
{
namespace
{
    // The frame's layout in logical pixels, for an editor of width w and
    // height h with a footer (the black bar) of height f.
    struct FrameLayout
    {
        int w, h, f;

        juce::Rectangle<int> artwork() const { return { 0, 0, w, h - f }; }
        juce::Rectangle<int> banner() const { return { 2, h - f + 2, 171, 27 }; }
        juce::Rectangle<int> presetSelector() const { return { w - 500, h - 28, 120, 20 }; }
        juce::Rectangle<int> settings() const { return { w - 46, h - 28, 23, 27 }; }
    };

    // The base's place for the About hotspot; a product editor moves it over
    // the badge on its own artwork (ZLT4Editor does, from its panel layout).
    const juce::Rectangle<int> aboutHotspotBounds { 115, 105, 75, 75 };
    constexpr int barButtonFrames = 2;

    juce::Image commonImage (const char* name)
    {
        int size = 0;
        const auto* data = CommonResources::getResource (name, size);
        return juce::ImageCache::getFromMemory (data, size);
    }
} // namespace

BaseEditor::BaseEditor (BaseProcessor& processorToUse)
    : juce::AudioProcessorEditor (processorToUse),
      processor (processorToUse),
      menu (this),
      settingsButton ({}, {}),
      aboutHotspot ("TransparentButton"),
      bannerButton ({}, {}),
      presetManager (processorToUse)
{
    background.setImagePlacement (juce::RectanglePlacement::centred);
    setOpaque (true);

    const auto backgroundImage =
        juce::ImageCache::getFromMemory (ProductResources::Background_png, ProductResources::Background_pngSize);
    editorWidth = backgroundImage.getWidth() / 2;
    editorHeight = backgroundImage.getHeight() / 2 + footerHeight;
    setBounds (0, 0, editorWidth, editorHeight);

    addAndMakeVisible (background);
    background.addMouseListener (this, true);
    background.setImage (backgroundImage);

    addAndMakeVisible (bannerButton);
    bannerButton.setFilmStrip (commonImage ("banner_png"), barButtonFrames);
    bannerButton.onClick = [] { juce::URL (ProductInfo::homePage).launchInDefaultBrowser(); };

    addAndMakeVisible (settingsButton);
    settingsButton.setFilmStrip (commonImage ("settings_png"), barButtonFrames);
    settingsButton.onClick = [this] { menu.show(); };

    aboutHotspot.setBounds (aboutHotspotBounds);
    addAndMakeVisible (aboutHotspot);
    aboutHotspot.onClick = [this] { about.toFront (true); };

    // Hidden behind the background artwork, which covers the same rectangle.
    addAndMakeVisible (about);
    about.toBack();
}

void BaseEditor::parentHierarchyChanged()
{
    juce::AudioProcessorEditor::parentHierarchyChanged();

    if (auto* parent = getParentComponent())
    {
        hostWindow = parent;
        return;
    }

    // When the host closes the plug-in with the window still open, the VST 2.4
    // wrapper takes the editor out of its window and deletes both on the
    // host's thread, but hands the events back to its own message thread
    // before the window has left the desktop, so that thread can paint a
    // window that is being destroyed. Taking the window off the desktop now,
    // while the host's thread still runs the events, leaves nothing to paint.
    if (hostWindow != nullptr && hostWindow->isOnDesktop() && processor.wrapperType == juce::AudioProcessor::wrapperType_VST)
        hostWindow->removeFromDesktop();
}

BaseEditor::~BaseEditor()
{
    for (auto* display : valueDisplays)
        delete display;

    valueDisplays.clear();

    for (auto* indicator : indicators)
        delete indicator;

    indicators.clear();
}

void BaseEditor::mouseUp (const juce::MouseEvent& event)
{
    if (event.mods.isPopupMenu())
        menu.show();
}

void BaseEditor::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff000000));
}

void BaseEditor::resized()
{
    setBounds (0, 0, editorWidth, editorHeight);

    const FrameLayout layout { editorWidth, editorHeight, footerHeight };
    background.setBounds (layout.artwork());
    bannerButton.setBounds (layout.banner());
    presetManager.setBounds (layout.presetSelector());
    settingsButton.setBounds (layout.settings());
    about.setBounds (layout.artwork());
}

} // namespace QVO
