#include "shapes/MetafileMessages.h"

#include "foundation/system/ApplicationName.h"
#include "foundation/system/SystemMessage.h"
#include "foundation/ui/MessageBox.h"
#include "resources/shapes/MetafileStringIds.h"

void ShowMetafileSystemError(HWND owner, DWORD error, int captionId)
{
    ShowMessageBoxCaptionId(owner, SystemMessageText(error).c_str(), captionId,
                            MB_OK | MB_ICONEXCLAMATION);
}

void ShowNotAWindowsMetafile(HWND owner)
{
    ShowMessageBoxTextId(owner, IDS_METAFILE_NOT_WMF, ApplicationName(),
                         MB_OK | MB_ICONEXCLAMATION);
}
