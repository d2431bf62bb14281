/*
 * Fills the per-type lists with an engine's objects from its strategy database. LoadIdb opens the
 * database, resets the state kept for one load and runs the categories in table order; LoadRecord
 * then drops what LeavesOut rejects, builds a tag, maps its type, numbers it, hands it to the
 * lists and fills in the fields of its category. The order of categories matters: units come
 * before points, which look up their unit's type and are dropped with a skipped unit, and pointers
 * come last because their ids are raised above those already seen. Several fields are read
 * differently with the older library, the typeC case.
 */
#include "tags/IdbStrategyReader.h"

#include "foundation/system/ApplicationName.h"
#include "foundation/system/File.h"
#include "foundation/system/ProjectContext.h"
#include "foundation/text/TimeDate.h"
#include "foundation/ui/MessageBox.h"
#include "resources/tags/StrategyStringIds.h"
#include "tags/Controller.h"
#include "tags/ControllerList.h"
#include "tags/ItemTypes.h"
#include "tags/PidInfoCache.h"
#include "tags/Quelan200Tag.h"
#include "tags/RecordField.h"
#include "tags/StrategyDb.h"
#include "tags/StrategyMgr.h"
#include "tags/UnitTable.h"

#include <cstdio>
#include <cstring>
#include <iterator>
#include <memory>

