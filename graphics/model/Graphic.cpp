#include "graphics/model/Graphic.h"

#include "dynattr/DynObjInterface.h"
#include "foundation/WrapArithmetic.h"
#include "foundation/streams/FileVersion.h"
#include "graphics/color/MMIColor.h"
#include "graphics/model/GraphSpace.h"
#include "graphics/model/MMIBrush.h"
#include "graphics/model/MMIPen.h"
#include "graphics/model/TextPen.h"
#include "graphics/port/Port.h"
#include "graphics/port/Regions.h"
#include "owl/OwnedPointer.h"
#include "shapes/MMIBitmap.h"
#include "shapes/MMIRegion.h"
#include "shapes/Polymark.h"
#include "shapes/Rectangle.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

namespace {

const owl::TStreamRegistration<TGraphic> GraphicRegistration;

// Files before these versions hold no option words, no lock, no hint text
// and no opacity.
constexpr const char* OptionWordsVersion = "A4.0k";
constexpr const char* LockVersion = "A4.0u";
constexpr const char* HintTextVersion = "A8.3p";
constexpr const char* OpacityVersion = "A8.6i";

// The capacity of a hint text made by the graphic.
constexpr int HintCapacity = 16;

// Whole degrees to radians, with pi taken as 3.1415926535.
constexpr double RadiansPerDegree = 0.017453292519444445;

std::uint32_t NextObjectId = 1;

// (x2 - x1) / 2 + x1, the halves truncated.
int Midway(int x1, int x2) { return static_cast<int>((std::int64_t{x2} - x1) / 2 + x1); }

// Our colour becomes a copy of the other's, or goes with it. A copy rather
// than the value taken into our colour: an RGB colour keeps its value in
// fields of its own, which the base's assignment does not reach.
void AssignColor(TLogColorPtr& ours, const TLogColor* other) { ours = CloneColor(other); }

// A point turned about a centre by an angle given as its sine and cosine.
TMMIPoint Turned(int x, int y, int cx, int cy, double s, double c)
{
    const double dx = static_cast<double>(x) - cx;
    const double dy = static_cast<double>(y) - cy;
    return TMMIPoint(WrapAdd(TruncateToInt(dx * c - dy * s), cx),
                     WrapAdd(TruncateToInt(dx * s + dy * c), cy));
}

// Adds a handle centred on the point and tags it with its position code,
// moved off the corner or edge by the offset.
void AddCodedHandle(TPolymark* marks, int index, const TMMIPoint& centre, std::uint32_t code,
                    int dx, int dy)
{
    marks->AddHandleA(&centre);
    if (TGraphic* handle = marks->At(index)) {
        handle->SetObjectId(code);
        handle->MoveBy(TMMIPoint(dx, dy));
    }
}

} // namespace

bool gRunMode = false;

std::uint32_t TGraphic::TakeNextObjectId() { return NextObjectId++; }

//
// Construction, copying and destruction
//

TGraphic::TGraphic(int x1, int y1, int x2, int y2)
    : TMathRect(x1, y1, x2, y2), Pen(gDefaultPen), Brush(gDefaultBrush), TextPen(gDefaultTextPen),
      ObjectId(TakeNextObjectId())
{
    ClearFlags(ChangedFlag);
    SetFlags(BlinkPhaseFlag | OptionFlag2 | OptionFlag1);
}

TGraphic::TGraphic(owl::streamable_init) : TMathRect(owl::streamableInit) {}

TGraphic::~TGraphic()
{
    SubstituteTextColor.reset();
    SubstituteLineColor.reset();
    SubstituteFillColor.reset();
    ReleaseTools();
    ExtraColor.reset();
    HintText.reset();
}

TGraphic* TGraphic::Clone() const
{
    auto* copy = new TGraphic(0, 0, 0, 0);
    copy->Assign(this);
    return copy;
}

