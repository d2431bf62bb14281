// The PC port: its choice tables and their families of operations, the
// address tables by port kind, the INI reader, and the read-only record with
// its version gates, cut short or damaged.

#include "foundation/streams/FileVersion.h"
#include "owl/Except.h"
#include "tags/PCPort.h"

#include "support/FileVersionFixtures.h"
#include "support/StreamBytes.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace testing_support;

namespace {

// The address 0x2E0 is the third entry of the card table, which an Arcnet port uses, and the
// re-enable index 1 stands for 3.0 seconds. The baud rate of a new port, 115200, is not the entry
// that DefaultBaudIndex names, which is 38400.
TEST(PCPort, Defaults)
{
    const TPCPort port;
    EXPECT_EQ(port.GetPortKind(), TPCPort::Arcnet);
    EXPECT_EQ(port.GetPortMode(), TPCPort::Binary);
    EXPECT_FALSE(port.IsCustomPort());
    EXPECT_EQ(port.GetAddress(), 0x2E0);
    EXPECT_EQ(port.GetMemoryAddress(), 0xD000);
    EXPECT_EQ(port.GetBaud(), 115200);
    EXPECT_FLOAT_EQ(port.GetTimeout(), 0.5f);
    // The text has three decimals and is padded with spaces to six characters, so 0.5 gains a
    // leading space while 10.0 would fill the width as "10.000".
    EXPECT_STREQ(port.GetTimeoutText(), " 0.500");
    EXPECT_EQ(port.GetRetry(), 1);
    EXPECT_EQ(port.GetEnableRetryIndex(), 1);
    EXPECT_FLOAT_EQ(port.GetEnableRetryTime(), 3.0f);
    EXPECT_STREQ(port.GetNetworkServerNode(), "");
    EXPECT_STREQ(port.GetNetworkBackupNode(), "");
    EXPECT_EQ(port.IsA(), 10984);
    EXPECT_STREQ(port.NameOf(), "TPCPort");
    // IsEqual answers false even for the port itself, so a test of copying has to compare member
    // by member, as the clone test does.
    EXPECT_FALSE(port.IsEqual(port));
}

// One table: its count, and the text id and value of each entry.
struct TTableCase {
    const char* Name;
    // Taken from the port's own count function, then checked against the number of expected text
    // ids before those are indexed.
    int Count;
    std::function<int(int)> TextId;
    // The wrapper returns double, so table functions with whatever numeric result can share one
    // loop, whole addresses and fractional seconds alike.
    std::function<double(int)> Value;
    std::vector<int> TextIds;
    std::vector<double> Values;
};

// Walks each table by index and then asks just outside it. The entry order matters as much as the
// values, because position i in the expected lists is the index given to the port.
TEST(PCPort, ChoiceTables)
{
    // The text ids are not simply consecutive: the baud rates go from 47 for 38400 to 49 for
    // 76800. The re-enable times share ids 36 to 39 with the last four timeouts, since both name
    // 1, 3, 10 and 30 seconds.
    const TTableCase cases[] = {
        {"port kinds",
         TPCPort::PortKindCount(),
         TPCPort::PortKindTextId,
         TPCPort::PortKindValue,
         {3, 4, 51, 52, 15055},
         {0, 1, 2, 3, 4}},
        {"port modes",
         TPCPort::PortModeCount(),
         TPCPort::PortModeTextId,
         TPCPort::PortModeValue,
         {53, 54},
         {0, 1}},
        {"memory addresses",
         TPCPort::MemoryAddressCount(),
         TPCPort::MemoryAddressTextId,
         TPCPort::MemoryAddressValue,
         {25, 26, 27, 28, 29, 30, 31, 32, 33},
         {0xC000, 0xC400, 0xC800, 0xCC00, 0xD000, 0xD400, 0xD800, 0xDC00, 0xE000}},
        {"baud rates",
         TPCPort::BaudCount(),
         TPCPort::BaudTextId,
         TPCPort::BaudValue,
         {40, 41, 42, 43, 44, 45, 46, 47, 49, 50},
         {300, 600, 1200, 2400, 4800, 9600, 19200, 38400, 76800, 115200}},
        {"timeouts",
         TPCPort::TimeoutCount(),
         TPCPort::TimeoutTextId,
         TPCPort::TimeoutValue,
         {34, 35, 36, 37, 38, 39},
         {0.2, 0.5, 1.0, 3.0, 10.0, 30.0}},
        {"re-enable times",
         TPCPort::EnableRetryCount(),
         TPCPort::EnableRetryTextId,
         TPCPort::EnableRetryValue,
         {36, 37, 38, 39},
         {1.0, 3.0, 10.0, 30.0}},
    };
    for (const TTableCase& test : cases) {
        SCOPED_TRACE(test.Name);
        // Has to stop the test on a mismatch, because the loop below runs to the port's count and
        // would index past the expected vectors.
        ASSERT_EQ(test.Count, static_cast<int>(test.TextIds.size()));
        for (int i = 0; i < test.Count; ++i) {
            EXPECT_EQ(test.TextId(i), test.TextIds[static_cast<std::size_t>(i)]) << i;
            // The tolerance is for fractions such as 0.2, which as a float widened to double is
            // off by about 3e-9.
            EXPECT_NEAR(test.Value(i), test.Values[static_cast<std::size_t>(i)], 1e-6) << i;
        }
        // One below the first index, one past the last, and both ends of int, where arithmetic on
        // the index before the range check could overflow.
        for (int outside : {-1, test.Count, INT_MAX, INT_MIN}) {
            EXPECT_EQ(test.TextId(outside), TPCPort::NoTextId) << outside;
            EXPECT_EQ(test.Value(outside), TPCPort::NoValue) << outside;
        }
    }
    // Entry 7 of the baud table. It is also the rate a Windows COM port ends up with when its INI
    // section gives no Baud, as the Com5 section shows.
    EXPECT_EQ(TPCPort::BaudValue(TPCPort::DefaultBaudIndex()), 38400);
}

// Builds a port and gives it its kind before the custom flag, since kind and flag together decide
// which address table applies. It uses EXPECT because a gtest ASSERT cannot return from a function
// with a result, so a refused kind is reported and the port is still returned.
std::unique_ptr<TPCPort> PortOfKind(int kind, bool custom = false)
{
    auto port = std::make_unique<TPCPort>();
    EXPECT_TRUE(port->SetPortKind(kind));
    // The flag is left alone when not wanted rather than set to false: on an adapter card,
    // clearing it moves the address to 0x348.
    if (custom)
        port->SetCustomPort(true);
    return port;
}

// Collects the values at indices 0 to count - 1 so that a whole table compares in one check. The
// count may be larger than AddressCount, as for a Windows COM port, which reports 4 but answers
// for more.
std::vector<int> Addresses(const TPCPort& port, int count)
{
    std::vector<int> values;
    for (int i = 0; i < count; ++i)
        values.push_back(port.AddressValue(i));
    return values;
}

// In table order: the tests use the position in this list as the index into the port's table and
// to match text ids, so sorting or inserting changes what they check.
const std::vector<int> CardAddresses = {0x260, 0x290, 0x2E0, 0x2F0, 0x300, 0x350, 0x380, 0x3E0};
// In COM port order, not by value: 0x2F8 at index 1 is COM2 and 0x248 at index 4 is COM5.
const std::vector<int> ComAddresses = {0x3F8, 0x2F8, 0x348, 0x340, 0x248, 0x240};

// Checks for each kind, with and without the custom flag, what the port counts, what it answers by
// index and what SetAddress takes. The custom flag swaps the COM table for the card table but
// leaves the count of the kind unchanged.
TEST(PCPort, AddressTablesByPortKind)
{
    struct TCase {
        int Kind;
        bool Custom;
        // What AddressCount reports. It can be smaller than the number of addresses the port
        // answers for: 4 against 6 or 8 for a Windows COM port.
        int Count;
        // The addresses AddressValue gives from index 0 on; the index just past them must give
        // NoValue.
        std::vector<int> Offered;
        int FirstTextId;
        // A count for the adapter card alone, 8 with the flag set or clear; the other kinds answer
        // -1.
        int CustomCount;
    };
    const TCase cases[] = {
        {TPCPort::Arcnet, false, 8, CardAddresses, 5, -1},
        {TPCPort::AdapterCard, false, 6, ComAddresses, 13, 8},
        {TPCPort::AdapterCard, true, 6, CardAddresses, 5, 8},
        {TPCPort::IsaDirect, false, 6, ComAddresses, 13, -1},
        {TPCPort::IsaDirect, true, 6, CardAddresses, 5, -1},
        // Four COM ports offered; the addresses of all six taken.
        {TPCPort::WinComPort, false, 4, ComAddresses, 13, -1},
        {TPCPort::WinComPort, true, 4, CardAddresses, 5, -1},
        {TPCPort::Mds, false, -1, {}, TPCPort::NoTextId, -1},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(testing::Message() << test.Kind << (test.Custom ? " custom" : ""));
        const auto port = PortOfKind(test.Kind, test.Custom);
        EXPECT_EQ(port->AddressCount(), test.Count);
        EXPECT_EQ(port->CustomAddressCount(), test.CustomCount);
        const int offered = static_cast<int>(test.Offered.size());
        EXPECT_EQ(Addresses(*port, offered), test.Offered);
        // The limit is the length of the table behind the port, not AddressCount: on a Windows COM
        // port index 4 still gives 0x248 and index 6 is the first without a value.
        EXPECT_EQ(port->AddressValue(offered), TPCPort::NoValue);
        EXPECT_EQ(port->AddressTextId(offered), TPCPort::NoTextId);
        EXPECT_EQ(port->AddressValue(-1), TPCPort::NoValue);
        EXPECT_EQ(port->AddressTextId(0), test.FirstTextId);
        // Every offered address is taken and named; nothing else is.
        for (int i = 0; i < offered; ++i) {
            EXPECT_TRUE(port->SetAddress(test.Offered[static_cast<std::size_t>(i)]));
            // The port finds the current text id from the address it holds. The match with index i
            // works because no address occurs twice in a table.
            EXPECT_EQ(port->CurrentAddressTextId(), port->AddressTextId(i));
        }
        // Skips the MDS port, which has no table and answers true to an address it does not take;
        // its own test covers that.
        if (offered > 0) {
            const int kept = port->GetAddress();
            EXPECT_FALSE(port->SetAddress(0x123));
            EXPECT_EQ(port->GetAddress(), kept);
        }
    }
}

// 0x260 is a card address and 0x123 is in neither table, yet both calls return true and store
// nothing. For this kind a true result does not tell a caller that the address changed.
TEST(PCPort, AnMdsPortKeepsItsAddressAndReportsSuccess)
{
    const auto port = PortOfKind(TPCPort::Mds);
    const int before = port->GetAddress();
    EXPECT_TRUE(port->SetAddress(0x260));
    EXPECT_TRUE(port->SetAddress(0x123));
    EXPECT_EQ(port->GetAddress(), before);
}

// The six COM ports have the text ids 19 to 24 in table order. The names cover all six although a
// Windows COM port counts only four addresses.
TEST(PCPort, ComPortNames)
{
    const auto com = PortOfKind(TPCPort::WinComPort);
    EXPECT_EQ(TPCPort::ComPortCount(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(com->ComPortTextId(i), 19 + i) << i;
    EXPECT_EQ(com->ComPortTextId(6), TPCPort::NoTextId);
    EXPECT_EQ(com->ComPortTextId(-1), TPCPort::NoTextId);
    ASSERT_TRUE(com->SetAddress(0x2F8));
    // 0x2F8 is entry 1 of the COM table, hence 19 + 1 = 20.
    EXPECT_EQ(com->CurrentComPortTextId(), 20);
    // Index 0 is valid for a COM table, so the missing id here comes from the kind of port and not
    // from the index.
    EXPECT_EQ(PortOfKind(TPCPort::Arcnet)->ComPortTextId(0), TPCPort::NoTextId);
    EXPECT_EQ(PortOfKind(TPCPort::Mds)->ComPortTextId(0), TPCPort::NoTextId);

    // With the custom flag the port stands on a card address, 0x260, which has no COM port name.
    const auto custom = PortOfKind(TPCPort::AdapterCard, true);
    EXPECT_EQ(custom->CurrentComPortTextId(), TPCPort::NoTextId);
}

// Setting the flag moves the port to the first card address. Clearing it goes to the third COM
// address, 0x348, not to the first, so the text id is 19 + 2 = 21. Code that wants a particular
// address must set it after the flag.
TEST(PCPort, TheCustomFlagMovesTheAddress)
{
    const auto port = PortOfKind(TPCPort::AdapterCard);
    port->SetCustomPort(true);
    EXPECT_TRUE(port->IsCustomPort());
    EXPECT_EQ(port->GetAddress(), 0x260);
    port->SetCustomPort(false);
    EXPECT_FALSE(port->IsCustomPort());
    EXPECT_EQ(port->GetAddress(), 0x348);
    EXPECT_EQ(port->CurrentComPortTextId(), 21);
}

// Runs the four setters that share one contract through one loop: a table value is stored and
// answers true, another value answers false and leaves the stored one.
TEST(PCPort, SettersTakeOnlyTableValues)
{
    struct TCase {
        const char* Name;
        // Holds a pointer to a member function; std::function passes the port as the object and
        // the int as the argument.
        std::function<bool(TPCPort&, int)> Set;
        std::function<int(const TPCPort&)> Get;
        std::function<int(const TPCPort&)> CurrentTextId;
        // Chosen to differ from a new port's value, such as 38400 against 115200, so that a setter
        // which stores nothing cannot pass.
        int Accepted, AcceptedTextId;
        std::vector<int> Refused;
    };
    // The refused values sit next to the tables or between their entries. For baud, 57600 lies
    // between 38400 and 76800 and 115201 is one above the last entry, so neither is rounded to a
    // neighbour.
    const TCase cases[] = {
        {"kind",
         &TPCPort::SetPortKind,
         &TPCPort::GetPortKind,
         &TPCPort::CurrentPortKindTextId,
         TPCPort::Mds,
         15055,
         {-1, 5, INT_MAX}},
        {"mode",
         &TPCPort::SetPortMode,
         &TPCPort::GetPortMode,
         &TPCPort::CurrentPortModeTextId,
         TPCPort::Ascii,
         53,
         {-1, 2}},
        {"memory",
         &TPCPort::SetMemoryAddress,
         &TPCPort::GetMemoryAddress,
         &TPCPort::CurrentMemoryAddressTextId,
         0xE000,
         33,
         {0xE400, 0, -1}},
        {"baud",
         &TPCPort::SetBaud,
         &TPCPort::GetBaud,
         &TPCPort::CurrentBaudTextId,
         38400,
         47,
         {57600, 0, 115201}},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        TPCPort port;
        EXPECT_TRUE(test.Set(port, test.Accepted));
        EXPECT_EQ(test.Get(port), test.Accepted);
        EXPECT_EQ(test.CurrentTextId(port), test.AcceptedTextId);
        for (int value : test.Refused) {
            EXPECT_FALSE(test.Set(port, value)) << value;
            // A refusal must keep the value accepted just before, not fall back to the default.
            EXPECT_EQ(test.Get(port), test.Accepted) << value;
        }
    }
}

// Unlike the other settings a timeout need not be in its table. The text is rebuilt from the
// number on every set; the text id exists only when the number equals a table entry, so 3.0, entry
// 3, gives 37 and 2.5 gives none.
TEST(PCPort, TimeoutsTakeAnyValueAndRewriteTheirText)
{
    struct TCase {
        float Seconds;
        const char* Text;
        int TextId;
    };
    const TCase cases[] = {
        {3.0f, " 3.000", 37},
        {0.2f, " 0.200", 34},
        {2.5f, " 2.500", TPCPort::NoTextId},
        {-1.0f, "-1.000", TPCPort::NoTextId},
        // Cut to the nine characters the field holds.
        {123456.0f, "123456.00", TPCPort::NoTextId},
    };
    for (const TCase& test : cases) {
        TPCPort port;
        EXPECT_TRUE(port.SetTimeout(test.Seconds));
        EXPECT_FLOAT_EQ(port.GetTimeout(), test.Seconds);
        EXPECT_STREQ(port.GetTimeoutText(), test.Text);
        EXPECT_EQ(port.CurrentTimeoutTextId(), test.TextId) << test.Seconds;
    }
}

// The port stores the index rather than the seconds: 30.0 is entry 3, whose text id is 36 + 3 =
// 39. 0.5 is a valid timeout but not a re-enable time, so it is refused and index 3 stays.
TEST(PCPort, ReEnableTimes)
{
    TPCPort port;
    EXPECT_TRUE(port.SetEnableRetryTime(30.0f));
    EXPECT_EQ(port.GetEnableRetryIndex(), 3);
    EXPECT_FLOAT_EQ(port.GetEnableRetryTime(), 30.0f);
    EXPECT_EQ(port.CurrentEnableRetryTextId(), 39);
    EXPECT_FALSE(port.SetEnableRetryTime(0.5f));
    EXPECT_EQ(port.GetEnableRetryIndex(), 3);
}

// Gives the members values other than a new port's, so that one the clone misses shows its
// default. The comparison is by member because IsEqual cannot confirm a copy.
TEST(PCPort, CloneCopiesEveryMember)
{
    TPCPort port;
    port.SetPortKind(TPCPort::IsaDirect);
    port.SetPortMode(TPCPort::Ascii);
    port.SetCustomPort(true);
    // Must follow the kind and the custom flag: 0x3E0 is in the card table, which an ISA direct
    // port uses only when the flag is set. Set earlier, the address could be refused or moved.
    port.SetAddress(0x3E0);
    port.SetMemoryAddress(0xC800);
    port.SetBaud(9600);
    port.SetTimeout(10.0f);
    port.SetRetry(4);
    port.SetEnableRetryTime(1.0f);
    port.SetNetworkServerNode("server");
    port.SetNetworkBackupNode("backup");
    // Clone returns a new object that the caller owns.
    const std::unique_ptr<TPCPort> copy(port.Clone());
    EXPECT_EQ(copy->GetPortKind(), TPCPort::IsaDirect);
    EXPECT_EQ(copy->GetPortMode(), TPCPort::Ascii);
    EXPECT_TRUE(copy->IsCustomPort());
    EXPECT_EQ(copy->GetAddress(), 0x3E0);
    EXPECT_EQ(copy->GetMemoryAddress(), 0xC800);
    EXPECT_EQ(copy->GetBaud(), 9600);
    EXPECT_FLOAT_EQ(copy->GetTimeout(), 10.0f);
    EXPECT_STREQ(copy->GetTimeoutText(), "10.000");
    EXPECT_EQ(copy->GetRetry(), 4);
    EXPECT_EQ(copy->GetEnableRetryIndex(), 0);
    EXPECT_STREQ(copy->GetNetworkServerNode(), "server");
    EXPECT_STREQ(copy->GetNetworkBackupNode(), "backup");
}

TEST(PCPort, NodesAreCutToTheirCapacity)
{
    TPCPort port;
    const std::string longName(200, 'n');
    port.SetNetworkServerNode(longName.c_str());
    // NodeCapacity counts the terminating NUL, so one character less than that survives of the
    // 200.
    EXPECT_EQ(std::string(port.GetNetworkServerNode()),
              longName.substr(0, TPCPort::NodeCapacity - 1));
}

// Reads five sections of one file, each into a new port. The sections show a full set of keys, a
// custom card address, refused values, an address beyond the four offered, and no keys at all.
TEST(PCPort, ReadsItsSettingsFromAnIniFile)
{
    struct TCase {
        const char* Section;
        int Kind, Mode;
        bool Custom;
        int Address, Memory, Baud;
        float Timeout;
        int Retry, EnableRetryIndex;
        const char* Server;
        const char* Backup;
    };
    // Addresses are written in decimal: 760 is 0x2F8, 53248 is 0xD000, 992 is 0x3E0 and 584 is
    // 0x248. In Custom, 992 is accepted because CustomPort=Y selects the card table for the
    // adapter card.
    const TempFile ini("[Com]\r\nPortTypeInt=3\r\nPortModeInt=0\r\nCustomPort=N\r\n"
                       "IOAddress=760\r\nRamAddress=53248\r\nBaud=9600\r\nTimeoutDelay=3.0\r\n"
                       "Retry=5\r\nEnableRetryInt=2\r\nNetworkServerNode=alpha\r\n"
                       "NetworkBackupNode=beta\r\n"
                       "[Custom]\r\nPortTypeInt=1\r\nCustomPort=Y\r\nIOAddress=992\r\n"
                       "[Refused]\r\nPortTypeInt=9\r\nPortModeInt=7\r\nIOAddress=1\r\n"
                       "RamAddress=1\r\nBaud=57600\r\nEnableRetryInt=40\r\n"
                       "[Com5]\r\nPortTypeInt=3\r\nIOAddress=584\r\n"
                       "[Empty]\r\n");
    // A missing node name reads as a single space, not as the empty text a new port holds. Other
    // missing keys keep the values the port has for its kind.
    const TCase cases[] = {
        // COM2's address, 760 = 0x2F8.
        {"Com", 3, 0, false, 0x2F8, 0xD000, 9600, 3.0f, 5, 2, "alpha", "beta"},
        {"Custom", 1, 1, true, 0x3E0, 0xD000, 115200, 0.5f, 1, 1, " ", " "},
        // Values outside the tables keep the defaults; the re-enable index
        // is stored as read.
        {"Refused", 0, 1, false, 0x2E0, 0xD000, 115200, 0.5f, 1, 40, " ", " "},
        // COM5's address, 584 = 0x248, though a Windows COM port offers
        // only four; the Windows COM port's own baud rate.
        {"Com5", 3, 1, false, 0x248, 0xD000, 38400, 0.5f, 1, 1, " ", " "},
        {"Empty", 0, 1, false, 0x2E0, 0xD000, 115200, 0.5f, 1, 1, " ", " "},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Section);
        // A new port for each section, since a missing key leaves the port's value and would
        // otherwise show that of the section before.
        TPCPort port;
        port.ReadIni(ini.Name().c_str(), test.Section);
        EXPECT_EQ(port.GetPortKind(), test.Kind);
        EXPECT_EQ(port.GetPortMode(), test.Mode);
        EXPECT_EQ(port.IsCustomPort(), test.Custom);
        EXPECT_EQ(port.GetAddress(), test.Address);
        EXPECT_EQ(port.GetMemoryAddress(), test.Memory);
        EXPECT_EQ(port.GetBaud(), test.Baud);
        EXPECT_FLOAT_EQ(port.GetTimeout(), test.Timeout);
        EXPECT_EQ(port.GetRetry(), test.Retry);
        EXPECT_EQ(port.GetEnableRetryIndex(), test.EnableRetryIndex);
        EXPECT_STREQ(port.GetNetworkServerNode(), test.Server);
        EXPECT_STREQ(port.GetNetworkBackupNode(), test.Backup);
    }
}

// The index is kept as read, so both getters have to cope with 40 and -1. The time falls back to
// 3.0, the entry of the default index 1, while the text id reports that no entry matches.
TEST(PCPort, AStoredReEnableIndexOutsideTheTableReadsAsTheDefault)
{
    const TempFile ini("[Port]\r\nEnableRetryInt=40\r\n[Negative]\r\nEnableRetryInt=-1\r\n");
    for (const char* section : {"Port", "Negative"}) {
        TPCPort port;
        port.ReadIni(ini.Name().c_str(), section);
        EXPECT_FLOAT_EQ(port.GetEnableRetryTime(), 3.0f) << section;
        EXPECT_EQ(port.CurrentEnableRetryTextId(), TPCPort::NoTextId) << section;
    }
}

//
// The record
//

// A record as a file of the version set holds it: ISA direct, addresses
// with high bits that only newer files keep, 9600 baud, 2 retries,
// re-enable index 3, 10 s timeout, ASCII custom port, two nodes.
Bytes StoredPort()
{
    // True when the current file version is the given one or newer. The version must therefore be
    // set before StoredPort is called, or the bytes belong to another version than the reader
    // expects.
    const auto atLeast = [](const char* since) { return CompareFileVersion(since) != fvOlder; };
    // The fields present in every version, in stored order: kind, address, memory address, baud,
    // retries, re-enable index, timeout and the timeout's text.
    Bytes data = Concat({Word32(2), Word32(0x10300), Word32(0x2C800), Word32(9600), Word32(2),
                         Word32(3), FloatBytes(10.0f), StringBytes("10.000")});
    // The mode comes first, 0 for ASCII, then the custom flag. Files before 1.0.7 lack both, and
    // such a port reads as binary and not custom.
    if (atLeast("1.0.7"))
        data = Concat({data, Word32(0), Word32(1)});
    if (atLeast("2.0.0"))
        data = Concat({data, VantikStringPointer("server", 81), VantikStringPointer("backup", 81)});
    return Concat({Prefix, NewRecord("TPCPort", data)});
}

using PCPortRecord = FileVersionFixture;

// The record has its class name but no data even at a version where the reader expects the full
// set of fields, so writing does not preserve a port's settings.
TEST_F(PCPortRecord, TheWriterWritesNothing)
{
    SetFileVersion("A8.10a");
    const TPCPort port;
    EXPECT_EQ(Hex(Written([&](owl::opstream& os) { os << port; })),
              Hex(Concat({Prefix, Record("TPCPort", {})})));
}

// Checks versions on both sides of the gates. Before A4.0a the reader keeps the low 16 bits of
// both addresses, so 0x10300 becomes 0x0300 and 0x2C800 becomes 0xC800. These addresses are in no
// table and are still taken: the record does not go through the setters' checks.
TEST_F(PCPortRecord, ReadingFollowsTheVersionGates)
{
    struct TCase {
        const char* Version;
        int Address, Memory, Mode;
        bool Custom;
        const char* Server;
    };
    const TCase cases[] = {
        {"1.0.5", 0x0300, 0xC800, TPCPort::Binary, false, ""},
        {"1.0.7", 0x0300, 0xC800, TPCPort::Ascii, true, ""},
        {"1.9.9", 0x0300, 0xC800, TPCPort::Ascii, true, ""},
        {"2.0.0", 0x0300, 0xC800, TPCPort::Ascii, true, "server"},
        {"A3.9z", 0x0300, 0xC800, TPCPort::Ascii, true, "server"},
        {"A4.0a", 0x10300, 0x2C800, TPCPort::Ascii, true, "server"},
        {"A8.10a", 0x10300, 0x2C800, TPCPort::Ascii, true, "server"},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Version);
        SetFileVersion(test.Version);
        ReadingStream in(StoredPort());
        TPCPort* read = nullptr;
        in.Stream() >> read;
        // Takes ownership at once, so that the port is deleted even when a check below ends the
        // test.
        const std::unique_ptr<TPCPort> port(read);
        ASSERT_TRUE(in.Stream().Good());
        ASSERT_NE(port, nullptr);
        EXPECT_EQ(port->GetPortKind(), TPCPort::IsaDirect);
        EXPECT_EQ(port->GetAddress(), test.Address);
        EXPECT_EQ(port->GetMemoryAddress(), test.Memory);
        EXPECT_EQ(port->GetBaud(), 9600);
        EXPECT_EQ(port->GetRetry(), 2);
        EXPECT_EQ(port->GetEnableRetryIndex(), 3);
        EXPECT_FLOAT_EQ(port->GetEnableRetryTime(), 30.0f);
        EXPECT_FLOAT_EQ(port->GetTimeout(), 10.0f);
        EXPECT_STREQ(port->GetTimeoutText(), "10.000");
        EXPECT_EQ(port->GetPortMode(), test.Mode);
        EXPECT_EQ(port->IsCustomPort(), test.Custom);
        EXPECT_STREQ(port->GetNetworkServerNode(), test.Server);
        // Both node names came in with the same version, so an expected server name also tells
        // that the backup is there.
        EXPECT_STREQ(port->GetNetworkBackupNode(), *test.Server ? "backup" : "");
    }
}

// A record may carry longer texts than the port holds; reading shortens them instead of failing
// the stream.
TEST_F(PCPortRecord, LongTextsAreCutToTheirFields)
{
    SetFileVersion("A8.10a");
    const std::string longNode(300, 'q');
    const Bytes data =
        Concat({Word32(0), Word32(0x2E0), Word32(0xD000), Word32(115200), Word32(1), Word32(1),
                FloatBytes(0.5f), StringBytes("0.500000000000000"), Word32(1), Word32(0),
                VantikStringPointer(longNode, 301), VantikStringPointer("", 16)});
    ReadingStream in(Concat({Prefix, NewRecord("TPCPort", data)}));
    TPCPort* read = nullptr;
    in.Stream() >> read;
    const std::unique_ptr<TPCPort> port(read);
    ASSERT_NE(port, nullptr);
    // The stored text is kept as read, 17 characters cut to nine. Rebuilt from the number it would
    // be " 0.500".
    EXPECT_STREQ(port->GetTimeoutText(), "0.5000000");
    EXPECT_EQ(std::string(port->GetNetworkServerNode()),
              longNode.substr(0, TPCPort::NodeCapacity - 1));
}

TEST_F(PCPortRecord, TruncatedRecordsFailCleanly)
{
    // At this version the record has its gated fields too, so the cuts also fall inside the mode,
    // the flag and both node names.
    SetFileVersion("A8.10a");
    ExpectEveryCutFails<TPCPort>(StoredPort());
}

// Any one byte flipped fails the stream or yields a port whose every table
// operation stays within its table.
TEST_F(PCPortRecord, FlippedRecordsFailOrReadSafely)
{
    SetFileVersion("A8.10a");
    ForEachFlippedRead<TPCPort>(
        StoredPort(), {0x01, 0x80, 0xFF}, [](TPCPort& port, std::size_t at) {
            // The results are dropped on purpose: what counts is that the lookups cope with
            // whatever the changed byte left in the port.
            port.CurrentPortKindTextId();
            port.CurrentPortModeTextId();
            port.CurrentMemoryAddressTextId();
            port.CurrentBaudTextId();
            port.CurrentTimeoutTextId();
            port.CurrentEnableRetryTextId();
            port.CurrentComPortTextId();
            // Runs from one below the first index to one past the last of the longest table, the
            // eight card addresses.
            for (int i = -1; i <= 8; ++i) {
                port.AddressValue(i);
                port.AddressTextId(i);
                port.ComPortTextId(i);
            }
            // A damaged index falls back to a table entry, so the time is one of four values. They
            // are whole numbers that a float holds exactly, so comparing with == is sound.
            const float time = port.GetEnableRetryTime();
            EXPECT_TRUE(time == 1.0f || time == 3.0f || time == 10.0f || time == 30.0f) << at;
            // A length below the field's size shows that the terminator lies inside the field,
            // even when the stored text was damaged.
            EXPECT_LT(std::strlen(port.GetTimeoutText()), std::size_t{TPCPort::TimeoutTextSize});
            EXPECT_LT(std::strlen(port.GetNetworkServerNode()), std::size_t{TPCPort::NodeCapacity});
            const std::unique_ptr<TPCPort> copy(port.Clone());
            EXPECT_EQ(copy->GetAddress(), port.GetAddress()) << at;
        });
}

} // namespace
