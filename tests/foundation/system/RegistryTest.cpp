/*
 * Checks the registry functions against the real registry: values are written under
 * HKEY_CURRENT_USER and read back, and the crash dump settings are looked up under
 * HKEY_LOCAL_MACHINE. Each fixture test works in a key named after itself, which is cleared before
 * and after it, so tests do not see each other's values. Where a test needs an exact type and
 * size, the fixture stores the value with the Windows calls directly. Many buffers and numbers
 * hold marker content before a read, so that a refused read shows as nothing changed. The tests
 * without the fixture use fixed keys and clear them themselves.
 */
#include "foundation/system/Registry.h"

#include "RegistryTestIds.h"
#include "foundation/system/CrashDumps.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr const char* TestsKey = "Software\\Vantik\\Daskel\\Tests";

// A key of this test's own under HKEY_CURRENT_USER, deleted afterwards.
class RegistryValues : public testing::Test {
  protected:
    // GoogleTest constructs the fixture while its test is the current one, so current_test_info is
    // not null here. For DwordRoundTrips the key becomes
    // Software\Vantik\Daskel\Tests\DwordRoundTrips.
    RegistryValues()
        : Key(std::string(TestsKey) + "\\"
              + testing::UnitTest::GetInstance()->current_test_info()->name())
    {
        // Clears what a run that ended before its destructor may have left. Usually there is no
        // such key, so the result is not looked at.
        RegDeleteTreeA(HKEY_CURRENT_USER, Key.c_str());
    }
    ~RegistryValues() override { RegDeleteTreeA(HKEY_CURRENT_USER, Key.c_str()); }

    // Stores a value as it is, whatever its type.
    void StoreRaw(const char* name, DWORD type, const void* data, DWORD size)
    {
        // The key is opened if it exists already, so one test can store several values. A failed
        // ASSERT leaves only this function; the test that called it goes on.
        HKEY key;
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, Key.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr,
                                  &key, nullptr),
                  ERROR_SUCCESS);
        // An EXPECT, not an ASSERT, so that the key is closed even when the value cannot be
        // stored.
        EXPECT_EQ(RegSetValueExA(key, name, 0, type, static_cast<const BYTE*>(data), size),
                  ERROR_SUCCESS);
        RegCloseKey(key);
    }

    const std::string Key;
};

} // namespace

TEST_F(RegistryValues, StringComesBackWithItsNulInABufferOfItsSize)
{
    const char text[] = "C:\\Projects\\Plant.UUI";
    ASSERT_EQ(WriteRegistryString(Key.c_str(), "Project Name", text), 1);
    char buffer[sizeof text];
    // The text takes 22 bytes with its NUL, exactly the buffer's size. Filling the buffer with 'x'
    // first means the last byte can only match if the read put the NUL there.
    std::memset(buffer, 'x', sizeof buffer);
    ASSERT_EQ(ReadRegistryValue(Key.c_str(), "Project Name", buffer, sizeof buffer), 1);
    EXPECT_EQ(std::memcmp(buffer, text, sizeof text), 0);
}