void TGraphic::Assign(const TGraphic* other)
{
    if (other == nullptr || other == this)
        return;
    TMathRect::Assign(other);
    CopyFrom(other);
    SetPen(other->Pen);
    SetBrush(other->Brush);
    SetTextPen(other->TextPen);
    ObjectId = other->ObjectId;
    OptionWord1 = other->OptionWord1;
    OptionWord2 = other->OptionWord2;
    Reserved3 = other->Reserved3;
    Locked = other->Locked;
    AssignColor(ExtraColor, other->ExtraColor.get());
    AssignColor(SubstituteTextColor, other->SubstituteTextColor.get());
    AssignColor(SubstituteFillColor, other->SubstituteFillColor.get());
    AssignColor(SubstituteLineColor, other->SubstituteLineColor.get());
    Angle = other->Angle;
    WorldTransform = other->WorldTransform;
    if (other->HintText)
        SetHintText(other->HintText->GetText());
    else
        HintText.reset();
    DrawEnabled = other->DrawEnabled;
    Opacity = other->Opacity;
}

bool TGraphic::OwnsPen() const { return Pen != nullptr && Pen != gDefaultPen; }
bool TGraphic::OwnsBrush() const { return Brush != nullptr && Brush != gDefaultBrush; }
bool TGraphic::OwnsTextPen() const { return TextPen != nullptr && TextPen != gDefaultTextPen; }

TMMIPen* TGraphic::WritablePen()
{
    if (Pen != nullptr && !OwnsPen())
        Pen = Pen->Clone();
    return Pen;
}

TMMIBrush* TGraphic::WritableBrush()
{
    if (Brush != nullptr && !OwnsBrush())
        Brush = Brush->Clone();
    return Brush;
}

void TGraphic::ReleaseTools()
{
    if (OwnsPen())
        delete Pen;
    if (OwnsBrush())
        delete Brush;
    if (OwnsTextPen())
        delete TextPen;
    Pen = nullptr;
    Brush = nullptr;
    TextPen = nullptr;
}

void TGraphic::UseSharedTools()
{
    ReleaseTools();
    Pen = gDefaultPen;
    Brush = gDefaultBrush;
    TextPen = gDefaultTextPen;
}

//
// Small operations
//

void TGraphic::SetHintText(const char* text)
{
    if (!HintText)
        HintText = std::make_unique<TVantikString>(HintCapacity);
    HintText->Assign(text, 0);
}

void TGraphic::SetHintText(const TVantikString& text) { SetHintText(text.GetText()); }

const char* TGraphic::GetHintText() const { return HintText ? HintText->GetText() : nullptr; }

int TGraphic::HasText() const { return GetTypeId() == TypeId::TMMILabel ? 1 : 0; }

void TGraphic::GetText(char* out, unsigned size) const
{
    if (out != nullptr && size > 0)
        out[0] = '\0';
}

void TGraphic::GetTextW(wchar_t* out, unsigned) const
{
    if (out != nullptr)
        out[0] = L'\0';
}

std::uint32_t TGraphic::AddAttributeKind(int kind)
{
    EngineKindMask |= 1u << (static_cast<unsigned>(kind) & 31u);
    return EngineKindMask;
}

//
// Colour, pen and brush commands. A graphic never changes a shared default
// tool: it changes a copy of its own.
//

void TGraphic::SetFillColor(const TLogColor* color)
{
    if (Brush == nullptr || color == nullptr || Brush->GetColor() == nullptr)
        return;
    if (SameColorValue(color, Brush->GetColor()))
        return;
    SetBrushColor(color);
    SetFlags(ChangedFlag);
}

void TGraphic::SetBrushColor(const TLogColor* color)
{
    if (Brush != nullptr && color != nullptr)
        WritableBrush()->SetColor(color);
}

void TGraphic::SaveFillColor()
{
    if (SubstituteFillColor == nullptr && Brush != nullptr && Brush->GetColor() != nullptr)
        SubstituteFillColor = CloneColor(Brush->GetColor());
}

void TGraphic::RestoreFillColor() { SetBrushColor(SubstituteFillColor.get()); }

void TGraphic::SetBrushBackColor(const TLogColor* color)
{
    if (Brush != nullptr && color != nullptr)
        WritableBrush()->SetBackColor(color);
}

void TGraphic::SetBrushStyle(int style)
{
    if (Brush != nullptr)
        WritableBrush()->SetStyle(style);
}

void TGraphic::SetLineColor(const TLogColor* color)
{
    if (Pen == nullptr || color == nullptr || SameColorValue(color, Pen->GetColor()))
        return;
    SetPenColor(color);
    SetFlags(ChangedFlag);
}

void TGraphic::SetPenColor(const TLogColor* color)
{
    if (Pen != nullptr && color != nullptr)
        WritablePen()->SetColor(color);
}

