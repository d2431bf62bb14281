#pragma once
// The shell's folder browser, as plain as it comes: the title only, the
// desktop as root, no options. Its owner is the window the kit's
// modal-owner rule names for no window: the innermost modal window up (the
// dialog that asked), else the main frame. The program runs it wide only.

#include "foundation/text/VantikString.h"
#include "foundation/text/VantikStringW.h"
#include "ui/SystemDialog.h"

#include <windows.h>
#include <shlobj.h>

#include <string>

// One run of SHBrowseForFolderW. After OK, Path is the chosen folder's
// file-system path, empty for an item that has none.
struct TBrowseFolderDataW {
    BROWSEINFOW Info = {};
    std::wstring Path;

    HWND Owner() const { return Info.hwndOwner; }
    void SetOwner(HWND owner) { Info.hwndOwner = owner; }
};
int ShowSystemDialog(TBrowseFolderDataW& data);
using TFolderDialogW = TSystemDialog<TBrowseFolderDataW>;

// -1 with the chosen folder's path in path (empty for a folder without
// one), 0 on cancel with path unchanged. The 8-bit form is for the
// program's own paths, kept in the ANSI code page: as the 8-bit file
// dialogs do (FileDialogs.h), it takes the folder only when the code page
// holds its path; one it cannot hold is refused with a message naming it,
// and the answer is 0 with path unchanged.
int BrowseForFolder(TVantikString& path, const TVantikString& title);
int BrowseForFolderW(TVantikStringW& path, const TVantikStringW& title);
