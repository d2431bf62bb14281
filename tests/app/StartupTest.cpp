// The start-up steps before the application runs: the per-user key and its
// one-time migration, the main frame's first show command and the check of
// the strategy-database library's release. Each test works on keys of its
// own under HKEY_CURRENT_USER, deleted afterwards.

#include "app/Startup.h"

#include "support/MessageBoxRecorder.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// A registry value as its type and raw bytes. Equality compares both, so the same bytes under
// another type count as different.
struct TStoredValue {
    DWORD Type;
    std::string Bytes;
    bool operator==(const TStoredValue&) const = default;
};

// Found by GoogleTest through argument-dependent lookup when a comparison fails. Only the size is
// printed, so two values of equal type and length look alike in the message even though their
// bytes differ.
void PrintTo(const TStoredValue& value, std::ostream* out)
{
    *out << "type " << value.Type << ", " << value.Bytes.size() << " bytes";
}

using TKeyValues = std::map<std::string, TStoredValue>;

// The terminator is part of the stored data of a REG_SZ value, so "ab" gives three bytes. Without
// it the comparison with what is read back would fail.
TStoredValue Text(const std::string& text) { return {REG_SZ, text + '\0'}; }
TStoredValue Dword(DWORD value)
{
    // Takes the number's bytes as they lie in memory: 42 becomes 2A 00 00 00.
    return {REG_DWORD, std::string(reinterpret_cast<const char*>(&value), sizeof value)};
}

// Follows the current directory at the time of the call, so a test must not change directory
// between CreateRegistryHive and the comparison.
std::string SymbolFactoryFolder()
{
    char folder[MAX_PATH] = "";
    GetCurrentDirectoryA(MAX_PATH, folder);
    return std::string(folder) + "\\SymbolFactory";
}

// Gives each test a root key named by process id and test name, so that parallel runs do not meet.
// The new key and the former one are siblings below it, and deleting the root removes both.
class StartupKeys : public testing::Test {
  protected:
    StartupKeys()
        : Root("Software\\DaskelTests\\Startup" + std::to_string(GetCurrentProcessId()) + "_"
               + testing::UnitTest::GetInstance()->current_test_info()->name()),
          Key(Root + "\\Start up"), Former(Root + "\\Former")
    {
        // Clears what an interrupted run with the same process id may have left, since the tests
        // depend on which keys exist at the start.
        RegDeleteTreeA(HKEY_CURRENT_USER, Root.c_str());
    }
    ~StartupKeys() override { RegDeleteTreeA(HKEY_CURRENT_USER, Root.c_str()); }

    // Creates the key if needed and sets the given values, leaving others in place; an empty map
    // just makes the key exist. It returns void because ASSERT_EQ requires that, and a failed
    // assertion leaves this helper but not the calling test.
    static void Store(const std::string& key, const TKeyValues& values)
    {
        HKEY handle;
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr,
                                  &handle, nullptr),
                  ERROR_SUCCESS);
        for (const auto& [name, value] : values)
            EXPECT_EQ(RegSetValueExA(handle, name.c_str(), 0, value.Type,
                                     reinterpret_cast<const BYTE*>(value.Bytes.data()),
                                     DWORD(value.Bytes.size())),
                      ERROR_SUCCESS);
        RegCloseKey(handle);
    }

    // Everything the key holds, read by name with the size asked first.
    static TKeyValues Values(const std::string& key)
    {
        // A key that is missing and one without values both give an empty map, so an empty result
        // alone does not show that the key is absent.
        TKeyValues values;
        HKEY handle;
        if (RegOpenKeyExA(HKEY_CURRENT_USER, key.c_str(), 0, KEY_READ, &handle) != ERROR_SUCCESS)
            return values;
        for (DWORD index = 0;; ++index) {
            char name[256];
            // Reset on each round, because RegEnumValueA replaces the buffer size with the length
            // of the name it found.
            DWORD nameLength = sizeof name;
            // Any error ends the loop, not just the end of the values, so names must fit into 255
            // characters and the terminator.
            if (RegEnumValueA(handle, index, name, &nameLength, nullptr, nullptr, nullptr, nullptr)
                != ERROR_SUCCESS)
                break;
            DWORD type = 0;
            DWORD size = 0;
            RegQueryValueExA(handle, name, nullptr, &type, nullptr, &size);
            std::string bytes(size, '\0');
            RegQueryValueExA(handle, name, nullptr, &type, reinterpret_cast<BYTE*>(bytes.data()),
                             &size);
            values[name] = {type, bytes};
        }
        RegCloseKey(handle);
        return values;
    }

    // Must stay declared before Key and Former: members are initialised in declaration order, and
    // both are built from it.
    const std::string Root;
    const std::string Key;
    const std::string Former;
};

} // namespace

