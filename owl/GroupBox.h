#pragma once
// TGroupBox: the frame around a group of check boxes or radio buttons. The
// buttons that name it as their group report their clicks to it, and it
// reports each to its parent as a command with its own id.

#include "owl/Control.h"

namespace owl {

class TGroupBox : public TControl {
  public:
    TGroupBox(TWindow* parent, int resourceId, TModule* module = nullptr);
    TGroupBox(TWindow* parent, int id, const char* text, int x, int y, int w, int h,
              TModule* module = nullptr);

    // A button of the group (the control with that id) was clicked: sends the
    // parent WM_COMMAND with the group box's id and BN_CLICKED, so a
    // response table entry EV_COMMAND(group id, ...) receives it.
    virtual void SelectionChanged(int controlId);

  protected:
    const char* GetClassName() const override { return "BUTTON"; }
};

} // namespace owl
