// zlt4host: loads a VST 2.4 library as a host does and drives it from the
// command line.
#include "HostCommands.h"
#include "TestSignals.h"

#include <iostream>

namespace
{
// One string literal holds the whole text, printed both for a missing plug-in path and after an
// unknown option. The defaults named here are only text: the real ones are in RenderOptions
// (44100, 512) and in main's local variables (sweep, 2, -12), so change both together.
constexpr const char* usage = "usage: zlt4host PLUGIN.so [options]\n"
                              "  --info                  print identity, parameters, programs and latency\n"
                              "  --load-chunk FILE       restore a saved state chunk first\n"
                              "  --program N             select factory program N\n"
                              "  --set NAME=VALUE        set a parameter to a normalised value (repeatable)\n"
                              "  --set NAME:TEXT         set a parameter from its typed text (repeatable)\n"
                              "  --render OUT.wav        render through the plug-in into a 32-bit float WAV\n"
                              "  --input IN.wav          the signal to render (default: a generated signal)\n"
                              "  --signal NAME           sweep | noise | impulse | sine (default sweep)\n"
                              "  --seconds S             length of a generated signal (default 2)\n"
                              "  --level DB              peak level of a generated signal (default -12)\n"
                              "  --rate HZ               sample rate (default 44100, or the input's)\n"
                              "  --block N               block size (default 512)\n"
                              "  --double                process in double precision\n"
                              "  --bypass                render with the host's bypass on\n"
                              "  --save-chunk FILE       save the state chunk last\n";

// Returns the exit code 1, so that main can report and leave in one statement. Errors go to
// stderr, which keeps them apart from the render summary on stdout.
int fail (const juce::String& message)
{
    std::cerr << "zlt4host: " << message << "\n";
    return 1;
}
} // namespace

