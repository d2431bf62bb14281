// The undo steps of whole draw windows and of the configurator options,
// recorded through the main frame: a window made, copied or deleted leaves
// the project into its set of deleted windows and comes back as the same
// object; a properties step swaps the window's properties and repaints the
// frame; an open or close step shows or hides every window it names; the
// options step puts back each option as it was, touching none the dialog
// left alone.

#include "FrameTesting.h"

#include "alarms/AlarmDataBase.h"
#include "alarms/AlarmPoint.h"
#include "alarms/AlarmPointDataBase.h"
#include "alarms/AlarmWindow.h"
#include "app/UndoConfigOptionsNode.h"
#include "dialogs/settings/WindowDeleteDialog.h"
#include "foundation/system/File.h"
#include "editor/ConDrawWindow.h"
#include "editor/UndoManager.h"
#include "editor/WindowRemoval.h"
#include "foundation/streams/FileHeader.h"
#include "foundation/streams/FileVersion.h"
#include "foundation/text/VantikStringW.h"
#include "owl/Except.h"
#include "project/ConProject.h"
#include "project/Drawings.h"
#include "project/WindowProperties.h"
#include "resources/app/MenuCommandIds.h"
#include "resources/dialogs/settings/WindowSelectionDialogsIds.h"
#include "resources/foundation/DialogIds.h"
#include "shapes/Picture.h"
#include "shapes/Rectangle.h"
#include "support/AlarmPointTesting.h"
#include "support/DialogDriving.h"
#include "support/MessageBoxRecorder.h"
#include "support/RuntimeMode.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <deque>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

using namespace testing_support;

namespace {

// Properties whose copy fails as a copy fails when memory runs out.
class FailingProperties : public TWindowProperties {
  public:
    TWindowProperties* Clone(int) const override { throw owl::TXOutOfMemory(); }
};

bool HasCaption(const TConDrawWindow& window)
{
    return (GetWindowLongA(window.GetHandle(), GWL_STYLE) & WS_CAPTION) == WS_CAPTION;
}

// Whether the window has an area waiting to be painted.
bool AwaitsPaint(const TConDrawWindow& window)
{
    RECT rect;
    return GetUpdateRect(window.GetHandle(), &rect, FALSE) != 0;
}

class WindowUndoTest : public FrameTest {
  protected:
    // A shown frame with a project of shown windows, the first one active,
    // the project not modified. The windows are, as new ones are: they have
    // no file to read their contents from again.
    std::vector<TConDrawWindow*> Open(std::initializer_list<int> ids)
    {
        StartWithoutProject();
        ShowWindow(Frame->GetHandle(), SW_SHOWNOACTIVATE);
        std::vector<TConDrawWindow*> windows = GiveProject(ids);
        for (TConDrawWindow* window : windows)
            window->SetModified();
        Project().RebuildOpenWindowList();
        Frame->ActivateDrawWindow(0, windows.front()->GetWindowId());
        Project().ClearModified();
        return windows;
    }

    TConProject& Project() const { return *Frame->Project(); }
    TConDrawWindow* Active() const { return Frame->GetActiveDrawWindow(); }
    // A new alarm point of the project, shown by a new alarm window of the
    // window, registered there and so linked to it.
    TAlarmPoint* AddLinkedAlarmWindow(TConDrawWindow& window) const
    {
        auto* point = new TAlarmPoint(7);
        testing_support::AddWithItsId(*Project().AlarmPoints, point);
        auto* alarm = new TAlarm(nullptr, 10, 10, 90, 60, 1);
        alarm->AddAlarmPoint(point);
        alarm->SetAlarmWindowId(Project().AlarmWindows->NextWindowId());
        window.GetContents()->Add(alarm);
        window.RegisterAlarmGraphics();
        return point;
    }
    // Where the window is: in the project's window set and open windows,
    // or among the deleted ones.
    bool InProject(const TConDrawWindow* window) const
    {
        return Project().Drawings->IndexOf(window) >= 0;
    }
    bool IsOpen(const TConDrawWindow* window) const
    {
        return Project().OpenWindows->IndexOf(window) >= 0;
    }
    bool IsDeleted(const TConDrawWindow* window) const
    {
        return Project().DeletedWindows->IndexOf(window) >= 0;
    }
    // Gone: hidden, among the deleted windows only. Back: shown, in the
    // window set and the open windows, no longer deleted.
    void ExpectGone(const TConDrawWindow* window) const
    {
        EXPECT_TRUE(window->IsHidden());
        EXPECT_FALSE(InProject(window));
        EXPECT_FALSE(IsOpen(window));
        EXPECT_TRUE(IsDeleted(window));
    }
    void ExpectBack(const TConDrawWindow* window) const
    {
        EXPECT_FALSE(window->IsHidden());
        EXPECT_TRUE(InProject(window));
        EXPECT_TRUE(IsOpen(window));
        EXPECT_FALSE(IsDeleted(window));
    }
};

} // namespace

