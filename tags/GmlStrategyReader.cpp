/*
 * Loads a control engine's objects from its strategy record file. LoadGml reads the header first,
 * because the format version decides how records are stored, and then walks the category table;
 * LoadCategory fetches each record through ReadRecord, which brings older layouts up to date, and
 * LoadRecord turns the bytes into a tag that the lists own. The file is read strictly front to
 * back, so even categories that are not loaded must be read through to reach the next one.
 * StampGml asks only the file system, and ApplyGmlEngineName needs only the header.
 */
#include "tags/GmlStrategyReader.h"

#include "foundation/system/File.h"
#include "foundation/text/TimeDate.h"
#include "foundation/ui/MessageBox.h"
#include "resources/tags/StrategyStringIds.h"
#include "tags/Controller.h"
#include "tags/ControllerList.h"
#include "tags/IdbStrategyReader.h"
#include "tags/Quelan200Tag.h"
#include "tags/RecordField.h"
#include "tags/StrategyMgr.h"

#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Selects the special handling of a category while reading. It is separate from the item type,
// which comes from the kind word inside each record.
enum class TRecordKind {
    Chart,
    Board,
    DigitalPoint,
    AnalogPoint,
    NumericConstant,
    ConstantString,
    NumericVariable,
    StringVariable,
    NumericTable,
    StringTable,
    PidLoop,
    Motion,
    EventReaction,
};

// Size and attribute offset describe the current layout. RecordSize is therefore the size of the
// buffer, even when an older file stores fewer bytes per record.
struct TGmlCategory {
    TRecordKind Kind;
    int RecordSize;
    TGmlStrategyReader::TKindGroup Group;
    // Offset of the attribute byte; -1 when the record has none.
    int AttributeOffset;
    // Constants and motion records are read past, never loaded.
    bool Loaded;
    int MessageId;
};

using Group = TGmlStrategyReader::TKindGroup;

// The categories in file order.
constexpr std::array<TGmlCategory, 13> Categories{{
    {TRecordKind::Chart, 80, Group::OtherKinds, -1, true, IDS_LOAD_CHARTS_FAILED},
    {TRecordKind::Board, 207, Group::OtherKinds, 73, true, IDS_LOAD_BOARDS_FAILED},
    {TRecordKind::DigitalPoint, 84, Group::PointKinds, 79, true, IDS_LOAD_DIGITAL_POINTS_FAILED},
    {TRecordKind::AnalogPoint, 119, Group::PointKinds, 85, true, IDS_LOAD_ANALOG_POINTS_FAILED},
    {TRecordKind::NumericConstant, 72, Group::VariableKinds, -1, false,
     IDS_LOAD_NUMERIC_CONSTANTS_FAILED},
    {TRecordKind::ConstantString, 74, Group::VariableKinds, -1, false,
     IDS_LOAD_CONSTANT_STRINGS_FAILED},
    {TRecordKind::NumericVariable, 75, Group::VariableKinds, 69, true,
     IDS_LOAD_NUMERIC_VARIABLES_FAILED},
    {TRecordKind::StringVariable, 74, Group::VariableKinds, 69, true,
     IDS_LOAD_STRING_VARIABLES_FAILED},
    {TRecordKind::NumericTable, 82, Group::VariableKinds, 71, true, IDS_LOAD_NUMERIC_TABLES_FAILED},
    {TRecordKind::StringTable, 79, Group::VariableKinds, 73, true, IDS_LOAD_STRING_TABLES_FAILED},
    {TRecordKind::PidLoop, 143, Group::OtherKinds, 98, true, IDS_LOAD_PID_LOOPS_FAILED},
    {TRecordKind::Motion, 216, Group::OtherKinds, -1, false, IDS_LOAD_MOTION_FAILED},
    {TRecordKind::EventReaction, 102, Group::OtherKinds, 72, true, IDS_LOAD_EVENT_REACTIONS_FAILED},
}};

