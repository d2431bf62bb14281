// The Window menu's commands through the main frame: New makes a window
// under a free id, Open and Close show and hide the chosen windows, Delete
// leaves the first visible window active; each is one undo step, and each
// stops with its message when there is nothing to act on. Opening stops at
// the first window past the GDI or memory limit.

#include "FrameTesting.h"

#include "alarms/AlarmDataBase.h"
#include "alarms/AlarmPoint.h"
#include "alarms/AlarmPointDataBase.h"
#include "alarms/AlarmWindow.h"
#include "controls/ButtonGraphic.h"
#include "controls/DACombo.h"
#include "controls/Table.h"
#include "editor/ConDrawWindow.h"
#include "editor/UndoManager.h"
#include "foundation/text/IdMgr.h"
#include "project/ConProject.h"
#include "project/Drawings.h"
#include "project/WindowProperties.h"
#include "resources/app/MenuCommandIds.h"
#include "resources/dialogs/settings/WindowPropDialogIds.h"
#include "resources/dialogs/settings/WindowSelectionDialogsIds.h"
#include "shapes/GIF.h"
#include "shapes/Metafile.h"
#include "shapes/PNG.h"
#include "shapes/Picture.h"
#include "shapes/Rectangle.h"
#include "trends/XYPlot.h"
#include "ui/FileDialogs.h"

