#pragma once
// TTrendPenDialog: one pen of a trend: the tag it plots (the tag part of
// the base), the value range that maps onto the chart's height, and the
// colour and width of its line. The trend dialog opens it on a scratch copy
// of the pen and keeps the copy only after OK.

#include "dialogs/tags/DynAttrTagDialog.h"
#include "owl/Edit.h"
#include "ui/ColorButton.h"

class TTrendPen;

class TTrendPenDialog : public TDynAttrTagDialog {
  public:
    static constexpr int PenHelp = 75782;

    // The pen stays the caller's; the colour button edits its line's colour
    // in place.
    TTrendPenDialog(owl::TWindow* parent, TTrendPen& pen);

    int GetHelpContextId(int) const override { return PenHelp; }
    const char* NameOf() const override { return "TTrendPenDialog"; }

    // The tag part's display, the two range texts and the line width (empty
    // for a pen numbered -1).
    void ShowTag() override;
    // The tag part's check, the maximum, the minimum and the width, then the
    // range's order when both ends were read; every step runs, and any
    // refusal keeps the dialog open.
    bool CanClose() override;

  protected:
    void SetupWindow() override;

  private:
    // Reads one range field into the pen through the required-float reader;
    // false when the reader refused it (the pen keeps the old text and value).
    bool ReadRangeField(owl::TEdit& edit, const char* title, bool maximum);
    void CmChooseColor() { PenColor.CmChooseColor(); }

    TTrendPen& Pen;
    owl::TEdit Maximum;
    owl::TEdit Minimum;
    owl::TEdit Width;
    TColorButton PenColor;

    DECLARE_RESPONSE_TABLE(TTrendPenDialog);
};
