// Rescaling a whole window's contents by two factors, as when the window is
// shown at another size.

#include "graphics/label/MMILabel.h"
#include "graphics/model/TextPen.h"
#include "owl/LongRun.h"
#include "shapes/Picture.h"
#include "shapes/Polyshape.h"

#include <cmath>

namespace {

// The graphics that hold graphics of their own: group, trend, table, alarm
// window, SuperTrend.
bool IsContainer(int typeId)
{
    switch (typeId) {
    case TypeId::TPicture:
    case TypeId::TTrend:
    case TypeId::TTable:
    case TypeId::TAlarm:
    case TypeId::TSuperTrend:
        return true;
    default:
        return false;
    }
}

bool IsPolyshape(int typeId)
{
    switch (typeId) {
    case TypeId::TPolyshape:
    case TypeId::TPolygon:
    case TypeId::TPolyline:
    case TypeId::TCurve:
    case TypeId::TBezier:
        return true;
    default:
        return false;
    }
}

int Scaled(int value, double factor) { return static_cast<int>(std::trunc(value * factor)); }

// The first corner scaled, the graphic moved there, then the second corner
// scaled as an offset from the moved first one. A factor of 1 leaves its
// axis as it is; a combo box is never scaled vertically. A group framed by
// its corners (the XY plot) takes the second corner through its frame.
void ScaleCorners(TGraphic* graphic, double xFactor, double yFactor)
{
    if (graphic->IsA() == TypeId::TDACombo)
        yFactor = 1.0;
    TMMIPoint first = graphic->FirstCorner();
    if (xFactor != 1.0)
        first.X = Scaled(first.X, xFactor);
    if (yFactor != 1.0)
        first.Y = Scaled(first.Y, yFactor);
    graphic->MoveTo(first);
    const TMMIPoint& moved = graphic->FirstCorner();
    TMMIPoint second = graphic->SecondCorner();
    if (xFactor != 1.0)
        second.X = Scaled(second.X - moved.X, xFactor) + moved.X;
    if (yFactor != 1.0)
        second.Y = Scaled(second.Y - moved.Y, yFactor) + moved.Y;
    if (auto* framed = dynamic_cast<TScaledFrame*>(graphic))
        framed->SetFrameCorner(&second);
    else
        graphic->SetSecondCorner(&second);
}

} // namespace

void TPicture::ScaleAll(double xFactor, double yFactor)
{
    const TPictureNode* node = LastNode;
    for (int i = 0; i < MemberCount; ++i, node = node->Prev)
        ScaleMember(node->Graphic, xFactor, yFactor);
}

void TPicture::ScaleMember(TGraphic* member, double xFactor, double yFactor)
{
    const int typeId = member->IsA();
    if (IsContainer(typeId)) {
        ScaleContainer(member, xFactor, yFactor);
        return;
    }
    if (IsPolyshape(typeId)) {
        if (auto* polyshape = dynamic_cast<TPolyshape*>(member))
            polyshape->ScaleFromOrigin(xFactor, yFactor);
        return;
    }
    ScaleCorners(member, xFactor, yFactor);
    if (typeId == TypeId::TMMILabel) {
        auto* label = static_cast<TMMILabel*>(member);
        const TTextPen* pen = label->GetTextPen() != nullptr ? label->GetTextPen() : gDefaultTextPen;
        label->SetTextHeight(Scaled(pen->GetHeight(), yFactor));
    }
}

void TPicture::ScaleContainer(TGraphic* container, double xFactor, double yFactor)
{
    if (const auto* members = dynamic_cast<const TPicture*>(container))
        members->VisitMembers(
            [xFactor, yFactor](TGraphic* member) { ScaleMember(member, xFactor, yFactor); });
    // Keeps the program answering while a large window is rescaled, under
    // the long run of the command that rescales it.
    owl::TLongRun::LetMessagesThrough();
    if (auto* laidOut = dynamic_cast<TScaledContainer*>(container))
        laidOut->RescaleContainer(xFactor, yFactor);
}
