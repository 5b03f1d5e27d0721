// The library's one export. The framework's own entry point is compiled
// under the name below (see CMakeLists.txt) and its effect handed to the
// guard before the host sees it.
#include "EffectGuard.h"

extern "C" Vst2::AEffect* frameworkVSTPluginMain (Vst2::audioMasterCallback audioMaster);

extern "C" __attribute__ ((visibility ("default"))) Vst2::AEffect* VSTPluginMain (Vst2::audioMasterCallback audioMaster);

extern "C" Vst2::AEffect* VSTPluginMain (Vst2::audioMasterCallback audioMaster)
{
    // The framework catches what its factory throws, but not what its own
    // start-up throws (out of memory, say); no exception may reach the host,
    // which gets no instance instead.
    Vst2::AEffect* effect = nullptr;

    try
    {
        effect = frameworkVSTPluginMain (audioMaster);
        return QVO::guardEffect (effect);
    }
    catch (...)
    {
    }

    if (effect != nullptr)
    {
        try
        {
            effect->dispatcher (effect, Vst2::effClose, 0, 0, nullptr, 0.0f);
        }
        catch (...)
        {
        }
    }

    return nullptr;
}
