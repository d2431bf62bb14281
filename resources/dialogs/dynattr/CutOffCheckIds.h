#pragma once
// String ids of the check of a value-range attribute's cut-offs and
// deadband. Plain macros: the resource script includes this header as well
// as the code.

#define IDS_CUTOFF_VALUE_TITLE 653
#define IDS_DEADBAND_TITLE 654
