/*
 * Checks the stored record of a table byte by byte, across the file versions that changed its
 * layout and against damaged input. One helper builds a filled table, and another lays out the
 * bytes a given version holds for it, borrowing from the streams only the parts they write
 * themselves. The first test compares the written record with those bytes, then reads five
 * versions' layouts back; the second damages the current layout and expects no object. The file
 * version is state outside the streams, so the tests set it before they write or read.
 */
#include "controls/Table.h"

#include "foundation/text/VantikString.h"
#include "graphics/model/Graphic.h"
#include "tags/Quelan200Tag.h"

#include "support/FileVersionFixtures.h"
#include "support/GraphicPartBytes.h"
#include "support/HostedControls.h"
#include "support/StreamBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

using namespace testing_support;

namespace {

// The bytes a writer puts behind the version prefix: the parts of the
// record that have golden tests of their own.
Bytes PartOf(const std::function<void(owl::opstream&)>& write)
{
    // The writer puts the prefix in front of whatever it writes, so it is cut off here; left in,
    // it would stand in the middle of the record the part is built into.
    const Bytes written = Written(write);
    return Bytes(written.begin() + static_cast<std::ptrdiff_t>(Prefix.size()), written.end());
}

// A table on (10, 20, 110, 70) with object id 9, a blue background, a bold
// italic Arial of height -13, the header flag, relative offsets, index
// title "Row" and one column in slot 1.
std::unique_ptr<TTable> SampleTable()
{
    auto table = std::make_unique<TTable>(nullptr, 10, 20, 110, 70, 1);
    table->SetObjectId(9);
    table->GetBackgroundColor().SetRGB(0, 0, 255);
    table->SetFont(ItalicArial(-13, 700, ANSI_CHARSET));
    table->SetUseFontForHeader(1);
    table->SetRelativeOffsets(1);
    table->SetIndexTitle(L"Row");
    TTableDynAttr column(nullptr);
    column.description->Assign(L"Level", 0);
    auto* tag = new TQuelan200Tag;
    tag->itemType = 5;
    column.SetTag(tag);
    column.tableNumber = 2;
    table->SetColumn(1, &column);
    return table;
}

// The record's data, as the version holds it; the column only in the
// current layout, as the columns' own records change with the versions.
Bytes TableData(const TTable& table, const Bytes& columnCountAndPairs, const char* version)
{
    const std::string given = version;
    const bool withColumn = given == "A8.10a";
    // "A8.10a" stands for the current layout; the older versions compare as
    // texts.
    const std::string v = version;
    // The current version needs its own test because text order puts it too early: "A8.10a" sorts
    // before "A8.3n", as '1' is less than '3'. The older versions compare correctly, for example
    // "A8.6a" >= "A8.3n".
    const auto since = [&v](const char* added) { return v == "A8.10a" || v >= added; };
    const bool appearance = since("A8.0c");
    const TMMIColor blue(0, 0, 255);
    // The font goes field by field in LOGFONT order: height, width, two angles and weight as
    // words, then eight single bytes starting with italic. The face name's length counts its
    // closing zero, so "Arial" gives 6, held in one byte before "A8.6a" and in a word from then
    // on.
    const Bytes fontBytes =
        Concat({Word32(static_cast<std::uint32_t>(-13)),
                Word32(0),
                Word32(0),
                Word32(0),
                Word32(700),
                {1, 0, 0, ANSI_CHARSET, 0, 0, 0, 0},
                Record("TVantikString",
                       Concat({since("A8.6a") ? Word32(6) : Bytes{6}, BytesOf("Arial"), {0}}))});
    // The fields carry no names, so their order here is the layout itself. A field the version
    // lacks adds no bytes at all, while a missing column still leaves its count of 0.
    return Concat(
        {GraphicPartAsOf(table, version), columnCountAndPairs,
         appearance ? Concat({PartOf([&](owl::opstream& os) { os << blue; }), fontBytes, Word32(1)})
                    : Bytes{},
         withColumn ? Concat({Word32(1), Word32(1), PartOf([&](owl::opstream& os) {
                                  os << static_cast<const TTableDynAttr*>(table.GetTableDynAttr(1));
                              })})
                    : Word32(0),
         Word32(static_cast<std::uint32_t>(-1)), since("A8.3n") ? Word32(1) : Bytes{},
         since("A8.6a") ? PartOf([](owl::opstream& os) {
             TVantikStringW title;
             title.Assign(L"Row", 0);
             os << title;
         })
                        : Bytes{}});
}

using TableRecord = FileVersionFixture;

// The current layout is written; each older version reads its layout with
// the defaults of the fields it lacks.
TEST_F(TableRecord, EachVersionReadsItsLayoutAndWritesTheCurrentOne)
{
    SetFileVersion("A8.10a");
    const std::unique_ptr<TTable> table = SampleTable();
    // The sample table has no window, so it writes a column count of 0 with no pairs behind it.
    const Bytes noListView = Word32(0);
    EXPECT_EQ(Hex(Written([&](owl::opstream& os) { os << *table; })),
              Hex(Concat({Prefix, Record("TTable", TableData(*table, noListView, "A8.10a"))})));

    struct Case {
        const char* version;
        bool appearance, relative, title;
    };
    // Three of the versions are the first to hold a further field, and "A8.0b" lies just before
    // the first of them.
    for (const Case c : {Case{"A8.0b", false, false, false}, Case{"A8.0c", true, false, false},
                         Case{"A8.3n", true, true, false}, Case{"A8.6a", true, true, true},
                         Case{"A8.10a", true, true, true}}) {
        SCOPED_TRACE(c.version);
        // Set anew on each pass, because the pass before left an older version in place and the
        // parts below are to be written under the current one.
        SetFileVersion("A8.10a");
        // A count of 2, then width and index for each column: 40 for column 0 and -1 for column 1.
        const Bytes pairs = Concat({Word32(2), Word32(40), Word32(0), Word32(-1), Word32(1)});
        const Bytes data = TableData(*table, pairs, c.version);
        SetFileVersion(c.version);
        // The extra byte 0x99 lies behind the record. Reading it next shows that the table took
        // exactly its own bytes, neither leaving a field nor running over.
        ReadingStream in(Concat({Prefix, NewRecord("TTable", data), {0x99}}));
        TTable* read = nullptr;
        in.Stream() >> read;
        const std::unique_ptr<TTable> owner(read);
        // Going on with the loop lets the remaining versions still be checked, where an ASSERT
        // would leave the whole test.
        if (read == nullptr) {
            ADD_FAILURE() << "not read";
            continue;
        }
        EXPECT_EQ(in.Stream().ReadByte(), 0x99) << "read to its end and no further";
        EXPECT_EQ(read->GetStoredColumnCount(), 2);
        EXPECT_EQ(read->GetStoredColumnWidth(0), 40);
        EXPECT_EQ(read->GetStoredColumnWidth(1), -1);
        EXPECT_EQ(read->GetBackgroundColor().GetValue(), c.appearance ? RGB(0, 0, 255) : RGB(255, 255, 255));
        ASSERT_NE(read->GetFont(), nullptr);
        const LOGFONTA font = read->GetFont()->GetLogFont();
        EXPECT_STREQ(font.lfFaceName, "Arial");
        // The default font is also Arial with weight 700, so of these three checks only italic
        // tells a stored font from the default.
        EXPECT_EQ(font.lfItalic, c.appearance ? 1 : 0);
        EXPECT_EQ(font.lfWeight, 700);
        EXPECT_EQ(read->GetUseFontForHeader(), c.appearance ? 1 : 0);
        if (std::string(c.version) == "A8.10a") {
            ASSERT_NE(read->GetTableDynAttr(1), nullptr);
            // The sample column was made without an owner, so this link has to be set to the new
            // table while reading.
            EXPECT_EQ(read->GetTableDynAttr(1)->tableOwner, read);
        }
        EXPECT_EQ(read->GetRelativeOffsets(), c.relative ? 1 : 0);
        EXPECT_STREQ(read->GetIndexTitle().GetText(), c.title ? L"Row" : L"Index");
    }
}

// Column counts above 17, slots outside 0 to 15 and face names over 31
// characters are refused, and so is every cut of the record.
TEST_F(TableRecord, HostileRecordsFailWithoutAnObject)
{
    SetFileVersion("A8.10a");
    const std::unique_ptr<TTable> table = SampleTable();
    const Bytes whole = Concat({Prefix, NewRecord("TTable", TableData(*table, Word32(0), "A8.10a"))});
    // The undamaged record must read first; otherwise the null results below would prove nothing.
    EXPECT_NE(ReadDamagedPointer<TTable>(whole), nullptr);
    ExpectEveryCutFails<TTable>(whole);

    // All eighteen pairs are present, so the refusal can't come from the record running short.
    Bytes eighteen = Word32(18);
    for (int i = 0; i < 18; ++i)
        eighteen = Concat({eighteen, Word32(50), Word32(static_cast<std::uint32_t>(i))});
    EXPECT_EQ(ReadDamagedPointer<TTable>(
                  Concat({Prefix, NewRecord("TTable", TableData(*table, eighteen, "A8.10a"))})),
              nullptr);

    Bytes slot16 = TableData(*table, Word32(0), "A8.10a");
    // Column count 1 and slot 1, followed by the two bytes that open the column's record, which
    // keep the search from stopping at some other pair of ones. The replacement has the same
    // length, so only the slot changes, to 16, one past the last.
    const Bytes slot2 = Concat({Word32(1), Word32(1), {0x02, '['}});
    const Bytes bad = Concat({Word32(1), Word32(16), {0x02, '['}});
    const auto at = std::search(slot16.begin(), slot16.end(), slot2.begin(), slot2.end());
    ASSERT_NE(at, slot16.end());
    std::copy(bad.begin(), bad.end(), at);
    EXPECT_EQ(ReadDamagedPointer<TTable>(Concat({Prefix, NewRecord("TTable", slot16)})), nullptr);

    Bytes longFace = TableData(*table, Word32(0), "A8.10a");
    const Bytes arial = PartOf([](owl::opstream& os) { os << TVantikString("Arial"); });
    const Bytes forty = PartOf([](owl::opstream& os) { os << TVantikString(std::string(40, 'F').c_str()); });
    const auto face = std::search(longFace.begin(), longFace.end(), arial.begin(), arial.end());
    ASSERT_NE(face, longFace.end());
    // The names differ in length, so one is taken out and the other put in. The position is kept
    // as an offset because erasing makes the iterator invalid.
    const auto faceAt = face - longFace.begin();
    longFace.erase(face, face + static_cast<std::ptrdiff_t>(arial.size()));
    longFace.insert(longFace.begin() + faceAt, forty.begin(), forty.end());
    EXPECT_EQ(ReadDamagedPointer<TTable>(Concat({Prefix, NewRecord("TTable", longFace)})), nullptr);
}

} // namespace
