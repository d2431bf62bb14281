/*
 * Drives the dialogs of a running program through clicks, keys and window messages, for tests that
 * act as its user. A ProgramUser opens or waits for a dialog, the helpers fill in its controls,
 * and most then wait until a window shows the effect before the next step relies on it. Helpers
 * that return a window or a bool report failure by null or false, some adding a test failure as
 * well. Those that return nothing use fatal assertions, which leave only the helper itself, so
 * callers have to check for them, as the nested calls here do with ASSERT_NO_FATAL_FAILURE.
 */
#include "ProgramDialogs.h"

#include "ProgramUser.h"
#include "ProgramWindows.h"
#include "UserInput.h"

#include "dynattr/AttrKinds.h"
#include "foundation/text/IndexBitSet.h"
#include "resources/app/MenuCommandIds.h"
#include "resources/dialogs/dynattr/DynAttrPopWindowDialogIds.h"
#include "resources/dialogs/engines/ControllerListIds.h"
#include "resources/dialogs/engines/ControllerPropertiesIds.h"
#include "resources/dialogs/security/SecurityDialogIds.h"
#include "resources/dialogs/settings/ConfiguratorOptionsDialogIds.h"
#include "resources/dialogs/settings/TriggerDialogIds.h"
#include "resources/dialogs/tags/DynAttrTagDialogIds.h"
#include "resources/dialogs/tags/ReplaceTagDialogIds.h"
#include "shapes/Rectangle.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <commctrl.h>

// Gives the list row of an attribute kind by counting the kinds a rectangle takes before it. If it
// took kinds 0, 2 and 5, kind 5 would be in row 2. This holds only while the list shows those
// kinds alone, in rising order. A kind the rectangle does not take fails the test, but a row is
// still returned.
int RectangleRowOf(int kind, bool engine)
{
    TIndexBitSet kinds(engine ? EngineAttrKindCount : OperatorAttrKindCount());
    if (engine)
        TRectangle(0, 0, 1, 1, 1).GetEngineAttributeKinds(kinds);
    else
        TRectangle(0, 0, 1, 1, 1).GetOperatorAttributeKinds(kinds);
    EXPECT_TRUE(kinds.IsSet(kind)) << "a rectangle takes no kind " << kind;
    int row = 0;
    for (int before = 0; before < kind; ++before)
        row += kinds.IsSet(before) ? 1 : 0;
    return row;
}

// Selects an engine attribute by a click and returns the page shown for it, or null after a
// recorded failure. The name must be the text the status line shows for that kind.
HWND ShowEngineRow(HWND dialog, int kind, const std::string& name)
{
    const HWND engineList = GetDlgItem(dialog, IDL_GDA_ENGINE);
    const int rowHeight = RowHeight(engineList);
    if (rowHeight <= 0) {
        ADD_FAILURE() << "the engine list shows no rows";
        return nullptr;
    }
    // Aims at the middle of the row: row 3 with a height of 20 gives y = 70. No scrolling is
    // allowed for, so the list has to be at its top with the row in view.
    user_input::ClickAt(engineList, {48, RectangleRowOf(kind, true) * rowHeight + rowHeight / 2});
    const std::string status = "Control Engine Driven: " + name;
    if (!ComesTrue([&] { return ControlText(dialog, IDT_GDA_STATUS) == status; })) {
        ADD_FAILURE() << "the status reads \"" << ControlText(dialog, IDT_GDA_STATUS) << "\"";
        return nullptr;
    }
    return ShownPage(dialog);
}

