#pragma once

#include <string>

namespace zlt4test
{
/** Path of the built VST 2.4 library; ZLT4_PLUGIN overrides it, so the same
    tests can run against another build of the library. */
std::string builtPluginPath();

} // namespace zlt4test