// Undo takes a new or copied window out and makes the first visible one
// active; Redo brings back the same object with its contents, active and on
// top. Each step modifies the project.
TEST_F(WindowUndoTest, ANewOrCopiedWindowLeavesAndComesBack)
{
    const struct {
        int Command;
        const char* Label;
    } cases[] = {{CM_NEW_WINDOW, "New Window"}, {CM_COPY_WINDOW, "Copy Window"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Label);
        const std::vector<TConDrawWindow*> windows = Open({1, 2, 3});
        TConDrawWindow* made = windows[2];
        made->GetContents()->Add(new TRectangle(5, 5, 25, 15, 1));
        Frame->ActivateDrawWindow(0, 3);
        ASSERT_TRUE(Frame->RecordWindowStateUndo(made, c.Command, c.Label));
        EXPECT_EQ(Frame->GetUndoManager()->GetUndoMenuText(),
                  "Undo " + std::string(c.Label) + "\tCtrl+Z");

        Frame->Undo();
        ExpectGone(made);
        EXPECT_EQ(Project().Modified, 1);
        EXPECT_EQ(Active(), windows[0]);

        Project().ClearModified();
        Frame->Redo();
        ExpectBack(made);
        EXPECT_EQ(made->GetContents()->GetCount(), 1);
        EXPECT_EQ(Project().Modified, 1);
        EXPECT_EQ(Active(), made);
        EXPECT_EQ(GetTopWindow(Frame->GetHandle()), made->GetHandle());
    }
}

