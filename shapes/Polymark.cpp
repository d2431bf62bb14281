/*
 * Builds, draws and streams a group whose members are small rectangles marking points.
 * Program-wide prototypes are sized first, each new group clones them, and each added handle is a
 * clone of the group's copy, so a later change to a prototype reaches only what is cloned
 * afterwards. Drawing can swap the port's graph space for one at 100 percent and move each handle
 * for the moment of its drawing, which keeps its screen size independent of the zoom.
 */
#include "shapes/Polymark.h"

#include "graphics/model/GraphSpace.h"
#include "graphics/model/MMIBrush.h"
#include "graphics/color/MMIColor.h"
#include "graphics/model/MMIPen.h"
#include "graphics/model/TextPen.h"
#include "graphics/port/Port.h"
#include "owl/OwnedPointer.h"
#include "shapes/Rectangle.h"

#include <algorithm>
#include <cstdint>

namespace {

const owl::TStreamRegistration<TPolymark> PolymarkRegistration;

// The raster-operation index of the handles' pen: not-xor, so that a handle
// drawn twice disappears again.
constexpr int HandleRop = 8;
constexpr std::uint32_t AnchorObjectId = 8;
// The zoom at which the handles have their nominal size.
constexpr int NominalZoom = 100;

// The program-wide prototypes, made on first use with the shared tools.
TRectangle& GlobalPrototypeA()
{
    // Has no size until InitHandlePrototypeA runs, so that call must come before the first group
    // is made; a group built earlier keeps clones with all corners at 0.
    static TRectangle prototype(0, 0, 0, 0, 1);
    return prototype;
}

TRectangle& GlobalPrototypeB()
{
    static TRectangle prototype(0, 0, 0, 0, 1);
    return prototype;
}

// Corners (0, 0) and the size, a new not-xor pen and a new black brush of
// the style.
void SetUpPrototype(TRectangle& prototype, const TMMIPoint& size, int brushStyle)
{
    prototype.SetCorners(0, 0, size.X, size.Y);
    TMMIPen pen(nullptr);
    pen.SetRop(HandleRop);
    prototype.SetPen(&pen);
    const TMMIColor black(scBlack);
    TMMIBrush brush(&black);
    brush.SetStyle(brushStyle);
    prototype.SetBrush(&brush);
}

TRectangle* CloneRectangle(const TRectangle& rectangle)
{
    // The caller owns the clone.
    return static_cast<TRectangle*>(rectangle.Clone());
}

// Whether the port draws at exactly the nominal zoom.
bool AtNominalZoom(const TPort& port)
{
    // A port without a graph space counts as nominal. Both axes must match: a zoom of 100 by 200
    // does not.
    const TGraphSpace* space = port.GetGraphSpace();
    if (space == nullptr)
        return true;
    const TMMIPoint& zoom = space->GetZoom();
    return zoom.X == NominalZoom && zoom.Y == NominalZoom;
}

} // namespace

TPolymark::TPolymark(int sharedTools)
    : TPicture(sharedTools), PrototypeA(CloneRectangle(GlobalPrototypeA())),
      PrototypeB(CloneRectangle(GlobalPrototypeB()))
{
    // Only private tools are altered; changing the shared ones would show in other graphics that
    // use them.
    if (sharedTools == 0) {
        Pen->SetRop(HandleRop);
        const TMMIColor black(scBlack);
        Brush->SetColor(&black);
    }
}

// Both prototypes stay null until the streamer's Read sets them, which is why the methods that use
// them test for null.
TPolymark::TPolymark(owl::streamable_init) : TPicture(owl::streamableInit) {}

// The prototypes go before the group part deletes the handles.
TPolymark::~TPolymark() = default;

TGraphic* TPolymark::Clone() const
{
    auto* copy = new TPolymark(0);
    copy->Assign(this);
    return copy;
}

void TPolymark::Assign(const TPolymark* other)
{
    if (other == nullptr || other == this)
        return;
    TPicture::Assign(other);
    SetPrototypeA(other->PrototypeA.get());
    SetPrototypeB(other->PrototypeB.get());
    ScaleWithZoom = other->ScaleWithZoom;
}

