// The Window menu's commands through the main frame: New makes a window
// under a free id, Open and Close show and hide the chosen windows, Delete
// leaves the first visible window active; each is one undo step, and each
// stops with its message when there is nothing to act on. Opening stops at
// the first window past the GDI or memory limit.

#include "FrameTesting.h"

#include "editor/ConDrawWindow.h"
#include "editor/UndoManager.h"
#include "foundation/text/IdMgr.h"
#include "project/ConProject.h"
#include "project/Drawings.h"
#include "project/WindowProperties.h"
#include "resources/app/MenuCommandIds.h"
#include "resources/dialogs/settings/WindowPropDialogIds.h"
#include "resources/dialogs/settings/WindowSelectionDialogsIds.h"

#include "support/DialogDriving.h"
#include "support/MessageBoxRecorder.h"
#include "support/NarrowText.h"
#include "support/ResourceLimits.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <initializer_list>
#include <string>
#include <vector>

using namespace testing_support;

namespace {

class WindowCommandsTest : public FrameTest {
  protected:
    // A shown frame with a project of shown windows, the first one active,
    // the project not modified. The windows are, as new ones are: they have
    // no file to read their contents from again.
    std::vector<TConDrawWindow*> Open(std::initializer_list<int> ids,
                                      std::initializer_list<const wchar_t*> names = {})
    {
        StartWithoutProject();
        ShowWindow(Frame->GetHandle(), SW_SHOWNOACTIVATE);
        std::vector<TConDrawWindow*> windows = GiveProject(ids, names);
        for (TConDrawWindow* window : windows) {
            window->SetModified();
            Project().WindowIds->Reserve(window->GetWindowId());
        }
        Project().RebuildOpenWindowList();
        Frame->ActivateDrawWindow(0, windows.front()->GetWindowId());
        Project().ClearModified();
        return windows;
    }

    TConProject& Project() const { return *Frame->Project(); }
    TConDrawWindow* Active() const { return Frame->GetActiveDrawWindow(); }

    // The command with its dialog (by caption) answered by the action.
    void RunWithDialog(UINT command, const char* caption, WhenShown::Action action)
    {
        WhenShown driver(caption, std::move(action));
        Send(command);
        EXPECT_TRUE(driver.Done()) << caption;
    }
    // Selects the lines of the windows with those ids in a pick list.
    static void SelectIds(HWND dialog, int listId, std::initializer_list<int> ids)
    {
        const HWND list = GetDlgItem(dialog, listId);
        for (int line = 0, count = int(SendMessageA(list, LB_GETCOUNT, 0, 0)); line < count; ++line)
            for (const int id : ids)
                if (SendMessageA(list, LB_GETITEMDATA, line, 0) == id)
                    SendMessageA(list, LB_SETSEL, TRUE, line);
    }
    // The project's window with the caption, null when there is none.
    TConDrawWindow* WindowNamed(const wchar_t* name) const
    {
        return dynamic_cast<TConDrawWindow*>(Project().Drawings->FindByCaptionW(name));
    }
    // New Window... with the name typed and OK.
    void NewWindowNamed(const char* name)
    {
        RunWithDialog(CM_NEW_WINDOW, "New Window", [name](HWND dialog) {
            SetDlgItemTextA(dialog, IDE_WINPROP_NAME, name);
            Press(dialog, IDOK);
        });
    }
};

TEST_F(WindowCommandsTest, NewWindowIsShownActiveAndOneStepThatUndoRemoves)
{
    const std::vector<TConDrawWindow*> windows = Open({1});
    NewWindowNamed("Pumps");
    TConDrawWindow* made = WindowNamed(L"Pumps");
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made->GetWindowId(), windows[0]->GetWindowId());
    EXPECT_EQ(Active(), made);
    EXPECT_TRUE(IsWindowVisible(made->GetHandle()));
    EXPECT_TRUE(made->IsModified());
    EXPECT_TRUE(made->IsLoaded());
    EXPECT_TRUE(made->HasStateChanged());
    EXPECT_GE(Project().OpenWindows->IndexOf(made), 0);
    EXPECT_TRUE(Project().IsModified());
    EXPECT_EQ(UndoSteps(*Frame), 1u);

