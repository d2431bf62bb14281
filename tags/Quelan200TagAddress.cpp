// The scanner item addresses of a control-engine tag. The run time reads and
// writes every tag through an OPC item whose name is the tag's item address:
// the transport, the host and port, then the item inside that host.
//   "[CONT|ip|tcp:"  the item is read from the control engine;
//   "[OC|ip|tcp:"    a strategy item read while the engine's I/O unit is
//                    scanned directly;
//   "[MMIO|ip|tcp:"  the item is read from an I/O unit's memory map.

#include "tags/Quelan200Tag.h"

#include "foundation/IsOneOf.h"
#include "foundation/system/ApplicationName.h"
#include "foundation/system/ProjectContext.h"
#include "foundation/text/Enumerations.h"
#include "foundation/text/StringResource.h"
#include "foundation/text/VantikString.h"
#include "foundation/ui/MessageBox.h"
#include "platform/EngineDefs/EngineDefs.h"
#include "resources/tags/ItemAddressStringIds.h"
#include "tags/Controller.h"
#include "tags/ControllerList.h"
#include "tags/ItemTypes.h"
#include "tags/StrategyMgr.h"
#include "tags/TypeListCache.h"
#include "tags/UnitTable.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <string>
#include <utility>

namespace {

// The port of a unit that has no address of its own.
constexpr int EnginePort = 22001;
constexpr std::uint32_t LocalHostAddress = 0x7F000001;
constexpr const char* LocalHostText = "127.0.0.1";
// The first kind word of a digital point.
constexpr std::uint32_t DigitalPointKind = 0xF0000000;
// Configuration objects of type 51 that the engine does not serve.
constexpr int UnservedStatusObjects[] = {0x7FFFFFF3, 0x7FFFFFF2};

// OLE variant types.
constexpr std::uint16_t VarI4 = 3;
constexpr std::uint16_t VarR4 = 4;
constexpr std::uint16_t VarString = 8;
constexpr std::uint16_t VarBool = 11;
constexpr std::uint16_t VarArray = 0x2000;

// Buffers for the engine's address: the direct route's, the engine route's,
// and that of a secondary address.
constexpr int DirectAddressSize = 511;
constexpr int EngineRouteAddressSize = 39;
constexpr int HighDensitySecondarySize = 19;

bool InRange(int value, int low, int high) { return value >= low && value <= high; }

std::string Format(const char* format, const char* text)
{
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, format, text);
    return buffer;
}

// A text of at most four numbers.
std::string FormatNumbers(const char* format, int a, int b = 0, int c = 0, int d = 0)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, a, b, c, d);
    return buffer;
}

std::string Dotted(std::uint32_t address)
{
    return FormatNumbers("%d.%d.%d.%d", static_cast<int>(address >> 24),
                         static_cast<int>((address >> 16) & 0xFF),
                         static_cast<int>((address >> 8) & 0xFF), static_cast<int>(address & 0xFF));
}

std::string StringText(int id) { return TStringResource(id).GetText(); }

// The display name of a field kind, empty for a kind without one.
std::string FieldKindName(int field)
{
    const int id = TagMemberKinds.StringId(field);
    return id >= 0 ? StringText(id) : std::string();
}

bool IsBlankText(const char* text)
{
    return std::all_of(text, text + std::strlen(text),
                       [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; });
}

TController* EngineOf(int engineId)
{
    const TControllerList* engines = GetControllerList();
    return engines != nullptr ? engines->FindById(engineId) : nullptr;
}

// Builds stop while the project suppresses them and while it is saved
// although its engines are not configured.
bool ProjectSkipsBuilds()
{
    const TProjectContext* project = OpenProject();
    return project != nullptr
        && (project->AddressBuildsSuppressed() || project->SaveDespiteEngineProblems());
}

bool ProjectIsLoading()
{
    const TProjectContext* project = OpenProject();
    return project != nullptr && project->IsLoading();
}

void WarnWhileLoading(const std::string& text)
{
    if (ProjectIsLoading())
        OpenProject()->AddLoadWarning(text.c_str());
}

