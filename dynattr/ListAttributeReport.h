#pragma once
// The report of one attribute of a project-wide list entry (historic logs,
// window and recipe managers): the attribute's own report lines, with a
// heading before a start or a stop trigger.

class TDynamicAttr;
class THugeBufferW;

// The keys under which list entries keep their start and stop triggers.
inline constexpr int ListStartTriggerKey = 30000;
inline constexpr int ListStopTriggerKey = 30001;

// Appends "\r\nStart Trigger\r\n" or "\r\nStop Trigger\r\n" before an
// attribute of those keys, then the attribute's report, to the THugeBufferW
// that report points to; shaped for the containers' for-each walks.
void DescribeListAttribute(TDynamicAttr* attribute, void* report);

// The same for an entry that keeps its triggers under other keys.
void DescribeKeyedAttribute(TDynamicAttr& attribute, THugeBufferW& report, int startKey,
                            int stopKey);
