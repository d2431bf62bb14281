// The small dialogs of the alarm settings: the column format (shown columns
// and their widths, stored only when every width passes), an alarm
// window's hot keys (the key table, the modifiers, a code outside the
// table kept) and the alarming options' priority colours (edited in place).

#include "dialogs/alarms/AlarmColumnFormatDialog.h"
#include "dialogs/alarms/AlarmHotKeyDialog.h"
#include "dialogs/alarms/AlarmPriorityColorsDialog.h"

#include "alarms/AlarmColumnFormat.h"
#include "alarms/AlarmWindow.h"
#include "alarms/AlarmingSetup.h"
#include "graphics/color/MMIColor.h"
#include "resources/dialogs/alarms/AlarmColumnFormatDialogIds.h"
#include "resources/dialogs/alarms/AlarmHotKeyDialogIds.h"
#include "resources/dialogs/alarms/AlarmPriorityColorsDialogIds.h"
#include "ui/ColorDialog.h"

#include "support/BalloonRecorder.h"
#include "support/CommonDialogRecorder.h"
#include "support/DialogDriving.h"
#include "support/HtmlHelpRecorder.h"
#include "support/MemoryCanvas.h"
#include "support/NarrowText.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

using testing_support::Click;
using testing_support::ComboEntries;
using testing_support::ComboSelection;
using testing_support::ItemOf;
using testing_support::ItemText;
using testing_support::Press;
using testing_support::SetItemText;

namespace {

using TFmtColumn = TAlarmColumnFormat::TColumn;
constexpr int FmtColumnCount = TAlarmColumnFormat::ColumnCount;
using TFmtValues = std::array<int, FmtColumnCount>;

// Help, from the button, opens the help file with the command and data.
void ExpectPartDialogHelp(owl::TWindow& dialog, UINT command, DWORD_PTR data)
{
    HtmlHelpRecorder help;
    Press(dialog, IDHELP);
    ASSERT_EQ(help.Calls().size(), 1u);
    EXPECT_EQ(help.Calls()[0].Command, command);
    EXPECT_EQ(help.Calls()[0].Data, data);
}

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
    Open();
    ExpectPartDialogHelp(*Dialog, HH_HELP_CONTEXT, 16003);
}

// The three rows' controls, as the template places them.
struct THotKeyRowIds {
    TAlarm::THotKey TAlarm::*Key;
    int Ctrl;
    int Shift;
    int List;
};
constexpr THotKeyRowIds HotKeyRows[] = {
    {&TAlarm::AckKey, IDX_HOT_KEY_ACK_CTRL, IDX_HOT_KEY_ACK_SHIFT, IDC_HOT_KEY_ACK},
    {&TAlarm::AckAllKey, IDX_HOT_KEY_ACK_ALL_CTRL, IDX_HOT_KEY_ACK_ALL_SHIFT, IDC_HOT_KEY_ACK_ALL},
    {&TAlarm::SelectListKey, IDX_HOT_KEY_SELECT_LIST_CTRL, IDX_HOT_KEY_SELECT_LIST_SHIFT,
     IDC_HOT_KEY_SELECT_LIST},
};

class AlarmHotKeyDialogTest : public testing::Test {
  protected:
    void Open()
    {
        Dialog = std::make_unique<TAlarmHotKeyDialog>(nullptr, &Alarm);
        ASSERT_TRUE(Dialog->Create());
    }

    HWND List(int row) const { return ItemOf(*Dialog, HotKeyRows[row].List); }
    bool Checked(int id) const
    {
        return IsDlgButtonChecked(Dialog->GetHandle(), id) == BST_CHECKED;
    }
    const TAlarm::THotKey& Key(int row) const { return Alarm.*HotKeyRows[row].Key; }

    TAlarm Alarm;
    std::unique_ptr<TAlarmHotKeyDialog> Dialog;
};

// Every list holds the 93 keys in the table's order, unsorted, each entry
// with its virtual-key code as its data.
TEST_F(AlarmHotKeyDialogTest, EveryListHoldsTheKeyTableInOrderWithItsCodes)
{
    Open();
    const struct {
        int Index;
        const char* Name;
        int Code;
    } probes[] = {
        {0, "<None>", 0},      {1, "A", 65},         {26, "Z", 90},         {27, "1", 49},
        {36, "0", 48},         {37, "F1", 112},      {46, "F10", 121},      {60, "F24", 135},
        {61, "Keypad 1", 97},  {70, "Keypad 0", 96}, {71, "Keypad /", 111}, {72, "Keypad *", 106},
        {75, "Keypad .", 110}, {76, "Backspace", 8}, {79, "Space", 32},     {83, "End", 35},
        {85, "Page Down", 34}, {87, "Right", 39},    {88, "Up", 38},        {90, "Numlock", 144},
        {92, "Pause", 19},
    };
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        const std::vector<std::string> entries = ComboEntries(List(row));
        ASSERT_EQ(entries.size(), 93u);
        for (const auto& probe : probes) {
            EXPECT_EQ(entries[std::size_t(probe.Index)], probe.Name);
            EXPECT_EQ(SendMessageA(List(row), CB_GETITEMDATA, WPARAM(probe.Index), 0),
                      LRESULT(probe.Code))
                << probe.Name;
        }
    }
}