void TGraphic::SetPenStyle(int style)
{
    if (Pen != nullptr)
        WritablePen()->SetStyle(style);
}

void TGraphic::SetPenTransparency(int value)
{
    if (Pen != nullptr)
        WritablePen()->SetTransparency(value);
}

void TGraphic::SetPenWidth(int width)
{
    if (Pen != nullptr)
        WritablePen()->SetWidth(width);
}

//
// Rotation. The frame is the rectangle as designed; the corners are the
// bounds of the frame turned by the angle.
//

bool TGraphic::FrameUnset() const
{
    return Frame1.X == 0 && Frame1.Y == 0 && Frame2.X == 0 && Frame2.Y == 0;
}

TMMIPoint TGraphic::FrameCentre() const
{
    return TMMIPoint(Midway(Frame1.X, Frame2.X), Midway(Frame1.Y, Frame2.Y));
}

bool TGraphic::HasOwnFrame() const { return Angle != 0 && !FrameUnset(); }

// 360 stays 360; the angle itself is never brought back into range. An
// empty frame is taken from the corners again.
void TGraphic::Rotate(int degrees, const TMMIPoint* origin)
{
    if (degrees > 360)
        degrees = (degrees - 1) % 360 + 1;
    else if (degrees < 0 && (degrees %= 360) < 0)
        degrees += 360;
    if (!HasOwnFrame() || Frame1.IsEqual(Frame2))
        FrameFromCorners();
    Angle = WrapAdd(Angle, degrees);
    RotationOrigin = origin != nullptr ? TMMIPoint(origin->X, origin->Y) : TMMIPoint();
}

void TGraphic::RotatePoint(int degrees, const TMMIPoint* origin, TMMIPoint& point)
{
    if (Locked != 0)
        return;
    if (!HasOwnFrame())
        FrameFromCorners();
    if (origin == nullptr) {
        RotationOrigin = FrameCentre();
        origin = &RotationOrigin;
    }
    const double r = 2.0 * 3.1415926535 / 360.0 * (360.0 - degrees);
    const double s = std::sin(r);
    const double c = std::cos(r);
    const double dx = static_cast<double>(point.X) - origin->X;
    const double dy = static_cast<double>(point.Y) - origin->Y;
    point.X = TruncateToInt(dx * c + dy * s + origin->X);
    point.Y = TruncateToInt(-(dx * s) + dy * c + origin->Y);
}

void TGraphic::UpdateRotation()
{
    if (!HasOwnFrame())
        FrameFromCorners();
    const bool hasOrigin = RotationOrigin.X != 0 && RotationOrigin.Y != 0;
    const TMMIPoint centre =
        hasOrigin ? TMMIPoint(RotationOrigin.X, RotationOrigin.Y) : FrameCentre();
    const int cx = centre.X;
    const int cy = centre.Y;
    const double r = Angle * RadiansPerDegree;
    const double s = std::sin(r);
    const double c = std::cos(r);
    const double eDx = cx - cx * c + cy * s;
    const double eDy = cy - cy * c - cx * s;

    const TMMIPoint a = Turned(Frame1.X, Frame1.Y, cx, cy, s, c);
    const TMMIPoint b = Turned(Frame2.X, Frame1.Y, cx, cy, s, c);
    const TMMIPoint cc = Turned(Frame1.X, Frame2.Y, cx, cy, s, c);
    const TMMIPoint d = Turned(Frame2.X, Frame2.Y, cx, cy, s, c);
    const int minX = std::min({a.X, b.X, cc.X, d.X});
    const int minY = std::min({a.Y, b.Y, cc.Y, d.Y});
    int maxX = std::max({a.X, b.X, cc.X, d.X});
    int maxY = std::max({a.Y, b.Y, cc.Y, d.Y});
    // A label's turned text needs room to the right and below.
    if (GetTypeId() == TypeId::TMMILabel) {
        maxX = WrapAdd(maxX, 5);
        maxY = WrapAdd(maxY, 5);
    }
    // A line keeps its ends; everything else takes the bounds.
    if (GetTypeId() == TypeId::TLine) {
        Corner1 = a;
        Corner2 = d;
    } else {
        Corner1.Set(minX, minY);
        Corner2.Set(maxX, maxY);
    }
    // Turned about an origin of its own, the object has moved: its frame
    // follows, about the centre of the new bounds.
    if (hasOrigin) {
        const int mx = Midway(minX, maxX);
        const int my = Midway(minY, maxY);
        const double back = (360.0 - Angle) * RadiansPerDegree;
        const double bs = std::sin(back);
        const double bc = std::cos(back);
        Frame1 = Turned(a.X, a.Y, mx, my, bs, bc);
        Frame2 = Turned(d.X, d.Y, mx, my, bs, bc);
    }
    RotationOrigin.Set(0, 0);
    WorldTransform = {static_cast<FLOAT>(c), static_cast<FLOAT>(s),   static_cast<FLOAT>(-s),
                      static_cast<FLOAT>(c), static_cast<FLOAT>(eDx), static_cast<FLOAT>(eDy)};
}

