// The owner of every modal window: the top-level window the user works in,
// the innermost modal window up in place of the main frame or of no window;
// the modal runs the kit records, and the other top-level windows they hold
// from input; and the kit's own boxes, which go through the one box place
// and its test hook with that owner.

#include "KitTestIds.h"

#include "owl/CallbackGuard.h"
#include "owl/Dialog.h"
#include "owl/Except.h"
#include "owl/ModalOwner.h"
#include "owl/Validator.h"
#include "support/MessageBoxRecorder.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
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

// The windows a run finds: shown top-level windows of the thread, one of
// them disabled before the run starts, and a hidden one; the frame is the
// run's owner.
class ModalRunHold : public ModalOwnerRule {
  protected:
    ModalRunHold()
    {
        ShowWindow(Frame.Handle, SW_SHOWNA);
        EnableWindow(AlreadyDisabled.Handle, FALSE);
    }

    struct TState {
        const char* Name;
        HWND Window;
        bool Enabled;
    };

    // Each window's enabled state against what is expected of it.
    static void ExpectEnabled(std::initializer_list<TState> states, const char* when)
    {
        for (const TState& state : states)
            EXPECT_EQ(IsWindowEnabled(state.Window) != FALSE, state.Enabled)
                << state.Name << " " << when;
    }

    TPlainWindow Palette{WS_POPUP | WS_VISIBLE, Frame.Handle};
    TPlainWindow Unowned{WS_POPUP | WS_VISIBLE, nullptr};
    TPlainWindow AlreadyDisabled{WS_POPUP | WS_VISIBLE, Frame.Handle};
    TPlainWindow Hidden{WS_POPUP, Frame.Handle};
};

} // namespace

// The owner is left to the system, which disables it for the modal window
// itself; a window disabled before the run stays disabled after it.
TEST_F(ModalRunHold, DisablesEveryOtherShownEnabledWindowAndEnablesExactlyThoseAgain)
{
    {
        const owl::TModalRun run(Frame.Handle);
        const TPlainWindow box(WS_POPUP | WS_VISIBLE, Frame.Handle);
        EXPECT_EQ(run.GetWindow(), box.Handle);
        ExpectEnabled({{"the owner", Frame.Handle, true},
                       {"a palette", Palette.Handle, false},
                       {"a window without owner", Unowned.Handle, false},
                       {"a disabled window", AlreadyDisabled.Handle, false},
                       {"a hidden window", Hidden.Handle, true},
                       {"the modal window", box.Handle, true}},
                      "while the run is up");
        EXPECT_TRUE(run.Holds(Palette.Handle));
        EXPECT_FALSE(run.Holds(AlreadyDisabled.Handle)) << "not the run's to give back";
        EXPECT_FALSE(run.Holds(Frame.Handle));
    }
    ExpectEnabled({{"the owner", Frame.Handle, true},
                   {"a palette", Palette.Handle, true},
                   {"a window without owner", Unowned.Handle, true},
                   {"a disabled window", AlreadyDisabled.Handle, false},
                   {"a hidden window", Hidden.Handle, true}},
                  "after the run");
}

// As the system does, the frame is disabled while the outer modal window
// is up; the inner run holds what the outer left enabled and gives back
// only that.
TEST_F(ModalRunHold, NestedRunsEachGiveBackWhatTheyHeld)
{
    std::optional<owl::TModalRun> outer(std::in_place, Frame.Handle);
    const TPlainWindow list(WS_POPUP | WS_VISIBLE, Frame.Handle);
    EnableWindow(Frame.Handle, FALSE);
    const TPlainWindow modeless(WS_POPUP | WS_VISIBLE, list.Handle);
    {
        const owl::TModalRun inner(list.Handle);
        const TPlainWindow box(WS_POPUP | WS_VISIBLE, list.Handle);
        ExpectEnabled({{"the frame", Frame.Handle, false},
                       {"a palette", Palette.Handle, false},
                       {"a window opened under the outer run", modeless.Handle, false},
                       {"the inner run's owner", list.Handle, true},
                       {"the inner modal window", box.Handle, true}},
                      "while the inner run is up");
    }
    ExpectEnabled({{"the frame", Frame.Handle, false},
                   {"a palette", Palette.Handle, false},
                   {"a window opened under the outer run", modeless.Handle, true},
                   {"the outer modal window", list.Handle, true}},
                  "after the inner run");
    EnableWindow(Frame.Handle, TRUE);
    outer.reset();
    ExpectEnabled({{"the frame", Frame.Handle, true},
                   {"a palette", Palette.Handle, true},
                   {"a window without owner", Unowned.Handle, true},
                   {"a disabled window", AlreadyDisabled.Handle, false}},
                  "after the outer run");
}