// The operator counterpart of ShowEngineRow, which scrolls first. Its checks are not fatal, so it
// returns whatever page is shown even when the status never came.
HWND ShowOperatorRow(HWND dialog, int kind, const std::string& name)
{
    const HWND operatorList = GetDlgItem(dialog, IDL_GDA_OPERATOR);
    const int rowHeight = RowHeight(operatorList);
    EXPECT_GT(rowHeight, 0);
    // Empties the status line first, so that the wait below cannot be satisfied by text left from
    // an earlier selection of the same row.
    SetWindowTextA(GetDlgItem(dialog, IDT_GDA_STATUS), "");
    // The list shows fewer rows than a rectangle's operator kinds.
    const int row = RectangleRowOf(kind, false);
    // FALSE asks for the whole row to be visible, not just a part of it. The click is then
    // measured from the top row now in view: row 12 with top row 5 and height 20 gives y = 150.
    SendMessageA(operatorList, LVM_ENSUREVISIBLE, WPARAM(row), FALSE);
    const auto top = static_cast<int>(SendMessageA(operatorList, LVM_GETTOPINDEX, 0, 0));
    user_input::ClickAt(operatorList, {48, (row - top) * rowHeight + rowHeight / 2});
    const std::string status = "Operator Driven: " + name;
    EXPECT_TRUE(ComesTrue([&] { return ControlText(dialog, IDT_GDA_STATUS) == status; }))
        << "the status reads \"" << ControlText(dialog, IDT_GDA_STATUS) << "\"";
    return ShownPage(dialog);
}

HWND OpenRectangleAttributes(ProgramUser& user, const RECT& rectangle)
{
    const HWND window = user.OpenedWindowInFront("Boiler");
    if (window == nullptr)
        return nullptr;
    const POINT centre = {(rectangle.left + rectangle.right) / 2,
                          (rectangle.top + rectangle.bottom) / 2};
    // The click goes to whatever window is on top at that point, so the centre must be uncovered
    // before it is sent.
    if (!ComesTrue([&] { return IsWindowVisible(window) && Exposed(window, centre); })) {
        ADD_FAILURE() << "the rectangle is not exposed";
        return nullptr;
    }
    user_input::DoubleClickAt(window, centre);
    const HWND dialog = user.WaitForDialog(AttributesCaption);
    if (dialog == nullptr)
        ADD_FAILURE() << "the double click opened no dialog";
    return dialog;
}

// Space goes to the control with the focus, so the list must have it first. The key toggles the
// box, and state image 2 is the ticked one: a row that was ticked already would lose its tick and
// the result would be false.
bool TickSelectedRow(HWND dialog, int listId)
{
    const HWND list = GetDlgItem(dialog, listId);
    if (!ComesTrue([&] { return FocusOf(dialog) == list; }))
        return false;
    user_input::TypeKey(VK_SPACE);
    return Handled(dialog) && ComesTrue([&] { return SelectedRowStateImage(list) == 2; });
}

// Selects a window in the editor's list and appends it. The final wait is for a count of exactly
// 1, so this serves only for the first window appended to an empty list.
bool AppendWindowToOpen(HWND editor, const char* name)
{
    const HWND windows = GetDlgItem(editor, IDL_POPWIN_WINDOWS);
    const LRESULT entry = SendMessageA(windows, LB_FINDSTRINGEXACT, WPARAM(-1), LPARAM(name));
    if (entry < 0)
        return false;
    SendMessageA(windows, LB_SETSEL, TRUE, entry);
    // LB_SETSEL does not notify the parent, so the selection change is sent by hand, as a user's
    // click would have caused it.
    SendMessageA(editor, WM_COMMAND, MAKEWPARAM(IDL_POPWIN_WINDOWS, LBN_SELCHANGE),
                 LPARAM(windows));
    ClickControl(editor, IDB_POPWIN_APPEND);
    return ComesTrue([&] {
        return SendMessageA(GetDlgItem(editor, IDL_POPWIN_AFFECTED), LB_GETCOUNT, 0, 0) == 1;
    });
}

