/*
 * Picks the library under test: a non-empty environment setting wins over the built-in path.
 */
#include "BuiltPlugin.h"

#include <cstdlib>

namespace zlt4test
{
std::string builtPluginPath()
{
    if (const auto* overridden = std::getenv ("ZLT4_PLUGIN"); overridden != nullptr && *overridden != 0)
        return overridden;

    return ZLT4_PLUGIN_PATH;
}

} // namespace zlt4test
