// The main frame's attribute commands: the clipboard outlives a change of
// the active window, every command is one undo step recorded before it, a
// refused record abandons the command, and nothing happens without an
// active draw window; Edit and Delete are on the menu by the selection and
// are one step each; View reports the selection. The Security Permissions
// Copy and Paste reach the active window.

#include "FrameTesting.h"

#include "app/EditingDialogRunner.h"
#include "controls/DACombo.h"

#include "dynattr/AttrKinds.h"
#include "dynattr/DynAttrUploadRecipe.h"
#include "dynattr/DynAttrVisibleBlink.h"
#include "dynattr/DynObjInterface.h"
#include "editor/ConDrawWindow.h"
#include "editor/UndoManager.h"
#include "owl/Except.h"
#include "project/MMIProject.h"
#include "resources/app/MenuCommandIds.h"
#include "resources/dialogs/security/PasteSecurityDialogIds.h"
#include "security/PermissionList.h"
#include "shapes/Chosen.h"
#include "shapes/Picture.h"
#include "shapes/Rectangle.h"
#include "support/DialogDriving.h"
#include "support/FailingFileOperations.h"
#include "support/MessageBoxRecorder.h"
#include "support/ScopedSingleton.h"
#include "support/ScriptedEditingDialogs.h"
#include "support/TempFiles.h"
#include "trends/SuperTrend.h"
#include "trends/SuperTrendLogFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The graphic's attributes: "V" for Visibility/Blink, "U" for an Upload
// Recipe, "-" without a container.
std::string AttributesOf(const TGraphic& graphic)
{
    const TDynObjInterface* attributes = graphic.GetInterface();
    if (attributes == nullptr)
        return "-";
    std::string text;
    if (attributes->GetEngineAttr(VisibilityBlinkKind) != nullptr)
        text += "V";
    if (attributes->GetOperatorAttr(UploadRecipeKind, 0) != nullptr)
        text += "U";
    return text;
}

class AttributeCommandsTest : public FrameTest {
  protected:
    // Window 1 holds a rectangle with Visibility/Blink, selected; window 2
    // a rectangle with an Upload Recipe (a failing copy when asked),
    // selected. Window 1 is active.
    void Open(bool failingCopies = false)
    {
        StartWithoutProject();
        const auto windows = GiveProject({1, 2});
        First = windows[0];
        Second = windows[1];
        TGraphic* source = new TRectangle(10, 10, 40, 30, 1);
        source->GetOrCreateInterface().SetEngineAttr(new TDynAttrVisibleBlink);
        First->GetContents()->Add(source);
        TGraphic* target = failingCopies ? new FailingRectangle(60, 20, 120, 70)
                                         : new TRectangle(60, 20, 120, 70, 1);
        target->GetOrCreateInterface().SetOperatorAttr(new TDynAttrUploadRecipe);
        Second->GetContents()->Add(target);
        SelectAt(*First, {0});
        SelectAt(*Second, {0});
        Frame->ActivateDrawWindow(0, 1);
    }
    const TGraphic& Target() const { return *Second->GetContents()->At(0); }
    // Window 2 active, its Upload Recipe given a permission list, and
    // Security Permissions' Copy sent.
    void CopySecondsPermissions()
    {
        Frame->ActivateDrawWindow(0, 2);
        Target().GetInterface()->GetOperatorAttr(UploadRecipeKind, 0)->GetPermissions();
        Send(CM_COPY_SECURITY);
    }

    TConDrawWindow* First = nullptr;
    TConDrawWindow* Second = nullptr;
};

} // namespace

// Copy in one window, then each paste in another: one step each, which
// Undo takes back and Redo gives again. Copy's own step changes nothing.
TEST_F(AttributeCommandsTest, PastesLandInAnotherWindowAsOneStep)
{
    const struct {
        UINT Command;
        const char* Label;
        const char* Pasted;
    } cases[] = {
        {CM_PASTE_DYNAMIC_ATTRIBUTES_DELETE_EXISTING, "Paste/Delete Dynamic Attributes", "V"},
        {CM_PASTE_DYNAMIC_ATTRIBUTES_REPLACE_DUPLICATES, "Paste/Replace Dynamic Attributes", "VU"},
        {CM_PASTE_DYNAMIC_ATTRIBUTES_IGNORE_DUPLICATES, "Paste/Ignore Dynamic Attributes", "VU"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Label);
        Open();
        Send(CM_COPY_DYNAMIC_ATTRIBUTES);
        ASSERT_EQ(UndoSteps(*Frame), 1u);
        EXPECT_EQ(std::string(Frame->GetUndoManager()->GetUndoMenuText()),
                  "Undo Copy Dynamic Attributes\tCtrl+Z");
        EXPECT_EQ(AttributesOf(*First->GetContents()->At(0)), "V");

        Frame->ActivateDrawWindow(0, 2);
        ASSERT_EQ(Frame->GetActiveDrawWindow(), Second);
        Send(c.Command);
        ASSERT_EQ(UndoSteps(*Frame), 2u);
        EXPECT_EQ(std::string(Frame->GetUndoManager()->GetUndoMenuText()),
                  std::string("Undo ") + c.Label + "\tCtrl+Z");
        EXPECT_EQ(AttributesOf(Target()), c.Pasted);
        EXPECT_NE(Second->IsModified(), 0);
        Send(CM_UNDO);
        EXPECT_EQ(AttributesOf(Target()), "U");
        Send(CM_REDO);
        EXPECT_EQ(AttributesOf(Target()), c.Pasted);
    }
}

