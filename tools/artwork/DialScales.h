#pragma once

#include "editor/PanelLayout.h"

#include <array>

namespace QVO::Artwork
{
/** The panel's controls as the editor places them (editor/PanelLayout.h):
    the background prints legend k of a stepped selector at the angle of
    frame k of its strip, so both are drawn from these numbers. */
using Dial = PanelLayout::Knob;
using SwitchPlace = PanelLayout::Place;

constexpr int continuousFrames = PanelLayout::continuousFrames;

inline constexpr const Dial& lowFreqDial = PanelLayout::lowFreq;
inline constexpr const Dial& lowBoostDial = PanelLayout::lowBoost;
inline constexpr const Dial& midFreqDial = PanelLayout::midFreq;
inline constexpr const Dial& midCutDial = PanelLayout::midCut;
inline constexpr const Dial& hiFreqDial = PanelLayout::hiFreq;
inline constexpr const Dial& hiBoostDial = PanelLayout::hiBoost;
inline constexpr const Dial& levelDial = PanelLayout::level;

/** The legends of the frequency selectors, one per stop: the choices in
    kilocycles, whose unit ("KCS") is printed once below each selector. Short
    figures leave room between neighbouring scales at a readable size. */
constexpr std::array<const char*, 5> lowFreqLegends { "0.2", "0.3", "0.5", "0.7", "1" };
constexpr std::array<const char*, 11> midFreqLegends { "0.2", "0.3", "0.5", "0.7", "1", "1.5", "2", "3", "4", "5", "7" };
constexpr std::array<const char*, 5> hiFreqLegends { "1.5", "2", "3", "4", "5" };

inline constexpr const SwitchPlace& eqInSwitch = PanelLayout::eqInSwitch;
inline constexpr const SwitchPlace& powerButton = PanelLayout::powerButton;
inline constexpr const SwitchPlace& aboutHotspot = PanelLayout::aboutHotspot;

} // namespace QVO::Artwork