// Record fields.
constexpr int NameSize = 32;
constexpr int KindOffset = 32;
// This int32 does not start on a multiple of four, so records are handled as bytes at offsets and
// not as a struct.
constexpr int ObjectIdOffset = 34;
constexpr int MoreOffset = 40;
constexpr int BoardKindByteOffset = 203;
constexpr int StringWidthOffset = 70;
constexpr int TableLengthOffset = 72;
constexpr int StringTableLengthOffset = 68;

// Before format 1.42 a record lacks bytes 50 to 67.
constexpr int OldHeadSize = 50;
constexpr int OldGapEnd = 68;
constexpr float GapFormat = 1.42f;
// Before format 1.44 a numeric table record is 80 bytes, its length at 74.
constexpr float NumericTableFormat = 1.44f;
// The old sizes still count the gap of bytes 50 to 67. In a file before format 1.42 such a table
// record takes 62 bytes: 50, then 12 from offset 68.
constexpr int OldNumericTableSize = 80;
constexpr int OldNumericTableLengthOffset = 74;
constexpr int NumericTableFloatOffset = 76;
// Before format 1.47 a PID loop record is 111 bytes and lacks its limits.
constexpr float PidFormat = 1.47f;
constexpr int OldPidSize = 111;
constexpr std::array<float, 5> PidLimits{-32768.0f, 32767.0f, -32768.0f, 32767.0f, 32767.0f};

constexpr int LatchType = 22;
constexpr int LatchOffType = 23;
constexpr int DigitalInputType = 16;

// Reads size bytes the way the file's format stores them: whole, or before
// format 1.42 the first 50 bytes and the rest from offset 68 on.
bool ReadStored(TGmlRecordFile& file, std::uint8_t* buffer, int size)
{
    // The size must exceed 68 for the second part to hold anything. The smallest record, 72 bytes,
    // is stored as 50 plus 4; the 18 bytes between are left as the caller set them, which is zero
    // here.
    if (!file.IsOlderThan(GapFormat))
        return file.Read(buffer, size);
    return file.Read(buffer, OldHeadSize) && file.Read(buffer + OldGapEnd, size - OldGapEnd);
}

// One record of the category into record (RecordSize bytes, zeroed first),
// brought to the current layout.
bool ReadRecord(TGmlRecordFile& file, const TGmlCategory& category, std::uint8_t* record)
{
    // LoadCategory reuses one buffer for all records of a category. Without the clearing, bytes
    // that an old format does not store would keep the values of the record before.
    std::memset(record, 0, static_cast<std::size_t>(category.RecordSize));
    // A file before format 1.42 is also older than 1.44 and 1.47, so these conversions still read
    // through ReadStored to handle the gap.
    if (category.Kind == TRecordKind::NumericTable && file.IsOlderThan(NumericTableFormat)) {
        std::uint8_t buffer[OldNumericTableSize] = {};
        if (!ReadStored(file, buffer, OldNumericTableSize))
            return false;
        std::memcpy(record, buffer, sizeof buffer);
        // The length moves from offset 74 to 72. It is taken from the untouched buffer, since the
        // old and new places overlap; the float written at 76 then clears the last two bytes of
        // the old length.
        WriteAt(record, TableLengthOffset,
                ReadAt<std::int32_t>(buffer, OldNumericTableLengthOffset));
        WriteAt(record, NumericTableFloatOffset, 0.0f);
        return true;
    }
    if (category.Kind == TRecordKind::PidLoop && file.IsOlderThan(PidFormat)) {
        std::uint8_t buffer[OldPidSize] = {};
        if (!ReadStored(file, buffer, OldPidSize))
            return false;
        std::memcpy(record, buffer, sizeof buffer);
        // The five limits land at offsets 111, 115, 119, 123 and 127; bytes 131 to 142 stay zero.
        for (std::size_t i = 0; i < PidLimits.size(); ++i)
            WriteAt(record, OldPidSize + 4 * static_cast<int>(i), PidLimits[i]);
        return true;
    }
    return ReadStored(file, record, category.RecordSize);
}

