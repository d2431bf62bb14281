// The snapshot manager dialog on a copy of a manager: its three states,
// the commit's checks, Delete's next selection, the ten-snapshot limit and
// the ids OK leaves in the manager.

#include "dialogs/trends/SnapshotMgrDialog.h"

#include "foundation/text/IdMgr.h"
#include "resources/dialogs/trends/SnapshotMgrDialogIds.h"
#include "trends/SnapshotDO.h"
#include "trends/SnapshotDOMgr.h"

#include "support/BalloonRecorder.h"
#include "support/DialogDriving.h"
#include "support/MessageBoxRecorder.h"
#include "support/NarrowText.h"
#include "support/TestProject.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace testing_support;

namespace {

class SnapshotMgrDialogTest : public testing::Test {
  protected:
    // A snapshot of the manager under the name, with the next id.
    void Give(const wchar_t* name)
    {
        auto* snapshot = new TSnapshotDO;
        snapshot->SetName(name);
        snapshot->SetSnapshotId(Manager.NextId());
        snapshot->SetIntervalUnit(1);
        snapshot->SetFrequency(5);
        ASSERT_TRUE(Manager.Add(snapshot));
    }
    void Open()
    {
        Dialog = std::make_unique<TSnapshotMgrDialog>(nullptr, Manager);
        ASSERT_TRUE(Dialog->Create());
    }
    ~SnapshotMgrDialogTest() override
    {
        if (Dialog && Dialog->IsWindow())
            Dialog->Destroy(IDCANCEL);
    }
    HWND Item(int id) const { return Dialog->GetDlgItem(id); }
    bool Enabled(int id) const { return IsWindowEnabled(Item(id)) != FALSE; }
    int Selected() const { return int(SendMessageA(Item(IDL_SNAP_LIST), LB_GETCURSEL, 0, 0)); }
    void Select(int entry) const
    {
        SendMessageA(Item(IDL_SNAP_LIST), LB_SETCURSEL, WPARAM(entry), 0);
        SendMessageA(Dialog->GetHandle(), WM_COMMAND, MAKEWPARAM(IDL_SNAP_LIST, LBN_SELCHANGE),
                     LPARAM(Item(IDL_SNAP_LIST)));
    }
    // New, the fields, then Add.
    void AddNew(const char* name, const char* count = "5")
    {
        Press(*Dialog, IDB_SNAP_NEW);
        SetWindowTextA(Item(IDE_SNAP_NAME), name);
        SetWindowTextA(Item(IDE_SNAP_COUNT), count);
        Press(*Dialog, IDB_SNAP_COMMIT);
    }
    bool Ok()
    {
        Press(*Dialog, IDOK);
        return !Dialog->IsWindow();
    }

    TestProject Project;
    TSnapshotDOMgr Manager;
    std::unique_ptr<TSnapshotMgrDialog> Dialog;
    BalloonRecorder Balloons;
};

} // namespace

// Browsing: the area disabled and OK enabled; New creates, a selection
// modifies, each with the area enabled and OK disabled; Cancel returns.
TEST_F(SnapshotMgrDialogTest, ThreeStates)
{
    Give(L"Shift");
    Open();
    EXPECT_EQ(TextOf(Dialog->GetHandle()), "Snapshots Configuration");
    EXPECT_EQ(ListEntries(Item(IDL_SNAP_LIST)), (std::vector<std::string>{"Shift"}));
    EXPECT_FALSE(Enabled(IDE_SNAP_NAME));
    EXPECT_FALSE(Enabled(IDB_SNAP_DELETE));
    EXPECT_TRUE(Enabled(IDOK));
    EXPECT_EQ(TextOf(Item(IDB_SNAP_COMMIT)), "Add    ");
    Press(*Dialog, IDB_SNAP_NEW);
    EXPECT_TRUE(Enabled(IDE_SNAP_NAME));
    EXPECT_FALSE(Enabled(IDOK));
    EXPECT_EQ(TextOf(Item(IDB_SNAP_COMMIT)), "Add    ");
    Select(0);
    EXPECT_EQ(TextOf(Item(IDE_SNAP_NAME)), "Shift");
    EXPECT_EQ(TextOf(Item(IDE_SNAP_COUNT)), "5");
    EXPECT_EQ(ComboSelection(Item(IDC_SNAP_UNIT)), "Minutes");
    EXPECT_EQ(TextOf(Item(IDB_SNAP_COMMIT)), "Modify");
    EXPECT_TRUE(Enabled(IDB_SNAP_DELETE));
    EXPECT_FALSE(Enabled(IDOK));
    Press(*Dialog, IDB_SNAP_CANCEL_EDIT);
    EXPECT_FALSE(Enabled(IDE_SNAP_NAME));
    EXPECT_TRUE(Enabled(IDOK));
    EXPECT_EQ(Selected(), -1);
    EXPECT_EQ(Dialog->GetHelpContextId(-1), 9000);
}

