#pragma once
// TControl: a window object for a control, either bound to a dialog's item
// by its id (when the dialog is set up) or created as a child window of its
// parent (by the parent's set-up, or by Create).

#include "owl/Window.h"

namespace owl {

class TControl : public TWindow {
  public:
    // Bound to the parent dialog's control with this id.
    TControl(TWindow* parent, int resourceId, TModule* module = nullptr);
    // Created as a child window with this id and text at (x, y), w by h
    // pixels; the class adds its own styles to WS_CHILD | WS_VISIBLE.
    TControl(TWindow* parent, int id, const char* title, int x, int y, int w, int h,
             TModule* module = nullptr);

    virtual std::string GetText() const { return GetCaption(); }
    void SetText(const char* text) { SetCaption(text); }

    // Owner drawing: the parent passes its WM_DRAWITEM and WM_MEASUREITEM for
    // this control here when its own response table does not handle them.
    // DrawItem hands each drawing action to the ODA operation of its kind.
    virtual void DrawItem(DRAWITEMSTRUCT& item);
    virtual void MeasureItem(MEASUREITEMSTRUCT& item);

  protected:
    // The whole item needs drawing.
    virtual void ODADrawEntire(DRAWITEMSTRUCT& item);
    // The item gained or lost the focus (ODS_FOCUS tells which).
    virtual void ODAFocus(DRAWITEMSTRUCT& item);
    // The item's selection changed (ODS_SELECTED tells which).
    virtual void ODASelect(DRAWITEMSTRUCT& item);
};

} // namespace owl
