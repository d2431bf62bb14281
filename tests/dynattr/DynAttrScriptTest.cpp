// The Execute Menu Item attribute: the menu table, the two record forms and
// the index remapping at each version gate, copies and comparison, and the
// report.

#include "dynattr/DynAttrScript.h"

#include "foundation/text/HugeBuffer.h"
#include "foundation/text/StringResource.h"

#include "dynattr/AttrTestBytes.h"
#include "support/BufferText.h"
#include "support/FileVersionFixtures.h"
#include "support/MessageBoxRecorder.h"
#include "support/StreamBytes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace testing_support;

namespace {

TEST(DynAttrScript, NewAttributeIsKindTenWithoutACommand)
{
    const TDynAttrScript attr;
    EXPECT_EQ(attr.GetKind(), 10);
    EXPECT_EQ(attr.menuCommand, -1);
    EXPECT_EQ(attr.legacyMenuIndex, 0);
    EXPECT_EQ(attr.MenuItemCount(), 40);
}

TEST(DynAttrScript, MenuTableByIndexAndByCommand)
{
    const TDynAttrScript attr;
    // Checks the table both ways: index to command and string id, and command back to string id.
    // The last check ties the id to the string table, so a change in either place is noticed.
    const struct {
        int Index;
        int Command;
        int StringId;
        const char* Text;
    } cases[] = {
        {0, 24332, 4825, "File/Open Project..."},
        {5, 24310, 4830, "File/Exit Daskel Runtime"},
        {8, 1501, 4833, "Window/Open..."},
        {10, 1600, 9607, "Window/Switch Control Engine..."},
        {31, 51683, 7800, "Alarms/Modify Alarm Points"},
        {32, 204, 4870, "Sync All Control Engines to PC's Time/Date"},
        {37, 347, 4873, "Tools/Convert SuperTrend Files"},
        {38, 613, 4874, "Alarms/Disable Alarm Points..."},
        {39, 508, 4704, "Security/View Logged-in User..."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(attr.MenuCommandAt(c.Index), c.Command) << c.Index;
        EXPECT_EQ(TDynAttrScript::MenuItemCommandAt(c.Index), c.Command) << c.Index;
        EXPECT_EQ(TDynAttrScript::MenuItemStringIdAt(c.Index), c.StringId) << c.Index;
        EXPECT_EQ(attr.MenuStringIdOf(c.Command), c.StringId) << c.Index;
        EXPECT_STREQ(TStringResource(c.StringId).GetText(), c.Text) << c.Index;
    }
    // An index outside 0 to 39 gives 0xFFFF on either side of the range. The lookup by command
    // below gives the same answer for a command the table lacks.
    for (const int outside : {-1, 40, 65535}) {
        EXPECT_EQ(attr.MenuCommandAt(outside), 0xFFFF) << outside;
        EXPECT_EQ(TDynAttrScript::MenuItemCommandAt(outside), 0xFFFF) << outside;
        EXPECT_EQ(TDynAttrScript::MenuItemStringIdAt(outside), 0xFFFF) << outside;
    }
    for (const int notInTable : {-1, 0, 612, 0xFFFF})
        EXPECT_EQ(attr.MenuStringIdOf(notInTable), 0xFFFF) << notInTable;
}

// Every item has its own command and a text in the string table; a missing
// text would show a box.
TEST(DynAttrScript, EveryItemHasADistinctCommandAndAText)
{
    const TDynAttrScript attr;
    for (int index = 0; index < attr.MenuItemCount(); ++index) {
        const int command = TDynAttrScript::MenuItemCommandAt(index);
        // The lookup by command must lead back to the string id at this index. A command shared by
        // two items with different texts could lead back to just one of them, so one index would
        // fail.
        EXPECT_EQ(attr.MenuStringIdOf(command), TDynAttrScript::MenuItemStringIdAt(index))
            << "command " << command << " stands twice";
        const std::string text =
            TStringResource(TDynAttrScript::MenuItemStringIdAt(index)).GetText();
        // The text that stands in for a missing string id has no slash, so it fails here. Item 32
        // passes through its "Time/Date".
        EXPECT_NE(text.find('/'), std::string::npos) << index << " " << text;
    }
}

TEST(DynAttrScript, LegacyIndexRemapping)
{
    // Stored 8 and 22 move to 37 and 38, and the indexes behind them close up: 9 becomes 8 and 21
    // becomes 20, one down, while 23 becomes 21 and 36 becomes 34, two down. The cases from 37 up,
    // and those below 8, come back unchanged, even -5 and 500.
    const struct {
        int Stored;
        int Index;
    } cases[] = {
        {0, 0},   {7, 7},   {8, 37},  {9, 8},   {21, 20}, {22, 38},   {23, 21},
        {36, 34}, {37, 37}, {38, 38}, {39, 39}, {-5, -5}, {500, 500},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RemapLegacyMenuIndex(c.Stored), c.Index) << c.Stored;
}

TEST(DynAttrScript, CopiesTakeTheCommandButNotTheLegacyIndex)
{
    TDynAttrScript source;
    source.menuCommand = 347;
    source.legacyMenuIndex = 37;
    source.Disable();
    TDynAttrScript target;
    target.AssignFrom(nullptr);
    EXPECT_EQ(target.menuCommand, -1);
    target.AssignFrom(&source);
    EXPECT_TRUE(target.IsEqual(source));
    EXPECT_EQ(target.legacyMenuIndex, 0);
    const std::unique_ptr<TDynAttrScript> clone(source.Clone());
    EXPECT_TRUE(clone->IsEqual(source));
    EXPECT_EQ(clone->menuCommand, 347);

    // Same kind number, 10, but another class: the class decides whether a source is accepted, not
    // the kind.
    TDynAttrGraphic other(10);
    target.AssignFrom(&other);
    EXPECT_EQ(target.menuCommand, 347) << "another class is no source";
    TDynAttrScript differs;
    differs.menuCommand = 348;
    EXPECT_FALSE(differs.IsEqual(source));
    differs.menuCommand = 347;
    // The commands match, but the source was disabled and this one is not; the base state counts
    // until Disable is called here too.
    EXPECT_FALSE(differs.IsEqual(source)) << "the base attribute";
    differs.Disable();
    EXPECT_TRUE(differs.IsEqual(source));
}

TEST(DynAttrScript, ReportsTheMenuItemsText)
{
    TDynAttrScript attr;
    attr.menuCommand = 347;
    THugeBufferW report(0, 0.0F);
    attr.AppendReport(report);
    EXPECT_EQ(TextOf(report),
              L"Execute Menu Item:\r\n"
              L"Execute Menu Item             : Tools/Convert SuperTrend Files\r\n");
}

// An attribute that names no item, new or with a command the table lacks:
// the report carries the text of a missing string id, and shows no box.
TEST(DynAttrScript, ReportWithoutAMenuItemNamesTheMissingIdWithoutABox)
{
    for (const int command : {-1, 612}) {
        // Set up before the report is made, so that a box shown while it is built would be
        // recorded.
        const MessageBoxRecorder boxes;
        TDynAttrScript attr;
        attr.menuCommand = command;
        THugeBufferW report(0, 0.0F);
        attr.AppendReport(report);
        // Both commands lead to the string id 0xFFFF, which is the 65535 in the text.
        EXPECT_EQ(TextOf(report),
                  L"Execute Menu Item:\r\n"
                  L"Execute Menu Item             : NO STRING RESOURCE FOUND FOR ID 65535\r\n")
            << command;
        EXPECT_TRUE(boxes.Calls().empty()) << command;
    }
}

//
// Record
//

using DynAttrScriptRecord = FileVersionFixture;

// Holds a single word after the base part. Whether it is a command or a menu index depends on the
// file version set when it is read.
Bytes ScriptRecord(std::uint32_t stored)
{
    return Concat({Prefix, NewRecord("TDynAttrScript", Concat({BasePart(10), Word32(stored)}))});
}

TEST_F(DynAttrScriptRecord, WrittenWithTheCommand)
{
    SetFileVersion("A9.3r");
    TDynAttrScript attr;
    BindPlainTag(attr);
    attr.menuCommand = 24310;
    // Set to show that it is not stored: the expected bytes hold just the command, and the
    // attribute read back has index 0.
    attr.legacyMenuIndex = 12;
    const Bytes whole = ScriptRecord(24310);
    EXPECT_EQ(
        Hex(Written([&](owl::opstream& os) { os << static_cast<const TDynAttrScript*>(&attr); })),
        Hex(whole));
    const std::unique_ptr<TDynAttrScript> read = ReadDamagedPointer<TDynAttrScript>(whole);
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->IsEqual(attr));
    EXPECT_EQ(read->legacyMenuIndex, 0);
    ExpectEveryCutFails<TDynAttrScript>(whole);
}

// Both lines of versions: the older one stores the command from "A8.3r",
// the newer one from "A9.3r"; the index form is remapped from "A8.3q" on.
TEST_F(DynAttrScriptRecord, StoredValueAtEachVersionGate)
{
    // The stored 8 shows the gates. Under "A8.3p" it is an index, giving command 1501; under
    // "A8.3q" it is remapped to 37 first, giving 347; under "A8.3r" it is the command 8 itself,
    // with index 0. "A9.0a" and "A9.2a" remap again. An index outside the table, such as 40, is
    // kept but gives command -1, not the 0xFFFF of MenuCommandAt.
    const struct {
        const char* Version;
        int Stored;
        int Command;
        int Index;
    } cases[] = {
        {"A8.3p", 8, 1501, 8},      {"A8.3p", 22, 603, 22},      {"A8.3q", 8, 347, 37},
        {"A8.3q", 22, 613, 38},     {"A8.3q", 9, 1501, 8},       {"A8.3q", 36, 504, 34},
        {"A8.3r", 8, 8, 0},         {"A8.3r", 347, 347, 0},      {"A8.10a", 1515, 1515, 0},
        {"A9.0a", 8, 347, 37},      {"A9.2a", 23, 602, 21},      {"A9.3r", 8, 8, 0},
        {"A9.3r", 24332, 24332, 0}, {"A8.0c", 5, 24310, 5},      {"A8.3p", 40, -1, 40},
        {"A8.3q", -1, -1, -1},      {"A9.2a", 70000, -1, 70000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.Version << " stored " << c.Stored);
        SetFileVersion(c.Version);
        // The cast turns -1 into 0xFFFFFFFF; it is read back as -1, so the stored word is signed.
        const std::unique_ptr<TDynAttrScript> read =
            ReadDamagedPointer<TDynAttrScript>(ScriptRecord(static_cast<std::uint32_t>(c.Stored)));
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->menuCommand, c.Command);
        EXPECT_EQ(read->legacyMenuIndex, c.Index);
    }
}

} // namespace