#include "shapes/GifFixtures.h"
#include "support/AlarmPointTesting.h"
#include "support/BalloonRecorder.h"
#include "support/CommonDialogRecorder.h"
#include "support/DialogDriving.h"
#include "support/MessageBoxRecorder.h"
#include "support/NarrowText.h"
#include "support/ResourceLimits.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <array>
#include <functional>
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
    // Copy Window... with the name typed and OK.
    void CopyWindowNamed(const char* name)
    {
        RunWithDialog(CM_COPY_WINDOW, "Copy Window", [name](HWND dialog) {
            SetDlgItemTextA(dialog, IDE_WINPROP_NAME, name);
            Press(dialog, IDOK);
        });
    }
    // Window Properties... with the change made and the button pressed.
    void EditProperties(const std::function<void(HWND)>& change, int button = IDOK)
    {
        RunWithDialog(CM_WINDOW_PROPERTIES, "Window Properties", [&](HWND dialog) {
            if (change)
                change(dialog);
            Press(dialog, button);
        });
    }
    // The window's first graphic of the type.
    template <class T>
    static T* FirstOf(const TConDrawWindow& window, int typeId)
    {
        const TPicture& contents = *window.GetContents();
        for (int i = 0; i < contents.GetCount(); ++i)
            if (contents.At(i)->IsA() == typeId)
                return static_cast<T*>(contents.At(i));
        return nullptr;
    }
    static std::array<int, 4> CornersOf(const TGraphic& graphic)
    {
        std::array<int, 4> corners{};
        graphic.GetRect(corners.data());
        return corners;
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

// The project file keeps a window's name as 8-bit text and the window file
// keeps it wide; a name the two would keep differently was taken for
// another window's at the next open, which named the window after its file
// instead. New Window refuses a name the ANSI code page cannot hold at the
// field, and a name it holds ("\u00fc") is the window's name again once the
// project is saved and opened.
TEST_F(WindowCommandsTest, ANameInTheCodePageOutlivesSaveAndOpen)
{
    Open({1}, {L"Pumps"});
    const TempFolder folder("WindowNames");
    const std::string path = folder.In("Plant.UUI");
    Project().ProjectFile->SetPath(path.c_str());
    const std::wstring kept = L"Kessel \u00fcberblick";
    bool refusedStaysOpen = false;
    {
        BalloonRecorder balloons;
        RunWithDialog(CM_NEW_WINDOW, "New Window", [&](HWND dialog) {
            SetDlgItemTextW(dialog, IDE_WINPROP_NAME, (kept + L" \u03a9").c_str());
            Press(dialog, IDOK);
            refusedStaysOpen = IsWindowVisible(dialog) != FALSE;
            if (!refusedStaysOpen)
                return;
            SetDlgItemTextW(dialog, IDE_WINPROP_NAME, kept.c_str());
            Press(dialog, IDOK);
        });
        EXPECT_TRUE(refusedStaysOpen);
        EXPECT_EQ(balloons.Calls().size(), 1u);
    }
    Send(CM_SAVE_PROJECT);
    ASSERT_FALSE(Project().IsModified());
    {
        CommonDialogRecorder<TFileNameDialogW> dialog([&path](TFileNameDataW& data) {
            lstrcpynW(data.Ofn.lpstrFile, Widen(path).c_str(), int(data.Ofn.nMaxFile));
            return IDOK;
        });
        Send(CM_OPEN_PROJECT);
    }
    ASSERT_NE(Frame->Project(), nullptr);
    std::vector<std::wstring> names;
    for (int i = 0; i < Project().Drawings->Count(); ++i)
        names.push_back(Project().Drawings->At(i)->GetTitleW());
    EXPECT_EQ(names, (std::vector<std::wstring>{L"Pumps", kept}));
    TConDrawWindow* reopened = WindowNamed(kept.c_str());
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(std::wstring(reopened->GetProperties()->Name), kept);
}

// Cancel makes nothing; with every id taken New and Copy give the message,
// make no window and record nothing.
TEST_F(WindowCommandsTest, NewAndCopyWithoutAFreeIdMakeNothing)
{
    struct Case {
        UINT Command;
        const char* Dialog;
    };
    const Case cases[] = {{CM_NEW_WINDOW, "New Window"}, {CM_COPY_WINDOW, "Copy Window"}};
    for (const Case& c : cases) {
        Open({1}, {L"Pumps"});
        RunWithDialog(c.Command, c.Dialog, [](HWND dialog) { Press(dialog, IDCANCEL); });
        EXPECT_EQ(Project().Drawings->Count(), 1);

        int id = 0;
        while (Project().WindowIds->Allocate(id) != 0) {
        }
        MessageBoxRecorder boxes;
        RunWithDialog(c.Command, c.Dialog, [](HWND dialog) {
            SetDlgItemTextA(dialog, IDE_WINPROP_NAME, "Valves");
            Press(dialog, IDOK);
        });
        ASSERT_EQ(boxes.Calls().size(), 1u) << c.Dialog;
        EXPECT_EQ(boxes.Calls()[0].Text, L"Maximum number of Draw Windows already created.");
        EXPECT_EQ(boxes.Calls()[0].Caption, L"No more Draw Window Ids");
        EXPECT_EQ(boxes.Calls()[0].Flags & (MB_TYPEMASK | MB_ICONMASK), UINT(MB_ICONEXCLAMATION));
        EXPECT_EQ(Project().Drawings->Count(), 1);
        EXPECT_EQ(UndoSteps(*Frame), 0u);
    }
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

// A window password is copied unless the user says No; a window without
// one asks nothing.
TEST_F(WindowCommandsTest, CopyAsksWhetherToCopyThePassword)
{
    struct Case {
        const wchar_t* Password;
        int Answer;
        std::size_t Boxes;
        bool Copied;
    };
    const Case cases[] = {
        {L"", IDYES, 0, false},
        {L"Valve7", IDYES, 1, true},
        {L"Valve7", IDNO, 1, false},
    };
    for (const Case& c : cases) {
        const std::vector<TConDrawWindow*> windows = Open({1}, {L"Pumps"});
        windows[0]->GetProperties()->StorePassword(TVantikStringW(c.Password));
        MessageBoxRecorder boxes({c.Answer});
        CopyWindowNamed("Pumps 3");
        ASSERT_EQ(boxes.Calls().size(), c.Boxes);
        if (c.Boxes > 0) {
            EXPECT_EQ(boxes.Calls()[0].Text, L"Do you want to copy the password for this window?");
            EXPECT_EQ(boxes.Calls()[0].Caption, L"Copy Window");
            EXPECT_EQ(boxes.Calls()[0].Flags & (MB_TYPEMASK | MB_ICONMASK),
                      UINT(MB_YESNO | MB_ICONQUESTION));
        }
        TConDrawWindow* copy = WindowNamed(L"Pumps 3");
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->GetProperties()->Password.Length() > 0, c.Copied);
    }
}

// The copy's graphics are clones that act on the copy: its alarm window
// joins the alarm points beside the source's, its table, buttons and combo
// box have their controls in it, its pictures and plot show in it. It is
// active, one step that Undo takes away, under an id of its own.
TEST_F(WindowCommandsTest, CopyBindsTheClonedGraphicsToTheNewWindow)
{
    const std::vector<TConDrawWindow*> windows = Open({1}, {L"Pumps"});
    TConDrawWindow& source = *windows[0];
    TConProject& project = Project();
    auto* point = new TAlarmPoint(7);
    AddWithItsId(*project.AlarmPoints, point);
    auto* alarm = new TAlarm(nullptr, 10, 10, 150, 90, 1);
    alarm->AddAlarmPoint(point);
    alarm->SetAlarmWindowId(project.AlarmWindows->NextWindowId());
    TPicture& contents = *source.GetContents();
    contents.Add(alarm);
    source.RegisterAlarmGraphics();
    contents.Add(new TTable(nullptr, 0, 100, 200, 200, 1));
    contents.Add(new TButtonGraphic(nullptr, 0, 210, 60, 230, 1));
    contents.Add(new TDACombo(nullptr, 0, 240, 100, 260, 1));
    contents.Add(new TPNG);
    contents.Add(new TMetafile);
    contents.Add(new TXYPlot(nullptr, 0, 270, 100, 370, 1));
    auto* gif = new TGIF;
    const gif_test::Bytes frames =
        gif_test::GifBytes(gif_test::Animated({gif_test::Red, gif_test::Green}));
    gif->Load(frames.data(), std::uint32_t(frames.size()));
    contents.Add(gif);
    RunWithDialog(CM_COPY_WINDOW, "Copy Window", [](HWND dialog) {
        SetDlgItemTextA(dialog, IDE_WINPROP_NAME, "Pumps 3");
        Press(dialog, IDOK);
    });

    TConDrawWindow* copy = WindowNamed(L"Pumps 3");
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy->GetWindowId(), source.GetWindowId());
    EXPECT_EQ(Active(), copy);
    EXPECT_EQ(copy->GetContents()->GetCount(), contents.GetCount());
    EXPECT_EQ(UndoSteps(*Frame), 1u);

    auto* copiedAlarm = FirstOf<TAlarm>(*copy, TypeId::TAlarm);
    ASSERT_NE(copiedAlarm, nullptr);
    ASSERT_NE(copiedAlarm, alarm);
    EXPECT_TRUE(project.AlarmWindows->Contains(copiedAlarm));
    EXPECT_EQ(point->GetAlarmWindowIds().size(), 2u);
    auto* table = FirstOf<TTable>(*copy, TypeId::TTable);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->GetWindowId(), copy->GetWindowId());
    ASSERT_NE(table->GetListView(), nullptr);
    EXPECT_EQ(GetParent(table->GetListView()), copy->GetHandle());
    auto* button = FirstOf<TButtonGraphic>(*copy, TypeId::TButtonGraphic);
    auto* combo = FirstOf<TDACombo>(*copy, TypeId::TDACombo);
    ASSERT_NE(button, nullptr);
    ASSERT_NE(combo, nullptr);
    for (HWND control : {button->GetControlHandle(), combo->GetControlHandle()}) {
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(GetParent(control), copy->GetHandle());
    }
    EXPECT_EQ(FirstOf<TPNG>(*copy, TypeId::TPNG)->GetWindow(), copy);
    EXPECT_EQ(FirstOf<TMetafile>(*copy, TypeId::TMetafile)->GetHolder()->Window, copy);
    EXPECT_EQ(FirstOf<TXYPlot>(*copy, TypeId::TXYPlot)->GetWindowId(), copy->GetWindowId());
    EXPECT_EQ(FirstOf<TGIF>(*copy, TypeId::TGIF)->GetWindow(), copy);

    Frame->Undo();
    EXPECT_EQ(project.Drawings->IndexOf(copy), -1);
    EXPECT_EQ(point->GetAlarmWindowIds().size(), 1u);
}

