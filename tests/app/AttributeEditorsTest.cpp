// The editors of single attributes the frame installs for the dialogs that
// list attributes: present while the frame lives, a kind with an editor
// opens it modally, and a kind without an editor of its own shows its name
// in a box captioned by its family.

#include "FrameTesting.h"

#include "app/AttributeEditors.h"
#include "controls/DACombo.h"
#include "dialogs/controls/DAComboConfigDialog.h"
#include "dialogs/tags/TagSelectionModes.h"
#include "dynattr/AttrKinds.h"
#include "dynattr/AttributeEditor.h"
#include "dynattr/DynAttrPosition.h"
#include "dynattr/DynAttrRotate.h"
#include "dynattr/DynAttrScript.h"
#include "dynattr/DynAttrSize.h"
#include "dynattr/DynAttrTextIn.h"
#include "dynattr/DynAttrDownloadRecipe.h"
#include "dynattr/DynAttrUploadRecipe.h"
#include "dynattr/DynAttrVisibleBlink.h"
#include "dynattr/DynObjInterface.h"
#include "dynattr/StringDynamicObject.h"
#include "resources/dialogs/controls/DAComboConfigDialogIds.h"
#include "resources/dialogs/dynattr/DynAttrPositionDialogIds.h"
#include "resources/dialogs/dynattr/DynAttrScriptDialogIds.h"
#include "resources/dialogs/dynattr/DynAttrSizeDialogIds.h"
#include "resources/dialogs/dynattr/DynAttrTextInDialogIds.h"
#include "support/DialogDriving.h"
#include "support/MessageBoxRecorder.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <functional>
#include <memory>
#include <string>

namespace {

// The combo box dialog over a combo of one entry, the entry chosen.
struct ChosenComboEntry {
    // Combo is declared before Dialog, so it already exists when the initialiser hands it to
    // Dialog, and it is destroyed after Dialog. Swapping the two members would break both.
    ChosenComboEntry(owl::TWindow* parent, const wchar_t* text) : Dialog(parent, Combo)
    {
        Combo.AddItem(std::make_unique<TStringDynamicObject>(text));
    }

    // Creates the dialog without running it modally, so that the test can go on to press its
    // buttons. False means that no window was made; callers assert on the result before they use
    // the dialog.
    bool Open()
    {
        if (!Dialog.Create())
            return false;
        // The selection is set by a message to the list, so the dialog's window has to exist
        // first. State and mask are both LVIS_SELECTED: the bit is turned on and the item's other
        // state bits stay as they were.
        ListView_SetItemState(Dialog.GetDlgItem(IDC_DACOMBO_ENTRIES), 0, LVIS_SELECTED,
                              LVIS_SELECTED);
        return true;
    }

    TDACombo Combo{nullptr, 0, 0, 100, 24, 1};
    TDlgDACombo Dialog;
};

} // namespace

// The installed editor is compared by its function address at three moments: before the frame
// exists, while it lives and after it is gone.
TEST_F(FrameTest, AttributeEditorsAreInstalledWhileTheFrameLives)
{
    ASSERT_EQ(GetAttributeEditor(), nullptr);
    StartWithoutProject();
    EXPECT_EQ(GetAttributeEditor(), &RunAttributeEditor);
    // Destroys the frame inside the test, so that the removal of the editor can be checked here
    // and not left to the fixture's teardown.
    Frame.reset();
    EXPECT_EQ(GetAttributeEditor(), nullptr);
}