// A failure to read an engine's address: a load warning while the project
// loads, else a warning box; then no tag builds again until a save starts,
// so a save does not show one box per tag.
void ReportAddressFailure(const TController& engine)
{
    const std::string text =
        Format("Unable to obtain I.P. address of Control Engine %s", engine.GetName());
    if (ProjectIsLoading())
        OpenProject()->AddLoadWarning(text.c_str());
    else
        ShowMessageBox(GetFocus(), text.c_str(), ApplicationName(), MB_ICONWARNING);
    if (TProjectContext* project = OpenProject())
        project->SuppressAddressBuilds();
}

// The engine's type lists through the project's cache, asked of the strategy
// manager (which may load them) when the cache has none. anyCached tells
// whether then any engine has lists cached.
TStrategyTypeLists* CachedTypeLists(int engineId, bool& anyCached)
{
    TTypeListCache* cache = GetTypeListCache();
    TStrategyTypeLists* lists = cache != nullptr ? cache->Get(engineId) : nullptr;
    if (lists == nullptr) {
        TStrategyMgr* manager = GetStrategyMgr();
        lists =
            manager != nullptr ? manager->GetTypeLists(engineId, nullptr, true, false) : nullptr;
        if (cache != nullptr)
            cache->Set(engineId, lists);
    }
    anyCached = cache != nullptr ? cache->HasAny() : lists != nullptr;
    return lists;
}

// The engine's address and port as read once per build.
struct TEngineHost {
    char Address[DirectAddressSize] = {};
    int Port = 0;
};

std::string HostPart(const char* transport, const char* host, int port)
{
    return transport + (host + FormatNumbers(":%d]", port));
}

// A mask without unit bits beyond 0x300 names no unit of its own to scan.
bool MaskNamesScannedUnit(const TQuelan200Tag& tag)
{
    return (tag.unitMask & ~0x300u) != 0 || tag.unitMaskHigh != 0;
}

// Whether the run time scans the tag's unit itself: its mask names a unit
// of its own that the engine does not read through itself.
bool ScansUnitDirectly(const TQuelan200Tag& tag, const TController& engine)
{
    return MaskNamesScannedUnit(tag) && !engine.IsViaEngineIoUnit(tag.unitId);
}

bool MaskNamesNxUnit(const TQuelan200Tag& tag)
{
    return ((tag.unitMask & ~0x0C000000u) == 0 && tag.unitMaskHigh == 0)
        || (tag.unitMask == 0 && (tag.unitMaskHigh & ~7u) == 0);
}

// Totalizers, pulse and period measurements, TPO outputs, up timers and
// their fields are only served by the engine.
bool OnlyEngineServes(int type, int field)
{
    return IsOneOf(type,
                   {itOnTimeTotalizer, itOffTimeTotalizer, itDigitalTpoOutputPoint, itUpTimer})
        || InRange(type, itOnPulseMeasurement, itPeriodMeasurement) || IsOneOf(field, {4, 5})
        || InRange(field, 8, 13);
}

bool IsIoUnitType(int type)
{
    return IsOneOf(type,
                   {itDigitalNonMultifunctionIoUnit, itDigitalIoUnit, itAnalogIoUnit,
                    itDigitalRemoteSimpleIoUnit, itAnalogDigitalIoUnit, itDigital64IoUnit});
}

bool IsDigitalPointType(int type)
{
    return IsOneOf(type, {15, 16, 18, 19, 20, 21, 24, 25, 26, 27, 28, 29, 31, 39, 40});
}

void AppendBit(std::string& text, const TQuelan200Tag& tag)
{
    if (tag.bitIndex != TQuelan200Tag::NoBit)
        text += FormatNumbers(".%d", tag.bitIndex);
}

// After "Value[": the element (with its bit where the type has bits), else
// the range, else nothing (the whole table).
void AppendTableIndex(std::string& text, const TQuelan200Tag& tag, bool withBit)
{
    if (tag.elementIndex != TQuelan200Tag::NoIndex) {
        text += FormatNumbers("%d]", tag.elementIndex);
        if (withBit)
            AppendBit(text, tag);
    } else if (tag.rangeStart != TQuelan200Tag::NoIndex) {
        text += FormatNumbers("%d-%d]", tag.rangeStart, tag.rangeStart + tag.rangeCount - 1);
    }
}

