#pragma once

#include <cstdint>

/** The product panel's layout, in the editor's logical pixels (half the
    artwork's pixels): where each control sits, the film strip and frame count
    of each knob, and the arc over which its pointer turns. The editor places
    its controls from it and the artwork generator draws the strips, ticks and
    legends from it, so that both always agree. Plain constants, no framework. */
namespace QVO::PanelLayout
{
struct Knob
{
    const char* parameterId;
    const char* filmStrip; // resource name
    int numStops;          // frames of its strip
    int centreX, centreY;  // editor px
    int size;              // editor px: the knob's width and height
    int firstAngle;        // degrees clockwise from straight up, at frame 0
    int lastAngle;         // degrees at the last frame

    constexpr float angleOfFrame (int frame) const noexcept
    {
        return static_cast<float> (firstAngle)
               + static_cast<float> (lastAngle - firstAngle) * static_cast<float> (frame) / static_cast<float> (numStops - 1);
    }
};

/** A switch's or button's bounds. */
struct Place
{
    int x, y, width, height; // editor px

    constexpr float centreX() const noexcept { return static_cast<float> (x) + static_cast<float> (width) / 2; }
    constexpr float centreY() const noexcept { return static_cast<float> (y) + static_cast<float> (height) / 2; }
};

constexpr int continuousFrames = 101;

inline constexpr Knob lowFreq { "LowFreq", "SteppedKnobA_png", 5, 272, 120, 110, -120, 120 };
inline constexpr Knob lowBoost { "LowBoost", "Knob_png", continuousFrames, 414, 116, 110, -150, 150 };
inline constexpr Knob midFreq { "MidFreq", "SteppedKnobB_png", 11, 564, 120, 110, -150, 150 };
inline constexpr Knob midCut { "MidCut", "Knob_png", continuousFrames, 710, 116, 110, -150, 150 };
inline constexpr Knob hiFreq { "HiFreq", "SteppedKnobA_png", 5, 855, 120, 110, -120, 120 };
inline constexpr Knob hiBoost { "HiBoost", "Knob_png", continuousFrames, 1006, 116, 110, -150, 150 };
inline constexpr Knob level { "Pow", "PowerKnob_png", continuousFrames, 1117, 148, 100, -150, 150 };

/** Every knob, in the order the editor creates them. */
inline constexpr const Knob* knobs[] { &lowFreq, &lowBoost, &midFreq, &midCut, &hiFreq, &hiBoost, &level };

inline constexpr Place eqInSwitch { 126, 82, 80, 80 };
inline constexpr Place powerButton { 1078, 19, 80, 80 };

/** The invisible About hotspot, which the maker's badge fills. */
inline constexpr Place aboutHotspot { 13, 67, 113, 113 };

/** The cream of the About panel's lettering, which the editor's version
    label takes too (0xAARRGGBB). */
inline constexpr std::uint32_t aboutLettering = 0xffe9e3d4;

} // namespace QVO::PanelLayout
