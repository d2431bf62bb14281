// The Windows editor on real draw windows, driven as the user drives it:
// the attribute's windows in their stored order beside the project's other
// windows, sorted; Insert, Append, Remove and New Action moving and
// changing entries; the All Others rule shown and stored both ways; closed
// mode fixing the rule; entries whose window is gone dropped; and the open
// attribute list told of the user's changes.

#include "dialogs/dynattr/DynAttrPopWindowDialog.h"

#include "dialogs/dynattr/GraphicDynamicAttributesDlg.h"
#include "dynattr/DynAttrPopWindow.h"
#include "dynattr/PopWindowItem.h"
#include "project/Drawings.h"
#include "resources/dialogs/dynattr/DynAttrPopWindowDialogIds.h"

#include "support/DeletedEntryCounter.h"
#include "support/DialogDriving.h"
#include "support/ScopedSingleton.h"
#include "support/WindowPropertiesFor.h"

#include "dialogs/dynattr/AttributeRecordTesting.h"
#include "dialogs/dynattr/PageHost.h"
#include "dialogs/tags/AttributeDialogTesting.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <utility>
#include <vector>

using testing_support::Click;
using testing_support::ExpectRecordRoundTrip;
using testing_support::IsShown;
using testing_support::ListEntries;
using testing_support::OwnerRecorder;
using testing_support::PageHost;
using testing_support::Press;
using testing_support::ScopedSingleton;
using testing_support::TextOf;
using testing_support::WindowPropertiesFor;

namespace {

using TPopEntries = std::vector<std::pair<std::uint32_t, int>>;

// A hidden draw window of the project with its name and id.
TMMIDrawWindow* NewPopTestWindow(const wchar_t* name, int id, bool created = true)
{
    auto* window = new TMMIDrawWindow(nullptr, WindowPropertiesFor(name, id).get());
    // The style has to be set before Create. WS_POPUP lets the window exist without a parent,
    // which is passed as nullptr above, and since WS_VISIBLE is not among the bits nothing appears
    // on screen during the tests.
    window->Attr().Style = WS_POPUP;
    // With created false the object still joins the project's drawings but has no window handle,
    // the state that the entry with id 5 relies on further down.
    if (created) {
        EXPECT_TRUE(window->Create());
    }
    return window;
}

// Windows Alarms (3), Boiler (2), Pumps (1) and Valves (4).
class WindowsEditor : public testing::Test {
  protected:
    // The windows go in out of alphabetical order, so a list that reads Alarms, Boiler, Pumps,
    // Valves can only have been sorted by the dialog. The order added also fixes the positions:
    // Boiler is the second one, which a later test deletes by index.
    WindowsEditor()
    {
        for (const auto& [name, id] : {std::pair{L"Pumps", 1}, std::pair{L"Boiler", 2},
                                       std::pair{L"Alarms", 3}, std::pair{L"Valves", 4}})
            Windows.Add(NewPopTestWindow(name, id));
    }

