/*
 * Holds the attributes of an outline and translates them into GDI terms. Style and raster
 * operation are kept as plain indexes and looked up in tables only when a pen is created, drawing
 * modes are set or a report is written. Index values are therefore stored, copied and streamed
 * unchecked, and the lookups replace unknown ones with entry 0. Drawing needs both CreateGdiPen
 * and ApplyDrawingModes, since mix and background mode belong to the device context and not to the
 * GDI pen.
 */
#include "graphics/model/MMIPen.h"

#include "foundation/text/ReportBuffer.h"
#include "graphics/color/MMIColor.h"
#include "owl/OwnedPointer.h"

#include <array>
#include <string>

namespace {

const owl::TStreamRegistration<TMMIPen> MMIPenRegistration;

// Dash and gap lengths alternate, in multiples of the line width: at width 3, {4, 2} draws 12
// units and skips 6.
constexpr float DashedPattern[] = {4, 2};
constexpr float DotPattern[] = {2, 2};
constexpr float DashDotPattern[] = {4, 2, 2, 2};
constexpr float DashDotDotPattern[] = {4, 2, 2, 2, 2, 2};

struct TPenStyleEntry {
    const wchar_t* Text;
    int GdiStyle;
    std::span<const float> Dashes;
};

// Indexed by TPenStyle, so the order must follow the enum. Styles 0 and 7 report as Null but draw
// solid.
constexpr std::array<TPenStyleEntry, 8> PenStyles = {{
    {L"Null", PS_SOLID, {}},
    {L"Solid", PS_SOLID, {}},
    {L"Dashed", PS_DASH, DashedPattern},
    {L"Dot", PS_DOT, DotPattern},
    {L"Dash-Dot", PS_DASHDOT, DashDotPattern},
    {L"Dash-Dot-Dot", PS_DASHDOTDOT, DashDotDotPattern},
    {L"Invisible", PS_NULL, {}},
    {L"Null", PS_SOLID, {}},
}};

// Indexed by the pen's raster operation. Entries 0 and 1 both copy, which makes entry 0 a suitable
// fallback.
constexpr std::array<int, 9> Rop2Modes = {
    R2_COPYPEN, R2_COPYPEN,    R2_MASKPEN,     R2_MERGEPEN,  R2_XORPEN,
    R2_NOT,     R2_NOTMASKPEN, R2_NOTMERGEPEN, R2_NOTXORPEN,
};

const TPenStyleEntry& PenStyleEntry(int style)
{
    // The range is tested on the signed value, before the cast could turn -1 into a huge index.
    const bool known = style >= 0 && style < static_cast<int>(PenStyles.size());
    return PenStyles[known ? static_cast<std::size_t>(style) : 0];
}

TMMIPen DefaultPen(nullptr);

} // namespace

// Points at an object with static storage, so it must not be passed to delete.
TMMIPen* gDefaultPen = &DefaultPen;

const wchar_t* PenStyleText(int style) { return PenStyleEntry(style).Text; }

int GdiPenStyle(int style) { return PenStyleEntry(style).GdiStyle; }

std::span<const float> PenDashPattern(int style) { return PenStyleEntry(style).Dashes; }

int PenRop2Mode(int rop)
{
    const bool known = rop >= 0 && rop < static_cast<int>(Rop2Modes.size());
    return Rop2Modes[known ? static_cast<std::size_t>(rop) : 0];
}

TMMIPen::TMMIPen(const TLogColor* color)
    : Color(color != nullptr ? CloneColor(color) : std::make_unique<TMMIColor>(scBlack)),
      Style(psSolid), Rop(PenRopCopy), Transparency(ToolTransparent)
{}

TMMIPen::TMMIPen(owl::streamable_init) {}

TMMIPen* TMMIPen::Clone() const
{
    // Assign skips a null colour, so the clone of a pen without one keeps the black that the
    // constructor supplied.
    auto* copy = new TMMIPen(Color.get());
    copy->Assign(this);
    return copy;
}

void TMMIPen::SetColor(const TLogColor* color)
{
    // The copy is made before the old colour is released, so passing the pen's own colour works.
    if (color != nullptr)
        Color = CloneColor(color);
}

bool TMMIPen::IsEqual(const Object& other) const
{
    const auto* pen = dynamic_cast<const TMMIPen*>(&other);
    return pen != nullptr && SameColorValue(Color.get(), pen->Color.get()) && Width == pen->Width
        && Style == pen->Style && Rop == pen->Rop && Transparency == pen->Transparency;
}

void TMMIPen::Assign(const TMMIPen* other)
{
    if (other == nullptr)
        return;
    SetColor(other->Color.get());
    Width = other->Width;
    Style = other->Style;
    Rop = other->Rop;
    Transparency = other->Transparency;
}

void TMMIPen::WriteReport() const
{
    // Without a report buffer there is nothing to append to, and the call does nothing.
    if (!gReportBuffer)
        return;
    THugeBufferW& report = *gReportBuffer;
    AppendReportLine(report, L"Pen Color", ColorReportText(Color.get()).c_str());
    AppendReportLine(report, L"Pen style", PenStyleText(Style));
    AppendReportLine(report, L"Pen Width", std::to_wstring(Width).c_str());
    AppendReportLine(report, L"Pen Transparency",
                     Transparency == ToolTransparent ? L"Transparent" : L"Opaque");
}

HPEN TMMIPen::CreateGdiPen() const
{
    // Width 0 gives a line one pixel wide under any mapping. GDI draws the dashed styles only up
    // to width 1 and makes wider pens solid.
    return CreatePen(GdiPenStyle(Style), Width, ColorValue(Color.get()));
}

void TMMIPen::ApplyDrawingModes(HDC dc) const
{
    // Both modes stay set in the device context after the pen is gone, until something sets them
    // again.
    SetROP2(dc, PenRop2Mode(Rop));
    SetBkMode(dc, Transparency == ToolTransparent ? TRANSPARENT : OPAQUE);
}

void TMMIPen::Streamer::Write(owl::opstream& os) const
{
    const TMMIPen& pen = *Target();
    os << static_cast<const TLogColor*>(pen.Color.get());
    os << pen.Style << pen.Width << pen.Rop << pen.Transparency;
}

void TMMIPen::Streamer::Read(owl::ipstream& is, owl::uint32) const
{
    TMMIPen& pen = *Target();
    // Replaces the old colour with whatever the stream yields; a null result leaves the pen
    // without a colour.
    pen.Color = owl::ReadOwnedPointer<TLogColor>(is);
    is >> pen.Style >> pen.Width >> pen.Rop >> pen.Transparency;
}
