/*
 * Holds what a text is drawn with and turns it into GDI fonts, report lines and stream data.
 * Setters that alter the font, such as SetFont, also raise Changed, which stays up until the
 * holder clears it. No font is cached: BuildLogFont works one out from the fields at each call,
 * CreateGdiFont makes it and DrawnTextExtent measures with it. Pens without a face for their kind
 * share one table of faces, looked up at the time of use. The streamer's Read and Write must keep
 * the same field order.
 */
#include "graphics/model/TextPen.h"

#include "foundation/streams/FileVersion.h"
#include "foundation/text/ReportBuffer.h"
#include "foundation/text/TextBuffer.h"
#include "graphics/color/MMIColor.h"
#include "owl/OwnedPointer.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

namespace {

const owl::TStreamRegistration<TTextPen> TextPenRegistration;

// Files before these versions hold no face name, and no logical font.
constexpr const char* FaceNameVersion = "A4.0n";
constexpr const char* LogFontVersion = "A8.6c";

static_assert(sizeof(LOGFONTA) == 60, "the logical font is streamed as its 60 bytes");

// The face of the kinds that name none of their own.
constexpr const char* DefaultFace = "system";

struct TFontKindEntry {
    const wchar_t* Text;
    int StockFont;
    BYTE PitchAndFamily;
    BYTE CharSet;
};

// Leaves pitch and family to the face name, which the kind or the pen gives.
constexpr BYTE PitchAndFamilyOfFace = DEFAULT_PITCH | FF_DONTCARE;

// Kinds 0 to 20.
constexpr std::array<TFontKindEntry, 21> FontKinds = {{
    {L"Prop SansSerif", -1, PitchAndFamilyOfFace, ANSI_CHARSET},
    {L"Prop SansSerif", SYSTEM_FONT, PitchAndFamilyOfFace, ANSI_CHARSET},
    {L"Prop SansSerif", SYSTEM_FONT, PitchAndFamilyOfFace, ANSI_CHARSET},
    {L"Prop SansSerif", -1, FIXED_PITCH | FF_SWISS, ANSI_CHARSET},
    {L"Fixed Serif", -1, FIXED_PITCH | FF_MODERN, ANSI_CHARSET},
    {L"Prop Serif", -1, VARIABLE_PITCH | FF_ROMAN, ANSI_CHARSET},
    {L"Fixed SansSerif", SYSTEM_FIXED_FONT, PitchAndFamilyOfFace, ANSI_CHARSET},
    {L"Prop SansSerif", -1, VARIABLE_PITCH | FF_SWISS, ANSI_CHARSET},
    {L"Stroke Serif", -1, VARIABLE_PITCH | FF_ROMAN, OEM_CHARSET},
    {L"Stroke SansSerif", -1, VARIABLE_PITCH | FF_MODERN, OEM_CHARSET},
    {L"script", -1, VARIABLE_PITCH | FF_SCRIPT, OEM_CHARSET},
    {L"TrueType", -1, PitchAndFamilyOfFace, DEFAULT_CHARSET},
    {L"Prop SansSerif", -1, PitchAndFamilyOfFace, ANSI_CHARSET},
    {L"Prop SansSerif", -1, PitchAndFamilyOfFace, ANSI_CHARSET},
    {L"Prop SansSerif", -1, PitchAndFamilyOfFace, ANSI_CHARSET},
    {L"Prop SansSerif", -1, PitchAndFamilyOfFace, ANSI_CHARSET},
    {L"Prop SansSerif", -1, PitchAndFamilyOfFace, ANSI_CHARSET},
    {L"Prop SansSerif", -1, PitchAndFamilyOfFace, ANSI_CHARSET},
    {L"Prop SansSerif", -1, PitchAndFamilyOfFace, ANSI_CHARSET},
    {L"Prop SansSerif", -1, PitchAndFamilyOfFace, ANSI_CHARSET},
    {L"Prop SansSerif", -1, PitchAndFamilyOfFace, ANSI_CHARSET},
}};

// Kinds outside 0..20 are taken as kind 0.
const TFontKindEntry& KindEntry(int kind)
{
    // A pen's kind comes from SetFont or a file without a check, so the range is tested here: -1
    // and 21 both give entry 0.
    const bool known = kind >= 0 && kind < static_cast<int>(FontKinds.size());
    return FontKinds[known ? static_cast<std::size_t>(kind) : 0];
}

// The kinds whose streams carry a face name, and those of them that draw
// with it (kind 11 draws with the pen's TrueType face).
bool HasKindFace(int kind) { return kind >= fkTrueType && kind <= fkLastNamed; }
bool DrawsWithKindFace(int kind) { return kind > fkTrueType && kind <= fkLastNamed; }

std::string CutFaceName(const char* face)
{
    // Looks at no more than 31 characters, so a face without a NUL in that range is not read
    // beyond it; null gives an empty name.
    return face != nullptr ? std::string(face, strnlen(face, FaceNameLength)) : std::string();
}

using TFaceTable = std::array<std::string, fkLastNamed - fkTrueType + 1>;

// The program-wide faces of kinds 11 to 20, for the pens that carry none of
// their own; all empty until the program names one. Made on first use: pens
// may be made during static initialisation.
std::string& TableFace(int kind)
{
    static TFaceTable table;
    // Kind 11 is at index 0 and kind 20 at index 9. The index is not checked, so callers test
    // HasKindFace first.
    return table[static_cast<std::size_t>(kind - fkTrueType)];
}

void CopyFace(LOGFONTA& font, const std::string& face)
{
    // The limit leaves room for the NUL in the 32 characters of lfFaceName. It matters for a
    // kind's face, which Read takes from the file uncut.
    const std::size_t length = std::min<std::size_t>(face.size(), FaceNameLength);
    std::memcpy(font.lfFaceName, face.data(), length);
    font.lfFaceName[length] = '\0';
}

TTextPen DefaultTextPen(nullptr, nullptr);
// Made before the display is measured, or after it, as static
// initialisation orders the files: either way the default keeps height 0,
// the font mapper's default size.
const bool DefaultTextPenHeight = (DefaultTextPen.SetHeightUnmarked(0), true);

} // namespace

