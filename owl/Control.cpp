/*
 * Fills in the attributes for both ways of making a control and sorts owner-draw requests by
 * action. The drawing and measuring operations do nothing here, so a derived class overrides just
 * those it needs.
 */
#include "owl/Control.h"

namespace owl {

TControl::TControl(TWindow* parent, int resourceId, TModule* module)
    : TWindow(parent, nullptr, module)
{
    Attr().Id = resourceId;
}

TControl::TControl(TWindow* parent, int id, const char* title, int x, int y, int w, int h,
                   TModule* module)
    : TWindow(parent, title, module)
{
    // This replaces the whole attribute structure, so fields not named here fall back to their
    // defaults.
    Attr() = {.Style = WS_CHILD | WS_VISIBLE, .X = x, .Y = y, .W = w, .H = h, .Id = id};
}

void TControl::DrawItem(DRAWITEMSTRUCT& item)
{
    switch (item.itemAction) {
        case ODA_DRAWENTIRE:
            ODADrawEntire(item);
            break;
        case ODA_FOCUS:
            ODAFocus(item);
            break;
        case ODA_SELECT:
            ODASelect(item);
            break;
        default:
            break;
    }
}

void TControl::MeasureItem(MEASUREITEMSTRUCT&) {}

void TControl::ODADrawEntire(DRAWITEMSTRUCT&) {}

void TControl::ODAFocus(DRAWITEMSTRUCT&) {}

void TControl::ODASelect(DRAWITEMSTRUCT&) {}

} // namespace owl
