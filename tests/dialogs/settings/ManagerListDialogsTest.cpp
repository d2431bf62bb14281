// Both manager list dialogs over one table of cases, the entry dialog
// scripted: the buttons each selection leaves enabled, the lines sorted by
// name with the managers' ids as item data, the ids that Add's Cancel gives
// back and Delete never does, the line selected after a delete and a
// rename, the refusals, a full list, the minimum size, the rectangle
// written on closing, and the dialog Find Tag opens on a clone.

#include "dialogs/settings/ApplicationManagerListDialog.h"
#include "dialogs/settings/WindowManagerListDialog.h"

#include "foundation/system/File.h"
#include "foundation/system/Registry.h"
#include "project/ConProject.h"
#include "project/Drawings.h"
#include "resources/dialogs/settings/ManagerListDialogsIds.h"
#include "resources/foundation/StringIds.h"

#include "support/BalloonRecorder.h"
#include "support/DialogDriving.h"
#include "support/MessageBoxRecorder.h"

#include "project/RegistrySandbox.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using testing_support::ListEntries;
using testing_support::Press;
using testing_support::TextOf;

namespace {

// The kind's dialog with its entry dialog replaced by a script: it names
// the manager as told and answers OK, or answers Cancel for an empty name.
template <class TDialog>
class ScriptedListDialog : public TDialog {
  public:
    using TDialog::TDialog;

    std::wstring NextName;
    std::vector<int> Modes;

  private:
    bool EditManager(TNamedManager& manager, int mode) override
    {
        Modes.push_back(mode);
        if (NextName.empty())
            return false;
        manager.GetName().Assign(NextName.c_str(), 0);
        return true;
    }
};

struct WindowManagerKind {
    using TList = TWindowManagerList;
    using TManager = TWindowManager;
    using TDialog = TWindowManagerListDialog;
    static constexpr const char* Caption = "Window Managers";
    static constexpr int Help = 83969;
    static constexpr int Lines = IDL_WINDOW_MANAGERS;
    static constexpr int Add = IDB_WINDOW_MANAGER_ADD;
    static constexpr int Modify = IDB_WINDOW_MANAGER_MODIFY;
    static constexpr int Delete = IDB_WINDOW_MANAGER_DELETE;
    static constexpr int PositionValue = IDS_REG_WIN_STATE_POS;
    static constexpr TFindListKind FindKind = TFindListKind::WindowManagers;

    std::unique_ptr<ScriptedListDialog<TDialog>> Make(TList& list)
    {
        return std::make_unique<ScriptedListDialog<TDialog>>(nullptr, list, Windows);
    }
    static void Register() { TDialog::RegisterWithFindTag(); }

    TDrawings Windows;
};

struct ApplicationManagerKind {
    using TList = TAppMangList;
    using TManager = TApplicationManager;
    using TDialog = TApplicationManagerListDialog;
    static constexpr const char* Caption = "Application Managers";
    static constexpr int Help = 148480;
    static constexpr int Lines = IDL_APP_MANAGERS;
    static constexpr int Add = IDB_APP_MANAGER_ADD;
    static constexpr int Modify = IDB_APP_MANAGER_MODIFY;
    static constexpr int Delete = IDB_APP_MANAGER_DELETE;
    static constexpr int PositionValue = IDS_REG_APP_POS;
    static constexpr TFindListKind FindKind = TFindListKind::ApplicationManagers;

    std::unique_ptr<ScriptedListDialog<TDialog>> Make(TList& list)
    {
        return std::make_unique<ScriptedListDialog<TDialog>>(nullptr, list, ProjectPath);
    }
    static void Register() { TDialog::RegisterWithFindTag(); }

    daskel::TFile ProjectPath;
};

template <class TKind>
class ManagerListDialogs : public testing::Test {
  protected:
    using TList = typename TKind::TList;
    using TManager = typename TKind::TManager;

    // Managers with the names, in slot order, ids from 0.
    void Fill(std::initializer_list<const wchar_t*> names)
    {
        for (const wchar_t* name : names) {
            auto* manager = new TManager;
            manager->GetName().Assign(name, 0);
            manager->SetId(std::uint32_t(List.TakeId()));
            List.Add(manager);
        }
    }

    ScriptedListDialog<typename TKind::TDialog>& Open()
    {
        Dialog = Kind.Make(List);
        EXPECT_TRUE(Dialog->Create());
        return *Dialog;
    }

