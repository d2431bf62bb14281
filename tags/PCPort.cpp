/*
 * Keeps the settings of one communication port and ties many of them to fixed tables that pair a
 * value with a string id. Lookups by index or by value go through a few shared templates, which
 * answer a given fallback instead of reading outside a table. The port kind and the custom flag
 * together choose the address table, so both must be in place before an address is set.
 * Table-bound setters refuse unlisted values, but the stream reader stores what it finds, so every
 * lookup has to cope with a value that no table holds.
 */
#include "tags/PCPort.h"

#include "foundation/streams/FileVersion.h"
#include "foundation/text/VantikString.h"
#include "owl/OwnedPointer.h"
#include "resources/tags/PortStringIds.h"

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>

namespace {

const owl::TStreamRegistration<TPCPort> PCPortRegistration;

// Versions that changed the stream record.
constexpr const char* WideAddressVersion = "A4.0a";
constexpr const char* PortModeVersion = "1.0.7";
constexpr const char* NetworkNodeVersion = "2.0.0";

// One table row. The row's position is the index that the Count, TextId and Value methods share.
template <class T>
struct TChoice {
    T Value;
    int TextId;
};

using TIntChoice = TChoice<int>;
using TFloatChoice = TChoice<float>;

constexpr TIntChoice PortKinds[] = {
    {TPCPort::Arcnet, IDS_PORT_KIND_ARCNET},
    {TPCPort::AdapterCard, IDS_PORT_KIND_ADAPTER},
    {TPCPort::IsaDirect, IDS_PORT_KIND_ISA_DIRECT},
    {TPCPort::WinComPort, IDS_PORT_KIND_WIN_COM},
    {TPCPort::Mds, IDS_PORT_KIND_MDS},
};

constexpr TIntChoice PortModes[] = {
    {TPCPort::Ascii, IDS_PORT_MODE_ASCII},
    {TPCPort::Binary, IDS_PORT_MODE_BINARY},
};

// The ARCNET card's addresses, also the custom addresses of the other cards.
constexpr TIntChoice CardAddresses[] = {
    {0x260, IDS_PORT_ADDRESS_BASE + 0}, {0x290, IDS_PORT_ADDRESS_BASE + 1},
    {0x2E0, IDS_PORT_ADDRESS_BASE + 2}, {0x2F0, IDS_PORT_ADDRESS_BASE + 3},
    {0x300, IDS_PORT_ADDRESS_BASE + 4}, {0x350, IDS_PORT_ADDRESS_BASE + 5},
    {0x380, IDS_PORT_ADDRESS_BASE + 6}, {0x3E0, IDS_PORT_ADDRESS_BASE + 7},
};

// COM1 .. COM6 by address.
constexpr TIntChoice ComAddresses[] = {
    {0x3F8, IDS_PORT_COM_ADDRESS_BASE + 0}, {0x2F8, IDS_PORT_COM_ADDRESS_BASE + 1},
    {0x348, IDS_PORT_COM_ADDRESS_BASE + 2}, {0x340, IDS_PORT_COM_ADDRESS_BASE + 3},
    {0x248, IDS_PORT_COM_ADDRESS_BASE + 4}, {0x240, IDS_PORT_COM_ADDRESS_BASE + 5},
};
// Must stay a row of ComAddresses: it is the address given to a port when its custom flag is
// cleared.
constexpr int Com3Address = 0x348;
// A Windows COM port offers only COM1 to COM4, though it takes the address
// of any COM port.
constexpr int WinComAddressCount = 4;

constexpr TIntChoice MemoryAddresses[] = {
    {0xC000, IDS_PORT_MEMORY_BASE + 0}, {0xC400, IDS_PORT_MEMORY_BASE + 1},
    {0xC800, IDS_PORT_MEMORY_BASE + 2}, {0xCC00, IDS_PORT_MEMORY_BASE + 3},
    {0xD000, IDS_PORT_MEMORY_BASE + 4}, {0xD400, IDS_PORT_MEMORY_BASE + 5},
    {0xD800, IDS_PORT_MEMORY_BASE + 6}, {0xDC00, IDS_PORT_MEMORY_BASE + 7},
    {0xE000, IDS_PORT_MEMORY_BASE + 8},
};

constexpr TIntChoice BaudRates[] = {
    {300, IDS_PORT_BAUD_BASE + 0},   {600, IDS_PORT_BAUD_BASE + 1},
    {1200, IDS_PORT_BAUD_BASE + 2},  {2400, IDS_PORT_BAUD_BASE + 3},
    {4800, IDS_PORT_BAUD_BASE + 4},  {9600, IDS_PORT_BAUD_BASE + 5},
    {19200, IDS_PORT_BAUD_BASE + 6}, {38400, IDS_PORT_BAUD_BASE + 7},
    {76800, IDS_PORT_BAUD_76800},    {115200, IDS_PORT_BAUD_115200},
};
// The row of 38400.
constexpr int DefaultBaudEntry = 7;

// Rows 2 to 5 double as the enable-retry times, whose index is stored in files. Inserting or
// reordering rows there would change what a stored index means.
constexpr TFloatChoice Timeouts[] = {
    {0.2f, IDS_PORT_TIMEOUT_BASE + 0}, {0.5f, IDS_PORT_TIMEOUT_BASE + 1},
    {1.0f, IDS_PORT_TIMEOUT_BASE + 2}, {3.0f, IDS_PORT_TIMEOUT_BASE + 3},
    {10.0f, IDS_PORT_TIMEOUT_BASE + 4}, {30.0f, IDS_PORT_TIMEOUT_BASE + 5},
};

// The last four timeouts.
constexpr std::span<const TFloatChoice> EnableRetryTimes(Timeouts + 2, 4);
// Counts within EnableRetryTimes, not Timeouts: 1 is 3.0 seconds.
constexpr int DefaultEnableRetryIndex = 1;

// A plain array does not deduce to a span, so calls that pass a bare table name the value type, as
// in CountOf<int>(PortKinds). Calls that pass a span can leave it out.
template <class Value>
int CountOf(std::span<const TChoice<Value>> table)
{
    return static_cast<int>(table.size());
}

// The guard behind each lookup by index. It also rejects the -1 of IndexOf, so a failed search can
// be passed straight on as an index.
template <class Value>
bool InTable(std::span<const TChoice<Value>> table, int index)
{
    return index >= 0 && index < CountOf(table);
}

template <class Value>
int TextIdAt(std::span<const TChoice<Value>> table, int index, int missing)
{
    return InTable(table, index) ? table[static_cast<std::size_t>(index)].TextId : missing;
}

template <class Value>
Value ValueAt(std::span<const TChoice<Value>> table, int index, Value missing)
{
    return InTable(table, index) ? table[static_cast<std::size_t>(index)].Value : missing;
}

bool Same(int a, int b) { return a == b; }
// Floats read from files and INI texts compare within a thousandth, the
// precision of the timeout text.
bool Same(float a, float b) { return std::fabs(a - b) < 0.0005f; }

// The entry index holding value; -1 when none does.
template <class Value>
int IndexOf(std::span<const TChoice<Value>> table, Value value)
{
    // The first match wins. Same is chosen by the value type: exact for int, with a tolerance for
    // float, so 0.5004 finds the 0.5 row.
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (Same(table[i].Value, value))
            return static_cast<int>(i);
    }
    return -1;
}

