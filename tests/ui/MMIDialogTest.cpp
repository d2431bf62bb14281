// The dialog base: context help by F1 and the Help button, focusing a
// control, and placement by the project's dialog-centring option.

#include "ui/MMIDialog.h"

#include "DialogTestIds.h"

#include "foundation/system/Help.h"
#include "foundation/system/MainFrame.h"
#include "owl/Control.h"
#include "owl/FrameWindow.h"
#include "project/MMIProject.h"
#include "support/DialogDriving.h"
#include "support/HtmlHelpRecorder.h"
#include "support/ScopedKeyState.h"

#include <gtest/gtest.h>

using testing_support::Press;
using testing_support::Pump;

namespace {

constexpr int FieldContext = 4711;

// A dialog with help for one of its two edits, and optionally for the
// dialog as a whole.
class THelpDialog : public TMMIDialog {
  public:
    explicit THelpDialog(owl::TWindow* parent = nullptr, int dialogContext = 0)
        : TMMIDialog(parent, IDD_HELP_TEST), DialogContext(dialogContext)
    {}

    // The set-up once more on the open dialog, as a dialog that shows its
    // data anew runs it.
    void SetUpAgain() { SetupWindow(); }

  protected:
    int GetHelpContextId(int controlId) const override
    {
        if (controlId == -1)
            return DialogContext;
        return controlId == IDE_HELP_WITH_CONTEXT ? FieldContext : 0;
    }

  private:
    int DialogContext;
};

// A dialog with one help context for all its controls: the context asked
// for does not depend on where the focus is.
class TOneContextDialog : public TMMIDialog {
  public:
    static constexpr int Context = 5150;
    explicit TOneContextDialog(owl::TWindow* parent) : TMMIDialog(parent, IDD_HELP_TEST) {}

  protected:
    int GetHelpContextId(int controlId) const override { return controlId == -1 ? 0 : Context; }
};

// Records that its control got the focus. Another program's window may take
// the focus from the test's windows at any time, so the focus is checked
// when it arrives rather than afterwards.
class TFocusWatch : public owl::TControl {
  public:
    using TControl::TControl;
    bool Focused = false;

  protected:
    LRESULT EvSetFocus(WPARAM previous, LPARAM lParam)
    {
        Focused = true;
        return DefaultProcessing({WM_SETFOCUS, 0, WM_SETFOCUS, previous, lParam});
    }

    DECLARE_RESPONSE_TABLE(TFocusWatch);
};

DEFINE_RESPONSE_TABLE1(TFocusWatch, owl::TControl)
    EV_MESSAGE(WM_SETFOCUS, EvSetFocus),
END_RESPONSE_TABLE;

const char* const HelpFile = "C:\\Daskel\\DaskelHelp.chm";

class MMIDialogHelp : public testing::Test {
  protected:
    void SetUp() override { HelpFilePath = HelpFile; }
    void TearDown() override { HelpFilePath.clear(); }
};

// The one request made: from the desktop window, for the help file.
void ExpectOneRequest(const HtmlHelpRecorder& requests, UINT command, DWORD_PTR data)
{
    ExpectOneHelpRequest(requests, HelpFile, command, data);
}

// What is asked about (the focused control, or the dialog's own context)
// and the request expected.
struct THelpCase {
    int Subject;
    UINT Command;
    DWORD_PTR Data;
};

} // namespace

TEST_F(MMIDialogHelp, F1OpensTheFocusedControlsContextElseTheIndex)
{
    const THelpCase cases[] = {
        {IDE_HELP_PLAIN, HH_DISPLAY_INDEX, 0},
        {IDE_HELP_WITH_CONTEXT, HH_HELP_CONTEXT, FieldContext},
    };
    for (const THelpCase& test : cases) {
        SCOPED_TRACE(test.Subject);
        HtmlHelpRecorder requests;
        THelpDialog dialog;
        ASSERT_TRUE(dialog.Create());
        SetFocus(dialog.GetDlgItem(test.Subject));
        dialog.SendMessage(WM_KEYDOWN, VK_F2, 0);
        EXPECT_TRUE(requests.Calls().empty()) << "only F1 asks for help";
        dialog.SendMessage(WM_KEYDOWN, VK_F1, 0);
        ExpectOneRequest(requests, test.Command, test.Data);
    }
}

