// Password scrambling: the stored form under the built-in key, the character
// check, and the key setting in the registry.

#include "support/MessageBoxRecorder.h"

#include "foundation/system/Registry.h"
#include "foundation/text/StringResource.h"
#include "foundation/text/VantikString.h"
#include "foundation/text/VantikStringW.h"
#include "resources/foundation/StringIds.h"
#include "ui/PasswordScramble.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// "abc" as the built-in key stores it: every file written so far holds this.
constexpr const char* StoredAbc = "\x78\x9C\x6C";
// The low byte of each wide unit is the matching byte of the narrow form: 0x2B78 ends in 0x78,
// 0x5C9C in 0x9C and 0x1D6C in 0x6C.
constexpr const wchar_t* StoredAbcW = L"\x2B78\x5C9C\x1D6C";

// Each test runs with a user registry of its own, so that tests running at
// the same time in other processes never see its key setting.
class PasswordScrambling : public ::testing::Test {
  protected:
    // Creates an empty key and makes it stand in for HKEY_CURRENT_USER in this process. The key
    // must be created first, while the path still resolves in the real user registry.
    void SetUp() override
    {
        Root = std::string(RootPrefix) + std::to_string(GetCurrentProcessId());
        // Clears what an interrupted run with the same process id may have left. The result is
        // ignored because usually there is nothing to delete.
        RegDeleteTreeA(HKEY_CURRENT_USER, Root.c_str());
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, Root.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                                  nullptr, &Override, nullptr),
                  ERROR_SUCCESS);
        ASSERT_EQ(RegOverridePredefKey(HKEY_CURRENT_USER, Override), ERROR_SUCCESS);
    }

    void TearDown() override
    {
        // The redirection has to end first: while it holds, Root would be looked up inside the
        // override key itself and the tree would not be found for deletion.
        RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
        RegCloseKey(Override);
        RegDeleteTreeA(HKEY_CURRENT_USER, Root.c_str());
    }

    static void RemoveKeySetting()
    {
        const TStringResource key(IDS_REG_CONFIGURATOR_KEY);
        // Removes the value only and leaves its key. A missing value fails the assertion, so a
        // setting must have been written before. The unnamed resource string lives until the call
        // has returned, which keeps its text pointer valid.
        ASSERT_EQ(RegDeleteKeyValueA(HKEY_CURRENT_USER, key.GetText(),
                                     TStringResource(IDS_REG_PASSWORD_KEY).GetText()),
                  ERROR_SUCCESS);
    }

    static void SetKeySetting(const char* text)
    {
        ASSERT_EQ(WriteRegistryStringById(IDS_REG_CONFIGURATOR_KEY, IDS_REG_PASSWORD_KEY, text), 1);
    }

    // Expects the call to succeed and hands back its output. EXPECT is used because ASSERT cannot
    // return from a function that has a result.
    static std::string Scrambled(const char* plain)
    {
        TVantikString out("");
        EXPECT_EQ(ScramblePassword(plain, out), 1);
        return out.GetText();
    }

    static std::string Unscrambled(const char* scrambled)
    {
        TVantikString out("");
        EXPECT_EQ(UnscramblePassword(scrambled, out), 1);
        return out.GetText();
    }

    static std::wstring ScrambledW(const wchar_t* plain)
    {
        TVantikStringW out(L"");
        EXPECT_EQ(ScramblePasswordW(plain, out), 1);
        return out.GetText();
    }

    static std::wstring UnscrambledW(const wchar_t* scrambled)
    {
        TVantikStringW out(L"");
        EXPECT_EQ(UnscramblePasswordW(scrambled, out), 1);
        return out.GetText();
    }

    // A key of the process's own directly under Software: a parent shared
    // between processes could be deleted by one process while another
    // creates its key below it.
    static constexpr const char* RootPrefix = "Software\\DaskelTests-PasswordScrambling-";
    std::string Root;
    // Open from SetUp to TearDown, since the redirection refers to this key.
    HKEY Override = nullptr;
};

} // namespace

TEST_F(PasswordScrambling, BuiltInKeyKeepsTheStoredForm)
{
    EXPECT_EQ(Scrambled("abc"), StoredAbc);
    EXPECT_EQ(Unscrambled(StoredAbc), "abc");
    EXPECT_EQ(ScrambledW(L"abc"), StoredAbcW);
    EXPECT_EQ(UnscrambledW(StoredAbcW), L"abc");
    EXPECT_EQ(Scrambled(""), "");
}

TEST_F(PasswordScrambling, PositionsFrom18OnUseTheFirstEntry)
{
    // Equal letters make any difference between two scrambled positions come from the key alone.
    const std::string plain(20, 'a');
    const std::string scrambled = Scrambled(plain.c_str());
    ASSERT_EQ(scrambled.size(), 20u);
    EXPECT_EQ(scrambled[18], scrambled[0]);
    EXPECT_EQ(scrambled[19], scrambled[0]);
    // Position 17 is the last with an entry of its own, so it must still differ from position 0;
    // this catches a fallback that starts one position early.
    EXPECT_NE(scrambled[17], scrambled[0]);
    EXPECT_EQ(Unscrambled(scrambled.c_str()), plain);

    const std::wstring wide(20, L'a');
    const std::wstring scrambledW = ScrambledW(wide.c_str());
    EXPECT_EQ(scrambledW[19], scrambledW[0]);
    EXPECT_EQ(UnscrambledW(scrambledW.c_str()), wide);
}

