/*
 * Keeps a brush as two colours, a style number and, for styles 21 to 30, a bitmap name, and turns
 * it into a GDI brush on request. The style decides the route: solid and invisible styles need no
 * bitmap, while the others resolve a name, load that resource and make a pattern brush. A named
 * style uses the brush's own name first and the program-wide one otherwise. Comparison, reporting
 * and streaming resolve names the same way.
 */
#include "graphics/model/MMIBrush.h"

#include "foundation/streams/FileVersion.h"
#include "foundation/text/ReportBuffer.h"
#include "foundation/text/TextBuffer.h"
#include "graphics/color/MMIColor.h"
#include "owl/OwnedPointer.h"
#include "resources/graphics/PatternNames.h"

// GDI+ needs the COM property types that the lean Windows header leaves out.
#include <objidl.h>
#include <gdiplus.h>

#include <array>
#include <charconv>
#include <memory>

namespace {

const owl::TStreamRegistration<TMMIBrush> MMIBrushRegistration;

// Files before this version hold no background colour.
constexpr const char* BackColorVersion = "A4.0u";

// The bitmap of styles 21 to 30 until the program names another.
constexpr const char* DefaultNamedPattern = PATTERN_TEN;

// The hatch of the styles that have no pattern.
constexpr int NoHatch = -1;

// A row's position is its style number, and streams store that number, so moving or inserting a
// row would change what saved brushes look like.
struct TBrushStyleEntry {
    const wchar_t* Text;
    const char* Pattern;
    int Hatch;
};

// Styles 0 to 20 with their GDI+ hatch styles.
constexpr std::array<TBrushStyleEntry, 21> BrushStyles = {{
    {L"Unknown", nullptr, NoHatch},
    {L"Solid", nullptr, NoHatch},
    {L"Invisible", nullptr, NoHatch},
    {L"10%", PATTERN_TEN, Gdiplus::HatchStyle10Percent},
    {L"15%", PATTERN_FIFTEEN, Gdiplus::HatchStyle20Percent},
    {L"30%", PATTERN_THIRTY, Gdiplus::HatchStyle30Percent},
    {L"50%", PATTERN_FIFTY, Gdiplus::HatchStyle50Percent},
    {L"70%", PATTERN_SEVENTY, Gdiplus::HatchStyle70Percent},
    {L"85%", PATTERN_EIGHTYFIVE, Gdiplus::HatchStyle80Percent},
    {L"Horizontal", PATTERN_HORIZONTAL, Gdiplus::HatchStyleHorizontal},
    {L"Unknown", PATTERN_THINHORZ, Gdiplus::HatchStyleLightHorizontal},
    {L"Vertical", PATTERN_VERTICAL, Gdiplus::HatchStyleVertical},
    {L"Unknown", PATTERN_THINVERT, Gdiplus::HatchStyleLightVertical},
    {L"Diagonal", PATTERN_DIAGONAL, Gdiplus::HatchStyleBackwardDiagonal},
    {L"Unknown", PATTERN_THINDIAG, Gdiplus::HatchStyleLightDownwardDiagonal},
    {L"Hatch", PATTERN_HATCH, Gdiplus::HatchStyleCross},
    {L"Unknown", PATTERN_THINHATCH, Gdiplus::HatchStyleSmallGrid},
    {L"Pebble", PATTERN_PEBBLE, Gdiplus::HatchStyleLargeConfetti},
    {L"Unknown", PATTERN_THINPEBBLE, Gdiplus::HatchStyleSmallConfetti},
    {L"Brick", PATTERN_BRICK, Gdiplus::HatchStyleHorizontalBrick},
    {L"Reverse Diagonal", PATTERN_DIAGONAL2, Gdiplus::HatchStyleForwardDiagonal},
}};

// Styles 21 to 30 lie outside the table, so they give null here like any unknown number, and the
// callers fall back to "Unknown", no pattern or NoHatch.
const TBrushStyleEntry* BrushStyleEntry(int style)
{
    return style >= 0 && style < static_cast<int>(BrushStyles.size())
        ? &BrushStyles[static_cast<std::size_t>(style)]
        : nullptr;
}

bool IsNamedPatternStyle(int style)
{
    return style >= bsFirstNamedPattern && style <= bsLastNamedPattern;
}

using TNamedPatterns = std::array<std::string, bsLastNamedPattern - bsFirstNamedPattern + 1>;

// The program-wide bitmaps of styles 21 to 30, for the brushes that carry
// none of their own. Made on first use: brushes may be made during static
// initialisation.
TNamedPatterns& NamedPatterns()
{
    static TNamedPatterns table = [] {
        TNamedPatterns names;
        names.fill(DefaultNamedPattern);
        return names;
    }();
    return table;
}

// The style must be a named one, since the index is not checked: style 24 gives entry 3.
std::string& NamedPattern(int style)
{
    return NamedPatterns()[static_cast<std::size_t>(style - bsFirstNamedPattern)];
}

TMMIBrush DefaultBrush(nullptr);

} // namespace