// A constant string's text follows its record: a 16-bit length and the
// bytes.
bool SkipConstantText(TGmlRecordFile& file)
{
    std::uint16_t length = 0;
    if (!file.Read(&length, sizeof length))
        return false;
    std::vector<std::uint8_t> text(length);
    // An empty text has no bytes to read. A 16-bit length keeps the buffer at 65535 bytes or less.
    return length == 0 || file.Read(text.data(), length);
}

// The record as a tag in the lists, with the copies of its point feature.
bool LoadRecord(const TGmlCategory& category, const std::uint8_t* record, int engineId,
                TStrategyTypeLists& lists)
{
    auto tag = std::make_unique<TQuelan200Tag>();
    tag->objectId = ReadAt<std::int32_t>(record, ObjectIdOffset);
    tag->engineId = engineId;
    // A name that fills all 32 bytes has no terminator in the record; the extra zero byte supplies
    // it.
    char name[NameSize + 1] = {};
    std::memcpy(name, record, NameSize);
    tag->SetName(name);
    // Among the loaded categories only the 207-byte board record reaches offset 203. The others
    // pass 0, so no byte beyond their buffer is read.
    const std::uint8_t byte203 =
        category.RecordSize > BoardKindByteOffset ? record[BoardKindByteOffset] : 0;
    tag->itemType =
        TGmlStrategyReader::MapGmlKind(ReadAt<std::uint16_t>(record, KindOffset), category.Group,
                                       lists.FindUnitType(tag->unitId), byte203);
    // An unknown kind word is an error and not a record to skip: it fails the category and with it
    // the whole load.
    if (tag->itemType == 0)
        return false;
    if (category.AttributeOffset >= 0)
        tag->attributeByte = record[category.AttributeOffset];
    switch (category.Kind) {
        case TRecordKind::StringVariable:
            tag->stringWidth = record[StringWidthOffset];
            break;
        case TRecordKind::NumericTable:
            tag->tableLength = ReadAt<std::int32_t>(record, TableLengthOffset);
            break;
        case TRecordKind::StringTable:
            tag->tableLength = ReadAt<std::uint16_t>(record, StringTableLengthOffset);
            tag->stringWidth = record[StringWidthOffset];
            break;
        default:
            break;
    }
    // A latch point is listed as a plain digital input and keeps its latch type as the feature.
    // Type 22 becomes item type 16 with point feature 22.
    if (tag->itemType == LatchType || tag->itemType == LatchOffType) {
        tag->pointFeature = tag->itemType;
        tag->itemType = DigitalInputType;
    }
    TQuelan200Tag* added = tag.get();
    if (!lists.AddObject(added))
        return false;
    // The lists own the tag from here on, and the raw pointer still reaches it for the copies.
    // Until they accept it, the unique_ptr deletes the tag on each early return.
    tag.release();
    return TIdbStrategyReader::AddPointFeatureCopies(lists, *added);
}

// A category: its flag byte, then records while the previous one says
// more follow. False when the file ends early or a record cannot be loaded.
bool LoadCategory(TGmlRecordFile& file, const TGmlCategory& category, int engineId,
                  TStrategyTypeLists& lists)
{
    std::uint8_t present = 0;
    // The file may end before the event reactions, the last category, and still count as complete.
    // In front of any other category a missing flag byte is a failure.
    if (!file.Read(&present, 1))
        return category.Kind == TRecordKind::EventReaction;
    if (present == 0)
        return true;
    std::vector<std::uint8_t> record(static_cast<std::size_t>(category.RecordSize));
    for (;;) {
        if (!ReadRecord(file, category, record.data()))
            return false;
        // The text lies between this record and the next, so it must be consumed although
        // constants are not loaded. Otherwise the next record would start inside it.
        if (category.Kind == TRecordKind::ConstantString && !SkipConstantText(file))
            return false;
        if (category.Loaded && !LoadRecord(category, record.data(), engineId, lists))
            return false;
        // Offset 40 lies within the first 50 bytes, which are stored alike in old and new formats,
        // so the check holds for converted records too.
        if (ReadAt<std::int32_t>(record.data(), MoreOffset) == 0)
            return true;
    }
}

