// The draw window's run of a Replace Tags command.

#include "editor/ConDrawWindow.h"
#include "editor/TagReplaceWalks.h"
#include "foundation/text/TextBuffer.h"
#include "shapes/Chosen.h"
#include "tags/ReplaceTagReport.h"
#include "tags/ReplaceTagRequest.h"
#include "tags/StrategyMgr.h"

#include <algorithm>
#include <string>

namespace {

// The wide text in the ANSI code page, cut to what the request holds.
void CopyAnsi(const wchar_t* text, char (&out)[TReplaceTagRequest::MaxText + 1])
{
    const std::string ansi = daskel::detail::WideToAnsi(text);
    const std::size_t length = std::min(ansi.size(), std::size_t(TReplaceTagRequest::MaxText));
    ansi.copy(out, length);
    out[length] = '\0';
}

} // namespace

void TConDrawWindow::ReplaceSelectionTags(const TReplaceTagRequest& given)
{
    // The run fills the text search's 8-bit texts in its own copy: the
    // caller's request is read only.
    TReplaceTagRequest request = given;
    const bool textSearch = request.SearchFor == TReplaceTagRequest::SearchExactText;
    BeginWindowReplace(textSearch ? &request : nullptr);
    const int previousCursor = GetCursorId();
    SetCursorId(WaitCursor);
    // Every changed tag is resolved: the strategy files are checked once
    // for the whole window, or once for a command that holds them over all
    // its windows.
    const TStrategyHold strategies;
    if (textSearch && request.FindString[0] == '\0') {
        CopyAnsi(request.FindStringW, request.FindString);
        CopyAnsi(request.ReplaceStringW, request.ReplaceString);
    }
    const TPicture& graphics = request.SearchScope == TReplaceTagRequest::ScopeChosenGraphics
                                   ? static_cast<const TPicture&>(*GetSelection())
                                   : *GetContents();
    if (WalkReplaceTags(graphics, request, GetPort())) {
        if (textSearch) {
            ReplaceTagReportShow();
            ReplaceTagReportClear();
        }
        SetModified();
    }
    EndWindowReplace();
    SetCursorId(previousCursor);
}