    Frame->Undo();
    EXPECT_EQ(Project().Drawings->IndexOf(made), -1);
    EXPECT_GE(Project().DeletedWindows->IndexOf(made), 0);
    EXPECT_EQ(Active(), windows[0]);
}

// Cancel makes nothing; with every id taken the message comes and no window
// is made, and no id is taken.
TEST_F(WindowCommandsTest, NewWindowCancelledOrWithoutAFreeIdMakesNothing)
{
    Open({1});
    RunWithDialog(CM_NEW_WINDOW, "New Window", [](HWND dialog) { Press(dialog, IDCANCEL); });
    EXPECT_EQ(Project().Drawings->Count(), 1);

    int id = 0;
    while (Project().WindowIds->Allocate(id) != 0) {
    }
    MessageBoxRecorder boxes;
    NewWindowNamed("Pumps");
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].Text, L"Maximum number of Draw Windows already created.");
    EXPECT_EQ(boxes.Calls()[0].Caption, L"No more Draw Window Ids");
    EXPECT_EQ(boxes.Calls()[0].Flags & (MB_TYPEMASK | MB_ICONMASK), UINT(MB_ICONEXCLAMATION));
    EXPECT_EQ(Project().Drawings->Count(), 1);
    EXPECT_EQ(UndoSteps(*Frame), 0u);
}

// Open and Close with nothing to act on say so and show no dialog.
TEST_F(WindowCommandsTest, OpenAndCloseWithNothingToActOnSaySo)
{
    struct Case {
        UINT Command;
        bool HideAll;
        const wchar_t* Text;
        const wchar_t* Caption;
    };
    const Case cases[] = {
        {CM_OPEN_WINDOW, false, L"No closed windows to open.", L"Open Window"},
        {CM_CLOSE_WINDOW, true, L"No open windows to close.", L"Close Window"},
    };
    const std::vector<TConDrawWindow*> windows = Open({1, 2});
    for (const Case& c : cases) {
        for (TConDrawWindow* window : windows)
            ShowWindow(window->GetHandle(), c.HideAll ? SW_HIDE : SW_SHOWNA);
        MessageBoxRecorder boxes;
        Send(c.Command);
        ASSERT_EQ(boxes.Calls().size(), 1u);
        EXPECT_EQ(boxes.Calls()[0].Text, c.Text);
        EXPECT_EQ(boxes.Calls()[0].Caption, c.Caption);
        EXPECT_EQ(boxes.Calls()[0].Flags & (MB_TYPEMASK | MB_ICONMASK), UINT(MB_ICONEXCLAMATION));
        EXPECT_EQ(UndoSteps(*Frame), 0u);
    }
}

// Close hides the chosen windows and activates the first open one; Open
// shows them again; each is one step that Undo reverses.
TEST_F(WindowCommandsTest, CloseAndOpenAreOneStepEach)
{
    const std::vector<TConDrawWindow*> windows = Open({1, 2, 3});
    ScopedResourceCounts counts;
    RunWithDialog(CM_CLOSE_WINDOW, "Close Windows", [](HWND dialog) {
        SendDlgItemMessageA(dialog, IDL_WINDOW_PICK, LB_SETSEL, FALSE, -1);
        SelectIds(dialog, IDL_WINDOW_PICK, {1, 2});
        Press(dialog, IDOK);
    });
    EXPECT_TRUE(windows[0]->IsHidden());
    EXPECT_TRUE(windows[1]->IsHidden());
    EXPECT_EQ(Active(), windows[2]);
    EXPECT_TRUE(Project().IsModified());
    EXPECT_EQ(UndoSteps(*Frame), 1u);

    RunWithDialog(CM_OPEN_WINDOW, "Open Windows", [](HWND dialog) {
        Press(dialog, IDB_WINDOW_SELECT_ALL);
        Press(dialog, IDOK);
    });
    EXPECT_FALSE(windows[0]->IsHidden());
    EXPECT_FALSE(windows[1]->IsHidden());
    EXPECT_EQ(Active(), Project().OpenWindows->First());
    EXPECT_EQ(UndoSteps(*Frame), 2u);

    Frame->Undo();
    EXPECT_TRUE(windows[0]->IsHidden());
    EXPECT_TRUE(windows[1]->IsHidden());
    Frame->Undo();
    EXPECT_FALSE(windows[0]->IsHidden());
    EXPECT_FALSE(windows[1]->IsHidden());
}

