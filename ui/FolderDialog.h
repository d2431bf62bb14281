#pragma once
// The shell's folder browser, as plain as it comes: the title only, no
// owner, the desktop as root, no options.

#include "foundation/text/VantikString.h"
#include "foundation/text/VantikStringW.h"
#include "ui/SystemDialog.h"

#include <windows.h>
#include <shlobj.h>

#include <string>

// One run of SHBrowseForFolder, 8-bit (BROWSEINFOA) or wide (BROWSEINFOW).
// After OK, Path is the chosen folder's file-system path, empty for an item
// that has none.
template <class TBrowseInfo, class TChar>
struct TBrowseFolderData {
    TBrowseInfo Info = {};
    std::basic_string<TChar> Path;

    HWND Owner() const { return Info.hwndOwner; }
};
using TBrowseFolderDataA = TBrowseFolderData<BROWSEINFOA, char>;
using TBrowseFolderDataW = TBrowseFolderData<BROWSEINFOW, wchar_t>;
int ShowSystemDialog(TBrowseFolderDataA& data);
int ShowSystemDialog(TBrowseFolderDataW& data);
using TFolderDialogA = TSystemDialog<TBrowseFolderDataA>;
using TFolderDialogW = TSystemDialog<TBrowseFolderDataW>;

// -1 with the chosen folder's path in path (empty for a folder without
// one), 0 on cancel with path unchanged.
int BrowseForFolder(TVantikString& path, const TVantikString& title);
int BrowseForFolderW(TVantikStringW& path, const TVantikStringW& title);