    static HWND Item(const TDynAttrPopWindowDialog& dialog, int id)
    {
        return GetDlgItem(dialog.GetHandle(), id);
    }
    static bool Enabled(const TDynAttrPopWindowDialog& dialog, int id)
    {
        return IsWindowEnabled(Item(dialog, id)) != FALSE;
    }
    // Selects entries of a list as clicks would, each told to the dialog.
    static void SelectEntries(const TDynAttrPopWindowDialog& dialog, int list,
                              const std::vector<std::string>& texts)
    {
        // Each text must be the whole entry. In the affected list that includes the action and a
        // tab, as in "Close\tBoiler", so a text goes stale as soon as the entry's action changes.
        for (const std::string& text : texts) {
            const LRESULT entry = SendMessageA(Item(dialog, list), LB_FINDSTRINGEXACT, WPARAM(-1),
                                               LPARAM(text.c_str()));
            // A failed assertion here leaves only this helper, not the calling test, so the
            // remaining texts stay unselected and the test's own checks run on.
            ASSERT_GE(entry, 0) << text;
            // LB_SETSEL adds to a multiple selection without clearing what was selected before.
            // Tests that need a single entry selected must deselect the others first.
            SendMessageA(Item(dialog, list), LB_SETSEL, TRUE, entry);
            // Windows sends no LBN_SELCHANGE for a selection made by message, so it is sent by
            // hand; otherwise the dialog would not update its buttons. One goes out per text,
            // which matters where notifications to the open list are counted.
            SendMessageA(dialog.GetHandle(), WM_COMMAND, MAKEWPARAM(list, LBN_SELCHANGE),
                         LPARAM(Item(dialog, list)));
        }
    }
    static std::vector<std::string> SelectedAffected(const TDynAttrPopWindowDialog& dialog)
    {
        const std::vector<std::string> all = ListEntries(Item(dialog, IDL_POPWIN_AFFECTED));
        std::vector<std::string> selected;
        // LB_GETSEL gives a positive value for a selected entry, 0 for an unselected one and
        // LB_ERR, which is negative, on failure; the test for more than 0 keeps only the first.
        for (std::size_t entry = 0; entry < all.size(); ++entry)
            if (SendMessageA(Item(dialog, IDL_POPWIN_AFFECTED), LB_GETSEL, entry, 0) > 0)
                selected.push_back(all[entry]);
        return selected;
    }
    // Turns the attribute into (window id, action) pairs in stored order, so a single comparison
    // checks membership, order and actions together.
    static TPopEntries EntriesOf(const TDynAttrPopWindow& attr)
    {
        TPopEntries entries;
        for (int index = 0; index < attr.GetItemCount(); ++index)
            entries.emplace_back(attr.ItemAt(index)->windowId, attr.ItemAt(index)->action);
        return entries;
    }
    // Appends to whatever the attribute already holds, so it can be called twice on one attribute.
    // The new items are handed over to the attribute; nothing here deletes them.
    static void Store(TDynAttrPopWindow& attr, const TPopEntries& entries)
    {
        for (const auto& [id, action] : entries)
            attr.AddItem(new TPopWindowItem(id, action));
    }