void TGraphic::SetIdentityTransform() { WorldTransform = {1.0F, 0.0F, 0.0F, 1.0F, 0.0F, 0.0F}; }

void TGraphic::BeginRotatedDraw(TPort* port)
{
    if (port == nullptr)
        return;
    SavedGraphicsMode = SetGraphicsMode(port->GetDC(), GM_ADVANCED);
    if (Angle != 0)
        UpdateRotation();
    else
        SetIdentityTransform();
    SetWorldTransform(port->GetDC(), &WorldTransform);
}

// The transform goes back to identity first: a device context leaves the
// advanced mode only then.
void TGraphic::EndRotatedDraw(TPort* port)
{
    if (port == nullptr)
        return;
    SetIdentityTransform();
    SetWorldTransform(port->GetDC(), &WorldTransform);
    SetGraphicsMode(port->GetDC(), SavedGraphicsMode);
}

// The bounds move; classes with contents mirror them in their overrides.
void TGraphic::FlipHorizontal(const TMMIPoint& axis)
{
    MoveTo(TMMIPoint(WrapSub(WrapMul(2, axis.X), Corner2.X), Corner1.Y));
    Normalize();
}

void TGraphic::FlipVertical(const TMMIPoint& axis)
{
    MoveTo(TMMIPoint(Corner1.X, WrapSub(WrapMul(2, axis.Y), Corner2.Y)));
    Normalize();
}

void TGraphic::Rotate90Clockwise(const TMMIPoint& centre)
{
    if (Locked != 0)
        return;
    for (TMMIPoint* corner : {&Corner1, &Corner2})
        corner->Set(WrapSub(WrapAdd(centre.X, centre.Y), corner->Y),
                    WrapSub(WrapAdd(centre.Y, corner->X), centre.X));
    Normalize();
}

void TGraphic::Rotate90CounterClockwise(const TMMIPoint& centre)
{
    if (Locked != 0)
        return;
    for (TMMIPoint* corner : {&Corner1, &Corner2})
        corner->Set(WrapSub(WrapAdd(centre.X, corner->Y), centre.Y),
                    WrapSub(WrapAdd(centre.X, centre.Y), corner->X));
    Normalize();
}

//
// Hit tests
//

// The bounds first; only a point inside them builds the outline's region.
bool TGraphic::ContainsPoint(const TMMIPoint& point) const
{
    TMathRect bounds;
    GetBounds(bounds);
    if (!bounds.ContainsPoint(point))
        return false;
    TMMIRegion outline(1);
    AddOutlineToRegion(&outline);
    return GroupContainsPoint(&outline, &point) != 0;
}

// Out-codes compared in 16 bits: both corners of the bounds inside r.
bool TGraphic::IsInsideRect(const TMathRect& r) const
{
    TMathRect bounds;
    GetBounds(bounds);
    const std::uint16_t o1 = r.OutCode(&bounds.FirstCorner());
    const std::uint16_t o2 = r.OutCode(&bounds.SecondCorner());
    return static_cast<std::uint16_t>(o1 | o2) == 0;
}

// Not wholly beyond one edge of r.
bool TGraphic::IntersectsRect(const TMathRect* r) const
{
    if (r == nullptr)
        return false;
    TMathRect bounds;
    GetBounds(bounds);
    const std::uint16_t o1 = r->OutCode(&bounds.FirstCorner());
    const std::uint16_t o2 = r->OutCode(&bounds.SecondCorner());
    return static_cast<std::uint16_t>(o1 & o2) == 0;
}