// The item text of a field kind, in tables searched by field.
struct TFieldText {
    int Field;
    const char* Text;
};

// The entry of the field in a table keyed by Field; null when none.
template <typename TEntry, std::size_t N>
const TEntry* FindField(const TEntry (&entries)[N], int field)
{
    const auto found = std::find_if(std::begin(entries), std::end(entries),
                                    [field](const TEntry& entry) { return entry.Field == field; });
    return found != std::end(entries) ? found : nullptr;
}

constexpr TFieldText EngineStatusItems[] = {
    {53, "MEMORY"},
    {54, "TIME"},
    {55, "DATE"},
    {57, "STRATEGYNAME"},
    {60, "ERRORCOUNT"},
    {61, "LASTERROR"},
    {127, "StrategyDate"},
    {128, "StrategyTime"},
    {129, "StrategyRunning"},
    {130, "RunningChartsCount"},
};

const char* EngineStatusItem(int field)
{
    const TFieldText* item = FindField(EngineStatusItems, field);
    return item != nullptr ? item->Text : nullptr;
}

enum class TItemForm { Direct, EngineRoute };

// The item of an engine variable, chart or status after the host part. The
// direct route's form names any other type by the tag's name alone; the
// engine route's has no item for it (false).
bool AppendEngineItem(std::string& text, const TQuelan200Tag& tag, TItemForm form)
{
    int type = tag.itemType;
    if (type >= PointerItemTypeOffset) {
        text += "PTR_";
        type -= PointerItemTypeOffset;
    }
    switch (type) {
        case itInteger:
            text += "I32;Value";
            AppendBit(text, tag);
            break;
        case itFloat:
            text += "F;Value";
            break;
        case itString:
            text += "S;Value";
            break;
        case itDownTimer:
        case itUpTimer:
            text += "T;Value";
            break;
        case itIntegerTable:
            text += "I32T;Value[";
            AppendTableIndex(text, tag, true);
            break;
        case itFloatTable:
            text += "FT;Value[";
            AppendTableIndex(text, tag, false);
            break;
        case itStringTable:
            text += "ST;Value[";
            AppendTableIndex(text, tag, false);
            break;
        case itChart:
            text += "CHART;" + FieldKindName(tag.fieldKind);
            break;
        case itControlEngine: {
            // The engine's own status items carry no tag name.
            const char* item = EngineStatusItem(tag.fieldKind);
            if (item == nullptr && form == TItemForm::EngineRoute)
                return false;
            text += "CTRLR;";
            if (item != nullptr)
                text += item;
            return true;
        }
        case itInteger64:
            text += "I64;Value";
            AppendBit(text, tag);
            break;
        case itInteger64Table:
            text += "I64T;Value[";
            AppendTableIndex(text, tag, true);
            break;
        default:
            if (form == TItemForm::EngineRoute)
                return false;
            break;
    }
    text += ";";
    text += tag.GetName();
    return true;
}

// The engine route's point field, with its ";"; empty for other fields.
std::string PointFieldItem(int type, int field)
{
    switch (field) {
        case 3:
            return type == itQuadratureCounter ? "Quad_Counter;" : "Counter;";
        case 110:
            return type == itCounter ? "Counter_Get_Clear;" : "Quad_Counter_Get_Clear;";
        default:
            break;
    }
    static constexpr TFieldText Items[] = {
        {1, "Eu;"},
        {2, "State;"},
        {4, "On_Time;"},
        {5, "Off_Time;"},
        {6, "On_Latch;"},
        {7, "Off_Latch;"},
        {8, "On_Pulse;"},
        {9, "Off_Pulse;"},
        {10, "Frequency;"},
        {11, "Period;"},
        {12, "Tpo_Percent;"},
        {13, "Tpo_Period;"},
        {70, "Scan_Enable;"},
        {71, "Has_Occurred;"},
        {72, "Is_Occurring;"},
        {100, "Counts;"},
        {101, "MIN;"},
        {102, "MAX;"},
        {111, "On_Time_Get_Restart;"},
        {112, "Off_Time_Get_Restart;"},
        {113, "On_Latch_Get_Clear;"},
        {114, "Off_Latch_Get_Clear;"},
        {115, "On_Pulse_Get_Clear;"},
        {116, "Off_Pulse_Get_Clear;"},
        {117, "Period_Get_Clear;"},
        {123, "Min_Get_Clear;"},
        {124, "Max_Get_Clear;"},
    };
    const TFieldText* item = FindField(Items, field);
    return item != nullptr ? item->Text : std::string();
}