TEST_F(MMIDialogHelp, HelpButtonOpensTheDialogsContextElseTheTopicThenFocusesOk)
{
    const THelpCase cases[] = {
        {0, HH_DISPLAY_TOPIC, 0},
        {900, HH_HELP_CONTEXT, 900},
    };
    for (const THelpCase& test : cases) {
        SCOPED_TRACE(test.Subject);
        HtmlHelpRecorder requests;
        THelpDialog dialog(nullptr, test.Subject);
        TFocusWatch ok(&dialog, IDOK);
        ASSERT_TRUE(dialog.Create());
        SetFocus(dialog.GetDlgItem(IDE_HELP_WITH_CONTEXT));
        ok.Focused = false;
        Press(dialog, IDHELP);
        ExpectOneRequest(requests, test.Command, test.Data);
        EXPECT_FALSE(ok.Focused) << "after the help";
        Pump();
        EXPECT_TRUE(ok.Focused);
    }
}

// A dialog owned by another waits in its modal loop; F1 held down then is
// handed to the waiting dialog, which opens the help of its focused control.
TEST_F(MMIDialogHelp, IdleOwnerHandsF1DownToTheWaitingDialog)
{
    struct TIdleCase {
        UINT Source;
        bool F1Down;
        bool Handed;
    };
    const TIdleCase cases[] = {
        {MSGF_DIALOGBOX, true, true},
        {MSGF_DIALOGBOX, false, false},
        {MSGF_MENU, true, false},
    };
    for (const TIdleCase& test : cases) {
        SCOPED_TRACE(testing::Message() << test.Source << " " << test.F1Down);
        HtmlHelpRecorder requests;
        THelpDialog owner;
        ASSERT_TRUE(owner.Create());
        TOneContextDialog waiting(&owner);
        ASSERT_TRUE(waiting.Create());
        {
            const ScopedKeyState f1(VK_F1, test.F1Down);
            owner.SendMessage(WM_ENTERIDLE, test.Source, LPARAM(waiting.GetHandle()));
        }
        Pump();
        if (test.Handed)
            ExpectOneRequest(requests, HH_HELP_CONTEXT, TOneContextDialog::Context);
        else
            EXPECT_TRUE(requests.Calls().empty());
    }
}

TEST(MMIDialog, FocusControlMovesTheFocusOnceTheMessageIsDone)
{
    THelpDialog dialog;
    TFocusWatch field(&dialog, IDE_HELP_WITH_CONTEXT);
    ASSERT_TRUE(dialog.Create());
    SetFocus(dialog.GetDlgItem(IDE_HELP_PLAIN));
    field.Focused = false;
    EXPECT_EQ(dialog.FocusControl(12345), 0) << "no such control";
    EXPECT_NE(dialog.FocusControl(IDE_HELP_WITH_CONTEXT), 0);
    EXPECT_FALSE(field.Focused) << "posted, not yet done";
    Pump();
    EXPECT_TRUE(field.Focused);
}

namespace {

RECT RectOf(HWND window)
{
    RECT rect;
    GetWindowRect(window, &rect);
    return rect;
}

int Width(const RECT& rect) { return rect.right - rect.left; }
int Height(const RECT& rect) { return rect.bottom - rect.top; }

BOOL CALLBACK AddMonitor(HMONITOR, HDC, LPRECT monitor, LPARAM data)
{
    RECT* all = reinterpret_cast<RECT*>(data);
    UnionRect(all, all, monitor);
    return TRUE;
}

// A frame window registered as the program's main frame while it lives.
class MainFrame : public owl::TFrameWindow {
  public:
    MainFrame() : owl::TFrameWindow(nullptr, "Main frame")
    {
        Create();
        SetMainFrameHandle(GetHandle());
    }
    ~MainFrame() override { SetMainFrameHandle(nullptr); }
};

// A main frame and a parent dialog at known places, apart from each other.
class MMIDialogPlacement : public testing::Test {
  protected:
    void SetUp() override
    {
        MoveWindow(frame.GetHandle(), 40, 30, 640, 480, FALSE);
        ASSERT_TRUE(parent.Create());
        MoveWindow(parent.GetHandle(), 700, 500, 300, 200, FALSE);
    }