TEST_F(FrameTest, AKindWithoutAnEditorShowsItsNameAndCountsAsCancelled)
{
    StartWithoutProject();
    // The attribute made is deliberately of another class than the kind: kind 9 comes with a
    // TDynAttrRotate, yet the box must say "Horizontal Percent Fill". The name therefore has to
    // follow from family and kind, not from the object.
    const struct {
        TAttrFamily Family;
        int Kind;
        std::function<TDynamicAttr*()> Make;
        const wchar_t* Name;
        const wchar_t* Caption;
    } cases[] = {
        {TAttrFamily::EngineDriven, 9, [] { return new TDynAttrRotate; },
         L"Horizontal Percent Fill", L"CDDA"},
        {TAttrFamily::OperatorDriven, AlarmAckKind, [] { return new TDynAttrUploadRecipe; },
         L"Alarm Ack", L"ODDA"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Kind);
        const std::unique_ptr<TDynamicAttr> attr(c.Make());
        // A new recorder for each case starts with no calls, so the count of one below belongs to
        // this case alone.
        MessageBoxRecorder boxes;
        EXPECT_FALSE(GetAttributeEditor()(c.Family, c.Kind, *attr, Frame.get()));
        // Has to be an assertion that stops the test, since the lines below index the first call.
        ASSERT_EQ(boxes.Calls().size(), 1u);
        EXPECT_EQ(boxes.Calls()[0].Text, c.Name);
        EXPECT_EQ(boxes.Calls()[0].Caption, c.Caption);
        EXPECT_EQ(boxes.Calls()[0].Owner, Frame->GetHandle());
        EXPECT_EQ(boxes.Calls()[0].Flags & MB_ICONMASK, UINT(MB_ICONEXCLAMATION));
    }
}

// Each kind with an editor opens it modally, named by its kind and
// orientation; a slider's shows no deadband. Cancel counts as cancelled.
TEST_F(FrameTest, EachKindWithAnEditorOpensIt)
{
    StartWithoutProject();
    constexpr auto Engine = TAttrFamily::EngineDriven;
    constexpr auto Operator = TAttrFamily::OperatorDriven;
    const struct {
        TAttrFamily Family;
        int Kind;
        // A factory and not an object, so that each case gets a fresh attribute, owned by the
        // loop's unique_ptr and deleted at the end of its pass.
        std::function<TDynamicAttr*()> Make;
        const char* Caption;
        int Deadband; // 0: none looked at
        bool DeadbandShown;
    } cases[] = {
        {Engine, VisibilityBlinkKind, [] { return new TDynAttrVisibleBlink; },
         "Dynamic Attribute - Visibility/Blink", 0, false},
        {Engine, RotateKind, [] { return new TDynAttrRotate; }, "Dynamic Attribute - Rotate", 0,
         false},
        {Engine, HorizontalSizeKind, [] { return new TDynAttrSize(HorizontalSizeKind); },
         "Dynamic Attribute - Width", IDE_SIZE_DEADBAND, true},
        {Engine, VerticalSizeKind, [] { return new TDynAttrSize(VerticalSizeKind); },
         "Dynamic Attribute - Height", IDE_SIZE_DEADBAND, true},
        {Engine, HorizontalPositionKind,
         [] { return new TDynAttrPosition(HorizontalPositionKind); },
         "Dynamic Attribute - Horizontal Position", IDE_POSITION_DEADBAND, true},
        {Engine, VerticalPositionKind, [] { return new TDynAttrPosition(VerticalPositionKind); },
         "Dynamic Attribute - Vertical Position", IDE_POSITION_DEADBAND, true},
        {Operator, HorizontalSliderKind, [] { return new TDynAttrSlider(HorizontalSliderKind); },
         "Dynamic Attribute - Horizontal Slider", IDE_POSITION_DEADBAND, false},
        {Operator, VerticalSliderKind, [] { return new TDynAttrSlider(VerticalSliderKind); },
         "Dynamic Attribute - Vertical Slider", IDE_POSITION_DEADBAND, false},
        {Engine, TextInKind, [] { return new TDynAttrTextIn; },
         "Dynamic Attribute - Text In from Control Engine", 0, false},
        {Operator, DownloadRecipeKind, [] { return new TDynAttrDownloadRecipe; },
         "Dynamic Attribute - Download Recipe", 0, false},
        {Operator, UploadRecipeKind, [] { return new TDynAttrUploadRecipe; },
         "Dynamic Attribute - Upload Recipe", 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Caption);
        const std::unique_ptr<TDynamicAttr> attr(c.Make());
        // Stays false when the case names no deadband control, which agrees with the false in
        // those rows.
        bool deadbandShown = false;
        // The driver must be in place before the editor is called: the call is modal and returns
        // only after the callback has cancelled the window.
        testing_support::WhenShown driver(c.Caption, [&](HWND editor) {
            // IsWindowVisible also takes the parent windows into account, so the answer has
            // meaning only while the editor itself is on the screen.
            if (c.Deadband != 0)
                deadbandShown = IsWindowVisible(GetDlgItem(editor, c.Deadband)) != 0;
            // Posted, not sent, so that the callback returns before the editor handles the cancel.
            PostMessageA(editor, WM_COMMAND, IDCANCEL, 0);
        });
        EXPECT_FALSE(GetAttributeEditor()(c.Family, c.Kind, *attr, Frame.get()));
        // A false result alone proves little, since a kind without an editor gives false too. Done
        // shows that a window with the expected caption came up.
        EXPECT_TRUE(driver.Done());
        EXPECT_EQ(deadbandShown, c.DeadbandShown);
    }
}