namespace {

// Marks a pointer in the variable kind word. It is the sign bit, which is why other places test
// for a pointer with VariableKind < 0.
constexpr std::int32_t Bit31 = static_cast<std::int32_t>(0x80000000);
// The digital point category's first selector, also the first kind word of
// every digital point object.
constexpr std::int32_t DigitalPointSelector = static_cast<std::int32_t>(0xF0000000);

// Record fields.
constexpr int NameOffset = 0;
constexpr int NameLength = 50;
constexpr int IdbObjectIdOffset = 51;
// Five 32-bit words lie back to back from 187 to 206: point feature, analog kind, low unit kind,
// variable kind and high unit kind. This offset serves to copy them as a block; the next one reads
// the first word alone.
constexpr int KindWordsOffset = 187;
constexpr int PointFeatureOffset = 187;
constexpr int AnalogKindOffset = 191;
constexpr int UnitKindLowOffset = 195;
constexpr int VariableKindOffset = 199;
constexpr int UnitKindHighOffset = 203;
constexpr int AttributeOffset = 207;
// From here on the meaning of an offset depends on the category. 212 starts a point's unit id,
// while 213 starts a unit's port, so each may be read only from records of its own kind.
constexpr int PointUnitOffset = 212;
constexpr int UnitPortOffset = 213;
constexpr int PidNumberOffset = 216;
constexpr int UnitAddressOffset = 217;
constexpr int ChannelOffset = 220;
constexpr int ModuleClassOffset = 224;
constexpr int WidthOrLengthOffset = 228;
constexpr int HighDensityOffset = 236;
constexpr int StringTableWidthOffset = 240;
constexpr int UnitHostOffset = 25685;
constexpr int UnitHost2Offset = 25941;
constexpr int UnitHostSize = 256;

// The categories by their place in load order.
constexpr std::size_t IoUnitCategory = 1;
constexpr std::size_t DigitalPointCategory = 2;
constexpr std::size_t AnalogPointCategory = 3;
constexpr std::size_t PidLoopCategory = 8;
constexpr std::size_t EventReactionCategory = 9;
constexpr std::size_t PointerCategory = 10;

// A unit whose kind has no bit outside these is not loaded.
constexpr std::uint64_t IdbSkippedUnitKinds = 0x3700E;
// A unit of every one of these kind bits has high-density modules.
constexpr std::uint32_t HdUnitKindLow = 0xBC000330;
constexpr std::uint32_t HdUnitKindHigh = 7;
constexpr int HdModulesType = 46;
// A PID record without any analog kind bit but this one is not loaded.
constexpr std::int32_t PidIgnoredKind = 0x200;
constexpr std::uint16_t NoOwnAddressPort = 22001;

constexpr int PointerOffset = TStrategyTypeLists::PointerOffset;

std::string TextAt(const std::uint8_t* record, int offset, int room)
{
    // A text that fills its whole field has no terminator, so the length is bounded by the field's
    // room.
    const char* text = reinterpret_cast<const char*>(record + offset);
    return std::string(text, strnlen(text, static_cast<std::size_t>(room)));
}

// With the older library the high half of a unit kind is valid only beside a
// non-zero low half.
std::uint32_t UnitKindHigh(const std::uint8_t* record, bool typeC)
{
    if (typeC && ReadAt<std::uint32_t>(record, UnitKindLowOffset) == 0)
        return 0;
    return ReadAt<std::uint32_t>(record, UnitKindHighOffset);
}

TIdbStrategyReader::TObjectKind KindOf(const std::uint8_t* record, bool typeC)
{
    TIdbStrategyReader::TObjectKind kind;
    kind.PointFeature = ReadAt<std::int32_t>(record, PointFeatureOffset);
    kind.AnalogKind = ReadAt<std::int32_t>(record, AnalogKindOffset);
    kind.UnitKindLow = ReadAt<std::uint32_t>(record, UnitKindLowOffset);
    kind.UnitKindHigh = UnitKindHigh(record, typeC);
    kind.VariableKind = ReadAt<std::int32_t>(record, VariableKindOffset);
    return kind;
}

std::uint64_t UnitKind(const TIdbStrategyReader::TObjectKind& kind)
{
    // The high half is widened before the shift, because shifting a 32-bit value by 32 is
    // undefined. High 1 and low 0 give 1ull << 32, a word with a rule of its own.
    return static_cast<std::uint64_t>(kind.UnitKindHigh) << 32 | kind.UnitKindLow;
}

// The point features whose item type depends on the point's unit.
constexpr std::int32_t OutputFeature = 0x10000000;
constexpr std::int32_t InputFeature = 0x40000000;

// Opens the strategy where it is, else in the project folder. The status of
// the last try; handle the open database.
std::int16_t OpenStrategy(const daskel::TFile& file, std::int32_t& handle)
{
    std::string directory;
    std::string baseName;
    TIdbStrategyReader::SplitStrategyPath(file, directory, baseName);
    std::int16_t status = StrategyDbOpen(&handle, directory.c_str(), baseName.c_str(), 0, file);
    if (status == 0)
        return 0;
    const TProjectContext* project = OpenProject();
    const char* folder = project != nullptr ? project->GetFolder() : "";
    // Without a project folder there is no second place to look, so the error of the first try
    // stands. Otherwise the result of the second try replaces it.
    if (*folder == '\0')
        return status;
    const std::string projectDirectory = std::string(folder) + "\\";
    return StrategyDbOpen(&handle, projectDirectory.c_str(), baseName.c_str(), 0, file);
}

TController* FindIdbEngine(int engineId)
{
    const TControllerList* engines = GetControllerList();
    return engines != nullptr ? engines->FindById(engineId) : nullptr;
}

// Adds a copy of the object with another item type and point feature; false,
// the copy deleted, when the lists take none of that type.
bool AddCopy(TStrategyTypeLists& lists, const TQuelan200Tag& object, int itemType, int pointFeature)
{
    auto copy = std::make_unique<TQuelan200Tag>();
    copy->Assign(&object);
    copy->itemType = itemType;
    copy->pointFeature = pointFeature;
    // The copy belongs to this function until the lists accept it; a refusal deletes it on return.
    if (!lists.AddObject(copy.get()))
        return false;
    copy.release();
    return true;
}

// Module in the high 16 bits, point in the low 16.
int Location(int module, int point)
{
    // The unsigned casts keep the shift defined for any module number, and the mask keeps a
    // negative point out of the module half. Module 2, point 5 gives 0x20005.
    return static_cast<int>(static_cast<unsigned>(module) << 16
                            | (static_cast<unsigned>(point) & 0xFFFF));
}

// Splits the channel into module and point by the points a module of this class holds. Below class
// 512 that is 4: channel 13 is module 3, point 1. High-density class 1024 holds 64, and other
// classes from 512 up hold 32.
void PlaceDigitalPoint(TQuelan200Tag& tag, int moduleClass, bool highDensity)
{
    const int c = tag.channel;
    int module = 0;
    if (moduleClass < 512) {
        module = c / 4;
        tag.unitLocation = Location(module, c - 4 * module);
        tag.unitMemorySize = 64;
    } else if (highDensity && moduleClass == 1024) {
        module = c / 64;
        tag.unitLocation = Location(module, c - 64 * module);
        tag.unitMemorySize = 1024;
    } else if (highDensity) {
        module = c / 32;
        tag.unitLocation = Location(module, c - 32 * module);
        tag.unitMemorySize = 512;
    } else {
        module = c / 32;
        const int point = c - 32 * module;
        tag.unitLocation = Location(module, point);
        // Only this branch renumbers the channel, to four per module. Channel 70 is module 2,
        // point 6, and becomes channel 14; the location still holds the real point.
        tag.channel = point + 4 * module;
        tag.unitMemorySize = 64;
    }
}

// Uses the same split as digital points below class 512 and in the last branch, but high-density
// modules are counted as 64 channels each, whatever their class.
void PlaceAnalogPoint(TQuelan200Tag& tag, int moduleClass, bool highDensity)
{
    if (moduleClass < 512) {
        const int module = tag.channel / 4;
        tag.unitLocation = Location(module, tag.channel - 4 * module);
        tag.unitMemorySize = 64;
    } else if (highDensity) {
        // Doubled as a 32-bit word: a hostile channel wraps.
        if (moduleClass != 1024)
            tag.channel = static_cast<int>(static_cast<unsigned>(tag.channel) * 2u);
        // For a class other than 1024 the channel was doubled and the point is halved again.
        // Channel 35 becomes 70, which is module 1, place 6, so point 3, and the final channel is
        // 67. In class 1024 channel 70 is module 1, point 6 and stays 70.
        const int module = tag.channel / 64;
        int point = tag.channel - 64 * module;
        if (moduleClass != 1024)
            point /= 2;
        tag.unitLocation = Location(module, point);
        tag.channel = 64 * module + point;
        tag.unitMemorySize = 4096;
    } else {
        const int module = tag.channel / 32;
        const int point = tag.channel - 32 * module;
        tag.unitLocation = Location(module, point);
        tag.channel = point + 4 * module;
        tag.unitMemorySize = 64;
    }
}

// A kind word and the item type it gives.
struct TIdbKindRule {
    // The word has 64 bits so that one rule type serves both the 32-bit kind words and the unit
    // kinds made of two halves.
    std::uint64_t Word;
    int ItemType;
};

// The item type of the word's rule; -1 when none has it.
template <std::size_t N>
int FindIdbKind(const TIdbKindRule (&rules)[N], std::uint64_t word)
{
    for (const TIdbKindRule& rule : rules)
        if (rule.Word == word)
            return rule.ItemType;
    // The miss is -1 and not 0, because MapObjectKind takes 0 as a result that replaces an earlier
    // one.
    return -1;
}

// Words are compared whole. A feature can be listed both alone and with bit 0x40000000, as 1 and
// 0x40000001 are, and then gives the same type. The bare input and output features are absent
// because MapPointFeature settles them by the unit.
constexpr TIdbKindRule PointFeatureRules[] = {
    {1, 18},          {0x40000001, 18}, {2, 19},          {0x40000002, 19}, {0x40000004, 19},
    {0x40000008, 19}, {16, 24},         {0x40000010, 24}, {32, 25},         {0x40000020, 25},
    {64, 26},         {0x40000040, 26}, {128, 27},        {0x40000080, 27}, {256, 20},
    {0x40000100, 20}, {512, 21},        {0x40000200, 21}, {0x10000, 31},    {0x10010000, 31},
    {0x20000000, 28}, {0x80000000, 15},
};

constexpr TIdbKindRule AnalogKindRules[] = {
    {1, 12},   {5, 12}, {513, 12}, {0x10000001, 12}, {2, 13},  {6, 13},
    {514, 13}, {4, 14}, {512, 14}, {8, 32},          {16, 33}, {256, 36},
};

constexpr TIdbKindRule UnitKindRules[] = {
    {1, 8},           {2, 9},           {8192, 9},        {0x10000, 9},     {0x20000, 9},
    {4, 38},          {8, 10},          {64, 10},         {128, 10},        {4096, 10},
    {0x4000, 10},     {0x2000000, 10},  {1024, 11},       {2048, 11},       {16, 42},
    {32, 42},         {0x80000, 42},    {0x200000, 42},   {0x400000, 42},   {0x800000, 42},
    {0x4000000, 42},  {0x8000000, 42},  {0x10000000, 42}, {0x20000000, 42}, {0x40000000, 42},
    {0x80000000, 42}, {1ull << 32, 42}, {1ull << 33, 42}, {1ull << 34, 42}, {0x40000, 43},
    {0x100000, 43},   {0x1000000, 43},
};
// A unit kind of no rule: the first of these bits of its low half decides.
constexpr TIdbKindRule UnitKindBits[] = {{1, 8},  {2, 9},        {4, 38},
                                         {8, 10}, {0x40000, 43}, {0x80000, 42}};

// Looked up with the pointer bit masked off, so a variable and a pointer to it share one rule.
constexpr TIdbKindRule VariableKindRules[] = {
    {8, 1},   {16, 2},   {32, 4},    {64, 3},      {256, 5},
    {512, 6}, {2048, 7}, {8192, 41}, {0x4000, 44}, {0x10000, 45},
};

// -1 when the word is no point feature of a rule.
int MapPointFeature(std::int32_t feature, int unitType, std::int32_t variableKind)
{
    // The cast to unsigned comes before the widening to 64 bits. Without it a word with bit 31
    // set, such as 0x80000000, would be sign-extended and miss its rule.
    if (feature != OutputFeature && feature != InputFeature)
        return FindIdbKind(PointFeatureRules, static_cast<std::uint32_t>(feature));
    // The unit's type decides between an engine's own points and a remote
    // unit's; a pointer to any unit's point takes the plain digital type.
    const bool input = feature == InputFeature;
    // The input feature gives 15 on a unit of type 8, 39 on type 38 and 16 on types 9, 42 and 43.
    // With any other unit, only a variable kind of exactly the pointer bit gets a type; the rest
    // give 0.
    switch (unitType) {
        case 8:
            return input ? 15 : 28;
        case 38:
            return input ? 39 : 40;
        case 9:
        case 42:
        case 43:
            return input ? 16 : 29;
        default:
            return variableKind == Bit31 ? (input ? 16 : 29) : 0;
    }
}

int MapUnitKind(std::uint64_t kind, bool typeC)
{
    // A record without a unit kind is no unit, and -1 leaves the type found so far alone. An
    // unknown kind returns 0 below, which replaces that type.
    if (kind == 0)
        return -1;
    // These two kinds mean different units in the two libraries: 10 and 11 in the older one, 42 in
    // the newer. They must be settled before the shared rules.
    if (kind == 256 || kind == 512)
        return typeC ? (kind == 256 ? 10 : 11) : 42;
    if (const int type = FindIdbKind(UnitKindRules, kind); type >= 0)
        return type;
    // Reached by combinations of bits without a rule of their own. Kind 10 has bits 2 and 8; bit 2
    // stands earlier in the list, so the type is 9. The order of the list is therefore part of the
    // result.
    for (const TIdbKindRule& rule : UnitKindBits)
        if ((kind & rule.Word) != 0)
            return rule.ItemType;
    return 0;
}

// A new tag of the record's identity: object id, engine, name, attribute
// and kind words. The older library's analog kind 4 is the newer one's 512.
std::unique_ptr<TQuelan200Tag> NewRecordTag(const std::uint8_t* record, int engineId, bool typeC)
{
    auto tag = std::make_unique<TQuelan200Tag>();
    tag->objectId = ReadAt<std::int32_t>(record, IdbObjectIdOffset);
    tag->engineId = engineId;
    tag->SetName(TextAt(record, NameOffset, NameLength).c_str());
    tag->attributeByte = record[AttributeOffset];
    std::memcpy(tag->kindWords.data(), record + KindWordsOffset, sizeof tag->kindWords);
    // Kinds 4 and 512 both map to item type 14, so this changes only the word the tag keeps, not
    // its type.
    if (typeC && tag->kindWords[1] == 4)
        tag->kindWords[1] = 512;
    return tag;
}

// The string width and table length a record gives the plain string and
// table types; their pointer variants keep neither.
void ReadItemSize(TQuelan200Tag& tag, const std::uint8_t* record)
{
    switch (tag.itemType) {
        case itString:
            // The width is a single byte, so it lies between 0 and 255.
            tag.stringWidth = record[WidthOrLengthOffset];
            break;
        case itIntegerTable:
        case itFloatTable:
        case itInteger64Table:
            tag.tableLength = ReadAt<std::int32_t>(record, WidthOrLengthOffset);
            break;
        case itStringTable:
            // A string table needs both sizes: its length takes the place where a plain string
            // keeps its width, so its width is read from an offset of its own.
            tag.tableLength = ReadAt<std::int32_t>(record, WidthOrLengthOffset);
            tag.stringWidth = record[StringTableWidthOffset];
            break;
        default:
            break;
    }
}

// A point's unit and channel, placed in its module by the module's class.
void PlacePoint(TQuelan200Tag& tag, const std::uint8_t* record, bool typeC, bool digital)
{
    const std::int32_t channel = ReadAt<std::int32_t>(record, ChannelOffset);
    tag.unitId = ReadAt<std::int32_t>(record, PointUnitOffset);
    // With the older library only the low byte of the channel counts: a stored 0x0105 is channel
    // 5.
    tag.channel = typeC ? channel & 0xFF : channel;
    const std::int32_t moduleClass = ReadAt<std::int32_t>(record, ModuleClassOffset);
    const bool highDensity = ReadAt<std::int32_t>(record, HighDensityOffset) != 0;
    if (digital) {
        // Replaces the feature word copied from the record. The item type has already been mapped
        // from the record's own words, so it is not affected.
        tag.kindWords[0] = DigitalPointSelector;
        PlaceDigitalPoint(tag, moduleClass, highDensity);
    } else {
        PlaceAnalogPoint(tag, moduleClass, highDensity);
    }
}

// A pointer to a digital input or output also names the remote unit's
// simple input and output points. False when a copy cannot be added.
bool AddRemoteUnitCopies(TStrategyTypeLists& lists, const TQuelan200Tag& tag,
                         const TIdbStrategyReader::TObjectKind& kind)
{
    // Input and output pointers both get both copies. Objects that are not pointers, and pointers
    // to other types, succeed without one.
    const int family = tag.itemType - PointerOffset;
    if (kind.VariableKind >= 0 || (family != itDigitalInputPoint && family != itDigitalOutputPoint))
        return true;
    return AddCopy(lists, tag, PointerOffset + itDigitalRemoteSimpleInputPoint, tag.pointFeature)
        && AddCopy(lists, tag, PointerOffset + itDigitalRemoteSimpleOutputPoint, tag.pointFeature);
}

} // namespace

