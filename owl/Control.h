#pragma once
// TControl: a window object for a control, either bound to a dialog's item
// by its id (when the dialog is set up) or created as a child window.

#include "owl/Window.h"

namespace owl {

class TControl : public TWindow {
  public:
    // Bound to the parent dialog's control with this id.
    TControl(TWindow* parent, int resourceId, TModule* module = nullptr);

    std::string GetText() const { return GetCaption(); }
    void SetText(const char* text) { SetCaption(text); }
};

} // namespace owl