// The GDI count or the free memory, read before each window, passes its
// limit after the first window opened: the second and third stay hidden,
// the first stays open, and the step covers all three.
TEST_F(WindowCommandsTest, OpenStopsAtTheFirstWindowPastAResourceLimit)
{
    struct Case {
        DWORD Gdi;
        ULONGLONG Memory;
        const wchar_t* Text;
    };
    const Case cases[] = {
        {9001, 4096, L"GDI resource limit. Unable to open more windows"},
        {9000, 499, L"Insufficient memory. Unable to open more windows"},
    };
    for (const Case& c : cases) {
        const std::vector<TConDrawWindow*> windows = Open({1, 2, 3, 4});
        for (int i = 1; i < 4; ++i)
            windows[i]->ShowDrawWindow(SW_HIDE);
        ScopedResourceCounts counts;
        int read = 0;
        SetGdiObjectCounter([&] { return read++ == 0 ? DWORD(100) : c.Gdi; });
        SetFreeMemoryCounter([&] { return read <= 1 ? ULONGLONG(4096) : c.Memory; });
        MessageBoxRecorder boxes;
        RunWithDialog(CM_OPEN_WINDOW, "Open Windows", [](HWND dialog) {
            Press(dialog, IDB_WINDOW_SELECT_ALL);
            Press(dialog, IDOK);
        });
        ASSERT_EQ(boxes.Calls().size(), 1u);
        EXPECT_EQ(boxes.Calls()[0].Text, c.Text);
        EXPECT_EQ(boxes.Calls()[0].Caption, L"Daskel");
        EXPECT_EQ(boxes.Calls()[0].Flags & (MB_TYPEMASK | MB_ICONMASK), UINT(MB_ICONINFORMATION));
        int shown = 0;
        for (int i = 1; i < 4; ++i)
            shown += windows[i]->IsHidden() ? 0 : 1;
        EXPECT_EQ(shown, 1);
        EXPECT_EQ(UndoSteps(*Frame), 1u);
        Frame->Undo();
        for (int i = 1; i < 4; ++i)
            EXPECT_TRUE(windows[i]->IsHidden());
    }
}

// The dialog deletes the active window; the first visible one becomes
// active, and Undo brings the deleted one back.
TEST_F(WindowCommandsTest, DeleteLeavesTheFirstVisibleWindowActive)
{
    const std::vector<TConDrawWindow*> windows = Open({1, 2});
    RunWithDialog(CM_DELETE_WINDOW, "Delete Window(s)", [](HWND dialog) {
        SelectIds(dialog, IDL_WINDOW_DELETE, {1});
        Press(dialog, IDOK);
    });
    EXPECT_EQ(Project().Drawings->IndexOf(windows[0]), -1);
    EXPECT_EQ(Active(), windows[1]);
    EXPECT_EQ(UndoSteps(*Frame), 1u);
    Frame->Undo();
    EXPECT_GE(Project().Drawings->IndexOf(windows[0]), 0);
    EXPECT_EQ(Active(), windows[0]);
}

} // namespace