const std::array<TIdbStrategyReader::TCategory, TIdbStrategyReader::CategoryCount>&
TIdbStrategyReader::Categories()
{
    // The library's table lists the categories in load order.
    static_assert(std::size(CdbKnownCategories) == CategoryCount);
    static constexpr std::array<TCategory, CategoryCount> Table{{
        {&CdbKnownCategories[0], IDS_LOAD_CHARTS_FAILED},
        {&CdbKnownCategories[1], IDS_LOAD_BOARDS_FAILED},
        {&CdbKnownCategories[2], IDS_LOAD_DIGITAL_POINTS_FAILED},
        {&CdbKnownCategories[3], IDS_LOAD_ANALOG_POINTS_FAILED},
        {&CdbKnownCategories[4], IDS_LOAD_NUMERIC_VARIABLES_FAILED},
        {&CdbKnownCategories[5], IDS_LOAD_STRING_VARIABLES_FAILED},
        {&CdbKnownCategories[6], IDS_LOAD_NUMERIC_TABLES_FAILED},
        {&CdbKnownCategories[7], IDS_LOAD_STRING_TABLES_FAILED},
        {&CdbKnownCategories[8], IDS_LOAD_PID_LOOPS_FAILED},
        {&CdbKnownCategories[9], IDS_LOAD_EVENT_REACTIONS_FAILED},
        {&CdbKnownCategories[10], IDS_LOAD_NUMERIC_VARIABLES_FAILED},
    }};
    return Table;
}

