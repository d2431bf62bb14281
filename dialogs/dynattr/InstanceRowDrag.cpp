/*
 * Runs the drag of a list row: Begin builds the image and takes the mouse, Move follows the
 * cursor, Tick scrolls, and End cleans up and judges the drop. Move and End do nothing unless a
 * drag is active. End only reports the two rows and leaves the list's order alone.
 */
#include "dialogs/dynattr/InstanceRowDrag.h"

#include "dialogs/dynattr/AttributeRows.h"
#include "owl/ListViewCtrl.h"

namespace {

int RowAt(const owl::TListViewCtrl& list, POINT point, UINT& flags)
{
    LVHITTESTINFO hit = {};
    hit.pt = point;
    const int row = int(list.SendMessage(LVM_HITTEST, 0, LPARAM(&hit)));
    flags = hit.flags;
    return row;
}

} // namespace

TInstanceRowDrag::~TInstanceRowDrag()
{
    if (Image != nullptr)
        ImageList_Destroy(Image);
}

void TInstanceRowDrag::Begin(HWND owner, owl::TListViewCtrl& list, int row, int kind, POINT point)
{
    // Frees an image left by a drag that never reached End.
    if (Image != nullptr)
        ImageList_Destroy(Image);
    Kind = kind;
    Highlighted = -1;
    POINT origin = {};
    Image = ListView_CreateDragImage(list.GetHandle(), row, &origin);
    POINT start = point;
    ClientToScreen(list.GetHandle(), &start);
    // The hot spot is the grab point within the image: point (50,34) with origin (20,30) gives
    // (30,4).
    ImageList_BeginDrag(Image, 0, point.x - origin.x, point.y - origin.y);
    ImageList_DragEnter(GetDesktopWindow(), start.x, start.y);
    Active = true;
    SetCapture(owner);
}

void TInstanceRowDrag::Move(HWND owner, owl::TListViewCtrl& list, POINT point)
{
    if (!Active)
        return;
    POINT screen = point;
    ClientToScreen(owner, &screen);
    ImageList_DragMove(screen.x, screen.y);
    POINT inList = point;
    MapWindowPoints(owner, list.GetHandle(), &inList, 1);
    UINT flags = 0;
    const int row = RowAt(list, inList, flags);
    // The image is hidden while rows change, and UpdateWindow paints them at once; painting later,
    // under the visible image, would leave traces.
    ImageList_DragShowNolock(FALSE);
    if (row != Highlighted) {
        if (Highlighted >= 0)
            list.SetItemState(Highlighted, 0, LVIS_DROPHILITED);
        if (row >= 0)
            list.SetItemState(row, LVIS_DROPHILITED, LVIS_DROPHILITED);
        Highlighted = row;
        UpdateWindow(list.GetHandle());
    }
    ImageList_DragShowNolock(TRUE);
    Scroller.Follow(owner, list.GetHandle(), inList);
}

// The drag image is hidden while the list scrolls under it.
void TInstanceRowDrag::Tick(UINT_PTR id, HWND list)
{
    ImageList_DragShowNolock(FALSE);
    Scroller.Tick(id, list);
    ImageList_DragShowNolock(TRUE);
}

TInstanceRowDrag::TMove TInstanceRowDrag::End(HWND owner, owl::TListViewCtrl& list, POINT point)
{
    if (!Active)
        return {};
    // Cleared first, because ReleaseCapture sends WM_CAPTURECHANGED before it returns, and a
    // nested End then stops at the test above.
    Active = false;
    Scroller.Stop(owner);
    ImageList_DragLeave(GetDesktopWindow());
    ImageList_EndDrag();
    ReleaseCapture();
    ImageList_Destroy(Image);
    Image = nullptr;
    if (Highlighted >= 0)
        list.SetItemState(Highlighted, 0, LVIS_DROPHILITED);
    Highlighted = -1;
    MapWindowPoints(owner, list.GetHandle(), &point, 1);
    UINT flags = 0;
    const int target = RowAt(list, point, flags);
    if (target < 0)
        return {};
    if ((flags & (LVHT_ONITEMLABEL | LVHT_ONITEMSTATEICON)) == 0) {
        MessageBeep(0);
        return {};
    }
    const LPARAM targetData = list.GetItemData(target);
    // The source is the selected row; the row given to Begin served only for the image.
    const int source = list.GetNextSelected();
    if (RowKind(targetData) != Kind || RowInstance(targetData) == 0 || source < 0
        || source == target)
        return {};
    return {source, target};
}
