/*
 * Applies one replace request to the tag of a single attribute, to a whole container or to a named
 * item. Every path picks its tag through ReplaceableTag and changes it through
 * ReplaceTagByRequest; what differs is the kind under which failures are recorded.
 */
#include "dynattr/AttributeTagReplace.h"

#include "dynattr/DynObjInterface.h"
#include "dynattr/DynamicAttr.h"
#include "foundation/text/TextBuffer.h"
#include "foundation/text/VantikStringW.h"
#include "tags/Quelan200Tag.h"
#include "tags/ReplaceTagReport.h"
#include "tags/ReplaceTagRequest.h"

TQuelan200Tag* ReplaceableTag(const TDynamicAttr& attribute)
{
    return attribute.IsEnabled() != 0 ? dynamic_cast<TQuelan200Tag*>(attribute.GetTag()) : nullptr;
}

void ReplaceTagInAttribute(TDynamicAttr& attribute, const TReplaceTagRequest& request)
{
    if (TQuelan200Tag* tag = ReplaceableTag(attribute))
        ReplaceTagByRequest(request, *tag, TReplaceTagReport::HistoricalLog);
}

namespace {

struct TContainerReplace {
    const TReplaceTagRequest& Request;
    int FailureKind;
};

void ReplaceContainerAttribute(TDynamicAttr* attribute, void* user)
{
    // The cast must name the type whose address ReplaceContainerTags passes, since the void
    // pointer carries no type to check.
    const auto& walk = *static_cast<const TContainerReplace*>(user);
    if (attribute != nullptr)
        if (TQuelan200Tag* tag = ReplaceableTag(*attribute))
            ReplaceTagByRequest(walk.Request, *tag, walk.FailureKind);
}

} // namespace

void ReplaceContainerTags(const TDynObjInterface& objects, const TReplaceTagRequest& request,
                          int failureKind)
{
    // Lives on this stack frame and refers to the caller's request, so it serves only callbacks
    // made before the walks return.
    TContainerReplace walk{request, failureKind};
    objects.ForEachEngineAttr(ReplaceContainerAttribute, &walk);
    objects.ForEachOtherObject(ReplaceContainerAttribute, &walk);
    objects.ForEachOperatorAttr(ReplaceContainerAttribute, &walk);
}

void ReplaceNamedItemTags(TVantikStringW& name, const TDynObjInterface* objects,
                          const TReplaceTagRequest& request, int failureKind)
{
    if (request.SearchFor == TReplaceTagRequest::SearchExactText && request.ChangesObjectText())
        ReplaceNameText(request, name);
    // An item without a container has still had its name replaced above; only the walk is skipped.
    if (objects == nullptr)
        return;
    // Read after the text replacement, so the report carries the item's new name, and set before
    // the walk, so that failures recorded there fall under this item.
    ReplaceTagReportSetName(daskel::detail::WideToAnsi(name.GetText()).c_str());
    ReplaceContainerTags(*objects, request, failureKind);
}
