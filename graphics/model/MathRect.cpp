/*
 * Implements a rectangle given by two opposite corners in either order, with an angle and a second
 * pair of corners, the frame. While the angle is 0 the edge and size queries work from the
 * corners; otherwise they answer from the frame. Containment and overlap tests reduce to OutCode,
 * which tells on which sides of a rectangle a point lies. Moving and scaling treat corners and
 * frame alike, so the two stay together, whereas the edge setters and Normalize touch the corners
 * only.
 */
#include "graphics/model/MathRect.h"

#include "foundation/WrapArithmetic.h"
#include "foundation/streams/FileVersion.h"
#include "graphics/model/GraphSpace.h"

#include <algorithm>

namespace {

const owl::TStreamRegistration<TMathRect> MathRectRegistration;

// Files from this version on hold the angle and the frame.
constexpr const char* FrameVersion = "A8.3n";

// A rectangle of the corners of r only, normalised, its frame equal to them.
TMathRect NormalisedCorners(const TMathRect& r)
{
    // Because frame and corners agree in the result, its edge queries give the same answer from
    // either.
    const TMMIPoint& a = r.FirstCorner();
    const TMMIPoint& b = r.SecondCorner();
    return TMathRect(a.MinX(&b), a.MinY(&b), a.MaxX(&b), a.MaxY(&b));
}

} // namespace

TMathRect::TMathRect(int x1, int y1, int x2, int y2)
    : Corner1(x1, y1), Corner2(x2, y2), Frame1(x1, y1), Frame2(x2, y2)
{}

void TMathRect::FrameFromCorners()
{
    Frame1 = Corner1;
    Frame2 = Corner2;
}

TMathRect* TMathRect::Clone() const
{
    return new TMathRect(Corner1.X, Corner1.Y, Corner2.X, Corner2.Y);
}

void TMathRect::SetFirstCorner(const TMMIPoint* point) { Corner1.Assign(point); }

void TMathRect::SetSecondCorner(const TMMIPoint* point)
{
    Corner2.Assign(point);
    Frame2.Assign(point);
}

void TMathRect::SetCorners(int x1, int y1, int x2, int y2)
{
    Corner1.Set(x1, y1);
    Corner2.Set(x2, y2);
    FrameFromCorners();
}

void TMathRect::SetCornerPoints(const TMMIPoint* first, const TMMIPoint* second)
{
    SetFirstCorner(first);
    SetSecondCorner(second);
    // SetFirstCorner does not touch the frame, so the frame is brought into line here. A null
    // point leaves its corner as it was.
    FrameFromCorners();
}

// Writes to whichever corner is currently the upper one, Corner1 on a tie. SetBottom picks Corner2
// on a tie, so a flat rectangle can still be pulled apart. A value beyond the opposite edge swaps
// the roles of the corners: with y from 0 to 10, SetTop(20) leaves a top of 10.
void TMathRect::SetTop(int y) { (Corner2.Y < Corner1.Y ? Corner2 : Corner1).Y = y; }

void TMathRect::SetLeft(int x) { (Corner2.X < Corner1.X ? Corner2 : Corner1).X = x; }

TMMIPoint& TMathRect::SetBottom(int y)
{
    TMMIPoint& corner = Corner1.Y > Corner2.Y ? Corner1 : Corner2;
    corner.Y = y;
    return corner;
}

void TMathRect::SetRight(int x) { (Corner1.X > Corner2.X ? Corner1 : Corner2).X = x; }

void TMathRect::GetRect(int* rect) const
{
    rect[0] = Corner1.X;
    rect[1] = Corner1.Y;
    rect[2] = Corner2.X;
    rect[3] = Corner2.Y;
}

void TMathRect::CenterAt(const TMMIPoint& point)
{
    TMMIPoint centre;
    // For (0, 0)-(10, 20) the centre is (5, 10); centring at (8, 8) moves everything by (3, -2).
    GetCenter(centre);
    TMMIPoint delta;
    centre.Delta(&point, delta);
    MoveBy(delta);
}

void TMathRect::MapToDevice(TGraphSpace& space)
{
    space.LogicalToDevice(&Corner1, Corner1);
    space.LogicalToDevice(&Corner2, Corner2);
}

void TMathRect::Normalize()
{
    // Both results are computed before either corner is overwritten, as each needs the old values:
    // (10, 2) and (4, 8) become (4, 2) and (10, 8).
    const TMMIPoint first(Corner1.MinX(&Corner2), Corner1.MinY(&Corner2));
    const TMMIPoint second(Corner1.MaxX(&Corner2), Corner1.MaxY(&Corner2));
    Corner1 = first;
    Corner2 = second;
}

void TMathRect::SetRect(const int* rect)
{
    Corner1.Set(rect[0], rect[1]);
    Corner2.Set(rect[2], rect[3]);
}