// Null when there is no controller list or no such engine. Open turns a null path into a plain
// failure, so LoadGml needs no check of its own.
const char* StrategyPath(int engineId)
{
    const TControllerList* engines = GetControllerList();
    const TController* engine = engines != nullptr ? engines->FindById(engineId) : nullptr;
    return engine != nullptr ? engine->GetStrategyFile()->GetPath() : nullptr;
}

// Only spaces count as blank. An empty text is blank; one with a tab is not.
bool IsBlank(const char* text)
{
    for (; *text != '\0'; ++text)
        if (*text != ' ')
            return false;
    return true;
}

// Kind words and their item types.
struct TKindRule {
    int KindWord;
    int ItemType;
};

// Words are compared whole, not bit by bit: 1536 gives 31, while 1537 has no rule and gives 0.
// Words 2 and 512 are absent because MapGmlKind settles them by the unit.
constexpr TKindRule PointRules[] = {
    {1, 15},      {3, 17},      {5, 17},     {4, 18},    {6, 18},    {8, 22},     {10, 22},
    {9, 19},      {11, 19},     {12, 20},    {14, 20},   {13, 21},   {15, 21},    {16, 23},
    {18, 23},     {32, 24},     {34, 24},    {64, 25},   {66, 25},   {128, 26},   {130, 26},
    {256, 28},    {257, 30},    {1024, 31},  {1536, 31}, {2048, 12}, {10240, 12}, {4096, 13},
    {0x3000, 13}, {0x4000, 27}, {16386, 27},
};
constexpr TKindRule VariableRules[] = {
    {8, 5}, {16, 6}, {32, 7}, {64, 1}, {128, 2}, {256, 3}, {512, 4},
};
// Word 2 is absent because MapGmlKind settles it by the board record's byte 203.
constexpr TKindRule OtherRules[] = {
    {1, 8}, {3, 11}, {4, 10}, {8, 36}, {16, 32}, {32, 33}, {272, 34}, {544, 35}, {40960, 14},
};

// The item type of the kind word's rule; 0 when none has it.
template <std::size_t N>
int FindKind(const TKindRule (&rules)[N], int kindWord)
{
    for (const TKindRule& rule : rules)
        if (rule.KindWord == kindWord)
            return rule.ItemType;
    return 0;
}

} // namespace

TGmlRecordFile::~TGmlRecordFile() { Close(); }

bool TGmlRecordFile::Open(const char* path)
{
    // Closing and resetting first lets one object open several files in turn. With both format
    // fields at 0 a file counts as older than every positive version, so ReadHeader must run
    // before any record is read.
    Close();
    FormatVersion = 0;
    NewFormat = 0;
    Stream = path != nullptr ? std::fopen(path, "rb") : nullptr;
    return Stream != nullptr;
}

void TGmlRecordFile::Close()
{
    if (Stream != nullptr)
        std::fclose(Stream);
    Stream = nullptr;
}

bool TGmlRecordFile::Read(void* buffer, int size)
{
    if (Stream == nullptr || size < 0)
        return false;
    if (std::fread(buffer, 1, static_cast<std::size_t>(size), Stream)
        == static_cast<std::size_t>(size))
        return true;
    // After a short read the position is of no use, so the file is closed and later reads fail at
    // the null check. A size of 0 on an open file succeeds.
    Close();
    return false;
}

bool TGmlRecordFile::ReadHeader(std::uint8_t (&header)[HeaderSize])
{
    if (!Read(header, HeaderSize))
        return false;
    FormatVersion = ReadAt<float>(header, HeaderVersionOffset);
    NewFormat = header[HeaderNewFormatOffset];
    return true;
}

bool TGmlRecordFile::IsOlderThan(float version) const
{
    // A non-zero new-format byte outranks the version number. With the byte at 0, a file of
    // version 1.43 is older than 1.44 but not older than 1.42.
    return NewFormat == 0 && version > FormatVersion;
}

