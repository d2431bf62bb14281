#pragma once
// TSuperTrendPensPage: a pen page of the SuperTrend sheet, "Pens 1-8" or
// "Pens 9-16": one row per pen with its enable box, its name, its colour
// swatch, "Modify..." (the pen dialog on a copy of the pen) and "Clear"
// (the pen reset to a new pen's settings). The swatches, "Modify..." on OK
// and "Clear" change the working copy at once; the boxes when the page is
// left and at the sheet's OK, where a pen without a bound tag stays
// disabled.

#include "dialogs/trends/SuperTrendPage.h"
#include "owl/Button.h"
#include "owl/CheckBox.h"
#include "ui/ColorButton.h"

#include <memory>
#include <vector>

class TSuperTrendPen;

class TSuperTrendPensPage : public TSuperTrendPage {
  public:
    static constexpr int RowCount = 8;

    // firstPen is 1 or 9: the page shows that pen and the seven after it.
    TSuperTrendPensPage(owl::TPropertySheet* sheet, TSuperTrend* trend, int firstPen);

    // Each row's pen is enabled when its box is checked and its tag bound.
    bool CanClose() override;

    // The row of the pen from the SuperTrend: name, swatch and box; a pen
    // of another page does nothing.
    void UpdatePenRow(int pen);
    // The pen dialog on a copy of the pen; OK takes the copy with its
    // deadband and enables the pen.
    void ModifyPen(TSuperTrendPen& pen, int penNumber, int captionId);
    // The pen takes a new pen's settings but its number; its deadband stays.
    void ClearPen(TSuperTrendPen& pen, int penNumber);

  protected:
    void SetupWindow() override;

  private:
    // The row's control id: 1000 times the pen plus the part.
    static int RowPen(UINT id) { return int(id) / 1000; }
    bool HasPen(int pen) const { return pen >= FirstPen && pen < FirstPen + RowCount; }
    void CmModify(UINT id);
    void CmClear(UINT id);
    void CmColor(UINT id);

    int FirstPen;
    std::vector<std::unique_ptr<owl::TCheckBox>> EnableBoxes;
    std::vector<std::unique_ptr<owl::TButton>> ModifyButtons;
    std::vector<std::unique_ptr<TColorButton>> Swatches;

    DECLARE_RESPONSE_TABLE(TSuperTrendPensPage);
};
