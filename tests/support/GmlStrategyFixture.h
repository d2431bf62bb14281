#pragma once
// GML strategy files for tests, written from the record layout the GML
// reader expects: a 494-byte header (engine name at 49, format version at
// 426, new-format byte at 430), then 13 categories in file order, each a
// byte (0 = empty) and its records, each record's int32 at offset 40 set
// while another record follows. Files of formats before 1.42 leave out bytes
// 50 to 67 of every record.

#include "support/StrategyFixture.h"

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace testing_support {

enum class GmlCategory {
    Charts,
    Boards,
    DigitalPoints,
    AnalogPoints,
    NumericConstants,
    ConstantStrings,
    NumericVariables,
    StringVariables,
    NumericTables,
    StringTables,
    PidLoops,
    Motion,
    EventReactions,
};
inline constexpr int GmlCategoryCount = 13;

// Record fields every category shares.
namespace gml_field {
inline constexpr int Name = 0;
inline constexpr int Kind = 32;
inline constexpr int ObjectId = 34;
inline constexpr int More = 40;
} // namespace gml_field

class GmlStrategyFixture {
  public:
    // The record size of a category in the current format.
    static int RecordSize(GmlCategory category);

    // Format 1.47 with the new-format byte 0, engine name "PLANT".
    GmlStrategyFixture& EngineName(const std::string& name);
    GmlStrategyFixture& Format(float version, std::uint8_t newFormat = 0);
    // The file ends before the event/reaction category's byte.
    GmlStrategyFixture& EndBeforeEventReactions();

    // A record of the category in its current size (or of the size given:
    // the stored size of an older format's numeric table or PID loop), with
    // the name, kind word and object id set; further fields through the
    // record. A constant string's text follows its record.
    StrategyRecord& AddRecord(GmlCategory category, const std::string& name, std::uint16_t kindWord,
                              std::int32_t objectId, int size = 0);
    StrategyRecord& AddConstantString(const std::string& name, std::int32_t objectId,
                                      const std::string& text);

    std::vector<unsigned char> Bytes() const;
    // Writes "<directory>\<baseName>.gml" and answers its path.
    std::string WriteIn(const std::string& directory, const std::string& baseName) const;

  private:
    struct Record {
        StrategyRecord Fields;
        std::string Text;
    };

    std::string Name = "PLANT";
    float Version = 1.47f;
    std::uint8_t NewFormat = 0;
    bool WithEventReactions = true;
    std::array<std::deque<Record>, GmlCategoryCount> Categories;
};

} // namespace testing_support
