/*
 * Loads a VST 2.4 library, creates its effect and turns method calls into dispatcher opcodes or
 * direct calls through the effect record. Calls in the other direction arrive at one static
 * callback, which finds the instance by its effect pointer, logs the call and answers it from the
 * options. The registry of effects is shared by all instances and has its own lock, while each
 * instance guards its logs with another. A caller has to check isLoaded first, since the methods
 * that reach the plug-in use the effect pointer directly.
 */
#include "VstPlugin.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstring>
#include <map>

namespace zlt4host
{
namespace
{
    using PluginMain = Vst2::AEffect* (*) (Vst2::audioMasterCallback);

    // VSTPluginMain calls back before it returns the effect, so the instance
    // being created is found through this slot; afterwards through the map.
    thread_local VstPlugin* pluginBeingCreated = nullptr;
    std::mutex registryLock;
    std::map<Vst2::AEffect*, VstPlugin*> registry;

    // The lock covers only the lookup and is released before the call is handled. A callback may
    // thus lead to further callbacks without meeting this mutex already held.
    VstPlugin* findPlugin (Vst2::AEffect* effect)
    {
        std::lock_guard<std::mutex> lock (registryLock);
        const auto found = registry.find (effect);
        return found != registry.end() ? found->second : nullptr;
    }
} // namespace

VstPlugin::VstPlugin (const std::string& libraryPath) : VstPlugin (libraryPath, Options {}) {}

// Each failure below returns with effect still null or reset to null, which is what isLoaded
// reports. The library handle is kept even then, and the destructor closes it.
VstPlugin::VstPlugin (const std::string& libraryPath, Options hostOptions) : options (hostOptions)
{
    // RTLD_NOW resolves the library's symbols at once, so a missing one fails here with a message
    // and not in the middle of processing. RTLD_LOCAL keeps its symbols from being used to resolve
    // those of libraries loaded later.
    library = dlopen (libraryPath.c_str(), RTLD_NOW | RTLD_LOCAL);

    if (library == nullptr)
    {
        const auto* reason = dlerror();
        errorText = reason != nullptr ? reason : "cannot load library";
        return;
    }

    auto main = reinterpret_cast<PluginMain> (dlsym (library, "VSTPluginMain"));

    if (main == nullptr)
    {
        errorText = "no VSTPluginMain in " + libraryPath;
        return;
    }

    // The slot is set only for the duration of this call. Being thread-local, it lets two threads
    // create plug-ins at the same time without receiving each other's callbacks.
    pluginBeingCreated = this;
    effect = main (reinterpret_cast<Vst2::audioMasterCallback> (&VstPlugin::hostCallback));
    pluginBeingCreated = nullptr;

    if (effect == nullptr)
    {
        errorText = "VSTPluginMain returned no effect";
        return;
    }

    // A record without the magic number is not used any further. Clearing the pointer also keeps
    // the destructor from sending effClose through it.
    if (effect->magic != Vst2::kEffectMagic)
    {
        errorText = "effect record has the wrong magic";
        effect = nullptr;
        return;
    }

    {
        // Registration comes before effOpen because the creation slot is already empty: callbacks
        // made while opening can be matched only through the map.
        std::lock_guard<std::mutex> lock (registryLock);
        registry[effect] = this;
    }

    dispatch (Vst2::effOpen);
}

VstPlugin::~VstPlugin()
{
    if (effect != nullptr)
    {
        // The effect is closed while still registered, so callbacks made during effClose reach
        // this instance. The lock is taken only afterwards, because findPlugin would lock the same
        // non-recursive mutex. From then on the pointer serves merely as a map key and is not
        // dereferenced.
        dispatch (Vst2::effClose);
        std::lock_guard<std::mutex> lock (registryLock);
        registry.erase (effect);
    }

    // Unloading comes last, as effClose runs code from the library. This also covers a library
    // that loaded but gave no usable effect.
    if (library != nullptr)
        dlclose (library);
}

std::intptr_t VstPlugin::hostCallback (Vst2::AEffect* effect, int opcode, int index, std::intptr_t value, void* ptr, float opt)
{
    // A null effect, or one not registered yet, falls back to the instance being created on this
    // thread.
    auto* plugin = effect != nullptr ? findPlugin (effect) : nullptr;

    if (plugin == nullptr)
        plugin = pluginBeingCreated;

    // With no instance to ask, there are no options either. The version question still gets 2400,
    // and other opcodes get 0.
    if (plugin == nullptr)
        return opcode == Vst2::audioMasterVersion ? 2400 : 0;

    return plugin->handleHostCall (opcode, index, value, ptr, opt);
}

std::intptr_t VstPlugin::handleHostCall (int opcode, int index, std::intptr_t value, void* ptr, float opt)
{
    {
        // Every call is logged before it is answered, including opcodes the switch does not know.
        // The inner scope drops the lock before the answer is worked out.
        std::lock_guard<std::mutex> lock (callsLock);
        hostCalls.push_back (opcode);

        if (opcode == Vst2::audioMasterAutomate)
            automated.emplace_back (index, opt);

        if (opcode == Vst2::audioMasterCanDo && ptr != nullptr)
            canDoQueries.emplace_back (static_cast<const char*> (ptr));

        // For this opcode the width travels in index and the height in value.
        if (opcode == Vst2::audioMasterSizeWindow)
            windowSizeRequests.emplace_back (index, static_cast<int> (value));
    }

    switch (opcode)
    {
        case Vst2::audioMasterVersion: return options.hostVersion;
        // The answer is an integer, so a fractional rate loses its decimals.
        case Vst2::audioMasterGetSampleRate: return static_cast<std::intptr_t> (options.hostSampleRate);
        case Vst2::audioMasterGetBlockSize: return options.hostBlockSize;
        case Vst2::audioMasterGetCurrentProcessLevel: return 0;
        case Vst2::audioMasterGetVendorString:
            if (ptr != nullptr)
                std::strcpy (static_cast<char*> (ptr), "zlt4host");
            return 1;
        case Vst2::audioMasterGetProductString:
            if (ptr != nullptr)
                std::strcpy (static_cast<char*> (ptr), "zlt4host");
            return 1;
        case Vst2::audioMasterGetVendorVersion: return 1;
        case Vst2::audioMasterCanDo:
            // Only "sizeWindow" has a configurable answer; any other question gets 0.
            return ptr != nullptr && std::strcmp (static_cast<const char*> (ptr), "sizeWindow") == 0 ? options.canDoSizeWindow
                                                                                                     : 0;
        // The request is accepted but no window is resized here; the wanted size is only kept in
        // the log.
        case Vst2::audioMasterSizeWindow: return 1;
        case Vst2::audioMasterIOChanged: return 1;
        case Vst2::audioMasterUpdateDisplay: return 1;
        default: break;
    }

    (void) value;
    return 0;
}

std::intptr_t VstPlugin::dispatch (int opcode, int index, std::intptr_t value, void* ptr, float opt)
{
    return effect->dispatcher (effect, opcode, index, value, ptr, opt);
}

// The buffer starts zeroed and has one byte more than the capacity, 257 by default. A plug-in that
// writes nothing yields an empty string, and the forced last zero ends a text that fills all 256
// characters without a terminator.
std::string VstPlugin::dispatchString (int opcode, int index, size_t capacity)
{
    std::vector<char> text (capacity + 1, 0);
    dispatch (opcode, index, 0, text.data());
    text.back() = 0;
    return text.data();
}

std::string VstPlugin::getEffectName()
{
    return dispatchString (Vst2::effGetEffectName, 0);
}
std::string VstPlugin::getVendorString()
{
    return dispatchString (Vst2::effGetVendorString, 0);
}
std::string VstPlugin::getProductString()
{
    return dispatchString (Vst2::effGetProductString, 0);
}
int VstPlugin::getVendorVersion()
{
    return static_cast<int> (dispatch (Vst2::effGetVendorVersion));
}
int VstPlugin::getCategory()
{
    return static_cast<int> (dispatch (Vst2::effGetPlugCategory));
}

// The dispatcher takes a non-const pointer, so the text goes over as a terminated, writable copy.
std::intptr_t VstPlugin::canDo (const std::string& what)
{
    std::vector<char> text (what.begin(), what.end());
    text.push_back (0);
    return dispatch (Vst2::effCanDo, 0, 0, text.data());
}

std::string VstPlugin::getParameterName (int index)
{
    return dispatchString (Vst2::effGetParamName, index);
}
std::string VstPlugin::getParameterLabel (int index)
{
    return dispatchString (Vst2::effGetParamLabel, index);
}
std::string VstPlugin::getParameterDisplay (int index)
{
    return dispatchString (Vst2::effGetParamDisplay, index);
}
float VstPlugin::getParameter (int index)
{
    return effect->getParameter (effect, index);
}
void VstPlugin::setParameter (int index, float value)
{
    effect->setParameter (effect, index, value);
}

bool VstPlugin::setParameterFromText (int index, const std::string& text)
{
    std::vector<char> buffer (text.begin(), text.end());
    buffer.push_back (0);
    return dispatch (Vst2::effString2Parameter, index, 0, buffer.data()) != 0;
}

int VstPlugin::getProgram()
{
    return static_cast<int> (dispatch (Vst2::effGetProgram));
}
void VstPlugin::setProgram (int index)
{
    // The program number travels in value, not in index.
    dispatch (Vst2::effSetProgram, 0, index);
}
std::string VstPlugin::getProgramName()
{
    return dispatchString (Vst2::effGetProgramName, 0);
}

std::string VstPlugin::getProgramNameIndexed (int index)
{
    std::vector<char> text (257, 0);
    dispatch (Vst2::effGetProgramNameIndexed, index, 0, text.data());
    text.back() = 0;
    return text.data();
}

// The plug-in points data at its own memory and returns the size. The bytes are copied at once, so
// the result does not depend on how long that memory stays valid. Index 1 asks for the current
// program and 0 for the whole bank.
std::vector<std::uint8_t> VstPlugin::getChunk (bool programOnly)
{
    void* data = nullptr;
    const auto size = dispatch (Vst2::effGetChunk, programOnly ? 1 : 0, 0, &data);

    if (data == nullptr || size <= 0)
        return {};

    const auto* bytes = static_cast<const std::uint8_t*> (data);
    return { bytes, bytes + size };
}

void VstPlugin::setChunk (const std::vector<std::uint8_t>& chunk, bool programOnly)
{
    // Hosts hand over their own copy; a non-empty vector's data stands in for it.
    auto copy = chunk;
    // An empty vector is passed on as a null pointer with size 0.
    setChunk (copy.empty() ? nullptr : copy.data(), static_cast<std::intptr_t> (copy.size()), programOnly);
}

void VstPlugin::setChunk (const void* data, std::intptr_t size, bool programOnly)
{
    dispatch (Vst2::effSetChunk, programOnly ? 1 : 0, size, const_cast<void*> (data));
}

void VstPlugin::setSampleRate (float rate)
{
    // The rate is the one setting here that travels in opt, the float argument.
    dispatch (Vst2::effSetSampleRate, 0, 0, nullptr, rate);
}
void VstPlugin::setBlockSize (int size)
{
    dispatch (Vst2::effSetBlockSize, 0, size);
}
void VstPlugin::resume()
{
    dispatch (Vst2::effMainsChanged, 0, 1);
}
void VstPlugin::suspend()
{
    dispatch (Vst2::effMainsChanged, 0, 0);
}

void VstPlugin::setProcessPrecision (bool doublePrecision)
{
    dispatch (Vst2::effSetProcessPrecision, 0, doublePrecision ? Vst2::kVstProcessPrecision64 : Vst2::kVstProcessPrecision32);
}

void VstPlugin::setBypass (bool bypass)
{
    dispatch (Vst2::effSetBypass, 0, bypass ? 1 : 0);
}

void VstPlugin::process (float* const* inputs, float* const* outputs, int numSamples)
{
    // The casts only fit the callback's pointer type. The arrays need one channel pointer for each
    // of the effect's inputs and outputs, each with numSamples samples.
    effect->processReplacing (effect, const_cast<float**> (inputs), const_cast<float**> (outputs), numSamples);
}

void VstPlugin::processDouble (double* const* inputs, double* const* outputs, int numSamples)
{
    effect->processDoubleReplacing (effect, const_cast<double**> (inputs), const_cast<double**> (outputs), numSamples);
}

void VstPlugin::editIdle()
{
    dispatch (Vst2::effEditIdle);
}

// Counts since construction or the last clearHostCalls, including calls made while VSTPluginMain
// was still running.
int VstPlugin::countHostCalls (int opcode) const
{
    std::lock_guard<std::mutex> lock (callsLock);
    return static_cast<int> (std::count (hostCalls.begin(), hostCalls.end(), opcode));
}

int VstPlugin::countCanDoCalls (const std::string& what) const
{
    std::lock_guard<std::mutex> lock (callsLock);
    return static_cast<int> (std::count (canDoQueries.begin(), canDoQueries.end(), what));
}

std::vector<std::pair<int, int>> VstPlugin::getWindowSizeRequests() const
{
    std::lock_guard<std::mutex> lock (callsLock);
    // Returns a copy made under the lock, so later callbacks cannot change what the caller reads.
    return windowSizeRequests;
}

void VstPlugin::clearHostCalls()
{
    // All four logs are emptied under one lock, so a callback is recorded either wholly before or
    // wholly after the clearing.
    std::lock_guard<std::mutex> lock (callsLock);
    hostCalls.clear();
    automated.clear();
    canDoQueries.clear();
    windowSizeRequests.clear();
}

std::vector<std::pair<int, float>> VstPlugin::getAutomatedValues() const
{
    std::lock_guard<std::mutex> lock (callsLock);
    return automated;
}

} // namespace zlt4host
