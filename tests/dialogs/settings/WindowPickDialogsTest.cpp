// The dialogs that pick draw windows: "Open Windows" lists the hidden
// windows, "Close Windows" the visible ones with the active window's line
// selected, "Select Window" every window. Each sorts the names, keeps each
// window's id with its line and hands back the chosen windows in the list's
// order; the buttons select all, none or the others; OK without a choice is
// refused by the close and select dialogs.

#include "dialogs/settings/ShowAllWindowsDialog.h"
#include "dialogs/settings/WindowOpenCloseDialogs.h"

#include "editor/ConDrawWindow.h"
#include "owl/FrameWindow.h"
#include "project/Drawings.h"
#include "resources/dialogs/settings/ShowAllWindowsDialogIds.h"
#include "resources/dialogs/settings/WindowSelectionDialogsIds.h"

#include "support/ActiveWindowFrame.h"
#include "support/BalloonRecorder.h"
#include "support/DialogDriving.h"
#include "support/ScopedSingleton.h"
#include "support/WindowPropertiesFor.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

using namespace testing_support;

namespace {

enum class WindowPickKind { Open, Close, Select };

class WindowPickDialogsTest : public testing::Test {
  protected:
    WindowPickDialogsTest() { EXPECT_TRUE(MainFrame.Create()); }

    // Windows of ids 1, 2, ... in this order; those marked shown are
    // visible, the others hidden.
    void MakeWindows(std::initializer_list<std::pair<const wchar_t*, bool>> windows)
    {
        for (const auto& [name, shown] : windows) {
            const auto properties = WindowPropertiesFor(name, int(Owned.size()) + 1);
            Owned.push_back(std::make_unique<TConDrawWindow>(&MainFrame, properties.get()));
            ASSERT_TRUE(Owned.back()->Create());
            if (shown)
                Owned.back()->Show(SW_SHOWNA);
            Windows.Add(Owned.back().get());
        }
    }

    // The dialog of the kind open, modeless, on the windows.
    void OpenDialog(WindowPickKind kind, bool selectAllAtStart = false)
    {
        switch (kind) {
            case WindowPickKind::Open:
                Dialog = std::make_unique<TWindowOpenDialog>(nullptr, &Windows, &Result);
                break;
            case WindowPickKind::Close:
                Dialog = std::make_unique<TWindowCloseDialog>(nullptr, &Windows, &Result);
                break;
            case WindowPickKind::Select: {
                auto select = std::make_unique<TShowAllWindowsDialog>(nullptr, &Windows, &Result);
                if (selectAllAtStart)
                    select->SelectAllAtStart();
                Dialog = std::move(select);
                break;
            }
        }
        ASSERT_TRUE(Dialog->Create());
        List =
            Dialog->GetDlgItem(kind == WindowPickKind::Select ? IDL_ALL_WINDOWS : IDL_WINDOW_PICK);
    }

    std::vector<int> Selected() const
    {
        std::vector<int> lines;
        for (int line = 0, count = int(SendMessageA(List, LB_GETCOUNT, 0, 0)); line < count; ++line)
            if (SendMessageA(List, LB_GETSEL, line, 0) > 0)
                lines.push_back(line);
        return lines;
    }
    void Select(std::initializer_list<int> lines)
    {
        for (const int line : lines)
            SendMessageA(List, LB_SETSEL, TRUE, line);
    }
    std::vector<TMMIDrawWindow*> Chosen() const
    {
        std::vector<TMMIDrawWindow*> chosen;
        for (int index = 0; index < Result.Count(); ++index)
            chosen.push_back(Result.At(index));
        return chosen;
    }
    TMMIDrawWindow* Window(int id) const { return Owned[std::size_t(id - 1)].get(); }

    owl::TFrameWindow MainFrame{nullptr, "Window picker test frame"};
    std::vector<std::unique_ptr<TConDrawWindow>> Owned;
    TSubDrawings Windows;
    TSubDrawings Result;
    std::unique_ptr<TMMIDialog> Dialog;
    HWND List = nullptr;
};

} // namespace