TEST_F(StartupKeys, FirstStartWithoutFormerKeyHoldsOnlyTheSymbolFactory)
{
    MessageBoxRecorder boxes;
    EXPECT_TRUE(CreateRegistryHive(Key, Former.c_str()));
    EXPECT_EQ(Values(Key), (TKeyValues{{"SymFac", Text(SymbolFactoryFolder())}}));
    EXPECT_TRUE(boxes.Calls().empty());
}

// The project last open and the recent projects stay behind; everything
// else comes over whole, a value larger than 1 KB and those after it too.
TEST_F(StartupKeys, FirstStartTakesOverTheFormerSettings)
{
    // 1500 bytes put the value over 1 KB. The pattern i * 7, cut to a byte, repeats only after 256
    // bytes (index 37 gives 259, stored as 3), so a shifted or partly filled copy shows up.
    std::string font(1500, '\0');
    for (std::size_t i = 0; i < font.size(); ++i)
        font[i] = char(i * 7);
    const TStoredValue bigFont{REG_BINARY, font};
    // The map sorts by name, so Store writes AlarmFont first and the small values after it,
    // whatever the order here.
    Store(Former,
          {{"Project Name", Text("C:\\Plant\\Line1.UUI")},
           {"MRU0", Text("C:\\Plant\\Line2.UUI")},
           {"Maximized", Dword(1)},
           {"AlarmFont", bigFont},
           {"ToolBarX", Dword(42)}});
    MessageBoxRecorder boxes;
    EXPECT_TRUE(CreateRegistryHive(Key, Former.c_str()));
    // Compares the whole key, so a value left out fails the test just as one wrongly carried over
    // does.
    EXPECT_EQ(Values(Key),
              (TKeyValues{{"Maximized", Dword(1)},
                          {"AlarmFont", bigFont},
                          {"ToolBarX", Dword(42)},
                          {"SymFac", Text(SymbolFactoryFolder())}}));
    EXPECT_TRUE(boxes.Calls().empty());
}

TEST_F(StartupKeys, AnExistingKeyIsNeitherMigratedAgainNorGivenTheSymbolFactory)
{
    // The path differs from the one a first start would store, so overwriting it would be noticed.
    const TKeyValues earlier{{"SymFac", Text("D:\\Elsewhere\\SymbolFactory")}};
    Store(Key, earlier);
    Store(Former, {{"Maximized", Dword(1)}});
    EXPECT_TRUE(CreateRegistryHive(Key, Former.c_str()));
    EXPECT_EQ(Values(Key), earlier);
}

// A volatile parent takes no lasting key below it.
TEST_F(StartupKeys, AKeyThatCannotBeCreatedIsReported)
{
    HKEY parent;
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, Root.c_str(), 0, nullptr, REG_OPTION_VOLATILE,
                              KEY_WRITE, nullptr, &parent, nullptr),
              ERROR_SUCCESS);
    // Closing the handle does not remove a volatile key; it stays until it is deleted or its hive
    // is unloaded, so the parent is still there for the call below.
    RegCloseKey(parent);
    MessageBoxRecorder boxes;
    EXPECT_FALSE(CreateRegistryHive(Key, Former.c_str()));
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].Text, L"Failed to create Daskel Registry Hive");
    EXPECT_EQ(boxes.Calls()[0].Caption, L"Daskel Configurator");
    EXPECT_EQ(boxes.Calls()[0].Flags & MB_ICONMASK, UINT(MB_ICONSTOP));
    EXPECT_TRUE(Values(Key).empty());
}

