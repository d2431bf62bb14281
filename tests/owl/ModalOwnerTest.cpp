// The owner of every modal window: the top-level window the user works in,
// the innermost modal window up in place of the main frame or of no window;
// the modal runs the kit records; and the kit's own boxes, which go through
// the one box place and its test hook with that owner.

#include "KitTestIds.h"

#include "owl/CallbackGuard.h"
#include "owl/Dialog.h"
#include "owl/Except.h"
#include "owl/ModalOwner.h"
#include "owl/Validator.h"
#include "support/MessageBoxRecorder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// A plain window of the test, destroyed with the object.
class TPlainWindow {
  public:
    TPlainWindow(DWORD style, HWND parentOrOwner)
        : Handle(CreateWindowExA(0, "STATIC", "", style, 0, 0, 50, 50, parentOrOwner, nullptr,
                                 GetModuleHandleA(nullptr), nullptr))
    {}
    ~TPlainWindow() { DestroyWindow(Handle); }
    TPlainWindow(const TPlainWindow&) = delete;
    TPlainWindow& operator=(const TPlainWindow&) = delete;

    const HWND Handle;
};

// A frame of the test's own, registered as the main frame, with a child
// window (as a draw window stands in the frame).
class ModalOwnerRule : public testing::Test {
  protected:
    ModalOwnerRule() { owl::SetMainFrame(Frame.Handle); }
    ~ModalOwnerRule() override { owl::SetMainFrame(nullptr); }

    TPlainWindow Frame{WS_OVERLAPPEDWINDOW, nullptr};
    TPlainWindow Child{WS_CHILD, Frame.Handle};
    // A top-level window other than the frame: a modeless dialog.
    TPlainWindow Modeless{WS_POPUP, Frame.Handle};
};

} // namespace

TEST_F(ModalOwnerRule, WithoutModalWindowsTheFrameOrTheGivenTopLevelWindow)
{
    const struct {
        const char* Given;
        HWND Owner;
        HWND Expected;
    } cases[] = {
        {"the frame", Frame.Handle, Frame.Handle},
        {"no window", nullptr, Frame.Handle},
        {"a child of the frame", Child.Handle, Frame.Handle},
        {"a modeless window", Modeless.Handle, Modeless.Handle},
    };
    for (const auto& c : cases)
        EXPECT_EQ(owl::ModalOwner(c.Owner), c.Expected) << c.Given;
    EXPECT_EQ(owl::ActiveModalWindow(), nullptr);
}

// A run takes the first top-level window made for its owner; a child or a
// disabled helper window made first is not it.
TEST_F(ModalOwnerRule, InnermostModalWindowStandsForTheFrameAndTheModalWindowsUnderIt)
{
    std::optional<owl::TModalRun> outer(std::in_place, Frame.Handle);
    const TPlainWindow frameChild(WS_CHILD, Frame.Handle);
    const TPlainWindow helper(WS_POPUP | WS_DISABLED, Frame.Handle);
    EXPECT_EQ(outer->GetWindow(), nullptr);
    const TPlainWindow list(WS_POPUP, Frame.Handle);
    EXPECT_EQ(outer->GetWindow(), list.Handle);
    EXPECT_EQ(owl::ActiveModalWindow(), list.Handle);
    {
        const owl::TModalRun inner(list.Handle);
        const TPlainWindow box(WS_POPUP, list.Handle);
        const struct {
            const char* Given;
            HWND Owner;
            HWND Expected;
        } cases[] = {
            {"the frame", Frame.Handle, box.Handle},
            {"no window", nullptr, box.Handle},
            {"a child of the frame", Child.Handle, box.Handle},
            {"the modal window under the innermost", list.Handle, box.Handle},
            {"the innermost modal window", box.Handle, box.Handle},
            {"a modeless window", Modeless.Handle, Modeless.Handle},
        };
        for (const auto& c : cases)
            EXPECT_EQ(owl::ModalOwner(c.Owner), c.Expected) << c.Given;
    }
    EXPECT_EQ(owl::ModalOwner(Frame.Handle), list.Handle) << "the inner run has ended";
    outer.reset();
    EXPECT_EQ(owl::ActiveModalWindow(), nullptr);
    EXPECT_EQ(owl::ModalOwner(nullptr), Frame.Handle);
}