// Set-up checks the modifier bits and selects the stored key; 112 is "F1",
// not one of the "F1x" keys after it; a code the table lacks shows none.
TEST_F(AlarmHotKeyDialogTest, ShowsModifiersAndSelectsTheStoredKey)
{
    Alarm.AckKey = {112, TAlarm::CtrlModifier};
    Alarm.AckAllKey = {20, TAlarm::ShiftModifier};
    Alarm.SelectListKey = {0, TAlarm::CtrlModifier | TAlarm::ShiftModifier};
    Open();
    EXPECT_EQ(ComboSelection(List(0)), "F1");
    EXPECT_EQ(SendMessageA(List(1), CB_GETCURSEL, 0, 0), CB_ERR);
    EXPECT_EQ(ComboSelection(List(2)), "<None>");
    const bool ctrl[] = {true, false, true};
    const bool shift[] = {false, true, true};
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(Checked(HotKeyRows[row].Ctrl), ctrl[row]);
        EXPECT_EQ(Checked(HotKeyRows[row].Shift), shift[row]);
    }
}

// OK stores each row's modifiers from its boxes and its key from the
// chosen entry: "<None>" is key 0 whatever the boxes say.
TEST_F(AlarmHotKeyDialogTest, OkStoresTheChosenKeysAndModifiers)
{
    Alarm.AckKey = {65, 0};
    Alarm.AckAllKey = {112, TAlarm::CtrlModifier};
    Alarm.SelectListKey = {46, TAlarm::ShiftModifier};
    Open();
    testing_support::Choose(Dialog->GetHandle(), IDC_HOT_KEY_ACK, "<None>", true);
    Click(ItemOf(*Dialog, IDX_HOT_KEY_ACK_CTRL));
    Click(ItemOf(*Dialog, IDX_HOT_KEY_ACK_SHIFT));
    testing_support::Choose(Dialog->GetHandle(), IDC_HOT_KEY_ACK_ALL, "Keypad *", true);
    Click(ItemOf(*Dialog, IDX_HOT_KEY_ACK_ALL_SHIFT));
    Click(ItemOf(*Dialog, IDX_HOT_KEY_SELECT_LIST_SHIFT));
    Press(*Dialog, IDOK);
    ASSERT_FALSE(Dialog->IsWindow());
    EXPECT_EQ(Key(0), (TAlarm::THotKey{0, TAlarm::CtrlModifier | TAlarm::ShiftModifier}));
    EXPECT_EQ(Key(1), (TAlarm::THotKey{106, TAlarm::CtrlModifier | TAlarm::ShiftModifier}));
    EXPECT_EQ(Key(2), (TAlarm::THotKey{46, 0}));
}

// A code the table lacks (20, Caps Lock) is kept by OK when the user picks
// nothing, the modifiers still taken from the boxes; a picked entry
// replaces it.
TEST_F(AlarmHotKeyDialogTest, OkKeepsACodeOutsideTheTableUnlessAnEntryIsPicked)
{
    Alarm.AckKey = {20, 0};
    Alarm.AckAllKey = {20, TAlarm::ShiftModifier};
    Open();
    Click(ItemOf(*Dialog, IDX_HOT_KEY_ACK_CTRL));
    testing_support::Choose(Dialog->GetHandle(), IDC_HOT_KEY_ACK_ALL, "Pause", true);
    Press(*Dialog, IDOK);
    ASSERT_FALSE(Dialog->IsWindow());
    EXPECT_EQ(Key(0), (TAlarm::THotKey{20, TAlarm::CtrlModifier}));
    EXPECT_EQ(Key(1), (TAlarm::THotKey{19, TAlarm::ShiftModifier}));
}

// Cancel stores nothing.
TEST_F(AlarmHotKeyDialogTest, CancelKeepsTheKeys)
{
    Alarm.AckKey = {112, TAlarm::CtrlModifier};
    Open();
    testing_support::Choose(Dialog->GetHandle(), IDC_HOT_KEY_ACK, "Z", true);
    Click(ItemOf(*Dialog, IDX_HOT_KEY_ACK_SHIFT));
    Press(*Dialog, IDCANCEL);
    ASSERT_FALSE(Dialog->IsWindow());
    EXPECT_EQ(Key(0), (TAlarm::THotKey{112, TAlarm::CtrlModifier}));
}

TEST_F(AlarmHotKeyDialogTest, HelpOpensTheHotKeysTopic)
{
    Open();
    ExpectPartDialogHelp(*Dialog, HH_HELP_CONTEXT, 16004);
}