int gDefaultTextHeight = 0;
TTextPen* gDefaultTextPen = &DefaultTextPen;

const wchar_t* FontKindText(int kind) { return KindEntry(kind).Text; }

const wchar_t* TextStyleText(int style)
{
    // Matches the whole value, not its bits: bold with italic is 3, which has no case and gives
    // "Normal".
    switch (style) {
        case tsBold:
            return L"Bold";
        case tsItalic:
            return L"Italic";
        case tsStrikeout:
            return L"Strikeout";
        case tsUnderline:
            return L"Underline";
        default:
            return L"Normal";
    }
}

TTextPen::TTextPen(const TLogColor* textColor, const TLogColor* backColor)
    : TextColor(textColor != nullptr ? CloneColor(textColor)
                                     : std::make_unique<TMMIColor>(scBlack)),
      BackColor(backColor != nullptr ? CloneColor(backColor)
                                     : std::make_unique<TMMIColor>(scWhite)),
      Height(gDefaultTextHeight)
{}

// Leaves both colour pointers null until Read fills them.
TTextPen::TTextPen(owl::streamable_init) : Height(gDefaultTextHeight) {}

TTextPen* TTextPen::Clone() const
{
    auto* copy = new TTextPen(TextColor.get(), BackColor.get());
    // Brings over the remaining fields and marks the copy changed. The caller owns the copy.
    copy->Assign(this);
    return copy;
}

void TTextPen::SetStyle(int bits)
{
    Style = bits;
    Changed = true;
}

// Leaves Changed alone, since colour has no part in the logical font. The clone is made before the
// old colour is released, so the pen's own colour may be passed.
void TTextPen::SetColor(const TLogColor* color)
{
    if (color != nullptr)
        TextColor = CloneColor(color);
}

void TTextPen::SetHeight(int height)
{
    Height = height;
    Changed = true;
}

void TTextPen::SetFont(int kind, const char* face)
{
    Kind = kind;
    FaceName = CutFaceName(face);
    // Sends BuildLogFont back to the fields. The bytes of LogFont stay, and are still compared and
    // saved.
    UseLogFont = 0;
    Changed = true;
}

void TTextPen::SetBackColor(const TLogColor* color)
{
    if (color != nullptr)
        BackColor = CloneColor(color);
}