    // The dialogs are locals of each test body and are destroyed before these members, so the
    // drawings and the owner outlive every dialog that was given them.
    TDrawings Windows;
    OwnerRecorder Owner;
};

TEST_F(WindowsEditor, OpensInTheStoredOrderAndOkKeepsIt)
{
    TDynAttrPopWindow attr;
    Store(attr, {{4, WindowOpen}, {2, WindowClose}, {9, WindowOpen}, {1, 7}});
    TDynAttrPopWindowDialog dialog(&Owner, attr, Windows, false);
    ASSERT_TRUE(dialog.Create());
    EXPECT_EQ(TextOf(dialog.GetHandle()), "Pop Window");
    // Three of the four windows already have entries, so only Alarms is left to offer; a window is
    // in one list or the other, not both.
    EXPECT_EQ(ListEntries(Item(dialog, IDL_POPWIN_WINDOWS)), (std::vector<std::string>{"Alarms"}));
    EXPECT_EQ(ListEntries(Item(dialog, IDL_POPWIN_AFFECTED)),
              (std::vector<std::string>{"Open\tValves", "Close\tBoiler", "???\tPumps"}))
        << "the entry of window 9, which the project lacks, is dropped";
    EXPECT_TRUE(SelectedAffected(dialog).empty());
    EXPECT_EQ(IsDlgButtonChecked(dialog.GetHandle(), IDR_POPWIN_DEFAULT_OPEN), BST_CHECKED);
    Press(dialog, IDOK);
    EXPECT_FALSE(dialog.IsWindow());
    EXPECT_EQ(EntriesOf(attr), (TPopEntries{{4, WindowOpen}, {2, WindowClose}, {1, 7}}));
    ExpectRecordRoundTrip(attr);
}

// A window that has no window handle is not found either: its entry goes.
TEST_F(WindowsEditor, AWindowTheProjectNoLongerShowsLeavesTheAttributeAtOk)
{
    Windows.Add(NewPopTestWindow(L"Unborn", 5, false));
    TDynAttrPopWindow attr;
    Store(attr, {{5, WindowOpen}, {1, WindowClose}});
    // Unborn was added at the end, so index 1 is still Boiler, id 2. The entry stored for id 2 on
    // the next line therefore refers to a window that has left the project.
    Windows.Delete(Windows.At(1));
    Store(attr, {{2, WindowIconify}});
    TDynAttrPopWindowDialog dialog(&Owner, attr, Windows, false);
    ASSERT_TRUE(dialog.Create());
    Press(dialog, IDOK);
    // Of the ids 5, 1 and 2, only 1 still has a window with a handle, so OK writes back that
    // single entry.
    EXPECT_EQ(EntriesOf(attr), (TPopEntries{{1, WindowClose}}));
}

TEST_F(WindowsEditor, WithoutWindowsNothingMovesAndTheRuleIsStoredFromTheRadios)
{
    TDrawings none;
    TDynAttrPopWindow attr;
    // A rule other than No Change is stored first, to show that OK reads the radios even while
    // they are greyed: Iconify survives, and the untouched closed rule is stored as No Change.
    attr.othersIfOpen = WindowIconify;
    TDynAttrPopWindowDialog dialog(&Owner, attr, none, false);
    ASSERT_TRUE(dialog.Create());
    for (const int id :
         {IDB_POPWIN_INSERT, IDB_POPWIN_APPEND, IDB_POPWIN_REMOVE_ALL, IDB_POPWIN_REMOVE_SELECTED,
          IDB_POPWIN_NEW_OPEN, IDB_POPWIN_DESELECT_ALL, IDR_POPWIN_OPEN_NO_CHANGE,
          IDR_POPWIN_CLOSED_ICONIFY, IDT_POPWIN_ALL_OTHERS})
        EXPECT_FALSE(Enabled(dialog, id)) << id;
    Press(dialog, IDOK);
    EXPECT_EQ(attr.GetItemCount(), 0);
    EXPECT_EQ(attr.othersIfOpen, WindowIconify);
    EXPECT_EQ(attr.othersIfClosed, WindowNoChange);
}

TEST_F(WindowsEditor, InsertPutsTheSelectedWindowsAboveTheSelectedEntryInListOrder)
{
    TDynAttrPopWindow attr;
    Store(attr, {{4, WindowOpen}, {2, WindowClose}});
    TDynAttrPopWindowDialog dialog(&Owner, attr, Windows, false);
    ASSERT_TRUE(dialog.Create());
    // Pumps is selected before Alarms on purpose of order: the entries below still arrive as
    // Alarms, Pumps, because the position in the list decides and not the order of the clicks.
    SelectEntries(dialog, IDL_POPWIN_WINDOWS, {"Pumps", "Alarms"});
    EXPECT_TRUE(Enabled(dialog, IDB_POPWIN_APPEND));
    // Insert needs a selection in both lists, since the affected entry marks the place; Append
    // needs only selected windows.
    EXPECT_FALSE(Enabled(dialog, IDB_POPWIN_INSERT)) << "no affected entry selected";
    SelectEntries(dialog, IDL_POPWIN_AFFECTED, {"Close\tBoiler"});
    EXPECT_TRUE(Enabled(dialog, IDB_POPWIN_INSERT));
    // The default action is read when windows are moved, so it must be chosen before Insert. It
    // applies to the arriving entries only: Valves stays Open and Boiler stays Close.
    Click(Item(dialog, IDR_POPWIN_DEFAULT_ICONIFY));
    Press(dialog, IDB_POPWIN_INSERT);
    EXPECT_TRUE(ListEntries(Item(dialog, IDL_POPWIN_WINDOWS)).empty());
    EXPECT_EQ(ListEntries(Item(dialog, IDL_POPWIN_AFFECTED)),
              (std::vector<std::string>{"Open\tValves", "Iconify\tAlarms", "Iconify\tPumps",
                                        "Close\tBoiler"}));
    // The inserted entries join the selection and Boiler, which marked the place, keeps its own.
    EXPECT_EQ(SelectedAffected(dialog),
              (std::vector<std::string>{"Iconify\tAlarms", "Iconify\tPumps", "Close\tBoiler"}));
    // The windows list is now empty, so although affected entries are still selected there is
    // nothing left to insert.
    EXPECT_FALSE(Enabled(dialog, IDB_POPWIN_INSERT));
    Press(dialog, IDOK);
    EXPECT_EQ(
        EntriesOf(attr),
        (TPopEntries{{4, WindowOpen}, {3, WindowIconify}, {1, WindowIconify}, {2, WindowClose}}));
}

TEST_F(WindowsEditor, AppendRemoveAndNewActionMoveAndChangeEntries)
{
    TDynAttrPopWindow attr;
    Store(attr, {{4, WindowOpen}});
    TDynAttrPopWindowDialog dialog(&Owner, attr, Windows, false);
    ASSERT_TRUE(dialog.Create());
    // Valves is selected in advance to show that Append drops the earlier selection; afterwards
    // only the two new entries are selected.
    SelectEntries(dialog, IDL_POPWIN_AFFECTED, {"Open\tValves"});
    SelectEntries(dialog, IDL_POPWIN_WINDOWS, {"Pumps", "Boiler"});
    Click(Item(dialog, IDR_POPWIN_DEFAULT_CLOSE));
    Press(dialog, IDB_POPWIN_APPEND);
    EXPECT_EQ(ListEntries(Item(dialog, IDL_POPWIN_AFFECTED)),
              (std::vector<std::string>{"Open\tValves", "Close\tBoiler", "Close\tPumps"}));
    EXPECT_EQ(SelectedAffected(dialog),
              (std::vector<std::string>{"Close\tBoiler", "Close\tPumps"}));
    EXPECT_EQ(ListEntries(Item(dialog, IDL_POPWIN_WINDOWS)), (std::vector<std::string>{"Alarms"}));

    // New Action works on the selection left by Append, so Boiler and Pumps become Iconify while
    // Valves keeps Open. The entries stay selected under their new texts.
    Press(dialog, IDB_POPWIN_NEW_ICONIFY);
    EXPECT_EQ(ListEntries(Item(dialog, IDL_POPWIN_AFFECTED)),
              (std::vector<std::string>{"Open\tValves", "Iconify\tBoiler", "Iconify\tPumps"}));
    EXPECT_EQ(SelectedAffected(dialog),
              (std::vector<std::string>{"Iconify\tBoiler", "Iconify\tPumps"}));

    // SelectEntries only adds to a selection. Without this step Remove Selected would take Boiler
    // and Pumps along with Valves.
    Press(dialog, IDB_POPWIN_DESELECT_ALL);
    EXPECT_TRUE(SelectedAffected(dialog).empty());
    EXPECT_FALSE(Enabled(dialog, IDB_POPWIN_REMOVE_SELECTED));
    SelectEntries(dialog, IDL_POPWIN_AFFECTED, {"Open\tValves"});
    Press(dialog, IDB_POPWIN_REMOVE_SELECTED);
    EXPECT_EQ(ListEntries(Item(dialog, IDL_POPWIN_WINDOWS)),
              (std::vector<std::string>{"Alarms", "Valves"}))
        << "back into its sorted place";
    Press(dialog, IDOK);
    EXPECT_EQ(EntriesOf(attr), (TPopEntries{{2, WindowIconify}, {1, WindowIconify}}));

    // A second dialog on the same attribute starts from what the first one stored, Boiler and
    // Pumps, so Remove All has two entries to move back.
    TDynAttrPopWindowDialog again(&Owner, attr, Windows, false);
    ASSERT_TRUE(again.Create());
    Press(again, IDB_POPWIN_REMOVE_ALL);
    EXPECT_EQ(ListEntries(Item(again, IDL_POPWIN_WINDOWS)),
              (std::vector<std::string>{"Alarms", "Boiler", "Pumps", "Valves"}));
    EXPECT_FALSE(Enabled(again, IDB_POPWIN_REMOVE_ALL));
    Press(again, IDOK);
    EXPECT_EQ(attr.GetItemCount(), 0);
}

// Each case: the stored rule (if open, if closed, if iconified), the radios
// it shows; a click on a radio and what OK then stores.
TEST_F(WindowsEditor, TheAllOthersRuleShowsAndStoresBothWays)
{
    // The columns run: stored rule, radios shown, radio clicked (0 for no click), rule stored by
    // OK. In the fourth row no value has a radio of its own: 7 is unknown, a closed window cannot
    // be closed nor an iconified one iconified. Each shows as No Change and is stored as 0. In the
    // last three rows a click changes its own group and leaves the other two at 0.
    const struct {
        int Open, Closed, Iconified;
        int OpenRadio, ClosedRadio, IconifiedRadio;
        int Clicked;
        int StoredOpen, StoredClosed, StoredIconified;
    } cases[] = {
        {0, 0, 0, IDR_POPWIN_OPEN_NO_CHANGE, IDR_POPWIN_CLOSED_NO_CHANGE,
         IDR_POPWIN_ICONIFIED_NO_CHANGE, 0, 0, 0, 0},
        {WindowClose, WindowOpen, WindowOpen, IDR_POPWIN_OPEN_CLOSE, IDR_POPWIN_CLOSED_OPEN,
         IDR_POPWIN_ICONIFIED_OPEN, 0, WindowClose, WindowOpen, WindowOpen},
        {WindowIconify, WindowIconify, WindowClose, IDR_POPWIN_OPEN_ICONIFY,
         IDR_POPWIN_CLOSED_ICONIFY, IDR_POPWIN_ICONIFIED_CLOSE, 0, WindowIconify, WindowIconify,
         WindowClose},
        {7, WindowClose, WindowIconify, IDR_POPWIN_OPEN_NO_CHANGE, IDR_POPWIN_CLOSED_NO_CHANGE,
         IDR_POPWIN_ICONIFIED_NO_CHANGE, 0, 0, 0, 0},
        {0, 0, 0, IDR_POPWIN_OPEN_NO_CHANGE, IDR_POPWIN_CLOSED_NO_CHANGE,
         IDR_POPWIN_ICONIFIED_NO_CHANGE, IDR_POPWIN_OPEN_CLOSE, WindowClose, 0, 0},
        {0, 0, 0, IDR_POPWIN_OPEN_NO_CHANGE, IDR_POPWIN_CLOSED_NO_CHANGE,
         IDR_POPWIN_ICONIFIED_NO_CHANGE, IDR_POPWIN_CLOSED_ICONIFY, 0, WindowIconify, 0},
        {0, 0, 0, IDR_POPWIN_OPEN_NO_CHANGE, IDR_POPWIN_CLOSED_NO_CHANGE,
         IDR_POPWIN_ICONIFIED_NO_CHANGE, IDR_POPWIN_ICONIFIED_CLOSE, 0, 0, WindowClose},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Open << c.Closed << c.Iconified << " " << c.Clicked);
        TDynAttrPopWindow attr;
        // One entry leaves three windows in the other list. With both lists filled the rule radios
        // are enabled, which the click below depends on, as a greyed button ignores it.
        Store(attr, {{1, WindowOpen}});
        attr.othersIfOpen = c.Open;
        attr.othersIfClosed = c.Closed;
        attr.othersIfIconified = c.Iconified;
        TDynAttrPopWindowDialog dialog(&Owner, attr, Windows, false);
        ASSERT_TRUE(dialog.Create());
        for (const int radio : {c.OpenRadio, c.ClosedRadio, c.IconifiedRadio})
            EXPECT_EQ(IsDlgButtonChecked(dialog.GetHandle(), radio), BST_CHECKED) << radio;
        EXPECT_TRUE(Enabled(dialog, IDR_POPWIN_OPEN_CLOSE)) << "both lists hold windows";
        if (c.Clicked != 0)
            Click(Item(dialog, c.Clicked));
        Press(dialog, IDOK);
        EXPECT_EQ(attr.othersIfOpen, c.StoredOpen);
        EXPECT_EQ(attr.othersIfClosed, c.StoredClosed);
        EXPECT_EQ(attr.othersIfIconified, c.StoredIconified);
        ExpectRecordRoundTrip(attr);
    }
}