// The commit refuses a missing name and a count outside 1 to 255.
TEST_F(SnapshotMgrDialogTest, CommitChecks)
{
    Open();
    const struct {
        const char* Name;
        const char* Count;
        const char* Title;
        const char* Text;
        int Control;
    } cases[] = {
        {"", "5", "Snapshot", "Name Required", IDE_SNAP_NAME},
        {"A", "0", "Snapshot Interval", "Value must be between 1 and 255", IDE_SNAP_COUNT},
        {"A", "256", "Snapshot Interval", "Value must be between 1 and 255", IDE_SNAP_COUNT},
        {"A", "", "Snapshot Interval", "Value must be between 1 and 255", IDE_SNAP_COUNT},
        {"A", "1", nullptr, nullptr, 0},
        {"B", "255", nullptr, nullptr, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Name) + "/" + c.Count);
        Balloons.Clear();
        AddNew(c.Name, c.Count);
        if (c.Title != nullptr) {
            Balloons.ExpectOnlyError(Item(c.Control), c.Title, c.Text);
            Press(*Dialog, IDB_SNAP_CANCEL_EDIT);
        } else {
            EXPECT_TRUE(Balloons.Calls().empty());
        }
    }
    EXPECT_EQ(ListEntries(Item(IDL_SNAP_LIST)), (std::vector<std::string>{"A", "B"}));
}

// After Delete the entry at the old place is selected, the last one when
// the last went, none when the only one went.
TEST_F(SnapshotMgrDialogTest, DeleteSelectsTheNext)
{
    const struct {
        int Count;
        int Deleted;
        int Selected;
    } cases[] = {{3, 0, 0}, {3, 1, 1}, {3, 2, 1}, {1, 0, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Deleted);
        Manager.DeleteAll();
        for (int i = 0; i < c.Count; ++i)
            Give((L"S" + std::to_wstring(i)).c_str());
        Open();
        Select(c.Deleted);
        MessageBoxRecorder boxes({IDYES});
        Press(*Dialog, IDB_SNAP_DELETE);
        ASSERT_EQ(boxes.Calls().size(), 1u);
        EXPECT_EQ(Narrow(boxes.Calls()[0].Text),
                  "Are you sure you want to delete\n\"S" + std::to_string(c.Deleted) + "\"?");
        EXPECT_EQ(Narrow(boxes.Calls()[0].Caption), "Confirm Delete");
        EXPECT_EQ(int(ListEntries(Item(IDL_SNAP_LIST)).size()), c.Count - 1);
        EXPECT_EQ(Selected(), c.Selected);
        EXPECT_EQ(Enabled(IDB_SNAP_DELETE), c.Count > 1);
        Dialog->Destroy(IDCANCEL);
    }
}