// An unlisted value becomes index -1, which TextIdAt turns into missing.
template <class Value>
int TextIdOf(std::span<const TChoice<Value>> table, Value value, int missing)
{
    return TextIdAt(table, IndexOf(table, value), missing);
}

// Builds a fresh string for each node, so two ports never share one. Null and empty text are
// treated alike, and the length limit is one below the capacity.
std::unique_ptr<TVantikString> NodeText(const char* text)
{
    auto node = std::make_unique<TVantikString>(TPCPort::NodeCapacity);
    node->Assign(text != nullptr && *text != '\0' ? text : nullptr, TPCPort::NodeCapacity - 1);
    return node;
}

// Covers both a node not yet created and one without text, so callers never get null. The pointer
// belongs to the string and goes stale once that node is replaced.
const char* TextOf(const std::unique_ptr<TVantikString>& text)
{
    return text && text->GetText() != nullptr ? text->GetText() : "";
}

// A range test that depends on the numbering of the kinds: anything between the two ends counts as
// serial.
bool IsSerialKind(int kind) { return kind >= TPCPort::AdapterCard && kind <= TPCPort::WinComPort; }

// The address table of a kind and custom flag; empty for a kind without
// addresses.
std::span<const TIntChoice> AddressTable(int kind, bool custom)
{
    // ARCNET uses the card addresses whatever the flag says. For a serial kind the flag decides:
    // 0x348 is listed only while it is clear, 0x2E0 only while it is set.
    if (kind == TPCPort::Arcnet || (IsSerialKind(kind) && custom))
        return CardAddresses;
    if (IsSerialKind(kind))
        return ComAddresses;
    return {};
}

