// The small dialogs an alarm window's settings open: the column format
// (shown columns and their widths, stored only when every width passes)
// and the hot keys (the key table, the modifiers, a code outside the table
// kept) and the priority colours (edited in place).

#include "dialogs/alarms/AlarmColumnFormatDialog.h"

#include "alarms/AlarmColumnFormat.h"
#include "resources/dialogs/alarms/AlarmColumnFormatDialogIds.h"

#include "support/BalloonRecorder.h"
#include "support/DialogDriving.h"
#include "support/HtmlHelpRecorder.h"
#include "support/NarrowText.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <array>
#include <memory>
#include <string>

using testing_support::Click;
using testing_support::ItemOf;
using testing_support::ItemText;
using testing_support::Press;
using testing_support::SetItemText;

namespace {

using TFmtColumn = TAlarmColumnFormat::TColumn;
constexpr int FmtColumnCount = TAlarmColumnFormat::ColumnCount;
using TFmtValues = std::array<int, FmtColumnCount>;

constexpr const char* FmtOutOfRange = "Integer not within required range:\n 0 <= value <= 256";

// A format whose columns differ: every other one hidden, distinct widths.
class AlarmColumnFormatDialogTest : public testing::Test {
  protected:
    AlarmColumnFormatDialogTest() { Reset(); }

    void Reset()
    {
        for (int column = 0; column < FmtColumnCount; ++column) {
            Format.SetShown(TFmtColumn(column), column % 2 == 0 ? 1 : 0);
            Format.SetWidth(TFmtColumn(column), 10 + column);
        }
    }

    void Open()
    {
        Dialog = std::make_unique<TAlarmColumnFormatDialog>(nullptr, &Format);
        ASSERT_TRUE(Dialog->Create());
    }

    HWND Box(TFmtColumn column) const { return ItemOf(*Dialog, IDX_COLUMN_SHOWN_FIRST + column); }
    HWND WidthEdit(TFmtColumn column) const
    {
        return ItemOf(*Dialog, IDE_COLUMN_WIDTH_FIRST + column);
    }
    void TypeWidth(TFmtColumn column, const std::string& text)
    {
        SetItemText(*Dialog, IDE_COLUMN_WIDTH_FIRST + column, text);
    }

    TFmtValues Shown() const
    {
        TFmtValues values{};
        for (int column = 0; column < FmtColumnCount; ++column)
            values[std::size_t(column)] = Format.IsShown(TFmtColumn(column));
        return values;
    }
    TFmtValues Widths() const
    {
        TFmtValues values{};
        for (int column = 0; column < FmtColumnCount; ++column)
            values[std::size_t(column)] = Format.GetWidth(TFmtColumn(column));
        return values;
    }