//
// Selection handles
//

// Four for a box, two for a box of no width or no height, one for a point.
void TGraphic::AddCornerHandles(TPolymark* marks) const
{
    if (marks == nullptr)
        return;
    TMathRect bounds;
    GetBounds(bounds);
    const TMMIPoint topRight(bounds.Right(), bounds.Top());
    const TMMIPoint bottomLeft(bounds.Left(), bounds.Bottom());
    marks->AddHandleA(&bounds.FirstCorner());
    if (bounds.Width() != 0)
        marks->AddHandleA(&topRight);
    if (bounds.Height() != 0) {
        marks->AddHandleA(&bottomLeft);
        if (bounds.Width() != 0)
            marks->AddHandleA(&bounds.SecondCorner());
    }
}

// Each handle sits just outside the bounds, so that the handles never hide
// a small graphic.
void TGraphic::BuildSelectionHandles(TPolymark* marks) const
{
    if (marks == nullptr)
        return;
    marks->DeleteAll();
    TMathRect bounds;
    GetBounds(bounds);
    marks->AddHandleA(&bounds.FirstCorner());
    TGraphic* first = marks->At(0);
    if (first == nullptr)
        return;
    first->SetObjectId(0);
    const int c = static_cast<int>(static_cast<unsigned>(first->Width()) / 2 + 3);
    first->MoveBy(TMMIPoint(-c, -c));

    const bool wide = bounds.Width() != 0;
    const bool high = bounds.Height() != 0;
    int next = 1;
    if (wide && high) {
        const int mx = WrapAdd(bounds.Right(), bounds.Left()) / 2;
        const int my = WrapAdd(bounds.Top(), bounds.Bottom()) / 2;
        AddCodedHandle(marks, 1, TMMIPoint(mx, bounds.Top()), 1, 0, -c);
        AddCodedHandle(marks, 2, TMMIPoint(bounds.Right(), bounds.Top()), 2, c, -c);
        AddCodedHandle(marks, 3, TMMIPoint(bounds.Left(), my), 3, -c, 0);
        AddCodedHandle(marks, 4, TMMIPoint(bounds.Right(), my), 4, c, 0);
        AddCodedHandle(marks, 5, TMMIPoint(bounds.Left(), bounds.Bottom()), 5, -c, c);
        AddCodedHandle(marks, 6, TMMIPoint(mx, bounds.Bottom()), 6, 0, c);
        next = 7;
    }
    if (wide || high)
        AddCodedHandle(marks, next, bounds.SecondCorner(), 7, c, c);
    marks->RecalcBounds();
}

void TGraphic::AddSizingHandles(TPolymark* marks) const { AddCornerHandles(marks); }

void TGraphic::AddAnchorHandle(TPolymark* marks) const
{
    if (marks != nullptr)
        marks->AddHandleB(&FirstCorner());
}

//
// Regions
//

void TGraphic::AddOutlineToRegion(TMMIRegion* group) const
{
    if (group != nullptr)
        group->Add(Clone());
}

void TGraphic::AddBoundsToRegion(TMMIRegion* group) const
{
    if (group == nullptr)
        return;
    TMathRect bounds;
    GetBounds(bounds);
    const TMMIPoint& a = bounds.FirstCorner();
    const TMMIPoint& b = bounds.SecondCorner();
    group->Add(new TRectangle(a.X, a.Y, b.X, b.Y, 1));
}

HRGN TGraphic::CreateGdiRegion() const { return CreateBoundsRegion(this); }

void TGraphic::SnapToGrid(TGraphSpace* space)
{
    if (space == nullptr)
        return;
    TMMIPoint point(Corner1.X, Corner1.Y);
    space->SnapToGrid(point);
    MoveTo(point);
}

//
// Port effects and drawing
//

void TGraphic::InvertOutline(TPort* port) const
{
    if (port == nullptr)
        return;
    TMMIRegion outline(1);
    AddOutlineToRegion(&outline);
    port->InvertRegionGroup(&outline);
}

void TGraphic::Invalidate(TPort* port)
{
    if (port == nullptr)
        return;
    TMathRect bounds;
    GetBounds(bounds);
    port->InvalidateArea(&bounds, 1);
}