// Ten snapshots are the most: New on ten says so and starts nothing. A
// new snapshot takes the lowest id no listed one holds, and OK leaves the
// manager's ids exactly those of the kept snapshots.
TEST_F(SnapshotMgrDialogTest, TenAtMostAndTheIdsKept)
{
    for (int i = 0; i < 10; ++i)
        Give((L"S" + std::to_wstring(i)).c_str());
    Open();
    {
        MessageBoxRecorder boxes;
        Press(*Dialog, IDB_SNAP_NEW);
        ASSERT_EQ(boxes.Calls().size(), 1u);
        EXPECT_EQ(Narrow(boxes.Calls()[0].Text), "No more than 10 Snapshots can be configured.");
        EXPECT_EQ(Narrow(boxes.Calls()[0].Caption), "Cannot Add");
        EXPECT_NE(boxes.Calls()[0].Flags & MB_ICONSTOP, 0u);
        EXPECT_FALSE(Enabled(IDE_SNAP_NAME));
    }
    for (const int entry : {3, 0}) {
        Select(entry);
        MessageBoxRecorder boxes({IDYES});
        Press(*Dialog, IDB_SNAP_DELETE);
    }
    AddNew("New");
    ASSERT_TRUE(Ok());
    EXPECT_EQ(Manager.GetCount(), 9);
    std::vector<int> ids;
    Manager.ForEach(
        [](TSnapshotDO* snapshot, void* user) {
            static_cast<std::vector<int>*>(user)->push_back(snapshot->GetSnapshotId());
        },
        &ids);
    // S0 and S3 (ids 0 and 3) went; the new one took 0.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<int>{0, 1, 2, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(Manager.NextId(), 3);
    EXPECT_EQ(Manager.NextId(), TSnapshotDOMgr::NoId);
}

// The dialog keeps its edits in its list until OK fills the manager: it
// says it holds edits from the first change of the list (a selection is
// none) until its OK.
TEST_F(SnapshotMgrDialogTest, EditsAreHeldInTheListUntilOk)
{
    Give(L"Alpha");
    Give(L"Beta");
    for (const bool added : {false, true}) {
        SCOPED_TRACE(added ? "added" : "deleted");
        Open();
        EXPECT_FALSE(Dialog->HoldsUnlistedEdits());
        Select(0);
        EXPECT_FALSE(Dialog->HoldsUnlistedEdits()) << "a selection is no edit";
        if (added) {
            AddNew("Gamma");
        } else {
            const MessageBoxRecorder boxes({IDYES});
            Press(*Dialog, IDB_SNAP_DELETE);
        }
        EXPECT_TRUE(Dialog->HoldsUnlistedEdits());
        Dialog->Destroy(IDCANCEL);
        EXPECT_EQ(Manager.GetCount(), 2) << "Cancel kept the edit";
    }
}

// Find Tag's dialog for snapshots: made on its copy of the manager, it
// shows the snapshot of the id found, selected and being modified.
TEST_F(SnapshotMgrDialogTest, FindTagOpensItOnTheFoundSnapshot)
{
    Give(L"Alpha");
    Give(L"Beta");
    TSnapshotMgrDialog::RegisterWithFindTag();
    const TFindListDialogFactory& make = FindListDialogFactory(TFindListKind::Snapshots);
    ASSERT_TRUE(make);
    const std::unique_ptr<TFindListDialog> found = make(nullptr, Manager);
    ASSERT_NE(found, nullptr);
    found->SelectItem(1);
    auto& dialog = dynamic_cast<TSnapshotMgrDialog&>(*found);
    EXPECT_EQ(ItemText(dialog, IDE_SNAP_NAME), "Beta");
    EXPECT_EQ(ItemText(dialog, IDB_SNAP_COMMIT), "Modify");
    EXPECT_TRUE(found->IsOpen());
    bool accepted = false;
    found->OnAccepted([&accepted] { accepted = true; });
    Press(dialog, IDCANCEL);
    EXPECT_FALSE(found->IsOpen());
    EXPECT_FALSE(accepted);
    SetFindListDialogFactory(TFindListKind::Snapshots, nullptr);
}
