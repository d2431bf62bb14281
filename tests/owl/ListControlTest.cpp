// List boxes, combo boxes, list views and tree views: the wrappers' answers
// where Win32's own are odd (errors for "none", selections of multiple-
// selection lists, texts longer than a first buffer), and the text limits
// the controls are made with.

#include "ControlsTestIds.h"

#include "owl/ComboBox.h"
#include "owl/Dialog.h"
#include "owl/ListBox.h"
#include "owl/ListViewCtrl.h"
#include "owl/Static.h"
#include "owl/TreeViewCtrl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The wrappers are made before their windows exist and are joined to the dialog's controls when
// SetUp creates it. Dialog must stay the first member, since the others take its address as their
// parent and have to be destroyed before it.
class Lists : public ::testing::Test {
  protected:
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs on controls without
    // windows.
    void SetUp() override { ASSERT_TRUE(Dialog.Create()); }

    // Pump, Pumping, Tank: added unsorted, with item data 10, 20, 30.
    static void Fill(owl::TListControl& list)
    {
        // The indexes rely on lists that don't sort. A failed assertion leaves this helper but not
        // the test that called it.
        int data = 10;
        for (const char* text : {"Pump", "Pumping", "Tank"}) {
            const int index = list.AddString(text);
            ASSERT_GE(index, 0);
            list.SetItemData(index, data);
            data += 10;
        }
    }

    owl::TDialog Dialog{nullptr, IDD_CTL_LISTS};
    // The 9 counts the terminator, so the edit field takes 8 characters.
    owl::TComboBox Combo{&Dialog, IDC_CTL_COMBO, 9};
    owl::TComboBox DropList{&Dialog, IDC_CTL_DROPLIST};
    owl::TListBox Single{&Dialog, IDL_CTL_SINGLE};
    owl::TListBox Multi{&Dialog, IDL_CTL_MULTI};
    owl::TListViewCtrl View{&Dialog, IDL_CTL_VIEW};
    owl::TTreeViewCtrl Tree{&Dialog, IDC_CTL_TREE};
    // Room for ten characters and the terminator, which is exactly the length of "Minimum: 0".
    owl::TStatic Label{&Dialog, IDT_CTL_LABEL, 11};
};

} // namespace

// The same questions to a list box and to a combo box get the same answers.
TEST_F(Lists, ListAndComboAnswerAlike)
{
    // The element type is spelled out because the two addresses have different types and share
    // just the base class.
    for (owl::TListControl* list : std::vector<owl::TListControl*>{&Single, &Combo}) {
        SCOPED_TRACE(list == &Single ? "list box" : "combo box");
        Fill(*list);
        EXPECT_EQ(list->InsertString("Valve", -1), 3) << "-1 appends";
        EXPECT_EQ(list->GetCount(), 4);
        EXPECT_EQ(list->FindString("pum"), 0) << "prefix, not minding case";
        // The search begins behind the start index: from 0 it meets "Pumping" first, and from 1 it
        // passes "Tank" and comes round to "Pump".
        EXPECT_EQ(list->FindString("pum", 0), 1) << "after the start index";
        EXPECT_EQ(list->FindString("pum", 1), 0) << "wrapping round";
        EXPECT_EQ(list->FindString("Boiler"), -1);
        EXPECT_EQ(list->FindStringExact("PUMP"), 0);
        EXPECT_EQ(list->FindStringExact("Pum"), -1);
        EXPECT_EQ(list->GetString(2), "Tank");
        // An index past the end gives an empty text or -1 rather than an error to handle, so an
        // item whose data is -1 can't be told from a missing one.
        EXPECT_EQ(list->GetString(9), "");
        EXPECT_EQ(list->GetStringLen(9), -1);
        EXPECT_EQ(list->GetItemData(1), 20);
        EXPECT_EQ(list->GetItemData(9), -1);
        EXPECT_FALSE(list->SetItemData(9, 5));

        EXPECT_EQ(list->GetSelIndex(), -1);
        EXPECT_TRUE(list->SetSelIndex(2));
        EXPECT_EQ(list->GetSelIndex(), 2);
        EXPECT_FALSE(list->SetSelIndex(9));
        // Win32 answers with its error value even when clearing succeeds, so the wrapper has to
        // tell this case from a bad index such as 9.
        EXPECT_TRUE(list->SetSelIndex(-1)) << "clearing is no failure";
        EXPECT_EQ(list->GetSelIndex(), -1);

        EXPECT_EQ(list->SetSelString("tan"), 2);
        EXPECT_EQ(list->GetSelIndex(), 2);
        EXPECT_EQ(list->SetSelString("Boiler"), -1);
        EXPECT_EQ(list->GetSelIndex(), 2) << "no match leaves the selection";

        // The answer is the number of entries left, three of four, not the index removed.
        EXPECT_EQ(list->DeleteString(0), 3);
        EXPECT_LT(list->DeleteString(9), 0);
        list->ClearList();
        EXPECT_EQ(list->GetCount(), 0);
    }
}