void TIdbStrategyReader::SplitStrategyPath(const daskel::TFile& file, std::string& directory,
                                           std::string& baseName)
{
    directory = std::string(file.GetDir()) + "\\";
    baseName = file.GetFileName();
    // Only the last dot ends the name, so "plant.v2.idb" gives "plant.v2". A name without a dot
    // stays whole.
    const std::size_t dot = baseName.rfind('.');
    if (dot != std::string::npos)
        baseName.erase(dot);
}

// Splits the path and does nothing else; the objects are loaded by LoadIdb.
void TIdbStrategyReader::LoadStrategyObjects(const daskel::TFile& file, std::string& directory,
                                             std::string& baseName)
{
    SplitStrategyPath(file, directory, baseName);
}

bool TIdbStrategyReader::StampIdb(const daskel::TFile& file, TTimeDate& stamp, bool reportErrors)
{
    std::int32_t handle = CdbNoHandle;
    const std::int16_t status = OpenStrategy(file, handle);
    if (status != 0) {
        // The handle is closed after a failed opening too, as in LoadIdb.
        StrategyDbClose(handle);
        const TProjectContext* project = OpenProject();
        // A project set to save despite engine problems suppresses the message, but the result is
        // still false.
        const bool saveAnyway = project != nullptr && project->SaveDespiteEngineProblems();
        if (reportErrors && !saveAnyway) {
            char text[MAX_PATH + 64];
            std::snprintf(text, sizeof text, "Cannot open %s. Error: %d", file.GetPath(), status);
            ShowMessageBox(GetFocus(), text, "Error opening strategy file", MB_ICONSTOP);
        }
        return false;
    }
    char date[CdbStampTextSize] = {};
    char time[CdbStampTextSize] = {};
    const bool stamped = StrategyDbGetDateTimeStamp(date, time) == 0;
    if (stamped) {
        // The last byte is forced to zero so that Parse gets terminated texts whatever the library
        // wrote.
        date[CdbStampTextSize - 1] = '\0';
        time[CdbStampTextSize - 1] = '\0';
        stamp.Parse(date, time);
    }
    StrategyDbClose(handle);
    return stamped;
}

