// The graphic's part of the project report. Lines are built whole in
// strings, so a value of any length (a long label text) is reported intact.

#include "graphics/model/Graphic.h"

#include "foundation/text/ReportBuffer.h"
#include "foundation/text/TextBuffer.h"
#include "graphics/model/MMIBrush.h"
#include "graphics/model/MMIPen.h"

#include <string>

namespace {

// The class name without its leading "T"; a group shows its type label.
std::wstring ReportName(const TGraphic& graphic)
{
    const char* name =
        graphic.GetTypeId() == TypeId::TPicture ? graphic.GetTypeLabel() : graphic.GetClassName();
    if (name[0] == 'T')
        ++name;
    return daskel::detail::AnsiToWide(name);
}

// The shapes whose report shows their pen; of those, all but the open ones
// show their brush as well.
bool ReportsPen(int typeId)
{
    switch (typeId) {
        case TypeId::TLine:
        case TypeId::TRoundRect:
        case TypeId::TRectangle:
        case TypeId::TPolygon:
        case TypeId::TPolyline:
        case TypeId::TBezier:
            return true;
        default:
            return false;
    }
}

bool ReportsBrush(int typeId)
{
    return typeId != TypeId::TPolyline && typeId != TypeId::TLine && typeId != TypeId::TBezier;
}

} // namespace

void TGraphic::WriteReport() const
{
    if (!gReportBuffer)
        return;
    THugeBufferW& report = *gReportBuffer;
    const std::wstring name = ReportName(*this);
    report.Append((L"\r\n\t" + name + L"\r\n\t" + std::wstring(name.size(), L'=')).c_str());
    report.Append((L"\r\nX = " + std::to_wstring(Corner1.X) + L"\tY = " + std::to_wstring(Corner1.Y)
                   + L"\tWidth = " + std::to_wstring(Width()) + L"\tHeight = "
                   + std::to_wstring(Height()) + L"\r\n")
                      .c_str());
    if (Angle != 0)
        AppendReportLine(report, L"Degrees Rotated", std::to_wstring(Angle).c_str());
    const int typeId = GetTypeId();
    if (!ReportsPen(typeId))
        return;
    report.Append(L"Pen Info\r\n");
    if (Pen != nullptr)
        Pen->WriteReport();
    if (!ReportsBrush(typeId))
        return;
    report.Append(L"\r\nBrush Info\r\n");
    if (Brush != nullptr)
        Brush->WriteReport();
    report.Append(L"\r\n");
}
