#pragma once
// Resource ids that the editors of the value-range attributes (colour and
// visibility) share: the value-kind radio buttons, the four cut-off edits
// and the deadband edit stand under the same ids in both templates. Plain
// macros: the resource scripts include this header as well as the code.

#define IDR_RANGE_DISCRETE 102
#define IDR_RANGE_CURRENT_VALUE 103
#define IDR_RANGE_CURRENT_ALARM 104
#define IDR_RANGE_LATCHED_ALARM 105
// The cut-off edits, lowest first.
#define IDE_RANGE_CUTOFF_1 145
#define IDE_RANGE_CUTOFF_4 148
#define IDE_RANGE_DEADBAND 161
