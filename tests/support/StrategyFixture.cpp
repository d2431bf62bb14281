/*
 * Builds strategy files in memory, whole or broken in one chosen way, and writes them to disk.
 * Controllers and objects are gathered as zero-filled records whose fields are set at byte
 * offsets; Bytes then lays out the header, the controllers and the categories, in that order.
 * Damaged does its work on a copy, so the fixture can still write a whole file afterwards. The
 * offset constants repeat the layout Bytes produces, and the two must change together.
 */
#include "support/StrategyFixture.h"

#include "platform/StrategyDb/StrategyDb.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstring>

namespace testing_support {

namespace {

// Places in the file of the stand-in's format.
constexpr std::size_t FormatOffset = 8;
// The second stamp word: 8 bytes of magic, 4 of format number and 2 of year come before it.
constexpr std::size_t MonthOffset = 14;
constexpr std::size_t VersionOffset = 24;
constexpr std::size_t VersionField = 64;
// The version field ends here: 24 + 64 = 88.
constexpr std::size_t ControllerCountOffset = 88;
constexpr std::size_t CategoryCountOffset = 92;
constexpr std::size_t ControllersOffset = 96;
// A category's record size and count follow its five selector words.
constexpr std::size_t RecordSizeInCategory = 20;
// Five selectors of 4 bytes make 20, the record size takes 4 more, and the records themselves
// begin at 28.
constexpr std::size_t RecordCountInCategory = 24;
constexpr std::size_t NameOffset = 0;
constexpr std::size_t ObjectIdOffset = 51;

// The type decides how many bytes the file gets, so callers cast a size_t to 32 bits before
// appending it.
template <typename T>
void Append(std::vector<unsigned char>& out, T value)
{
    // Grown first, then copied: the optimised build warns of a false
    // overlap on an insert of a range this small.
    const std::size_t at = out.size();
    out.resize(at + sizeof value);
    std::memcpy(out.data() + at, &value, sizeof value);
}

// Replaces bytes in place, so the places of all later fields still hold. The offset is not checked
// against the length.
template <typename T>
void Overwrite(std::vector<unsigned char>& out, std::size_t offset, T value)
{
    std::memcpy(out.data() + offset, &value, sizeof value);
}

} // namespace

StrategyRecord::StrategyRecord(int size) : Data(static_cast<std::size_t>(size), 0) {}

StrategyRecord& StrategyRecord::Put(int offset, const void* bytes, std::size_t count)
{
    // The sign is tested first, because a negative offset cast to size_t would become huge. In a
    // record of 52 bytes, 4 bytes fit at 48 but not at 49; a field that does not fit fails the
    // case and leaves the record as it was.
    if (offset < 0 || static_cast<std::size_t>(offset) + count > Data.size()) {
        ADD_FAILURE() << "a field of " << count << " bytes at " << offset
                      << " does not fit a record of " << Data.size();
        return *this;
    }
    std::memcpy(Data.data() + offset, bytes, count);
    return *this;
}

StrategyRecord& StrategyRecord::Text(int offset, const std::string& text)
{
    // The extra byte is the terminating null, which must fit in the record too.
    return Put(offset, text.c_str(), text.size() + 1);
}

StrategyRecord& StrategyRecord::Byte(int offset, std::uint8_t value)
{
    return Put(offset, &value, sizeof value);
}

StrategyRecord& StrategyRecord::UInt16(int offset, std::uint16_t value)
{
    return Put(offset, &value, sizeof value);
}

StrategyRecord& StrategyRecord::Int32(int offset, std::int32_t value)
{
    return Put(offset, &value, sizeof value);
}

StrategyRecord& StrategyRecord::UInt32(int offset, std::uint32_t value)
{
    return Put(offset, &value, sizeof value);
}

StrategyFixture::StrategyFixture(StrategyLibrary library) : Kind(library) {}

const char* StrategyFixture::Extension() const
{
    return Kind == StrategyLibrary::Vantik ? ".cdb" : ".idb";
}

int StrategyFixture::RecordSize(const StrategySelectors& selectors) const
{
    for (const TCdbCategory& known : CdbKnownCategories)
        if (std::equal(selectors.begin(), selectors.end(), std::begin(known.Selectors)))
            return Kind == StrategyLibrary::Vantik ? known.VantikRecordSize : known.PelRecordSize;
    // Zero stands for a category the table does not know; AddObject and Damaged both test for it.
    return 0;
}

StrategyFixture& StrategyFixture::Stamp(int year, int month, int day, int hour, int minute,
                                        int second)
{
    const int words[6] = {year, month, day, hour, minute, second};
    for (int i = 0; i < 6; ++i)
        StampWords[i] = static_cast<std::uint16_t>(words[i]);
    return *this;
}

StrategyFixture& StrategyFixture::Version(const std::string& text)
{
    // Only reports: a longer text is still kept, and Bytes cuts it to 63 characters so that a null
    // remains.
    EXPECT_LT(text.size(), VersionField) << "version text too long for its field";
    VersionText = text;
    return *this;
}

StrategyRecord& StrategyFixture::AddController(const std::string& name)
{
    Controllers.emplace_back(CdbControllerRecordSize);
    return Controllers.back().Text(NameOffset, name);
}

// The record size counts only for a category made here; one already present keeps its own.
StrategyFixture::Category& StrategyFixture::FindOrAdd(const StrategySelectors& selectors,
                                                      int recordSize)
{
    for (Category& category : Categories)
        if (category.Selectors == selectors)
            return category;
    Categories.push_back({selectors, recordSize, {}});
    return Categories.back();
}

StrategyRecord& StrategyFixture::AddObject(const StrategySelectors& selectors,
                                           const std::string& name, std::int32_t objectId)
{
    Category& category = FindOrAdd(selectors, RecordSize(selectors));
    EXPECT_GT(category.RecordSize, 0) << "a category of no known record size: add it first";
    // The failed expectation does not stop the call. The minimum of 1 keeps a negative size from
    // turning into an enormous one in the record's constructor.
    category.Records.emplace_back(std::max(category.RecordSize, 1));
    // The name has 50 characters and its null before the id at 51. The id is written second, so it
    // stays whole even after a longer name.
    return category.Records.back().Text(NameOffset, name).Int32(ObjectIdOffset, objectId);
}

StrategyFixture& StrategyFixture::AddCategory(const StrategySelectors& selectors, int recordSize)
{
    // The assignment matters when the category exists already: FindOrAdd ignores the size then.
    // Records added earlier are fitted to the new size by Bytes.
    FindOrAdd(selectors, recordSize).RecordSize = recordSize;
    return *this;
}

std::vector<unsigned char> StrategyFixture::Bytes() const
{
    std::vector<unsigned char> out = {'D', 'S', 'K', 'S', 'T', 'R', 'A', 'T'};
    Append<std::uint32_t>(out, 1);
    for (std::uint16_t word : StampWords)
        Append(out, word);
    std::vector<unsigned char> version(VersionField, 0);
    // Copies at most 63 of the 64 bytes, leaving the last one zero.
    std::copy_n(VersionText.begin(), std::min(VersionText.size(), VersionField - 1),
                version.begin());
    out.insert(out.end(), version.begin(), version.end());
    Append(out, static_cast<std::uint32_t>(Controllers.size()));
    Append(out, static_cast<std::uint32_t>(Categories.size()));
    for (const StrategyRecord& controller : Controllers)
        out.insert(out.end(), controller.Bytes().begin(), controller.Bytes().end());
    for (const Category& category : Categories) {
        for (std::int32_t word : category.Selectors)
            Append(out, word);
        Append(out, static_cast<std::uint32_t>(category.RecordSize));
        Append(out, static_cast<std::uint32_t>(category.Records.size()));
        for (const StrategyRecord& record : category.Records) {
            std::vector<unsigned char> bytes = record.Bytes();
            // Pads with zeros or cuts, so that each record takes exactly the size its category
            // states, even if that size changed after the record was added.
            bytes.resize(static_cast<std::size_t>(category.RecordSize), 0);
            out.insert(out.end(), bytes.begin(), bytes.end());
        }
    }
    return out;
}

std::vector<unsigned char> StrategyFixture::Damaged(StrategyDamage damage) const
{
    // A copy with the parts the damage breaks, where this file has none: a
    // controller, and a first category holding a record.
    StrategyFixture copy = *this;
    if (copy.Controllers.empty())
        copy.AddController("Engine");
    if (copy.Categories.empty())
        copy.AddObject(strategy_category::Charts, "Chart", 1);
    Category& first = copy.Categories.front();
    if (first.Records.empty())
        first.Records.emplace_back(first.RecordSize);
    // Categories follow the last controller, so this place depends on the controllers in the copy,
    // including one added above.
    const std::size_t firstCategory =
        ControllersOffset + copy.Controllers.size() * CdbControllerRecordSize;

    std::vector<unsigned char> bytes;
    // These two kinds change the structure before it is laid out, so the file stays consistent
    // apart from the one fault. The other kinds are patched into the finished bytes below.
    switch (damage) {
        case StrategyDamage::WrongKnownRecordSize: {
            const auto known = std::find_if(
                copy.Categories.begin(), copy.Categories.end(),
                [&](const Category& category) { return RecordSize(category.Selectors) != 0; });
            // With no known category to alter, one is added whose stated size is a byte too large.
            // Otherwise the first known one grows by a byte, and Bytes pads its records to match.
            if (known == copy.Categories.end())
                copy.AddCategory(strategy_category::Charts,
                                 RecordSize(strategy_category::Charts) + 1);
            else
                ++known->RecordSize;
            return copy.Bytes();
        }
        case StrategyDamage::DuplicateCategory:
            // The second category repeats the selectors and size but holds no records.
            copy.Categories.push_back(
                {copy.Categories.front().Selectors, copy.Categories.front().RecordSize, {}});
            return copy.Bytes();
        default:
            bytes = copy.Bytes();
            break;
    }

    switch (damage) {
        case StrategyDamage::BadMagic:
            bytes[0] = 'X';
            break;
        case StrategyDamage::UnknownFormat:
            Overwrite<std::uint32_t>(bytes, FormatOffset, 2);
            break;
        case StrategyDamage::MonthOutOfRange:
            Overwrite<std::uint16_t>(bytes, MonthOffset, 13);
            break;
        case StrategyDamage::UnterminatedVersion:
            // Fills all 64 bytes, leaving no null inside the field.
            std::fill_n(bytes.begin() + VersionOffset, VersionField, 'v');
            break;
        case StrategyDamage::UnterminatedControllerName:
            std::fill_n(bytes.begin() + ControllersOffset, CdbControllerNameSize, 'n');
            break;
        case StrategyDamage::ControllerCountBeyondFile:
            Overwrite<std::uint32_t>(bytes, ControllerCountOffset, CdbMaxControllers);
            break;
        case StrategyDamage::TooManyCategories:
            Overwrite<std::uint32_t>(bytes, CategoryCountOffset, CdbMaxCategories + 1);
            break;
        case StrategyDamage::RecordCountBeyondFile:
            Overwrite<std::uint32_t>(bytes, firstCategory + RecordCountInCategory, 0xFFFFFFFFu);
            break;
        case StrategyDamage::ZeroRecordSize:
            Overwrite<std::uint32_t>(bytes, firstCategory + RecordSizeInCategory, 0);
            break;
        case StrategyDamage::TrailingBytes:
            bytes.push_back(0);
            break;
        case StrategyDamage::CutInHeader:
            // Ends the file at 90, halfway through the 4-byte controller count.
            bytes.resize(ControllerCountOffset + 2);
            break;
        case StrategyDamage::CutInRecords:
            // Stops one byte short of the first record's end: with records of 100 bytes, 28 + 100
            // - 1 = 127 bytes of the category remain.
            bytes.resize(firstCategory + RecordCountInCategory + 4 + first.RecordSize - 1);
            break;
        case StrategyDamage::WrongKnownRecordSize:
        case StrategyDamage::DuplicateCategory:
            break;
    }
    return bytes;
}

std::string StrategyFixture::WriteIn(const std::string& directory,
                                     const std::string& baseName) const
{
    const std::string path = directory + "\\" + baseName + Extension();
    WriteFile(path, Bytes());
    return path;
}

std::string StrategyFixture::WriteDamagedIn(const std::string& directory,
                                            const std::string& baseName,
                                            StrategyDamage damage) const
{
    const std::string path = directory + "\\" + baseName + Extension();
    WriteFile(path, Damaged(damage));
    return path;
}

void StrategyFixture::WriteFile(const std::string& path, const std::vector<unsigned char>& bytes)
{
    const HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    // Leaves this function only; the caller still returns the path, with the case marked as
    // failed.
    ASSERT_NE(INVALID_HANDLE_VALUE, file) << path;
    DWORD written = 0;
    const BOOL wrote =
        ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
    // A write can succeed and yet be short, so the count is compared as well.
    EXPECT_TRUE(wrote && written == bytes.size()) << path;
}

} // namespace testing_support