// Deleting one window is one undo step, whose Undo brings it back active;
// deleting two at once records nothing. The first visible window left
// becomes the active one.
TEST_F(WindowUndoTest, DeletingOneWindowIsUndoableAndDeletingTwoIsNot)
{
    const struct {
        const char* Name;
        std::size_t Count;
        std::size_t Steps;
    } cases[] = {{"one", 1, 1}, {"two", 2, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::vector<TConDrawWindow*> windows = Open({1, 2, 3});
        Frame->ActivateDrawWindow(0, 2);
        const std::vector<TConDrawWindow*> doomed(windows.begin() + 1,
                                                  windows.begin() + 1 + c.Count);
        EXPECT_TRUE(DeleteDrawWindows(doomed));
        for (const TConDrawWindow* window : doomed)
            ExpectGone(window);
        EXPECT_EQ(Project().Modified, 1);
        EXPECT_EQ(Active(), windows[0]);
        ASSERT_EQ(UndoSteps(*Frame), c.Steps);
        if (c.Steps == 0)
            continue;
        EXPECT_EQ(Frame->GetUndoManager()->GetUndoMenuText(),
                  std::string("Undo Delete Window\tCtrl+Z"));
        Frame->Undo();
        ExpectBack(doomed.front());
        EXPECT_EQ(Active(), doomed.front());
        Frame->Redo();
        ExpectGone(doomed.front());
        EXPECT_EQ(Active(), windows[0]);
    }
}

// The last window deleted leaves no window active.
TEST_F(WindowUndoTest, DeletingTheOnlyWindowLeavesNoneActive)
{
    const std::vector<TConDrawWindow*> windows = Open({1});
    EXPECT_TRUE(DeleteDrawWindows(windows));
    ExpectGone(windows.front());
    EXPECT_EQ(Active(), nullptr);
    Frame->Undo();
    ExpectBack(windows.front());
    EXPECT_EQ(Active(), windows.front());
}

// A deleted window's alarm windows leave their alarm points, and come back
// to them with the window, so that a save after the Undo keeps the links.
TEST_F(WindowUndoTest, AlarmWindowsLeaveTheirPointsWithTheWindowAndComeBackWithIt)
{
    const std::vector<TConDrawWindow*> windows = Open({1, 2});
    TConDrawWindow& window = *windows[1];
    const TAlarmPoint* point = AddLinkedAlarmWindow(window);
    const std::vector<int> linked = point->GetAlarmWindowIds();
    ASSERT_EQ(linked.size(), 1u);

    EXPECT_TRUE(DeleteDrawWindows({&window}));
    EXPECT_TRUE(point->GetAlarmWindowIds().empty());
    Frame->Undo();
    EXPECT_EQ(point->GetAlarmWindowIds(), linked);
    Frame->Redo();
    EXPECT_TRUE(point->GetAlarmWindowIds().empty());
}

// Undo and Redo swap the window's properties (here its caption style) and
// repaint the frame with all its children.
TEST_F(WindowUndoTest, APropertiesStepSwapsThePropertiesAndRepaintsTheFrame)
{
    const std::vector<TConDrawWindow*> windows = Open({1, 2});
    TConDrawWindow& window = *windows[0];
    ASSERT_TRUE(HasCaption(window));
    ASSERT_TRUE(Frame->RecordWindowStateUndo(&window, CM_WINDOW_PROPERTIES, "Window Properties"));
    std::unique_ptr<TWindowProperties> changed(window.GetProperties()->Clone(1));
    changed->HasCaption = 0;
    window.ApplyProperties(nullptr, std::move(changed));
    ASSERT_FALSE(HasCaption(window));

    const struct {
        const char* Step;
        bool Caption;
    } steps[] = {{"undo", true}, {"redo", false}, {"undo again", true}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.Step);
        Pump();
        ValidateRect(windows[1]->GetHandle(), nullptr);
        if (s.Caption)
            Frame->Undo();
        else
            Frame->Redo();
        EXPECT_EQ(HasCaption(window), s.Caption);
        EXPECT_EQ(window.GetProperties()->HasCaption != 0, s.Caption);
        EXPECT_TRUE(AwaitsPaint(*windows[1]));
    }
}

// A properties step whose window is no longer in the project changes
// nothing.
TEST_F(WindowUndoTest, APropertiesStepOfAWindowNoLongerInTheProjectChangesNothing)
{
    const std::vector<TConDrawWindow*> windows = Open({1, 2});
    TConDrawWindow& gone = *windows[1];
    ASSERT_TRUE(Frame->RecordWindowStateUndo(&gone, CM_WINDOW_PROPERTIES, "Window Properties"));
    std::unique_ptr<TWindowProperties> changed(gone.GetProperties()->Clone(1));
    changed->HasCaption = 0;
    gone.ApplyProperties(nullptr, std::move(changed));
    const TWindowProperties* properties = gone.GetProperties();
    RemoveDrawWindow(gone);

    Frame->Undo();
    EXPECT_EQ(gone.GetProperties(), properties);
    EXPECT_EQ(properties->HasCaption, 0);
    EXPECT_TRUE(windows[0]->GetProperties()->HasCaption != 0);
}

