/*
 * Appends one attribute's report under a trigger heading chosen by its key.
 */
#include "dynattr/ListAttributeReport.h"

#include "dynattr/DynamicAttr.h"
#include "foundation/text/HugeBuffer.h"

void DescribeKeyedAttribute(TDynamicAttr& attribute, THugeBufferW& report, int startKey,
                            int stopKey)
{
    // An attribute under any other key gets no heading, but its own lines still follow.
    if (attribute.GetKind() == startKey)
        report.Append(L"\r\nStart Trigger\r\n");
    else if (attribute.GetKind() == stopKey)
        report.Append(L"\r\nStop Trigger\r\n");
    attribute.DescribeTag(report);
}

void DescribeListAttribute(TDynamicAttr* attribute, void* report)
{
    // The untyped pointer must really point to a THugeBufferW, since the cast cannot check it.
    if (attribute != nullptr && report != nullptr)
        DescribeKeyedAttribute(*attribute, *static_cast<THugeBufferW*>(report), ListStartTriggerKey,
                               ListStopTriggerKey);
}
