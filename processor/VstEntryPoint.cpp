// The library's one export. The framework's own entry point is compiled
// under the name below (see CMakeLists.txt) and its effect handed to the
// guard before the host sees it.
#include "EffectGuard.h"

extern "C" Vst2::AEffect* frameworkVSTPluginMain (Vst2::audioMasterCallback audioMaster);

extern "C" __attribute__ ((visibility ("default"))) Vst2::AEffect* VSTPluginMain (Vst2::audioMasterCallback audioMaster);

extern "C" Vst2::AEffect* VSTPluginMain (Vst2::audioMasterCallback audioMaster)
{
    return QVO::guardEffect (frameworkVSTPluginMain (audioMaster));
}