TEST_F(ModalOwnerRule, WindowMadeOutsideARunIsNeverTheModalWindow)
{
    const TPlainWindow before(WS_POPUP, Frame.Handle);
    const owl::TModalRun run(Frame.Handle);
    EXPECT_EQ(owl::ActiveModalWindow(), nullptr);
    EXPECT_EQ(owl::ModalOwner(Frame.Handle), Frame.Handle);
}

namespace {

// A dialog that notes, while it is set up, the modal window the kit has up
// and its own owner.
class TNotingDialog : public owl::TDialog {
  public:
    using TDialog::TDialog;
    bool ActiveModalInSetup = false;
    HWND Owner = nullptr;

  protected:
    void SetupWindow() override
    {
        TDialog::SetupWindow();
        ActiveModalInSetup = owl::ActiveModalWindow() == GetHandle();
        Owner = ::GetWindow(GetHandle(), GW_OWNER);
        if (IsModal())
            PostMessageA(GetHandle(), WM_COMMAND, IDCANCEL, 0);
    }
};

} // namespace

TEST_F(ModalOwnerRule, DialogIsAModalWindowFromItsSetUpToTheEndOfItsRunOnlyWhenModal)
{
    TNotingDialog modal(nullptr, IDD_KIT_TEST);
    EXPECT_EQ(modal.Execute(), IDCANCEL);
    EXPECT_TRUE(modal.ActiveModalInSetup);
    EXPECT_EQ(modal.Owner, Frame.Handle) << "no parent: the frame";
    EXPECT_EQ(owl::ActiveModalWindow(), nullptr);

    TNotingDialog modeless(nullptr, IDD_KIT_TEST);
    ASSERT_TRUE(modeless.Create());
    EXPECT_FALSE(modeless.ActiveModalInSetup);
    EXPECT_EQ(owl::ActiveModalWindow(), nullptr);
    EXPECT_EQ(modeless.Owner, nullptr) << "a modeless dialog is left as it is made";
    EXPECT_EQ(owl::ModalOwner(nullptr), Frame.Handle);
    modeless.Destroy();
}

namespace {

class TDigitsValidator : public owl::TFilterValidator {
  public:
    TDigitsValidator() : TFilterValidator("0-9") {}
};

} // namespace

// The kit's own boxes, shown while the program has set no reporter of its
// own, are the one box place's: the test hook answers them, with the owner
// the rule names.
TEST_F(ModalOwnerRule, KitsOwnBoxesGoThroughTheBoxTestHook)
{
    const owl::TUnhandledExceptionReporter program = owl::SetUnhandledExceptionReporter(nullptr);
    const owl::TValidatorErrorReporter programValidator = owl::SetValidatorErrorReporter(nullptr);
    MessageBoxRecorder boxes;
    try {
        throw owl::TXBase("lost");
    } catch (...) {
        owl::ReportCaughtException({"window procedure", Frame.Handle, WM_PAINT});
    }
    TDigitsValidator().Error(Child.Handle);
    owl::SetUnhandledExceptionReporter(program);
    owl::SetValidatorErrorReporter(programValidator);

    ASSERT_EQ(boxes.Calls().size(), 2u);
    EXPECT_EQ(boxes.Calls()[0].Caption, L"Unhandled exception");
    EXPECT_NE(boxes.Calls()[0].Text.find(L"lost"), std::wstring::npos);
    EXPECT_EQ(boxes.Calls()[0].Owner, Frame.Handle) << "no window: the frame";
    EXPECT_EQ(boxes.Calls()[1].Caption, L"Validator Error");
    EXPECT_EQ(boxes.Calls()[1].Owner, Frame.Handle) << "a child: its top-level window";
}
