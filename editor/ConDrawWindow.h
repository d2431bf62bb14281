#pragma once
// The editor's draw window, as far as the foundation needs it: the window
// whose in-place text entry is finished by the Return key of the entry's
// edit (TEndOnReturnEdit).

#include "editor/MMIDrawWindow.h"
#include "ui/EndOnReturnEdit.h"

class TConDrawWindow : public TMMIDrawWindow, public TTextEntryOwner {
  public:
    using TMMIDrawWindow::TMMIDrawWindow;

    // Ends the in-place text entry. The window then completes the mouse
    // press that opened the entry by sending itself WM_LBUTTONUP with zero
    // arguments.
    void FinishTextEntry() override;
};