// Options are first collected and then carried out in a fixed order, whatever their order on the
// command line: chunk, program, settings, info, render, save. With "--set A=0.5 --program 3",
// program 3 is therefore selected first and the setting is applied over it.
int main (int argc, char* argv[])
{
    juce::StringArray args;
    for (int i = 1; i < argc; ++i)
        args.add (argv[i]);

    // The first argument has to be the plug-in path. A leading dash there means that the path was
    // left out, so a library whose name starts with a dash must be given as "./-name". Only --help
    // makes this exit count as success.
    if (args.isEmpty() || args[0].startsWith ("-"))
    {
        std::cout << usage;
        return args.contains ("--help") ? 0 : 1;
    }

    // An absolute path passes through getChildFile unchanged and a relative one is taken from the
    // working directory. The full path matters to dlopen, which looks up a name without a slash in
    // the library search path instead.
    const auto pluginPath = juce::File::getCurrentWorkingDirectory().getChildFile (args[0]);
    zlt4host::VstPlugin plugin (pluginPath.getFullPathName().toStdString());

    if (! plugin.isLoaded())
        return fail ("cannot load " + pluginPath.getFullPathName() + ": " + plugin.getErrorText());

    zlt4host::RenderOptions options;
    bool wantsInfo = false;
    juce::String renderPath, inputPath, chunkToLoad, chunkToSave, signalName = "sweep";
    juce::StringArray settings;
    // A negative number means that no program change is wanted, which also spares the silent block
    // below.
    int program = -1;
    double seconds = 2.0, levelDb = -12.0;
    bool rateGiven = false;

    for (int i = 1; i < args.size(); ++i)
    {
        const auto& arg = args[i];
        // Takes the option's value by advancing the loop's own index, so the loop's ++i then lands
        // on the next option. In "--block 256", i moves from the option to 256 here. As the last
        // argument, an option gets an empty string and i stays put.
        const auto next = [&] { return i + 1 < args.size() ? args[++i] : juce::String(); };

        if (arg == "--info")
            wantsInfo = true;
        else if (arg == "--render")
            renderPath = next();
        else if (arg == "--input")
            inputPath = next();
        else if (arg == "--signal")
            signalName = next();
        else if (arg == "--seconds")
            seconds = next().getDoubleValue();
        else if (arg == "--level")
            levelDb = next().getDoubleValue();
        else if (arg == "--rate")
        {
            options.sampleRate = next().getDoubleValue();
            // Remembers an explicit rate, so that the input file's own rate does not replace it
            // later.
            rateGiven = true;
        }
        else if (arg == "--block")
            options.blockSize = next().getIntValue();
        else if (arg == "--double")
            options.doublePrecision = true;
        else if (arg == "--bypass")
            options.bypass = true;
        else if (arg == "--program")
            program = next().getIntValue();
        else if (arg == "--set")
            settings.add (next());
        else if (arg == "--load-chunk")
            chunkToLoad = next();
        else if (arg == "--save-chunk")
            chunkToSave = next();
        else
            return fail ("unknown option " + arg + "\n" + usage);
    }

    // Text that is no number, or a missing value, parses as 0 and is caught here for these three
    // options. This must come before the block size is used to allocate the silent buffer.
    if (options.blockSize <= 0 || options.sampleRate <= 0.0 || seconds <= 0.0)
        return fail ("block size, rate and length must be positive");

    const auto cwd = juce::File::getCurrentWorkingDirectory();

    if (chunkToLoad.isNotEmpty() && ! zlt4host::loadChunk (plugin, cwd.getChildFile (chunkToLoad)))
        return fail ("cannot read chunk " + chunkToLoad);

    if (program >= 0)
    {
        // A host's first program change after loading is ignored until audio
        // has run, so a short silent block comes first.
        juce::AudioBuffer<double> silence (2, options.blockSize);
        silence.clear();
        // The output is dropped, as only the processing itself matters here.
        zlt4host::render (plugin, silence, options);
        plugin.setProgram (program);
    }

    // Settings are applied in command-line order, so for a parameter named twice the later one is
    // applied last. The first one without a match ends the run before anything is rendered.
    for (const auto& setting : settings)
        if (! zlt4host::applyParameterSetting (plugin, setting))
            return fail ("no parameter for " + setting);

    if (wantsInfo)
        zlt4host::printInfo (plugin, options.sampleRate, options.blockSize);

    if (renderPath.isNotEmpty())
    {
        juce::AudioBuffer<double> input;

        if (inputPath.isNotEmpty())
        {
            double fileRate = 0.0;
            if (! zlt4host::readWav (cwd.getChildFile (inputPath), input, fileRate))
                return fail ("cannot read " + inputPath);
            if (! rateGiven)
                options.sampleRate = fileRate;
        }
        else
        {
            // Both channels carry the same signal. The level is converted from decibels to a
            // linear peak: -12 gives 10^(-12/20), about 0.251. With the defaults the buffer holds
            // 2 * 44100 = 88200 samples.
            input =
                zlt4host::makeTestSignal (signalName, options.sampleRate, seconds, 2, juce::Decibels::decibelsToGain (levelDb));
            if (input.getNumSamples() == 0)
                return fail ("unknown signal " + signalName);
        }

        const auto output = zlt4host::render (plugin, input, options);
        const auto outFile = cwd.getChildFile (renderPath);

        if (! zlt4host::writeWav (outFile, output, options.sampleRate))
            return fail ("cannot write " + renderPath);

        // The peak is the largest absolute sample over all channels. Silence is shown as -100, the
        // floor of gainToDecibels, and not as minus infinity.
        std::cout << "Rendered " << output.getNumSamples() << " samples of " << output.getNumChannels() << " channels at "
                  << options.sampleRate << " Hz (" << (options.doublePrecision ? "double" : "float") << ") to "
                  << outFile.getFullPathName() << "; peak "
                  << juce::Decibels::gainToDecibels (output.getMagnitude (0, output.getNumSamples())) << " dBFS\n";
    }

    // Saving comes last so that the chunk is taken after the program, the settings and any render
    // have acted on the plug-in.
    if (chunkToSave.isNotEmpty() && ! zlt4host::saveChunk (plugin, cwd.getChildFile (chunkToSave)))
        return fail ("cannot write chunk " + chunkToSave);

    return 0;
}
