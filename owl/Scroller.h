#pragma once
// TScroller: scrolls the contents of a window in scroll units. It keeps the
// position, the range (the largest position), the units (device pixels per
// scroll unit) and the line and page steps in each direction, answers the
// window's own scroll bars, keeps them in step, prepares a paint device
// context for the scrolled view, and scrolls automatically while the mouse is
// dragged outside the window (auto mode). Frame windows own one (see
// TFrameWindow::SetScroller) and route their size, scroll-bar and left-button
// messages to it.

#include "owl/ObjStream.h"

#include <windows.h>

namespace owl {

class TWindow;

class TScroller : public TStreamableBase {
  public:
    // The scroller of the window; the window's creation style tells which
    // scroll bars it has.
    TScroller(TWindow* window, int xUnit, int yUnit, int xRange, int yRange);
    explicit TScroller(streamable_init);

    // Stream form: units, positions, ranges, line and page steps as int32
    // pairs (x then y), then the auto, track, automatic-origin and two
    // scroll-bar flags as int32 0 or 1. The window is not streamed: the
    // window that owns the scroller sets it.
    class Streamer : public TStreamerFor<TScroller> {
      public:
        using TStreamerFor::TStreamerFor;
        void Read(ipstream& is, uint32 classVersion) const override;
        void Write(opstream& os) const override;
    };

    void SetWindow(TWindow* window);
    void SetUnits(int xUnit, int yUnit);
    // Stores the ranges, updates the scroll bars and scrolls to the current
    // position again (which clamps it into the new ranges).
    virtual void SetRange(int xRange, int yRange);
    // The page steps from the window's client size.
    virtual void SetPageSize();
    // Gives the window's scroll bars the ranges and the position.
    virtual void SetSBarRange();
    // Moves to the position, clamped to 0 .. range, scrolling the window.
    virtual void ScrollTo(int x, int y);
    void ScrollBy(int dx, int dy);
    // One step of automatic scrolling towards the mouse when it is outside
    // the window's client area.
    virtual void AutoScroll();
    // A request of the window's horizontal or vertical scroll bar.
    virtual void HScroll(UINT request, int thumbPosition);
    virtual void VScroll(UINT request, int thumbPosition);
    // Around painting: with the automatic origin, the device context's
    // origin moves to the scrolled view and the paint rectangle with it;
    // afterwards the scroll bars show the position.
    virtual void BeginView(HDC dc, RECT& paintRect);
    virtual void EndView();

    bool IsAutoMode() const { return AutoMode; }

    TWindow* Window = nullptr;
    int XPos = 0, YPos = 0;
    int XRange = 0, YRange = 0;
    int XUnit = 0, YUnit = 0;
    int XLine = 1, YLine = 1;
    int XPage = 1, YPage = 1;
    bool AutoMode = true;
    // Thumb drags scroll as they go, not only when the thumb is released.
    bool TrackMode = true;
    // BeginView shifts the device context's origin by the position.
    bool AutoOrg = true;
    bool HasHScrollBar = false;
    bool HasVScrollBar = false;

  protected:
    // The step of automatic scrolling along one axis: none while the mouse
    // lies within low .. high, else one line more for every ten units the
    // mouse is outside, at least one line and at most one page, towards the
    // mouse. The division truncates toward zero.
    static int AutoScrollStep(int mouse, int low, int high, int line, int page);

  private:
    // The position a scroll-bar request asks for along one axis.
    int RequestedPosition(UINT request, int thumbPosition, int position, int range, int line,
                          int page) const;
    void ShowPositions() const;
};

} // namespace owl
