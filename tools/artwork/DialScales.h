#pragma once

#include <array>

namespace QVO::Artwork
{
/** Where the panel's controls sit, in the editor's coordinates (half the
    artwork's pixels), and how far their pointers turn. The background prints
    legend k of a stepped selector at the angle of frame k of its strip, so
    both are drawn from these numbers. Angles are in degrees clockwise from
    straight up. */
struct Dial
{
    const char* name;    // of its parameter
    float centreX;       // editor px
    float centreY;       // editor px
    float size;          // editor px: the knob's width and height
    int numStops;        // frames of its strip
    float firstAngle;    // degrees at frame 0
    float lastAngle;     // degrees at the last frame

    constexpr float angleOfFrame (int frame) const noexcept
    {
        return firstAngle + (lastAngle - firstAngle) * static_cast<float> (frame) / static_cast<float> (numStops - 1);
    }
};

constexpr int continuousFrames = 101;

constexpr Dial lowFreqDial { "LowFreq", 272.0f, 120.0f, 110.0f, 5, -120.0f, 120.0f };
constexpr Dial lowBoostDial { "LowBoost", 414.0f, 116.0f, 110.0f, continuousFrames, -150.0f, 150.0f };
constexpr Dial midFreqDial { "MidFreq", 564.0f, 120.0f, 110.0f, 11, -150.0f, 150.0f };
constexpr Dial midCutDial { "MidCut", 710.0f, 116.0f, 110.0f, continuousFrames, -150.0f, 150.0f };
constexpr Dial hiFreqDial { "HiFreq", 855.0f, 120.0f, 110.0f, 5, -120.0f, 120.0f };
constexpr Dial hiBoostDial { "HiBoost", 1006.0f, 116.0f, 110.0f, continuousFrames, -150.0f, 150.0f };
constexpr Dial levelDial { "Pow", 1117.0f, 148.0f, 100.0f, continuousFrames, -150.0f, 150.0f };

/** The legends of the frequency selectors, one per stop: the choices in
    kilocycles, whose unit ("KCS") is printed once below each selector. Short
    figures leave room between neighbouring scales at a readable size. */
constexpr std::array<const char*, 5> lowFreqLegends { "0.2", "0.3", "0.5", "0.7", "1" };
constexpr std::array<const char*, 11> midFreqLegends { "0.2", "0.3", "0.5", "0.7", "1", "1.5",
                                                       "2", "3", "4", "5", "7" };
constexpr std::array<const char*, 5> hiFreqLegends { "1.5", "2", "3", "4", "5" };

/** The switch and the power button: their bounds in editor px. */
struct SwitchPlace
{
    float x, y, width, height;

    constexpr float centreX() const noexcept { return x + width / 2; }
    constexpr float centreY() const noexcept { return y + height / 2; }
};

constexpr SwitchPlace eqInSwitch { 126.0f, 82.0f, 80.0f, 80.0f };
constexpr SwitchPlace powerButton { 1078.0f, 19.0f, 80.0f, 80.0f };

/** The invisible About hotspot, which the maker's badge fills. */
constexpr SwitchPlace aboutHotspot { 13.0f, 67.0f, 113.0f, 113.0f };

} // namespace QVO::Artwork
