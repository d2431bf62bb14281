#pragma once
// Strategy files for tests, in the format the strategy-database stand-in
// reads (documented in platform/StrategyDb/StrategyDb.h): a stamp, a version
// text, controller records and object categories keyed by their selector
// words, with records built field by field at the offsets a test gives. It
// also writes files broken in one chosen way.

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace testing_support {

// The library a strategy file is written for: its extension and the record
// sizes of the categories it knows.
enum class StrategyLibrary { Vantik, Pel };

using StrategySelectors = std::array<std::int32_t, 5>;

// The selector words of the object categories the program reads.
namespace strategy_category {
inline constexpr StrategySelectors Charts{0, 256, 0, 0, 0};
inline constexpr StrategySelectors IoUnits{0, 0, -36033, 0, 7};
inline constexpr StrategySelectors DigitalPoints{static_cast<std::int32_t>(0xF0000000), 0, 0, 0, 0};
inline constexpr StrategySelectors AnalogPoints{0, 3, 0, 0, 0};
inline constexpr StrategySelectors NumericVariables{0, 0, 0, 24632, 0};
inline constexpr StrategySelectors StringVariables{0, 0, 0, 64, 0};
inline constexpr StrategySelectors NumericTables{0, 0, 0, 67328, 0};
inline constexpr StrategySelectors StringTables{0, 0, 0, 2048, 0};
inline constexpr StrategySelectors PidLoops{0, 516, 0, 0, 0};
inline constexpr StrategySelectors EventReactions{0, 120, 0, 0, 0};
inline constexpr StrategySelectors PointerVariables{0, 0, 0, static_cast<std::int32_t>(0x80000000),
                                                    0};
} // namespace strategy_category

// Where the database records keep the fields the program reads (byte
// offsets), written down here apart from the reader so that tests check it.
namespace strategy_record {
inline constexpr int PointFeature = 187;
inline constexpr int AnalogKind = 191;
inline constexpr int UnitKindLow = 195;
inline constexpr int VariableKind = 199;
inline constexpr int UnitKindHigh = 203;
inline constexpr int Attribute = 207;
inline constexpr int PointUnit = 212;
inline constexpr int UnitPort = 213;
inline constexpr int PidNumber = 216;
inline constexpr int UnitAddress = 217;
inline constexpr int Channel = 220;
inline constexpr int ModuleClass = 224;
inline constexpr int WidthOrLength = 228;
inline constexpr int HighDensity = 236;
inline constexpr int StringTableWidth = 240;
inline constexpr int UnitHost = 25685;
inline constexpr int UnitHost2 = 25941;
} // namespace strategy_record

// Kind words of the records and the item types the reader makes of them,
// written down apart from the reader so that tests check it.
namespace strategy_kind {
// Variable kinds (strategy_record::VariableKind).
inline constexpr std::int32_t Integer = 8;              // 1 Integer
inline constexpr std::int32_t Float = 16;               // 2 Float
inline constexpr std::int32_t String = 64;              // 3 String
inline constexpr std::int32_t IntegerTable = 256;       // 5 Integer Table
inline constexpr std::int32_t StringTable = 2048;       // 7 String Table
inline constexpr std::int32_t Integer64 = 0x4000;       // 44 Integer 64
inline constexpr std::int32_t Integer64Table = 0x10000; // 45 Integer 64 Table
// Over a variable kind: a pointer to such a variable (its item type + 256).
inline constexpr std::int32_t Pointer = static_cast<std::int32_t>(0x80000000);
// Analog kinds (strategy_record::AnalogKind).
inline constexpr std::int32_t AnalogInput = 1;   // 12 Analog Input Point
inline constexpr std::int32_t PidLoop = 4;       // 14 PID Loop
inline constexpr std::int32_t EventReaction = 8; // 32 Digital Event/Reaction
inline constexpr std::int32_t Chart = 256;       // 36 Chart
// Point features (strategy_record::PointFeature).
inline constexpr std::int32_t Counter = 1; // 18 Counter, also as 16 Digital Input Point
// I/O unit kinds (strategy_record::UnitKindLow).
inline constexpr std::uint32_t DigitalUnit = 1;             // 8 Digital Non-Multifunction I/O Unit
inline constexpr std::uint32_t Digital64Unit = 0x40000;     // 43 Digital 64 I/O Unit
inline constexpr std::uint32_t AnalogDigitalUnit = 0x80000; // 42 Analog/Digital I/O Unit
} // namespace strategy_kind

// One fixed-size record, zero where no field was set.
class StrategyRecord {
  public:
    explicit StrategyRecord(int size);

    // Fields at an offset; a field that does not fit the record fails the
    // test. Text writes its characters and a NUL.
    StrategyRecord& Text(int offset, const std::string& text);
    StrategyRecord& Byte(int offset, std::uint8_t value);
    StrategyRecord& UInt16(int offset, std::uint16_t value);
    StrategyRecord& Int32(int offset, std::int32_t value);
    StrategyRecord& UInt32(int offset, std::uint32_t value);

    int Size() const { return static_cast<int>(Data.size()); }
    const std::vector<unsigned char>& Bytes() const { return Data; }

  private:
    StrategyRecord& Put(int offset, const void* bytes, std::size_t count);

    std::vector<unsigned char> Data;
};

// Ways StrategyFixture::Damaged breaks a file.
enum class StrategyDamage {
    BadMagic,
    UnknownFormat,
    MonthOutOfRange,
    UnterminatedVersion,
    UnterminatedControllerName,
    ControllerCountBeyondFile,
    TooManyCategories,
    RecordCountBeyondFile,
    ZeroRecordSize,
    WrongKnownRecordSize,
    DuplicateCategory,
    TrailingBytes,
    CutInHeader,
    CutInRecords,
};

// Every kind of damage, for tests that try them all.
inline constexpr StrategyDamage AllStrategyDamages[] = {
    StrategyDamage::BadMagic,
    StrategyDamage::UnknownFormat,
    StrategyDamage::MonthOutOfRange,
    StrategyDamage::UnterminatedVersion,
    StrategyDamage::UnterminatedControllerName,
    StrategyDamage::ControllerCountBeyondFile,
    StrategyDamage::TooManyCategories,
    StrategyDamage::RecordCountBeyondFile,
    StrategyDamage::ZeroRecordSize,
    StrategyDamage::WrongKnownRecordSize,
    StrategyDamage::DuplicateCategory,
    StrategyDamage::TrailingBytes,
    StrategyDamage::CutInHeader,
    StrategyDamage::CutInRecords,
};

class StrategyFixture {
  public:
    // Stamp 01/02/2026 03:04:05 and version "R10.5b" until set.
    explicit StrategyFixture(StrategyLibrary library = StrategyLibrary::Pel);

    StrategyLibrary Library() const { return Kind; }
    // ".cdb" or ".idb": the extension the library opens.
    const char* Extension() const;
    // The record size of a category the library knows; 0 for another one.
    int RecordSize(const StrategySelectors& selectors) const;

    StrategyFixture& Stamp(int year, int month, int day, int hour, int minute, int second);
    StrategyFixture& Version(const std::string& text);

    // A controller record of 6458 bytes starting with the name.
    StrategyRecord& AddController(const std::string& name);
    // An object record of the category (made with the library's record size
    // when it is new), with the name at offset 0 and the object id at 51;
    // further fields through the record.
    StrategyRecord& AddObject(const StrategySelectors& selectors, const std::string& name,
                              std::int32_t objectId);
    // A category of a record size of the test's choosing, or one with no
    // objects; records are added with AddObject.
    StrategyFixture& AddCategory(const StrategySelectors& selectors, int recordSize);

    std::vector<unsigned char> Bytes() const;
    // The bytes broken in one way; every other part stays sound.
    std::vector<unsigned char> Damaged(StrategyDamage damage) const;

    // Writes "<directory>\<baseName><Extension()>" and answers its path.
    std::string WriteIn(const std::string& directory, const std::string& baseName) const;
    std::string WriteDamagedIn(const std::string& directory, const std::string& baseName,
                               StrategyDamage damage) const;
    static void WriteFile(const std::string& path, const std::vector<unsigned char>& bytes);

  private:
    struct Category {
        StrategySelectors Selectors;
        int RecordSize;
        std::deque<StrategyRecord> Records;
    };

    Category& FindOrAdd(const StrategySelectors& selectors, int recordSize);

    StrategyLibrary Kind;
    std::uint16_t StampWords[6] = {2026, 1, 2, 3, 4, 5};
    std::string VersionText = "R10.5b";
    std::deque<StrategyRecord> Controllers;
    std::deque<Category> Categories;
};

} // namespace testing_support