// The combo box dialog's Text In button opens the Text In editor itself,
// not the box that names a kind without an editor.
TEST_F(FrameTest, TheComboDialogsTextInButtonOpensTheTextInEditor)
{
    StartWithoutProject();
    ChosenComboEntry entry(Frame.get(), L"Flow #");
    ASSERT_TRUE(entry.Open());
    TDlgDACombo& dialog = entry.Dialog;
    bool textInControls = false;
    const testing_support::WhenShown editor(
        "Dynamic Attribute - Text In from Control Engine", [&textInControls](HWND window) {
            // Two controls are looked up besides the caption, to tell that the window really holds
            // the Text In fields.
            textInControls = GetDlgItem(window, IDR_TEXT_IN_STRING) != nullptr
                && GetDlgItem(window, IDE_TEXT_IN_OFF) != nullptr;
            testing_support::Press(window, IDCANCEL);
        });
    // The press runs the editor to its end, with the callback cancelling it meanwhile, so both
    // results can be read straight after.
    testing_support::Press(dialog, IDB_DACOMBO_TEXT_IN);
    EXPECT_TRUE(editor.Done());
    EXPECT_TRUE(textInControls);
    dialog.Destroy(IDCANCEL);
}

// The combo box dialog's Send Discrete, Send String and Read and Clear
// buttons open their editors in the pickers' modes of the kind, and the
// modes the dialog had come back when the editor ends.
TEST_F(FrameTest, TheComboDialogsSendAndReadClearButtonsOpenTheirEditors)
{
    StartWithoutProject();
    ChosenComboEntry entry(Frame.get(), L"Count #");
    ASSERT_TRUE(entry.Open());
    TDlgDACombo& dialog = entry.Dialog;
    // The modes expected while each editor is open. Write mode has no column because all three
    // rows expect it on.
    const struct {
        int Button;
        const char* Caption;
        bool Discrete;
        bool ReadClear;
    } cases[] = {
        {IDB_DACOMBO_SEND_DISCRETE, "Dynamic Attribute - Send Discrete", true, false},
        {IDB_DACOMBO_SEND_STRING, "Dynamic Attribute - Send String", false, false},
        {IDB_DACOMBO_READ_CLEAR, "Dynamic Attribute - Read and Clear", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Caption);
        // The starting modes differ from what each editor needs, so a change and its return can
        // both be seen. For Send String all three flip: write goes from false to true, discrete
        // and read-clear from true to false, and afterwards they must read false, true, true
        // again.
        WriteMode = false;
        DiscreteWriteMode = true;
        ReadClearMode = true;
        bool write = false;
        bool discrete = false;
        bool readClear = false;
        const testing_support::WhenShown editor(c.Caption, [&](HWND window) {
            // The modes are global and are put back when the editor ends, so they have to be
            // copied while its window is open.
            write = WriteMode;
            discrete = DiscreteWriteMode;
            readClear = ReadClearMode;
            testing_support::Press(window, IDCANCEL);
        });
        testing_support::Press(dialog, c.Button);
        EXPECT_TRUE(editor.Done());
        EXPECT_TRUE(write);
        EXPECT_EQ(discrete, c.Discrete);
        EXPECT_EQ(readClear, c.ReadClear);
        EXPECT_FALSE(WriteMode);
        EXPECT_TRUE(DiscreteWriteMode);
        EXPECT_TRUE(ReadClearMode);
    }
    // The modes outlive the test, so they are cleared for the tests that run after it in the same
    // process.
    WriteMode = false;
    DiscreteWriteMode = false;
    ReadClearMode = false;
    dialog.Destroy(IDCANCEL);
}

