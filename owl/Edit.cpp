/*
 * Wraps the system's edit control and lets an optional validator judge its text. EvChar tests the
 * text a key would produce before the control sees the key, while EvKillFocus and CanClose test
 * the finished text through IsValid, which reports a refusal and takes the focus back. The
 * Reporting flag is shared by the edits of a thread, so one refusal is shown at a time.
 */
#include "owl/Edit.h"

#include <algorithm>

namespace owl {

thread_local bool TEdit::Reporting = false;

// clang-format off
DEFINE_RESPONSE_TABLE1(TEdit, TStatic)
    EV_MESSAGE(WM_CHAR, EvChar),
    EV_MESSAGE(WM_KILLFOCUS, EvKillFocus),
END_RESPONSE_TABLE;
// clang-format on

TEdit::TEdit(TWindow* parent, int resourceId, int textLimit, TModule* module)
    : TStatic(parent, resourceId, textLimit, module)
{}

TEdit::TEdit(TWindow* parent, int id, const char* text, int x, int y, int w, int h, int textLimit,
             bool multiline, TModule* module)
    : TStatic(parent, id, text, x, y, w, h, textLimit, module)
{
    // Assigned rather than or-ed: this drops the style the base constructors left, so WS_CHILD and
    // WS_VISIBLE have to be repeated.
    Attr().Style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
    if (multiline)
        Attr().Style |= ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL;
}

void TEdit::SetupWindow()
{
    TStatic::SetupWindow();
    if (GetTextLimit() > 1)
        LimitText(GetTextLimit() - 1);
}

void TEdit::LimitText(int maxChars) { SendMessage(EM_LIMITTEXT, WPARAM(maxChars)); }

void TEdit::GetSelection(int& start, int& end) const
{
    DWORD first = 0;
    DWORD last = 0;
    SendMessage(EM_GETSEL, WPARAM(&first), LPARAM(&last));
    start = int(first);
    end = int(last);
}

void TEdit::SetSelection(int start, int end) { SendMessage(EM_SETSEL, WPARAM(start), LPARAM(end)); }

void TEdit::SetReadOnly(bool readOnly) { SendMessage(EM_SETREADONLY, readOnly); }

bool TEdit::IsReadOnly() const { return (GetWindowLongA(Handle, GWL_STYLE) & ES_READONLY) != 0; }

bool TEdit::IsModified() const { return SendMessage(EM_GETMODIFY) != 0; }

void TEdit::ClearModify() { SendMessage(EM_SETMODIFY, FALSE); }

void TEdit::SetValidator(std::unique_ptr<TValidator> validator)
{
    Validator = std::move(validator);
}

bool TEdit::IsValid(bool reportError)
{
    if (Validator == nullptr || Handle == nullptr)
        return true;
    const LONG style = GetWindowLongA(Handle, GWL_STYLE);
    if ((style & WS_VISIBLE) == 0 || (style & WS_DISABLED) != 0)
        return true;
    if (Validator->IsValid(GetCaption()))
        return true;
    // A nested call, caused by the focus moving during the report, still returns false but shows
    // nothing.
    if (reportError && !Reporting) {
        Reporting = true;
        Validator->Error(::GetParent(Handle));
        SetFocus(Handle);
        SetSelection(0, -1);
        Reporting = false;
    }
    return false;
}

bool TEdit::CanClose() { return IsValid(true) && TStatic::CanClose(); }

// A key whose character would give a text the validator refuses is dropped
// with a beep; control characters (Backspace, Ctrl+V ...) pass.
LRESULT TEdit::EvChar(WPARAM character, LPARAM keyData)
{
    const auto typed = static_cast<unsigned char>(character);
    // The unsigned type makes characters above 0x7F count as typed text; as a signed char they
    // would be negative and skip the check.
    if (Validator != nullptr && typed >= ' ' && typed != 0x7F) {
        std::string text = GetCaption();
        int start = 0;
        int end = 0;
        GetSelection(start, end);
        // The offsets are kept within the text, since replace throws when the start lies past the
        // end. With "1234", selection 1 to 3 and key 9, the candidate is "194"; an empty selection
        // simply inserts.
        const std::size_t first = std::min(std::size_t(start), text.size());
        const std::size_t last = std::clamp(std::size_t(end), first, text.size());
        text.replace(first, last - first, 1, char(typed));
        if (!Validator->IsValidInput(text)) {
            MessageBeep(0);
            // Returning without default processing is what keeps the character out of the control.
            return 0;
        }
    }
    return DefaultProcessing({WM_CHAR, 0, WM_CHAR, character, keyData});
}

// The edit first finishes losing the focus (caret, EN_KILLFOCUS); a refusal
// then takes the focus back.
LRESULT TEdit::EvKillFocus(WPARAM nextFocus, LPARAM lParam)
{
    const LRESULT result = DefaultProcessing({WM_KILLFOCUS, 0, WM_KILLFOCUS, nextFocus, lParam});
    if (ChecksOnFocusTo(reinterpret_cast<HWND>(nextFocus)))
        IsValid(true);
    return result;
}

bool TEdit::ChecksOnFocusTo(HWND next) const
{
    const HWND dialog = ::GetParent(Handle);
    // A null next, as when another program is activated, skips the check, and so does a window
    // outside the parent, such as a message box.
    return Validator != nullptr && next != nullptr && dialog != nullptr
        && (next == dialog || IsChild(dialog, next)) && GetDlgCtrlID(next) != IDCANCEL;
}

} // namespace owl