TEST_F(WindowsEditor, ClosedModeClosesEveryOtherWindowAndHidesTheChoices)
{
    TDynAttrPopWindow attr;
    // All three stored values differ from what closed mode writes, so the checks after OK show
    // that the rule was replaced and not just kept.
    attr.othersIfOpen = WindowIconify;
    attr.othersIfClosed = WindowOpen;
    attr.othersIfIconified = WindowOpen;
    TDynAttrPopWindowDialog dialog(&Owner, attr, Windows, true);
    ASSERT_TRUE(dialog.Create());
    EXPECT_EQ(TextOf(Item(dialog, IDG_POPWIN_ALL_OTHERS)), "All Others: Closed");
    // The loop relies on the radio ids being consecutive from the first to the last; an id placed
    // between them that belongs to a visible control would fail here.
    for (int id = IDR_POPWIN_OPEN_NO_CHANGE; id <= IDR_POPWIN_CLOSED_ICONIFY; ++id)
        EXPECT_FALSE(IsShown(Item(dialog, id))) << id;
    for (const int id : {IDG_POPWIN_IF_OPEN, IDG_POPWIN_IF_ICONIFIED, IDG_POPWIN_IF_CLOSED})
        EXPECT_FALSE(IsShown(Item(dialog, id))) << id;
    // This move fills both lists, which in the other mode enables the rule radios. Here they must
    // stay disabled.
    SelectEntries(dialog, IDL_POPWIN_WINDOWS, {"Pumps"});
    Press(dialog, IDB_POPWIN_APPEND);
    EXPECT_FALSE(Enabled(dialog, IDR_POPWIN_OPEN_CLOSE)) << "left as set-up left it";
    Press(dialog, IDOK);
    EXPECT_EQ(EntriesOf(attr), (TPopEntries{{1, WindowOpen}}));
    EXPECT_EQ(attr.othersIfOpen, WindowClose);
    EXPECT_EQ(attr.othersIfIconified, WindowClose);
    // For a window that is already closed the fixed rule is No Change, while open and iconified
    // ones get Close.
    EXPECT_EQ(attr.othersIfClosed, WindowNoChange);
}