void TPolymark::GetBounds(TMathRect& out) const
{
    TMathRect::GetBounds(out);
    if (!PrototypeA)
        return;
    // For a prototype 6 wide and 5 high the margin is 6 / 2 + 1 = 4.
    const int margin = std::max(PrototypeA->Width(), PrototypeA->Height()) / 2 + 1;
    out.Inflate(margin, margin);
}

void TPolymark::Draw(TPort* port)
{
    if (port == nullptr)
        return;
    if (ScaleWithZoom == 0 && AtNominalZoom(*port))
        DrawHandles(port);
    else
        TPicture::Draw(port);
}

void TPolymark::DrawWithPortTools(TPort* port)
{
    if (port == nullptr)
        return;
    if (ScaleWithZoom == 0 && !AtNominalZoom(*port))
        DrawHandles(port);
    else
        TPicture::DrawWithPortTools(port);
}

void TPolymark::DrawHandles(TPort* port) { DrawUnzoomedHandles(port, false); }

void TPolymark::DrawHandlesWithPortTools(TPort* port) { DrawUnzoomedHandles(port, true); }

void TPolymark::DrawUnzoomedHandles(TPort* port, bool withPortTools)
{
    if (port == nullptr || port->GetGraphSpace() == nullptr)
        return;
    // The first copy keeps the real mapping, to find where a centre falls on the screen; the
    // second differs only in its zoom and is the one drawn through.
    const std::unique_ptr<TGraphSpace> zoomed(port->GetGraphSpace()->Clone());
    const std::unique_ptr<TGraphSpace> nominal(zoomed->Clone());
    nominal->SetZoom(NominalZoom, NominalZoom);
    port->SetGraphSpace(nominal.get());
    if (withPortTools) {
        port->SetPen(Pen);
        port->SetBrush(Brush);
        port->SetTextPen(TextPen);
    }
    for (int i = 0; i < GetCount(); ++i) {
        TGraphic* handle = At(i);
        TMMIPoint centre;
        handle->GetCenter(centre);
        // The centre's place on the screen, as a point of the unzoomed space.
        TMMIPoint device;
        zoomed->LogicalToDevice(&centre, device);
        TMMIPoint unzoomed;
        nominal->DeviceToLogical(&device, unzoomed);
        // If the zoomed space puts logical 50 at device 100 and the nominal one maps device 100 to
        // logical 100, the handle is drawn at 100: the right place on the screen, but with its
        // unzoomed size.
        handle->CenterAt(unzoomed);
        if (!withPortTools) {
            // A handle that already has a tool of its own keeps it. A tool lent here is not taken
            // back after the drawing.
            if (handle->GetPen() == gDefaultPen)
                handle->SetPen(Pen);
            if (handle->GetBrush() == gDefaultBrush)
                handle->SetBrush(Brush);
            if (handle->GetTextPen() == gDefaultTextPen)
                handle->SetTextPen(TextPen);
        }
        handle->Draw(port);
        // Puts the handle back on the point it marks; otherwise each drawing at another zoom would
        // start from the displaced centre and carry it further away.
        handle->CenterAt(centre);
    }
    port->SetGraphSpace(zoomed.get());
}

void TPolymark::AddHandleA(const TMMIPoint* centre)
{
    if (centre == nullptr || !PrototypeA)
        return;
    // The group takes over the clone with Add, and its group part deletes it.
    TGraphic* handle = PrototypeA->Clone();
    handle->CenterAt(*centre);
    Add(handle);
}

void TPolymark::AddHandleB(const TMMIPoint* centre)
{
    if (centre == nullptr || !PrototypeB)
        return;
    TGraphic* handle = PrototypeB->Clone();
    handle->CenterAt(*centre);
    Add(handle);
}