    HWND Item(int id) const { return Dialog->GetDlgItem(id); }
    std::vector<std::string> Lines() const { return ListEntries(Item(TKind::Lines)); }
    int Selected() const { return int(SendMessageA(Item(TKind::Lines), LB_GETCURSEL, 0, 0)); }
    int IdOfLine(int line) const
    {
        return int(SendMessageA(Item(TKind::Lines), LB_GETITEMDATA, WPARAM(line), 0));
    }
    bool EditingEnabled() const
    {
        const bool modify = IsWindowEnabled(Item(TKind::Modify)) != FALSE;
        EXPECT_EQ(modify, IsWindowEnabled(Item(TKind::Delete)) != FALSE);
        return modify;
    }
    // A line chosen as a click would, told to the dialog.
    void ChooseLine(int line) const
    {
        SendMessageA(Item(TKind::Lines), LB_SETCURSEL, WPARAM(line), 0);
        SendMessageA(Dialog->GetHandle(), WM_COMMAND, MAKEWPARAM(TKind::Lines, LBN_SELCHANGE),
                     LPARAM(Item(TKind::Lines)));
    }
    std::wstring NameOfId(int id) const
    {
        const TManager* manager = List.FindById(id);
        return manager != nullptr ? manager->GetNameText() : L"(none)";
    }

