// Where the kit's top-level windows stand: a kit window that becomes
// active has the shown windows it owns, and theirs, above it again in their
// own order (a display without a window manager's stacking leaves them
// under it); and a window brought forward while a modal window is up never
// covers the modal window.

#include "owl/FrameWindow.h"
#include "owl/ModalOwner.h"
#include "owl/Stacking.h"
#include "support/DialogDriving.h"

#include <gtest/gtest.h>

#include <optional>

using testing_support::StandsAbove;

namespace {

// A plain top-level window of the test, destroyed with the object.
class TStackedWindow {
  public:
    TStackedWindow(DWORD style, HWND owner)
        : Handle(CreateWindowExA(0, "STATIC", "", WS_POPUP | style, 0, 0, 50, 50, owner, nullptr,
                                 GetModuleHandleA(nullptr), nullptr))
    {}
    ~TStackedWindow() { DestroyWindow(Handle); }
    TStackedWindow(const TStackedWindow&) = delete;
    TStackedWindow& operator=(const TStackedWindow&) = delete;

    const HWND Handle;
};

// The window comes to be owned by the owner where it stands, under the
// owner: as such a display leaves an owned window once it has raised the
// owner over it.
void OwnBeneath(HWND window, HWND owner)
{
    SetWindowPos(window, owner, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SetWindowLongPtrA(window, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner));
}

// A kit frame, shown; the windows it comes to own (a tool window, a
// modeless dialog, which owns a list of its own, and a hidden window) are
// made without an owner, and a window of no owner stands apart.
class KitStacking : public testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(Frame.Create());
        ShowWindow(Frame.GetHandle(), SW_SHOWNOACTIVATE);
    }

    owl::TFrameWindow Frame{nullptr, "Stacking"};
    TStackedWindow Apart{WS_VISIBLE, nullptr};
    TStackedWindow Palette{WS_VISIBLE, nullptr};
    TStackedWindow Dialog{WS_VISIBLE, nullptr};
    TStackedWindow List{WS_VISIBLE, nullptr};
    TStackedWindow Hidden{0, nullptr};
};

} // namespace

// The frame stands over the windows it owns, as such a display stacks an
// activated frame; activated, it has each of them above it again, the
// dialog's list above the dialog and the palette over the dialog as it
// stood; the hidden one stays hidden, and the frame keeps the activation.
TEST_F(KitStacking, AnActivatedOwnerHasItsOwnedWindowsAboveIt)
{
    SetActiveWindow(Apart.Handle);
    OwnBeneath(Dialog.Handle, Frame.GetHandle());
    OwnBeneath(Palette.Handle, Frame.GetHandle());
    OwnBeneath(List.Handle, Dialog.Handle);
    OwnBeneath(Hidden.Handle, Frame.GetHandle());
    for (const HWND window : {Palette.Handle, Dialog.Handle, List.Handle})
        ASSERT_TRUE(StandsAbove(Frame.GetHandle(), window));

    SetActiveWindow(Frame.GetHandle());
    EXPECT_EQ(GetActiveWindow(), Frame.GetHandle());
    for (const HWND window : {Palette.Handle, Dialog.Handle, List.Handle})
        EXPECT_TRUE(StandsAbove(window, Frame.GetHandle())) << "an owned window under the frame";
    EXPECT_TRUE(StandsAbove(List.Handle, Dialog.Handle));
    EXPECT_TRUE(StandsAbove(Palette.Handle, Dialog.Handle));
    EXPECT_FALSE(IsWindowVisible(Hidden.Handle));
}

// With no modal window up, the window is activated. While one is up, a
// window it stands over (its owner, or the owner's owner) brings the modal
// window forward; any other window comes just beneath the modal window.
TEST_F(KitStacking, BringForwardNeverCoversAModalWindow)
{
    owl::BringForward(List.Handle);
    EXPECT_EQ(GetActiveWindow(), List.Handle);

    OwnBeneath(List.Handle, Dialog.Handle);
    const TStackedWindow box(WS_VISIBLE, List.Handle);
    SetActiveWindow(Apart.Handle);
    const owl::TModalRun run(owl::TModalRun::TOverShown{box.Handle});
    owl::BringForward(Dialog.Handle);
    EXPECT_EQ(GetActiveWindow(), box.Handle) << "the modal window over the dialog's list";

    owl::BringForward(Palette.Handle);
    EXPECT_EQ(GetWindow(box.Handle, GW_HWNDNEXT), Palette.Handle)
        << "the palette not just beneath the modal window";
    EXPECT_EQ(GetActiveWindow(), box.Handle);
}