void GrantRuntimeUser(HWND permissions, const char* user)
{
    ASSERT_NO_FATAL_FAILURE(
        ChooseInCombo(permissions, IDC_SECURITY_SOURCE, "Runtime Users / Groups"));
    // The accounts depend on the source just chosen, so the user's name is awaited in the combo
    // before it is picked.
    ASSERT_TRUE(ComesTrue([&] {
        return SendMessageA(GetDlgItem(permissions, IDC_SECURITY_ACCOUNTS), CB_FINDSTRINGEXACT,
                            WPARAM(-1), LPARAM(user))
            != CB_ERR;
    })) << "the runtime user "
        << user << " is not offered";
    ASSERT_NO_FATAL_FAILURE(ChooseInCombo(permissions, IDC_SECURITY_ACCOUNTS, user));
    ASSERT_TRUE(ClickToState(permissions, IDR_SECURITY_GRANT));
}

// Adds one named entry from an open list dialog. The name is set before fill runs, so fill need
// only deal with the other fields, and its fatal failures stop the helper before OK is pressed.
void AddEntry(ProgramUser& user, HWND list, int addButton, const char* entryCaption, int nameEdit,
              const char* name, const std::function<void(HWND entry)>& fill)
{
    ClickControl(list, addButton);
    const HWND entry = user.WaitForDialog(entryCaption);
    ASSERT_NE(entry, nullptr) << "Add... opened no \"" << entryCaption << "\"";
    SetDlgItemTextA(entry, nameEdit, name);
    ASSERT_NO_FATAL_FAILURE(fill(entry));
    ASSERT_TRUE(ClickToClose(entry, IDOK)) << "\"" << entryCaption << "\" refused " << name;
}

void AddManagerThroughList(ProgramUser& user, const char* name, int command,
                           const char* listCaption, int listBox, int addButton,
                           const char* entryCaption, int nameEdit,
                           const std::function<void(HWND entry)>& fill)
{
    const HWND list = user.OpenDialog(command, listCaption);
    ASSERT_NE(list, nullptr) << listCaption << ": no list";
    ASSERT_NO_FATAL_FAILURE(AddEntry(user, list, addButton, entryCaption, nameEdit, name, fill));
    // The new entry is looked for in row 0, so this suits a list that was empty or one where the
    // name comes first.
    ASSERT_EQ(ListEntryText(GetDlgItem(list, listBox), 0), name);
    ASSERT_TRUE(user.Answer(list, IDOK)) << "OK did not close the list";
}

void ReplaceEngineOverProject(ProgramUser& user, const std::string& from, const std::string& to,
                              int changed)
{
    const HWND dialog = user.OpenDialog(CM_REPLACE_TAGS, "Find and Replace");
    ASSERT_NE(dialog, nullptr) << "Replace... opened no dialog";
    ASSERT_TRUE(ClickToState(dialog, IDR_REPLACE_PROJECT));
    ChooseInCombo(dialog, IDC_REPLACE_FIND_ENGINE, from.c_str());
    ChooseInCombo(dialog, IDC_REPLACE_WITH_ENGINE, to.c_str());
    ClickControl(dialog, IDOK);
    // The boxes come in this order: the question before the replacement, then the count after it.
    // With changed at 3 the second must end in "Number of Tags Changed: 3".
    EXPECT_EQ(user.AnswerBox("Replace", IDYES),
              L"This cannot be undone.\nDo you want to continue?");
    EXPECT_EQ(user.AnswerBox("Replace", IDOK),
              L"Finished.\nNumber of Tags Changed: " + std::to_wstring(changed));
    ASSERT_TRUE(Closes(dialog));
    user.BringToFront();
}