    // Where the dialog opens with no project, as its template places it.
    static POINT TemplatePosition(owl::TWindow* parent)
    {
        THelpDialog dialog(parent);
        dialog.Create();
        const RECT rect = RectOf(dialog.GetHandle());
        return {rect.left, rect.top};
    }

    MainFrame frame;
    THelpDialog parent;
};

// Where CentreOverWindow puts a box over the reference: centred across, a
// third of the box above the middle.
POINT OverWindow(const RECT& box, const RECT& over)
{
    return {(over.left + over.right) / 2 - Width(box) / 2,
            (over.top + over.bottom) / 2 - Height(box) / 3};
}

POINT CentredOn(const RECT& box, const RECT& area)
{
    return {(area.left + area.right) / 2 - Width(box) / 2,
            (area.top + area.bottom) / 2 - Height(box) / 2};
}

} // namespace

TEST_F(MMIDialogPlacement, FollowsTheProjectsCentringRectangle)
{
    const POINT owned = TemplatePosition(&parent);
    const POINT unowned = TemplatePosition(nullptr);
    TMMIProject project;
    RECT monitors = {};
    EnumDisplayMonitors(nullptr, nullptr, AddMonitor, reinterpret_cast<LPARAM>(&monitors));

    enum TExpected { AtTemplate, OverFrame, OverParent, OnMonitors, OnRect };
    struct TPlacementCase {
        TMathRect Option;
        bool WithParent;
        TExpected Expected;
    };
    const TPlacementCase cases[] = {
        {TMathRect(0, 0, 0, 0), true, AtTemplate},
        {TMathRect(-1, -1, -1, -1), true, OverFrame},
        {TMathRect(-1, -1, -1, -1), false, AtTemplate},
        {TMathRect(-2, -2, -2, -2), true, OnMonitors},
        {TMathRect(7, 7, 7, 7), true, OverParent},
        {TMathRect(100, 50, 500, 450), true, OnRect},
    };
    for (const TPlacementCase& test : cases) {
        SCOPED_TRACE(testing::Message() << test.Option.Top() << " parent " << test.WithParent);
        project.DialogCentring = test.Option;
        THelpDialog dialog(test.WithParent ? &parent : nullptr);
        ASSERT_TRUE(dialog.Create());
        const RECT box = RectOf(dialog.GetHandle());
        POINT expected = {};
        switch (test.Expected) {
            case AtTemplate:
                expected = test.WithParent ? owned : unowned;
                break;
            case OverFrame:
                expected = OverWindow(box, RectOf(frame.GetHandle()));
                break;
            case OverParent:
                expected = OverWindow(box, RectOf(parent.GetHandle()));
                break;
            case OnMonitors:
                expected = CentredOn(box, monitors);
                break;
            case OnRect:
                expected = CentredOn(box, RECT{100, 50, 500, 450});
                break;
        }
        EXPECT_EQ(box.left, expected.x);
        EXPECT_EQ(box.top, expected.y);
    }
}

// The dialog is placed when it opens; its set-up run again leaves it where
// the user moved it. Opened anew, it is placed again.
TEST_F(MMIDialogPlacement, IsPlacedOnlyWhenItOpens)
{
    TMMIProject project;
    project.DialogCentring = TMathRect(-1, -1, -1, -1);
    THelpDialog dialog(&parent);
    ASSERT_TRUE(dialog.Create());
    const RECT placed = RectOf(dialog.GetHandle());
    SetWindowPos(dialog.GetHandle(), nullptr, 5, 6, 0, 0, SWP_NOSIZE | SWP_NOZORDER);

    dialog.SetUpAgain();
    EXPECT_EQ(RectOf(dialog.GetHandle()).left, 5);
    EXPECT_EQ(RectOf(dialog.GetHandle()).top, 6);

    dialog.Destroy();
    ASSERT_TRUE(dialog.Create());
    EXPECT_EQ(RectOf(dialog.GetHandle()).left, placed.left);
    EXPECT_EQ(RectOf(dialog.GetHandle()).top, placed.top);
}
