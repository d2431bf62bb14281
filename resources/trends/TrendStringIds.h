#pragma once
// Texts of the trend's settings in its report: the time span units
// (IDS_TREND_UNITS + units), the disable modes (IDS_TREND_DISABLE + mode)
// and the label positions.

#define IDS_TREND_LABELS_TOP 702
#define IDS_TREND_LABELS_BOTTOM 703
#define IDS_TREND_LABELS_LEFT 706
#define IDS_TREND_LABELS_RIGHT 707
#define IDS_TREND_UNITS 1900
#define IDS_TREND_LABELS_NONE 1904
#define IDS_TREND_LABELS_TOP_BOTTOM 1906
#define IDS_TREND_LABELS_RIGHT_LEFT 1907
#define IDS_TREND_DISABLE 1925