bool TGmlStrategyReader::StampGml(const daskel::TFile& file, TTimeDate& stamp)
{
    WIN32_FILE_ATTRIBUTE_DATA data{};
    FILETIME local{};
    SYSTEMTIME time{};
    // Each call needs the result of the one before, and the stamp is written only after all three
    // succeed.
    if (!GetFileAttributesExA(file.GetPath(), GetFileExInfoStandard, &data)
        || !FileTimeToLocalFileTime(&data.ftLastWriteTime, &local)
        || !FileTimeToSystemTime(&local, &time))
        return false;
    stamp.GetDate() = {static_cast<unsigned char>(time.wMonth),
                       static_cast<unsigned char>(time.wDay), time.wYear};
    // The last part counts hundredths of a second, so 987 milliseconds become 98.
    stamp.GetTime() = {static_cast<unsigned char>(time.wHour),
                       static_cast<unsigned char>(time.wMinute),
                       static_cast<unsigned char>(time.wSecond),
                       static_cast<unsigned char>(time.wMilliseconds / 10)};
    return true;
}

bool TGmlStrategyReader::ApplyGmlEngineName(TController& engine, HWND parent)
{
    const char* path = engine.GetStrategyFile()->GetPath();
    TGmlRecordFile file;
    if (!file.Open(path)) {
        ShowMessageBoxCaptionId(parent, path, IDS_STRATEGY_MISSING_FILE, MB_ICONEXCLAMATION);
        return false;
    }
    std::uint8_t header[TGmlRecordFile::HeaderSize] = {};
    if (!file.ReadHeader(header)) {
        ShowMessageBoxCaptionId(parent, path, IDS_STRATEGY_READ_ERROR, MB_ICONEXCLAMATION);
        return false;
    }
    file.Close();
    // The name may run up to the version field, 377 bytes, without a terminator, so strnlen stops
    // there.
    constexpr int NameRoom = TGmlRecordFile::HeaderVersionOffset - TGmlRecordFile::HeaderNameOffset;
    const std::string name(
        reinterpret_cast<const char*>(header + TGmlRecordFile::HeaderNameOffset),
        strnlen(reinterpret_cast<const char*>(header + TGmlRecordFile::HeaderNameOffset),
                NameRoom));
    if (!IsBlank(name.c_str()))
        engine.SetName(name.c_str());
    return true;
}

bool TGmlStrategyReader::LoadGml(int engineId, TStrategyTypeLists& lists, HWND parent)
{
    TGmlRecordFile file;
    if (!file.Open(StrategyPath(engineId)))
        return false;
    std::uint8_t header[TGmlRecordFile::HeaderSize] = {};
    if (!file.ReadHeader(header))
        return false;
    for (const TGmlCategory& category : Categories)
        if (!LoadCategory(file, category, engineId, lists)) {
            // Closed before the message box, so the file is not held open while the box waits for
            // the user.
            file.Close();
            ShowMessageBoxIds(parent, category.MessageId, IDS_STRATEGY_READ_ERROR,
                              MB_ICONEXCLAMATION);
            return false;
        }
    return true;
}

int TGmlStrategyReader::MapGmlKind(int kindWord, TKindGroup group, int unitType,
                                   std::uint8_t byte203)
{
    switch (group) {
        case PointKinds:
            // Digital inputs and outputs take their item type from their unit.
            if (kindWord == 2 || kindWord == 512) {
                // On a unit of type 9, word 2 gives 16 and word 512 gives 29; on type 38 they give
                // 39 and 40. On any other unit the result is 0, which makes LoadRecord fail.
                const bool input = kindWord == 2;
                if (unitType == 38)
                    return input ? 39 : 40;
                if (unitType == 9)
                    return input ? 16 : 29;
                return 0;
            }
            return FindKind(PointRules, kindWord);
        case VariableKinds:
            return FindKind(VariableRules, kindWord);
        case OtherKinds:
            if (kindWord == 2)
                return byte203 == 21 ? 38 : 9;
            return FindKind(OtherRules, kindWord);
    }
    return 0;
}
