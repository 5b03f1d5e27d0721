// The 64-bit and the 32-bit library produce the same bits: every rendered
// sample, every parameter text, every saved chunk; and a chunk saved by one
// loads in the other with the same parameters.
//
// The library of this build and its renderer are compiled in; the other
// architecture's come from ZLT4_OTHER_PLUGIN and ZLT4_OTHER_RENDER, which the
// zlt4_crossarch_identity test sets. Without them the cases are skipped.
#include "BuiltPlugin.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;

std::string environment (const char* name)
{
    const auto* value = std::getenv (name);
    return value != nullptr ? value : "";
}

std::string quoted (const std::string& text)
{
    std::string result = "'";

    for (const auto c : text)
        result += c == '\'' ? std::string ("'\\''") : std::string (1, c);

    return result + "'";
}

int run (const std::vector<std::string>& arguments)
{
    std::string command;

    for (const auto& argument : arguments)
        command += quoted (argument) + " ";

    return std::system (command.c_str());
}

std::vector<char> readFile (const fs::path& path)
{
    std::ifstream in (path, std::ios::binary);
    return { std::istreambuf_iterator<char> (in), std::istreambuf_iterator<char>() };
}

std::set<std::string> fileNames (const fs::path& dir, const std::string& prefix = "")
{
    std::set<std::string> names;

    for (const auto& entry : fs::directory_iterator (dir))
    {
        const auto name = entry.path().filename().string();

        if (name.rfind (prefix, 0) == 0)
            names.insert (name);
    }

    return names;
}

/** Where two files first differ, in words a reader can act on. */
std::string describeDifference (const std::string& name, const std::vector<char>& a, const std::vector<char>& b)
{
    if (a.size() != b.size())
        return name + ": sizes differ (" + std::to_string (a.size()) + " and " + std::to_string (b.size()) + " bytes)";

    size_t at = 0;

    while (at < a.size() && a[at] == b[at])
        ++at;

    if (at == a.size())
        return {};

    auto text = name + ": first difference at byte " + std::to_string (at);

    if (fs::path (name).extension() == ".raw")
    {
        const size_t width = name.find ("-double") != std::string::npos || name == "portable-math.raw" ? 8 : 4;
        text += " (value " + std::to_string (at / width) + ", sample " + std::to_string (at / width / 2)
                + " of the interleaved stereo output)";
    }

    return text;
}

/** Renders with both libraries once, then cross-loads their chunks. */
class CrossArch : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        otherPlugin = environment ("ZLT4_OTHER_PLUGIN");
        otherRender = environment ("ZLT4_OTHER_RENDER");

        if (otherPlugin.empty() || otherRender.empty())
            return;

        work = ZLT4_CROSSARCH_WORK_DIR;
        fs::remove_all (work);
        const auto ownPlugin = zlt4test::builtPluginPath();

        renderStatus = run ({ ZLT4_CROSSARCH_RENDER, ownPlugin, (work / "own").string() })
                       | run ({ otherRender, otherPlugin, (work / "other").string() });

        if (renderStatus == 0)
            renderStatus = run ({ ZLT4_CROSSARCH_RENDER, ownPlugin, (work / "own-loaded").string(), (work / "other").string() })
                           | run ({ otherRender, otherPlugin, (work / "other-loaded").string(), (work / "own").string() });
    }

    void SetUp() override
    {
        if (otherPlugin.empty() || otherRender.empty())
            GTEST_SKIP() << "ZLT4_OTHER_PLUGIN and ZLT4_OTHER_RENDER name no other build";

        ASSERT_EQ (renderStatus, 0) << "a renderer failed; see its messages above";
    }

    static void expectSameFiles (const fs::path& dirA, const fs::path& dirB, const std::set<std::string>& names,
                                 const std::string& renameFrom = {}, const std::string& renameTo = {})
    {
        for (const auto& name : names)
        {
            auto otherName = name;

            if (! renameFrom.empty())
                otherName.replace (0, renameFrom.size(), renameTo);

            ASSERT_TRUE (fs::exists (dirB / otherName)) << otherName << " missing in " << dirB;
            const auto difference = describeDifference (name, readFile (dirA / name), readFile (dirB / otherName));
            EXPECT_TRUE (difference.empty()) << difference;
        }
    }

    static inline std::string otherPlugin, otherRender;
    static inline fs::path work;
    static inline int renderStatus = -1;
};

TEST_F (CrossArch, BothLibrariesRenderIdenticalFiles)
{
    const auto own = fileNames (work / "own");
    const auto other = fileNames (work / "other");
    EXPECT_EQ (own, other);
    EXPECT_GT (own.size(), 100u);
    expectSameFiles (work / "own", work / "other", own);
}

TEST_F (CrossArch, ChunkSavedByOneLoadsInTheOtherWithTheSameParameters)
{
    // The other library loaded this build's chunks: its parameters must read
    // as this build's did when it saved them, and it must save the same chunk.
    expectSameFiles (work / "own", work / "other-loaded", fileNames (work / "own", "parameters-"), "parameters-", "loaded-");
    expectSameFiles (work / "own", work / "other-loaded", fileNames (work / "own", "chunk-"), "chunk-", "resaved-");
    expectSameFiles (work / "other", work / "own-loaded", fileNames (work / "other", "parameters-"), "parameters-", "loaded-");
    expectSameFiles (work / "other", work / "own-loaded", fileNames (work / "other", "chunk-"), "chunk-", "resaved-");
}

} // namespace
