// The kit's own logic: response-table lookup order, command and notification
// routing (the dialog's own EvCommand first), what the dialog procedure
// answers, OK through CanClose and data transfer, modal and modeless runs,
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

// Sees every command before its response table does, keeps Cancel from
// its table, and notes its clean-up. Of the name field's notices it notes
// only the change: the others follow the focus, which another program may
// take.
class TRoutingWatchingDialog : public TNameDialog {
  public:
    using TNameDialog::TNameDialog;

  protected:
    LRESULT EvCommand(UINT id, HWND control, UINT notifyCode) override
    {
        if (id != IDE_KIT_NAME || notifyCode == EN_CHANGE)
            Calls.push_back("command " + std::to_string(id) + " code "
                            + std::to_string(notifyCode));
        if (id == IDCANCEL)
            return 0;
        return TNameDialog::EvCommand(id, control, notifyCode);
    }
    void CleanupWindow() override
    {
        Calls.push_back("cleanup");
        TNameDialog::CleanupWindow();
    }
};

// Makes the dialog's window, presses Apply and Cancel and types a name: the
// calls its handlers noted meanwhile.
std::vector<std::string> ApplyCancelAndRename(TNameDialog& dialog, const char* name)
{
    EXPECT_TRUE(dialog.Create());
    dialog.Calls.clear();
    Press(dialog, IDB_KIT_APPLY);
    Press(dialog, IDCANCEL);
    SetDlgItemTextA(dialog, IDE_KIT_NAME, name);
    return dialog.Calls;
}

constexpr UINT KitOwnMessage = WM_USER + 5;

// Answers a message of its own, the dialog's colour and the default-button
// query itself, or hands the query to default processing.
class TAnsweringDialog : public owl::TDialog {
  public:
    TAnsweringDialog() : TDialog(nullptr, IDD_KIT_TEST) {}

    bool HandsOnDefaultQuery = false;

  protected:
    LRESULT EvOwnMessage(WPARAM, LPARAM) { return 42; }
    LRESULT EvDialogColour(WPARAM, LPARAM)
    {
        return reinterpret_cast<LRESULT>(GetStockObject(GRAY_BRUSH));
    }
    LRESULT EvGetDefaultId(WPARAM wParam, LPARAM lParam)
    {
        if (HandsOnDefaultQuery)
            return DefaultProcessing({DM_GETDEFID, 0, DM_GETDEFID, wParam, lParam});
        return MAKELONG(IDB_KIT_APPLY, DC_HASDEFID);
    }

    DECLARE_RESPONSE_TABLE(TAnsweringDialog);
};

// clang-format off
DEFINE_RESPONSE_TABLE1(TAnsweringDialog, owl::TDialog)
    EV_MESSAGE(KitOwnMessage, EvOwnMessage),
    EV_MESSAGE(WM_CTLCOLORDLG, EvDialogColour),
    EV_MESSAGE(DM_GETDEFID, EvGetDefaultId),
END_RESPONSE_TABLE;
// clang-format on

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

// A dialog's own routing takes each command before its tables, as a
// window's does: what it passes on reaches them, what it keeps does not. It
// is cleaned up as its window goes.
TEST(KitDialog, ItsOwnRoutingSeesEveryCommandBeforeTheTables)
{
    std::string name = "n";
    TRoutingWatchingDialog dialog(name);
    EXPECT_EQ(ApplyCancelAndRename(dialog, "m"),
              (std::vector<std::string>{
                  "command " + std::to_string(IDB_KIT_APPLY) + " code 0",
                  "apply",
                  "command 2 code 0",
                  "command " + std::to_string(IDE_KIT_NAME) + " code " + std::to_string(EN_CHANGE),
                  "change",
              }));
    EXPECT_TRUE(dialog.IsWindow()) << "Cancel was kept from the table";
    dialog.Calls.clear();
    dialog.Destroy();
    EXPECT_EQ(dialog.Calls, std::vector<std::string>{"cleanup"});
}

// What a dialog answers: a handler's result through DWLP_MSGRESULT, a
// colour's brush directly, and what no handler takes, or a handler hands to
// default processing, as the dialog manager answers it.
TEST(KitDialog, ItAnswersAsADialogProcedure)
{
    TAnsweringDialog answering;
    owl::TDialog plain(nullptr, IDD_KIT_TEST);
    ASSERT_TRUE(answering.Create());
    ASSERT_TRUE(plain.Create());
    const LRESULT managerDefault = MAKELONG(IDOK, DC_HASDEFID);
    const struct {
        const char* What;
        owl::TDialog* Dialog;
        bool HandsOn;
        UINT Message;
        LRESULT Answer;
    } cases[] = {
        {"own message", &answering, false, KitOwnMessage, 42},
        {"colour", &answering, false, WM_CTLCOLORDLG,
         reinterpret_cast<LRESULT>(GetStockObject(GRAY_BRUSH))},
        {"default button, own answer", &answering, false, DM_GETDEFID,
         MAKELONG(IDB_KIT_APPLY, DC_HASDEFID)},
        {"default button, handed on", &answering, true, DM_GETDEFID, managerDefault},
        {"default button, no handler", &plain, false, DM_GETDEFID, managerDefault},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        answering.HandsOnDefaultQuery = c.HandsOn;
        const WPARAM dc = c.Message == WM_CTLCOLORDLG ? WPARAM(GetDC(*c.Dialog)) : 0;
        const LPARAM self = c.Message == WM_CTLCOLORDLG ? LPARAM(c.Dialog->GetHandle()) : 0;
        EXPECT_EQ(c.Dialog->SendMessage(c.Message, dc, self), c.Answer);
        if (dc != 0)
            ReleaseDC(*c.Dialog, HDC(dc));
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

// A modeless dialog of the parent that counts the close checks it is asked
// and refuses each.
class TRefusingChild : public owl::TDialog {
  public:
    using TDialog::TDialog;
    bool CanClose() override
    {
        ++Asked;
        return false;
    }
    int Asked = 0;
};

// The parent's close check asks each child whose window exists, and only
// those: a child closed earlier has nothing left to close, and its check
// (which may act on data it no longer shows) never runs again.
TEST(KitDialog, CloseChecksAskOnlyTheChildrenStillOpen)
{
    std::string name = "Line 1";
    TNameDialog parent(name);
    ASSERT_TRUE(parent.Create());
    TRefusingChild child(&parent, IDD_KIT_TEST);
    ASSERT_TRUE(child.Create());
    Press(parent, IDOK);
    EXPECT_EQ(child.Asked, 1);
    EXPECT_TRUE(parent.IsWindow()) << "the open child refused";

    Press(child, IDCANCEL);
    ASSERT_FALSE(child.IsWindow());
    Press(parent, IDOK);
    EXPECT_EQ(child.Asked, 1) << "a closed child was asked";
    EXPECT_FALSE(parent.IsWindow());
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
    EXPECT_EQ(ApplyCancelAndRename(dialog, "y"),
              (std::vector<std::string>{"derived apply", "own cancel", "change"}));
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