TEST_F(PasswordScrambling, EveryPrintablePasswordRoundTrips)
{
    std::string printable;
    // From space to tilde there are 95 characters.
    for (char c = ' '; c <= '~'; ++c)
        printable += c;
    // Pieces of 18 keep each character on a key entry of its own: five full pieces and a last one
    // of 5 characters. Each character is tried at one position, not at all of them.
    for (std::size_t start = 0; start < printable.size(); start += 18) {
        const std::string plain = printable.substr(start, 18);
        const std::string scrambled = Scrambled(plain.c_str());
        // A scrambled NUL would end the C string early, so the size would come out shorter than
        // that of the plain text.
        EXPECT_EQ(scrambled.size(), plain.size()) << "no character becomes NUL: " << plain;
        EXPECT_EQ(Unscrambled(scrambled.c_str()), plain);
    }
}

TEST_F(PasswordScrambling, WideFormsWrapAround16Bits)
{
    const std::wstring scrambled = ScrambledW(L"\xFFFF");
    // 0xFFFF acts as -1 in 16 bits: the sum drops its carry and ends up one below the first key
    // entry. Unscrambling has to wrap back the other way.
    EXPECT_EQ(scrambled, L"\x2B16");
    EXPECT_EQ(UnscrambledW(scrambled.c_str()), L"\xFFFF");
}

TEST_F(PasswordScrambling, OnlyPrintableAsciiIsScrambled)
{
    // A tab lies below the printable range, 0xE9 above it, and 0x7F is the first value past the
    // tilde.
    for (const char* plain : {"pass\tword", "caf\xE9", "del\x7F"}) {
        SCOPED_TRACE(plain);
        // A new recorder for each password keeps the expected count at one box.
        MessageBoxRecorder boxes;
        // The starting text shows that a refused password leaves the output as it was.
        TVantikString out("kept");
        EXPECT_EQ(ScramblePassword(plain, out), 0);
        EXPECT_STREQ(out.GetText(), "kept");
        ASSERT_EQ(boxes.Calls().size(), 1u);
        EXPECT_EQ(boxes.Calls()[0].Text, L"Password must contain only printable ASCII characters");
        EXPECT_EQ(boxes.Calls()[0].Caption, L"Invalid Password");
        // Only the icon bits are compared, so the choice of buttons is left open.
        EXPECT_EQ(boxes.Calls()[0].Flags & MB_ICONMASK, UINT(MB_ICONSTOP));
    }
}

TEST_F(PasswordScrambling, KeySettingChangesTheScramble)
{
    SetKeySetting("1 2 3 4 5 6 7 8 9 A B C D E F 10 11 12");
    // The entries are hexadecimal and are added by position: 'a' + 1, 'a' + 2 and 'a' + 3 give
    // "bcd".
    EXPECT_EQ(Scrambled("aaa"), "bcd");
    EXPECT_EQ(Unscrambled("bcd"), "aaa");
    EXPECT_EQ(ScrambledW(L"aaa"), L"bcd");
    // Unscrambling with the wrong key still returns 1, as the helper expects; nothing in the
    // result tells that the key was another one.
    EXPECT_NE(Unscrambled(StoredAbc), "abc") << "data of the old key no longer reads";

    // Leading, trailing and doubled spaces are accepted. Each entry has a low byte of zero, so the
    // narrow forms change nothing.
    SetKeySetting(" 0100  0200 0300 0400 0500 0600 0700 0800 0900 0A00 0B00 0C00 0D00 0E00"
                  " 0F00 1000 1100 1200 ");
    EXPECT_EQ(Scrambled("abc"), "abc") << "the 8-bit forms take the low bytes";
    // The wide form adds the whole entry: 0x61 + 0x0100 = 0x0161.
    EXPECT_EQ(ScrambledW(L"a"), L"\x0161");

    RemoveKeySetting();
    EXPECT_EQ(Unscrambled(StoredAbc), "abc") << "without the setting, the built-in key";
}

TEST_F(PasswordScrambling, UnusableKeySettingsLeaveTheBuiltInKey)
{
    // A setting is taken whole or not at all: 17 good entries beside one bad one must not come
    // into force.
    const char* settings[] = {
        "",
        "1 2 3 4 5 6 7 8 9 A B C D E F 10 11",       // 17 entries
        "1 2 3 4 5 6 7 8 9 A B C D E F 10 11 12 13", // 19 entries
        "1 2 3 4 5 6 7 8 9 A B C D E F 10 11 XY",
        "1 2 3 4 5 6 7 8 9 A B C D E F 10 11 10000", // more than 16 bits
        "1 2 3 4 5 6 7 8 9 A B C D E F 10 11 -1",
        "9F 2 3 4 5 6 7 8 9 A B C D E F 10 11 12", // 'a' + 0x9F is NUL
    };
    for (const char* setting : settings) {
        SCOPED_TRACE(setting);
        // Each setting overwrites the one before, so none has to be removed between rounds.
        SetKeySetting(setting);
        EXPECT_EQ(Scrambled("abc"), StoredAbc);
        EXPECT_EQ(UnscrambledW(StoredAbcW), L"abc");
    }
}
