#include "dynattr/AttributeTagReplace.h"

#include "dynattr/DynamicAttr.h"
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