// Options whose eighteen priority colours all differ.
class AlarmPriorityColorsDialogTest : public testing::Test {
  protected:
    AlarmPriorityColorsDialogTest()
    {
        for (int level = 0; level < TAlarmingSetup::PriorityLevelCount; ++level) {
            Setup.AlarmColors[std::size_t(level)].SetRGB(level, 0, 100);
            Setup.WarningColors[std::size_t(level)].SetRGB(level, 200, 50);
        }
    }

    void Open()
    {
        Dialog = std::make_unique<TAlarmPriorityColorsDialog>(nullptr, &Setup);
        ASSERT_TRUE(Dialog->Create());
    }

    // The alarm colours, then the warning colours.
    std::vector<COLORREF> Colors() const
    {
        std::vector<COLORREF> colors;
        for (const auto* set : {&Setup.AlarmColors, &Setup.WarningColors})
            for (const TMMIColor& color : *set)
                colors.push_back(color.GetValue());
        return colors;
    }

    TAlarmingSetup Setup;
    std::unique_ptr<TAlarmPriorityColorsDialog> Dialog;
};

// The colour a colour button's swatch shows at its centre, as the button
// paints itself into a memory bitmap.
COLORREF PrioritySwatchCentre(HWND button)
{
    RECT rect = {};
    GetClientRect(button, &rect);
    testing_support::MemoryCanvas canvas(rect.right, rect.bottom, RGB(1, 254, 3));
    SendMessageA(button, WM_PRINTCLIENT, WPARAM(canvas.Context()), PRF_CLIENT);
    return canvas.Pixel(rect.right / 2, rect.bottom / 2);
}

// The swatches show the colours as they are when the dialog opens, also
// one changed after the dialog object was made.
TEST_F(AlarmPriorityColorsDialogTest, SwatchesShowTheColoursAsTheDialogOpens)
{
    Dialog = std::make_unique<TAlarmPriorityColorsDialog>(nullptr, &Setup);
    Setup.WarningColors[8].SetRGB(9, 8, 7);
    ASSERT_TRUE(Dialog->Create());
    const std::vector<COLORREF> colors = Colors();
    for (int button = 0; button < 2 * TAlarmingSetup::PriorityLevelCount; ++button)
        EXPECT_EQ(PrioritySwatchCentre(ItemOf(*Dialog, IDB_PRIORITY_ALARM_COLOR_FIRST + button)),
                  colors[std::size_t(button)])
            << button;
    EXPECT_EQ(colors.back(), RGB(9, 8, 7));
}

// Button 102 + i chooses the alarm colour of level i and 111 + i its
// warning colour: the chooser opens on that colour, and the choice is the
// options' at once; the other colours stay.
TEST_F(AlarmPriorityColorsDialogTest, EachButtonChoosesItsOwnColourInPlace)
{
    Open();
    for (int button = 0; button < 2 * TAlarmingSetup::PriorityLevelCount; ++button) {
        SCOPED_TRACE(button);
        std::vector<COLORREF> expected = Colors();
        COLORREF offered = 0;
        CommonDialogRecorder<TColorDialog> chooser([&](TChooseColorData& data) {
            offered = data.Choice.rgbResult;
            data.Choice.rgbResult = RGB(255, button, 7);
            return IDOK;
        });
        Press(*Dialog, IDB_PRIORITY_ALARM_COLOR_FIRST + button);
        EXPECT_EQ(chooser.Calls(), std::vector<HWND>{Dialog->GetHandle()});
        EXPECT_EQ(offered, expected[std::size_t(button)]);
        expected[std::size_t(button)] = RGB(255, button, 7);
        EXPECT_EQ(Colors(), expected);
    }
}

// A cancelled chooser changes nothing; Cancel of the dialog takes back
// nothing already chosen.
TEST_F(AlarmPriorityColorsDialogTest, CancelKeepsTheChosenColours)
{
    Open();
    std::vector<COLORREF> expected = Colors();
    {
        CommonDialogRecorder<TColorDialog> chooser([](TChooseColorData& data) {
            data.Choice.rgbResult = RGB(1, 2, 3);
            return IDCANCEL;
        });
        Press(*Dialog, IDB_PRIORITY_WARNING_COLOR_FIRST + 4);
        EXPECT_EQ(Colors(), expected);
    }
    CommonDialogRecorder<TColorDialog> chooser([](TChooseColorData& data) {
        data.Choice.rgbResult = RGB(1, 2, 3);
        return IDOK;
    });
    Press(*Dialog, IDB_PRIORITY_WARNING_COLOR_FIRST + 4);
    Press(*Dialog, IDCANCEL);
    ASSERT_FALSE(Dialog->IsWindow());
    expected[TAlarmingSetup::PriorityLevelCount + 4] = RGB(1, 2, 3);
    EXPECT_EQ(Colors(), expected);
}

// The dialog has no topic of its own: Help opens the help file's default
// topic.
TEST_F(AlarmPriorityColorsDialogTest, HelpOpensTheDefaultTopic)
{
    Open();
    ExpectPartDialogHelp(*Dialog, HH_DISPLAY_TOPIC, 0);
}

} // namespace
