#pragma once
// The one place where every message box of the program is shown, the
// kit's own and the program's (foundation/ui/MessageBox.h builds its
// functions on it). The box is owned by the window the modal-owner rule
// names (ModalOwner; a box without an owner takes the window with the
// keyboard focus before the main frame), a held mouse press ends first
// (EndMousePress), and while a test hook is set the box is handed to it,
// with that owner, instead of being shown. A box really shown stays within
// its monitor's work area, its whole text shown (BoxText.h).

#include <windows.h>

#include <functional>
#include <string>

namespace owl {

// A message box as it would be shown: its owner, its texts (8-bit ones
// converted in the ANSI code page) and its flags.
struct TMessageBoxCall {
    HWND Owner;
    std::wstring Text;
    std::wstring Caption;
    UINT Flags;
};

// Tests answer message boxes in place of the user: while a hook is set,
// every box is handed to it instead of being shown, and its answer is
// returned. An empty hook shows real boxes again.
using TMessageBoxTestHook = std::function<int(const TMessageBoxCall&)>;
void SetMessageBoxTestHook(TMessageBoxTestHook hook);

// Runs just before a box is really shown (never for one the test hook
// answers): a placement hook for the box, say.
using TBeforeBoxShown = void (*)();

// The system's box with the flags as given, 8-bit in the default language
// (MessageBoxExA, language 0) or wide; its answer (IDOK, IDNO ...).
int ShowBox(HWND owner, const char* text, const char* caption, UINT flags,
            TBeforeBoxShown beforeShown = nullptr);
int ShowBoxW(HWND owner, const wchar_t* text, const wchar_t* caption, UINT flags,
             TBeforeBoxShown beforeShown = nullptr);

} // namespace owl
