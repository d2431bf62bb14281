/*
 * Drives a list box whose lines show window captions and carry window ids as item data. Fill
 * writes both, and AppendChosen uses the ids to find the selected windows again in the set it is
 * given. Captions therefore need not be unique, and a window that has left the set is skipped.
 */
#include "dialogs/settings/WindowPickList.h"

#include "project/Drawings.h"

#include <vector>

namespace {

// Keeps the list from repainting while its lines change, and repaints it
// once after.
class TPickListRedraw {
  public:
    explicit TPickListRedraw(HWND list) : List(list) { SendMessageW(List, WM_SETREDRAW, FALSE, 0); }
    ~TPickListRedraw()
    {
        SendMessageW(List, WM_SETREDRAW, TRUE, 0);
        // Changes made while redrawing was off were not painted, so the whole list is marked for
        // painting.
        InvalidateRect(List, nullptr, TRUE);
    }
    // A copy's destructor would turn redrawing back on too early.
    TPickListRedraw(const TPickListRedraw&) = delete;
    TPickListRedraw& operator=(const TPickListRedraw&) = delete;

  private:
    HWND List;
};

} // namespace

void TWindowPickList::Fill(const TDrawings& windows, const TListed& listed)
{
    // Lines are added to those already there; the list is not cleared first.
    const TPickListRedraw redraw(Handle);
    for (int index = 0; index < windows.Count(); ++index) {
        const TMMIDrawWindow* window = windows.At(index);
        if (window == nullptr || (listed && !listed(*window)))
            continue;
        const wchar_t* name = window->GetCaptionW();
        const LRESULT line = SendMessageW(Handle, LB_ADDSTRING, 0,
                                          reinterpret_cast<LPARAM>(name != nullptr ? name : L""));
        // A failed insertion returns a negative code instead of a line index. The returned index
        // is used because a sorting list may put the line elsewhere than at the end.
        if (line >= 0)
            SendMessageW(Handle, LB_SETITEMDATA, WPARAM(line), LPARAM(window->GetWindowId()));
    }
}

int TWindowPickList::GetCount() const { return int(SendMessageW(Handle, LB_GETCOUNT, 0, 0)); }

int TWindowPickList::GetSelCount() const
{
    const LRESULT count = SendMessageW(Handle, LB_GETSELCOUNT, 0, 0);
    // The list box answers -1 on error, which counts as no selection here.
    return count > 0 ? int(count) : 0;
}

void TWindowPickList::SetSel(int line, bool select)
{
    SendMessageW(Handle, LB_SETSEL, select, LPARAM(line));
}

void TWindowPickList::Inverse()
{
    const TPickListRedraw redraw(Handle);
    // LB_GETSEL is positive for a selected line, which is then deselected; 0 gives true and
    // selects it.
    for (int line = 0, count = GetCount(); line < count; ++line)
        SetSel(line, SendMessageW(Handle, LB_GETSEL, WPARAM(line), 0) <= 0);
}

void TWindowPickList::AppendChosen(const TDrawings& windows, TDrawings& result) const
{
    const int selected = GetSelCount();
    std::vector<int> lines(static_cast<std::size_t>(selected));
    if (lines.empty())
        return;
    const LRESULT copied = SendMessageW(Handle, LB_GETSELITEMS, WPARAM(lines.size()),
                                        reinterpret_cast<LPARAM>(lines.data()));
    // Only the indexes really copied are kept; an error leaves none.
    lines.resize(copied > 0 ? std::size_t(copied) : 0);
    for (const int line : lines)
        if (TMMIDrawWindow* window =
                windows.FindById(int(SendMessageW(Handle, LB_GETITEMDATA, WPARAM(line), 0))))
            result.Add(window);
}
