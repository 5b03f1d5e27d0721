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

constexpr Dial lowFreqDial { 272.0f, 120.0f, 110.0f, 5, -120.0f, 120.0f };
constexpr Dial lowBoostDial { 414.0f, 116.0f, 110.0f, continuousFrames, -150.0f, 150.0f };
constexpr Dial midFreqDial { 564.0f, 120.0f, 110.0f, 11, -150.0f, 150.0f };
constexpr Dial midCutDial { 710.0f, 116.0f, 110.0f, continuousFrames, -150.0f, 150.0f };
constexpr Dial hiFreqDial { 855.0f, 120.0f, 110.0f, 5, -120.0f, 120.0f };
constexpr Dial hiBoostDial { 1006.0f, 116.0f, 110.0f, continuousFrames, -150.0f, 150.0f };
constexpr Dial levelDial { 1117.0f, 148.0f, 100.0f, continuousFrames, -150.0f, 150.0f };

/** The legends of the frequency selectors, one per stop: the choice texts
    without their unit, which is printed once below each selector. */
constexpr std::array<const char*, 5> lowFreqLegends { "200", "300", "500", "700", "1000" };
constexpr std::array<const char*, 11> midFreqLegends { "200", "300", "500", "700", "1000", "1500",
                                                       "2000", "3000", "4000", "5000", "7000" };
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