bool TIdbStrategyReader::LoadIdb(int engineId, TStrategyTypeLists& lists, HWND parent)
{
    const TController* engine = FindIdbEngine(engineId);
    if (engine == nullptr)
        return false;
    std::int32_t handle = CdbNoHandle;
    if (OpenStrategy(*engine->GetStrategyFile(), handle) != 0) {
        StrategyDbClose(handle);
        return false;
    }
    // This state belongs to one strategy. Ids left from an earlier load would renumber pointers,
    // old skipped units would drop valid points, and old unit records would give wrong addresses.
    maxIdByType.fill(0);
    skippedUnits.clear();
    unitRecords.clear();
    unitRecordsFetched = false;
    const auto& categories = Categories();
    bool loaded = true;
    for (std::size_t i = 0; i < categories.size(); ++i) {
        if (LoadCategory(lists, engineId, i))
            continue;
        // The pointer category is the one the program's own link to the
        // library closes.
        if (i == PointerCategory && !StrategyDbIsTypeC()) {
            PelCdbClose(handle);
            StrategyDbReset();
        } else {
            StrategyDbClose(handle);
        }
        ShowMessageBoxIds(parent, categories[i].MessageId, IDS_STRATEGY_READ_ERROR,
                          MB_ICONEXCLAMATION);
        loaded = false;
        break;
    }
    // The failure branch has already closed the database, so it is closed here only after a full
    // load.
    if (loaded)
        StrategyDbClose(handle);
    unitRecords.clear();
    // Clearing alone would keep the memory. With the newer library a unit record holds at least
    // 26197 bytes, the end of its second host text.
    unitRecords.shrink_to_fit();
    unitRecordsFetched = false;
    return loaded;
}