    TKind Kind;
    TList List;
    std::unique_ptr<ScriptedListDialog<typename TKind::TDialog>> Dialog;
    BalloonRecorder Balloons;
};

using ManagerListKinds = testing::Types<WindowManagerKind, ApplicationManagerKind>;
TYPED_TEST_SUITE(ManagerListDialogs, ManagerListKinds);

// An empty list opens with Modify and Delete greyed; both refuse at their
// buttons while nothing is selected.
TYPED_TEST(ManagerListDialogs, EmptyListRefusesModifyAndDelete)
{
    auto& dialog = this->Open();
    EXPECT_EQ(TextOf(dialog.GetHandle()), TypeParam::Caption);
    EXPECT_EQ(dialog.GetHelpContextId(-1), TypeParam::Help);
    EXPECT_FALSE(this->EditingEnabled());
    Press(dialog, TypeParam::Delete);
    this->Balloons.ExpectOnlyError(this->Item(TypeParam::Delete), "Delete Entry",
                                   "You must select an entry to delete.");
    this->Balloons.Clear();
    Press(dialog, TypeParam::Modify);
    this->Balloons.ExpectOnlyError(this->Item(TypeParam::Modify), "Modify Entry",
                                   "You must select an entry to modify.");
    EXPECT_TRUE(dialog.Modes.empty());
}

// Lines are sorted by name, each holding its manager's id; an added manager
// takes the next id and its line is selected; a cancelled add gives the id
// back and leaves the list alone.
TYPED_TEST(ManagerListDialogs, AddSortsAndCancelGivesTheIdBack)
{
    this->Fill({L"Pump A"});
    auto& dialog = this->Open();
    dialog.NextName = L"Alarm Horn";
    Press(dialog, TypeParam::Add);
    EXPECT_EQ(this->Lines(), (std::vector<std::string>{"Alarm Horn", "Pump A"}));
    EXPECT_EQ(this->IdOfLine(0), 1);
    EXPECT_EQ(this->IdOfLine(1), 0);
    EXPECT_EQ(this->NameOfId(1), L"Alarm Horn");
    EXPECT_EQ(this->Selected(), 0);
    EXPECT_TRUE(this->EditingEnabled());
    EXPECT_EQ(this->List.GetNextId(), 2);

    dialog.NextName.clear();
    Press(dialog, TypeParam::Add);
    EXPECT_EQ(dialog.Modes, (std::vector<int>{0, 0}));
    EXPECT_EQ(this->List.GetNextId(), 2);
    EXPECT_EQ(this->List.Count(), 2);
    EXPECT_EQ(this->Lines().size(), 2U);
}

// Modify edits a clone of the selected line's manager: OK moves the renamed
// line to its place, selected, and the list holds the new name under the
// same id; Cancel changes nothing. A double click does what Modify does.
TYPED_TEST(ManagerListDialogs, ModifyRenamesInPlaceOfTheSameId)
{
    this->Fill({L"Alpha", L"Bravo", L"Charlie"});
    auto& dialog = this->Open();
    this->ChooseLine(0);
    EXPECT_TRUE(this->EditingEnabled());
    dialog.NextName = L"Zulu";
    Press(dialog, TypeParam::Modify);
    EXPECT_EQ(this->Lines(), (std::vector<std::string>{"Bravo", "Charlie", "Zulu"}));
    EXPECT_EQ(this->Selected(), 2);
    EXPECT_EQ(this->IdOfLine(2), 0);
    EXPECT_EQ(this->NameOfId(0), L"Zulu");

    dialog.NextName.clear();
    this->ChooseLine(0);
    SendMessageA(dialog.GetHandle(), WM_COMMAND, MAKEWPARAM(TypeParam::Lines, LBN_DBLCLK),
                 LPARAM(this->Item(TypeParam::Lines)));
    EXPECT_EQ(dialog.Modes, (std::vector<int>{1, 1}));
    EXPECT_EQ(this->NameOfId(1), L"Bravo");
    EXPECT_EQ(this->Lines(), (std::vector<std::string>{"Bravo", "Charlie", "Zulu"}));
    EXPECT_EQ(this->List.GetNextId(), 3);
}

// Delete asks about the line; Yes removes the manager without giving its id
// back and selects the line before (the first after deleting the first);
// deleting the last line greys the buttons. No changes nothing.
TYPED_TEST(ManagerListDialogs, DeleteAsksAndSelectsTheLineBefore)
{
    this->Fill({L"E", L"D", L"C", L"B", L"A"});
    auto& dialog = this->Open();
    const struct {
        int Chosen;
        int Answer;
        std::vector<std::string> Left;
        int SelectedAfter;
    } steps[] = {
        {2, IDNO, {"A", "B", "C", "D", "E"}, 2},
        {2, IDYES, {"A", "B", "D", "E"}, 1},
        {0, IDYES, {"B", "D", "E"}, 0},
        {2, IDYES, {"B", "D"}, 1},
        {0, IDYES, {"D"}, 0},
        {0, IDYES, {}, -1},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.Left.size());
        this->ChooseLine(step.Chosen);
        const std::string line = this->Lines()[std::size_t(step.Chosen)];
        const MessageBoxRecorder boxes({step.Answer});
        Press(dialog, TypeParam::Delete);
        ASSERT_EQ(boxes.Calls().size(), 1U);
        EXPECT_EQ(boxes.Calls()[0].Owner, dialog.GetHandle());
        EXPECT_EQ(boxes.Calls()[0].Caption, L"Delete Entry");
        EXPECT_EQ(boxes.Calls()[0].Text,
                  L"Do you want to delete: " + std::wstring(line.begin(), line.end()));
        EXPECT_EQ(boxes.Calls()[0].Flags & (MB_YESNO | MB_ICONQUESTION),
                  UINT(MB_YESNO | MB_ICONQUESTION));
        EXPECT_EQ(this->Lines(), step.Left);
        EXPECT_EQ(this->Selected(), step.SelectedAfter);
        EXPECT_EQ(this->EditingEnabled(), step.SelectedAfter >= 0);
        EXPECT_EQ(this->List.Count(), int(step.Left.size()));
    }
    EXPECT_EQ(this->List.GetNextId(), 5);
}

// SelectManager selects the manager's line wherever the sort put it and
// turns Modify and Delete on as a click does; an unknown manager selects
// nothing and leaves the buttons as they were.
TYPED_TEST(ManagerListDialogs, SelectManagerFindsItsLine)
{
    this->Fill({L"Pump", L"Alarm", L"Mixer"});
    auto& dialog = this->Open();
    typename TypeParam::TManager stranger;
    stranger.SetId(77);
    dialog.SelectManager(stranger);
    EXPECT_EQ(this->Selected(), -1);
    EXPECT_FALSE(this->EditingEnabled());
    dialog.SelectManager(*this->List.FindById(2));
    EXPECT_EQ(this->Selected(), 1);
    EXPECT_TRUE(this->EditingEnabled());
    dialog.SelectManager(stranger);
    EXPECT_EQ(this->Selected(), 1);
}