bool TTextPen::IsEqual(const Object& other) const
{
    if (this == &other)
        return true;
    const auto* pen = dynamic_cast<const TTextPen*>(&other);
    // Faces are compared as resolved: a pen with no face of its own equals one whose own face is
    // the same as the table's. LogFont counts even when neither pen uses it.
    return pen != nullptr && Kind == pen->Kind && UseLogFont == pen->UseLogFont
        && std::memcmp(&LogFont, &pen->LogFont, sizeof LogFont) == 0
        && (!DrawsWithKindFace(Kind) || KindFaceInUse() == pen->KindFaceInUse());
}

void TTextPen::Assign(const TTextPen* other)
{
    if (other == nullptr || other == this)
        return;
    SetColor(other->TextColor.get());
    SetBackColor(other->BackColor.get());
    Style = other->Style;
    Height = other->Height;
    Kind = other->Kind;
    Reserved = other->Reserved;
    Transparency = other->Transparency;
    // Set rather than copied from the other pen, because this pen's holder has not measured the
    // new font.
    Changed = true;
    FaceName = other->FaceName;
    LogFont = other->LogFont;
    UseLogFont = other->UseLogFont;
    KindFace = other->KindFace;
}

void TTextPen::SetLogFont(int kind, const LOGFONTA& font)
{
    Kind = kind;
    LogFont = font;
    Changed = true;
    // From here on style, height and face names have no effect on the font, though they keep their
    // values, until SetFont clears the flag.
    UseLogFont = 1;
}

void TTextPen::WriteReport() const
{
    if (!gReportBuffer)
        return;
    THugeBufferW& report = *gReportBuffer;
    AppendReportLine(report, L"Text Pen Color", ColorReportText(TextColor.get()).c_str());
    AppendReportLine(report, L"Text Pen Background Color",
                     ColorReportText(BackColor.get()).c_str());
    AppendReportLine(report, L"Text Pen Style", TextStyleText(Style));
    AppendReportLine(report, L"Text Pen Height", std::to_wstring(Height).c_str());
    // Only the value 1 means transparent, the same test as in ApplyTextColors.
    AppendReportLine(report, L"Text Pen Transparency",
                     Transparency == 1 ? L"Transparent" : L"Opaque");
    AppendReportLine(report, L"Font", FontKindText(Kind));
    if (Kind == fkTrueType) {
        AppendReportLine(report, L"TrueType Font",
                         daskel::detail::AnsiToWide(FaceName.c_str()).c_str());
        report.Append(L"\r\n");
    }
}

const std::string& TTextPen::KindFaceInUse() const
{
    // The kind test also guards the table's index. The result may refer to the shared table, so a
    // later SetTableFaceName can change it.
    return KindFace.empty() && HasKindFace(Kind) ? TableFace(Kind) : KindFace;
}

void SetTableFaceName(int kind, const char* face)
{
    if (HasKindFace(kind))
        TableFace(kind) = CutFaceName(face);
}

int TTextPen::StockFont() const { return KindEntry(Kind).StockFont; }

LOGFONTA TTextPen::BuildLogFont() const
{
    if (UseLogFont != 0) {
        // The stored font stays byte for byte as the file gave it; GDI reads
        // the face up to a NUL, which a stored face may lack.
        LOGFONTA font = LogFont;
        font.lfFaceName[FaceNameLength] = '\0';
        return font;
    }
    const TFontKindEntry& entry = KindEntry(Kind);
    // Zero leaves width, angles and quality to GDI's defaults. A Height of 12 gives lfHeight -12,
    // and 0 stays 0.
    LOGFONTA font = {};
    // A character height, not a cell height; wraps rather than overflows.
    font.lfHeight = static_cast<LONG>(0u - static_cast<unsigned>(Height));
    // The bits combine freely: style 5 gives FW_BOLD and strikeout, with italic and underline off.
    font.lfWeight = HasStyle(tsBold) ? FW_BOLD : FW_NORMAL;
    font.lfItalic = HasStyle(tsItalic);
    font.lfUnderline = HasStyle(tsUnderline);
    font.lfStrikeOut = HasStyle(tsStrikeout);
    font.lfCharSet = entry.CharSet;
    font.lfPitchAndFamily = entry.PitchAndFamily;
    // Only entries that leave pitch and family open get a face; kind 5, for example, keeps an
    // empty one, and the font mapper chooses by family and character set. Kind 11 takes FaceName
    // even when it is empty, while kind 14 with no face of its own or in the table gets the
    // default face.
    if (entry.PitchAndFamily == PitchAndFamilyOfFace) {
        if (Kind == fkTrueType)
            CopyFace(font, FaceName);
        else
            CopyFace(font,
                     DrawsWithKindFace(Kind) && !KindFaceInUse().empty() ? KindFaceInUse()
                                                                         : DefaultFace);
    }
    return font;
}