// The memory map's name of a field, for plain units and for NX units.
struct TUnitFieldItem {
    int Field;
    const char* Plain;
    const char* Nx;
};

constexpr TUnitFieldItem UnitFieldItems[] = {
    {1, "eu", "eu"},
    {2, "state", "STATE_NX"},
    {3, "CounterData", "CounterData_NX"},
    {6, "OnLatch", "ONLATCH_NX"},
    {7, "OffLatch", "OFFLATCH_NX"},
    {100, "Counts", "Counts"},
    {101, "MIN", "MIN"},
    {102, "MAX", "MAX"},
    {110, "CounterData_ReadClear", "CounterData_ReadClear_NX"},
    {113, "OnLatch_ReadClear", "OnLatch_ReadClear_NX"},
    {114, "OffLatch_ReadClear", "OffLatch_ReadClear_NX"},
    {123, "Min_ReadClear", "Min_ReadClear"},
    {124, "Max_ReadClear", "Max_ReadClear"},
};

bool EndsWith(const char* text, const char* end)
{
    const std::size_t length = std::strlen(text);
    const std::size_t endLength = std::strlen(end);
    return length >= endLength && std::strcmp(text + length - endLength, end) == 0;
}

// An NX unit's field: the "_NX" items name their module and point, when
// the module is 0..15 and the point below 32; the discrete ones are read as
// booleans.
void AppendNxFieldItem(std::string& text, TQuelan200Tag& tag)
{
    const TUnitFieldItem* item = FindField(UnitFieldItems, tag.fieldKind);
    if (item == nullptr)
        return;
    text += item->Nx;
    if (!EndsWith(item->Nx, "_NX"))
        return;
    const int module = tag.unitLocation >> 16;
    const int point = tag.unitLocation & 0xFFFF;
    if (InRange(module, 0, 15) && point < 32)
        text += FormatNumbers("(%d)[%d]", module, point);
    if (IsOneOf(tag.fieldKind, {2, 6, 7}))
        tag.itemDataType = VarBool;
}

void AppendPlainFieldItem(std::string& text, const TQuelan200Tag& tag)
{
    if (const TUnitFieldItem* item = FindField(UnitFieldItems, tag.fieldKind))
        text += item->Plain;
}

const char* HighDensityBankItem(int field)
{
    switch (field) {
        case 2:
            return "HDD_BANK_STATE";
        case 3:
            return "HDD_BANK_COUNTER";
        case 6:
            return "HDD_BANK_ONLATCH";
        case 7:
            return "HDD_BANK_OFFLATCH";
        case 121:
            return "HDD_BANK_ONLATCH_CLEAR";
        case 122:
            return "HDD_BANK_OFFLATCH_CLEAR";
        default:
            return "<UNKNOWN>";
    }
}

std::pair<const char*, std::uint16_t> HighDensityPointItem(int field)
{
    switch (field) {
        case 2:
            return {"HDD_STATE", VarBool};
        case 3:
            return {"HDD_COUNTER", VarI4};
        case 6:
            return {"HDD_ONLATCH", VarBool};
        case 7:
            return {"HDD_OFFLATCH", VarBool};
        case 110:
        case 118:
            return {"HDD_COUNTER_READCLEAR", VarI4};
        case 119:
            return {"HDD_ONLATCH_CLEAR", VarBool};
        case 120:
            return {"HDD_OFFLATCH_CLEAR", VarBool};
        default:
            return {"<UNKNOWN>", VarBool};
    }
}