// A full list refuses Add at its button, without an entry dialog; the list
// opens whole.
TYPED_TEST(ManagerListDialogs, FullListRefusesAdd)
{
    for (int index = 0; index < TypeParam::TList::SlotCount; ++index) {
        auto* manager = new typename TypeParam::TManager;
        const std::wstring name = L"Manager " + std::to_wstring(index);
        manager->GetName().Assign(name.c_str(), 0);
        manager->SetId(std::uint32_t(this->List.TakeId()));
        ASSERT_NE(this->List.Add(manager), 0);
    }
    auto& dialog = this->Open();
    EXPECT_EQ(SendMessageA(this->Item(TypeParam::Lines), LB_GETCOUNT, 0, 0), 1000);
    dialog.NextName = L"One too many";
    Press(dialog, TypeParam::Add);
    this->Balloons.ExpectOnlyError(this->Item(TypeParam::Add), "Add Entry",
                                   "List is full, cannot add another.");
    EXPECT_TRUE(dialog.Modes.empty());
    EXPECT_EQ(this->List.GetNextId(), 1000);
}

// The smallest size is four OK buttons wide and eight high; a resize moves
// no control and records the client rectangle; closing writes the window
// rectangle to the kind's registry value.
TYPED_TEST(ManagerListDialogs, SizeAndPosition)
{
    TRegistrySandbox registry;
    auto& dialog = this->Open();
    RECT ok;
    GetWindowRect(this->Item(IDOK), &ok);
    MINMAXINFO limits = {};
    dialog.SendMessage(WM_GETMINMAXINFO, 0, LPARAM(&limits));
    EXPECT_EQ(limits.ptMinTrackSize.x, 4 * (ok.right - ok.left));
    EXPECT_EQ(limits.ptMinTrackSize.y, 8 * (ok.bottom - ok.top));

    RECT listBefore;
    GetWindowRect(this->Item(TypeParam::Lines), &listBefore);
    MoveWindow(dialog.GetHandle(), 100, 50, 400, 300, TRUE);
    RECT client;
    GetClientRect(dialog.GetHandle(), &client);
    EXPECT_TRUE(EqualRect(&client, &dialog.GetLastClientRect()));
    RECT listAfter;
    GetWindowRect(this->Item(TypeParam::Lines), &listAfter);
    EXPECT_EQ(listAfter.right - listAfter.left, listBefore.right - listBefore.left);
    EXPECT_EQ(listAfter.bottom - listAfter.top, listBefore.bottom - listBefore.top);

    Press(dialog, IDCANCEL);
    EXPECT_FALSE(dialog.IsWindow());
    char text[64] = {};
    ReadRegistryValueById(IDS_REG_CONFIGURATOR_KEY, TypeParam::PositionValue, text, sizeof text);
    EXPECT_STREQ(text, "100,50,400,300");
}

// Find Tag's factory opens the dialog modeless on the list it is given,
// shows it with the found manager's line selected and Modify and Delete on,
// and tells Find Tag once OK has closed it.
TYPED_TEST(ManagerListDialogs, FindTagOpensItModelessOnTheClone)
{
    TConProject project;
    this->Fill({L"Pump", L"Alarm", L"Mixer"});
    TypeParam::Register();
    for (const int button : {IDCANCEL, IDOK}) {
        SCOPED_TRACE(button);
        const auto shown = FindListDialogFactory(TypeParam::FindKind)(nullptr, this->List);
        ASSERT_NE(shown, nullptr);
        shown->SelectItem(0);
        auto& dialog = dynamic_cast<typename TypeParam::TDialog&>(*shown);
        EXPECT_TRUE(IsWindowVisible(dialog.GetHandle()));
        const HWND lines = dialog.GetDlgItem(TypeParam::Lines);
        EXPECT_EQ(SendMessageA(lines, LB_GETITEMDATA, SendMessageA(lines, LB_GETCURSEL, 0, 0), 0),
                  0);
        EXPECT_TRUE(IsWindowEnabled(dialog.GetDlgItem(TypeParam::Modify)));
        EXPECT_TRUE(IsWindowEnabled(dialog.GetDlgItem(TypeParam::Delete)));
        EXPECT_TRUE(shown->IsOpen());
        bool accepted = false;
        shown->OnAccepted([&accepted] { accepted = true; });
        Press(dialog, button);
        EXPECT_FALSE(shown->IsOpen());
        EXPECT_EQ(accepted, button == IDOK);
    }
    SetFindListDialogFactory(TypeParam::FindKind, {});
}

} // namespace