// Points at a static object, white on white, which must not be deleted.
TMMIBrush* gDefaultBrush = &DefaultBrush;

const wchar_t* BrushStyleText(int style)
{
    const TBrushStyleEntry* entry = BrushStyleEntry(style);
    return entry != nullptr ? entry->Text : L"Unknown";
}

const char* FixedPatternName(int style)
{
    const TBrushStyleEntry* entry = BrushStyleEntry(style);
    return entry != nullptr ? entry->Pattern : nullptr;
}

int BrushHatchStyle(int style)
{
    const TBrushStyleEntry* entry = BrushStyleEntry(style);
    return entry != nullptr ? entry->Hatch : NoHatch;
}

HBITMAP LoadPatternBitmap(const std::string& name)
{
    const HINSTANCE module = GetModuleHandleA(nullptr);
    // "#12" loads resource 12. "#12x" fails because parsing stops early, and "#70000" because
    // resource numbers have 16 bits. A lone "#" is looked up as an ordinary name. The caller owns
    // the bitmap.
    if (name.size() > 1 && name[0] == '#') {
        unsigned number = 0;
        const char* last = name.data() + name.size();
        const auto [end, error] = std::from_chars(name.data() + 1, last, number);
        if (error != std::errc() || end != last || number > 0xFFFF)
            return nullptr;
        return LoadBitmapA(module, MAKEINTRESOURCEA(number));
    }
    return name.empty() ? nullptr : LoadBitmapA(module, name.c_str());
}

TMMIBrush::TMMIBrush(const TLogColor* color)
    : Color(color != nullptr ? CloneColor(color) : std::make_unique<TMMIColor>(scWhite)),
      BackColor(std::make_unique<TMMIColor>(scWhite))
{}

// Both colours stay null until the stream reader fills them.
TMMIBrush::TMMIBrush(owl::streamable_init) {}

TMMIBrush* TMMIBrush::Clone() const
{
    auto* copy = new TMMIBrush(Color.get());
    // The constructor has already given the copy a background colour, which Assign requires before
    // it will copy one.
    copy->Assign(this);
    return copy;
}

void TMMIBrush::SetColor(const TLogColor* color)
{
    if (color != nullptr)
        Color = CloneColor(color);
}

void TMMIBrush::SetBackColor(const TLogColor* color)
{
    if (color != nullptr)
        BackColor = CloneColor(color);
}

// Resolved names are compared, so a brush without a name of its own equals one that spells out the
// current program-wide name.
bool TMMIBrush::IsEqual(const Object& other) const
{
    const auto* brush = dynamic_cast<const TMMIBrush*>(&other);
    return brush != nullptr && SameColorValue(Color.get(), brush->Color.get())
        && SameColorValue(BackColor.get(), brush->BackColor.get()) && Style == brush->Style
        && (!IsNamedPatternStyle(Style) || GetPatternName() == brush->GetPatternName());
}

std::string TMMIBrush::GetPatternName() const
{
    if (IsNamedPatternStyle(Style))
        return PatternName.empty() ? NamedPattern(Style) : PatternName;
    const char* name = FixedPatternName(Style);
    return name != nullptr ? name : "";
}

void TMMIBrush::Assign(const TMMIBrush* other)
{
    if (other == nullptr)
        return;
    SetColor(other->Color.get());
    // A brush that has no background colour yet does not gain one here.
    if (BackColor)
        SetBackColor(other->BackColor.get());
    Style = other->Style;
    PatternName = other->PatternName;
}

