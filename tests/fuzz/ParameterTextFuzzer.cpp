// Typed parameter text as a host sends it (effString2Parameter) to the built
// library: any bytes up to the first zero, into any parameter, through the
// entry guard, the framework's VST 2.4 wrapper and the parameters' own text
// functions. Nothing may crash or overflow, and the parameter must stay
// within its range and keep a text to show.
#include "BuiltPlugin.h"
#include "VstPlugin.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace
{
zlt4host::VstPlugin& plugin()
{
    static const auto instance = std::make_unique<zlt4host::VstPlugin> (zlt4test::builtPluginPath());
    return *instance;
}
} // namespace

extern "C" int LLVMFuzzerInitialize (int*, char***);
extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size);

extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    // Loaded before the first input, so that the fuzzer sees the library's coverage.
    if (! plugin().isLoaded())
        std::abort();

    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;

    auto& host = plugin();
    const auto index = static_cast<int> (data[0] % static_cast<unsigned> (host.getNumParameters()));
    host.setParameterFromText (index, std::string (reinterpret_cast<const char*> (data) + 1, size - 1).c_str());

    const auto value = host.getParameter (index);

    if (! (std::isnan (value) || (value >= 0.0f && value <= 1.0f)) || host.getParameterDisplay (index).empty())
        __builtin_trap();

    return 0;
}
