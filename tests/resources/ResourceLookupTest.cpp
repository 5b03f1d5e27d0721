/*
 * Checks that resources are found by exact name alone. The lookup tests hand in names that are
 * right, nearly right, empty or null, and expect either the entry's block and size or null with
 * size 0. The hash is pinned at compile time, and pairs of different names with one hash show that
 * a matching hash is not enough. The last test walks the resource lists, so names, files and both
 * lookups have to agree.
 */
#include "resources/CommonResources.h"
#include "resources/ProductResources.h"
#include "resources/ResourceNameHash.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{
namespace Common = QVO::CommonResources;
namespace Product = QVO::ProductResources;

constexpr unsigned char pngSignature[] = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n' };

TEST (ResourceNameHash, GivesTheSignedByteHash)
{
    // The hash is multiplied by 31 before each byte is added: 97 * 961 + 98 * 31 + 99 = 96354.
    static_assert (QVO::resourceNameHash ("abc") == 96354);
    // Bytes count as signed: 0xC3 is -61 and 0xA9 is -87, so -61 * 31 - 87 = -1978. Unsigned bytes
    // would give 6214.
    static_assert (QVO::resourceNameHash ("\xC3\xA9") == -1978);
    static_assert (QVO::resourceNameHash ("SteppedKnobA_png") == -2050306798);
    static_assert (QVO::resourceNameHash ("") == 0);
    static_assert (QVO::resourceNameHash (nullptr) == 0);
}

TEST (ResourceLookup, FindsKnobStripByItsExactName)
{
    // Starting at -1 shows that the lookup itself writes the size, also on a miss, where it must
    // become 0.
    int size = -1;
    const auto* data = Product::getResource ("Knob_png", size);

    ASSERT_NE (data, nullptr);
    EXPECT_EQ (data, Product::Knob_png);
    EXPECT_EQ (size, Product::Knob_pngSize);
    ASSERT_GT (size, 8);
    EXPECT_EQ (std::memcmp (data, pngSignature, sizeof (pngSignature)), 0);

    size = -1;
    EXPECT_EQ (Product::getResource ("knob_png", size), nullptr);
    EXPECT_EQ (size, 0);
}

TEST (ResourceLookup, EmptyNullAndUnknownNamesGiveNothing)
{
    using Lookup = const char* (*) (const char*, int&) noexcept;

    for (auto lookup : { Lookup (&Common::getResource), Lookup (&Product::getResource) })
    {
        // The near misses are a cut name, a trailing space, the file's name with its dot, and a
        // non-ASCII name whose hash is negative.
        for (const char* name : { static_cast<const char*> (nullptr), "", "Knob", "Knob_png ", "Background.png", "\xC3\xA9" })
        {
            int size = -1;
            EXPECT_EQ (lookup (name, size), nullptr) << (name != nullptr ? name : "(null)");
            EXPECT_EQ (size, 0);
        }
    }
}

// Raising one byte by 1 and lowering the next by 31 keeps the hash ("Kn" and
// "LO": 75 * 31 + 110 == 76 * 31 + 79), so these names
// share the entries' hashes without being their names.
TEST (ResourceLookup, HashTwinOfAnEntryNameFindsNothing)
{
    // These guard the test itself: if the hash changed, the names might no longer collide and
    // finding nothing would prove little.
    static_assert (QVO::resourceNameHash ("LOob_png") == QVO::resourceNameHash ("Knob_png"));
    static_assert (QVO::resourceNameHash ("BCout_png") == QVO::resourceNameHash ("About_png"));
    static_assert (QVO::resourceNameHash ("cBnner_png") == QVO::resourceNameHash ("banner_png"));

    for (const char* twin : { "LOob_png", "BCout_png" })
    {
        int size = -1;
        EXPECT_EQ (Product::getResource (twin, size), nullptr) << twin;
        EXPECT_EQ (size, 0);
    }

    int size = -1;
    EXPECT_EQ (Common::getResource ("cBnner_png", size), nullptr);
    EXPECT_EQ (size, 0);
}

TEST (ResourceLookup, EachSetHasItsOwnIcon)
{
    int commonSize = 0;
    int productSize = 0;
    const auto* common = Common::getResource ("QVIcon_ico", commonSize);
    const auto* product = Product::getResource ("QVIcon_ico", productSize);

    ASSERT_NE (common, nullptr);
    ASSERT_NE (product, nullptr);
    EXPECT_EQ (common, Common::QVIcon_ico);
    EXPECT_EQ (product, Product::QVIcon_ico);
    // Different sizes settle it; the bytes are compared only when the sizes agree, so memcmp reads
    // past neither block.
    EXPECT_TRUE (commonSize != productSize || std::memcmp (common, product, static_cast<size_t> (commonSize)) != 0);
}

TEST (ResourceLookup, LookupStaysWithinItsSet)
{
    int size = -1;
    EXPECT_EQ (Common::getResource ("Knob_png", size), nullptr);
    EXPECT_EQ (size, 0);
    EXPECT_EQ (Product::getResource ("banner_png", size), nullptr);
    EXPECT_EQ (size, 0);
}

TEST (ResourceFilename, GivesTheAssetFileOfAnExactName)
{
    EXPECT_STREQ (Common::getResourceFilename ("source_sans_pro_otf"), "source_sans_pro.otf");
    EXPECT_STREQ (Product::getResourceFilename ("Background_png"), "Background.png");
    EXPECT_STREQ (Product::getResourceFilename ("QVIcon_icns"), "QVIcon.icns");
    EXPECT_EQ (Common::getResourceFilename ("Knob_png"), nullptr);
    EXPECT_EQ (Common::getResourceFilename ("Source_sans_pro_otf"), nullptr);
    EXPECT_EQ (Common::getResourceFilename (""), nullptr);
    EXPECT_EQ (Common::getResourceFilename (nullptr), nullptr);
}

// Every listed entry is found by its name, with its own block and size, and
// its file name turns back into its name.
TEST (ResourceLookup, EveryListedEntryIsFoundByName)
{
    // Bundles one namespace's tables and functions so the same loop serves both. names and files
    // run in parallel, entry i of one belonging to entry i of the other, with count as their
    // shared length.
    struct Set
    {
        const char* const* names;
        const char* const* files;
        int count;
        const char* (*lookup) (const char*, int&) noexcept;
        const char* (*filename) (const char*) noexcept;
    };

    for (const auto& set : { Set { Common::namedResourceList, Common::originalFilenames, Common::namedResourceListSize,
                                   &Common::getResource, &Common::getResourceFilename },
                             Set { Product::namedResourceList, Product::originalFilenames, Product::namedResourceListSize,
                                   &Product::getResource, &Product::getResourceFilename } })
    {
        for (int i = 0; i < set.count; ++i)
        {
            const std::string name = set.names[i];
            int size = 0;
            EXPECT_NE (set.lookup (name.c_str(), size), nullptr) << name;
            EXPECT_GT (size, 0) << name;
            EXPECT_STREQ (set.filename (name.c_str()), set.files[i]);

            auto expectedName = std::string (set.files[i]);
            // Only the last dot is replaced, so source_sans_pro.otf becomes source_sans_pro_otf;
            // each file name must contain one.
            expectedName[expectedName.rfind ('.')] = '_';
            EXPECT_EQ (name, expectedName);
        }
    }
}

} // namespace
