#pragma once
// TGScroller: the scroller of every screen window. It is the kit's scroller
// working in the logical units of the window's coordinate space: it scrolls
// by moving the window's view rather than the device origin, takes its page
// from the client area mapped to logical units, and scrolls automatically
// towards a mouse dragged outside the window.

#include "owl/Scroller.h"
#include "resources/TypeIds.h"

class TGWindow;

class TGScroller : public owl::TScroller {
  public:
    // The kit scroller's stream form.
    class Streamer : public owl::TScroller::Streamer {
      public:
        using owl::TScroller::Streamer::Streamer;
    };


    // Positions 0, line and page steps 1, auto and track mode on. The view
    // moves in the coordinate space and the port maps it, so painting keeps
    // the device origin where the port puts it.
    TGScroller(TGWindow* window, int xUnit, int yUnit, int xRange, int yRange);
    explicit TGScroller(owl::streamable_init);

    // The pages from the client area in logical units, less one unit.
    void SetPageSize() override;
    // Clamps the position; the window scrolls its view to the new origin,
    // repainting only what scrolled in when the move is less than a page
    // both ways, else everything.
    void ScrollTo(int x, int y) override;
    // One line more for every ten logical units the mouse is outside the
    // window, at least a line and at most a page.
    void AutoScroll() override;

    virtual int IsA() const { return TypeId::TGScroller; }
    virtual const char* NameOf() const { return "TGScroller"; }

  private:
    TGWindow* Frame() const;
};
