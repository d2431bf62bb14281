// The label input box: where it opens and how its edit fills it, the font,
// the entry limit, Enter and Control+Enter through the dialog manager,
// Cancel, a commit when the box loses activation, and the edit's own
// procedure back before the edit goes.

#include "ui/LabelInputDialog.h"

#include "resources/ui/LabelInputIds.h"
#include "support/DialogDriving.h"
#include "support/ScopedKeyState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

using testing_support::FindThreadWindowWithControl;
using testing_support::Type;
using testing_support::WhenShown;
using testing_support::WideTextOf;

namespace {

// Other processes' windows on the display can take the activation back at
// any moment, so the window that deactivates the box asks for it again on
// this timer until the box has gone.
constexpr UINT_PTR LabelBoxReactivateTimer = 1;
void CALLBACK LabelBoxReactivate(HWND window, UINT, UINT_PTR, DWORD)
{
    SetForegroundWindow(window);
    SetActiveWindow(window);
}

// A key pressed in the edit as a modeless box's loop serves it: the dialog
// manager first, then translation and dispatch, until nothing is left.
void LabelBoxKey(HWND box, HWND edit, UINT key)
{
    PostMessageW(edit, WM_KEYDOWN, key, 1);
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (IsWindow(box) && IsDialogMessageW(box, &message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

INT_PTR CALLBACK LabelBoxPlainProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

// The procedure the box's edit has as the dialog manager makes it.
LONG_PTR LabelBoxEditOwnProc()
{
    const HWND plain =
        CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_LABEL_INPUT), nullptr,
                           &LabelBoxPlainProc, 0);
    const LONG_PTR proc = GetWindowLongPtrW(GetDlgItem(plain, IDE_LABEL_INPUT_TEXT), GWLP_WNDPROC);
    DestroyWindow(plain);
    return proc;
}

// Reads, once the box's window is going, which procedure its edit has.
class TLabelBoxWatchingEnd : public TLabelInputDialog {
  public:
    using TLabelInputDialog::TLabelInputDialog;
    LONG_PTR EditProcAtEnd = 0;

    // The box's own handling of WM_DESTROY first, then the look.
    owl::TDispatcher Find(const owl::TEventInfo& info) const override
    {
        if (info.Msg == WM_DESTROY)
            return &owl::dispatch::Raw<TLabelBoxWatchingEnd, &TLabelBoxWatchingEnd::EvDestroyWatch>;
        return TLabelInputDialog::Find(info);
    }

  private:
    LRESULT EvDestroyWatch(WPARAM wParam, LPARAM lParam)
    {
        const owl::TEventInfo info = {WM_DESTROY, 0, WM_DESTROY, wParam, lParam};
        if (const owl::TDispatcher own = TLabelInputDialog::Find(info))
            own(*this, info);
        EditProcAtEnd = GetWindowLongPtrW(GetDlgItem(IDE_LABEL_INPUT_TEXT), GWLP_WNDPROC);
        return 0;
    }
};

} // namespace

TEST(LabelInputDialog, OpensAtThePointWithTheEditFillingItInTheFont)
{
    wchar_t buffer[16] = L"Tank \u03A9";
    TLabelInputDialog box(nullptr, 130, 140, 300, 28, 16, buffer);
    const HFONT font = CreateFontA(-22, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0,
                                   "Arial");
    box.SetFont(font);
    ASSERT_TRUE(box.Create());
    RECT place = {};
    GetWindowRect(box, &place);
    EXPECT_EQ(place.left, 130);
    EXPECT_EQ(place.top, 140);
    EXPECT_EQ(place.right - place.left, 300);
    EXPECT_EQ(place.bottom - place.top, 28);
    const LONG style = GetWindowLongA(box, GWL_STYLE);
    EXPECT_EQ(style & (WS_CAPTION | WS_BORDER | WS_THICKFRAME), 0);

    const HWND edit = box.GetDlgItem(IDE_LABEL_INPUT_TEXT);
    RECT editPlace = {};
    GetWindowRect(edit, &editPlace);
    EXPECT_TRUE(EqualRect(&place, &editPlace));
    const LONG editStyle = GetWindowLongA(edit, GWL_STYLE);
    EXPECT_EQ(editStyle & ES_MULTILINE, 0);
    EXPECT_NE(editStyle & ES_AUTOHSCROLL, 0);
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(edit, WM_GETFONT, 0, 0)), font);
    EXPECT_EQ(WideTextOf(edit), L"Tank \u03A9");

    box.ClearText();
    EXPECT_EQ(WideTextOf(edit), L"");
    EXPECT_EQ(GetFocus(), edit);
    box.Destroy();
    DeleteObject(font);
}

// The edit takes one character less than the buffer holds, which OK writes
// back whole with its terminator.
TEST(LabelInputDialog, TakesOneCharacterLessThanTheMaximumLength)
{
    wchar_t buffer[256];
    std::fill(std::begin(buffer), std::end(buffer), L'?');
    buffer[0] = L'\0';
    TLabelInputDialog box(nullptr, 0, 0, 300, 20, 256, buffer);
    ASSERT_TRUE(box.Create());
    const std::wstring typed(300, L'x');
    SendDlgItemMessageW(box, IDE_LABEL_INPUT_TEXT, EM_REPLACESEL, FALSE, LPARAM(typed.c_str()));
    testing_support::Press(box, IDOK);
    EXPECT_EQ(box.GetReturnValue(), IDOK);
    EXPECT_EQ(std::wstring(buffer), std::wstring(255, L'x'));
    EXPECT_EQ(buffer[255], L'\0');
}

