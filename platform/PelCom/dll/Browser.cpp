// The engine browser (ordinal 213): a modal dialog listing the control
// engines whose definitions the engine-definition library keeps in the
// registry, sorted by name; OK (or a double-click) chooses the selected one.

#include "platform/PelCom/PelCom.h"
#include "platform/PelCom/dll/BrowserIds.h"

#include <windows.h>

#include <cstring>

// Fills a list box from the registry and copies the chosen entry into the caller's buffer.
// PelComBrowseEngines describes that buffer in a TChoice on its own stack and passes its address
// to the dialog; WM_INITDIALOG keeps the pointer in DWLP_USER, where Choose fetches it. This is
// sound because the dialog is modal, so the TChoice outlives it. The address of __ImageBase serves
// as the handle of the module that holds the dialog resource.
extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace {

const char* const EnginesKey = "SOFTWARE\\Vantik\\Control Engines";
// Registry key names have at most 255 characters.
constexpr int MaxKeyName = 255;

// Where the chosen name goes.
struct TChoice {
    char* Name;
    int Size;
};

// Without the key the list stays empty and the dialog still opens. Enumeration ends at the first
// result other than success, normally the end of the subkeys.
void AddEngines(HWND list)
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, EnginesKey, 0, KEY_ENUMERATE_SUB_KEYS, &key)
        != ERROR_SUCCESS)
        return;
    char name[MaxKeyName + 1];
    for (DWORD index = 0;; ++index) {
        // Reset on each pass because the call overwrites it with the length of the name found.
        // Left at 5 after "Unit1", it would make a longer next name fail and end the list early.
        DWORD length = sizeof name;
        if (RegEnumKeyExA(key, index, name, &length, nullptr, nullptr, nullptr, nullptr)
            != ERROR_SUCCESS)
            break;
        SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name));
    }
    RegCloseKey(key);
}

LRESULT Selection(HWND dialog)
{
    return SendDlgItemMessageA(dialog, PELCOM_BROWSER_ENGINES, LB_GETCURSEL, 0, 0);
}

// Copies the selected name into the caller's buffer and ends the dialog;
// nothing without a selection.
void Choose(HWND dialog)
{
    const LRESULT index = Selection(dialog);
    // The length is checked before the text is fetched, as LB_GETTEXT takes no buffer size.
    if (index == LB_ERR
        || SendDlgItemMessageA(dialog, PELCOM_BROWSER_ENGINES, LB_GETTEXTLEN, index, 0)
            > MaxKeyName)
        return;
    char name[MaxKeyName + 1] = {};
    SendDlgItemMessageA(dialog, PELCOM_BROWSER_ENGINES, LB_GETTEXT, index,
                        reinterpret_cast<LPARAM>(name));
    const auto* choice = reinterpret_cast<const TChoice*>(GetWindowLongPtrA(dialog, DWLP_USER));
    const std::size_t length = std::strlen(name);
    // With Size 8, a name of 7 characters is kept whole, while one of 8 is cut to 7, leaving the
    // last byte for the terminator.
    const std::size_t kept =
        length < static_cast<std::size_t>(choice->Size) ? length : choice->Size - 1;
    std::memcpy(choice->Name, name, kept);
    choice->Name[kept] = '\0';
    EndDialog(dialog, 1);
}

INT_PTR CALLBACK BrowserProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
        case WM_INITDIALOG:
            SetWindowLongPtrA(dialog, DWLP_USER, lParam);
            AddEngines(GetDlgItem(dialog, PELCOM_BROWSER_ENGINES));
            return TRUE;
        case WM_COMMAND:
            switch (LOWORD(wParam)) {
                case PELCOM_BROWSER_ENGINES:
                    // OK follows the selection, so it is enabled as soon as an engine is selected.
                    if (HIWORD(wParam) == LBN_SELCHANGE)
                        EnableWindow(GetDlgItem(dialog, IDOK), Selection(dialog) != LB_ERR);
                    else if (HIWORD(wParam) == LBN_DBLCLK)
                        Choose(dialog);
                    return TRUE;
                case IDOK:
                    Choose(dialog);
                    return TRUE;
                case IDCANCEL:
                    EndDialog(dialog, 0);
                    return TRUE;
            }
            break;
    }
    return FALSE;
}

} // namespace

int PelComBrowseEngines(char* name, int size)
{
    if (name == nullptr || size < 1)
        return 0;
    TChoice choice{name, size};
    // Choose ends the dialog with 1 and Cancel with 0, while a dialog that cannot be created gives
    // -1; only 1 means the buffer was filled.
    const INT_PTR result = DialogBoxParamA(
        reinterpret_cast<HINSTANCE>(&__ImageBase), MAKEINTRESOURCEA(PELCOM_BROWSER_DIALOG),
        GetActiveWindow(), BrowserProc, reinterpret_cast<LPARAM>(&choice));
    return result == 1 ? 1 : 0;
}