// Selections and rule clicks mark the list modified; the moves only ask it
// to refresh the row.
TEST_F(WindowsEditor, ThePageTellsTheOpenListOfTheUsersChanges)
{
    OwnerRecorder list{20};
    // Declared after the recorder, so it is destroyed first and the recorder is still alive while
    // it is the open list.
    ScopedSingleton<TAttributeListOwner, OpenAttributeList, SetOpenAttributeList> open(list);
    TDynAttrPopWindow attr;
    Store(attr, {{1, WindowOpen}});
    PageHost host;
    TDynAttrPopWindowDialog page(&host, attr, Windows, false);
    ASSERT_TRUE(page.CreateWithStyle(GraphicDynamicAttributesDlg::PageStyle));
    // Filling the lists and checking the radios during creation must not count as changes by the
    // user.
    EXPECT_EQ(list.Modified, 0);
    EXPECT_TRUE(list.Refreshed.empty());
    SelectEntries(page, IDL_POPWIN_WINDOWS, {"Boiler"});
    EXPECT_EQ(list.Modified, 1);
    Press(page, IDB_POPWIN_APPEND);
    EXPECT_EQ(list.Modified, 1);
    // A single Append asks for two refreshes, both for row 20, and leaves the modified count at 1.
    EXPECT_EQ(list.Refreshed, (std::vector<int>{20, 20}));
    Click(Item(page, IDR_POPWIN_CLOSED_OPEN));
    EXPECT_EQ(list.Modified, 2);
    EXPECT_EQ(EntriesOf(attr), (TPopEntries{{1, WindowOpen}})) << "nothing stored before apply";
    page.Destroy(IDCANCEL);
}