std::string IniText(const char* file, const char* section, const char* key, const char* fallback)
{
    // Longer entries are cut to 255 characters and the terminator.
    char text[256] = {};
    GetPrivateProfileStringA(section, key, fallback, text, sizeof text, file);
    return text;
}

int IniInt(const char* file, const char* section, const char* key, int fallback)
{
    // The call returns an unsigned number; the cast brings a negative fallback such as -1 back
    // unchanged.
    return static_cast<int>(GetPrivateProfileIntA(section, key, fallback, file));
}

} // namespace

TPCPort::TPCPort() : networkServerNode(NodeText("")), networkBackupNode(NodeText(""))
{
    WriteTimeoutText();
}

// For the stream library, which fills the object through Read. The nodes stay null until then,
// which TextOf reports as empty text.
TPCPort::TPCPort(owl::streamable_init) {}

// Deletes the owned node strings, which needs the complete TVantikString included here.
TPCPort::~TPCPort() = default;

// The caller owns the result. Until release the smart pointer holds the copy, so an exception in
// CopyFrom does not leak it.
TPCPort* TPCPort::Clone() const
{
    auto copy = std::make_unique<TPCPort>();
    copy->CopyFrom(*this);
    return copy.release();
}

void TPCPort::CopyFrom(const TPCPort& other)
{
    if (&other == this)
        return;
    portKind = other.portKind;
    portMode = other.portMode;
    customPort = other.customPort;
    ioAddress = other.ioAddress;
    ramAddress = other.ramAddress;
    baud = other.baud;
    timeout = other.timeout;
    // Copied rather than formatted anew, because a text read from a file need not match what
    // WriteTimeoutText would produce.
    std::memcpy(timeoutText, other.timeoutText, sizeof timeoutText);
    retry = other.retry;
    enableRetryIndex = other.enableRetryIndex;
    // The nodes are rebuilt from their text, since each port owns its own strings.
    networkServerNode = NodeText(other.GetNetworkServerNode());
    networkBackupNode = NodeText(other.GetNetworkBackupNode());
}

// The flag is read before the address so that the address is checked
// against the table it belongs to.
void TPCPort::ReadIni(const char* iniFile, const char* section)
{
    // The kind comes first because the address table and the address and baud fallbacks depend on
    // it. A refused kind leaves the former one in force for all that follows.
    SetPortKind(IniInt(iniFile, section, "PortTypeInt", portKind));
    SetPortMode(IniInt(iniFile, section, "PortModeInt", portMode));
    // Only an exact capital Y sets the flag; a missing entry clears it.
    customPort = IniText(iniFile, section, "CustomPort", "") == "Y" ? 1 : 0;
    SetAddress(IniInt(iniFile, section, "IOAddress", portKind == Arcnet ? 0x2E0 : Com3Address));
    SetMemoryAddress(IniInt(iniFile, section, "RamAddress", ramAddress));
    SetBaud(IniInt(iniFile, section, "Baud", portKind == WinComPort ? 38400 : 115200));
    // Text that is not a number gives 0, which SetTimeout accepts.
    SetTimeout(static_cast<float>(std::atof(IniText(iniFile, section, "TimeoutDelay", "0.5").c_str())));
    retry = IniInt(iniFile, section, "Retry", retry);
    // Stored without a range check; GetEnableRetryTime falls back to its default for an index
    // outside the table.
    enableRetryIndex = IniInt(iniFile, section, "EnableRetryInt", enableRetryIndex);
    networkServerNode = NodeText(IniText(iniFile, section, "NetworkServerNode", " ").c_str());
    networkBackupNode = NodeText(IniText(iniFile, section, "NetworkBackupNode", " ").c_str());
}

int TPCPort::PortKindCount() { return CountOf<int>(PortKinds); }
int TPCPort::PortKindTextId(int index) { return TextIdAt<int>(PortKinds, index, NoTextId); }
int TPCPort::PortKindValue(int index) { return ValueAt<int>(PortKinds, index, NoValue); }
int TPCPort::CurrentPortKindTextId() const { return TextIdOf<int>(PortKinds, portKind, NoTextId); }

bool TPCPort::SetPortKind(int kind)
{
    if (IndexOf<int>(PortKinds, kind) < 0)
        return false;
    portKind = kind;
    return true;
}

int TPCPort::PortModeCount() { return CountOf<int>(PortModes); }
int TPCPort::PortModeTextId(int index) { return TextIdAt<int>(PortModes, index, NoTextId); }
int TPCPort::PortModeValue(int index) { return ValueAt<int>(PortModes, index, NoValue); }
int TPCPort::CurrentPortModeTextId() const { return TextIdOf<int>(PortModes, portMode, NoTextId); }