// OK without a change makes no step and leaves the window unmarked; Cancel
// says so to whoever runs the command; a change is one step that Undo
// reverses.
TEST_F(WindowCommandsTest, PropertiesRecordOnlyAChange)
{
    const std::vector<TConDrawWindow*> windows = Open({1}, {L"Pumps"});
    // A window made as the fixture makes it has a minimize box without a
    // system menu, which the dialog does not allow: a first OK settles it.
    EditProperties({});
    Frame->ClearUndoHistory();
    windows[0]->ClearModified();
    EditProperties({});
    EXPECT_EQ(UndoSteps(*Frame), 0u);
    EXPECT_FALSE(windows[0]->IsModified());
    EXPECT_FALSE(gWindowPropertiesCancelled);

    EditProperties({}, IDCANCEL);
    EXPECT_TRUE(gWindowPropertiesCancelled);

    EditProperties([](HWND dialog) { SetDlgItemTextA(dialog, IDE_WINPROP_NAME, "Valves"); });
    EXPECT_FALSE(gWindowPropertiesCancelled);
    EXPECT_EQ(WideTextOf(windows[0]->GetHandle()), L"Valves");
    EXPECT_TRUE(windows[0]->IsModified());
    EXPECT_EQ(UndoSteps(*Frame), 1u);
    Frame->Undo();
    EXPECT_EQ(WideTextOf(windows[0]->GetHandle()), L"Pumps");
}