void TPolymark::GetZoomedBounds(TPort* port, TMathRect* out) const
{
    if (port == nullptr || out == nullptr || !PrototypeA || port->GetGraphSpace() == nullptr)
        return;
    const TMMIPoint& zoom = port->GetGraphSpace()->GetZoom();
    // A space never holds a zoom of 0; should one come, the handles keep
    // their nominal size rather than divide by it.
    const int zoomX = zoom.X > 0 ? zoom.X : NominalZoom;
    const int zoomY = zoom.Y > 0 ? zoom.Y : NominalZoom;
    // Without a pen of its own the group counts a pen width of 2.
    const int penWidth = OwnsPen() ? Pen->GetWidth() : 2;
    // Here a and b are half a handle with its pen, plus 1, and c and d the same lengths at the
    // port's zoom. For a 6 by 6 prototype and pen width 2, a is (6 + 2) / 2 + 1 = 5; at 50 percent
    // c is 10 and the sides move by 10 - 5 + 1 = 6, at 100 percent by 1.
    const int a = (PrototypeA->Width() + penWidth) / 2 + 1;
    const int b = (PrototypeA->Height() + penWidth) / 2 + 1;
    const int c = a * NominalZoom / zoomX;
    const int d = b * NominalZoom / zoomY;
    // The qualified call takes the plain rectangle, without the margin that this class's own
    // GetBounds adds.
    TMathRect::GetBounds(*out);
    out->Inflate(c - a + 1, d - b + 1);
}

void TPolymark::SetPrototypeA(const TRectangle* prototype)
{
    // The clone is made before reset deletes the old prototype, so passing the group's current
    // prototype works.
    PrototypeA.reset(CloneRectangle(prototype != nullptr ? *prototype : GlobalPrototypeA()));
}

void TPolymark::SetPrototypeB(const TRectangle* prototype)
{
    PrototypeB.reset(CloneRectangle(prototype != nullptr ? *prototype : GlobalPrototypeB()));
    PrototypeB->SetObjectId(AnchorObjectId);
}

void TPolymark::InitHandlePrototypeA(const TMMIPoint& size)
{
    // Changes the program-wide prototype only; groups that exist already hold their own clones and
    // keep their size.
    SetUpPrototype(GlobalPrototypeA(), size, bsSolid);
}

void TPolymark::InitHandlePrototypeB(const TMMIPoint& size)
{
    SetUpPrototype(GlobalPrototypeB(), size, bsInvisible);
    GlobalPrototypeB().SetObjectId(AnchorObjectId);
}

void TPolymark::InitHandlePrototypes(int scrollArrowWidth, int scrollBarHeight)
{
    // The divisions drop the remainder: metrics of 17 give 5 for A and 3 for B.
    InitHandlePrototypeA(TMMIPoint(scrollArrowWidth / 3, scrollBarHeight / 3));
    InitHandlePrototypeB(TMMIPoint(scrollArrowWidth / 5, scrollBarHeight / 5));
}

//
// Streams
//

void TPolymark::Streamer::Write(owl::opstream& os) const
{
    const TPolymark& marks = *Target();
    // Read takes the parts in this same order, so a change here must be made there too.
    WritePictureBasePart(&marks, os);
    os << static_cast<const TRectangle*>(marks.PrototypeA.get());
    os << static_cast<const TRectangle*>(marks.PrototypeB.get());
    os.WriteWord32(static_cast<std::uint32_t>(marks.ScaleWithZoom));
}

void TPolymark::Streamer::Read(owl::ipstream& is, owl::uint32) const
{
    TPolymark& marks = *Target();
    ReadPictureBasePart(&marks, is);
    // A record without a prototype gets the program-wide one.
    std::unique_ptr<TRectangle> a = owl::ReadOwnedPointer<TRectangle>(is);
    // Both pointers are read before either fallback is chosen, so a null A still leaves the stream
    // at the right place for B.
    std::unique_ptr<TRectangle> b = owl::ReadOwnedPointer<TRectangle>(is);
    marks.PrototypeA =
        a ? std::move(a) : std::unique_ptr<TRectangle>(CloneRectangle(GlobalPrototypeA()));
    marks.PrototypeB =
        b ? std::move(b) : std::unique_ptr<TRectangle>(CloneRectangle(GlobalPrototypeB()));
    marks.ScaleWithZoom = static_cast<int>(is.ReadWord32());
}
