/*
 * Applies one replace request to one tag or one plain name. For a tag, SearchFor selects the part
 * that is compared and changed, and an unknown value changes nothing. Only the exact text search
 * goes through ReplaceTagNameText, whose refusals are recorded in the published report.
 */
#include "tags/ReplaceTagRequest.h"

#include "foundation/text/VantikStringW.h"
#include "tags/Quelan200Tag.h"
#include "tags/ReplaceTagReport.h"

#include <cstring>
#include <string>

// True also when there was nothing to replace; false only when RenameIfResolved turns the new name
// down, so the caller records real failures only.
bool ReplaceTagNameText(const TReplaceTagRequest& request, TQuelan200Tag& tag)
{
    // An empty find text would match at the start of every name.
    if (tag.objectId == TQuelan200Tag::NoIndex || request.FindString[0] == '\0')
        return true;
    std::string name = tag.GetName();
    const std::size_t at = name.find(request.FindString);
    if (at == std::string::npos)
        return true;
    // Only the first match changes: "Pump" to "Valve" turns "Pump1_Pump2" into "Valve1_Pump2".
    name.replace(at, std::strlen(request.FindString), request.ReplaceString);
    return tag.RenameIfResolved(name.c_str());
}

void ReplaceNameText(const TReplaceTagRequest& request, TVantikStringW& name)
{
    if (request.FindStringW[0] == L'\0' || name.Find(request.FindStringW, 0) < 0)
        return;
    name.Replace(request.FindStringW, request.ReplaceStringW);
}

void ReplaceTagByRequest(const TReplaceTagRequest& request, TQuelan200Tag& tag, int textFailureKind)
{
    switch (request.SearchFor) {
        case TReplaceTagRequest::SearchControlEngine:
            tag.ReplaceControlEngine(request.FindEngine, request.ReplaceEngine);
            break;
        case TReplaceTagRequest::SearchItemName:
            tag.ReplaceName(request.FindString, request.ReplaceString);
            break;
        case TReplaceTagRequest::SearchTableIndex:
            if (!request.IsTableOffset() && request.FindTableIndex != request.ReplaceTableIndex)
                tag.ReplaceElementIndex(request.FindTableIndex, request.ReplaceTableIndex);
            break;
        case TReplaceTagRequest::SearchBitIndex:
            if (!request.IsBitOffset() && request.FindBitIndex != request.ReplaceBitIndex)
                tag.ReplaceBitIndex(request.FindBitIndex, request.ReplaceBitIndex);
            break;
        case TReplaceTagRequest::SearchRefreshGroup:
            if (request.FindRefreshGroup != request.ReplaceRefreshGroup)
                tag.ReplaceRefreshGroup(request.FindRefreshGroup, request.ReplaceRefreshGroup);
            break;
        case TReplaceTagRequest::SearchExactText:
            // ChangesTagNames is asked first, so a request that denies it leaves the tag
            // untouched. With both names null, the report uses the object name the walk has set.
            if (request.ChangesTagNames() && !ReplaceTagNameText(request, tag))
                ReplaceTagReportAdd(textFailureKind, nullptr, &tag, nullptr);
            break;
        default:
            break;
    }
}