// A No to the recorder's question abandons the paste; without an active
// draw window the commands do nothing.
TEST_F(AttributeCommandsTest, ARefusedStepOrNoActiveWindowChangesNothing)
{
    Open(true);
    Send(CM_COPY_DYNAMIC_ATTRIBUTES);
    Frame->ActivateDrawWindow(0, 2);
    const std::size_t steps = UndoSteps(*Frame);
    {
        MessageBoxRecorder boxes({IDNO});
        Send(CM_PASTE_DYNAMIC_ATTRIBUTES_REPLACE_DUPLICATES);
        EXPECT_EQ(boxes.Calls().size(), 1u);
    }
    EXPECT_EQ(AttributesOf(Target()), "U");
    EXPECT_EQ(UndoSteps(*Frame), steps);

    Frame->ActivateDrawWindow(0, 99);
    ASSERT_EQ(Frame->GetActiveDrawWindow(), nullptr);
    for (const UINT command :
         {CM_COPY_DYNAMIC_ATTRIBUTES, CM_PASTE_DYNAMIC_ATTRIBUTES_DELETE_EXISTING,
          CM_PASTE_DYNAMIC_ATTRIBUTES_IGNORE_DUPLICATES, CM_COPY_SECURITY, CM_PASTE_SECURITY,
          CM_MERGE_SECURITY})
        Send(command);
    EXPECT_EQ(AttributesOf(Target()), "U");
    EXPECT_EQ(UndoSteps(*Frame), steps);
    EXPECT_EQ(CurrentProject->CopiedPermissions, nullptr);
}

// Copy of Security Permissions fills the project's clipboard from the
// active window's selection, with nothing recorded.
TEST_F(AttributeCommandsTest, CopySecurityFillsTheProjectsClipboard)
{
    Open();
    CopySecondsPermissions();
    EXPECT_NE(CurrentProject->CopiedPermissions, nullptr);
    EXPECT_EQ(UndoSteps(*Frame), 0u);
}

// Paste of Security Permissions asks where through its dialog and gives the
// copied list to every enabled operator-driven attribute of the window
// chosen, which is then, with the project, marked modified.
TEST_F(AttributeCommandsTest, PasteSecurityToThisWindowThroughItsDialog)
{
    Open();
    CopySecondsPermissions();
    TGraphic* other = new TRectangle(10, 60, 40, 90, 1);
    other->GetOrCreateInterface().SetOperatorAttr(new TDynAttrUploadRecipe);
    Second->GetContents()->Add(other);
    Second->ClearModified();
    CurrentProject->ClearModified();

    testing_support::WhenShown driver("Paste Security Attributes", [](HWND dialog) {
        testing_support::Click(GetDlgItem(dialog, IDR_PASTE_SECURITY_THIS_WINDOW));
        testing_support::Click(GetDlgItem(dialog, IDOK));
    });
    Send(CM_PASTE_SECURITY);

    EXPECT_TRUE(driver.Done());
    EXPECT_NE(other->GetInterface()->GetOperatorAttr(UploadRecipeKind, 0)->FindPermissions(),
              nullptr);
    EXPECT_NE(Second->IsModified(), 0);
    EXPECT_EQ(CurrentProject->Modified, 1);
    EXPECT_EQ(UndoSteps(*Frame), 0u);
}

namespace {

// The program's editing dialogs, but the dynamic attributes dialog turns
// the beep off and answers OK.
struct BeepOffDialogs : TEditingDialogRunner {
    using TEditingDialogRunner::TEditingDialogRunner;
    TAttrDialogEnd RunDynamicAttributesDialog(TConDrawWindow&, TGraphic&, TDynAttrValues& values,
                                              TDynObjInterface&) override
    {
        values.Beep = 0;
        return TAttrDialogEnd::Ok;
    }
};

} // namespace

