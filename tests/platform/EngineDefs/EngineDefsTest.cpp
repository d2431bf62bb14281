/*
 * Reads engine definitions from the registry through EngineDefs.dll and writes single values back,
 * checking both directions. Most tests have TestEngines make a definition or a name, pass that
 * name to ReadCDef, which fills a fixed-size byte record, and pick the fields out of the record by
 * their offsets. Where zeroing matters the record is first filled with 0xCC, so a byte the read
 * leaves alone shows up. The write test looks at the registry values themselves and then at what
 * the next read gives.
 */
#include "platform/EngineDefs/EngineDefs.h"

#include "support/EngineDefinitions.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <string>

using testing_support::TestEngines;

namespace {

using Record = std::array<unsigned char, EngineDefSize>;

// Reads up to the first zero byte, so the field must hold its terminator; without one the text
// would run on into the bytes behind it.
std::string TextAt(const Record& record, int offset)
{
    return reinterpret_cast<const char*>(record.data() + offset);
}

// Copied byte by byte, because the record is plain bytes and the offset need not suit an int32_t's
// alignment.
std::int32_t WordAt(const Record& record, int offset)
{
    std::int32_t word = 0;
    std::memcpy(&word, record.data() + offset, sizeof word);
    return word;
}

Record Filled(unsigned char byte)
{
    Record record;
    record.fill(byte);
    return record;
}

TEST(EngineDefs, ExportsItsOperationsByName)
{
    // Finds the library only if it is already loaded in this process; it does not load it.
    const HMODULE library = GetModuleHandleA("EngineDefs.dll");
    ASSERT_NE(nullptr, library);
    for (const char* name : {"ReadCDef", "WriteCDefRetries", "WriteCDefTimeout",
                             "WriteCDefEnet1Address"})
        EXPECT_NE(nullptr, GetProcAddress(library, name)) << name;
}

TEST(EngineDefs, ReadsADefinitionIntoItsFieldsAndZeroesTheRest)
{
    TestEngines engines;
    const std::string name = engines.Define("10.0.0.5", "10.0.0.6", 22001, 3, 2500);
    Record record = Filled(0xCC);
    EXPECT_EQ(1, ReadCDef(name.c_str(), record.data()));
    EXPECT_EQ("10.0.0.5", TextAt(record, EngineDefPrimaryAddress));
    EXPECT_EQ("10.0.0.6", TextAt(record, EngineDefBackupAddress));
    EXPECT_EQ(22001, WordAt(record, EngineDefPort));
    EXPECT_EQ(3, WordAt(record, EngineDefRetry));
    EXPECT_EQ(2500, WordAt(record, EngineDefTimeout));

    // Every other byte is zero.
    Record expected{};
    // Eight is the length of each address without its terminator. The zero that follows comes from
    // the cleared record and so is part of what is expected.
    std::memcpy(expected.data() + EngineDefPrimaryAddress, "10.0.0.5", 8);
    std::memcpy(expected.data() + EngineDefBackupAddress, "10.0.0.6", 8);
    // Eight bytes cover two words, the port and the retry count. The numbers are taken from the
    // record itself since their values were checked above; this comparison is about the bytes
    // around them.
    std::memcpy(expected.data() + EngineDefPort, record.data() + EngineDefPort, 8);
    std::memcpy(expected.data() + EngineDefTimeout, record.data() + EngineDefTimeout, 4);
    EXPECT_EQ(expected, record);
}

// A definition is read as the registry holds it now: after its values
// change, once it is removed, and once it is made again.
TEST(EngineDefs, ReadsADefinitionAsItIsNow)
{
    TestEngines engines;
    const std::string name = engines.Define("10.0.0.5", "", 1, 2, 3);
    // Port 1 marks the step that reads the definition as Define left it. A null address removes
    // the definition, and the other steps store new values under the same name.
    const struct {
        const char* What;
        const char* Address; // null: the definition is removed
        std::int32_t Port;
    } steps[] = {
        {"as defined", "10.0.0.5", 1},
        {"changed", "10.0.0.7", 4},
        {"removed", nullptr, 0},
        {"made again", "10.0.0.9", 5},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.What);
        if (step.Address == nullptr)
            TestEngines::Remove(name);
        else if (step.Port != 1)
            TestEngines::Store(name, step.Address, "", static_cast<std::uint32_t>(step.Port), 2, 3);
        // A fresh record for each step, so nothing from the read before can pass for an answer.
        // After the removal the 0xCC bytes must have become an empty address and port 0.
        Record record = Filled(0xCC);
        EXPECT_EQ(step.Address != nullptr ? 1 : 0, ReadCDef(name.c_str(), record.data()));
        EXPECT_EQ(step.Address != nullptr ? step.Address : "",
                  TextAt(record, EngineDefPrimaryAddress));
        EXPECT_EQ(step.Port, WordAt(record, EngineDefPort));
    }
}

