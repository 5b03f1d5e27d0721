/*
 * Carries out the host's commands on a loaded plugin: printing its details, rendering audio
 * through it, setting parameters, and moving WAV files and state chunks to and from disk. Printing
 * and rendering each set the sample rate and block size, resume the plugin and suspend it again
 * before returning. Audio is held as doubles here and converted to float for WAV files and single
 * precision processing. Settings and file commands report failure through a bool.
 */
#include "HostCommands.h"

#include <iostream>

namespace zlt4host
{
namespace
{
    // Reads the id from its highest byte down, so 0x41424344 gives "ABCD".
    juce::String fourCharacters (int id)
    {
        juce::String text;
        for (int shift = 24; shift >= 0; shift -= 8)
            text += static_cast<char> ((id >> shift) & 0xff);
        return text;
    }

    // Compares whole names, case included, and returns the first match, or -1 when there is none.
    int findParameter (VstPlugin& plugin, const juce::String& name)
    {
        for (int i = 0; i < plugin.getNumParameters(); ++i)
            if (name == juce::String (plugin.getParameterName (i)))
                return i;

        return -1;
    }
} // namespace

// Reports the latency twice because it may depend on the sample rate and block size, which are set
// only for the second reading.
void printInfo (VstPlugin& plugin, double sampleRate, int blockSize)
{
    std::cout << "Effect:     " << plugin.getEffectName() << "\n"
              << "Vendor:     " << plugin.getVendorString() << "\n"
              << "Product:    " << plugin.getProductString() << "\n"
              << "Version:    0x" << juce::String::toHexString (plugin.getVersion()) << "\n"
              << "Unique ID:  " << fourCharacters (plugin.getUniqueId()) << "\n"
              << "Category:   " << plugin.getCategory() << "\n"
              << "Flags:      0x" << juce::String::toHexString (plugin.getFlags()) << "\n"
              << "Channels:   " << plugin.getNumInputs() << " in, " << plugin.getNumOutputs() << " out\n"
              << "Latency:    " << plugin.getInitialDelay() << " samples before preparation\n";

    std::cout << "\nParameters:\n";
    for (int i = 0; i < plugin.getNumParameters(); ++i)
        std::cout << "  " << i << "  " << juce::String (plugin.getParameterName (i)).paddedRight (' ', 10)
                  << juce::String (plugin.getParameter (i), 4).paddedRight (' ', 8) << plugin.getParameterDisplay (i) << " "
                  << plugin.getParameterLabel (i) << "\n";

    std::cout << "\nPrograms:\n";
    for (int i = 0; i < plugin.getNumPrograms(); ++i)
        std::cout << "  " << i << "  " << plugin.getProgramNameIndexed (i) << "\n";

    plugin.setSampleRate (static_cast<float> (sampleRate));
    plugin.setBlockSize (blockSize);
    plugin.resume();
    std::cout << "\nLatency:    " << plugin.getInitialDelay() << " samples at " << sampleRate << " Hz\n";
    plugin.suspend();
}

// Feeds the input through in blocks and returns a buffer with the input's channel count and
// length. The block size must be above 0 or the loop would not advance, and the input needs at
// least one channel.
juce::AudioBuffer<double> render (VstPlugin& plugin, const juce::AudioBuffer<double>& input, const RenderOptions& options)
{
    // The same buffers serve as input and output, so they must hold whichever side has more
    // channels.
    const auto numChannels = std::max (plugin.getNumInputs(), plugin.getNumOutputs());
    const auto numSamples = input.getNumSamples();

    juce::AudioBuffer<double> output (input.getNumChannels(), numSamples);
    output.clear();

    // Rate, block size and precision are set before resume, so the plugin knows them when it
    // starts; bypass follows once it is running.
    plugin.setSampleRate (static_cast<float> (options.sampleRate));
    plugin.setBlockSize (options.blockSize);
    plugin.setProcessPrecision (options.doublePrecision);
    plugin.resume();
    plugin.setBypass (options.bypass);

    juce::AudioBuffer<double> doubles (numChannels, options.blockSize);
    juce::AudioBuffer<float> floats (numChannels, options.blockSize);

    for (int start = 0; start < numSamples; start += options.blockSize)
    {
        // The last block may be shorter: 1000 samples in blocks of 512 give 512 and then 488.
        const auto n = std::min (options.blockSize, numSamples - start);
        doubles.clear();

        // When the plugin has more channels than the input, the last input channel is repeated, so
        // a mono file feeds both sides of a stereo plugin. Surplus input channels are not fed in.
        for (int c = 0; c < numChannels; ++c)
            doubles.copyFrom (c, 0, input, std::min (c, input.getNumChannels() - 1), start, n);

        if (options.doublePrecision)
        {
            plugin.processDouble (doubles.getArrayOfWritePointers(), doubles.getArrayOfWritePointers(), n);
        }
        else
        {
            for (int c = 0; c < numChannels; ++c)
                for (int t = 0; t < n; ++t)
                    floats.setSample (c, t, static_cast<float> (doubles.getSample (c, t)));

            plugin.process (floats.getArrayOfWritePointers(), floats.getArrayOfWritePointers(), n);

            for (int c = 0; c < numChannels; ++c)
                for (int t = 0; t < n; ++t)
                    doubles.setSample (c, t, static_cast<double> (floats.getSample (c, t)));
        }

        // The same rule in reverse: output channels beyond the plugin's repeat its last one.
        for (int c = 0; c < output.getNumChannels(); ++c)
            output.copyFrom (c, start, doubles, std::min (c, numChannels - 1), 0, n);
    }

    // Bypass is switched off again so that it does not carry over into a later render.
    plugin.setBypass (false);
    plugin.suspend();
    return output;
}

// Accepts "name=number" for a raw value and "name:text" for a value the plugin parses itself. A
// true result means that the parameter was found, not that the plugin accepted the text.
bool applyParameterSetting (VstPlugin& plugin, const juce::String& setting)
{
    const auto equals = setting.indexOfChar ('=');
    const auto colon = setting.indexOfChar (':');
    // The first separator wins, so "a:b=c" sets a to the text "b=c". With neither present split is
    // -1, and an empty name gives 0; both are refused below.
    const auto split = equals >= 0 && (colon < 0 || equals < colon) ? equals : colon;

    if (split <= 0)
        return false;

    const auto index = findParameter (plugin, setting.substring (0, split));

    if (index < 0)
        return false;

    const auto value = setting.substring (split + 1);

    // A number that cannot be read counts as 0 in getFloatValue.
    if (split == equals)
        plugin.setParameter (index, value.getFloatValue());
    else
        plugin.setParameterFromText (index, value.toStdString());

    return true;
}

bool readWav (const juce::File& file, juce::AudioBuffer<double>& buffer, double& sampleRate)
{
    juce::WavAudioFormat format;
    std::unique_ptr<juce::AudioFormatReader> reader (format.createReaderFor (file.createInputStream().release(), true));

    // Buffer lengths are ints, so a longer file is refused before its length is narrowed. The
    // caller's buffer and rate are left as they were.
    if (reader == nullptr || reader->lengthInSamples > std::numeric_limits<int>::max())
        return false;

    const auto length = static_cast<int> (reader->lengthInSamples);
    juce::AudioBuffer<float> samples (static_cast<int> (reader->numChannels), length);
    reader->read (&samples, 0, length, 0, true, true);

    buffer.makeCopyOf (samples);
    sampleRate = reader->sampleRate;
    return true;
}

bool writeWav (const juce::File& file, const juce::AudioBuffer<double>& buffer, double sampleRate)
{
    file.getParentDirectory().createDirectory();
    // The output stream would otherwise add to the end of an existing file.
    file.deleteFile();

    juce::WavAudioFormat format;
    auto stream = file.createOutputStream();

    if (stream == nullptr)
        return false;

    // The writer takes over the stream only if it is created, so the local pointer keeps it until
    // then and frees it on failure. JUCE stores 32-bit WAV samples as floats.
    std::unique_ptr<juce::AudioFormatWriter> writer (
        format.createWriterFor (stream.get(), sampleRate, static_cast<unsigned int> (buffer.getNumChannels()), 32, {}, 0));

    if (writer == nullptr)
        return false;

    stream.release(); // the writer owns it now
    juce::AudioBuffer<float> samples;
    samples.makeCopyOf (buffer);
    return writer->writeFromAudioSampleBuffer (samples, 0, samples.getNumSamples());
}

// An empty chunk counts as failure and leaves an existing file as it was.
bool saveChunk (VstPlugin& plugin, const juce::File& file)
{
    const auto chunk = plugin.getChunk();
    file.getParentDirectory().createDirectory();
    return ! chunk.empty() && file.replaceWithData (chunk.data(), chunk.size());
}

// A missing or empty file returns false before the plugin is touched. True means only that the
// data was handed over.
bool loadChunk (VstPlugin& plugin, const juce::File& file)
{
    juce::MemoryBlock data;

    if (! file.loadFileAsData (data) || data.getSize() == 0)
        return false;

    plugin.setChunk (data.getData(), static_cast<std::intptr_t> (data.getSize()));
    return true;
}

} // namespace zlt4host
