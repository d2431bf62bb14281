#pragma once
// TFixedStateList: a report list of attribute kinds, one row per kind (or
// per instance of a kind), each with a check box whose state image tells the
// kind's state: 1 an empty box, 2 a ticked box, 3 blocked by another
// attribute. The list view's own toggling of the boxes never runs: a press
// or double click on a box, and Space, go to BoxPressed and SpacePressed,
// which change nothing here. The owner sees every left press and double
// click first and may take it (true: the list does not see it). Right
// presses are swallowed. The owner also hears when the list gains and loses
// the focus.

#include "owl/ListViewCtrl.h"

#include <functional>

class TFixedStateList : public owl::TListViewCtrl {
  public:
    using TPress = std::function<bool(TFixedStateList& list, POINT point, bool doubleClick)>;
    using TFocus = std::function<void(bool gained)>;

    static constexpr int EmptyBox = 1;
    static constexpr int TickedBox = 2;
    static constexpr int Blocked = 3;

    TFixedStateList(owl::TWindow* parent, int resourceId, TPress press, TFocus focus = {});

    // The row under a point of the list's client area and what of it lies
    // there (LVHT_...); -1 when the point is on no row.
    int HitTest(POINT point, UINT& flags) const;

  protected:
    // A press or double click on the row's box that the owner left.
    virtual void BoxPressed(int) {}
    // Space on the focused row (-1 when none).
    virtual void SpacePressed(int) {}

  private:
    LRESULT EvLeftPress(WPARAM keys, LPARAM point);
    LRESULT EvLeftDoubleClick(WPARAM keys, LPARAM point);
    LRESULT EvRightPress(WPARAM, LPARAM) { return 0; }
    LRESULT EvKeyDown(WPARAM key, LPARAM keyData);
    LRESULT EvSetFocus(WPARAM previous, LPARAM);
    LRESULT EvKillFocus(WPARAM next, LPARAM);
    LRESULT LeftPress(UINT message, WPARAM keys, LPARAM point);

    TPress Press;
    TFocus Focus;

    DECLARE_RESPONSE_TABLE(TFixedStateList);
};
