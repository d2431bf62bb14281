#pragma once
// TXYPlotConfigureDialog: one pen of an XY plot: the table tags that give
// its X and Y values, its colour and width, whether its legend shows at run
// time and whether its points are joined by lines.
//
// It works on the plot that the XY plot dialog edits (that dialog's clone):
// the table choices and the colour take effect there at once, even when
// this dialog is then cancelled; the width and the two flags only on OK.

#include "owl/CheckBox.h"
#include "owl/Edit.h"
#include "ui/ColorButton.h"
#include "ui/MMIDialog.h"

class TXYPlot;
class TXYValue;

class TXYPlotConfigureDialog : public TMMIDialog {
  public:
    static constexpr int PenHelp = 4502;
    // The most elements a pen's table may have.
    static constexpr int MaxTableElements = 10240;

    TXYPlotConfigureDialog(owl::TWindow* parent, TXYPlot& plot, int pen);

    int GetHelpContextId(int) const override { return PenHelp; }
    // The kit's check, then the width (empty, unreadable or 0 stores 1) and
    // the two flags; a pen without tables is accepted.
    bool CanClose() override;
    const char* NameOf() const override { return "TXYPlotConfigureDialog"; }

  protected:
    void SetupWindow() override;

  private:
    // Picks a table tag for the value on a clone of its tag and shows its
    // name in the edit; a choice without a valid element count is refused
    // and leaves the value's tag as it was.
    void ChooseTable(TXYValue& value, owl::TEdit& edit);
    void CmChooseX();
    void CmChooseY();
    void CmChooseColor() { PenColor.CmChooseColor(); }

    TXYPlot& Plot;
    int Pen;
    owl::TEdit XTable;
    owl::TEdit YTable;
    owl::TEdit Width;
    TColorButton PenColor;
    owl::TCheckBox Legend;
    owl::TCheckBox Lines;

    DECLARE_RESPONSE_TABLE(TXYPlotConfigureDialog);
};