// A high-density digital module (point 255: the whole bank) or one point
// of it, after the host part. Module and point are the element and bit, or
// when both are unset the unit location's.
bool AppendHighDensityItem(std::string& text, TQuelan200Tag& tag)
{
    int module = tag.elementIndex;
    int point = tag.bitIndex;
    if (tag.elementIndex == TQuelan200Tag::NoIndex && tag.bitIndex == TQuelan200Tag::NoBit) {
        module = static_cast<int>(static_cast<std::uint32_t>(tag.unitLocation) >> 16);
        point = tag.unitLocation & 0xFFFF;
    }
    if (!InRange(module, 0, 15) || (point != TQuelan200Tag::NoBit && point >= 32))
        return false;
    const std::size_t transport = text.find("tcp:");
    if (transport == std::string::npos)
        return false;
    const std::size_t hostEnd = text.find(']', transport);
    if (hostEnd != std::string::npos)
        text.resize(hostEnd + 1);
    if (point == TQuelan200Tag::NoBit) {
        text += HighDensityBankItem(tag.fieldKind);
        text += FormatNumbers("(%d)", module);
        tag.itemDataType = VarI4;
    } else {
        const auto [item, dataType] = HighDensityPointItem(tag.fieldKind);
        text += item;
        text += FormatNumbers("(%d)[%d]", module, point);
        tag.itemDataType = dataType;
    }
    return true;
}

// A PID loop's field in the unit's memory map: "name[loop]". An unknown
// field becomes the loop's input.
bool AppendUnitPidItem(std::string& text, TQuelan200Tag& tag)
{
    if (!InRange(tag.fieldKind, 77, 97)) {
        WarnWhileLoading(Format("Ethernet PID field \"%s\" not currently supported.",
                                FieldKindName(tag.fieldKind).c_str()));
        tag.fieldKind = 77;
        return false;
    }
    text += StringText(IDS_MMIO_PID_ITEM_BASE + tag.fieldKind);
    text += FormatNumbers("[%d]", tag.pidNumber);
    tag.itemDataType = InRange(tag.fieldKind, 93, 95) ? VarI4 : VarR4;
    return true;
}

// A PID loop's field as the engine names it, with its ";".
bool AppendEnginePidItem(std::string& text, TQuelan200Tag& tag)
{
    const int field = tag.fieldKind;
    if (!InRange(field, 77, 82) && !InRange(field, 27, 31) && !IsOneOf(field, {90, 93, 94})) {
        WarnWhileLoading(
            Format("PID type \"%s\" not currently supported.", FieldKindName(field).c_str()));
        return false;
    }
    text += StringText(IDS_ENGINE_PID_ITEM_BASE + field) + ";";
    tag.itemDataType = InRange(field, 27, 31) ? VarI4 : InRange(field, 93, 95) ? VarBool : VarR4;
    return true;
}

// The engine's own items: its variables, tables, timers, charts, status and
// units.
bool IsEngineItemType(int type)
{
    return InRange(type, 1, 10) || InRange(type, 36, 38) || InRange(type, 41, 45);
}

// After the host part: a unit's enable item, else the engine item in the
// form given; false when that form has no item for the tag.
bool AppendEngineOwnItem(std::string& address, const TQuelan200Tag& tag, int type, TItemForm form)
{
    if (!IsIoUnitType(type))
        return AppendEngineItem(address, tag, form);
    address += std::string("IOUNIT;Enable;") + tag.GetName();
    return true;
}

// Stores an address built, with its data type and second address.
bool StoreEngineItemAddress(TQuelan200Tag& tag, const std::string& address)
{
    tag.SetItemAddress(address.c_str());
    tag.SetItemDataType();
    tag.BuildSecondaryItemAddress();
    return true;
}

// The host of a directly scanned unit on the engine route.
std::string EngineRouteUnitHost(const TQuelan200Tag& tag, const char* engineAddress)
{
    if (tag.isNxUnit != 0 && std::strcmp(tag.GetUnitHost(), LocalHostText) != 0)
        return tag.GetUnitHost();
    if (tag.isNxUnit == 0 && tag.unitAddress != 0 && tag.unitAddress != LocalHostAddress)
        return Dotted(tag.unitAddress);
    return engineAddress;
}