bool TPCPort::SetPortMode(int mode)
{
    if (IndexOf<int>(PortModes, mode) < 0)
        return false;
    portMode = mode;
    return true;
}

// Counts the addresses for a clear custom flag, even while the flag is set; CustomAddressCount
// covers the other case. ARCNET gives 8, a Windows COM port 4, an adapter card 6, and a kind
// without addresses NoValue.
int TPCPort::AddressCount() const
{
    if (portKind == WinComPort)
        return WinComAddressCount;
    const auto table = AddressTable(portKind, false);
    return table.empty() ? NoValue : CountOf(table);
}

int TPCPort::AddressTextId(int index) const
{
    return TextIdAt(AddressTable(portKind, IsCustomPort()), index, NoTextId);
}

// The same index means different addresses as the flag changes: for an adapter card, index 0 is
// 0x3F8 when clear and 0x260 when set.
int TPCPort::AddressValue(int index) const
{
    return ValueAt(AddressTable(portKind, IsCustomPort()), index, NoValue);
}

int TPCPort::CurrentAddressTextId() const
{
    return TextIdOf(AddressTable(portKind, IsCustomPort()), ioAddress, NoTextId);
}

// Checks against the table of the current kind and flag, so set those first. A kind without
// addresses answers true but stores nothing.
bool TPCPort::SetAddress(int address)
{
    const auto table = AddressTable(portKind, IsCustomPort());
    if (table.empty())
        return true;
    if (IndexOf(table, address) < 0)
        return false;
    ioAddress = address;
    return true;
}

int TPCPort::ComPortCount() { return CountOf<int>(ComAddresses); }

int TPCPort::ComPortTextId(int index) const
{
    if (!IsSerialKind(portKind) || !InTable<int>(ComAddresses, index))
        return NoTextId;
    // The name ids must run in the row order of ComAddresses.
    return IDS_PORT_COM_NAME_BASE + index;
}

int TPCPort::CurrentComPortTextId() const
{
    // Custom addresses are card addresses and have no COM name. Otherwise the address gives the
    // row: 0x2F8 is row 1, hence the second name.
    if (IsCustomPort())
        return NoTextId;
    return ComPortTextId(IndexOf<int>(ComAddresses, ioAddress));
}

int TPCPort::CustomAddressCount() const
{
    return portKind == AdapterCard ? CountOf<int>(CardAddresses) : NoValue;
}

// Replaces the address as well, since the old one belongs to the other table: 0x260 when set,
// 0x348 when cleared. Call it before SetAddress, or the chosen address is lost.
void TPCPort::SetCustomPort(bool custom)
{
    customPort = custom ? 1 : 0;
    ioAddress = custom ? CardAddresses[0].Value : Com3Address;
}

int TPCPort::MemoryAddressCount() { return CountOf<int>(MemoryAddresses); }
int TPCPort::MemoryAddressTextId(int index) { return TextIdAt<int>(MemoryAddresses, index, NoTextId); }
int TPCPort::MemoryAddressValue(int index) { return ValueAt<int>(MemoryAddresses, index, NoValue); }

int TPCPort::CurrentMemoryAddressTextId() const
{
    return TextIdOf<int>(MemoryAddresses, ramAddress, NoTextId);
}

bool TPCPort::SetMemoryAddress(int address)
{
    if (IndexOf<int>(MemoryAddresses, address) < 0)
        return false;
    ramAddress = address;
    return true;
}

int TPCPort::BaudCount() { return CountOf<int>(BaudRates); }
int TPCPort::BaudTextId(int index) { return TextIdAt<int>(BaudRates, index, NoTextId); }
int TPCPort::BaudValue(int index) { return ValueAt<int>(BaudRates, index, NoValue); }
int TPCPort::DefaultBaudIndex() { return DefaultBaudEntry; }
int TPCPort::CurrentBaudTextId() const { return TextIdOf<int>(BaudRates, baud, NoTextId); }

bool TPCPort::SetBaud(int rate)
{
    if (IndexOf<int>(BaudRates, rate) < 0)
        return false;
    baud = rate;
    return true;
}

int TPCPort::TimeoutCount() { return CountOf<float>(Timeouts); }
int TPCPort::TimeoutTextId(int index) { return TextIdAt<float>(Timeouts, index, NoTextId); }
float TPCPort::TimeoutValue(int index) { return ValueAt<float>(Timeouts, index, NoValue); }
int TPCPort::CurrentTimeoutTextId() const { return TextIdOf<float>(Timeouts, timeout, NoTextId); }

