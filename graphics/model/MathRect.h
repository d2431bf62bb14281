#pragma once
// The rectangle algebra of the drawing editor: two corners as the user drew
// them (in no particular order), the unrotated frame of a rotated object and
// the rotation angle. It is a value of its own (coordinate spaces, clip and
// client rectangles) and the base of every screen object.
//
// While the angle is 0 the frame equals the corners; a rotated object keeps
// its unrotated frame while the corners follow the rotated outline, and the
// edge and size queries then answer with the frame. y grows downwards.

#include "foundation/Object.h"
#include "graphics/model/MMIPoint.h"
#include "owl/ObjStream.h"
#include "resources/TypeIds.h"

#include <cstdint>

class TGraphSpace;

class TMathRect : public Object, public owl::TStreamableBase {
  public:
    class Streamer : public owl::TStreamerFor<TMathRect> {
      public:
        using TStreamerFor::TStreamerFor;
        void Read(owl::ipstream& is, owl::uint32 classVersion) const override;
        void Write(owl::opstream& os) const override;
    };

    // Out-code bits of a point outside the edges.
    enum TOutCode : std::uint16_t { ocLeft = 1, ocRight = 2, ocAbove = 4, ocBelow = 8 };

    TMathRect() = default;
    TMathRect(int x1, int y1, int x2, int y2);
    explicit TMathRect(owl::streamable_init) {}
    TMathRect(const TMathRect&) = default;
    TMathRect& operator=(const TMathRect&) = default;
    ~TMathRect() override = default;

    // A rectangle of this one's corners only: frame = corners, angle 0.
    virtual TMathRect* Clone() const;
    // Corner 1 takes the point; the frame stays. Null changes nothing.
    virtual void SetFirstCorner(const TMMIPoint* point);
    // Corner 2 and frame corner 2 take the point. Null changes nothing.
    virtual void SetSecondCorner(const TMMIPoint* point);
    // Both corners, and the frame with them.
    virtual void SetCorners(int x1, int y1, int x2, int y2);
    // The frame (the unrotated reference corners) takes the points; the
    // corners stay.
    void SetFrameCorners(const TMMIPoint& first, const TMMIPoint& second)
    {
        Frame1 = first;
        Frame2 = second;
    }
    virtual void SetCornerPoints(const TMMIPoint* first, const TMMIPoint* second);
    // The corner with the smaller y (corner 1 when equal) takes y; the others
    // likewise. The frame stays.
    virtual void SetTop(int y);
    virtual void SetLeft(int x);
    // Returns the corner that took y (corner 2 when equal).
    virtual TMMIPoint& SetBottom(int y);
    virtual void SetRight(int x);
    // x1, y1, x2, y2 of the corners as stored.
    virtual void GetRect(int* rect) const;
    // Moves the rectangle so that its centre lands on the point.
    virtual void CenterAt(const TMMIPoint& point);
    // Replaces each corner by its device position in the space; the frame
    // stays.
    virtual void MapToDevice(TGraphSpace& space);
    // Corner 1 = (smaller x, smaller y), corner 2 = (larger x, larger y); the
    // frame stays.
    virtual void Normalize();
    // Sets the corners from x1, y1, x2, y2; the frame stays.
    virtual void SetRect(const int* rect);
    // out = the corners, normalised.
    virtual void GetBounds(TMathRect& out) const;
    // The centre of the normalised corners, halves truncated.
    virtual void GetCenter(TMMIPoint& out) const;
    // Moves each edge outwards by dx or dy.
    virtual void Inflate(int dx, int dy);
    // 1 with out set to the overlap of the two (zero wide or high when they
    // only touch), 0 with out untouched when there is none. Normalises other.
    virtual int Intersect(TMathRect* other, TMathRect& out) const;
    // Moves both corners and both frame corners.
    virtual void MoveBy(const TMMIPoint& delta);
    // Moves the left-top edge onto the point.
    virtual void MoveTo(const TMMIPoint& point);
    // Scales corners and frame by the factors, about the left-top edge.
    virtual void ScaleByRatio(TScaleRatio x, TScaleRatio y);
    void ScaleBy(int xPercent, int yPercent)
    {
        ScaleByRatio(TScaleRatio::Percent(xPercent), TScaleRatio::Percent(yPercent));
    }
    // Scales to the size exactly, the left-top edge staying: the factors are
    // the size over the present one, applied at the origin so that no
    // position rounds into the size. A negative size, or a present size of
    // 0, leaves that axis as it is.
    void ScaleToSize(int width, int height);
    // 0 with out = this rectangle's normalised corners when other lies inside
    // it; else 1 with out = the bounds of both. A null other changes nothing.
    virtual int Union(const TMathRect* other, TMathRect& out) const;
    // The Cohen-Sutherland code of the point against the edges; a point on
    // an edge is inside (0), a null point gives 0.
    virtual std::uint16_t OutCode(const TMMIPoint* point) const;
    virtual int Height() const;
    virtual int Width() const;
    virtual int Right() const;
    virtual int Left() const;
    virtual int Top() const;
    virtual int Bottom() const;
    virtual int FrameHeight() const;
    virtual int FrameWidth() const;
    virtual int FrameRight() const;
    virtual int FrameLeft() const;
    virtual int FrameTop() const;
    virtual int FrameBottom() const;
    // Edges count as inside; the corners are taken unrotated.
    virtual bool ContainsPoint(const TMMIPoint& point) const;
    // Both corners lie inside r, edges included.
    virtual bool IsInsideRect(const TMathRect& r) const;
    // The corners of both overlap or touch; null gives false.
    virtual bool IntersectsRect(const TMathRect* r) const;

    int IsA() const override { return TypeId::TMathRect; }
    const char* NameOf() const override { return "TMathRect"; }
    // Same corners; frame and angle are not compared.
    bool IsEqual(const Object& other) const override;

    // Copies corners, frame corners and angle; null is ignored.
    void Assign(const TMathRect* other);

    const TMMIPoint& FirstCorner() const { return Corner1; }
    const TMMIPoint& SecondCorner() const { return Corner2; }
    const TMMIPoint& FirstFrameCorner() const { return Frame1; }
    const TMMIPoint& SecondFrameCorner() const { return Frame2; }
    // Rotation in whole degrees; 0 is unrotated.
    int GetAngle() const { return Angle; }

  protected:
    void FrameFromCorners();

    TMMIPoint Corner1;
    TMMIPoint Corner2;
    TMMIPoint Frame1;
    TMMIPoint Frame2;
    int Angle = 0;
};