// The combo box dialog's Windows, Launch Application and Execute Menu Item
// buttons open their editors with the pickers in write mode; the modes the
// dialog had come back after each run. A menu item chosen with OK goes into
// the entry.
TEST_F(FrameTest, TheComboDialogsWindowsLaunchAndMenuItemButtonsOpenTheirEditors)
{
    StartWithoutProject();
    GiveProject({1});
    // Declared before the dialog, so that it outlives it; the entry is read from this combo once
    // the dialog has closed.
    TDACombo combo(nullptr, 0, 0, 100, 24, 1);
    combo.AddItem(std::make_unique<TStringDynamicObject>(L"Flow"));
    TDlgDACombo dialog(Frame.get(), combo);
    ASSERT_TRUE(dialog.Create());
    ListView_SetItemState(dialog.GetDlgItem(IDC_DACOMBO_ENTRIES), 0, LVIS_SELECTED, LVIS_SELECTED);
    const struct {
        int Button;
        const char* Caption;
        bool Ok;
    } cases[] = {
        {IDB_DACOMBO_WINDOWS, "Pop Window", false},
        {IDB_DACOMBO_APPLICATION, "Dynamic Attribute - Launch Application ", false},
        {IDB_DACOMBO_MENU_ITEM, "Runtime Menu Commands", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Caption);
        WriteMode = false;
        DiscreteWriteMode = true;
        ReadClearMode = true;
        // A value other than the 0 restored at the end, so that an editor which cleared the field
        // and left it so would be noticed.
        ReadClearField = 7;
        bool writeModeWhileOpen = false;
        const testing_support::WhenShown editor(c.Caption, [&](HWND window) {
            writeModeWhileOpen = WriteMode;
            // Only the menu item case makes a choice and ends with OK. The other two are cancelled
            // and so must leave nothing in the entry.
            if (c.Ok)
                testing_support::Choose(window, IDL_SCRIPT_MENU_ITEMS, "View/Event Log");
            testing_support::Press(window, c.Ok ? IDOK : IDCANCEL);
        });
        testing_support::Press(dialog, c.Button);
        EXPECT_TRUE(editor.Done());
        EXPECT_TRUE(writeModeWhileOpen);
        EXPECT_FALSE(WriteMode);
        EXPECT_TRUE(DiscreteWriteMode);
        EXPECT_TRUE(ReadClearMode);
        EXPECT_EQ(ReadClearField, 7);
    }
    // OK on the combo dialog itself, after the three editors have run in it; the combo is examined
    // only after this. It also closes the window, so no Destroy follows as in the tests above.
    testing_support::Press(dialog, IDOK);
    EXPECT_FALSE(dialog.IsWindow());
    const TDynObjInterface* container = combo.GetItem(0)->GetInterface();
    ASSERT_NE(container, nullptr);
    const auto* script =
        dynamic_cast<const TDynAttrScript*>(container->GetOperatorAttr(ExecuteMenuItemKind, 0));
    ASSERT_NE(script, nullptr);
    // 202 is the command stored for the "View/Event Log" item chosen above.
    EXPECT_EQ(script->menuCommand, 202);
    // The cancelled Pop Window editor has added no attribute to the same entry.
    EXPECT_EQ(container->GetOperatorAttr(WindowsKind, 0), nullptr);
    WriteMode = false;
    DiscreteWriteMode = false;
    ReadClearMode = false;
    ReadClearField = 0;
}
