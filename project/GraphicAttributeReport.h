#pragma once
// The dynamic-attribute report of one graphic, as the attribute report
// viewer lists it and the project's attribute report walks it for every
// graphic of a window: a separator naming the window, the graphic's type
// with its position and size, then its control-engine-driven attributes
// (the pens of trends and SuperTrends, the columns of tables, the axes of
// XY plots, the entries of combo boxes), its hot key and its
// operator-driven attributes. The text goes to the shared report buffer.

#include <string>

class TGraphic;
class THugeBufferW;

// The name of the window whose graphics are being reported, shown in each
// graphic's separator; the window report sets it before it walks them.
extern std::wstring gReportWindowName;

// Appends the graphic's report to the shared report buffer; a graphic with
// no attribute of either kind that is no SuperTrend, table, combo box, XY
// plot or PID button writes nothing. Shaped for the groups' for-each walks;
// user is handed through and not read.
void ReportGraphicDynamicAttributes(TGraphic* graphic, void* user);

// The graphic's controller-driven and operator-driven parts of its report,
// without the separator and the position line, appended to the shared
// report buffer: what the project export adds to a graphic's own report.
// Nothing for a graphic with no attribute of either kind that is no
// SuperTrend, table, combo box or XY plot (a PID button adds nothing).
void ReportGraphicAttributeParts(TGraphic& graphic);

namespace attribute_report {

// The hot key's name in the report: the attribute dialogs' name of the key,
// "<None>" for 0, an empty text for a code they do not offer.
std::wstring GetHotKeyName(int key);

} // namespace attribute_report
