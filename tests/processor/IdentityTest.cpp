// What a host sees of the plug-in right after loading it.
#include "BuiltPlugin.h"
#include "VstPlugin.h"

#include <gtest/gtest.h>

namespace
{
// Loads the built plug-in through the test host and compares its answers with fixed values, so a
// change to any of them shows up here. The second test has the host answer version 0 and expects
// loading to fail.
TEST (Identity, HostSeesNameVendorIdVersionAndLayout)
{
    zlt4host::VstPlugin plugin (zlt4test::builtPluginPath());
    // Stops the test here if loading failed, since the queries below need an instance.
    ASSERT_TRUE (plugin.isLoaded()) << plugin.getErrorText();

    EXPECT_EQ (plugin.getEffectName(), "ZLT-4");
    EXPECT_EQ (plugin.getProductString(), "ZLT-4");
    EXPECT_EQ (plugin.getVendorString(), "Quorvane");
    // Four characters packed with the first in the highest byte, which gives 0x5A6C7434.
    EXPECT_EQ (plugin.getUniqueId(), ('Z' << 24) | ('l' << 16) | ('t' << 8) | '4');
    EXPECT_EQ (plugin.getVersion(), 0x30000);
    EXPECT_EQ (plugin.getVendorVersion(), 0x30000);
    EXPECT_EQ (plugin.getCategory(), Vst2::kPlugCategEffect);
    EXPECT_EQ (plugin.getNumInputs(), 2);
    EXPECT_EQ (plugin.getNumOutputs(), 2);
    EXPECT_EQ (plugin.getNumParameters(), 8);
    EXPECT_EQ (plugin.getNumPrograms(), 9);
    EXPECT_EQ (plugin.getFlags(), 0x1231);
    EXPECT_EQ (plugin.getInitialDelay(), 0);
    EXPECT_EQ (plugin.dispatch (Vst2::effGetTailSize), 0);
    EXPECT_EQ (plugin.dispatch (Vst2::effKeysRequired), 1);
    EXPECT_EQ (plugin.dispatch (Vst2::effGetNumMidiInputChannels), 0);
    EXPECT_EQ (plugin.dispatch (Vst2::effGetNumMidiOutputChannels), 0);
    EXPECT_EQ (plugin.canDo ("bypass"), 1);
}

TEST (Identity, HostAnsweringVersionZeroGetsNoInstance)
{
    zlt4host::VstPlugin::Options options;
    options.hostVersion = 0;
    zlt4host::VstPlugin plugin (zlt4test::builtPluginPath(), options);
    EXPECT_FALSE (plugin.isLoaded());
}

} // namespace
