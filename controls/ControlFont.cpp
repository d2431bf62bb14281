/*
 * Converts a control's font between its forms: a GDI font object, a LOGFONTA, a stream record,
 * report lines and the font dialog's data. There are two record forms, the raw structure behind a
 * has-font word and a field-by-field list form, and each writer has a reader that must keep the
 * same order and sizes. MakeControlFont is the common way from a LOGFONTA to a font object, and
 * DefaultGuiLogFont supplies the fallback there and the dialog's starting point when there is no
 * font.
 */
#include "controls/ControlFont.h"

#include "foundation/text/ReportBuffer.h"
#include "foundation/text/TextBuffer.h"
#include "foundation/text/VantikString.h"
#include "owl/ChooseFontDialog.h"
#include "owl/Except.h"

#include <cstring>
#include <string>

// The structure goes through the stream as raw bytes, so another size would shift everything
// stored behind it.
static_assert(sizeof(LOGFONTA) == 60, "a control's font is stored as its 60 bytes");

namespace {

// Each report line is formatted in a buffer of this many characters.
constexpr int ReportLineCharacters = 1024;

constexpr int ListFontPoints = 10;

} // namespace

LOGFONTA DefaultGuiLogFont()
{
    LOGFONTA logFont = {};
    GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof logFont, &logFont);
    return logFont;
}

std::unique_ptr<owl::TFont> MakeControlFont(const LOGFONTA& logFont)
{
    // The result is not null: a refused logical font is replaced here, and if the fallback fails
    // as well, its exception goes to the caller.
    try {
        return std::make_unique<owl::TFont>(logFont);
    } catch (const owl::TXGdi&) {
        return std::make_unique<owl::TFont>(DefaultGuiLogFont());
    }
}

LOGFONTA BoldListLogFont(const char* face, int pixelsPerInch)
{
    LOGFONTA logFont = {};
    // A negative height asks GDI for the character height instead of the cell height. At 96 pixels
    // per inch, 10 * 96 / 72 is 13.33, which MulDiv rounds to 13, giving -13; at 120 it gives -17.
    logFont.lfHeight = -MulDiv(ListFontPoints, pixelsPerInch, 72);
    logFont.lfWeight = FW_BOLD;
    logFont.lfCharSet = DEFAULT_CHARSET;
    // Copies at most 31 characters; the last byte stays zero from the initialisation, so a longer
    // name is cut but still terminated.
    std::strncpy(logFont.lfFaceName, face, LF_FACESIZE - 1);
    return logFont;
}

bool FontsLookAlike(const owl::TFont* a, const owl::TFont* b)
{
    // With at least one null, the pointers are equal only when both are null.
    if (a == nullptr || b == nullptr)
        return a == b;
    const LOGFONTA x = a->GetLogFont();
    const LOGFONTA y = b->GetLogFont();
    // The remaining fields, such as character set, escapement and quality, do not count, so fonts
    // differing only there look alike. The face comparison is case-sensitive.
    return std::strncmp(x.lfFaceName, y.lfFaceName, LF_FACESIZE) == 0 && x.lfHeight == y.lfHeight
        && x.lfWidth == y.lfWidth && x.lfWeight == y.lfWeight && x.lfItalic == y.lfItalic
        && x.lfUnderline == y.lfUnderline && x.lfStrikeOut == y.lfStrikeOut;
}

bool ChooseControlFont(owl::TWindow* owner, const owl::TFont* font, LOGFONTA& chosen)
{
    owl::TChooseFontDialog::TData data;
    data.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_FORCEFONTEXIST | CF_NOSCRIPTSEL;
    data.LogFont = font != nullptr ? font->GetLogFont() : DefaultGuiLogFont();
    // Any other result leaves chosen as the caller passed it.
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
    // For "Arial" the name ends at 5 and the 27 bytes from there on are cleared, the terminator
    // included.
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
    // The stream is tested after the bytes are read, so a record cut short gives no font instead
    // of one built from partial data.
    return is.Good() ? MakeControlFont(logFont) : nullptr;
}

