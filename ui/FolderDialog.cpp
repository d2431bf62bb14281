#include "ui/FolderDialog.h"

namespace {

template <class TData, class TBrowseInfo, class TChar>
int RunFolderBrowser(TData& data, PIDLIST_ABSOLUTE(WINAPI* browse)(TBrowseInfo*),
                     BOOL(WINAPI* pathOf)(PCIDLIST_ABSOLUTE, TChar*))
{
    const PIDLIST_ABSOLUTE item = browse(&data.Info);
    if (item == nullptr)
        return IDCANCEL;
    TChar path[MAX_PATH] = {};
    if (!pathOf(item, path))
        path[0] = 0;
    data.Path = path;
    CoTaskMemFree(item);
    return IDOK;
}

template <class TDialog, class TString>
int Browse(TString& path, const TString& title)
{
    typename TDialog::TData data;
    data.Info.lpszTitle = title.GetText();
    if (TDialog::Execute(data) != IDOK)
        return 0;
    path.Assign(data.Path.c_str(), 0);
    return -1;
}

} // namespace

int ShowSystemDialog(TBrowseFolderDataA& data)
{
    return RunFolderBrowser(data, SHBrowseForFolderA, SHGetPathFromIDListA);
}

int ShowSystemDialog(TBrowseFolderDataW& data)
{
    return RunFolderBrowser(data, SHBrowseForFolderW, SHGetPathFromIDListW);
}

int BrowseForFolder(TVantikString& path, const TVantikString& title)
{
    return Browse<TFolderDialogA>(path, title);
}

int BrowseForFolderW(TVantikStringW& path, const TVantikStringW& title)
{
    return Browse<TFolderDialogW>(path, title);
}