// One open or close step names several windows: its Undo and Redo show or
// hide them all and then make the first open window active. The step is
// recorded with no window active too.
TEST_F(WindowUndoTest, AnOpenOrCloseStepShowsOrHidesEveryWindowItNames)
{
    const struct {
        int Command;
        const char* Label;
        bool HiddenBefore;
    } cases[] = {{CM_CLOSE_WINDOW, "Close Window", false}, {CM_OPEN_WINDOW, "Open Window", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Label);
        const std::vector<TConDrawWindow*> windows = Open({1, 2, 3});
        const std::vector<TConDrawWindow*> named = {windows[1], windows[2]};
        for (TConDrawWindow* window : named)
            window->ShowDrawWindow(c.HiddenBefore ? SW_HIDE : SW_RESTORE);
        Frame->ClearActiveDrawWindow();
        ASSERT_TRUE(Frame->RecordOpenCloseUndo(named, c.Command, c.Label));
        ASSERT_EQ(UndoSteps(*Frame), 1u);
        for (TConDrawWindow* window : named)
            window->ShowDrawWindow(c.HiddenBefore ? SW_RESTORE : SW_HIDE);
        Frame->ActivateDrawWindow(0, 1);

        Frame->Undo();
        for (const TConDrawWindow* window : named)
            EXPECT_EQ(window->IsHidden(), c.HiddenBefore);
        EXPECT_EQ(Active(), c.HiddenBefore ? windows[0] : windows[2]);
        Frame->Redo();
        for (const TConDrawWindow* window : named)
            EXPECT_EQ(window->IsHidden(), !c.HiddenBefore);
        EXPECT_EQ(Active(), c.HiddenBefore ? windows[2] : windows[0]);
    }
}

