#pragma once
// TAttributeKindList: the list of attribute kinds whose boxes the user
// steps. A click on a row's box and Space on the focused row step its image
// 1 -> 2 -> 3 -> 1; the list does that itself, since the common control of
// some systems toggles images 1 and 2 only and would never reach 3. The
// owner hears of each step through the list's item-change notices, as of any
// other change of the image.
//
// Before the list sees a left press, the owner's filter may take it (true:
// the press is swallowed). Right presses are always swallowed.

#include "dialogs/dynattr/FixedStateList.h"

#include <functional>

class TAttributeKindList : public TFixedStateList {
  public:
    using TPressFilter = std::function<bool(TAttributeKindList& list, POINT point)>;

    TAttributeKindList(owl::TWindow* parent, int resourceId, TPressFilter filter);

    // The image after image in the cycle; an image outside it starts it.
    static int NextStateImage(int image);
    // Steps the row's image one place on in the cycle.
    void StepStateImage(int row);

  protected:
    void BoxPressed(int row) override { StepStateImage(row); }
    void SpacePressed(int row) override { StepStateImage(row); }
};
