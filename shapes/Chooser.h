#pragma once
// The rubber band of the select tool: a dotted outline without fill drawn
// while the user drags. On release it puts the graphics it encloses,
// touches or points at into the selection.

#include "shapes/Rectangle.h"

class TPicture;

class TChooser : public TRectangle {
  public:
    // Exactly the rectangle's record.
    class Streamer : public TRectangle::Streamer {
      public:
        using TRectangle::Streamer::Streamer;
    };

    // A band of no size at (x, y) with private tools: a dotted pen of
    // raster-operation index 8 and an invisible brush.
    TChooser(int x, int y);
    explicit TChooser(owl::streamable_init);

    TGraphic* Clone() const override;
    int IsA() const override { return TypeId::TChooser; }
    const char* NameOf() const override { return "TChooser"; }

    // Adds to the selection the graphics of the group the band picks: a
    // band wider or taller than 2 units picks, in member order, every
    // graphic it touches (touch) or encloses; a smaller band counts as a
    // click and picks the front-most graphic under its first corner. A
    // null group picks nothing.
    virtual void SelectInto(TPicture* graphics, TPicture* selection, bool touch) const;
    // Whether the band was dragged from right to left (its second corner
    // left of its first): the draw window then selects what the band
    // touches rather than what it encloses.
    bool DraggedRightToLeft() const { return SecondCorner().X < FirstCorner().X; }

    // Adds to the selection the next graphic back from `after` (wrapping to
    // the front) that lies under the click, or inside the band when it has
    // a size, so that repeated control-clicks step through stacked
    // graphics. A null group picks nothing.
    virtual void SelectNextInto(TPicture* graphics, const TGraphic* after,
                                TPicture* selection) const;
};