// The address of a tag the engine serves: its variables, charts, status,
// units, points and PID loops, or a strategy item read while the unit is
// scanned directly. type is the build's item type (a pointer variant's less
// 256). The engine's address is the one the build read, cut to the engine
// route's buffer.
bool BuildEngineRouteAddress(TQuelan200Tag& tag, int type, const TController& engine,
                             const TEngineHost& host, const TStrategyTypeLists& lists)
{
    const std::string engineText(host.Address, strnlen(host.Address, EngineRouteAddressSize - 1));
    const char* engineAddress = engineText.c_str();
    const int enginePort = host.Port;
    // Taken afresh: the unit's NX mark is the strategy object's again.
    tag.RefreshScannerData(lists);

    const bool direct = ScansUnitDirectly(tag, engine) && tag.itemType < PointerItemTypeOffset
        && !OnlyEngineServes(type, tag.fieldKind);

    if (IsEngineItemType(type)) {
        std::string address =
            HostPart(direct ? "[OC|ip|tcp:" : "[CONT|ip|tcp:", engineAddress, enginePort);
        if (!AppendEngineOwnItem(address, tag, type, TItemForm::EngineRoute))
            return false;
        return StoreEngineItemAddress(tag, address);
    }
    if (type == itNull)
        return false;

    std::string address = direct ? "[MMIO|ip|tcp:" : "[CONT|ip|tcp:";
    if (!direct)
        address += engineAddress + FormatNumbers(":%d]", enginePort);
    else if (tag.unitId != TQuelan200Tag::NoIndex && tag.unitPort != enginePort)
        address += EngineRouteUnitHost(tag, engineAddress) + FormatNumbers(":%d]", tag.unitPort);

    if (type == itPidLoop) {
        if (tag.itemType >= PointerItemTypeOffset)
            address += "PTR_";
        address += tag.kindWords[1] == 512 ? "MPID;" : "PID;";
        const bool built = AppendEnginePidItem(address, tag);
        tag.SetItemAddress(built ? (address + tag.GetName()).c_str() : "");
        return built;
    }

    if (tag.itemType >= PointerItemTypeOffset)
        address += "PTR_";
    if (IsDigitalPointType(type))
        address += "DPOINT;";
    else if (IsOneOf(type, {itAnalogInputPoint, itAnalogOutputPoint}))
        address += "APOINT;";
    else if (IsOneOf(type, {itDigitalEventReaction, itAnalogEventReaction}))
        address += "ER;";
    address += PointFieldItem(type, tag.fieldKind) + tag.GetName();
    return StoreEngineItemAddress(tag, address);
}

// The ways an item address is built.
enum class TAddressRoute {
    // Through the engine, by the engine route's own rules.
    Engine,
    // An engine's own item while its tag's unit is scanned directly: the
    // engine is the host, the item takes the direct form.
    EngineItem,
    // Item type 0 on a directly scanned unit: nothing to name.
    NoItem,
    // The item in the directly scanned unit's memory map.
    UnitMemory,
};

// The route of a tag whose item type, less a pointer's 256, is type. A tag
// is read directly when its unit is scanned directly or it is a scratchpad
// item; never a pointer.
// There the engine still serves its own items (and the status objects it
// serves), and the fields and types only it serves.
TAddressRoute RouteOf(const TQuelan200Tag& tag, int type, const TController& engine)
{
    const bool direct = tag.itemType < PointerItemTypeOffset
        && (ScansUnitDirectly(tag, engine)
            || InRange(type, itScratchpadBit, itScratchpadStringTable));
    if (!direct)
        return TAddressRoute::Engine;
    const bool servedStatus = type == itConfigurationStatusInformation
        && std::find(std::begin(UnservedStatusObjects), std::end(UnservedStatusObjects),
                     tag.objectId)
            == std::end(UnservedStatusObjects);
    if (IsEngineItemType(type) || servedStatus)
        return TAddressRoute::EngineItem;
    if (type == itNull)
        return TAddressRoute::NoItem;
    return OnlyEngineServes(type, tag.fieldKind) ? TAddressRoute::Engine
                                                 : TAddressRoute::UnitMemory;
}

