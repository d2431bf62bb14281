// A table entry: its defaults, the copy and comparison the table dialog
// relies on, and its stream record at each file version.

#include "dynattr/TableDynAttr.h"
#include "foundation/text/HugeBuffer.h"
#include "foundation/text/VantikStringW.h"
#include "tags/Quelan200Tag.h"
#include "tags/Tag.h"

#include "dynattr/AttrTestBytes.h"
#include "support/FileVersionFixtures.h"
#include "support/StreamBytes.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using namespace testing_support;

namespace {

// Stands for the table graphic the entries belong to; only its address
// counts.
TTable* const SomeTable = reinterpret_cast<TTable*>(0x1000);

const wchar_t* Text(const std::unique_ptr<TVantikStringW>& string)
{
    // A missing string and one without a buffer both read as empty text. Tests for which the
    // difference counts must check the pointer itself.
    return string && string->GetText() != nullptr ? string->GetText() : L"";
}

TEST(TableDynAttr, NewEntryIsUnplacedEnabledForEditingAndAlignedLeft)
{
    const TTableDynAttr entry(SomeTable);
    EXPECT_EQ(entry.tableOwner, SomeTable);
    EXPECT_EQ(entry.GetKind(), -1);
    // A new entry brings its own tag of this type, which the tests below rely on when they cast
    // it.
    EXPECT_NE(dynamic_cast<TQuelan200Tag*>(entry.GetTag()), nullptr);
    ASSERT_NE(entry.description, nullptr);
    EXPECT_STREQ(Text(entry.description), L"");
    ASSERT_NE(entry.editPassword, nullptr);
    EXPECT_STREQ(Text(entry.editPassword), L"");
    EXPECT_EQ(entry.tableNumber, -1);
    EXPECT_EQ(entry.columnEnabled, 0);
    EXPECT_EQ(entry.allowEdit, 1);
    EXPECT_EQ(entry.int64Format, 0);
    EXPECT_EQ(entry.alignment, 105);
    EXPECT_EQ(entry.toggleBit, -1);
    EXPECT_EQ(entry.decimalPlaces, 3);
    // The entry answers the dynamic attribute's identity.
    EXPECT_EQ(entry.IsA(), 10941);
    EXPECT_STREQ(entry.NameOf(), "TDynamicAttr");
}

TEST(TableDynAttr, EntriesAppendNothingToTheReport)
{
    TTableDynAttr entry(SomeTable);
    // The cast to a reference throws if the tag has another type, so the test cannot go on with a
    // wrong one.
    auto& tag = dynamic_cast<TQuelan200Tag&>(*entry.GetTag());
    // The tag is filled in first, so the empty report cannot come from an empty tag.
    tag.engineId = 3;
    tag.objectId = 12;
    tag.SetName("Recipe");
    THugeBufferW report(16, 0);
    entry.DescribeTag(report);
    EXPECT_STREQ(report.GetText(), L"");
}

using TTableChange = std::function<void(TTableDynAttr&)>;

// One option to change, with the name that failure messages show.
struct TChangeCase {
    const char* What;
    TTableChange Apply;
};

// Each row moves one option away from the value of a new entry. The rows are applied singly to
// test the comparison and all together to test the clone and the stream, so an option added to the
// entry needs a row here. They expect an entry that still has both texts and its first tag.
const TChangeCase Changes[] = {
    {"description", [](TTableDynAttr& e) { e.description->Assign(L"Level", 0); }},
    {"table number", [](TTableDynAttr& e) { e.tableNumber = 2; }},
    {"enabled", [](TTableDynAttr& e) { e.columnEnabled = 1; }},
    {"allow edit", [](TTableDynAttr& e) { e.allowEdit = 0; }},
    {"64-bit format", [](TTableDynAttr& e) { e.int64Format = 1; }},
    {"alignment", [](TTableDynAttr& e) { e.alignment = 107; }},
    {"password text", [](TTableDynAttr& e) { e.editPassword->Assign(L"x9", 0); }},
    {"toggle bit", [](TTableDynAttr& e) { e.toggleBit = 7; }},
    {"decimal places", [](TTableDynAttr& e) { e.decimalPlaces = 0; }},
    {"kind", [](TTableDynAttr& e) { e.SetKind(4); }},
    {"tag", [](TTableDynAttr& e) { dynamic_cast<TQuelan200Tag&>(*e.GetTag()).objectId = 12; }},
    {"enable flag", [](TTableDynAttr& e) { e.Disable(); }},
};

TEST(TableDynAttr, EveryOptionCountsForIsSameAndIsAssigned)
{
    for (const TChangeCase& change : Changes) {
        TTableDynAttr original(SomeTable);
        // The changed entry has no table while the original has one. They still compare as the
        // same after the assignment, so the table takes no part in IsSame.
        TTableDynAttr changed(nullptr);
        change.Apply(changed);
        // Asked from both sides, since a check made on one side only would make the answer depend
        // on the order.
        EXPECT_FALSE(changed.IsSame(original)) << change.What;
        EXPECT_FALSE(original.IsSame(changed)) << change.What;
        EXPECT_EQ(&original.Assign(changed), &original) << change.What;
        EXPECT_TRUE(original.IsSame(changed)) << change.What;
        // The entry stays with its own table.
        EXPECT_EQ(original.tableOwner, SomeTable) << change.What;
    }
}

TEST(TableDynAttr, CloneKeepsTheTableAndEveryOption)
{
    TTableDynAttr entry(SomeTable);
    for (const TChangeCase& change : Changes)
        change.Apply(entry);
    const std::unique_ptr<TTableDynAttr> clone(entry.Clone());
    EXPECT_EQ(clone->tableOwner, SomeTable);
    EXPECT_TRUE(clone->IsSame(entry));
    EXPECT_STREQ(Text(clone->description), L"Level");
    EXPECT_STREQ(Text(clone->editPassword), L"x9");
    // Each entry owns its texts through a unique_ptr, so a clone sharing the pointer would delete
    // them twice.
    EXPECT_NE(clone->description.get(), entry.description.get());
}

TEST(TableDynAttr, APasswordOnOneSideOnlyDiffersAndIsKeptByAnAssignWithoutOne)
{
    TTableDynAttr withoutPassword(SomeTable);
    // A missing password is not the same as an empty one, which a new entry has.
    withoutPassword.editPassword.reset();
    const TTableDynAttr withEmptyPassword(SomeTable);
    EXPECT_FALSE(withoutPassword.IsSame(withEmptyPassword));
    EXPECT_FALSE(withEmptyPassword.IsSame(withoutPassword));

    TTableDynAttr target(SomeTable);
    target.editPassword->Assign(L"secret", 0);
    // An assignment without a password leaves the old one in place. This is the one case here
    // where the target does not equal its source afterwards.
    target.Assign(withoutPassword);
    EXPECT_STREQ(Text(target.editPassword), L"secret");

    TTableDynAttr source(SomeTable);
    source.editPassword->Assign(L"x9", 0);
    // The other way round, the assignment has to create the string the target lacks.
    withoutPassword.Assign(source);
    ASSERT_NE(withoutPassword.editPassword, nullptr);
    EXPECT_STREQ(Text(withoutPassword.editPassword), L"x9");
    EXPECT_TRUE(withoutPassword.IsSame(source));
}

TEST(TableDynAttr, AssigningAnEntryToItselfKeepsItsTexts)
{
    TTableDynAttr entry(SomeTable);
    entry.description->Assign(L"Level", 0);
    entry.editPassword->Assign(L"x9", 0);
    // Each text is source and target at once, so clearing the target before copying would lose it.
    entry.Assign(entry);
    EXPECT_STREQ(Text(entry.description), L"Level");
    EXPECT_STREQ(Text(entry.editPassword), L"x9");
}

//
// Stream record
//

Bytes WideString(const std::wstring& text)
{
    // The length counts bytes, not characters: L"x9" gives 4, then 78 00 39 00, each character
    // with its low byte first.
    Bytes bytes = Word32(std::uint32_t(text.size() * 2));
    for (const wchar_t c : text)
        bytes.insert(bytes.end(), {std::uint8_t(c), std::uint8_t(c >> 8)});
    return NewRecord("TVantikStringW", bytes);
}

// The record as it stands when written through a pointer, which is the form Read expects.
Bytes EntryRecord(const Bytes& data) { return Concat({Prefix, NewRecord("TTableDynAttr", data)}); }

class TableDynAttrStream : public FileVersionFixture {
  protected:
    // Reads one entry through a pointer and gives it to the caller. The pointer starts as null and
    // callers check it. EXPECT is used because the ASSERT macros work only in functions that
    // return void.
    static std::unique_ptr<TTableDynAttr> Read(const Bytes& bytes)
    {
        ReadingStream stream(bytes);
        TTableDynAttr* read = nullptr;
        stream.Stream() >> read;
        EXPECT_TRUE(stream.Stream().Good()) << CurrentFileVersion->GetText();
        return std::unique_ptr<TTableDynAttr>(read);
    }
};

TEST_F(TableDynAttrStream, PasswordStandsBeforeTheLastTwoNumbers)
{
    // The file version decides the layout for writing as well as reading, so it must be set before
    // the stream is used.
    SetFileVersion("A8.10a");
    TTableDynAttr entry(SomeTable);
    // Replaces the tag a new entry brings, because BasePart describes a plain tag with an empty
    // record.
    entry.SetTag(new TTag);
    // The entry is written as an object and not through a pointer, hence Record in place of
    // NewRecord. The five words are table number -1, column enabled 0, allow edit 1, 64-bit format
    // 0 and alignment 105. After the password follow toggle bit -1 and decimal places 3.
    EXPECT_EQ(Hex(Written([&](owl::opstream& os) { os << entry; })),
              Hex(Concat({Prefix,
                          Record("TTableDynAttr",
                                 Concat({BasePart(0xFFFFFFFF), WideString(L""),
                                         Words({0xFFFFFFFF, 0, 1, 0, 105}), WideString(L""),
                                         Words({0xFFFFFFFF, 3})}))})));

    // Neighbouring numbers all differ now, so two fields written in swapped order would show.
    entry.description->Assign(L"Level", 0);
    entry.tableNumber = 4;
    entry.columnEnabled = 1;
    entry.allowEdit = 0;
    entry.int64Format = 2;
    entry.alignment = 107;
    entry.editPassword->Assign(L"x9", 0);
    entry.toggleBit = 5;
    entry.decimalPlaces = 2;
    EXPECT_EQ(Hex(Written([&](owl::opstream& os) { os << entry; })),
              Hex(Concat(
                  {Prefix,
                   Record("TTableDynAttr",
                          Concat({BasePart(0xFFFFFFFF), WideString(L"Level"),
                                  Words({4, 1, 0, 2, 107}), WideString(L"x9"), Words({5, 2})}))})));
}

// One record layout and what reading it must give. A null Password means that the entry has none,
// not an empty one.
struct TGateCase {
    const char* Version;
    Bytes Data;
    int AllowEdit, Int64Format, Alignment;
    const wchar_t* Password;
    int ToggleBit, DecimalPlaces;
};

TEST_F(TableDynAttrStream, ReadingFollowsTheVersionGates)
{
    const Bytes base = BasePart(0xFFFFFFFF);
    // The part common to all rows but the last: base, narrow description, table number and column
    // enabled.
    const Bytes ansiHead = Concat({base, AnsiText("Level"), Words({4, 1})});
    const Bytes ansiPassword = AnsiText("x9");
    // From row to row the record grows: allow edit, then the 64-bit format, then alignment with
    // the password, then the toggle bit, then the decimal places. The last row has the same fields
    // with wide texts. A field the record lacks takes a fixed value, which for alignment is 106
    // and not the 105 of a new entry.
    const TGateCase cases[] = {
        {"A8.0l", ansiHead, 1, 0, 106, nullptr, -1, 3},
        {"A8.0m", Concat({ansiHead, Words({0})}), 0, 0, 106, nullptr, -1, 3},
        {"A8.2a", Concat({ansiHead, Words({0, 2})}), 0, 2, 106, nullptr, -1, 3},
        {"A8.3a", Concat({ansiHead, Words({0, 2, 107}), ansiPassword}), 0, 2, 107, L"x9", -1, 3},
        {"A8.3n", Concat({ansiHead, Words({0, 2, 107}), ansiPassword, Words({5})}), 0, 2, 107,
         L"x9", 5, 3},
        {"A8.3p", Concat({ansiHead, Words({0, 2, 107}), ansiPassword, Words({5, 2})}), 0, 2, 107,
         L"x9", 5, 2},
        {"A8.5o",
         Concat({base, WideString(L"Level"), Words({4, 1, 0, 2, 107}), WideString(L"x9"),
                 Words({5, 2})}),
         0, 2, 107, L"x9", 5, 2},
    };
    for (const TGateCase& c : cases) {
        SetFileVersion(c.Version);
        const std::unique_ptr<TTableDynAttr> entry = Read(EntryRecord(c.Data));
        ASSERT_NE(entry, nullptr) << c.Version;
        // The record does not hold the table, so an entry that was read belongs to none until
        // someone sets it.
        EXPECT_EQ(entry->tableOwner, nullptr) << c.Version;
        EXPECT_STREQ(Text(entry->description), L"Level") << c.Version;
        EXPECT_EQ(entry->tableNumber, 4) << c.Version;
        EXPECT_EQ(entry->columnEnabled, 1) << c.Version;
        EXPECT_EQ(entry->allowEdit, c.AllowEdit) << c.Version;
        EXPECT_EQ(entry->int64Format, c.Int64Format) << c.Version;
        EXPECT_EQ(entry->alignment, c.Alignment) << c.Version;
        // Text would turn a missing password into an empty one, so the pointer is tested directly.
        if (c.Password == nullptr)
            EXPECT_EQ(entry->editPassword, nullptr) << c.Version;
        else
            EXPECT_STREQ(Text(entry->editPassword), c.Password) << c.Version;
        EXPECT_EQ(entry->toggleBit, c.ToggleBit) << c.Version;
        EXPECT_EQ(entry->decimalPlaces, c.DecimalPlaces) << c.Version;
    }
}

TEST_F(TableDynAttrStream, AnOldEntryWithoutPasswordDiffersFromANewOne)
{
    // At this version the record ends with the 64-bit format, so neither alignment nor password is
    // in it.
    SetFileVersion("A8.2z");
    const std::unique_ptr<TTableDynAttr> old = Read(
        EntryRecord(Concat({BasePart(0xFFFFFFFF), AnsiText(""), Words({0xFFFFFFFF, 0, 1, 0})})));
    ASSERT_NE(old, nullptr);
    TTableDynAttr fresh(nullptr);
    fresh.SetTag(new TTag);
    // With the plain tag and the alignment that old records get, the password is the only
    // difference left. The new entry has an empty one and the old entry none, so removing it makes
    // them the same.
    fresh.alignment = 106;
    EXPECT_FALSE(old->IsSame(fresh));
    fresh.editPassword.reset();
    EXPECT_TRUE(old->IsSame(fresh));
}

TEST_F(TableDynAttrStream, WrittenAndReadBackIsTheSame)
{
    SetFileVersion("A8.10a");
    TTableDynAttr entry(SomeTable);
    for (const TChangeCase& change : Changes)
        change.Apply(entry);
    // Null must survive the round trip as null. If it came back as an empty text, IsSame would
    // fail.
    entry.editPassword.reset();
    const std::unique_ptr<TTableDynAttr> read =
        Read(Written([&](owl::opstream& os) { os << &entry; }));
    ASSERT_NE(read, nullptr);
    // This holds although the entry has a table and the one read has none.
    EXPECT_TRUE(read->IsSame(entry));
}

TEST_F(TableDynAttrStream, EveryCutRecordFails)
{
    SetFileVersion("A8.10a");
    // The record holds all the fields of this version, so the cuts fall into the base part, both
    // texts and the numbers, down to the last word.
    ExpectEveryCutFails<TTableDynAttr>(
        EntryRecord(Concat({BasePart(1), WideString(L"Level"), Words({4, 1, 0, 2, 107}),
                            WideString(L"x9"), Words({5, 2})})));
}

} // namespace
