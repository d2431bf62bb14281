#include "ui/FileDialogNameGuard.h"

#include "owl/CallbackGuard.h"
#include "ui/CommonDialogErrors.h"

#include <commctrl.h>
#include <dlgs.h>
#include <shlwapi.h>

#include <algorithm>
#include <cwchar>
#include <string>
#include <vector>

namespace {

// The guard whose dialog is about to be made on this thread: the dialog is
// modal, so one at a time.
thread_local TFileDialogNameGuard* Watching = nullptr;

// The extension of a filter's pattern as the dialog takes it for a name
// without one: after the first dot of the pattern's first part, none when
// that holds a wildcard.
std::size_t PatternExtensionLength(const wchar_t* pattern)
{
    const std::wstring first(pattern, std::wcscspn(pattern, L";"));
    const std::size_t dot = first.find(L'.');
    if (dot == std::wstring::npos || first.find_first_of(L"*?", dot) != std::wstring::npos)
        return 0;
    return first.size() - dot - 1;
}

// The dialog adds an extension only when the caller gives a default one
// (an empty one too): the current filter's, or else the default.
std::size_t ExtensionRoomOf(const OPENFILENAMEW& description)
{
    if (description.lpstrDefExt == nullptr)
        return 0;
    std::size_t longest = std::wcslen(description.lpstrDefExt);
    const wchar_t* entry = description.lpstrFilter;
    while (entry != nullptr && *entry != L'\0') {
        const wchar_t* pattern = entry + std::wcslen(entry) + 1;
        if (*pattern == L'\0')
            break;
        longest = std::max(longest, PatternExtensionLength(pattern));
        entry = pattern + std::wcslen(pattern) + 1;
    }
    return 1 + longest;
}

// The text of the dialog's file-name field: a combo box, or an edit in
// older templates.
std::wstring TypedText(HWND dialog)
{
    HWND field = GetDlgItem(dialog, cmb13);
    if (field == nullptr)
        field = GetDlgItem(dialog, edt1);
    if (field == nullptr)
        return {};
    std::wstring text(std::size_t(GetWindowTextLengthW(field)) + 1, L'\0');
    text.resize(std::size_t(GetWindowTextW(field, text.data(), int(text.size()))));
    return text;
}

// The names the field holds: each quoted one of a list, else the text.
std::vector<std::wstring> NamesIn(const std::wstring& text)
{
    std::vector<std::wstring> names;
    std::size_t open = text.find(L'"');
    while (open != std::wstring::npos) {
        const std::size_t close = text.find(L'"', open + 1);
        if (close == std::wstring::npos) {
            names.push_back(text.substr(open + 1));
            break;
        }
        names.push_back(text.substr(open + 1, close - open - 1));
        open = text.find(L'"', close + 1);
    }
    if (names.empty())
        names.push_back(text);
    return names;
}

// The folder the dialog shows, as it names it; the current folder when it
// names none.
std::wstring ShownFolder(HWND dialog)
{
    std::wstring folder(MAX_PATH, L'\0');
    if (SendMessageW(dialog, CDM_GETFOLDERPATH, MAX_PATH, LPARAM(folder.data())) <= 1)
        GetCurrentDirectoryW(MAX_PATH, folder.data());
    folder.resize(std::wcslen(folder.c_str()));
    return folder;
}

// The path the dialog builds for a name: the name itself when it is a full
// path, on the folder's drive when it starts at a root, else in the folder.
std::wstring PathOfName(const std::wstring& folder, const std::wstring& name)
{
    if (PathIsRelativeW(name.c_str()))
        return folder + (!folder.empty() && folder.back() == L'\\' ? L"" : L"\\") + name;
    if (PathGetDriveNumberW(name.c_str()) == -1)
        return folder.substr(0, 2) + name;
    return name;
}

// A top-level dialog: the file dialog itself, not a child dialog of its
// template.
bool IsTopLevelDialog(HWND window, const CREATESTRUCTW& creation)
{
    wchar_t name[8] = {};
    return (creation.style & WS_CHILD) == 0 && GetClassNameW(window, name, 8) > 0
        && std::wcscmp(name, L"#32770") == 0;
}

} // namespace

TFileDialogNameGuard::TFileDialogNameGuard(const OPENFILENAMEW& description)
    : ExtensionRoom(ExtensionRoomOf(description))
{
    if ((description.Flags & OFN_EXPLORER) == 0)
        return;
    Hook = SetWindowsHookExW(WH_CBT, WatchCreation, nullptr, GetCurrentThreadId());
    Watching = this;
}

// A dialog that never came leaves the hook to be taken out here.
TFileDialogNameGuard::~TFileDialogNameGuard()
{
    if (Hook == nullptr)
        return;
    UnhookWindowsHookEx(Hook);
    Watching = nullptr;
}

// The first top-level dialog the thread makes is the file dialog; the boxes
// it shows later are not watched.
LRESULT CALLBACK TFileDialogNameGuard::WatchCreation(int code, WPARAM wParam, LPARAM lParam)
{
    TFileDialogNameGuard* guard = Watching;
    const LRESULT result =
        CallNextHookEx(guard != nullptr ? guard->Hook : nullptr, code, wParam, lParam);
    const auto window = reinterpret_cast<HWND>(wParam);
    if (code == HCBT_CREATEWND && guard != nullptr
        && IsTopLevelDialog(window, *reinterpret_cast<const CBT_CREATEWNDW*>(lParam)->lpcs))
        owl::GuardCallback(
            {"file dialog name guard", window}, [] {}, [&] { guard->Guard(window); });
    return result;
}

void TFileDialogNameGuard::Guard(HWND dialog)
{
    UnhookWindowsHookEx(Hook);
    Hook = nullptr;
    Watching = nullptr;
    SetWindowSubclass(dialog, GuardOk, 0, reinterpret_cast<DWORD_PTR>(this));
}

// OK comes from the Open (Save) button and from Return in the name field
// alike. A check that fails swallows the OK rather than let the dialog
// take the name unchecked.
LRESULT CALLBACK TFileDialogNameGuard::GuardOk(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam,
                                               UINT_PTR id, DWORD_PTR guard)
{
    if (msg == WM_NCDESTROY)
        RemoveWindowSubclass(dialog, GuardOk, id);
    else if (msg == WM_COMMAND && LOWORD(wParam) == IDOK
             && owl::GuardCallback({"file dialog name guard", dialog, msg}, true, [&] {
                    return reinterpret_cast<const TFileDialogNameGuard*>(guard)->Refuses(dialog);
                }))
        return 0;
    return DefSubclassProc(dialog, msg, wParam, lParam);
}

// The path of each name, with the extension the dialog may add to it, must
// leave room for its closing NUL in MAX_PATH characters.
bool TFileDialogNameGuard::Refuses(HWND dialog) const
{
    const std::wstring folder = ShownFolder(dialog);
    for (const std::wstring& name : NamesIn(TypedText(dialog))) {
        if (name.empty())
            continue;
        const std::wstring path = PathOfName(folder, name);
        const std::size_t added = *PathFindExtensionW(path.c_str()) == L'\0' ? ExtensionRoom : 0;
        if (path.size() + added >= MAX_PATH) {
            ReportFileNameTooLong(dialog, path);
            return true;
        }
    }
    return false;
}