// Enter ends the box with OK and the text; Control+Enter reaches the edit
// and commits nothing, though the dialog manager would take it as OK;
// Cancel leaves the buffer as it was.
TEST(LabelInputDialog, EnterCommitsControlEnterStaysCancelKeepsTheBuffer)
{
    struct Case {
        const char* Name;
        UINT Key;
        bool Control;
        bool Open;
        const wchar_t* Buffer;
        int Result;
    };
    const Case cases[] = {
        {"Enter", VK_RETURN, false, false, L"Pump", IDOK},
        {"Control+Enter", VK_RETURN, true, true, L"old", 0},
        {"Escape", VK_ESCAPE, false, false, L"old", IDCANCEL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        wchar_t buffer[32] = L"old";
        TLabelInputDialog box(nullptr, 0, 0, 300, 20, 32, buffer);
        ASSERT_TRUE(box.Create());
        const HWND edit = box.GetDlgItem(IDE_LABEL_INPUT_TEXT);
        SetWindowTextW(edit, L"Pump");
        SendMessageW(edit, EM_SETSEL, 4, 4);
        {
            const ScopedKeyState control(VK_CONTROL, c.Control);
            LabelBoxKey(box, edit, c.Key);
        }
        EXPECT_EQ(box.IsWindow(), c.Open);
        EXPECT_STREQ(buffer, c.Buffer);
        if (c.Open) {
            EXPECT_EQ(WideTextOf(edit), L"Pump");
        } else {
            EXPECT_EQ(box.GetReturnValue(), c.Result);
        }
        box.Destroy();
    }
}

// Run modally over a window, the box shows the buffer's text and returns 1
// with the typed text when Enter is pressed, or when another window of the
// program takes the activation from it.
TEST(LabelInputDialog, ModalBoxCommitsOnEnterAndWhenDeactivated)
{
    for (const bool deactivate : {false, true}) {
        SCOPED_TRACE(deactivate ? "deactivated" : "Enter");
        // The other window is made only once the text is typed: until then
        // the box's disabled owner is the thread's only other window, so a
        // late activation change from the display (other processes' windows
        // come and go beside this test) cannot commit the box early.
        owl::TWindow other(nullptr, "Label box elsewhere");
        other.Attr().Style = WS_POPUP | WS_VISIBLE;
        other.MoveWindow(400, 300, 100, 100);
        owl::TWindow owner(nullptr, "Label box owner");
        owner.Attr().Style = WS_POPUP | WS_VISIBLE;
        owner.MoveWindow(0, 0, 300, 200);
        ASSERT_TRUE(owner.Create());
        wchar_t buffer[32] = L"Val";
        TLabelInputDialog box(&owner, 40, 50, 300, 24, 32, buffer);
        std::wstring shown;
        HWND owned = nullptr;
        WhenShown typing(
            "label input box",
            [] { return FindThreadWindowWithControl(GetCurrentThreadId(), IDE_LABEL_INPUT_TEXT); },
            [&](HWND window) {
                owned = window;
                const HWND edit = GetDlgItem(window, IDE_LABEL_INPUT_TEXT);
                shown = WideTextOf(edit);
                SendMessageW(edit, EM_SETSEL, 3, 3);
                Type(edit, "ve 7");
                if (!deactivate) {
                    PostMessageW(edit, WM_KEYDOWN, VK_RETURN, 1);
                    return;
                }
                ASSERT_TRUE(other.Create());
                LabelBoxReactivate(other, 0, 0, 0);
                SetTimer(other, LabelBoxReactivateTimer, 50, LabelBoxReactivate);
            });
        EXPECT_EQ(box.Execute(), IDOK);
        EXPECT_TRUE(typing.Done());
        EXPECT_EQ(shown, L"Val");
        EXPECT_STREQ(buffer, L"Valve 7");
        EXPECT_NE(owned, nullptr);
        EXPECT_FALSE(IsWindow(owned));
    }
}

// The edit has its own procedure again while its box goes.
TEST(LabelInputDialog, GivesTheEditItsOwnProcedureBack)
{
    const LONG_PTR own = LabelBoxEditOwnProc();
    ASSERT_NE(own, 0);
    wchar_t buffer[8] = L"";
    TLabelBoxWatchingEnd box(nullptr, 0, 0, 100, 20, 8, buffer);
    ASSERT_TRUE(box.Create());
    const HWND edit = box.GetDlgItem(IDE_LABEL_INPUT_TEXT);
    EXPECT_NE(GetWindowLongPtrW(edit, GWLP_WNDPROC), own)
        << "the box's procedure serves the edit while it is open";
    box.Destroy();
    EXPECT_EQ(box.EditProcAtEnd, own);
}
