#pragma once
// TGridDialog: the grid of a draw window, as "Configure Grid..." edits it:
// the spacing in logical units along X and Y (3 to 2048 each), whether the
// grid is shown and whether positions snap to it. The dialog shows the
// caller's record and writes it back only when it ends with OK.

#include "graphics/model/MMIPoint.h"
#include "owl/CheckBox.h"
#include "owl/Edit.h"
#include "ui/MMIDialog.h"

// The grid as the caller fills it from the window and applies it back.
struct TGridRecord {
    TMMIPoint Spacing;
    int Show = 0;
    int Snap = 0;
};

class TGridDialog : public TMMIDialog {
  public:
    // The record stays the caller's.
    TGridDialog(owl::TWindow* parent, TGridRecord& record);

    // The spacing fields, the check boxes, and the rest of the dialog each
    // have their topic.
    int GetHelpContextId(int controlId) const override;
    // Both spacings must be integers, then each within 3 to 2048; the first
    // failing check keeps the dialog open with its balloon at its field.
    bool CanClose() override;
    const char* NameOf() const override { return "TGridDialog"; }

  protected:
    // The base's set-up, then the record in the controls.
    void SetupWindow() override;
    // Shows the record. The fields offer 5 and 5 for a window without a
    // grid (both spacings 0), and snapping is ticked whenever a spacing is
    // 0; the record itself changes only on OK.
    virtual void FillControls();

  private:
    TGridRecord& Record;
    owl::TEdit X;
    owl::TEdit Y;
    owl::TCheckBox ShowGrid;
    owl::TCheckBox SnapOn;
};