void WriteLogFontFields(owl::opstream& os, const LOGFONTA& logFont)
{
    // The casts keep the bits of negative values: a height of -13 is written as 4294967283, and
    // the cast to LONG in ReadLogFontFields turns it back into -13.
    os << static_cast<owl::uint32>(logFont.lfHeight) << static_cast<owl::uint32>(logFont.lfWidth)
       << static_cast<owl::uint32>(logFont.lfEscapement)
       << static_cast<owl::uint32>(logFont.lfOrientation)
       << static_cast<owl::uint32>(logFont.lfWeight);
    // This order is part of the record and differs from the structure's own: the character set
    // comes after strikeout here as in ReadLogFontFields.
    for (const BYTE field : {logFont.lfItalic, logFont.lfUnderline, logFont.lfStrikeOut,
                             logFont.lfCharSet, logFont.lfOutPrecision, logFont.lfClipPrecision,
                             logFont.lfQuality, logFont.lfPitchAndFamily})
        os << static_cast<unsigned char>(field);
    // strnlen keeps the read inside the array even when the name fills all its bytes without a
    // terminator.
    const TVantikString face(
        std::string(logFont.lfFaceName, strnlen(logFont.lfFaceName, LF_FACESIZE)).c_str());
    os << face;
}

std::string ReadLogFontFields(owl::ipstream& is, LOGFONTA& logFont)
{
    logFont = {};
    owl::uint32 numbers[5] = {};
    for (owl::uint32& number : numbers)
        is >> number;
    logFont.lfHeight = static_cast<LONG>(numbers[0]);
    logFont.lfWidth = static_cast<LONG>(numbers[1]);
    logFont.lfEscapement = static_cast<LONG>(numbers[2]);
    logFont.lfOrientation = static_cast<LONG>(numbers[3]);
    logFont.lfWeight = static_cast<LONG>(numbers[4]);
    for (BYTE* field : {&logFont.lfItalic, &logFont.lfUnderline, &logFont.lfStrikeOut,
                        &logFont.lfCharSet, &logFont.lfOutPrecision, &logFont.lfClipPrecision,
                        &logFont.lfQuality, &logFont.lfPitchAndFamily}) {
        unsigned char byte = 0;
        is >> byte;
        *field = byte;
    }
    TVantikString face(owl::streamableInit);
    is >> face;
    return face.GetText() != nullptr ? face.GetText() : "";
}

void WriteListFontReport(const owl::TFont* font, int useForHeader)
{
    if (!gReportBuffer)
        return;
    THugeBufferW& report = *gReportBuffer;
    auto line = [&report](const wchar_t* format, auto... values) {
        AppendReportFormat(report, ReportLineCharacters, format, values...);
    };
    if (font != nullptr) {
        const LOGFONTA logFont = font->GetLogFont();
        const std::string face(logFont.lfFaceName, strnlen(logFont.lfFaceName, LF_FACESIZE));
        // Only these three exact weights count: 650 is reported as not bold here, while the range
        // test in WriteControlFontReport calls it bold.
        const bool bold = logFont.lfWeight == FW_SEMIBOLD || logFont.lfWeight == FW_BOLD
            || logFont.lfWeight == FW_EXTRABOLD;
        line(L"Font Name                     : %hs\r\n", face.c_str());
        line(L"Font Size                     : %d\r\n", static_cast<int>(logFont.lfHeight));
        line(L"Bold                          : %ls\r\n", ReportYesNo(bold));
        line(L"Italic                        : %ls\r\n", ReportYesNo(logFont.lfItalic != 0));
        line(L"Underline                     : %ls\r\n", ReportYesNo(logFont.lfUnderline != 0));
        line(L"Strikeout                     : %ls\r\n", ReportYesNo(logFont.lfStrikeOut != 0));
    }
    // Written with or without a font; the second line break leaves a blank line after the block.
    line(L"Use for header                : %ls\r\n\r\n", ReportYesNo(useForHeader != 0));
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
