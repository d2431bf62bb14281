// The kit's own logic: response-table lookup order, command and notification
// routing, OK through CanClose and data transfer, modal and modeless runs,
// the clean-up as the window goes.

#include "KitTestIds.h"

#include "owl/Control.h"
#include "owl/Dialog.h"
#include "support/DialogDriving.h"
#include "support/MouseHolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

using testing_support::Press;

namespace {

// A dialog that edits one name; it refuses an empty one.
class TNameDialog : public owl::TDialog {
  public:
    TNameDialog(std::string& name)
        : TDialog(nullptr, IDD_KIT_TEST), Name(name), Edit(this, IDE_KIT_NAME)
    {}

    std::vector<std::string> Calls;

  protected:
    bool CanClose() override { return !Edit.GetText().empty() && TDialog::CanClose(); }
    void TransferData(owl::TTransferDirection direction) override
    {
        if (direction == owl::TTransferDirection::Set)
            Edit.SetText(Name.c_str());
        else if (direction == owl::TTransferDirection::Get)
            Name = Edit.GetText();
    }
    void CmApply() { Calls.push_back("apply"); }
    void EvNameChange() { Calls.push_back("change"); }

  private:
    std::string& Name;
    owl::TControl Edit;

    DECLARE_RESPONSE_TABLE(TNameDialog);
};

// clang-format off
DEFINE_RESPONSE_TABLE1(TNameDialog, owl::TDialog)
    EV_COMMAND(IDB_KIT_APPLY, CmApply),
    EV_EN_CHANGE(IDE_KIT_NAME, EvNameChange),
END_RESPONSE_TABLE;
// clang-format on

// Overrides a command of its base and handles Cancel itself.
class TDerivedDialog : public TNameDialog {
  public:
    using TNameDialog::TNameDialog;

  protected:
    void CmApplyAgain() { Calls.push_back("derived apply"); }
    void CmCancelOwn() { Calls.push_back("own cancel"); }

    DECLARE_RESPONSE_TABLE(TDerivedDialog);
};

// clang-format off
DEFINE_RESPONSE_TABLE1(TDerivedDialog, TNameDialog)
    EV_COMMAND(IDB_KIT_APPLY, CmApplyAgain),
    EV_COMMAND(IDCANCEL, CmCancelOwn),
END_RESPONSE_TABLE;
// clang-format on

// Notes whether a press still held the mouse when the dialog was set up.
class TPressWatchingDialog : public TNameDialog {
  public:
    TPressWatchingDialog(std::string& name, const testing_support::MouseHolder& press)
        : TNameDialog(name), Press(press)
    {}

    bool HeldAtSetup = true;

  protected:
    void SetupWindow() override
    {
        HeldAtSetup = Press.Holds();
        TNameDialog::SetupWindow();
    }

  private:
    const testing_support::MouseHolder& Press;
};

// A button that handles its own click when its dialog does not, and a
// message of its own.
class TSelfClickingButton : public owl::TControl {
  public:
    using TControl::TControl;
    int Clicks = 0;
    int OwnMessages = 0;

  protected:
    void BnClicked() { ++Clicks; }
    LRESULT EvOwnMessage(WPARAM, LPARAM)
    {
        ++OwnMessages;
        return 0;
    }

    DECLARE_RESPONSE_TABLE(TSelfClickingButton);
};

// clang-format off
DEFINE_RESPONSE_TABLE1(TSelfClickingButton, owl::TControl)
    EV_NOTIFY_AT_CHILD(BN_CLICKED, BnClicked),
    EV_MESSAGE(WM_USER + 1, EvOwnMessage),
END_RESPONSE_TABLE;
// clang-format on

// Counts its clean-ups and notes whether its window and its control were
// still there for each.
class TCleanupCountingDialog : public owl::TDialog {
  public:
    TCleanupCountingDialog() : TDialog(nullptr, IDD_KIT_TEST) {}

    int Cleanups = 0;
    bool WholeAtCleanup = false;

  protected:
    void CleanupWindow() override
    {
        ++Cleanups;
        WholeAtCleanup = IsWindow() && GetDlgItem(IDE_KIT_NAME) != nullptr;
        TDialog::CleanupWindow();
    }
};

} // namespace