// Windows made as Trend, Alarms, Boiler are listed as Alarms, Boiler, Trend,
// each line carrying its window's id; the dialogs name their help topics.
TEST_F(WindowPickDialogsTest, ListsTheNamesSortedWithTheIdsAsItemData)
{
    const struct {
        WindowPickKind Kind;
        bool Shown;
        int Help;
    } cases[] = {
        {WindowPickKind::Open, false, 86019},
        {WindowPickKind::Close, true, 88067},
        {WindowPickKind::Select, false, 3002},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.Kind));
        Owned.clear();
        Windows.RemoveAll();
        MakeWindows({{L"Trend", c.Shown}, {L"Alarms", c.Shown}, {L"Boiler", c.Shown}});
        OpenDialog(c.Kind);
        EXPECT_EQ(ListEntries(List), (std::vector<std::string>{"Alarms", "Boiler", "Trend"}));
        std::vector<LRESULT> ids;
        for (int line = 0; line < 3; ++line)
            ids.push_back(SendMessageA(List, LB_GETITEMDATA, line, 0));
        EXPECT_EQ(ids, (std::vector<LRESULT>{2, 3, 1}));
        EXPECT_TRUE(Selected().empty());
        EXPECT_EQ(Dialog->GetHelpContextId(-1), c.Help);
    }
}

// Open lists what is hidden, Close what is shown, Select Window everything.
TEST_F(WindowPickDialogsTest, EachDialogListsItsWindows)
{
    MakeWindows({{L"Pumps", true}, {L"Boiler", false}, {L"Tanks", true}, {L"Valves", false}});
    const struct {
        WindowPickKind Kind;
        std::vector<std::string> Listed;
    } cases[] = {
        {WindowPickKind::Open, {"Boiler", "Valves"}},
        {WindowPickKind::Close, {"Pumps", "Tanks"}},
        {WindowPickKind::Select, {"Boiler", "Pumps", "Tanks", "Valves"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.Kind));
        OpenDialog(c.Kind);
        EXPECT_EQ(ListEntries(List), c.Listed);
    }
}

// The selection buttons: all, none, and the others (lines 1 and 3 of four
// selected leave 2 and 4).
TEST_F(WindowPickDialogsTest, TheButtonsSelectAllNoneOrTheOthers)
{
    const struct {
        WindowPickKind Kind;
        bool Shown;
        int SelectAll, None, Inverse;
    } cases[] = {
        {WindowPickKind::Open, false, IDB_WINDOW_SELECT_ALL, IDB_WINDOW_DESELECT_ALL,
         IDB_WINDOW_INVERSE},
        {WindowPickKind::Close, true, IDB_WINDOW_SELECT_ALL, IDB_WINDOW_DESELECT_ALL,
         IDB_WINDOW_INVERSE},
        {WindowPickKind::Select, false, IDB_ALL_WINDOWS_SELECT_ALL, IDB_ALL_WINDOWS_CLEAR_ALL, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.Kind));
        Owned.clear();
        Windows.RemoveAll();
        MakeWindows({{L"A", c.Shown}, {L"B", c.Shown}, {L"C", c.Shown}, {L"D", c.Shown}});
        OpenDialog(c.Kind);
        Press(*Dialog, c.SelectAll);
        EXPECT_EQ(Selected(), (std::vector<int>{0, 1, 2, 3}));
        Press(*Dialog, c.None);
        EXPECT_TRUE(Selected().empty());
        if (c.Inverse == 0)
            continue;
        Select({0, 2});
        Press(*Dialog, c.Inverse);
        EXPECT_EQ(Selected(), (std::vector<int>{1, 3}));
    }
}

