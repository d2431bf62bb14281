// Owner drawing: the dialog's WM_MEASUREITEM and WM_DRAWITEM reach the
// control object they concern, also for a fixed-height list measured while
// the template is being created, and for a control created as a child.

#include "ControlsTestIds.h"

#include "owl/Button.h"
#include "owl/Dialog.h"
#include "owl/ListBox.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Copies of the two fields the tests compare, because a DRAWITEMSTRUCT is valid only while its
// message is being handled.
struct Drawn {
    UINT Item;
    UINT Action;
};

Drawn DrawnOf(const DRAWITEMSTRUCT& item) { return {item.itemID, item.itemAction}; }

class TRecordingList : public owl::TListBox {
  public:
    using TListBox::TListBox;

    int Measured = 0;
    std::vector<Drawn> Draws;

    void MeasureItem(MEASUREITEMSTRUCT& item) override
    {
        ++Measured;
        // 23 is read back through LB_GETITEMHEIGHT, which shows that the list box took its height
        // from this object.
        item.itemHeight = 23;
    }

  protected:
    void ODADrawEntire(DRAWITEMSTRUCT& item) override { Draws.push_back(DrawnOf(item)); }
};

class TRecordingButton : public owl::TButton {
  public:
    using TButton::TButton;

    std::vector<Drawn> Draws;

  protected:
    void ODADrawEntire(DRAWITEMSTRUCT& item) override { Draws.push_back(DrawnOf(item)); }
    // Shares Draws with the entire-draw hook, so the recorded Action tells which of the two was
    // called.
    void ODAFocus(DRAWITEMSTRUCT& item) override { Draws.push_back(DrawnOf(item)); }
};

// A dialog that measures its own owner-drawn list.
class TSelfMeasuringDialog : public owl::TDialog {
  public:
    TSelfMeasuringDialog() : TDialog(nullptr, IDD_CTL_OWNERDRAW) {}

    int Measured = 0;

  protected:
    // Sets the height without passing the message on to TDialog, so the list object's MeasureItem
    // is not reached. TRUE tells the list box that the message was processed.
    LRESULT EvMeasureItem(WPARAM, LPARAM lParam)
    {
        ++Measured;
        reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = 31;
        return TRUE;
    }

    DECLARE_RESPONSE_TABLE(TSelfMeasuringDialog);
};

DEFINE_RESPONSE_TABLE1(TSelfMeasuringDialog, owl::TDialog)
    EV_MESSAGE(WM_MEASUREITEM, EvMeasureItem),
END_RESPONSE_TABLE;

// Item 0 stands for the whole list here, since a fixed-height list has one height for all its
// items.
int ItemHeight(HWND list) { return int(SendMessageA(list, LB_GETITEMHEIGHT, 0, 0)); }

} // namespace

TEST(KitOwnerDraw, TemplateListIsMeasuredAndDrawnByItsObject)
{
    owl::TDialog dialog(nullptr, IDD_CTL_OWNERDRAW);
    // The control objects must exist before Create, because a fixed-height list asks for its item
    // height while the template is still being made.
    TRecordingList list(&dialog, IDL_CTL_OWNERDRAW);
    TRecordingButton button(&dialog, IDB_CTL_OWNERDRAW);
    ASSERT_TRUE(dialog.Create());
    EXPECT_EQ(list.Measured, 1) << "measured while the template was created";
    EXPECT_EQ(ItemHeight(list), 23);

    list.AddString("Pump");
    list.AddString("Tank");
    dialog.Show(SW_SHOW);
    // Paints at once; the test runs no message loop that would deliver WM_PAINT before the checks.
    UpdateWindow(dialog);
    ASSERT_EQ(list.Draws.size(), 2u);
    EXPECT_EQ(list.Draws[0].Item, 0u);
    EXPECT_EQ(list.Draws[1].Item, 1u);
    EXPECT_EQ(list.Draws[1].Action, UINT(ODA_DRAWENTIRE));

    ASSERT_FALSE(button.Draws.empty());
    EXPECT_EQ(button.Draws.front().Action, UINT(ODA_DRAWENTIRE));
    // Puts the focus elsewhere first, so that focusing the button below is a real change, and the
    // clear drops the draws made up to then.
    SetFocus(dialog.GetDlgItem(IDOK));
    button.Draws.clear();
    SetFocus(button);
    ASSERT_FALSE(button.Draws.empty());
    EXPECT_EQ(button.Draws.back().Action, UINT(ODA_FOCUS));
}

TEST(KitOwnerDraw, DialogThatHandlesMeasuringItselfKeepsIt)
{
    TSelfMeasuringDialog dialog;
    TRecordingList list(&dialog, IDL_CTL_OWNERDRAW);
    ASSERT_TRUE(dialog.Create());
    EXPECT_EQ(dialog.Measured, 1);
    EXPECT_EQ(list.Measured, 0);
    EXPECT_EQ(ItemHeight(list), 31);
}

TEST(KitOwnerDraw, CreatedListIsMeasuredPerEntry)
{
    owl::TDialog dialog(nullptr, IDD_CTL_OWNERDRAW);
    // With variable heights the list box asks once for each string added, so two strings give two
    // measurings.
    TRecordingList list(&dialog, IDC_CTL_CREATED, 200, 10, 100, 80,
                        WS_BORDER | LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS);
    ASSERT_TRUE(dialog.Create());
    ASSERT_NE(list.GetHandle(), nullptr);
    list.AddString("Pump");
    list.AddString("Tank");
    EXPECT_EQ(list.Measured, 2);
    EXPECT_EQ(int(list.SendMessage(LB_GETITEMHEIGHT, 1)), 23);
}
