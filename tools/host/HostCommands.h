#pragma once

#include "VstPlugin.h"

#include <juce_audio_formats/juce_audio_formats.h>

namespace zlt4host
{
/** Prints the identity, the parameters with their display texts, the
    programs and the latency (before and after a preparation). */
void printInfo (VstPlugin& plugin, double sampleRate, int blockSize);

struct RenderOptions
{
    double sampleRate = 44100.0;
    int blockSize = 512;
    bool doublePrecision = false;
    bool bypass = false;
};

/** Runs `input` through the plug-in block by block as a host does and
    returns the output (the same channel count and length). */
juce::AudioBuffer<double> render (VstPlugin& plugin, const juce::AudioBuffer<double>& input, const RenderOptions& options);

/** Applies "name=value" (normalised value) or "name:text" (typed text) to the
    parameter whose name matches; false when none does. */
bool applyParameterSetting (VstPlugin& plugin, const juce::String& setting);

bool readWav (const juce::File& file, juce::AudioBuffer<double>& buffer, double& sampleRate);
bool writeWav (const juce::File& file, const juce::AudioBuffer<double>& buffer, double sampleRate);

bool saveChunk (VstPlugin& plugin, const juce::File& file);
bool loadChunk (VstPlugin& plugin, const juce::File& file);

} // namespace zlt4host
