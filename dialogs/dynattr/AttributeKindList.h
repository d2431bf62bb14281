#pragma once
// TAttributeKindList: a report list of attribute kinds, one row per kind (or
// per instance of a kind), each with a check box whose state image tells the
// kind's state: 1 an empty box, 2 a ticked box, 3 blocked by another
// attribute. A click on a row's box and Space on the focused row step its
// image 1 -> 2 -> 3 -> 1; the list does that itself, since the common
// control of some systems toggles images 1 and 2 only and would never reach
// 3. The owner hears of each step through the list's item-change notices,
// as of any other change of the image.
//
// Before the list sees a left press, the owner's filter may take it (true:
// the press is swallowed). Right presses are always swallowed.

#include "owl/ListViewCtrl.h"

#include <functional>

class TAttributeKindList : public owl::TListViewCtrl {
  public:
    using TPressFilter = std::function<bool(TAttributeKindList& list, POINT point)>;

    static constexpr int EmptyBox = 1;
    static constexpr int TickedBox = 2;
    static constexpr int Blocked = 3;

    TAttributeKindList(owl::TWindow* parent, int resourceId, TPressFilter filter);

    // The image after image in the cycle; an image outside it starts it.
    static int NextStateImage(int image);
    // Steps the row's image one place on in the cycle.
    void StepStateImage(int row);
    // The row under a point of the list's client area and what of it lies
    // there (LVHT_...); -1 when the point is on no row.
    int HitTest(POINT point, UINT& flags) const;

  private:
    LRESULT EvLeftPress(WPARAM keys, LPARAM point);
    LRESULT EvLeftDoubleClick(WPARAM keys, LPARAM point);
    LRESULT EvRightPress(WPARAM, LPARAM) { return 0; }
    LRESULT EvKeyDown(WPARAM key, LPARAM keyData);
    // A left press, or a double click, on the list: the filter's, then the
    // row's check box stepped here, else the list's own.
    LRESULT LeftPress(UINT message, WPARAM keys, LPARAM point);

    TPressFilter Filter;

    DECLARE_RESPONSE_TABLE(TAttributeKindList);
};