// Opening a protected window again asks its password: three wrong entries
// leave it closed, the right one opens it.
TEST_F(WindowUndoTest, AProtectedWindowOpensAgainOnlyWithItsPassword)
{
    const struct {
        const char* Name;
        std::vector<std::wstring> Entries;
        bool Opened;
    } cases[] = {{"three wrong", {L"a", L"b", L"c"}, false}, {"right", {L"Valve7"}, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::vector<TConDrawWindow*> windows = Open({1, 2});
        TConDrawWindow& locked = *windows[1];
        locked.GetProperties()->StorePassword(TVantikStringW(L"Valve7"));
        ASSERT_TRUE(Frame->RecordOpenCloseUndo({&locked}, CM_CLOSE_WINDOW, "Close Window"));
        locked.ShowDrawWindow(SW_HIDE);

        const RuntimeMode runtime;
        MessageBoxRecorder boxes;
        WhenShown answer("Open Window", [&](HWND dialog) {
            for (const std::wstring& entry : c.Entries) {
                SetDlgItemTextW(dialog, IDE_MMI_INPUT_PASSWORD, entry.c_str());
                Press(dialog, IDOK);
            }
        });
        Frame->Undo();
        EXPECT_TRUE(answer.Done());
        EXPECT_EQ(locked.IsHidden(), !c.Opened);
        EXPECT_EQ(Active(), c.Opened ? &locked : windows[0]);
    }
}

// Short of memory for a record, the recorder asks whether to go on: Yes
// goes on without a record, No abandons the action.
TEST_F(WindowUndoTest, ARecordShortOfMemoryAsksWhetherToGoOn)
{
    const struct {
        int Answer;
        bool GoesOn;
    } cases[] = {{IDYES, true}, {IDNO, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Answer);
        const std::vector<TConDrawWindow*> windows = Open({1});
        windows[0]->ApplyProperties(nullptr, std::make_unique<FailingProperties>());
        MessageBoxRecorder boxes({c.Answer});
        EXPECT_EQ(
            Frame->RecordWindowStateUndo(windows[0], CM_WINDOW_PROPERTIES, "Window Properties"),
            c.GoesOn);
        EXPECT_EQ(UndoSteps(*Frame), 0u);
        ASSERT_EQ(boxes.Calls().size(), 1u);
        EXPECT_EQ(boxes.Calls()[0].Text,
                  L"Insufficient memory for Undo. Do you want to continue with this action?");
        EXPECT_EQ(boxes.Calls()[0].Caption, L"Warning");
    }
}

// The options step puts back each option as it was before the dialog's OK
// and Redo each as the dialog left it: an option the dialog did not change
// keeps its value through both.
TEST_F(WindowUndoTest, TheOptionsStepRestoresOnlyWhatTheDialogChanged)
{
    const struct {
        const char* Name;
        TConfigOptions Before;
        TConfigOptions After;
    } cases[] = {
        {"auto increment only", {1, 0}, {1, 1}},
        {"reload previous only", {1, 1}, {0, 1}},
        {"both", {0, 1}, {1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Open({1});
        Frame->SetReloadPrevious(c.After.ReloadPrevious);
        Project().SetAutoIncrementVersion(c.After.AutoIncrementVersion);
        ASSERT_TRUE(Frame->RecordOptionsUndo(c.Before, c.After));
        EXPECT_EQ(Frame->GetUndoManager()->GetUndoMenuText(),
                  std::string("Undo Configurator Options\tCtrl+Z"));
        for (int round = 0; round < 2; ++round) {
            Frame->Undo();
            EXPECT_EQ(Frame->GetReloadPrevious(), c.Before.ReloadPrevious);
            EXPECT_EQ(Project().GetAutoIncrementVersion(), c.Before.AutoIncrementVersion);
            Frame->Redo();
            EXPECT_EQ(Frame->GetReloadPrevious(), c.After.ReloadPrevious);
            EXPECT_EQ(Project().GetAutoIncrementVersion(), c.After.AutoIncrementVersion);
        }
    }
}

namespace {

constexpr wchar_t DeleteWindowsQuestion[] =
    L"Deleting more than one window at a time cannot be undone.\n\nDo you want to continue?";

// "Delete Window(s)" on the project, modeless, with the lines of the
// windows of those ids selected.
class WindowDeleteDialogTest : public WindowUndoTest {
  protected:
    void OpenDialog(std::initializer_list<int> ids)
    {
        Dialog = std::make_unique<TWindowDeleteDialog>(Frame.get());
        ASSERT_TRUE(Dialog->Create());
        List = Dialog->GetDlgItem(IDL_WINDOW_DELETE);
        const int count = int(SendMessageA(List, LB_GETCOUNT, 0, 0));
        for (int line = 0; line < count; ++line)
            for (const int id : ids)
                if (SendMessageA(List, LB_GETITEMDATA, line, 0) == id)
                    SendMessageA(List, LB_SETSEL, TRUE, line);
    }
    int SelectedCount() const { return int(SendMessageA(List, LB_GETSELCOUNT, 0, 0)); }

    std::unique_ptr<TWindowDeleteDialog> Dialog;
    HWND List = nullptr;
};

} // namespace

// Every window is listed by name; "Select All" selects them all and reads
// "Clear All", which selects none and reads "Select All" again.
TEST_F(WindowDeleteDialogTest, ListsEveryWindowAndSelectAllToggles)
{
    StartWithoutProject();
    GiveProject({1, 2, 3}, {L"Trend", L"Alarms", L"Boiler"})[1]->Show(SW_HIDE);
    OpenDialog({});
    EXPECT_EQ(ListEntries(List), (std::vector<std::string>{"Alarms", "Boiler", "Trend"}));
    EXPECT_EQ(Dialog->GetHelpContextId(-1), 5509);
    const HWND button = Dialog->GetDlgItem(IDB_WINDOW_DELETE_SELECT_ALL);
    EXPECT_EQ(TextOf(button), "Select All");
    Press(*Dialog, IDB_WINDOW_DELETE_SELECT_ALL);
    EXPECT_EQ(SelectedCount(), 3);
    EXPECT_EQ(TextOf(button), "Clear All");
    Press(*Dialog, IDB_WINDOW_DELETE_SELECT_ALL);
    EXPECT_EQ(SelectedCount(), 0);
    EXPECT_EQ(TextOf(button), "Select All");
}

// More than one window asks first: No keeps the dialog open with its
// choice and every window, Yes deletes them without an undo step. One
// window is deleted without asking, undoably; none closes with nothing
// deleted.
TEST_F(WindowDeleteDialogTest, SeveralWindowsAskFirstAndOneIsUndoable)
{
    const struct {
        const char* Name;
        std::initializer_list<int> Ids;
        std::size_t Deleted;
        std::size_t Steps;
    } cases[] = {{"three", {1, 2, 3}, 3, 0}, {"one", {2}, 1, 1}, {"none", {}, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::vector<TConDrawWindow*> windows = Open({1, 2, 3});
        OpenDialog(c.Ids);
        if (c.Deleted > 1) {
            MessageBoxRecorder boxes({IDNO});
            Press(*Dialog, IDOK);
            ASSERT_EQ(boxes.Calls().size(), 1u);
            EXPECT_EQ(boxes.Calls()[0].Text, DeleteWindowsQuestion);
            EXPECT_EQ(boxes.Calls()[0].Caption, L"This action cannot be undone");
            EXPECT_EQ(boxes.Calls()[0].Flags & (MB_TYPEMASK | MB_ICONMASK), UINT(MB_YESNO));
            EXPECT_TRUE(Dialog->IsWindow());
            EXPECT_EQ(SelectedCount(), 3);
            for (const TConDrawWindow* window : windows)
                EXPECT_TRUE(InProject(window));
        }
        MessageBoxRecorder boxes({IDYES});
        Press(*Dialog, IDOK);
        EXPECT_EQ(boxes.Calls().size(), c.Deleted > 1 ? 1u : 0u);
        EXPECT_FALSE(Dialog->IsWindow());
        EXPECT_EQ(std::size_t(Project().DeletedWindows->Count()), c.Deleted);
        EXPECT_EQ(std::size_t(Project().Drawings->Count()), 3 - c.Deleted);
        ASSERT_EQ(UndoSteps(*Frame), c.Steps);
        if (c.Steps == 1) {
            EXPECT_EQ(Frame->GetUndoManager()->GetUndoMenuText(),
                      std::string("Undo Delete Window\tCtrl+Z"));
        }
    }
}

// A window whose contents are not in memory is read for its deletion, so
// that its alarm windows leave their alarm points. Deleted alone it keeps
// what was read, and Undo links the points back; deleted with another it
// lets it go again.
TEST_F(WindowDeleteDialogTest, AnUnloadedWindowsAlarmPointsForgetIt)
{
    const TempFolder folder("delete-unloaded-window");
    const struct {
        const char* Name;
        std::initializer_list<int> Ids;
        bool KeptInMemory;
    } cases[] = {{"alone", {2}, true}, {"with another", {2, 3}, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::vector<TConDrawWindow*> windows = Open({1, 2, 3});
        Project().ProjectFile->SetPath(folder.In("Plant.UUI").c_str());
        CurrentFileVersion->Assign(CurrentFormatVersion, 0);
        TConDrawWindow& window = *windows[1];
        const TAlarmPoint* point = AddLinkedAlarmWindow(window);
        const std::vector<int> linked = point->GetAlarmWindowIds();
        ASSERT_EQ(linked.size(), 1u);
        // Written and let go, as a window the project read but never showed.
        window.StoreProperties();
        ASSERT_EQ(Project().WriteWindowFile(&window), -1);
        window.GetProperties()->AlwaysInMemory = 0;
        window.ShowDrawWindow(SW_HIDE);
        ASSERT_FALSE(window.IsLoaded());
        ASSERT_EQ(point->GetAlarmWindowIds(), linked);

        OpenDialog(c.Ids);
        MessageBoxRecorder boxes({IDYES});
        Press(*Dialog, IDOK);
        EXPECT_TRUE(IsDeleted(&window));
        EXPECT_TRUE(point->GetAlarmWindowIds().empty());
        EXPECT_EQ(window.IsLoaded(), c.KeptInMemory);
        if (!c.KeptInMemory)
            continue;
        Frame->Undo();
        ExpectBack(&window);
        EXPECT_EQ(point->GetAlarmWindowIds(), linked);
    }
}
