/*
 * Keeps a port's own copies of its tools and coordinate space, and decides which graphics a
 * repaint has to draw. Each setter changes the copy first and calls the matching hook only while
 * attached; what is set on a detached port waits until TPort realizes all tools on attaching. The
 * update area tested here is filled by TPort::PaintWindow and dropped after the repaint.
 */
#include "graphics/port/LogPort.h"

#include "foundation/text/NSCollection.h"
#include "graphics/model/GraphSpace.h"
#include "graphics/model/Graphic.h"
#include "graphics/model/MMIBrush.h"
#include "graphics/color/MMIColor.h"
#include "graphics/model/MMIPalette.h"
#include "graphics/model/MMIPen.h"
#include "graphics/model/MathRect.h"
#include "graphics/model/SystemColor.h"
#include "graphics/model/TextPen.h"
#include "owl/OwnedPointer.h"

#include <algorithm>

namespace {

// The system colours of a new or reset port.
constexpr int WindowTextColor = COLOR_WINDOWTEXT;
constexpr int WindowBackgroundColor = COLOR_WINDOW;

// A palette holds up to this many colours and grows by as many.
constexpr int PaletteLimit = 256;

} // namespace

TLogPort::TLogPort()
    : Pen(std::make_unique<TMMIPen>(nullptr)), Brush(std::make_unique<TMMIBrush>(nullptr)),
      TextPen(std::make_unique<TTextPen>(nullptr, nullptr)),
      GraphSpace(std::make_unique<TGraphSpace>(guPixels, 1))
{
    // Kind is still akNone here, so this only sets colours and reaches no hook.
    ResetTools();
}

// The tools and the space stay null until Streamer::Read fills them; SetPen, SetBrush, ResetTools
// and CopyFrom use them without a test.
TLogPort::TLogPort(owl::streamable_init) {}

// Defined here because the owned types are only forward-declared in the header, and deleting them
// needs their full definitions.
TLogPort::~TLogPort() = default;

int TLogPort::NeedsPainting(const TGraphic* graphic) const
{
    if (!UpdateRect)
        return graphic != nullptr ? 1 : 0;
    if (graphic == nullptr || !graphic->IntersectsRect(UpdateRect.get()))
        return 0;
    // With an L-shaped area, a graphic lying wholly in the notch meets the bounding rectangle but
    // none of the pieces, and is dropped here.
    if (!UpdatePieces.empty()
        && std::none_of(UpdatePieces.begin(), UpdatePieces.end(),
                        [graphic](const TMathRect& piece) { return graphic->IntersectsRect(&piece); }))
        return 0;
    // A hosted button (a PID button is one) is shown whatever its blink
    // phase; any other graphic in its off phase is left out of the repaint.
    if (graphic->GetTypeId() == TypeId::TButtonGraphic
        || graphic->GetTypeId() == TypeId::TDAPIDButton)
        return 1;
    return graphic->TestFlags(TGraphic::BlinkPhaseFlag);
}

void TLogPort::SetGraphSpace(TGraphSpace* space)
{
    if (space == nullptr)
        return;
    // This refreshes the caller's own space, not just the copy.
    if (space->IsStale())
        space->Recompute();
    GraphSpace.reset(space->Clone());
    if (IsAttached())
        ApplyMapping();
}

void TLogPort::SetBrush(const TMMIBrush* brush)
{
    if (brush == nullptr || brush == gDefaultBrush)
        return;
    Brush->Assign(brush);
    if (IsAttached())
        RealizeBrush();
}

void TLogPort::SetPen(const TMMIPen* pen)
{
    if (pen == nullptr || pen == gDefaultPen)
        return;
    Pen->Assign(pen);
    if (IsAttached())
        RealizePen();
}

void TLogPort::SetTextPen(const TTextPen* textPen)
{
    if (textPen == nullptr || textPen == gDefaultTextPen)
        return;
    // The old text pen is destroyed, so a pointer got earlier from GetTextPen is dead after this;
    // SetPen and SetBrush change their object in place.
    TextPen.reset(textPen->Clone());
    if (IsAttached())
        RealizeTextPen();
}

void TLogPort::SetPalette(const TNSCollection* colors)
{
    Palette.reset();
    if (colors != nullptr) {
        Palette = std::make_unique<TMMIPalette>(PaletteLimit, PaletteLimit);
        for (int i = 0; i < colors->GetCount(); ++i) {
            const auto* color = static_cast<const TMMIColor*>(colors->At(i));
            if (color != nullptr)
                Palette->AddColor(new TMMIColor(*color));
        }
    }
    if (IsAttached())
        RealizePalette();
}

// The palette and the coordinate space stay as they are.
void TLogPort::ResetTools()
{
    TSystemColor color(WindowTextColor);
    Pen->SetColor(&color);
    TextPen->SetColor(&color);
    color.SetSystemIndex(WindowBackgroundColor);
    Brush->SetColor(&color);
    TextPen->SetBackColor(&color);
    if (IsAttached()) {
        RealizePen();
        RealizeBrush();
        RealizeTextPen();
    }
}

void TLogPort::CopyFrom(const TLogPort* other)
{
    if (other == nullptr || other == this)
        return;
    // TPort's override leaves Kind at akNone, so the SetPalette call below realizes nothing.
    if (IsAttached())
        Detach();
    ClearUpdateArea();
    Pen->Assign(other->Pen.get());
    Brush->Assign(other->Brush.get());
    GraphSpace->Assign(other->GraphSpace.get());
    TextPen->Assign(other->TextPen.get());
    SetPalette(other->Palette.get());
}

void TLogPort::Streamer::Write(owl::opstream& os) const
{
    const TLogPort& port = *Target();
    // Streamer::Read takes the five objects back in this order, so the two must change together.
    os << static_cast<const TMMIPen*>(port.Pen.get());
    os << static_cast<const TMMIBrush*>(port.Brush.get());
    os << static_cast<const TTextPen*>(port.TextPen.get());
    os << static_cast<const TGraphSpace*>(port.GraphSpace.get());
    os << static_cast<const TMMIPalette*>(port.Palette.get());
}

// A port always holds its tools and space: a record without one of them is
// corrupt and fails the stream, and a port read into keeps what it had.
void TLogPort::Streamer::Read(owl::ipstream& is, owl::uint32) const
{
    TLogPort& port = *Target();
    auto pen = owl::ReadOwnedPointer<TMMIPen>(is);
    auto brush = owl::ReadOwnedPointer<TMMIBrush>(is);
    auto textPen = owl::ReadOwnedPointer<TTextPen>(is);
    auto space = owl::ReadOwnedPointer<TGraphSpace>(is);
    auto palette = owl::ReadOwnedPointer<TMMIPalette>(is);
    if (is.Fail() || !pen || !brush || !textPen || !space) {
        is.SetState(is.State() | owl::pstream::failbit);
        return;
    }
    port.Pen = std::move(pen);
    port.Brush = std::move(brush);
    port.TextPen = std::move(textPen);
    port.GraphSpace = std::move(space);
    port.Palette = std::move(palette);
    port.ClearUpdateArea();
    // Only the mark is cleared, no device context is released: TPort's streamer detaches the port
    // before it reads this part.
    port.Kind = akNone;
}

void TLogPort::ClearUpdateArea()
{
    // Both go together: PaintWindow appends to UpdatePieces, so pieces left behind would count in
    // the next repaint.
    UpdateRect.reset();
    UpdatePieces.clear();
}
