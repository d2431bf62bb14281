#include "foundation/streams/FileVersion.h"
#include "foundation/text/VantikString.h"
#include "project/MMIProject.h"

#include "support/FileVersionFixtures.h"

#include <gtest/gtest.h>

#include <stdexcept>

// A project owns the version of the file being read.
using FileVersions = testing_support::FileVersionFixture;

TEST_F(FileVersions, CompareWithTheFileBeingRead)
{
    struct Case {
        const char* current;
        const char* literal;
        int result;
    };
    // clang-format off
    const Case cases[] = {
        {"2.4.3", "2.4.8", fvOlder},
        {"2.4.3", "2.4.3", fvSame},
        {"2.4.3", "2.4.1", fvNewer},
        {"2.4.3", "A4.0a", fvOlder},
        {"2.4.3", "A8.10a", fvOlder},
        {"A8.10a", "2.4.8", fvNewer},
        {"2.4", "2.4.3", fvNotComparable},
        {"A8.10a", "A8.10a", fvSame},
        {"A8.5o", "A8.6a", fvOlder},
        {"A8.10a", "A8.6a", fvNewer},
        {"B3.0g", "A4.0a", fvOlder},
        {"", "A8.6a", fvNotComparable},
        {"A8.5", "A8.6a", fvNotComparable},
    };
    // clang-format on
    for (const Case& c : cases) {
        SetFileVersion(c.current);
        EXPECT_EQ(CompareFileVersion(c.literal), c.result) << c.current << " vs " << c.literal;
    }
}

TEST_F(FileVersions, LetterVersionsOrderByMajorMinorPrefixSuffix)
{
    const char* ascending[] = {"B3.0g", "A4.0a", "A4.0d", "A4.0i",  "A8.3n",
                               "B8.3n", "A8.5o", "A8.6a", "A8.10a", "A9.0a"};
    for (std::size_t i = 0; i + 1 < std::size(ascending); ++i) {
        EXPECT_LT(PackLetterVersion(ascending[i]), PackLetterVersion(ascending[i + 1]))
            << ascending[i] << " < " << ascending[i + 1];
        EXPECT_TRUE(LetterVersionIsOlder(ascending[i], ascending[i + 1]));
        EXPECT_TRUE(LetterVersionIsNewer(ascending[i + 1], ascending[i]));
        EXPECT_TRUE(LetterVersionIsAtLeast(ascending[i + 1], ascending[i]));
        EXPECT_FALSE(LetterVersionIsAtLeast(ascending[i], ascending[i + 1]));
    }
}

TEST_F(FileVersions, LetterVersionShapes)
{
    struct Case {
        const char* text;
        std::uint32_t packed;
    };
    const Case cases[] = {
        {"A8.5o", 0x3835416Fu},
        {"A8.10a", 0x383A4161u},
        {"Version R10.5c", 0},    // "R10.5c" has a two-digit major: no letter version
        {"x S2.1b", 0x32315362u}, // characters before the prefix letter are ignored
        {"C8.5o", 0},
        {"A8.5", 0},
        {"A8.5O", 0},
        {"A8.100a", 0},
        {"", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PackLetterVersion(c.text), c.packed) << c.text;
        EXPECT_EQ(IsLetterVersion(c.text), c.packed != 0) << c.text;
    }
    EXPECT_TRUE(LetterVersionEquals("A8.5o", "xA8.5o"));
    EXPECT_FALSE(LetterVersionEquals("2.4.3", "2.4.3")) << "no prefix letter";
    EXPECT_TRUE(LetterVersionIsOlder("2.4.3", "2.4.3"));
}