TEST(EngineDefs, NamesAreFoundWithoutRegardToCase)
{
    TestEngines engines;
    const std::string name = engines.Define("host", "", 1, 2, 3);
    // The name is changed to upper case only for the read. Each character goes through unsigned
    // char because toupper is undefined for negative values.
    std::string upper = name;
    for (char& c : upper)
        c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    Record record{};
    EXPECT_EQ(1, ReadCDef(upper.c_str(), record.data()));
    EXPECT_EQ("host", TextAt(record, EngineDefPrimaryAddress));
}

TEST(EngineDefs, AnUnknownEngineReadsAsAZeroRecord)
{
    TestEngines engines;
    const std::string name = engines.Name();
    // A name with no definition, an empty name and a null one get the same answer: 0, with the
    // whole record cleared instead of left at 0xCC.
    for (const char* engine : {name.c_str(), "", static_cast<const char*>(nullptr)}) {
        Record record = Filled(0xCC);
        EXPECT_EQ(0, ReadCDef(engine, record.data()));
        EXPECT_EQ(Record{}, record);
    }
    // The record may be null as well when the engine is unknown.
    EXPECT_EQ(0, ReadCDef(name.c_str(), nullptr));
}

TEST(EngineDefs, AnAddressLongerThanItsFieldIsCutToTheField)
{
    TestEngines engines;
    // One address is too long and the other just fits: of 300 characters 255 are kept, and the 255
    // of the backup address come back whole. If the cut dropped the terminator, TextAt would read
    // past the field.
    const std::string name = engines.Define(std::string(300, 'a'), std::string(255, 'b'), 0, 0, 0);
    Record record{};
    ReadCDef(name.c_str(), record.data());
    EXPECT_EQ(std::string(255, 'a'), TextAt(record, EngineDefPrimaryAddress));
    EXPECT_EQ(std::string(255, 'b'), TextAt(record, EngineDefBackupAddress));
}

// A value of another type under the address's name gives no text, and
// leaves none of its bytes in the field.
TEST(EngineDefs, AnAddressOfAnotherTypeLeavesItsFieldZero)
{
    TestEngines engines;
    const std::string name = engines.Define("10.0.0.5", "", 0, 0, 0);
    const std::string key = "SOFTWARE\\Vantik\\Control Engines\\" + name;
    const DWORD word = 0x41414141;
    // Replaces the text that Define stored under this name with a number whose bytes are all
    // nonzero, so any that reached the field would show.
    ASSERT_EQ(ERROR_SUCCESS, RegSetKeyValueA(HKEY_LOCAL_MACHINE, key.c_str(), "Address", REG_DWORD,
                                             &word, sizeof word));
    Record record = Filled(0xCC);
    EXPECT_EQ(1, ReadCDef(name.c_str(), record.data()));
    // The backup address is empty and the three numbers are 0, so the whole record must be zero,
    // although the definition exists and the read returns 1.
    EXPECT_EQ(Record{}, record);
}

TEST(EngineDefs, WritesStoreTheValuesThatTheNextReadGives)
{
    TestEngines engines;
    // Only a name is made here, not a definition: the writes have to create what they need.
    const std::string name = engines.Name();
    EXPECT_EQ(1, WriteCDefEnet1Address(name.c_str(), "192.168.1.20"));
    EXPECT_EQ(1, WriteCDefRetries(name.c_str(), 7));
    EXPECT_EQ(1, WriteCDefTimeout(name.c_str(), -1));
    EXPECT_EQ("192.168.1.20", TestEngines::Text(name, "Address"));
    EXPECT_EQ(7, TestEngines::Number(name, "Retry"));
    // The registry holds an unsigned 32-bit number, so -1 is stored as 0xFFFFFFFF and comes back
    // as -1 when read as an int32_t.
    EXPECT_EQ(0xFFFFFFFF, TestEngines::Number(name, "TimeOut"));

    Record record{};
    EXPECT_EQ(1, ReadCDef(name.c_str(), record.data()));
    EXPECT_EQ("192.168.1.20", TextAt(record, EngineDefPrimaryAddress));
    EXPECT_EQ(7, WordAt(record, EngineDefRetry));
    EXPECT_EQ(-1, WordAt(record, EngineDefTimeout));

    // A later write replaces the value; a null address stores the empty text.
    EXPECT_EQ(1, WriteCDefRetries(name.c_str(), 2));
    EXPECT_EQ(1, WriteCDefEnet1Address(name.c_str(), nullptr));
    // Reads into the record used before, so the old address must be overwritten by the empty one.
    ReadCDef(name.c_str(), record.data());
    EXPECT_EQ(2, WordAt(record, EngineDefRetry));
    EXPECT_EQ("", TextAt(record, EngineDefPrimaryAddress));
}

// An empty name and a null one are both refused with 0 by each of the three writes.
TEST(EngineDefs, WritesWithoutANameStoreNothing)
{
    for (const char* name : {"", static_cast<const char*>(nullptr)}) {
        EXPECT_EQ(0, WriteCDefRetries(name, 1));
        EXPECT_EQ(0, WriteCDefTimeout(name, 1));
        EXPECT_EQ(0, WriteCDefEnet1Address(name, "host"));
    }
}

} // namespace
