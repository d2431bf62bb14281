#pragma once
// The integer point of the editor: rectangle corners, positions and deltas of
// moves, mouse positions in logical units, the zoom and grid of coordinate
// spaces, and the vertices of point collections.

#include "foundation/Object.h"
#include "owl/ObjStream.h"
#include "resources/TypeIds.h"

// A scale factor Num / Den (Den > 0). A percentage is the factor p / 100;
// a factor of two sizes (target / size) scales the size exactly onto the
// target.
struct TScaleRatio {
    int Num = 1;
    int Den = 1;

    static constexpr TScaleRatio Percent(int percent) { return {percent, 100}; }
    // value * Num / Den, the product wrapping as a signed 32-bit one, the
    // quotient truncated toward zero; rounded to the nearest, halves up.
    int Apply(int value) const;
    int ApplyRounded(int value) const;
};

class TMMIPoint : public Object, public owl::TStreamableBase {
  public:
    class Streamer : public owl::TStreamerFor<TMMIPoint> {
      public:
        using TStreamerFor::TStreamerFor;
        void Read(owl::ipstream& is, owl::uint32 classVersion) const override;
        void Write(owl::opstream& os) const override;
    };

    TMMIPoint() = default;
    TMMIPoint(int x, int y) : X(x), Y(y) {}
    explicit TMMIPoint(owl::streamable_init) {}
    TMMIPoint(const TMMIPoint&) = default;
    TMMIPoint& operator=(const TMMIPoint&) = default;
    ~TMMIPoint() override = default;

    virtual void Set(int x, int y);
    virtual TMMIPoint* Clone() const;
    // xy receives x and y; returns xy.
    virtual int* GetXY(int* xy) const;
    virtual TMMIPoint& SetXY(const int* xy);
    // The smaller or larger coordinate of this point and other; this point's
    // own when other is null.
    virtual int MinX(const TMMIPoint* other) const;
    virtual int MinY(const TMMIPoint* other) const;
    virtual int MaxX(const TMMIPoint* other) const;
    virtual int MaxY(const TMMIPoint* other) const;
    // Adds the delta; null changes nothing.
    virtual void Offset(const TMMIPoint* delta);
    // out = other - this; a null other leaves out unchanged.
    virtual void Delta(const TMMIPoint* other, TMMIPoint& out) const;
    // Each coordinate times its factor, truncating toward zero.
    virtual void Scale(TScaleRatio x, TScaleRatio y);
    void Scale(int xPercent, int yPercent)
    {
        Scale(TScaleRatio::Percent(xPercent), TScaleRatio::Percent(yPercent));
    }

    int IsA() const override { return TypeId::TMMIPoint; }
    const char* NameOf() const override { return "TPoint"; }
    // Both coordinates equal; another class compares unequal.
    bool IsEqual(const Object& other) const override;

    // Copies both coordinates; null is ignored.
    void Assign(const TMMIPoint* other);

    int X = 0;
    int Y = 0;
};
