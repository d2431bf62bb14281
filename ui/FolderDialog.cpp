/*
 * Runs the shell's folder browser wide, turns the chosen item into a path, and narrows that path
 * for 8-bit callers.
 */
#include "ui/FolderDialog.h"

#include "foundation/system/AnsiPath.h"

#include <string>

int ShowSystemDialog(TBrowseFolderDataW& data)
{
    const PIDLIST_ABSOLUTE item = SHBrowseForFolderW(&data.Info);
    if (item == nullptr)
        return IDCANCEL;
    wchar_t path[MAX_PATH] = {};
    if (!SHGetPathFromIDListW(item, path))
        path[0] = 0;
    data.Path = path;
    // The shell allocates the item list and leaves its release to the caller.
    CoTaskMemFree(item);
    return IDOK;
}

int BrowseForFolder(TVantikString& path, const TVantikString& title)
{
    TVantikStringW chosen(0);
    if (BrowseForFolderW(chosen, TVantikStringW(title.GetText())) == 0)
        return 0;
    // Narrowed into a local first, so that a refusal leaves the caller's string untouched.
    std::string folder;
    if (!TakeAnsiPath(nullptr, chosen.GetText(), folder))
        return 0;
    path.Assign(folder.c_str(), 0);
    return -1;
}

int BrowseForFolderW(TVantikStringW& path, const TVantikStringW& title)
{
    TBrowseFolderDataW data;
    data.Info.lpszTitle = title.GetText();
    if (TFolderDialogW::Execute(data) != IDOK)
        return 0;
    path.Assign(data.Path.c_str(), 0);
    return -1;
}