// The host of a directly scanned unit: the unit's own text (from the unit
// table when the object carries none), else its address, else the engine's.
std::string DirectUnitHost(TQuelan200Tag& tag, const char* engineAddress)
{
    if (tag.itemType != itHighDensityDigitalModules
        && std::strcmp(tag.GetUnitHost(), LocalHostText) == 0)
        return engineAddress;
    if (*tag.GetUnitHost() == '\0') {
        // A high-density module object carries its unit's name.
        if (const char* known = GetUnitTable().FindFirstText(tag.GetName()))
            tag.SetUnitHost(known);
    }
    if (*tag.GetUnitHost() != '\0')
        return tag.GetUnitHost();
    if (tag.isNxUnit != 0 || (tag.unitAddress != 0 && tag.unitAddress != LocalHostAddress))
        return Dotted(tag.unitAddress);
    return engineAddress;
}

// The text of address with its host (between its first and second ':')
// replaced; as it is when it has no host.
std::string WithHost(const std::string& address, const std::string& host)
{
    const std::size_t first = address.find(':');
    const std::size_t second =
        first != std::string::npos ? address.find(':', first + 1) : std::string::npos;
    if (second == std::string::npos)
        return address;
    return address.substr(0, first + 1) + host + address.substr(second);
}

// The item address with the secondary engine's address (at most size - 1
// characters) as its host; the engine's name when it has no secondary.
std::string SecondaryAddressOf(const char* itemAddress, const TController& engine, int size)
{
    std::string host(static_cast<std::size_t>(size), '\0');
    TQuelan200Tag::GetEngineBackupAddress(engine.GetSecondaryName(), host.data(), size, nullptr);
    host.resize(std::strlen(host.c_str()));
    return WithHost(itemAddress, host);
}

} // namespace

bool TQuelan200Tag::GetEngineBackupAddress(const char* engineName, char* buffer, int size,
                                           int* port)
{
    unsigned char record[EngineDefSize] = {};
    ReadEngineDefinition(engineName, record);
    if (port != nullptr)
        std::memcpy(port, record + EngineDefPort, sizeof *port);
    if (buffer != nullptr && size > 0) {
        const char* text = reinterpret_cast<const char*>(record + EngineDefBackupAddress);
        const std::size_t length =
            std::min(strnlen(text, EngineDefAddressSize), static_cast<std::size_t>(size - 1));
        std::memcpy(buffer, text, length);
        buffer[length] = '\0';
    }
    return true;
}

void TQuelan200Tag::SetItemAddress(const char* text)
{
    itemAddress = std::make_unique<TVantikString>(text);
}

bool TQuelan200Tag::BuildItemAddress()
{
    if (ProjectSkipsBuilds())
        return false;
    SetItemAddress("");
    TController* engine = EngineOf(engineId);
    if (IsBlankText(GetName()) || engine == nullptr)
        return false;
    bool anyCached = false;
    const TStrategyTypeLists* lists = CachedTypeLists(engineId, anyCached);
    if (!anyCached)
        return false;
    if (lists == nullptr)
        return true;
    RefreshScannerData(*lists);

    TEngineHost engineHost;
    if (!GetEngineAddress(engineId, engineHost.Address, sizeof engineHost.Address,
                          &engineHost.Port)) {
        ReportAddressFailure(*engine);
        return false;
    }
    const int type = itemType > PointerItemTypeOffset ? itemType - PointerItemTypeOffset : itemType;
    if (MaskNamesNxUnit(*this))
        isNxUnit = 1;

    switch (RouteOf(*this, type, *engine)) {
        case TAddressRoute::Engine:
            return BuildEngineRouteAddress(*this, type, *engine, engineHost, *lists);
        case TAddressRoute::EngineItem: {
            std::string address = HostPart("[CONT|ip|tcp:", engineHost.Address, engineHost.Port);
            // The direct form names any other item by the tag's name alone.
            AppendEngineOwnItem(address, *this, type, TItemForm::Direct);
            return StoreEngineItemAddress(*this, address);
        }
        case TAddressRoute::NoItem:
            return false;
        case TAddressRoute::UnitMemory:
            break;
    }
    return BuildUnitMemoryAddress(*engine, engineHost.Address);
}