// A text that ends before the second or the third number is no version,
// also when it ends right after the dot.
TEST_F(FileVersions, DottedVersionsPackThreeNumbers)
{
    struct Case {
        const char* text;
        std::uint32_t packed;
    };
    const Case cases[] = {
        {"2.4.3", (2u * 1024 + 4) * 1024 + 3},
        {"0.5.1", (0u * 1024 + 5) * 1024 + 1},
        {"2.4.8", (2u * 1024 + 4) * 1024 + 8},
        {"10.0.3", (10u * 1024 + 0) * 1024 + 3},
        {"2.4.", 0},
        {"2.4", 0},
        {"2.", 0},
        {"2", 0},
        {"", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PackDottedVersion(c.text), c.packed) << c.text;
}

TEST_F(FileVersions, WindowFileLayout)
{
    struct Case {
        const char* version;
        bool propertiesFirst;
    };
    const Case cases[] = {
        {"A4.0c", false}, {"B3.0g", false}, {"A4.0a", false}, {"A4.0d", false},
        {"A4.0e", true},  {"B3.0h", true},  {"A8.10a", true}, {"2.4.3", false},
    };
    for (const Case& c : cases) {
        SetFileVersion(c.version);
        EXPECT_EQ(IsNewWindowFileLayout(), c.propertiesFirst) << c.version;
    }
}

// A field of "A8.3n" in the A8 line came with "A9.3n" in the A9 line.
TEST_F(FileVersions, LineFieldsGateEachLineOnItsOwnVersion)
{
    struct Case {
        const char* version;
        bool holds;
    };
    const Case cases[] = {
        {"A8.3m", false}, {"A8.3n", true}, {"A8.10a", true}, {"A9.0a", false},
        {"A9.3m", false}, {"A9.3n", true}, {"A9.6a", true},  {"2.4.3", false},
    };
    for (const Case& c : cases) {
        SetFileVersion(c.version);
        EXPECT_EQ(FileHoldsLineField("A8.3n", "A9.3n"), c.holds) << c.version;
    }
}

TEST(FileVersionOwner, ProjectCreatesAndDeletesTheCurrentVersion)
{
    EXPECT_EQ(CurrentFileVersion, nullptr);
    {
        TMMIProject project;
        ASSERT_NE(CurrentFileVersion, nullptr);
        EXPECT_STREQ(CurrentFileVersion->GetText(), "");
        EXPECT_EQ(CurrentProject, &project);
    }
    EXPECT_EQ(CurrentFileVersion, nullptr);
    EXPECT_EQ(CurrentProject, nullptr);
}

// A file without a header is read under a version given for the time: the
// project's version comes back after it, and without a project the scope's
// own text goes again.
TEST(FileVersionOwner, AScopeLendsItsVersionForItsLifetime)
{
    {
        const TFileVersionScope own("A8.10a");
        ASSERT_NE(CurrentFileVersion, nullptr);
        EXPECT_EQ(CompareFileVersion("A8.10a"), fvSame);
    }
    EXPECT_EQ(CurrentFileVersion, nullptr);

    TMMIProject project;
    CurrentFileVersion->Assign("A4.0p", 0);
    {
        const TFileVersionScope own("A8.10a");
        EXPECT_STREQ(CurrentFileVersion->GetText(), "A8.10a");
        EXPECT_TRUE(FileVersionHolds("A8.6a"));
    }
    EXPECT_STREQ(CurrentFileVersion->GetText(), "A4.0p");
}

// A file whose header sets its own version: what the reading inside sets is
// undone at the end, also when the reading throws, and without a project
// the scope's own text goes again.
TEST(FileVersionOwner, AKeepingScopeUndoesTheVersionReadInside)
{
    {
        const TFileVersionScope kept;
        ASSERT_NE(CurrentFileVersion, nullptr);
        EXPECT_STREQ(CurrentFileVersion->GetText(), "");
        CurrentFileVersion->Assign("A8.6i", 0);
    }
    EXPECT_EQ(CurrentFileVersion, nullptr);

    TMMIProject project;
    CurrentFileVersion->Assign("A4.0p", 0);
    {
        const TFileVersionScope kept;
        EXPECT_STREQ(CurrentFileVersion->GetText(), "A4.0p");
        CurrentFileVersion->Assign("A8.10a", 0);
    }
    EXPECT_STREQ(CurrentFileVersion->GetText(), "A4.0p");
    try {
        const TFileVersionScope kept;
        CurrentFileVersion->Assign("A8.10a", 0);
        throw std::runtime_error("broken file");
    } catch (const std::runtime_error&) {
    }
    EXPECT_STREQ(CurrentFileVersion->GetText(), "A4.0p");
}