bool TIdbStrategyReader::ReadIdbVersion(std::string& text)
{
    char version[CdbVersionTextSize] = {};
    // On failure the caller's text is left as it was.
    if (StrategyDbGetVersion(version) != 0)
        return false;
    version[CdbVersionTextSize - 1] = '\0';
    text = version;
    return true;
}

// Does nothing and reports success, so the engine keeps its name.
bool TIdbStrategyReader::ApplyIdbEngineName(TController&, HWND) { return true; }

bool TIdbStrategyReader::LoadCategory(TStrategyTypeLists& lists, int engineId, std::size_t category)
{
    std::int32_t count = 0;
    int size = 0;
    std::vector<std::uint8_t> records;
    if (StrategyDbReadCategory(*Categories()[category].Library, records, count, size)
        != TStrategyDbRead::Read)
        return false;
    // A category without records succeeds. The first record that fails ends the category, while
    // the objects added before it stay in the lists. The product is formed in size_t because it
    // can exceed an int: 100000 records of 26197 bytes are over 2.6 billion.
    for (std::int32_t i = 0; i < count; ++i)
        if (!LoadRecord(lists, engineId, category,
                        records.data()
                            + static_cast<std::size_t>(i) * static_cast<std::size_t>(size)))
            return false;
    return true;
}

bool TIdbStrategyReader::LoadRecord(TStrategyTypeLists& lists, int engineId, std::size_t category,
                                    const std::uint8_t* record)
{
    const bool typeC = StrategyDbIsTypeC();
    const TObjectKind kind = KindOf(record, typeC);
    // A record left out on purpose counts as success, so the category goes on.
    if (LeavesOut(category, kind, record))
        return true;

    std::unique_ptr<TQuelan200Tag> owned = NewRecordTag(record, engineId, typeC);
    TQuelan200Tag& tag = *owned;
    const bool unitDecides =
        kind.PointFeature == OutputFeature || kind.PointFeature == InputFeature;
    // Read from every record, but used only when the feature is the bare input or output one,
    // whose type depends on the unit. That unit must already be in the lists.
    const std::int32_t pointUnit = ReadAt<std::int32_t>(record, PointUnitOffset);
    tag.itemType = MapObjectKind(kind, unitDecides ? lists.FindUnitType(pointUnit) : 0, typeC);
    // An object without a type fails the category, unlike a pointer without one, which is skipped
    // below.
    if (tag.itemType == itNull)
        return false;
    // A pointer to no known item type is no object.
    if (tag.itemType == PointerOffset)
        return true;
    // The id must be final before the lists receive the tag and before copies are taken from it.
    NumberObject(tag, category == PointerCategory);
    ReadItemSize(tag, record);
    if (!lists.AddObject(&tag))
        return false;
    // The lists own the tag now, but the reference stays valid and the steps below go on filling
    // the same object. If one of them fails, the tag stays in the lists.
    owned.release();

    if (!LoadCategoryFields(lists, engineId, category, kind, record, tag))
        return false;
    // Copies come last so that they carry the unit, channel and location filled in above.
    return AddRemoteUnitCopies(lists, tag, kind) && AddPointFeatureCopies(lists, tag);
}