void TGraphic::InvalidateNoErase(TPort* port)
{
    if (port == nullptr)
        return;
    TMathRect bounds;
    GetBounds(bounds);
    port->InvalidateArea(&bounds, 0);
}

void TGraphic::DrawWithPortTools(TPort* port) { Draw(port); }

bool TGraphic::RenderToBitmap(TPort* port, int value, TMMIBitmap* bitmap)
{
    TMathRect bounds;
    GetBounds(bounds);
    return RenderAreaToBitmap(port, value, bitmap, bounds);
}

// The bitmap takes the port's space scrolled to the area, and one more
// pixel each way so that the right and bottom edges are drawn too.
bool TGraphic::RenderAreaToBitmap(TPort* port, int value, TMMIBitmap* bitmap,
                                  const TMathRect& area)
{
    if (port == nullptr || bitmap == nullptr)
        return false;
    const TMMIPoint& a = area.FirstCorner();
    const TMMIPoint& b = area.SecondCorner();
    bitmap->SetGraphSpace(port->GetGraphSpace());
    TGraphSpace* space = bitmap->GetGraphSpace();
    if (space != nullptr) {
        space->MoveWindowTo(&a);
        space->Recompute();
    }
    bitmap->SetColorMode(value);
    bitmap->SetCorners(a.X, a.Y, WrapAdd(b.X, 1), WrapAdd(b.Y, 1));
    const std::unique_ptr<TPort> copy(port->Clone());
    copy->AttachBitmap(bitmap);
    copy->SetGraphSpace(space);
    Draw(copy.get());
    copy->DetachBitmap();
    return bitmap->HasImage();
}

//
// Streams
//

void TGraphic::Streamer::Write(owl::opstream& os) const
{
    const TGraphic& g = *Target();
    os.WriteBaseObject<TMathRect>(&g);
    os << static_cast<const TDynObjInterface*>(g.Interface.get());
    os.WriteWord32(g.Flags);
    os.WriteWord32(g.ObjectId);
    os.WriteWord32(static_cast<std::uint32_t>(g.OptionWord1));
    os.WriteWord32(static_cast<std::uint32_t>(g.OptionWord2));
    os.WriteWord32(static_cast<std::uint32_t>(g.Locked));
    os << static_cast<const TVantikString*>(g.HintText.get());
    os.WriteWord32(static_cast<std::uint32_t>(g.Opacity));
}

void TGraphic::Streamer::Read(owl::ipstream& is, owl::uint32) const
{
    TGraphic& g = *Target();
    is.ReadBaseObject<TMathRect>(&g);
    g.AdoptInterface(owl::ReadOwnedPointer<TDynObjInterface>(is));
    g.Flags = is.ReadWord32();
    g.ObjectId = is.ReadWord32();
    if (g.ObjectId == 0)
        g.ObjectId = TakeNextObjectId();
    if (CompareFileVersion(OptionWordsVersion) == fvOlder) {
        g.OptionWord1 = 0;
        g.OptionWord2 = 0;
    } else {
        g.OptionWord1 = static_cast<int>(is.ReadWord32());
        g.OptionWord2 = static_cast<int>(is.ReadWord32());
    }
    g.Locked = CompareFileVersion(LockVersion) == fvOlder ? 0 : static_cast<int>(is.ReadWord32());
    // Classes with tools of their own read them after this part.
    g.UseSharedTools();
    if (gRunMode) {
        g.SubstituteLineColor = std::make_unique<TMMIColor>(0, 0, 0);
        g.SubstituteFillColor = std::make_unique<TMMIColor>(255, 255, 255);
    }
    // Older files get an empty hint, which a later write stores.
    if (CompareFileVersion(HintTextVersion) == fvOlder)
        g.HintText = std::make_unique<TVantikString>(HintCapacity);
    else
        g.HintText = owl::ReadOwnedPointer<TVantikString>(is);
    g.Opacity =
        CompareFileVersion(OpacityVersion) == fvOlder ? 255 : static_cast<int>(is.ReadWord32());
    g.DrawEnabled = 1;
}

void ReadGraphicBasePart(TGraphic* graphic, owl::ipstream& is)
{
    is.ReadBaseObject<TGraphic>(graphic);
}

void WriteGraphicBasePart(const TGraphic* graphic, owl::opstream& os)
{
    os.WriteBaseObject<TGraphic>(graphic);
}
