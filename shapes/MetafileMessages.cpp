/*
 * Builds the text for a failed metafile step, or for a file of the wrong format, and passes it to
 * ReportPictureLoadFailure with a caption.
 */
#include "shapes/MetafileMessages.h"

#include "foundation/system/ApplicationName.h"
#include "foundation/system/SystemMessage.h"
#include "foundation/text/StringResource.h"
#include "resources/shapes/MetafileStringIds.h"
#include "shapes/PictureLoadReport.h"

#include <string>

// Both are a loader's reasons when a metafile is imported.
void ShowMetafileSystemError(HWND owner, DWORD error, int captionId, const char* path)
{
    const TStringResource step(captionId);
    std::string text = SystemMessageText(error, step.GetText());
    if (path != nullptr) {
        // Asked again without the step's name as a fallback, so that an unknown error gives an
        // empty reason and the message ends after "Cannot write <path>.".
        const std::string reason = SystemMessageText(error);
        text = "Cannot write " + std::string(path) + "." + (reason.empty() ? "" : "\n\n" + reason);
    }
    ReportPictureLoadFailure(owner, text.c_str(), step.GetText(), MB_OK | MB_ICONEXCLAMATION);
}

void ShowNotAWindowsMetafile(HWND owner)
{
    ReportPictureLoadFailure(owner, TStringResource(IDS_METAFILE_NOT_WMF).GetText(),
                             ApplicationName(), MB_OK | MB_ICONEXCLAMATION);
}