HFONT TTextPen::CreateGdiFont() const
{
    const LOGFONTA font = BuildLogFont();
    return CreateFontIndirectA(&font);
}

// A font GDI cannot make leaves the font selected, as the port's drawing
// does.
SIZE TTextPen::DrawnTextExtent(HDC dc, const wchar_t* text, int length) const
{
    const HFONT font = CreateGdiFont();
    const HGDIOBJ previous = font != nullptr ? SelectObject(dc, font) : nullptr;
    const DWORD extent = GetTabbedTextExtentW(dc, text, length, 0, nullptr);
    // The old font goes back first, because GDI must not be asked to delete a font still selected
    // into a device context.
    if (font != nullptr) {
        SelectObject(dc, previous);
        DeleteObject(font);
    }
    // Width and height arrive packed in one DWORD, so neither can exceed 65535.
    return {LOWORD(extent), HIWORD(extent)};
}

void TTextPen::ApplyTextColors(HDC dc) const
{
    SetTextColor(dc, ColorValue(TextColor.get()));
    // In transparent mode the device context keeps the background colour it had, as GDI does not
    // fill behind the text.
    if (Transparency == 1) {
        SetBkMode(dc, TRANSPARENT);
    } else {
        SetBkMode(dc, OPAQUE);
        SetBkColor(dc, ColorValue(BackColor.get()));
    }
}

void TTextPen::Streamer::Write(owl::opstream& os) const
{
    const TTextPen& pen = *Target();
    os << static_cast<const TLogColor*>(pen.TextColor.get());
    os << static_cast<const TLogColor*>(pen.BackColor.get());
    os << pen.Style << pen.Height << pen.Kind;
    // Kind is already written, so Read knows whether a face follows. A face borrowed from the
    // table is written too and becomes the pen's own when read back.
    if (HasKindFace(pen.Kind))
        os.WriteString(pen.KindFaceInUse().empty() ? nullptr : pen.KindFaceInUse().c_str());
    os << pen.Reserved << pen.Transparency;
    os.WriteString(pen.FaceName.c_str());
    os.WriteBytes(&pen.LogFont, sizeof pen.LogFont);
    os << pen.UseLogFont;
}

void TTextPen::Streamer::Read(owl::ipstream& is, owl::uint32) const
{
    TTextPen& pen = *Target();
    pen.TextColor = owl::ReadOwnedPointer<TLogColor>(is);
    pen.BackColor = owl::ReadOwnedPointer<TLogColor>(is);
    is >> pen.Style >> pen.Height >> pen.Kind;
    // A negative value such as -1 has all four style bits set and would draw bold, italic, struck
    // out and underlined at once.
    if (pen.Style < 0)
        pen.Style = tsNormal;
    if (HasKindFace(pen.Kind))
        pen.KindFace = is.ReadStdString();
    is >> pen.Reserved >> pen.Transparency;
    pen.Changed = true;
    // An older file has no such field, so nothing may be read for it, or every later value would
    // come from the wrong place.
    if (CompareFileVersion(FaceNameVersion) == fvOlder)
        pen.FaceName.clear();
    else
        pen.FaceName = CutFaceName(is.ReadStdString().c_str());
    // The logical font and its flag are the last fields, so for an older file reading ends here
    // and the pen builds its font from the others.
    if (CompareFileVersion(LogFontVersion) == fvOlder) {
        pen.LogFont = {};
        pen.UseLogFont = 0;
        return;
    }
    is.ReadBytesCopy(&pen.LogFont, sizeof pen.LogFont);
    is >> pen.UseLogFont;
}
