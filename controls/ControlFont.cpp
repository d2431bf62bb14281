#include "controls/ControlFont.h"

#include "foundation/text/ReportBuffer.h"
#include "foundation/text/TextBuffer.h"
#include "owl/ChooseFontDialog.h"
#include "owl/Except.h"

#include <cstring>
#include <string>

static_assert(sizeof(LOGFONTA) == 60, "a control's font is stored as its 60 bytes");

LOGFONTA DefaultGuiLogFont()
{
    LOGFONTA logFont = {};
    GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof logFont, &logFont);
    return logFont;
}

std::unique_ptr<owl::TFont> MakeControlFont(const LOGFONTA& logFont)
{
    try {
        return std::make_unique<owl::TFont>(logFont);
    } catch (const owl::TXGdi&) {
        return std::make_unique<owl::TFont>(DefaultGuiLogFont());
    }
}

bool ChooseControlFont(owl::TWindow* owner, const owl::TFont* font, LOGFONTA& chosen)
{
    owl::TChooseFontDialog::TData data;
    data.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_FORCEFONTEXIST | CF_NOSCRIPTSEL;
    data.LogFont = font != nullptr ? font->GetLogFont() : DefaultGuiLogFont();
    if (owl::TChooseFontDialog(owner, data).Execute() != IDOK)
        return false;
    chosen = data.LogFont;
    return true;
}

void WriteControlFont(owl::opstream& os, const owl::TFont* font)
{
    os << (font != nullptr ? 1 : 0);
    if (font == nullptr)
        return;
    LOGFONTA logFont = font->GetLogFont();
    // The face name's bytes behind its end are zero, whatever GDI left
    // there, so that the same control always gives the same record.
    const std::size_t faceEnd = strnlen(logFont.lfFaceName, LF_FACESIZE);
    std::memset(logFont.lfFaceName + faceEnd, 0, LF_FACESIZE - faceEnd);
    os.WriteBytes(&logFont, sizeof logFont);
}

std::unique_ptr<owl::TFont> ReadControlFont(owl::ipstream& is)
{
    int hasFont = 0;
    is >> hasFont;
    if (hasFont == 0)
        return nullptr;
    LOGFONTA logFont = {};
    is.ReadBytes(&logFont, sizeof logFont);
    return is.Good() ? MakeControlFont(logFont) : nullptr;
}

void WriteControlFontReport(const owl::TFont& font)
{
    if (!gReportBuffer)
        return;
    THugeBufferW& report = *gReportBuffer;
    const LOGFONTA logFont = font.GetLogFont();
    const std::string face(logFont.lfFaceName, strnlen(logFont.lfFaceName, LF_FACESIZE));
    const bool bold = logFont.lfWeight >= FW_SEMIBOLD && logFont.lfWeight <= FW_EXTRABOLD;
    report.Append(L"Button Font\r\n");
    AppendReportLine(report, L"Font Name", daskel::detail::AnsiToWide(face.c_str()).c_str());
    AppendReportLine(report, L"Font Size", std::to_wstring(logFont.lfHeight).c_str());
    AppendReportLine(report, L"Bold", ReportYesNo(bold));
    AppendReportLine(report, L"Italic", ReportYesNo(logFont.lfItalic != 0));
    AppendReportLine(report, L"Underline", ReportYesNo(logFont.lfUnderline != 0));
    AppendReportLine(report, L"Strikeout", ReportYesNo(logFont.lfStrikeOut != 0));
}
