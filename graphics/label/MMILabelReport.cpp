// The label's part of the project report, after the graphic's own lines.
// The texts go into the report whole, whatever their length.

#include "graphics/label/MMILabel.h"

#include "foundation/text/ReportBuffer.h"
#include "foundation/text/TextBuffer.h"
#include "graphics/model/TextPen.h"

void TMMILabel::WriteReport() const
{
    TGraphic::WriteReport();
    if (!gReportBuffer)
        return;
    THugeBufferW& report = *gReportBuffer;
    AppendReportLine(report, L"Text", Wide ? Wide->c_str() : L"");
    if (ReadClearText.IsBlank()) {
        report.Append(L"\r\n");
    } else {
        AppendReportLine(report, L"Read / Clear Text",
                         daskel::detail::AnsiToWide(ReadClearText.GetText()).c_str());
        report.Append(L"\r\n");
    }
    report.Append(L"Text Pen Info  :\r\n");
    ReadableTextPen().WriteReport();
}
