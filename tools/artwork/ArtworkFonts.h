#pragma once

#include <juce_graphics/juce_graphics.h>

namespace QVO::Artwork
{
/** The faces the artwork is lettered in, loaded from the committed font files
    of resources/common, so the pictures never depend on installed fonts. */
struct ArtworkFonts
{
    /** Throws std::runtime_error when a font file is missing or unreadable. */
    explicit ArtworkFonts (const juce::File& commonFolder);

    juce::Font regular (float height) const;
    juce::Font bold (float height) const;

    /** The face of the editor's version label, for the lettering beside it. */
    juce::Font label (float height) const;

    /** Capitals spread apart by the given fraction of their height. */
    static juce::Font spaced (juce::Font font, float extraKerning);

private:
    juce::Typeface::Ptr regularFace;
    juce::Typeface::Ptr boldFace;
    juce::Typeface::Ptr labelFace;
};

} // namespace QVO::Artwork