bool TIdbStrategyReader::LeavesOut(std::size_t category, const TObjectKind& kind,
                                   const std::uint8_t* record)
{
    switch (category) {
        case PidLoopCategory:
            // Analog kinds 0 and 0x200 are left out, while 0x201 has another bit and is loaded.
            return (kind.AnalogKind & ~PidIgnoredKind) == 0;
        case IoUnitCategory:
            // Kind 2 lies wholly inside the skipped bits and is left out, as is kind 0. Kind 0x802
            // also has bit 0x800 outside them and is loaded.
            if ((UnitKind(kind) & ~IdbSkippedUnitKinds) != 0)
                return false;
            // Remembering the id lets the later point and event reaction categories drop what
            // belongs to this unit.
            skippedUnits.insert(ReadAt<std::int32_t>(record, IdbObjectIdOffset));
            return true;
        case DigitalPointCategory:
        case AnalogPointCategory:
        case EventReactionCategory:
            return skippedUnits.count(ReadAt<std::int32_t>(record, PointUnitOffset)) != 0;
        default:
            return false;
    }
}

void TIdbStrategyReader::NumberObject(TQuelan200Tag& tag, bool pointer)
{
    // A pointer type is counted together with the type it points to, so both draw on one range of
    // ids.
    const int baseType =
        tag.itemType >= PointerOffset ? tag.itemType - PointerOffset : tag.itemType;
    if (baseType < 0 || baseType >= ItemTypeCount)
        return;
    int& highest = maxIdByType[static_cast<std::size_t>(baseType)];
    // Ordinary objects only raise the highest id. A pointer whose id is not above it takes the
    // next one: with 40 as the highest, a pointer with id 12 becomes 41, and a following one with
    // id 41 becomes 42. A pointer already above it keeps its id.
    if (pointer) {
        if (highest >= tag.objectId)
            tag.objectId = ++highest;
    } else if (highest < tag.objectId) {
        highest = tag.objectId;
    }
}

bool TIdbStrategyReader::LoadCategoryFields(TStrategyTypeLists& lists, int engineId,
                                            std::size_t category, const TObjectKind& kind,
                                            const std::uint8_t* record, TQuelan200Tag& tag)
{
    const bool typeC = StrategyDbIsTypeC();
    switch (category) {
        case DigitalPointCategory:
        case AnalogPointCategory:
            // PlacePoint sets the unit id by which LoadUnitInfo finds the unit's record, so it
            // must run first.
            PlacePoint(tag, record, typeC, category == DigitalPointCategory);
            LoadUnitInfo(tag);
            return true;
        case PidLoopCategory:
            tag.pidNumber = record[PidNumberOffset];
            tag.unitId = ReadAt<std::int32_t>(record, PointUnitOffset);
            LoadUnitInfo(tag);
            // The cache is given the raw record under the engine and loop number; the tag itself
            // takes only the number and the unit.
            GetPidInfoCache().Insert(engineId, tag.pidNumber, record, typeC);
            return true;
        case IoUnitCategory:
            return LoadIoUnit(lists, engineId, kind, record, tag);
        default:
            return true;
    }
}

bool TIdbStrategyReader::LoadIoUnit(TStrategyTypeLists& lists, int engineId,
                                    const TObjectKind& kind, const std::uint8_t* record,
                                    TQuelan200Tag& tag)
{
    const bool typeC = StrategyDbIsTypeC();
    // A unit counts as its own unit, which lets LoadUnitInfo find its record by the same id as for
    // a point.
    tag.unitId = tag.objectId;
    tag.unitPort = ReadAt<std::uint16_t>(record, UnitPortOffset);
    if (tag.unitPort != NoOwnAddressPort) {
        tag.unitAddress = ReadAt<std::uint32_t>(record, UnitAddressOffset);
        tag.SetUnitHost(typeC ? "" : TextAt(record, UnitHostOffset, UnitHostSize).c_str());
        tag.SetUnitHost2(typeC ? "" : TextAt(record, UnitHost2Offset, UnitHostSize).c_str());
    }
    // All the bits of both masks must be set; having some of them is not enough, which is why the
    // result is compared with the mask and not with zero.
    if ((kind.UnitKindLow & HdUnitKindLow) == HdUnitKindLow
        && (kind.UnitKindHigh & HdUnitKindHigh) == HdUnitKindHigh) {
        if (TController* engine = FindIdbEngine(engineId))
            engine->SetHasHdModules(true);
        if (!AddHdModulesObject(lists, engineId, tag))
            return false;
    }
    LoadUnitInfo(tag);
    // Registered after LoadUnitInfo, which may set the host again from the unit's record.
    GetUnitTable().Add(tag.GetName(), tag.GetUnitHost());
    if (tag.unitPort != NoOwnAddressPort)
        GetUnitTable().AddAddress(tag.unitAddress);
    return true;
}