void TMathRect::GetBounds(TMathRect& out) const
{
    out.SetCornerPoints(&Corner1, &Corner2);
    out.Normalize();
}

void TMathRect::GetCenter(TMMIPoint& out) const
{
    TMathRect bounds;
    GetBounds(bounds);
    // Half the size is truncated, so the centre of 3 to 8 is 3 + 5 / 2 = 5.
    out.Set(WrapAdd(bounds.Corner1.X, bounds.Width() / 2),
            WrapAdd(bounds.Corner1.Y, bounds.Height() / 2));
}

void TMathRect::Inflate(int dx, int dy)
{
    // With angle 0, the point (5, 5) inflated by 2 becomes (3, 3)-(7, 7): the ties send left and
    // top to Corner1, right and bottom to Corner2. Negative amounts shrink.
    SetLeft(WrapSub(Left(), dx));
    SetRight(WrapAdd(Right(), dx));
    SetTop(WrapSub(Top(), dy));
    SetBottom(WrapAdd(Bottom(), dy));
}

int TMathRect::Intersect(TMathRect* other, TMathRect& out) const
{
    const TMathRect mine = NormalisedCorners(*this);
    // Rectangles that merely touch count as intersecting: (0, 0)-(10, 10) and (10, 5)-(20, 8) give
    // (10, 5)-(10, 8). When the result is 0, out is left unchanged.
    if (other == nullptr || !other->IntersectsRect(&mine))
        return 0;
    // This reorders the caller's rectangle itself, not a copy.
    other->Normalize();
    out.SetCorners(std::max(mine.Left(), other->Left()), std::max(mine.Top(), other->Top()),
                   std::min(mine.Right(), other->Right()),
                   std::min(mine.Bottom(), other->Bottom()));
    return 1;
}

void TMathRect::MoveBy(const TMMIPoint& delta)
{
    Corner1.Offset(&delta);
    Corner2.Offset(&delta);
    Frame1.Offset(&delta);
    Frame2.Offset(&delta);
}

void TMathRect::MoveTo(const TMMIPoint& point)
{
    // The left top as reported by Left and Top lands on the point, so with an angle it is the
    // frame's.
    MoveBy(TMMIPoint(WrapSub(point.X, Left()), WrapSub(point.Y, Top())));
}

void TMathRect::ScaleByRatio(TScaleRatio x, TScaleRatio y)
{
    // Scaling works about the origin and would shift the rectangle, so its left top is restored
    // afterwards: (10, 10)-(30, 20) halved is (5, 5)-(15, 10), then moves to (10, 10)-(20, 15).
    const TMMIPoint leftTop(Left(), Top());
    for (TMMIPoint* point : {&Corner1, &Corner2, &Frame1, &Frame2})
        point->Scale(x, y);
    MoveTo(leftTop);
}

void TMathRect::ScaleToSize(int width, int height)
{
    auto ratioTo = [](int target, int size) {
        // A negative target or an empty side keeps the factor 1, so that axis is unchanged and no
        // division by zero can arise.
        return target < 0 || size <= 0 ? TScaleRatio{} : TScaleRatio{target, size};
    };
    const TMMIPoint leftTop(Left(), Top());
    const TScaleRatio x = ratioTo(width, Width());
    const TScaleRatio y = ratioTo(height, Height());
    // Starting at 0 makes the far edge come out exactly at the target. Scaling -1 to 2 in place
    // from width 3 to 5 would truncate to -1 and 3, only 4 wide; from the origin it gives 0 and 5.
    MoveTo(TMMIPoint(0, 0));
    ScaleByRatio(x, y);
    MoveTo(leftTop);
}

int TMathRect::Union(const TMathRect* other, TMathRect& out) const
{
    if (other == nullptr)
        return 0;
    const TMathRect mine = NormalisedCorners(*this);
    const TMathRect theirs = NormalisedCorners(*other);
    // The result tells whether other reaches beyond this rectangle. If not, out receives this
    // rectangle normalised and 0 is returned; a null other also returns 0 but leaves out
    // untouched.
    if (theirs.IsInsideRect(*this)) {
        out.Assign(&mine);
        return 0;
    }
    out.SetCorners(std::min(mine.Left(), theirs.Left()), std::min(mine.Top(), theirs.Top()),
                   std::max(mine.Right(), theirs.Right()),
                   std::max(mine.Bottom(), theirs.Bottom()));
    return 1;
}

std::uint16_t TMathRect::OutCode(const TMMIPoint* point) const
{
    // A null point yields the same 0 as a point inside.
    if (point == nullptr)
        return 0;
    std::uint16_t code = 0;
    // Comparisons are strict, so points on an edge are inside. At most one horizontal and one
    // vertical bit are set: for (0, 0)-(10, 10), the point (-1, 12) gives ocLeft and ocBelow.
    if (point->X < Left())
        code |= ocLeft;
    else if (point->X > Right())
        code |= ocRight;
    if (point->Y < Top())
        code |= ocAbove;
    else if (point->Y > Bottom())
        code |= ocBelow;
    return code;
}

