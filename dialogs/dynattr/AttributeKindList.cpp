/*
 * Steps a row's box through its three images and lets an owner's filter take a press before the
 * list does.
 */
#include "dialogs/dynattr/AttributeKindList.h"

#include <utility>

TAttributeKindList::TAttributeKindList(owl::TWindow* parent, int resourceId, TPressFilter filter)
    : TFixedStateList(parent, resourceId,
                      [filter = std::move(filter)](TFixedStateList& list, POINT point, bool) {
                          // An empty filter takes no press. The cast holds because only this
                          // constructor passes the lambda on, for its own object.
                          return filter && filter(static_cast<TAttributeKindList&>(list), point);
                      })
{}

int TAttributeKindList::NextStateImage(int image)
{
    switch (image) {
        case EmptyBox:
            return TickedBox;
        case TickedBox:
            return Blocked;
        default:
            return EmptyBox;
    }
}

void TAttributeKindList::StepStateImage(int row)
{
    // A row of -1 or one past the end is ignored.
    if (row >= 0 && row < GetItemCount())
        SetStateImage(row, NextStateImage(GetStateImage(row)));
}