void TMMIBrush::WriteReport() const
{
    if (!gReportBuffer)
        return;
    THugeBufferW& report = *gReportBuffer;
    AppendReportLine(report, L"Brush Color", ColorReportText(Color.get()).c_str());
    AppendReportLine(report, L"Brush Background Color", ColorReportText(BackColor.get()).c_str());
    const std::wstring pattern = IsNamedPatternStyle(Style)
        ? daskel::detail::AnsiToWide(GetPatternName().c_str())
        : BrushStyleText(Style);
    AppendReportLine(report, L"Brush Pattern", pattern.c_str());
}

// Brushes without their own name follow at their next lookup, as the name is resolved on each
// call. Other styles are ignored.
void SetNamedPatternDefault(int style, const std::string& name)
{
    if (IsNamedPatternStyle(style))
        NamedPattern(style) = name;
}

// The caller owns the returned brush and must delete it. Null comes back for a null argument, an
// unknown style or a pattern that fails to load.
HBRUSH CreateGdiBrush(HDC dc, const TMMIBrush* brush)
{
    if (dc == nullptr || brush == nullptr)
        return nullptr;
    const int style = brush->GetStyle();
    HBRUSH made = nullptr;
    if (style == bsUnknown || style == bsSolid || style == bsInvisible) {
        const LOGBRUSH solid = {style == bsInvisible ? UINT(BS_NULL) : UINT(BS_SOLID),
                                ColorValue(brush->GetColor()), 0};
        made = CreateBrushIndirect(&solid);
    } else if (style >= bsFirstPattern && style <= bsLastNamedPattern) {
        const HBITMAP pattern = LoadPatternBitmap(brush->GetPatternName());
        if (pattern == nullptr)
            return nullptr;
        made = CreatePatternBrush(pattern);
        // GDI keeps its own copy of the pattern, so the bitmap can go at once, even if no brush
        // was made.
        DeleteObject(pattern);
        // A monochrome pattern has no colours of its own: GDI paints its 0 bits in the text colour
        // and its 1 bits in the background colour. Both settings remain on the device context
        // after the return.
        SetTextColor(dc, ColorValue(brush->GetColor()));
        SetBkColor(dc, ColorValue(brush->GetBackColor()));
    }
    if (made == nullptr)
        return nullptr;
    // The origin takes effect when the brush is next selected, so the caller must select it after
    // this function returns.
    UnrealizeObject(made);
    POINT origin = {};
    GetViewportOrgEx(dc, &origin);
    // Ties the pattern to the viewport origin, modulo 8, so that it moves with the content: an
    // origin of 13 gives 5, and -3 also gives 5.
    SetBrushOrgEx(dc, origin.x & 7, origin.y & 7, nullptr);
    return made;
}

void TMMIBrush::Streamer::Write(owl::opstream& os) const
{
    const TMMIBrush& brush = *Target();
    os << static_cast<const TLogColor*>(brush.Color.get());
    os << brush.Style;
    if (IsNamedPatternStyle(brush.Style)) {
        // The zero tells the reader that a name follows. The resolved name is written, so a brush
        // that relied on the program-wide name owns that name once it is read back.
        os << 0;
        os.WriteString(brush.GetPatternName().c_str());
    }
    os << static_cast<const TLogColor*>(brush.BackColor.get());
}

// A pattern given as a resource number (a non-zero flag word, then the
// number) is kept as the name "#number", which names the same resource; the
// writer writes it back in the name form.
void TMMIBrush::Streamer::Read(owl::ipstream& is, owl::uint32) const
{
    TMMIBrush& brush = *Target();
    // The reads must follow the order of Write: colour, style, pattern for named styles only,
    // background.
    brush.Color = owl::ReadOwnedPointer<TLogColor>(is);
    is >> brush.Style;
    if (IsNamedPatternStyle(brush.Style)) {
        unsigned flag = 0;
        is >> flag;
        if (flag != 0) {
            unsigned number = 0;
            is >> number;
            // Masking keeps the number within what LoadPatternBitmap accepts: 65541 becomes "#5".
            brush.PatternName = '#' + std::to_string(number & 0xFFFF);
        } else {
            brush.PatternName = is.ReadStdString();
        }
    }
    // Reading a background colour from an older file would consume bytes belonging to whatever
    // follows the brush.
    if (CompareFileVersion(BackColorVersion) == fvOlder)
        brush.BackColor = std::make_unique<TMMIColor>(scWhite);
    else
        brush.BackColor = owl::ReadOwnedPointer<TLogColor>(is);
}
