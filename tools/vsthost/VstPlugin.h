#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Vst2
{
#include "pluginterfaces/vst2.x/aeffectx.h"
}

namespace zlt4host
{
/** A VST 2.4 plug-in loaded as a host loads it: dlopen, VSTPluginMain with a
    host callback, then everything through the dispatcher and the process
    callbacks. One instance per effect; the library stays loaded while any
    instance lives.

    The host callback may be called from any of the plug-in's threads; what it
    records is guarded.
*/
class VstPlugin
{
public:
    struct Options
    {
        std::intptr_t hostVersion = 2400; ///< the answer to audioMasterVersion
        double hostSampleRate = 44100.0;
        std::intptr_t hostBlockSize = 1024;
        std::intptr_t canDoSizeWindow = 0; ///< the answer to canDo ("sizeWindow")
    };

    /** Loads `libraryPath` and creates one effect. On failure `isLoaded` is
        false and `errorText` says why. */
    explicit VstPlugin (const std::string& libraryPath);
    VstPlugin (const std::string& libraryPath, Options options);
    ~VstPlugin();

    bool isLoaded() const noexcept { return effect != nullptr; }
    const std::string& getErrorText() const noexcept { return errorText; }
    Vst2::AEffect* getEffect() const noexcept { return effect; }

    std::intptr_t dispatch (int opcode, int index = 0, std::intptr_t value = 0, void* ptr = nullptr, float opt = 0.0f);

    // Identity
    std::string getEffectName();
    std::string getVendorString();
    std::string getProductString();
    int getVendorVersion();
    int getVersion() const noexcept { return effect->version; }
    int getUniqueId() const noexcept { return effect->uniqueID; }
    int getFlags() const noexcept { return static_cast<int> (effect->flags); }
    int getNumInputs() const noexcept { return effect->numInputs; }
    int getNumOutputs() const noexcept { return effect->numOutputs; }
    int getNumParameters() const noexcept { return effect->numParams; }
    int getNumPrograms() const noexcept { return effect->numPrograms; }
    int getInitialDelay() const noexcept { return effect->initialDelay; }
    int getCategory();
    std::intptr_t canDo (const std::string& what);

    // Parameters, in host numbering
    std::string getParameterName (int index);
    std::string getParameterLabel (int index);
    std::string getParameterDisplay (int index);
    float getParameter (int index);
    void setParameter (int index, float value);
    bool setParameterFromText (int index, const std::string& text);

    // Programs
    int getProgram();
    void setProgram (int index);
    std::string getProgramName();
    std::string getProgramNameIndexed (int index);

    // State
    std::vector<std::uint8_t> getChunk (bool programOnly = false);
    void setChunk (const std::vector<std::uint8_t>& chunk, bool programOnly = false);
    void setChunk (const void* data, std::intptr_t size, bool programOnly = false);

    // Processing
    void setSampleRate (float rate);
    void setBlockSize (int size);
    void resume();  ///< effMainsChanged 1
    void suspend(); ///< effMainsChanged 0
    void setProcessPrecision (bool doublePrecision);
    void setBypass (bool bypass);
    void process (float* const* inputs, float* const* outputs, int numSamples);
    void processDouble (double* const* inputs, double* const* outputs, int numSamples);

    /** Runs the host-side idle a host gives an open editor. */
    void editIdle();

    // What the plug-in told the host.
    int countHostCalls (int opcode) const;
    int countCanDoCalls (const std::string& what) const;
    /** Width and height of every audioMasterSizeWindow, in order. */
    std::vector<std::pair<int, int>> getWindowSizeRequests() const;
    void clearHostCalls();
    std::vector<std::pair<int, float>> getAutomatedValues() const;

private:
    static std::intptr_t hostCallback (Vst2::AEffect* effect, int opcode, int index, std::intptr_t value, void* ptr, float opt);
    std::intptr_t handleHostCall (int opcode, int index, std::intptr_t value, void* ptr, float opt);
    std::string dispatchString (int opcode, int index, size_t capacity = 256);

    Options options;
    void* library = nullptr;
    Vst2::AEffect* effect = nullptr;
    std::string errorText;

    mutable std::mutex callsLock;
    std::vector<int> hostCalls;
    std::vector<std::pair<int, float>> automated;
    std::vector<std::string> canDoQueries;
    std::vector<std::pair<int, int>> windowSizeRequests;
};

} // namespace zlt4host