    TAlarmColumnFormat Format;
    std::unique_ptr<TAlarmColumnFormatDialog> Dialog;
};

// Each box shows its column's flag, each edit its width, enabled only while
// the box is checked; a click on a box follows at once.
TEST_F(AlarmColumnFormatDialogTest, ShowsTheFormatAndEnablesWidthsOfShownColumns)
{
    Format.SetWidth(TAlarmColumnFormat::Name, -5);
    Open();
    for (int column = 0; column < FmtColumnCount; ++column) {
        SCOPED_TRACE(column);
        const bool shown = column % 2 == 0;
        EXPECT_EQ(IsDlgButtonChecked(Dialog->GetHandle(), IDX_COLUMN_SHOWN_FIRST + column),
                  shown ? BST_CHECKED : BST_UNCHECKED);
        EXPECT_EQ(IsWindowEnabled(WidthEdit(TFmtColumn(column))) != FALSE, shown);
    }
    EXPECT_EQ(ItemText(*Dialog, IDE_COLUMN_TIME_WIDTH), "10");
    EXPECT_EQ(ItemText(*Dialog, IDE_COLUMN_NAME_WIDTH), "-5");
    EXPECT_EQ(ItemText(*Dialog, IDE_COLUMN_COMMENT_WIDTH), "16");

    Click(Box(TAlarmColumnFormat::Date));
    EXPECT_TRUE(IsWindowEnabled(WidthEdit(TAlarmColumnFormat::Date)));
    Click(Box(TAlarmColumnFormat::Time));
    EXPECT_FALSE(IsWindowEnabled(WidthEdit(TAlarmColumnFormat::Time)));
}

// A shown column's width must be 0 to 256: the refusal names the column,
// stands at its edit and keeps the dialog open; a hidden column's edit is
// not read at all and its width stays.
TEST_F(AlarmColumnFormatDialogTest, OkHoldsShownWidthsToZeroTo256)
{
    const struct {
        TFmtColumn Column;
        const char* Typed;
        const char* Refusal; // null when accepted
        const char* Title;
    } cases[] = {
        {TAlarmColumnFormat::Time, "0", nullptr, nullptr},
        {TAlarmColumnFormat::Name, "256", nullptr, nullptr},
        {TAlarmColumnFormat::Name, "257", FmtOutOfRange, "Name Width"},
        {TAlarmColumnFormat::Comment, "-1", FmtOutOfRange, "Comment Width"},
        {TAlarmColumnFormat::Priority, "", "Integer required", "Priority Width"},
        {TAlarmColumnFormat::Date, "wide", nullptr, nullptr}, // hidden: not read
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Typed) + " in column " + std::to_string(c.Column));
        Reset();
        const TFmtValues widths = Widths();
        BalloonRecorder balloons;
        Open();
        TypeWidth(c.Column, c.Typed);
        Press(*Dialog, IDOK);
        if (c.Refusal == nullptr) {
            EXPECT_FALSE(Dialog->IsWindow());
            EXPECT_TRUE(balloons.Calls().empty());
            TFmtValues expected = widths;
            if (Format.IsShown(c.Column) != 0)
                expected[std::size_t(c.Column)] = std::stoi(c.Typed);
            EXPECT_EQ(Widths(), expected);
            continue;
        }
        EXPECT_TRUE(Dialog->IsWindow()) << "the dialog stays open";
        balloons.ExpectOnlyError(WidthEdit(c.Column), c.Title, c.Refusal);
        EXPECT_EQ(Widths(), widths);
    }
}

// A refused width stores nothing, not even the columns before it, so Cancel
// after the refusal leaves the format as it was.
TEST_F(AlarmColumnFormatDialogTest, RefusalThenCancelChangesNothing)
{
    const TFmtValues shown = Shown();
    const TFmtValues widths = Widths();
    BalloonRecorder balloons;
    Open();
    TypeWidth(TAlarmColumnFormat::Time, "99");
    Click(Box(TAlarmColumnFormat::Date));
    TypeWidth(TAlarmColumnFormat::Date, "55");
    Click(Box(TAlarmColumnFormat::State));
    TypeWidth(TAlarmColumnFormat::Value, "300");
    Click(Box(TAlarmColumnFormat::Value));
    Press(*Dialog, IDOK);
    ASSERT_TRUE(Dialog->IsWindow());
    balloons.ExpectOnlyError(WidthEdit(TAlarmColumnFormat::Value), "Value Width", FmtOutOfRange);
    Press(*Dialog, IDCANCEL);
    EXPECT_FALSE(Dialog->IsWindow());
    EXPECT_EQ(Shown(), shown);
    EXPECT_EQ(Widths(), widths);
}

// OK stores flag 1 for a checked column with its width and flag 0 for an
// unchecked one, which keeps its former width whatever its edit holds.
TEST_F(AlarmColumnFormatDialogTest, OkStoresFlagsAndUncheckingKeepsTheWidth)
{
    Open();
    Click(Box(TAlarmColumnFormat::Time)); // now hidden
    TypeWidth(TAlarmColumnFormat::Time, "junk");
    Click(Box(TAlarmColumnFormat::State)); // now shown
    TypeWidth(TAlarmColumnFormat::State, " 42 ");
    Press(*Dialog, IDOK);
    ASSERT_FALSE(Dialog->IsWindow());
    EXPECT_EQ(Shown(), (TFmtValues{0, 0, 1, 1, 1, 0, 1}));
    EXPECT_EQ(Widths(), (TFmtValues{10, 11, 12, 42, 14, 15, 16}));
}

TEST_F(AlarmColumnFormatDialogTest, HelpOpensTheColumnFormatTopic)
{
    HtmlHelpRecorder help;
    Open();
    Press(*Dialog, IDHELP);
    ASSERT_EQ(help.Calls().size(), 1u);
    EXPECT_EQ(help.Calls()[0].Command, UINT(HH_HELP_CONTEXT));
    EXPECT_EQ(help.Calls()[0].Data, DWORD_PTR(16003));
}

} // namespace