TEST_F(WindowsEditor, HelpFollowsTheControl)
{
    TDynAttrPopWindow attr;
    // The dialog is never created: the help context comes from the control id alone and needs no
    // window. Ids outside the three groups, including OK and -1, get 104453.
    const TDynAttrPopWindowDialog dialog(&Owner, attr, Windows, false);
    const std::pair<int, int> cases[] = {{IDL_POPWIN_WINDOWS, 104450},
                                         {IDB_POPWIN_INSERT, 104450},
                                         {IDR_POPWIN_DEFAULT_ICONIFY, 104450},
                                         {IDL_POPWIN_AFFECTED, 104451},
                                         {IDB_POPWIN_REMOVE_ALL, 104451},
                                         {IDB_POPWIN_NEW_ICONIFY, 104451},
                                         {IDR_POPWIN_OPEN_NO_CHANGE, 104452},
                                         {IDR_POPWIN_CLOSED_ICONIFY, 104452},
                                         {IDB_POPWIN_DESELECT_ALL, 104453},
                                         {IDOK, 104453},
                                         {-1, 104453}};
    for (const auto& [control, context] : cases)
        EXPECT_EQ(dialog.GetHelpContextId(control), context) << control;
}

// Closing clears both lists' window ids first: neither has an entry to
// tell the dialog of as it goes.
TEST_F(WindowsEditor, ClosingLeavesTheListsNoEntryToTell)
{
    TDynAttrPopWindow attr;
    Store(attr, {{4, WindowOpen}, {2, WindowClose}});
    TDynAttrPopWindowDialog dialog(&Owner, attr, Windows, false);
    ASSERT_TRUE(dialog.Create());
    // Both lists must hold entries beforehand, or the count of zero at the end would prove
    // nothing.
    ASSERT_EQ(ListEntries(Item(dialog, IDL_POPWIN_WINDOWS)).size(), 2u);
    ASSERT_EQ(ListEntries(Item(dialog, IDL_POPWIN_AFFECTED)).size(), 2u);
    // The counter needs the dialog's live handle, so it is set up after Create and before Destroy.
    const testing_support::DeletedEntryCounter deleted(dialog.GetHandle());
    dialog.Destroy();
    EXPECT_EQ(deleted.Entries(), 0);
}

} // namespace