int TMathRect::Height() const
{
    return Angle != 0 ? FrameHeight() : WrapAbs(WrapSub(Corner2.Y, Corner1.Y));
}
int TMathRect::Width() const
{
    // A plain difference of coordinates: 3 to 8 is 5 wide, although both edges count as inside.
    return Angle != 0 ? FrameWidth() : WrapAbs(WrapSub(Corner2.X, Corner1.X));
}
int TMathRect::Right() const { return Angle != 0 ? FrameRight() : Corner1.MaxX(&Corner2); }
int TMathRect::Left() const { return Angle != 0 ? FrameLeft() : Corner1.MinX(&Corner2); }
int TMathRect::Top() const { return Angle != 0 ? FrameTop() : Corner1.MinY(&Corner2); }
int TMathRect::Bottom() const { return Angle != 0 ? FrameBottom() : Corner1.MaxY(&Corner2); }

int TMathRect::FrameHeight() const { return WrapAbs(WrapSub(Frame2.Y, Frame1.Y)); }
int TMathRect::FrameWidth() const { return WrapAbs(WrapSub(Frame2.X, Frame1.X)); }
int TMathRect::FrameRight() const { return Frame1.MaxX(&Frame2); }
int TMathRect::FrameLeft() const { return Frame1.MinX(&Frame2); }
int TMathRect::FrameTop() const { return Frame1.MinY(&Frame2); }
int TMathRect::FrameBottom() const { return Frame1.MaxY(&Frame2); }

bool TMathRect::ContainsPoint(const TMMIPoint& point) const
{
    // Tests against the corners even when an angle is set; the frame plays no part.
    return NormalisedCorners(*this).OutCode(&point) == 0;
}

bool TMathRect::IsInsideRect(const TMathRect& r) const
{
    // Two opposite corners inside are enough, in either order, because the edges of r are parallel
    // to the axes.
    return r.OutCode(&Corner1) == 0 && r.OutCode(&Corner2) == 0;
}

// For normalised rectangles, two corners share an outside bit exactly when
// the rectangles are apart on that side.
bool TMathRect::IntersectsRect(const TMathRect* r) const
{
    if (r == nullptr)
        return false;
    TMathRect bounds;
    GetBounds(bounds);
    const TMathRect theirs = NormalisedCorners(*r);
    // Against (0, 0)-(10, 10), the corners of (20, 0)-(30, 5) share ocRight, so they are apart.
    // Those of (-5, -5)-(20, 20) share no bit, so a rectangle that surrounds the other is found
    // too.
    return (theirs.OutCode(&bounds.Corner1) & theirs.OutCode(&bounds.Corner2)) == 0;
}

bool TMathRect::IsEqual(const Object& other) const
{
    const auto* rect = dynamic_cast<const TMathRect*>(&other);
    // Corners are compared in stored order, so the same area with its corners swapped is unequal.
    return rect != nullptr && rect->Corner1.IsEqual(Corner1) && rect->Corner2.IsEqual(Corner2);
}

void TMathRect::Assign(const TMathRect* other)
{
    if (other == nullptr)
        return;
    Corner1.Assign(&other->Corner1);
    Corner2.Assign(&other->Corner2);
    Frame1.Assign(&other->Frame1);
    Frame2.Assign(&other->Frame2);
    Angle = other->Angle;
}

//
// Streams: x1, y1, x2, y2, then the angle and the frame corners.
//

void TMathRect::Streamer::Write(owl::opstream& os) const
{
    const TMathRect& r = *Target();
    os << r.Corner1.X << r.Corner1.Y << r.Corner2.X << r.Corner2.Y << r.Angle << r.Frame1.X
       << r.Frame1.Y << r.Frame2.X << r.Frame2.Y;
}

// A stored frame counts only with a stored angle.
void TMathRect::Streamer::Read(owl::ipstream& is, owl::uint32) const
{
    TMathRect& r = *Target();
    r.Corner1.Set(0, 0);
    r.Corner2.Set(0, 0);
    is >> r.Corner1.X >> r.Corner1.Y >> r.Corner2.X >> r.Corner2.Y;
    // Older files hold no angle; the 0 set here then makes the frame follow the corners below.
    r.Angle = 0;
    if (CompareFileVersion(FrameVersion) != fvOlder)
        is >> r.Angle >> r.Frame1.X >> r.Frame1.Y >> r.Frame2.X >> r.Frame2.Y;
    // The stored frame still had to be read to keep the stream in step, even though it is replaced
    // here.
    if (r.Angle == 0)
        r.FrameFromCorners();
}