// A dialog is cleaned up once as its window goes, however it ends, while
// its window and its controls are still there.
TEST(KitDialog, ItIsCleanedUpOnceAsItsWindowGoes)
{
    const struct {
        const char* How;
        std::function<void(TCleanupCountingDialog&)> End;
    } cases[] = {
        {"modeless, Cancel",
         [](TCleanupCountingDialog& dialog) {
             ASSERT_TRUE(dialog.Create());
             Press(dialog, IDCANCEL);
         }},
        {"modeless, destroyed",
         [](TCleanupCountingDialog& dialog) {
             ASSERT_TRUE(dialog.Create());
             dialog.Destroy();
         }},
        {"modal, OK",
         [](TCleanupCountingDialog& dialog) {
             const testing_support::WhenShown answer(
                 "Kit Test", [](HWND box) { SendMessageA(box, WM_COMMAND, IDOK, 0); });
             EXPECT_EQ(dialog.Execute(), IDOK);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.How);
        TCleanupCountingDialog dialog;
        c.End(dialog);
        EXPECT_FALSE(dialog.IsWindow());
        EXPECT_EQ(dialog.Cleanups, 1);
        EXPECT_TRUE(dialog.WholeAtCleanup);
    }
}

TEST(KitDialog, SetupMovesTheDataIntoTheControls)
{
    std::string name = "Line 1";
    TNameDialog dialog(name);
    ASSERT_TRUE(dialog.Create());
    char text[32];
    GetDlgItemTextA(dialog, IDE_KIT_NAME, text, sizeof text);
    EXPECT_STREQ(text, "Line 1");
    EXPECT_EQ(owl::TWindow::GetWindowPtr(dialog.GetDlgItem(IDE_KIT_NAME))->GetId(), IDE_KIT_NAME);
}

TEST(KitDialog, OkStoresOnlyWhatCanCloseAccepts)
{
    std::string name = "Line 1";
    TNameDialog dialog(name);
    ASSERT_TRUE(dialog.Create());
    SetDlgItemTextA(dialog, IDE_KIT_NAME, "");
    Press(dialog, IDOK);
    EXPECT_TRUE(dialog.IsWindow()) << "refused: the dialog stays open";
    EXPECT_EQ(name, "Line 1");

    SetDlgItemTextA(dialog, IDE_KIT_NAME, "Boiler");
    Press(dialog, IDOK);
    EXPECT_FALSE(dialog.IsWindow());
    EXPECT_EQ(dialog.GetReturnValue(), IDOK);
    EXPECT_EQ(name, "Boiler");
}

TEST(KitDialog, CancelLeavesTheData)
{
    std::string name = "Line 1";
    TNameDialog dialog(name);
    ASSERT_TRUE(dialog.Create());
    SetDlgItemTextA(dialog, IDE_KIT_NAME, "Boiler");
    Press(dialog, IDCANCEL);
    EXPECT_FALSE(dialog.IsWindow());
    EXPECT_EQ(dialog.GetReturnValue(), IDCANCEL);
    EXPECT_EQ(name, "Line 1");
}

TEST(KitDialog, CommandsAndNotificationsReachTheirHandlers)
{
    std::string name;
    TNameDialog dialog(name);
    ASSERT_TRUE(dialog.Create());
    dialog.Calls.clear();
    Press(dialog, IDB_KIT_APPLY);
    SetDlgItemTextA(dialog, IDE_KIT_NAME, "x");
    dialog.SendMessage(WM_COMMAND, IDB_KIT_APPLY, 0); // a menu command of that id
    EXPECT_EQ(dialog.Calls, (std::vector<std::string>{"apply", "change", "apply"}));
}

TEST(KitDialog, DerivedTableIsSearchedBeforeItsBase)
{
    std::string name = "n";
    TDerivedDialog dialog(name);
    ASSERT_TRUE(dialog.Create());
    dialog.Calls.clear();
    Press(dialog, IDB_KIT_APPLY);
    Press(dialog, IDCANCEL);
    SetDlgItemTextA(dialog, IDE_KIT_NAME, "y");
    EXPECT_EQ(dialog.Calls, (std::vector<std::string>{"derived apply", "own cancel", "change"}));
    EXPECT_TRUE(dialog.IsWindow()) << "Cancel was handled by the derived table";
}

TEST(KitDialog, ControlHandlesNotificationsItsDialogLeaves)
{
    std::string name;
    TNameDialog dialog(name);
    TSelfClickingButton reset(&dialog, IDB_KIT_RESET);
    TSelfClickingButton apply(&dialog, IDB_KIT_APPLY);
    ASSERT_TRUE(dialog.Create());
    Press(dialog, IDB_KIT_RESET);
    Press(dialog, IDB_KIT_APPLY);
    EXPECT_EQ(reset.Clicks, 1);
    EXPECT_EQ(apply.Clicks, 0) << "the dialog handled this one";
}

TEST(KitDialog, AnUnroutedControlIsBoundAndNotifiedButItsMessagesSkipTheKit)
{
    for (const bool routed : {true, false}) {
        SCOPED_TRACE(routed ? "routed" : "unrouted");
        std::string name;
        TNameDialog dialog(name);
        TSelfClickingButton reset(&dialog, IDB_KIT_RESET);
        reset.SetRouted(routed);
        ASSERT_TRUE(dialog.Create());
        ASSERT_NE(reset.GetHandle(), nullptr);
        EXPECT_EQ(owl::TWindow::GetWindowPtr(reset.GetHandle()), &reset);
        Press(dialog, IDB_KIT_RESET);
        EXPECT_EQ(reset.Clicks, 1);
        SendMessageA(reset.GetHandle(), WM_USER + 1, 0, 0);
        EXPECT_EQ(reset.OwnMessages, routed ? 1 : 0);
        dialog.Destroy();
        EXPECT_EQ(reset.GetHandle(), nullptr) << "unbound when its dialog went";
    }
}

// The modal run lets go of a mouse that a press holds before it makes the
// dialog, and returns how the dialog ended.
TEST(KitDialog, ModalRunLetsGoOfTheMouseAndReturnsHowItEnded)
{
    std::string name = "Line 1";
    const testing_support::MouseHolder press;
    TPressWatchingDialog dialog(name, press);
    const testing_support::WhenShown answer("Kit Test", [](HWND box) {
        SetDlgItemTextA(box, IDE_KIT_NAME, "Pump");
        SendMessageA(box, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(dialog.Execute(), IDOK);
    EXPECT_TRUE(answer.Done());
    EXPECT_FALSE(dialog.HeldAtSetup);
    EXPECT_EQ(name, "Pump");
    EXPECT_FALSE(dialog.IsWindow());
}

// A dialog made from a copy of its template with another style, plain or
// extended, lays out as the template says; the template itself is left as
// it was, so the dialog still opens as designed from it.
TEST(KitDialog, ACopyOfTheTemplateTakesAnotherStyle)
{
    constexpr DWORD Child = WS_CHILD | DS_CONTROL | DS_SETFONT | DS_FIXEDSYS;
    owl::TWindow parent(nullptr, "Kit page parent");
    parent.Attr().Style = WS_POPUP;
    parent.MoveWindow(0, 0, 400, 300);
    ASSERT_TRUE(parent.Create());
    const auto size = [](HWND window) {
        RECT rect = {};
        GetWindowRect(window, &rect);
        return std::pair{rect.right - rect.left, rect.bottom - rect.top};
    };
    for (const int templateId : {IDD_KIT_TEST, IDD_KIT_TEST_EX}) {
        SCOPED_TRACE(templateId);
        owl::TDialog page(&parent, templateId);
        ASSERT_TRUE(page.CreateWithStyle(Child));
        EXPECT_EQ(GetParent(page.GetHandle()), parent.GetHandle());
        EXPECT_EQ(GetWindowLongA(page.GetHandle(), GWL_STYLE) & (WS_CHILD | WS_POPUP | WS_CAPTION),
                  LONG(WS_CHILD));

        owl::TDialog standalone(nullptr, templateId);
        ASSERT_TRUE(standalone.Create());
        EXPECT_EQ(GetWindowLongA(standalone.GetHandle(), GWL_STYLE)
                      & (WS_CHILD | WS_POPUP | WS_CAPTION),
                  LONG(WS_POPUP | WS_CAPTION));
        EXPECT_EQ(testing_support::TextOf(standalone.GetHandle()), "Kit Test");
        EXPECT_EQ(size(page.GetDlgItem(IDE_KIT_NAME)), size(standalone.GetDlgItem(IDE_KIT_NAME)));
    }
    owl::TDialog missing(&parent, "NoSuchTemplate");
    EXPECT_FALSE(missing.CreateWithStyle(Child));
}