TEST_F(RegistryValues, StringTooLongForTheBufferIsNotRead)
{
    // Eight characters and the NUL need 9 bytes, one more than the buffer has.
    ASSERT_EQ(WriteRegistryString(Key.c_str(), "ClistPos", "12345678"), 1);
    char buffer[8] = "before";
    EXPECT_EQ(ReadRegistryValue(Key.c_str(), "ClistPos", buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "before");
}

TEST_F(RegistryValues, DwordRoundTrips)
{
    ASSERT_EQ(WriteRegistryDword(Key.c_str(), "Width", 0x12345678), 1);
    DWORD value = 0;
    ASSERT_EQ(ReadRegistryDword(Key.c_str(), "Width", &value), 1);
    EXPECT_EQ(value, 0x12345678u);
}

TEST_F(RegistryValues, BinaryIsWrittenAsGiven)
{
    // The zeros at both ends would cut the value short if it were handled as a string, and 0xFE
    // and 0xFF would show a change of sign or character set.
    const unsigned char bytes[] = {0, 1, 0xFE, 0xFF, 0};
    ASSERT_EQ(WriteRegistryBinary(Key.c_str(), "AppPos", bytes, sizeof bytes), 1);
    unsigned char read[16] = {};
    DWORD type = 0;
    DWORD size = sizeof read;
    // Read with the Windows call itself, because the stored type and size are checked too. The
    // size goes in as the capacity, 16, and comes back as the length of the value, 5.
    ASSERT_EQ(
        RegGetValueA(HKEY_CURRENT_USER, Key.c_str(), "AppPos", RRF_RT_ANY, &type, read, &size),
        ERROR_SUCCESS);
    EXPECT_EQ(type, DWORD(REG_BINARY));
    ASSERT_EQ(size, sizeof bytes);
    EXPECT_EQ(std::memcmp(read, bytes, sizeof bytes), 0);
}

TEST_F(RegistryValues, MissingKeyOrValueLeavesTheBufferAlone)
{
    // This makes the key with X in it, so the first pair below fails for its key alone and the
    // second for its value name alone.
    ASSERT_EQ(WriteRegistryDword(Key.c_str(), "X", 1), 1);
    const std::string missingKey = Key + "\\Missing";
    for (const auto& [key, name] : {std::pair{missingKey, "X"}, std::pair{Key, "Y"}}) {
        char buffer[16] = "before";
        EXPECT_EQ(ReadRegistryValue(key.c_str(), name, buffer, sizeof buffer), 0) << key << name;
        EXPECT_STREQ(buffer, "before");
        DWORD value = 77;
        EXPECT_EQ(ReadRegistryDword(key.c_str(), name, &value), 0) << key << name;
        EXPECT_EQ(value, 77u);
    }
}

// A value of any type is read as its bytes; the buffer past them stays as
// it was. Only ReadRegistryDword insists on a number.
TEST_F(RegistryValues, ValuesOfAnyTypeAreReadAsTheirBytes)
{
    const DWORD number = 0x41424344;
    const char bytes[] = {'a', '\0', '\xFF'};
    // With the NUL that the literal adds, this is 9 bytes: two strings, each with its NUL, and the
    // empty string that ends a REG_MULTI_SZ.
    const char list[] = "one\0two\0";
    const char text[] = "1234";
    struct Case {
        const char* name;
        DWORD type;
        // Built with an explicit length, since a NUL inside the data would otherwise end it.
        std::string data;
    };
    const Case cases[] = {
        {"Number", REG_DWORD, std::string(reinterpret_cast<const char*>(&number), sizeof number)},
        {"Bytes", REG_BINARY, std::string(bytes, sizeof bytes)},
        {"Nothing", REG_BINARY, std::string()},
        {"List", REG_MULTI_SZ, std::string(list, sizeof list)},
        {"Text", REG_SZ, std::string(text, sizeof text)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoreRaw(c.name, c.type, c.data.data(), DWORD(c.data.size()));
        char buffer[16];
        std::memset(buffer, 'x', sizeof buffer);
        ASSERT_EQ(ReadRegistryValue(Key.c_str(), c.name, buffer, sizeof buffer), 1);
        EXPECT_EQ(std::string(buffer, c.data.size()), c.data);
        // The bytes behind the value must still be 'x': 13 of them for "Bytes", and all 16 for
        // "Nothing", whose read succeeds without storing a byte.
        EXPECT_EQ(std::string(buffer + c.data.size(), sizeof buffer - c.data.size()),
                  std::string(sizeof buffer - c.data.size(), 'x'));
    }
    // "Text" holds digits, yet it is refused rather than converted.
    for (const char* name : {"Text", "Bytes"}) {
        DWORD value = 77;
        EXPECT_EQ(ReadRegistryDword(Key.c_str(), name, &value), 0) << name;
        EXPECT_EQ(value, 77u) << name;
    }
}

// A value that does not fit the buffer is not read at all; one that fills it
// exactly is.
TEST_F(RegistryValues, ValueLargerThanTheBufferIsNotRead)
{
    const DWORD number = 0x41424344;
    const unsigned char bytes[] = {1, 2, 3, 4, 5, 6, 7, 8};
    StoreRaw("Number", REG_DWORD, &number, sizeof number);
    StoreRaw("Bytes", REG_BINARY, bytes, sizeof bytes);
    struct Case {
        const char* name;
        const void* data;
        DWORD size;
        int result;
    };
    // Each value is tried one byte short and at its exact size: a DWORD needs 4 bytes, the binary
    // value 8.
    const Case cases[] = {
        {"Number", &number, 3, 0},
        {"Number", &number, 4, 1},
        {"Bytes", bytes, 7, 0},
        {"Bytes", bytes, 8, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " in " + std::to_string(c.size));
        std::vector<char> buffer(c.size, '\xEE');
        const std::vector<char> before = buffer;
        EXPECT_EQ(ReadRegistryValue(Key.c_str(), c.name, buffer.data(), c.size), c.result);
        if (c.result == 1)
            EXPECT_EQ(std::memcmp(buffer.data(), c.data, c.size), 0);
        else
            EXPECT_EQ(buffer, before);
    }
}

TEST_F(RegistryValues, ExpandableStringIsReadAsStored)
{
    const char text[] = "%PROGRAMDATA%\\Vantik";
    StoreRaw("Folder", REG_EXPAND_SZ, text, sizeof text);
    char buffer[64] = "";
    ASSERT_EQ(ReadRegistryValue(Key.c_str(), "Folder", buffer, sizeof buffer), 1);
    EXPECT_STREQ(buffer, text);
}

// A string stored without its NUL is terminated when read, and refused when
// the buffer has no room for the NUL.
TEST_F(RegistryValues, StringStoredWithoutNulIsTerminated)
{
    // The size of 3 leaves out the literal's NUL, so the stored string has none.
    StoreRaw("HdlPos", REG_SZ, "abc", 3);
    char buffer[8];
    std::memset(buffer, 'x', sizeof buffer);
    ASSERT_EQ(ReadRegistryValue(Key.c_str(), "HdlPos", buffer, sizeof buffer), 1);
    EXPECT_STREQ(buffer, "abc");
    // The three characters would fit, but with the NUL the read needs 4 bytes.
    char exact[3] = {'x', 'x', 'x'};
    EXPECT_EQ(ReadRegistryValue(Key.c_str(), "HdlPos", exact, sizeof exact), 0);
    EXPECT_EQ(std::string(exact, 3), "xxx");
}

TEST(RegistryValuesById, NamesComeFromTheStringTable)
{
    // Must equal the string-table text of IDS_TEST_REG_KEY. Values are written by id and first
    // read by these literal names, which works only if the ids led to the same key and value
    // names.
    const char* key = "Software\\Vantik\\Daskel\\Tests\\Registry by id";
    RegDeleteTreeA(HKEY_CURRENT_USER, key);
    ASSERT_EQ(WriteRegistryStringById(IDS_TEST_REG_KEY, IDS_TEST_REG_TEXT_VALUE, "Plant.UUI"), 1);
    ASSERT_EQ(WriteRegistryDwordById(IDS_TEST_REG_KEY, IDS_TEST_REG_NUMBER_VALUE, 1), 1);

    char text[16] = "";
    EXPECT_EQ(ReadRegistryValue(key, "Project Name", text, sizeof text), 1);
    EXPECT_STREQ(text, "Plant.UUI");
    DWORD number = 0;
    EXPECT_EQ(ReadRegistryDword(key, "Maximized", &number), 1);
    EXPECT_EQ(number, 1u);

    char byId[16] = "";
    EXPECT_EQ(ReadRegistryValueById(IDS_TEST_REG_KEY, IDS_TEST_REG_TEXT_VALUE, byId, sizeof byId),
              1);
    EXPECT_STREQ(byId, "Plant.UUI");
    DWORD numberById = 0;
    EXPECT_EQ(ReadRegistryDwordById(IDS_TEST_REG_KEY, IDS_TEST_REG_NUMBER_VALUE, &numberById), 1);
    EXPECT_EQ(numberById, 1u);
    RegDeleteTreeA(HKEY_CURRENT_USER, key);
}

// Works on the key that SetUpCrashDumps writes, so the test needs the right to change
// HKEY_LOCAL_MACHINE. The key is deleted first so that the values found can only come from this
// call.
TEST(CrashDumps, LocalDumpSettingsAreWritten)
{
    RegDeleteTreeA(HKEY_LOCAL_MACHINE, CrashDumpKey);
    SetUpCrashDumps();
    DWORD number = 0;
    DWORD size = sizeof number;
    EXPECT_EQ(RegGetValueA(HKEY_LOCAL_MACHINE, CrashDumpKey, "DumpCount", RRF_RT_REG_DWORD, nullptr,
                           &number, &size),
              ERROR_SUCCESS);
    EXPECT_EQ(number, 2u);
    // Set back to 0, since both values are 2 and the number just read would otherwise pass for
    // this one.
    number = 0;
    EXPECT_EQ(RegGetValueA(HKEY_LOCAL_MACHINE, CrashDumpKey, "DumpType", RRF_RT_REG_DWORD, nullptr,
                           &number, &size),
              ERROR_SUCCESS);
    EXPECT_EQ(number, 2u);
    char folder[128] = "";
    size = sizeof folder;
    // RRF_NOEXPAND hands back the text as stored, with %PROGRAMDATA% still in it. The size is in
    // and out, so it was set to the folder buffer's capacity before the call.
    EXPECT_EQ(RegGetValueA(HKEY_LOCAL_MACHINE, CrashDumpKey, "DumpFolder",
                           RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND, nullptr, folder, &size),
              ERROR_SUCCESS);
    EXPECT_STREQ(folder, "%PROGRAMDATA%\\Vantik\\Orvento\\Daskel\\Configurator\\Basic");
    RegDeleteTreeA(HKEY_LOCAL_MACHINE, CrashDumpKey);
}
