#include "shapes/Polymark.h"

#include "graphics/model/MMIBrush.h"
#include "graphics/model/MMIColor.h"
#include "graphics/model/MMIPen.h"
#include "shapes/Rectangle.h"

#include <algorithm>

namespace {

// The raster-operation index of the handles' pen: not-xor, so that a handle
// drawn twice disappears again.
constexpr int HandleRop = 8;
constexpr std::uint32_t AnchorObjectId = 8;

// The program-wide prototypes, made on first use with the shared tools.
TRectangle& GlobalPrototypeA()
{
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
    return static_cast<TRectangle*>(rectangle.Clone());
}

} // namespace

TPolymark::TPolymark(int sharedTools)
    : TPicture(sharedTools), PrototypeA(CloneRectangle(GlobalPrototypeA())),
      PrototypeB(CloneRectangle(GlobalPrototypeB()))
{
    if (sharedTools == 0) {
        Pen->SetRop(HandleRop);
        const TMMIColor black(scBlack);
        Brush->SetColor(&black);
    }
}

TPolymark::TPolymark(owl::streamable_init) : TPicture(owl::streamableInit) {}

TPolymark::~TPolymark() = default;

TGraphic* TPolymark::Clone() const
{
    auto* copy = new TPolymark(0);
    copy->Assign(this);
    if (PrototypeA)
        copy->PrototypeA.reset(CloneRectangle(*PrototypeA));
    if (PrototypeB)
        copy->PrototypeB.reset(CloneRectangle(*PrototypeB));
    copy->ScaleWithZoom = ScaleWithZoom;
    return copy;
}

void TPolymark::GetBounds(TMathRect& out) const
{
    TMathRect::GetBounds(out);
    if (!PrototypeA)
        return;
    const int margin = std::max(PrototypeA->Width(), PrototypeA->Height()) / 2 + 1;
    out.Inflate(margin, margin);
}

void TPolymark::AddHandle(const TMMIPoint& centre)
{
    if (!PrototypeA)
        return;
    TGraphic* handle = PrototypeA->Clone();
    handle->CenterAt(centre);
    Add(handle);
}

void TPolymark::AddSecondHandle(const TMMIPoint& centre)
{
    if (!PrototypeB)
        return;
    TGraphic* handle = PrototypeB->Clone();
    handle->CenterAt(centre);
    Add(handle);
}

void TPolymark::SetFirstHandleSize(const TMMIPoint& size)
{
    SetUpPrototype(GlobalPrototypeA(), size, bsSolid);
}

void TPolymark::SetSecondHandleSize(const TMMIPoint& size)
{
    SetUpPrototype(GlobalPrototypeB(), size, bsInvisible);
    GlobalPrototypeB().SetObjectId(AnchorObjectId);
}
