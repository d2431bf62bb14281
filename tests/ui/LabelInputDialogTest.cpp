// The label input box: where it opens and how its edit fills it, the font,
// the entry limit, Return and Control+Return, and Cancel.

#include "ui/LabelInputDialog.h"

#include "resources/ui/LabelInputIds.h"
#include "support/DialogDriving.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>

using testing_support::FindThreadWindowWithControl;
using testing_support::PressKey;
using testing_support::Type;
using testing_support::WideTextOf;
using testing_support::WhenShown;

namespace {

// The keyboard as if Control were held down, for the life of the object.
class ControlHeld {
  public:
    ControlHeld()
    {
        GetKeyboardState(Saved);
        BYTE held[256];
        std::copy(std::begin(Saved), std::end(Saved), held);
        held[VK_CONTROL] = 0x80;
        SetKeyboardState(held);
    }
    ~ControlHeld() { SetKeyboardState(Saved); }
    ControlHeld(const ControlHeld&) = delete;
    ControlHeld& operator=(const ControlHeld&) = delete;

  private:
    BYTE Saved[256] = {};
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

    const HWND edit = box.GetDlgItem(IDE_LABEL_INPUT_TEXT);
    RECT client = {};
    RECT editPlace = {};
    GetClientRect(box, &client);
    GetWindowRect(edit, &editPlace);
    MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&editPlace), 2);
    EXPECT_TRUE(EqualRect(&client, &editPlace));
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(edit, WM_GETFONT, 0, 0)), font);
    EXPECT_EQ(WideTextOf(edit), L"Tank \u03A9");
    box.Destroy();
    DeleteObject(font);
}

// The edit takes one character less than the buffer holds, which OK writes
// back whole.
TEST(LabelInputDialog, TakesOneCharacterLessThanTheMaximumLength)
{
    wchar_t buffer[256] = L"";
    TLabelInputDialog box(nullptr, 0, 0, 300, 20, 256, buffer);
    ASSERT_TRUE(box.Create());
    const std::wstring typed(300, L'x');
    SendDlgItemMessageW(box, IDE_LABEL_INPUT_TEXT, EM_REPLACESEL, FALSE, LPARAM(typed.c_str()));
    testing_support::Press(box, IDOK);
    EXPECT_EQ(box.GetReturnValue(), IDOK);
    EXPECT_EQ(std::wstring(buffer), std::wstring(255, L'x'));
}

// Return ends the box with OK and the text; Control+Return is a new line in
// the edit; Cancel leaves the buffer as it was.
TEST(LabelInputDialog, ReturnAcceptsControlReturnBreaksTheLineCancelKeepsTheBuffer)
{
    struct Case {
        const char* Name;
        bool Control;
        bool Cancel;
        bool Open;
        const wchar_t* Buffer;
        const wchar_t* EditText;
    };
    const Case cases[] = {
        {"Return", false, false, false, L"Pump", nullptr},
        {"Control+Return", true, false, true, L"old", L"Pump\r\n"},
        {"Cancel", false, true, false, L"old", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        wchar_t buffer[32] = L"old";
        TLabelInputDialog box(nullptr, 0, 0, 300, 20, 32, buffer);
        ASSERT_TRUE(box.Create());
        const HWND edit = box.GetDlgItem(IDE_LABEL_INPUT_TEXT);
        SetWindowTextW(edit, L"Pump");
        SendMessageW(edit, EM_SETSEL, 4, 4);
        if (c.Cancel) {
            testing_support::Press(box, IDCANCEL);
        } else {
            std::optional<ControlHeld> held;
            if (c.Control)
                held.emplace();
            PressKey(edit, VK_RETURN, c.Control ? '\n' : '\r');
        }
        EXPECT_EQ(box.IsWindow(), c.Open);
        EXPECT_STREQ(buffer, c.Buffer);
        if (c.EditText != nullptr) {
            EXPECT_EQ(WideTextOf(edit), c.EditText);
        }
        if (!c.Open) {
            EXPECT_EQ(box.GetReturnValue(), c.Cancel ? IDCANCEL : IDOK);
        }
        box.Destroy();
    }
}

// Run modally, the box shows the buffer's text and returns 1 with the typed
// text when Return is pressed.
TEST(LabelInputDialog, ModalBoxReturnsOneWithTheTypedText)
{
    wchar_t buffer[32] = L"Val";
    TLabelInputDialog box(nullptr, 40, 50, 300, 24, 32, buffer);
    std::wstring shown;
    WhenShown typing(
        "label input box",
        [] { return FindThreadWindowWithControl(GetCurrentThreadId(), IDE_LABEL_INPUT_TEXT); },
        [&shown](HWND window) {
            const HWND edit = GetDlgItem(window, IDE_LABEL_INPUT_TEXT);
            shown = WideTextOf(edit);
            SendMessageW(edit, EM_SETSEL, 3, 3);
            Type(edit, "ve 7");
            PressKey(edit, VK_RETURN, '\r');
        });
    EXPECT_EQ(box.Execute(), 1);
    EXPECT_TRUE(typing.Done());
    EXPECT_EQ(shown, L"Val");
    EXPECT_STREQ(buffer, L"Valve 7");
}
