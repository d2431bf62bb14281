#include "shapes/MetafileMessages.h"

#include "foundation/system/ApplicationName.h"
#include "foundation/ui/MessageBox.h"
#include "resources/shapes/MetafileStringIds.h"

void ShowMetafileSystemError(HWND owner, DWORD error, int captionId)
{
    char* text = nullptr;
    FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM
                       | FORMAT_MESSAGE_IGNORE_INSERTS,
                   nullptr, error, 0, reinterpret_cast<char*>(&text), 0, nullptr);
    ShowMessageBoxCaptionId(owner, text != nullptr ? text : "", captionId,
                            MB_OK | MB_ICONEXCLAMATION);
    LocalFree(text);
}

void ShowNotAWindowsMetafile(HWND owner)
{
    ShowMessageBoxTextId(owner, IDS_METAFILE_NOT_WMF, ApplicationName(),
                         MB_OK | MB_ICONEXCLAMATION);
}