TEST_F(ModalRunHold, RunEndedByAnExceptionGivesTheWindowsBack)
{
    try {
        const owl::TModalRun run(Frame.Handle);
        EXPECT_FALSE(IsWindowEnabled(Palette.Handle));
        throw std::runtime_error("the dialog failed");
    } catch (const std::runtime_error&) {
    }
    ExpectEnabled({{"a palette", Palette.Handle, true},
                   {"a window without owner", Unowned.Handle, true},
                   {"a disabled window", AlreadyDisabled.Handle, false}},
                  "after the exception");
    EXPECT_EQ(owl::ActiveModalWindow(), nullptr);
}

// A box the caller serves itself (a progress box) is the modal window from
// the start, and its owner is held with the rest.
TEST_F(ModalRunHold, RunOverAShownBoxHoldsItsOwnerToo)
{
    const TPlainWindow box(WS_POPUP | WS_VISIBLE, Frame.Handle);
    {
        const owl::TModalRun run(owl::TModalRun::TOverShown{box.Handle});
        EXPECT_EQ(owl::ActiveModalWindow(), box.Handle);
        EXPECT_EQ(owl::ModalOwner(Frame.Handle), box.Handle);
        ExpectEnabled({{"the owner", Frame.Handle, false},
                       {"a palette", Palette.Handle, false},
                       {"the box", box.Handle, true}},
                      "while the box is up");
        EXPECT_TRUE(run.Holds(Child.Handle)) << "a child of a held window";
    }
    ExpectEnabled({{"the owner", Frame.Handle, true}, {"a palette", Palette.Handle, true}},
                  "after the box's run");
    EXPECT_EQ(owl::ActiveModalWindow(), nullptr);
}

namespace {

// A dialog that notes, once it is up, whether the test's palette takes
// input.
class TPaletteNotingDialog : public owl::TDialog {
  public:
    TPaletteNotingDialog(HWND palette) : TDialog(nullptr, IDD_KIT_TEST), Palette(palette) {}
    bool PaletteEnabled = true;
    bool FrameEnabled = true;

  protected:
    void SetupWindow() override
    {
        TDialog::SetupWindow();
        PostMessageA(GetHandle(), WM_COMMAND, IDCANCEL, 0);
    }
    LRESULT EvCommand(UINT id, HWND control, UINT notifyCode) override
    {
        if (id == IDCANCEL) {
            PaletteEnabled = IsWindowEnabled(Palette) != FALSE;
            FrameEnabled = IsWindowEnabled(owl::GetMainFrame()) != FALSE;
        }
        return TDialog::EvCommand(id, control, notifyCode);
    }

  private:
    HWND Palette;
};

} // namespace

TEST_F(ModalRunHold, DialogRunHoldsThePaletteAndTheSystemTheFrame)
{
    TPaletteNotingDialog dialog(Palette.Handle);
    EXPECT_EQ(dialog.Execute(), IDCANCEL);
    EXPECT_FALSE(dialog.PaletteEnabled);
    EXPECT_FALSE(dialog.FrameEnabled);
    ExpectEnabled({{"the frame", Frame.Handle, true}, {"a palette", Palette.Handle, true}},
                  "after the dialog");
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