// Edit wants exactly one selected graphic; Delete any selection without a
// combo box.
TEST_F(AttributeCommandsTest, EditAndDeleteFollowTheSelectionOnTheMenu)
{
    Open();
    Frame->InstallAlternateMenu();
    const struct {
        const char* Name;
        int Selected;
        bool Combo;
        bool EditGreyed;
        bool DeleteGreyed;
    } cases[] = {
        {"one", 1, false, false, false},
        {"two", 2, false, true, false},
        {"a combo box", 1, true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        First->GetSelection()->ForgetAll();
        First->GetContents()->DeleteAll();
        for (int i = 0; i < c.Selected; ++i) {
            TGraphic* graphic = c.Combo
                ? static_cast<TGraphic*>(new TDACombo(First, 10, 10, 90, 30, 1))
                : new TRectangle(10 + 40 * i, 10, 40 + 40 * i, 30, 1);
            First->GetContents()->Add(graphic);
            First->GetSelection()->Add(graphic);
        }
        const HMENU menu = GetMenu(Frame->GetHandle());
        Frame->SendMessage(WM_INITMENU, reinterpret_cast<WPARAM>(menu));
        ASSERT_TRUE(HasItem(menu, CM_EDIT_DYNAMIC_ATTRIBUTES));
        EXPECT_EQ(IsGreyed(menu, CM_EDIT_DYNAMIC_ATTRIBUTES), c.EditGreyed);
        EXPECT_EQ(IsGreyed(menu, CM_DELETE_DYNAMIC_ATTRIBUTES), c.DeleteGreyed);
    }
}

// An edit that changes the graphic and a delete are one step each, which
// Undo takes back.
TEST_F(AttributeCommandsTest, EditAndDeleteAreOneStepEach)
{
    Open();
    BeepOffDialogs dialogs(*Frame);
    const testing_support::ScopedSingleton<TEditingDialogs, EditingDialogs, SetEditingDialogs>
        installed(dialogs);
    const TGraphic& source = *First->GetContents()->At(0);

    Send(CM_EDIT_DYNAMIC_ATTRIBUTES);
    ASSERT_EQ(UndoSteps(*Frame), 1u);
    EXPECT_EQ(std::string(Frame->GetUndoManager()->GetUndoMenuText()),
              "Undo Edit Dynamic Attributes\tCtrl+Z");
    EXPECT_EQ(source.TestFlags(0x2000), 0);

    Send(CM_DELETE_DYNAMIC_ATTRIBUTES);
    ASSERT_EQ(UndoSteps(*Frame), 2u);
    EXPECT_EQ(std::string(Frame->GetUndoManager()->GetUndoMenuText()),
              "Undo Delete Dynamic Attributes\tCtrl+Z");
    EXPECT_EQ(AttributesOf(*First->GetContents()->At(0)), "-");

    Send(CM_UNDO);
    EXPECT_EQ(AttributesOf(*First->GetContents()->At(0)), "V");
    Send(CM_UNDO);
    EXPECT_EQ(First->GetContents()->At(0)->TestFlags(0x2000), 1);
}

// View ... reports the selection, by the command and by a Ctrl+right click,
// and records no step; with nothing selected it opens nothing.
TEST_F(AttributeCommandsTest, ViewReportsTheSelectionOnlyWhenThereIsOne)
{
    Open();
    testing_support::ScriptedDialogs dialogs;
    Send(CM_VIEW_DYNAMIC_ATTRIBUTES);
    EXPECT_EQ(dialogs.ReportRuns, std::vector<int>{1});
    SendMessageA(First->GetHandle(), WM_RBUTTONDOWN, MK_RBUTTON | MK_CONTROL, MAKELPARAM(20, 20));
    EXPECT_EQ(dialogs.ReportRuns, (std::vector<int>{1, 1}));
    EXPECT_EQ(UndoSteps(*Frame), 0u);

    First->GetSelection()->ForgetAll();
    Send(CM_VIEW_DYNAMIC_ATTRIBUTES);
    EXPECT_EQ(dialogs.ReportRuns, (std::vector<int>{1, 1}));
}

// A SuperTrend's change of record format from text to binary with its three
// log files chosen: Cancel converts none; OK with the second file no log
// converts none, and the SuperTrend keeps logging text; OK converts all
// three with the change, Undo brings them back to the text they held (the
// runtime's header lines, a time without milliseconds) with the
// SuperTrend, and Redo to binary again. When they cannot follow an Undo,
// the SuperTrend keeps logging in their format.
TEST_F(FrameTest, ASuperTrendsLogFilesFollowItsRecordFormat)
{
    using testing_support::ReadWholeFile;
    using testing_support::WriteWholeFile;
    testing_support::TempFolder folder("SuperTrendFormat");
    StartWithoutProject();
    TConDrawWindow* window = GiveProject({1})[0];
    Frame->ActivateDrawWindow(0, 1);
    window->GetContents()->Add(new TSuperTrend(window, 1, 10, 10, 310, 210, 1));
    SelectAt(*window, {0});
    const auto shown = [window] { return static_cast<TSuperTrend*>(window->GetContents()->At(0)); };
    ASSERT_EQ(shown()->GetSaveAsText(), 1);

    // Two records, so that the binary form reads as binary, under the
    // header the runtime writes.
    const std::string text = "//  *** THIS FILE IS FOR VIEWING ONLY! DO NOT EDIT THIS FILE! ***\r\n"
                             "//U\r\n//  Daskel Historical SuperTrend File Format\r\n"
                             "//  Column 1: Pen ID\r\n\r\n//  Pen  1: Speed\r\n\r\n\r\n"
                             "1 12/31/2020 23:59:58.120 17.250000\r\n"
                             "2 12/31/2020 23:59:59 2.500000\r\n";
    const std::vector<std::string> paths = {folder.In("a.T00"), folder.In("b.T00"),
                                            folder.In("c.T00")};
    const auto logs = [&paths] {
        std::vector<std::string> contents;
        for (const std::string& path : paths)
            contents.push_back(ReadWholeFile(path));
        return contents;
    };
    const auto all = [](const std::string& content) {
        return std::vector<std::string>(3, content);
    };
    testing_support::ScriptedDialogs dialogs;
    dialogs.ChosenLogs = {paths, false, {}};
    bool answer = false;
    dialogs.EditControl = [&answer](TGraphic& working) {
        static_cast<TSuperTrend&>(working).SetSaveAsText(0);
        return answer;
    };
    const std::string damaged = "//\r\n//U\r\n1 12/31/2020 23:59\r\n";
    const struct {
        const char* Name;
        bool Answer;
        const std::string& Second;
        std::size_t Boxes;
    } refused[] = {{"cancel", false, text, 0}, {"second file no log", true, damaged, 1}};
    for (const auto& c : refused) {
        SCOPED_TRACE(c.Name);
        for (const std::string& path : paths)
            WriteWholeFile(path, path == paths[1] ? c.Second : text);
        answer = c.Answer;
        MessageBoxRecorder boxes;
        Send(CM_EDIT_DYNAMIC_ATTRIBUTES);
        EXPECT_EQ(boxes.Calls().size(), c.Boxes);
        EXPECT_EQ(logs(), (std::vector<std::string>{text, c.Second, text}));
        EXPECT_EQ(shown()->GetSaveAsText(), 1);
        EXPECT_EQ(UndoSteps(*Frame), 0u) << "nothing changed";
    }

    for (const std::string& path : paths)
        WriteWholeFile(path, text);
    answer = true;
    MessageBoxRecorder boxes;
    Send(CM_EDIT_DYNAMIC_ATTRIBUTES);
    ASSERT_EQ(UndoSteps(*Frame), 1u);
    const std::string binary = ReadWholeFile(paths[0]);
    EXPECT_EQ(binary.size(), 32u);
    EXPECT_EQ(logs(), all(binary));
    EXPECT_EQ(shown()->GetSaveAsText(), 0);

    Send(CM_UNDO);
    EXPECT_EQ(shown()->GetSaveAsText(), 1);
    EXPECT_EQ(logs(), all(text));
    Send(CM_REDO);
    EXPECT_EQ(shown()->GetSaveAsText(), 0);
    EXPECT_EQ(logs(), all(binary));
    EXPECT_TRUE(boxes.Calls().empty());

    // An Undo whose files cannot follow (a file step fails, which is told)
    // leaves them binary, and the SuperTrend logging binary with them.
    {
        testing_support::FailingFileOperations failing({1, ERROR_ACCESS_DENIED});
        const testing_support::InstalledFileOperations installed(failing);
        MessageBoxRecorder refused;
        Send(CM_UNDO);
        EXPECT_TRUE(failing.Failed());
        EXPECT_EQ(refused.Calls().size(), 1u);
    }
    EXPECT_EQ(logs(), all(binary));
    EXPECT_EQ(shown()->GetSaveAsText(), 0);
}