bool PickEngineItem(HWND dialog, const char* item)
{
    // The item combo becomes visible only after the press on the tag line, so it is awaited before
    // an item is chosen. False means that it never appeared.
    SendMessageA(GetDlgItem(dialog, IDE_TAG_LINE), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
    if (!ComesTrue([&] { return IsWindowVisible(GetDlgItem(dialog, IDC_PICKER_ITEM)) != FALSE; }))
        return false;
    ChooseInCombo(dialog, IDC_PICKER_ITEM, item);
    return true;
}

bool ConfirmTagDialog(ProgramUser& user, HWND dialog)
{
    // Sends OK once more if the dialog is still visible after the first time and the program has
    // gone idle. The loop stops after two, so a dialog that refuses OK gives false instead of
    // hanging the test.
    for (int press = 0; press < 2 && IsWindow(dialog) && IsWindowVisible(dialog); ++press) {
        SendMessageA(dialog, WM_COMMAND, IDOK, LPARAM(GetDlgItem(dialog, IDOK)));
        user.Program().WaitForIdle();
    }
    return Closes(dialog);
}

// Sets a trigger on the item "Speed" with the value 5. The result is false when the dialog does
// not open, its picker does not appear or it stays open after OK.
bool TriggerOnSpeed(ProgramUser& user, HWND owner, int button, const char* caption)
{
    ClickControl(owner, button);
    const HWND trigger = user.WaitForDialog(caption);
    if (trigger == nullptr || !PickEngineItem(trigger, "Speed"))
        return false;
    SetDlgItemTextA(trigger, IDE_TRIGGER_VALUE, "5");
    return ConfirmTagDialog(user, trigger);
}

void AddEngine(ProgramUser& user, const std::string& strategy, const std::string& name)
{
    const HWND list = user.OpenDialog(CM_CONFIGURE_CONTROL_ENGINES, "Control Engines");
    ASSERT_NE(list, nullptr) << "no engine list";
    ClickControl(list, IDB_CONTROLLER_ADD);
    // Add asks for the strategy file before it shows the properties, so the file dialog has to be
    // answered first.
    ASSERT_TRUE(user.AnswerFileDialog("Strategy File Name Selection", strategy))
        << "Add asked for no strategy file";
    const HWND properties = user.WaitForDialog("Control Engine Properties");
    ASSERT_NE(properties, nullptr) << "Add opened no properties";
    SetDlgItemTextA(properties, IDE_ENGINE_NAME, name.c_str());
    ASSERT_TRUE(ClickToClose(properties, IDOK)) << "the engine was refused";
    ASSERT_TRUE(user.Answer(list, IDOK)) << "OK did not close the engine list";
}

void SearchGroupedObjects(ProgramUser& user)
{
    const HWND options = user.OpenDialog(CM_CONFIGURATOR_OPTIONS, "Configurator Options");
    ASSERT_NE(options, nullptr) << "no options dialog";
    ASSERT_TRUE(ClickToState(options, IDX_CFO_SEARCH_GROUPED));
    ASSERT_TRUE(user.Answer(options, IDOK)) << "OK did not close the options";
}

void SaveThroughRenaming(ProgramUser& user, const std::string& path, const std::string& held)
{
    user.Choose(CM_SAVE_PROJECT);
    const HWND notice = user.WaitForDialog("Daskel");
    ASSERT_NE(notice, nullptr) << "the save told of no regeneration";
    ASSERT_TRUE(user.Answer(notice, IDOK)) << "the box did not take the click";
    // The notice is answered before the file is read, then the file is polled until it contains
    // the held text. That text must not be in the file before the save, or the wait would end at
    // once and prove nothing.
    ASSERT_TRUE(ComesTrue([&] {
        return testing_support::ReadWholeFile(path).find(held) != std::string::npos;
    })) << "the project file was not written";
}

void TypedPathIsRefused(ProgramUser& user, HWND dialog, const std::string& path)
{
    // Widens byte by byte, which gives the right text for ASCII paths only.
    const std::wstring widePath(path.begin(), path.end());
    ASSERT_TRUE(user.TypeFileName(dialog, widePath)) << "the dialog has no name field";
    EXPECT_EQ(user.AnswerBox("WARNING", IDOK), L"The file name is too long:\n" + widePath);
    // The refusal must leave the file dialog open for another name; it is then cancelled so that
    // it does not block the next step.
    ASSERT_TRUE(IsWindow(dialog)) << "the file dialog went with the refused name";
    ASSERT_TRUE(ClickToClose(dialog, IDCANCEL)) << "Cancel left the file dialog up";
}
