/*
 * Builds a strategy file in memory. The setters and Add methods only collect header values and
 * records; Bytes lays them out in category order, links the records and drops the gap for older
 * formats, and WriteIn stores the result. Records stay in their full layout until then, so Format
 * may be called before or after they are added.
 */
#include "support/GmlStrategyFixture.h"

#include <cstring>

namespace testing_support {

namespace {

constexpr int HeaderSize = 494;
constexpr int HeaderName = 49;
constexpr int HeaderVersion = 426;
constexpr int HeaderNewFormat = 430;
// Before format 1.42 records leave out bytes 50 to 67.
constexpr int GapStart = 50;
constexpr int GapEnd = 68;

// Indexed by GmlCategory, so the order must match the enum: PidLoops, value 10, gives 143.
constexpr std::array<int, GmlCategoryCount> CurrentSizes{80, 207, 84, 119, 72,  74, 75,
                                                         74, 82,  79, 143, 216, 102};

void Append(std::vector<unsigned char>& out, const void* bytes, std::size_t count)
{
    const auto* first = static_cast<const unsigned char*>(bytes);
    out.insert(out.end(), first, first + count);
}

} // namespace

int GmlStrategyFixture::RecordSize(GmlCategory category)
{
    return CurrentSizes[static_cast<std::size_t>(category)];
}

GmlStrategyFixture& GmlStrategyFixture::EngineName(const std::string& name)
{
    Name = name;
    return *this;
}

GmlStrategyFixture& GmlStrategyFixture::Format(float version, std::uint8_t newFormat)
{
    Version = version;
    NewFormat = newFormat;
    return *this;
}

GmlStrategyFixture& GmlStrategyFixture::EndBeforeEventReactions()
{
    WithEventReactions = false;
    return *this;
}

StrategyRecord& GmlStrategyFixture::AddRecord(GmlCategory category, const std::string& name,
                                              std::uint16_t kindWord, std::int32_t objectId,
                                              int size)
{
    auto& records = Categories[static_cast<std::size_t>(category)];
    // The categories are deques, so the references handed out stay valid while further records are
    // added at the end.
    records.push_back({StrategyRecord(size > 0 ? size : RecordSize(category)), {}});
    return records.back()
        .Fields.Text(gml_field::Name, name)
        .UInt16(gml_field::Kind, kindWord)
        .Int32(gml_field::ObjectId, objectId);
}

StrategyRecord& GmlStrategyFixture::AddConstantString(const std::string& name,
                                                      std::int32_t objectId,
                                                      const std::string& text)
{
    StrategyRecord& record = AddRecord(GmlCategory::ConstantStrings, name, 0, objectId);
    // The record just added is the last of its category; its text is kept beside the fields
    // because it is written behind them.
    Categories[static_cast<std::size_t>(GmlCategory::ConstantStrings)].back().Text = text;
    return record;
}

std::vector<unsigned char> GmlStrategyFixture::Bytes() const
{
    std::vector<unsigned char> out(HeaderSize, 0);
    std::memcpy(out.data() + HeaderName, Name.c_str(), Name.size() + 1);
    std::memcpy(out.data() + HeaderVersion, &Version, sizeof Version);
    out[HeaderNewFormat] = NewFormat;
    // A nonzero new-format byte keeps records whole whatever the version. With 1.41 and byte 0, an
    // 80-byte chart record is written as 62 bytes.
    const bool gap = NewFormat == 0 && Version < 1.42f;
    for (std::size_t c = 0; c < Categories.size(); ++c) {
        // Leaves before the category's presence byte is written, which an empty category would
        // still have. It can end the loop because this category is the last.
        if (c == static_cast<std::size_t>(GmlCategory::EventReactions) && !WithEventReactions)
            break;
        const auto& records = Categories[c];
        out.push_back(records.empty() ? 0 : 1);
        for (std::size_t r = 0; r < records.size(); ++r) {
            std::vector<unsigned char> bytes = records[r].Fields.Bytes();
            const std::int32_t more = r + 1 < records.size() ? 1 : 0;
            // Set in the copy, so the fixture stays unchanged and Bytes can be called again after
            // more records are added. Three records get 1, 1, 0. The field lies before the gap, so
            // it is written in both layouts.
            std::memcpy(bytes.data() + gml_field::More, &more, sizeof more);
            if (gap) {
                Append(out, bytes.data(), GapStart);
                // Needs a record of at least 68 bytes; the smallest current size, 72, leaves 4
                // behind the gap.
                Append(out, bytes.data() + GapEnd, bytes.size() - GapEnd);
            } else {
                Append(out, bytes.data(), bytes.size());
            }
            if (c == static_cast<std::size_t>(GmlCategory::ConstantStrings)) {
                // The length takes 16 bits and counts no terminator, as none is written: "PUMP"
                // gives 4, then its four letters.
                const auto length = static_cast<std::uint16_t>(records[r].Text.size());
                Append(out, &length, sizeof length);
                Append(out, records[r].Text.data(), length);
            }
        }
    }
    return out;
}

std::string GmlStrategyFixture::WriteIn(const std::string& directory,
                                        const std::string& baseName) const
{
    const std::string path = directory + "\\" + baseName + ".gml";
    StrategyFixture::WriteFile(path, Bytes());
    return path;
}

} // namespace testing_support
