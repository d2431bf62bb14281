/*
 * Provides the coordinate arithmetic of the editor: moving, differences, minimum and maximum, and
 * scaling by a fraction. Sums and products go through the wrapping helpers, so extreme coordinates
 * wrap around instead of causing signed overflow, which is undefined in C++.
 */
#include "graphics/model/MMIPoint.h"

#include "foundation/WrapArithmetic.h"

#include <algorithm>

namespace {

const owl::TStreamRegistration<TMMIPoint> MMIPointRegistration;

} // namespace

// Multiplies before dividing to keep the fraction: 50 percent of 7 is 350 / 100 = 3, and of -7 it
// is -3. Den must not be 0.
int TScaleRatio::Apply(int value) const { return WrapMul(value, Num) / Den; }

int TScaleRatio::ApplyRounded(int value) const
{
    // Adding half the divisor first turns truncation into rounding: 50 percent of 7 is (350 + 50)
    // / 100 = 4.
    return WrapAdd(WrapMul(value, Num), Den / 2) / Den;
}

void TMMIPoint::Set(int x, int y)
{
    X = x;
    Y = y;
}

TMMIPoint* TMMIPoint::Clone() const { return new TMMIPoint(X, Y); }

int* TMMIPoint::GetXY(int* xy) const
{
    // The caller's array must have room for two values.
    xy[0] = X;
    xy[1] = Y;
    return xy;
}

TMMIPoint& TMMIPoint::SetXY(const int* xy)
{
    X = xy[0];
    Y = xy[1];
    return *this;
}

int TMMIPoint::MinX(const TMMIPoint* other) const { return other ? std::min(X, other->X) : X; }
int TMMIPoint::MinY(const TMMIPoint* other) const { return other ? std::min(Y, other->Y) : Y; }
int TMMIPoint::MaxX(const TMMIPoint* other) const { return other ? std::max(X, other->X) : X; }
int TMMIPoint::MaxY(const TMMIPoint* other) const { return other ? std::max(Y, other->Y) : Y; }

void TMMIPoint::Offset(const TMMIPoint* delta)
{
    if (delta == nullptr)
        return;
    X = WrapAdd(X, delta->X);
    Y = WrapAdd(Y, delta->Y);
}

void TMMIPoint::Delta(const TMMIPoint* other, TMMIPoint& out) const
{
    // From (2, 3) to (10, 5) the result is (8, 2). Both differences are computed before Set runs,
    // so out may be either of the two points.
    if (other != nullptr)
        out.Set(WrapSub(other->X, X), WrapSub(other->Y, Y));
}

void TMMIPoint::Scale(TScaleRatio x, TScaleRatio y)
{
    // Scales about the origin, so a point elsewhere also changes position.
    X = x.Apply(X);
    Y = y.Apply(Y);
}

bool TMMIPoint::IsEqual(const Object& other) const
{
    const auto* point = dynamic_cast<const TMMIPoint*>(&other);
    return point != nullptr && point->X == X && point->Y == Y;
}

void TMMIPoint::Assign(const TMMIPoint* other)
{
    if (other != nullptr)
        Set(other->X, other->Y);
}

void TMMIPoint::Streamer::Write(owl::opstream& os) const { os << Target()->X << Target()->Y; }

void TMMIPoint::Streamer::Read(owl::ipstream& is, owl::uint32) const
{
    is >> Target()->X >> Target()->Y;
}