TEST_F(StartupKeys, MaximizedDecidesTheFirstShowCommand)
{
    struct Case {
        // Without a number the value is not stored at all, which is a different case from a stored
        // 0.
        std::optional<DWORD> Maximized;
        int Caller;
        int Expected;
    };
    // With no value or 0 the caller's command is kept. Any other number, 7 as well as 1, gives
    // SW_SHOWMAXIMIZED, even over a caller's SW_SHOWMINNOACTIVE.
    const Case cases[] = {
        {std::nullopt, SW_SHOWNORMAL, SW_SHOWNORMAL},
        {std::nullopt, SW_SHOWMINNOACTIVE, SW_SHOWMINNOACTIVE},
        {0, SW_SHOWDEFAULT, SW_SHOWDEFAULT},
        {1, SW_SHOWNORMAL, SW_SHOWMAXIMIZED},
        {7, SW_SHOWMINNOACTIVE, SW_SHOWMAXIMIZED},
    };
    for (const Case& c : cases) {
        // Store only adds values, so without this a case could still see the Maximized of the one
        // before it.
        RegDeleteTreeA(HKEY_CURRENT_USER, Key.c_str());
        Store(Key, {});
        // Tests whether a number is present, not whether it is nonzero, so the 0 case is stored
        // too.
        if (c.Maximized)
            Store(Key, {{"Maximized", Dword(*c.Maximized)}});
        EXPECT_EQ(StartupShowCommand(c.Caller, TStartupKey(Key)), c.Expected)
            << (c.Maximized ? int(*c.Maximized) : -1) << " " << c.Caller;
    }
}

// Any release text but the expected one stops the start with a message that
// names both; a release that cannot be read is named by the library's file,
// however long its path.
TEST(StrategyLibraryRelease, OnlyTheExpectedReleaseLetsTheStartGoOn)
{
    const std::wstring before = L"The system has loaded the wrong version of PelCdb.dll.\n\n";
    const std::wstring after = L" was loaded but R10.5b was expected. The version must match for "
                               L"Daskel to continue loading.\n\nReinstall Daskel and try again.";
    // 3 + 230 characters, and 244 once "\\PelCdb.dll" is added: a long path that must still appear
    // uncut in the message.
    const std::string deepFolder = "C:\\" + std::string(230, 'd');
    struct Case {
        const char* Loaded;
        std::string File;
        // What the message is expected to name; no text means that the release is accepted and no
        // message may appear.
        std::optional<std::wstring> Named;
    };
    const Case cases[] = {
        {"R10.5b", "C:\\Daskel\\PelCdb.dll", std::nullopt},
        {"R10.5a", "C:\\Daskel\\PelCdb.dll", L"R10.5a"},
        {"", "C:\\Daskel\\PelCdb.dll", L"C:\\Daskel\\PelCdb.dll"},
        {"", "pelcdb.dll", L"pelcdb.dll"},
        {"", deepFolder + "\\PelCdb.dll",
         std::wstring(deepFolder.begin(), deepFolder.end()) + L"\\PelCdb.dll"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Loaded) + " " + c.File);
        MessageBoxRecorder boxes;
        // The expected result comes from Named, so a case cannot ask for success and a message at
        // once.
        EXPECT_EQ(CheckStrategyDllVersion(c.Loaded, c.File), !c.Named);
        if (!c.Named) {
            EXPECT_TRUE(boxes.Calls().empty());
            continue;
        }
        // Has to stop the test on failure, as the lines below index the first call.
        ASSERT_EQ(boxes.Calls().size(), 1u);
        EXPECT_EQ(boxes.Calls()[0].Text, before + *c.Named + after);
        EXPECT_EQ(boxes.Calls()[0].Caption, L"Fatal Error");
        EXPECT_EQ(boxes.Calls()[0].Flags & MB_ICONMASK, UINT(MB_ICONSTOP));
    }
}

// The program and its tests load the strategy-database library beside them.
TEST(StrategyLibraryRelease, TheLoadedLibraryIsOfTheExpectedRelease)
{
    MessageBoxRecorder boxes;
    // No release text is passed in, so the outcome depends on the real library, unlike the table
    // of made-up releases above.
    EXPECT_TRUE(CheckStrategyDllVersion());
    EXPECT_TRUE(boxes.Calls().empty());
}
