#include "shapes/MetafileMessages.h"

#include "foundation/system/ApplicationName.h"
#include "foundation/system/SystemMessage.h"
#include "foundation/text/StringResource.h"
#include "resources/shapes/MetafileStringIds.h"
#include "shapes/PictureLoadReport.h"

// Both are a loader's reasons when a metafile is imported.
void ShowMetafileSystemError(HWND owner, DWORD error, int captionId)
{
    ReportPictureLoadFailure(owner, SystemMessageText(error).c_str(),
                             TStringResource(captionId).GetText(), MB_OK | MB_ICONEXCLAMATION);
}

void ShowNotAWindowsMetafile(HWND owner)
{
    ReportPictureLoadFailure(owner, TStringResource(IDS_METAFILE_NOT_WMF).GetText(),
                             ApplicationName(), MB_OK | MB_ICONEXCLAMATION);
}
