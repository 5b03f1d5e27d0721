#pragma once

// What the host-misuse tests share: the built library opened as a host opens
// it, non-default settings, stereo material and block-wise processing.
#include "HostParameters.h"
#include "VstPlugin.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace zlt4test
{
struct Stereo
{
    std::vector<float> left, right;
};

/** Seeded noise at half scale, the same on every run. */
Stereo noise (int numSamples, std::uint64_t seed = 1);

/** The built library, loaded (a failure to load is reported). */
std::unique_ptr<zlt4host::VstPlugin> openPlugin();

void prepare (zlt4host::VstPlugin& plugin, float sampleRate, int blockSize);

/** Settings away from the defaults, so that a lost state shows. */
void setNonDefaultParameters (zlt4host::VstPlugin& plugin);

std::vector<float> parameterValues (zlt4host::VstPlugin& plugin);

/** Processes `signal` in place, block by block with the given sizes (cycled). */
Stereo processInBlocks (zlt4host::VstPlugin& plugin, Stereo signal, const std::vector<int>& blockSizes);

/** The same, with separate input and output buffers as many hosts use, in
    blocks of `blockSize`. The input and output pointers that `missingInput`
    and `missingOutput` name (0 left, 1 right, -1 none) are left out as null;
    a missing output's samples come back as 0. */
Stereo processOutOfPlace (zlt4host::VstPlugin& plugin, const Stereo& input, int blockSize, int missingInput = -1,
                          int missingOutput = -1);

bool allFinite (const Stereo& s);

/** The reference: a fresh instance with the non-default settings, prepared at
    `sampleRate` with blocks of 512, processing in blocks of 512. */
Stereo referenceOutput (const Stereo& input, float sampleRate = 44100.0f);

} // namespace zlt4test
