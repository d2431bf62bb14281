// The progress box of the I/O scanner tag regeneration: shown over its
// owner, its status line replaced by each kind of text, and closed either
// by Cancel, which stops the regeneration, or by the project; a closed box
// shows again.

#include "dialogs/tags/MakeOPCNameMessageDialog.h"

#include "foundation/text/VantikString.h"
#include "foundation/text/VantikStringW.h"
#include "owl/LongRun.h"
#include "owl/Window.h"
#include "resources/dialogs/tags/MakeOPCNameMessageIds.h"

#include "support/DialogDriving.h"
#include "support/TestProject.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <memory>
#include <string>

using testing_support::Click;
using testing_support::TextOf;
using testing_support::WideTextOf;

namespace {

// The open project, whose stop flag Cancel raises.
class StoppableProject : public testing_support::TestProject {
  public:
    bool AddressBuildsSuppressed() const override { return Stopped; }
    void SuppressAddressBuilds() override { Stopped = true; }

    bool Stopped = false;
};

class MakeOPCNameMessageDialogTest : public testing::Test {
  protected:
    void SetUp() override
    {
        Owner.Attr().Style = WS_POPUP | WS_VISIBLE;
        ASSERT_TRUE(Owner.Create());
        // Made after its owner's window: the kit creates the windows of a
        // window's children with the window.
        Box = MakeScannerProgressBox(&Owner);
    }

    TMakeOPCNameMessageDialog& Dialog() { return dynamic_cast<TMakeOPCNameMessageDialog&>(*Box); }

    StoppableProject Project;
    owl::TWindow Owner{nullptr, "Scanner tag owner"};
    std::unique_ptr<TScannerProgressBox> Box;
};

} // namespace

TEST_F(MakeOPCNameMessageDialogTest, ShowsOverItsOwnerUntilCancelledOrClosed)
{
    const struct {
        const char* What;
        std::function<void(HWND box)> End;
        int Result;
        bool Stopped;
    } cases[] = {
        {"Cancel", [](HWND box) { Click(GetDlgItem(box, IDCANCEL)); }, IDCANCEL, true},
        {"closed by the project", [this](HWND) { Box->Close(1); }, 1, false},
    };
    EXPECT_FALSE(Box->IsShown());
    // Each case shows the box again after the one before closed it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        Project.Stopped = false;
        Box->Show();
        ASSERT_TRUE(Box->IsShown());
        const HWND box = Dialog().GetHandle();
        Box->Show();
        EXPECT_EQ(Dialog().GetHandle(), box);
        EXPECT_TRUE(IsWindowVisible(box));
        EXPECT_EQ(GetWindow(box, GW_OWNER), Owner.GetHandle());
        EXPECT_EQ(TextOf(box), "Scanner Tag Creation");

        c.End(box);
        EXPECT_FALSE(Box->IsShown());
        EXPECT_FALSE(IsWindow(box));
        EXPECT_EQ(Dialog().GetReturnValue(), c.Result);
        EXPECT_EQ(Project.Stopped, c.Stopped);
        // A modeless box ends no message loop.
        MSG quit;
        EXPECT_FALSE(PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE));
    }
}

// The regeneration holds the program before its box is made: the box shown
// then is the run's, whose pauses serve its Cancel, while its owner takes
// no input.
TEST_F(MakeOPCNameMessageDialogTest, CancelStopsTheRegenerationThatHoldsTheProgram)
{
    const owl::TLongRun run;
    Box->Show();
    const HWND box = Dialog().GetHandle();
    ASSERT_TRUE(IsWindow(box));
    EXPECT_FALSE(IsWindowEnabled(Owner.GetHandle()));
    const HWND cancel = GetDlgItem(box, IDCANCEL);
    PostMessageA(cancel, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
    PostMessageA(cancel, WM_LBUTTONUP, 0, MAKELPARAM(4, 4));
    owl::TLongRun::LetMessagesThrough();
    EXPECT_TRUE(Project.Stopped);
    EXPECT_FALSE(IsWindow(box));
}

TEST_F(MakeOPCNameMessageDialogTest, EachKindOfTextReplacesTheStatusLine)
{
    const TVantikString narrow("AlarmPoints...");
    const TVantikStringW wide(L"Exporting Window: \u0394\u03ad\u03bb\u03c4\u03b1 \u6771\u4eac");
    const struct {
        const char* What;
        std::function<void()> Set;
        std::wstring Shown;
    } cases[] = {
        {"8-bit text", [this] { Box->SetStatusText("Historical Logs..."); }, L"Historical Logs..."},
        {"8-bit string", [&] { Dialog().SetStatusText(narrow); }, L"AlarmPoints..."},
        {"wide text",
         [this] { Box->SetStatusTextW(L"Processing Window: \u00c5ngstr\u00f6m \u03a9"); },
         L"Processing Window: \u00c5ngstr\u00f6m \u03a9"},
        {"wide string", [&] { Dialog().SetStatusTextW(wide); },
         L"Exporting Window: \u0394\u03ad\u03bb\u03c4\u03b1 \u6771\u4eac"},
        {"8-bit text again", [this] { Box->SetStatusText("Recipes..."); }, L"Recipes..."},
    };
    Box->Show();
    ASSERT_TRUE(Box->IsShown());
    const HWND line = Dialog().GetDlgItem(IDT_MAKE_OPC_NAME_STATUS);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        c.Set();
        EXPECT_EQ(WideTextOf(line), c.Shown);
    }
}