bool TQuelan200Tag::BuildUnitMemoryAddress(const TController& engine, const char* engineAddress)
{
    const bool highDensity = itemType == itHighDensityDigitalModules
        || (static_cast<std::uint32_t>(kindWords[0]) == DigitalPointKind && unitMemorySize == 512);
    std::string address = "[MMIO|ip|tcp:";
    if (unitId != NoIndex && unitPort != EnginePort)
        address += DirectUnitHost(*this, engineAddress) + FormatNumbers(":%d]", unitPort);

    if (highDensity && isNxUnit == 0) {
        AppendHighDensityItem(address, *this);
        SetItemAddress(address.c_str());
        secondItemAddress = std::make_unique<TVantikString>(
            SecondaryAddressOf(address.c_str(), engine, HighDensitySecondarySize).c_str());
        return true;
    }

    // Pointer variants never come this far: the engine serves them.
    if (pidNumber != NoBit && itemType == itPidLoop) {
        const bool built = AppendUnitPidItem(address, *this);
        SetItemAddress(built ? address.c_str() : "");
        return built;
    }

    if (isNxUnit != 0) {
        AppendNxFieldItem(address, *this);
        if (static_cast<std::uint32_t>(kindWords[0]) == DigitalPointKind) {
            SetItemAddress(address.c_str());
            BuildSecondaryItemAddress();
            return true;
        }
    } else {
        AppendPlainFieldItem(address, *this);
    }
    if (unitMemorySize == 512 && isNxUnit == 0)
        address += "_512";
    else if (unitMemorySize == 4096)
        address += "_4096";
    const bool wordChannels =
        (unitMask == 0x01000000 || unitMask == 0x02000000) && unitMaskHigh == 0;
    address += FormatNumbers("[%d]", wordChannels ? channel * 4 : channel);
    SetItemAddress(address.c_str());
    SetItemDataType();
    BuildSecondaryItemAddress();
    return true;
}

bool TQuelan200Tag::BuildSecondaryItemAddress()
{
    if (ProjectSkipsBuilds())
        return false;
    secondItemAddress = std::make_unique<TVantikString>("");
    const TController* engine = EngineOf(engineId);
    if (engine == nullptr)
        return true;
    secondItemAddress = std::make_unique<TVantikString>(
        SecondaryAddressOf(GetItemAddress(), *engine, EngineDefAddressSize).c_str());
    return true;
}

void TQuelan200Tag::SetItemDataType()
{
    TValueType valueType = vtNull;
    GetValueType(valueType);
    switch (valueType) {
        case vtInteger:
        case vtIoPoint:
        case vtIoUnit:
        case vtPoint:
            itemDataType = VarI4;
            break;
        case vtFloat:
        case vtDouble:
        case vtPid:
            itemDataType = VarR4;
            break;
        case vtString:
            itemDataType = VarString;
            break;
        case vtIntegerTable:
            itemDataType = VarArray | VarI4;
            break;
        case vtFloatTable:
            itemDataType = VarArray | VarR4;
            break;
        case vtStringTable:
            itemDataType = VarArray | VarString;
            break;
        case vtEventState:
        case vtDiscrete:
        case vtDiscreteNoToggle:
            itemDataType = VarBool;
            break;
        default:
            itemDataType = 0;
            break;
    }
    // A 64-bit integer travels as two 32-bit halves.
    if (IsOneOf(itemType, {itInteger64, itInteger64Table}) && valueType == vtInteger)
        itemDataType = bitIndex == NoBit ? (VarArray | VarI4) : VarBool;
    if (itemType >= PointerItemTypeOffset)
        itemDataType = 0;
    if (IsOneOf(fieldKind, {12, 13, 111, 112, 123, 124}) || InRange(fieldKind, 100, 102)
        || InRange(fieldKind, 115, 117))
        itemDataType = VarR4;
    else if (fieldKind == 110)
        itemDataType = VarI4;
}

void TQuelan200Tag::ReplaceItemAddressHost(const char* host)
{
    if (host == nullptr || std::strlen(host) > 16)
        return;
    SetItemAddress(WithHost(GetItemAddress(), host).c_str());
}

void TQuelan200Tag::SwapItemAddresses()
{
    if (secondItemAddress && !secondItemAddress->IsBlank())
        std::swap(itemAddress, secondItemAddress);
}