// OK hands back the chosen windows top to bottom in the list, not in the
// order they were clicked nor in the set's order, after what the result
// held; Cancel hands back nothing.
TEST_F(WindowPickDialogsTest, OkTakesTheChosenInTheListsOrder)
{
    for (const WindowPickKind kind :
         {WindowPickKind::Open, WindowPickKind::Close, WindowPickKind::Select}) {
        SCOPED_TRACE(int(kind));
        const bool shown = kind == WindowPickKind::Close;
        Owned.clear();
        Windows.RemoveAll();
        MakeWindows({{L"Trend", shown}, {L"Alarms", shown}, {L"Boiler", shown}});
        Result.RemoveAll();
        OpenDialog(kind);
        Select({2, 0});
        Press(*Dialog, IDCANCEL);
        EXPECT_TRUE(Chosen().empty());

        OpenDialog(kind);
        Select({2, 0});
        Press(*Dialog, IDOK);
        EXPECT_FALSE(IsWindow(List));
        EXPECT_EQ(Chosen(), (std::vector<TMMIDrawWindow*>{Window(2), Window(1)}));
    }
}

// With every window shown the open dialog's list is empty, and OK closes it
// with nothing chosen.
TEST_F(WindowPickDialogsTest, TheOpenDialogClosesWithNothingChosen)
{
    MakeWindows({{L"Pumps", true}});
    OpenDialog(WindowPickKind::Open);
    EXPECT_TRUE(ListEntries(List).empty());
    Press(*Dialog, IDOK);
    EXPECT_FALSE(IsWindow(List));
    EXPECT_TRUE(Chosen().empty());
}

// The close dialog opens with the main frame's active window's line
// selected, found without minding letter case; OK with nothing selected
// points at the list and keeps the dialog open.
TEST_F(WindowPickDialogsTest, TheCloseDialogStartsOnTheActiveWindowAndWantsAChoice)
{
    MakeWindows({{L"Pumps", true}, {L"BOILER", true}, {L"Tanks", true}});
    ActiveWindowFrame frame;
    const ScopedSingleton<TEditorFrame, EditorFrame, SetEditorFrame> registered(frame);
    const struct {
        TConDrawWindow* Active;
        std::vector<int> Selected;
    } cases[] = {{Owned[1].get(), {0}}, {Owned[2].get(), {2}}, {nullptr, {}}};
    for (const auto& c : cases) {
        frame.Active = c.Active;
        OpenDialog(WindowPickKind::Close);
        EXPECT_EQ(Selected(), c.Selected);
    }

    BalloonRecorder balloons;
    Press(*Dialog, IDOK);
    balloons.ExpectOnlyError(List, "Close Window", "No window(s) selected!");
    EXPECT_TRUE(Dialog->IsWindow());
    EXPECT_TRUE(Chosen().empty());
}

// On an empty set Select Window offers nothing to press; asked to, it
// opens with every line selected; OK with nothing selected points at
// Cancel and keeps the dialog open.
TEST_F(WindowPickDialogsTest, TheSelectDialogGreysOnEmptySelectsAllOnAskingAndWantsAChoice)
{
    const std::vector<int> buttons = {IDOK, IDB_ALL_WINDOWS_SELECT_ALL, IDB_ALL_WINDOWS_CLEAR_ALL};
    OpenDialog(WindowPickKind::Select);
    for (const int id : buttons)
        EXPECT_FALSE(IsWindowEnabled(Dialog->GetDlgItem(id))) << id;

    MakeWindows({{L"Pumps", false}, {L"Boiler", true}, {L"Tanks", false}});
    OpenDialog(WindowPickKind::Select, true);
    for (const int id : buttons)
        EXPECT_TRUE(IsWindowEnabled(Dialog->GetDlgItem(id))) << id;
    EXPECT_EQ(Selected(), (std::vector<int>{0, 1, 2}));

    OpenDialog(WindowPickKind::Select);
    EXPECT_TRUE(Selected().empty());
    BalloonRecorder balloons;
    Press(*Dialog, IDOK);
    balloons.ExpectOnlyError(Dialog->GetDlgItem(IDCANCEL), "Select Window",
                             "Please select one or more windows or press CANCEL");
    EXPECT_TRUE(Dialog->IsWindow());
    EXPECT_TRUE(Chosen().empty());
}