// Unlike the other setters it takes any number and always answers true. A timeout of 2.0 is kept,
// though CurrentTimeoutTextId then finds no text for it. The text field is rewritten at once to
// stay in step.
bool TPCPort::SetTimeout(float seconds)
{
    timeout = seconds;
    WriteTimeoutText();
    return true;
}

// Cut to the field: a huge timeout still leaves a terminated text.
void TPCPort::WriteTimeoutText()
{
    // Padded to six characters with three decimals: 0.5 is written with one leading space, as
    // 0.500.
    std::snprintf(timeoutText, sizeof timeoutText, "%6.3f", static_cast<double>(timeout));
}

int TPCPort::EnableRetryCount() { return CountOf(EnableRetryTimes); }
int TPCPort::EnableRetryTextId(int index) { return TextIdAt(EnableRetryTimes, index, NoTextId); }

float TPCPort::EnableRetryValue(int index)
{
    // The cast makes both arguments agree on float, which the template needs to deduce its type.
    return ValueAt(EnableRetryTimes, index, static_cast<float>(NoValue));
}

int TPCPort::CurrentEnableRetryTextId() const
{
    return TextIdAt(EnableRetryTimes, enableRetryIndex, NoTextId);
}

// Always gives a usable time: an index that came unchecked from a file or INI and lies outside 0
// to 3 counts as 1, so 3.0 seconds.
float TPCPort::GetEnableRetryTime() const
{
    const int index = InTable(EnableRetryTimes, enableRetryIndex) ? enableRetryIndex
                                                                   : DefaultEnableRetryIndex;
    return EnableRetryValue(index);
}

// Stores the row, not the seconds: 10.0 becomes index 2. A time found only among the general
// timeouts, such as 0.5, is refused.
bool TPCPort::SetEnableRetryTime(float seconds)
{
    const int index = IndexOf(EnableRetryTimes, seconds);
    if (index < 0)
        return false;
    enableRetryIndex = index;
    return true;
}

const char* TPCPort::GetNetworkServerNode() const { return TextOf(networkServerNode); }
const char* TPCPort::GetNetworkBackupNode() const { return TextOf(networkBackupNode); }
void TPCPort::SetNetworkServerNode(const char* text) { networkServerNode = NodeText(text); }
void TPCPort::SetNetworkBackupNode(const char* text) { networkBackupNode = NodeText(text); }

// Texts and nodes are cut to their fields; nothing read here is used as a
// table index without a check.
void TPCPort::Streamer::Read(owl::ipstream& is, owl::uint32) const
{
    TPCPort& port = *Target();
    const auto older = [](const char* version) { return CompareFileVersion(version) == fvOlder; };
    const auto readInt = [&is] { return static_cast<int>(is.ReadWord32()); };
    const auto readAddress = [&] {
        const int address = readInt();
        // Files before the wide-address version keep only the low 16 bits, so 0xFFFFC000 becomes
        // 0xC000.
        return older(WideAddressVersion) ? address & 0xFFFF : address;
    };
    // The reads must follow the record's order. Values bypass the setters, so an unlisted one is
    // kept and its text lookup answers NoTextId.
    port.portKind = readInt();
    port.ioAddress = readAddress();
    port.ramAddress = readAddress();
    port.baud = readInt();
    port.retry = readInt();
    port.enableRetryIndex = readInt();
    is >> port.timeout;
    const std::string text = is.ReadStdString();
    // Clearing the field first and copying at most one byte less than its size leaves the text
    // terminated.
    std::memset(port.timeoutText, 0, sizeof port.timeoutText);
    std::memcpy(port.timeoutText, text.data(), std::min(text.size(), sizeof port.timeoutText - 1));
    // Older records hold neither of these two fields, so nothing may be read for them; they get
    // fixed values instead.
    if (older(PortModeVersion)) {
        port.portMode = Binary;
        port.customPort = 0;
    } else {
        port.portMode = readInt();
        port.customPort = readInt();
    }
    if (older(NetworkNodeVersion)) {
        port.networkServerNode = NodeText("");
        port.networkBackupNode = NodeText("");
    } else {
        // The server node precedes the backup node in the record. Each object read lives until its
        // statement ends, long enough for NodeText to build the port's own node, and a null one
        // becomes an empty node.
        port.networkServerNode = NodeText(TextOf(owl::ReadOwnedPointer<TVantikString>(is)));
        port.networkBackupNode = NodeText(TextOf(owl::ReadOwnedPointer<TVantikString>(is)));
    }
}
