#pragma once
// TInstanceRowDrag: an instance row of an operator-driven attribute list
// dragged to another place in the list. The dialog that holds the list
// takes the mouse while the drag runs; the drag image follows the cursor
// over the whole desktop, the row under it is drop-highlighted, and the
// list scrolls while the cursor is above or below it. Only rows of the
// dragged kind take the drop; the dialog moves the row.

#include "ui/DragAutoScroll.h"

#include <windows.h>

#include <commctrl.h>

namespace owl {
class TListViewCtrl;
}

class TInstanceRowDrag {
  public:
    // Where a finished drag puts the selected row.
    struct TMove {
        int Source = -1;
        int Target = -1;
    };

    TInstanceRowDrag() = default;
    ~TInstanceRowDrag();
    TInstanceRowDrag(const TInstanceRowDrag&) = delete;
    TInstanceRowDrag& operator=(const TInstanceRowDrag&) = delete;

    bool IsActive() const { return Active; }

    // Starts dragging the row of the kind from the point (the list's client
    // coordinates); the owner captures the mouse.
    void Begin(HWND owner, owl::TListViewCtrl& list, int row, int kind, POINT point);
    // The cursor at the point of the owner's client area.
    void Move(HWND owner, owl::TListViewCtrl& list, POINT point);
    // A timer tick of the owner while dragging.
    void Tick(UINT_PTR id, HWND list);
    // The button released at the point of the owner's client area: the drag
    // ends and the capture is released. A drop on no row does nothing; on
    // a row but off its label and check box it beeps; on an instance row of
    // the dragged kind other than the selected one it answers the move.
    // Source -1: nothing moves.
    TMove End(HWND owner, owl::TListViewCtrl& list, POINT point);
    // The timers stopped, as the owner goes.
    void Stop(HWND owner) { Scroller.Stop(owner); }

  private:
    bool Active = false;
    int Kind = -1;
    int Highlighted = -1;
    HIMAGELIST Image = nullptr;
    TDragAutoScroll Scroller;
};