bool TIdbStrategyReader::AddPointFeatureCopies(TStrategyTypeLists& lists,
                                               const TQuelan200Tag& object)
{
    const int type = object.itemType;
    // The original stays and a plain digital input joins it, with the special type as its feature:
    // an object of type 19 adds a copy with point feature 19. Types 22 and 23 are outside both
    // ranges; the GML reader turns those into digital inputs itself.
    if ((type >= 18 && type <= 21) || (type >= 24 && type <= 27))
        return AddCopy(lists, object, itDigitalInputPoint, type);
    if (type == itDigitalTpoOutputPoint)
        return AddCopy(lists, object, itDigitalOutputPoint, type);
    return true;
}

void TIdbStrategyReader::LoadUnitInfo(TQuelan200Tag& tag)
{
    const TCategory& units = Categories()[IoUnitCategory];
    const bool typeC = StrategyDbIsTypeC();
    const int size = StrategyDbRecordSize(*units.Library);
    // The unit records are read once per load and searched again for each tag. A flag marks them
    // as read, so a strategy without units is not read anew each time.
    if (!unitRecordsFetched) {
        std::int32_t count = 0;
        int recordSize = 0;
        std::vector<std::uint8_t> records;
        const TStrategyDbRead read =
            StrategyDbReadCategory(*units.Library, records, count, recordSize);
        // The failure is shown but not returned, and the tag keeps the values it had. The flag
        // stays false, so the next tag tries again.
        if (read != TStrategyDbRead::Read) {
            ShowMessageBox(nullptr,
                           read == TStrategyDbRead::CountFailed
                               ? "Cannot get IOUnit object count from strategy file"
                               : "Cannot get IOUnit objects from strategy file",
                           ApplicationName(), MB_ICONEXCLAMATION);
            return;
        }
        unitRecords = std::move(records);
        unitRecordsFetched = true;
    }
    // Walks whole records only and stops at the first with the tag's unit id. When none matches,
    // the tag is left unchanged.
    for (std::size_t at = 0; at + static_cast<std::size_t>(size) <= unitRecords.size();
         at += static_cast<std::size_t>(size)) {
        const std::uint8_t* record = unitRecords.data() + at;
        if (ReadAt<std::int32_t>(record, IdbObjectIdOffset) != tag.unitId)
            continue;
        tag.unitPort = ReadAt<std::uint16_t>(record, UnitPortOffset);
        tag.unitAddress = ReadAt<std::uint32_t>(record, UnitAddressOffset);
        tag.unitMask = ReadAt<std::uint32_t>(record, UnitKindLowOffset);
        tag.unitMaskHigh = UnitKindHigh(record, typeC);
        if (!typeC) {
            tag.SetUnitHost(TextAt(record, UnitHostOffset, UnitHostSize).c_str());
            tag.SetUnitHost2(TextAt(record, UnitHost2Offset, UnitHostSize).c_str());
        }
        return;
    }
}

bool TIdbStrategyReader::AddHdModulesObject(TStrategyTypeLists& lists, int engineId,
                                            const TQuelan200Tag& unit)
{
    auto modules = std::make_unique<TQuelan200Tag>();
    modules->Assign(&unit);
    // Counting down from the base gives each unit's modules object an id of its own: unit 7 gets
    // HdModulesIdBase - 7.
    modules->objectId = HdModulesIdBase - unit.objectId;
    modules->engineId = engineId;
    modules->itemType = HdModulesType;
    modules->tableLength = -1;
    // Names the unit so that LoadUnitInfo finds its record, since the object's own id is no unit's
    // id.
    modules->unitId = unit.objectId;
    LoadUnitInfo(*modules);
    if (!lists.AddObject(modules.get()))
        return false;
    modules.release();
    // Entered in the unit table only once the lists have taken the object.
    GetUnitTable().AddHdModule(unit.GetName(), unit.objectId);
    return true;
}

int TIdbStrategyReader::MapObjectKind(const TObjectKind& kind, int unitType, bool typeC)
{
    // Four words are tried in turn: point feature, analog kind, unit kind, variable kind. A later
    // match replaces an earlier one. With variable kind 8 and the other words zero only the last
    // matches and gives type 1; with the pointer bit set as well it gives PointerOffset + 1. When
    // no word matches, the result is 0.
    const int pointerMark = kind.VariableKind < 0 ? PointerOffset : 0;
    int type = 0;
    if (const int mapped = MapPointFeature(kind.PointFeature, unitType, kind.VariableKind);
        mapped >= 0)
        type = mapped + pointerMark;
    if (const int mapped =
            FindIdbKind(AnalogKindRules, static_cast<std::uint32_t>(kind.AnalogKind));
        mapped >= 0)
        type = mapped + pointerMark;
    if (const int mapped = MapUnitKind(UnitKind(kind), typeC); mapped >= 0)
        type = mapped + pointerMark;
    if (const int mapped = FindIdbKind(VariableKindRules, kind.VariableKind & 0x7FFFFFFF);
        mapped >= 0)
        type = mapped + pointerMark;
    return type;
}