// Switching scroll bars on: No leaves the window marked and the history as
// it was; Yes empties the history and makes the window anew, with the same
// id and contents and the bars, its contents scaled once to the new width
// and its alarm window linked to its alarm point in place of the old one.
TEST_F(WindowCommandsTest, ScrollBarsMakeTheWindowAnew)
{
    const std::vector<TConDrawWindow*> windows = Open({1}, {L"Pumps"});
    TConDrawWindow* old = windows[0];
    old->GetContents()->Add(new TRectangle(10, 20, 50, 60, 1));
    auto* point = new TAlarmPoint(7);
    AddWithItsId(*Project().AlarmPoints, point);
    auto* alarm = new TAlarm(nullptr, 10, 100, 150, 190, 1);
    alarm->AddAlarmPoint(point);
    alarm->SetAlarmWindowId(Project().AlarmWindows->NextWindowId());
    old->GetContents()->Add(alarm);
    old->RegisterAlarmGraphics();
    old->GetProperties()->RescaleOnResize = 1;
    Frame->RecordWindowStateUndo(old, CM_WINDOW_PROPERTIES, "Window Properties");
    old->ClearModified();
    const auto switchOn = [](HWND dialog) {
        CheckDlgButton(dialog, IDX_WINPROP_SCROLL_BARS, BST_CHECKED);
        const int width = int(GetDlgItemInt(dialog, IDE_WINPROP_WIDTH, nullptr, TRUE));
        SetDlgItemInt(dialog, IDE_WINPROP_WIDTH, UINT(width * 2), TRUE);
    };
    {
        MessageBoxRecorder boxes({IDNO});
        EditProperties(switchOn);
        ASSERT_EQ(boxes.Calls().size(), 1u);
        EXPECT_EQ(boxes.Calls()[0].Text,
                  L"Adding / Removing scroll bars will remove all previous undo actions.\n\n"
                  L"Do you want to continue?");
        EXPECT_EQ(boxes.Calls()[0].Caption, L"Properties");
        EXPECT_EQ(boxes.Calls()[0].Flags & (MB_TYPEMASK | MB_ICONMASK),
                  UINT(MB_YESNO | MB_ICONQUESTION));
    }
    EXPECT_EQ(Active(), old);
    EXPECT_TRUE(old->IsModified());
    EXPECT_EQ(UndoSteps(*Frame), 1u);
    EXPECT_EQ(old->GetProperties()->ShowScrollBars, 0);

    MessageBoxRecorder boxes({IDYES});
    EditProperties(switchOn);
    TConDrawWindow* made = Active();
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made, old);
    EXPECT_EQ(made->GetWindowId(), 1);
    EXPECT_EQ(Project().Drawings->Count(), 1);
    EXPECT_EQ(Project().Drawings->FindById(1), made);
    EXPECT_EQ(UndoSteps(*Frame), 0u);
    EXPECT_TRUE(made->IsModified());
    EXPECT_TRUE(IsWindowVisible(made->GetHandle()));
    EXPECT_EQ(made->GetProperties()->ShowScrollBars, 1);
    ASSERT_EQ(made->GetContents()->GetCount(), 2);
    auto* movedAlarm = FirstOf<TAlarm>(*made, TypeId::TAlarm);
    ASSERT_NE(movedAlarm, nullptr);
    EXPECT_TRUE(Project().AlarmWindows->Contains(movedAlarm));
    EXPECT_EQ(point->GetAlarmWindowIds(), std::vector<int>{movedAlarm->GetAlarmWindowId()});
    const std::array<int, 4> corners = CornersOf(*made->GetContents()->At(0));
    EXPECT_EQ(corners[0], 20);
    EXPECT_EQ(corners[2], 100);
    EXPECT_EQ(corners[1], 20);
    EXPECT_EQ(corners[3], 60);
}

} // namespace