TEST_F(Lists, SingleSelectionListCountsItsSelection)
{
    Fill(Single);
    // Win32 answers a selection count with an error on a single-selection list, so the wrapper
    // derives 0 or 1 from the selected index.
    EXPECT_EQ(Single.GetSelCount(), 0);
    EXPECT_TRUE(Single.GetSelIndexes().empty());
    Single.SetSelIndex(1);
    EXPECT_EQ(Single.GetSelCount(), 1);
    EXPECT_EQ(Single.GetSelIndexes(), std::vector<int>{1});
    EXPECT_FALSE(Single.SetSel(0, true)) << "only for multiple selection";
}

TEST_F(Lists, MultipleSelectionListAnswersItsFirstSelectedEntry)
{
    Fill(Multi);
    Multi.AddString("Valve");
    // For a multiple-selection list Win32's current selection is the entry with the focus,
    // selected or not. The wrapper looks for the first entry that is really selected.
    EXPECT_EQ(Multi.GetSelIndex(), -1) << "not the focused entry";
    EXPECT_TRUE(Multi.SetSel(3, true));
    EXPECT_TRUE(Multi.SetSel(1, true));
    EXPECT_EQ(Multi.GetSelCount(), 2);
    // The entries come in list order, although 3 was selected before 1.
    EXPECT_EQ(Multi.GetSelIndexes(), (std::vector<int>{1, 3}));
    EXPECT_EQ(Multi.GetSelIndex(), 1);
    EXPECT_TRUE(Multi.GetSel(3));
    EXPECT_FALSE(Multi.GetSel(0));

    EXPECT_TRUE(Multi.SetSelIndex(2));
    EXPECT_EQ(Multi.GetSelIndexes(), std::vector<int>{2}) << "selects that entry alone";
    // The bad index is refused without clearing the selection of entry 2.
    EXPECT_FALSE(Multi.SetSelIndex(9));
    EXPECT_EQ(Multi.GetSelIndexes(), std::vector<int>{2});
    EXPECT_TRUE(Multi.SetSelIndex(-1));
    EXPECT_EQ(Multi.GetSelCount(), 0);
    // The same -1 means opposite things: SetSelIndex clears the selection with it, while SetSel
    // applies the state to every entry.
    EXPECT_TRUE(Multi.SetSel(-1, true));
    EXPECT_EQ(Multi.GetSelCount(), 4);
}

TEST_F(Lists, ComboEditFieldAndDropDownList)
{
    Fill(Combo);
    // The prefix "pumpi" passes over "Pump" and selects the second entry.
    Combo.SetSelString("pumpi");
    EXPECT_EQ(Combo.GetText(), "Pumping") << "the edit field shows the whole entry";
    // An end of -1 reaches to the end of the text, so the selection in "Pumping" is 2 to 7.
    EXPECT_TRUE(Combo.SetEditSel(2, -1));
    int start = -1;
    int end = -1;
    ASSERT_TRUE(Combo.GetEditSel(start, end));
    EXPECT_EQ(start, 2);
    EXPECT_EQ(end, 7);

    COMBOBOXINFO info = {};
    info.cbSize = sizeof info;
    ASSERT_TRUE(GetComboBoxInfo(Combo, &info));
    // The limit belongs to the edit control inside the combo box, so the message goes to that
    // child window.
    EXPECT_EQ(SendMessageA(info.hwndItem, EM_GETLIMITTEXT, 0, 0), 8)
        << "the limit counts the terminator";

    Fill(DropList);
    DropList.SetSelIndex(2);
    EXPECT_EQ(DropList.GetText(), "Tank");
    EXPECT_FALSE(DropList.GetEditSel(start, end)) << "a drop-down list has no edit field";
    EXPECT_FALSE(DropList.SetEditSel(0, -1));
}

TEST_F(Lists, StaticReadsNoMoreThanItsLimit)
{
    EXPECT_EQ(Label.GetText(), "Minimum: 0");
    Label.SetText("Max");
    EXPECT_EQ(Label.GetText(), "Max");
}

TEST_F(Lists, ListViewRowsCellsAndChecks)
{
    // A mask of 0 means that the whole set of extended styles is replaced.
    View.SetExtendedStyle(0, LVS_EX_FULLROWSELECT | LVS_EX_CHECKBOXES);
    EXPECT_EQ(View.GetExtendedStyle() & LVS_EX_CHECKBOXES, DWORD(LVS_EX_CHECKBOXES));
    EXPECT_EQ(View.InsertColumn(0, "Name", 100), 0);
    EXPECT_EQ(View.InsertColumn(1, "Comment", 100), 1);

    // Long enough that reading it back needs a second, larger buffer.
    const std::string longComment(700, 'c');
    for (int row = 0; row < 3; ++row) {
        const std::string name = "Point " + std::to_string(row);
        EXPECT_EQ(View.InsertItem(row, name.c_str(), 100 + row), row);
    }
    EXPECT_TRUE(View.SetItemText(1, 1, longComment.c_str()));
    EXPECT_EQ(View.GetItemCount(), 3);
    EXPECT_EQ(View.GetItemText(2, 0), "Point 2");
    EXPECT_EQ(View.GetItemText(1, 1), longComment) << "read whole beyond the first buffer";
    EXPECT_EQ(View.GetItemText(9, 0), "");
    EXPECT_EQ(View.GetItemData(2), 102);
    // A missing row answers 0 here, not -1 as the list boxes do, so 0 may also be real data.
    EXPECT_EQ(View.GetItemData(9), 0);
    EXPECT_TRUE(View.SetItemData(0, 7));
    EXPECT_EQ(View.FindItemByData(7), 0);
    EXPECT_EQ(View.FindItemByData(102), 2);
    EXPECT_EQ(View.FindItemByData(55), -1);

    // State images count from 1: 1 is the empty box and 2 the checked one, while 0 means no box.
    EXPECT_EQ(View.GetStateImage(0), 1) << "check boxes start unchecked";
    EXPECT_TRUE(View.SetCheck(1, true));
    EXPECT_TRUE(View.IsChecked(1));
    EXPECT_FALSE(View.IsChecked(0));
    EXPECT_TRUE(View.SetCheck(1, false));
    EXPECT_EQ(View.GetStateImage(1), 1);

    EXPECT_EQ(View.GetNextSelected(), -1);
    View.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(View.GetSelectedCount(), 1);
    EXPECT_EQ(View.GetNextSelected(), 2);
    // The search starts behind the given row, so passing the last answer back walks through the
    // selection until -1.
    EXPECT_EQ(View.GetNextSelected(2), -1);

    RECT cell;
    ASSERT_TRUE(View.GetSubItemRect(1, 1, cell));
    int column = -1;
    // The point lies just inside the cell's left edge at half its height. The call answers the row
    // and puts the column in its last argument.
    EXPECT_EQ(View.SubItemHitTest({cell.left + 2, (cell.top + cell.bottom) / 2}, column), 1);
    EXPECT_EQ(column, 1);
    // A height of 1000 is below the three rows, so no row is hit.
    EXPECT_EQ(View.SubItemHitTest({cell.left + 2, 1000}, column), -1);

    EXPECT_TRUE(View.DeleteItem(0));
    // Rows move up after a deletion, so the row with data 102 goes from index 2 to 1. Item data
    // finds a row again where a stored index would not.
    EXPECT_EQ(View.FindItemByData(102), 1);
    EXPECT_TRUE(View.DeleteAllItems());
    EXPECT_EQ(View.GetItemCount(), 0);
}

TEST_F(Lists, TreeViewItemsTextsAndLevels)
{
    const HTREEITEM root = Tree.InsertItem(TVI_ROOT, TVI_LAST, "Network", 0);
    ASSERT_NE(root, nullptr);
    const std::string longName(600, 'w');
    // Inserted before ALPHA so that the order checked below can come from TVI_SORT alone. The
    // final true marks the item as having children, although ZETA gets none.
    const HTREEITEM zeta = Tree.InsertItem(root, TVI_SORT, "ZETA", 0, 1, true);
    const HTREEITEM alpha = Tree.InsertItem(root, TVI_SORT, "ALPHA", 0, 1, true);
    const HTREEITEM computer = Tree.InsertItem(alpha, TVI_LAST, longName.c_str(), 1, 2);
    EXPECT_EQ(Tree.GetCount(), 4);

    EXPECT_EQ(Tree.GetRoot(), root);
    EXPECT_EQ(Tree.GetChild(root), alpha) << "inserted in sort order";
    EXPECT_EQ(Tree.GetNextSibling(alpha), zeta);
    EXPECT_EQ(Tree.GetNextSibling(zeta), nullptr);
    EXPECT_EQ(Tree.GetParentItem(computer), alpha);
    // A top-level item answers null, not TVI_ROOT.
    EXPECT_EQ(Tree.GetParentItem(root), nullptr);

    EXPECT_EQ(Tree.GetItemText(alpha), "ALPHA");
    EXPECT_EQ(Tree.GetItemText(computer), longName) << "read whole beyond the first buffer";
    EXPECT_EQ(Tree.GetItemData(computer), 2);
    EXPECT_TRUE(Tree.SetItemData(alpha, 0));
    EXPECT_EQ(Tree.GetItemData(alpha), 0);

    EXPECT_TRUE(Tree.SetHasChildren(zeta, false));
    // Asks the control directly for the children mark, to show that SetHasChildren took away the
    // one ZETA was inserted with.
    TVITEMA item = {};
    item.mask = TVIF_CHILDREN;
    item.hItem = zeta;
    Tree.SendMessage(TVM_GETITEMA, 0, LPARAM(&item));
    EXPECT_EQ(item.cChildren, 0);

    EXPECT_TRUE(Tree.Expand(root));
    EXPECT_TRUE(Tree.SelectItem(computer));
    EXPECT_EQ(Tree.GetSelection(), computer);
    // ALPHA takes its child along, so of four items the root and ZETA remain. Handles to deleted
    // items, such as computer, must not be used after this.
    EXPECT_TRUE(Tree.DeleteItem(alpha));
    EXPECT_EQ(Tree.GetCount(), 2) << "with its children";
    EXPECT_TRUE(Tree.DeleteAllItems());
    EXPECT_EQ(Tree.GetCount(), 0);
}
