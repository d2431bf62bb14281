#pragma once
// TSuperTrendYAxisPage: the "Y-axis" page of the SuperTrend sheet: the grid
// divisions, default or pen scaling with the default range, the
// logarithmic axis, and the colours of the major and minor grid lines and
// the labels, each its own or the active pen's. "Label Numeric Format..."
// opens the label number format. The scaling buttons, the Logarithmic box
// and the swatches change the working copy at once; the rest is stored in
// CanClose.

#include "dialogs/trends/SuperTrendPage.h"
#include "owl/CheckBox.h"
#include "owl/Edit.h"
#include "ui/ColorButton.h"

class TSuperTrendYAxisPage : public TSuperTrendPage {
  public:
    static constexpr int HelpTopic = 106703;

    TSuperTrendYAxisPage(owl::TPropertySheet* sheet, TSuperTrend* trend);

    // The logarithmic flag, the divisions (above 0), with default scaling the
    // default range (minimum below maximum), then the pen-colour choices.
    bool CanClose() override;

  protected:
    void SetupWindow() override;

  private:
    void CmDefaultScaling();
    void CmPenScaling();
    void CmLogarithmic();
    void CmLabelFormat();
    void CmMajorColor() { MajorColor.CmChooseColor(); }
    void CmMinorColor() { MinorColor.CmChooseColor(); }
    void CmLabelColor() { LabelColor.CmChooseColor(); }
    void UpdateMajorSwatch();
    void UpdateMinorSwatch();
    void UpdateLabelSwatch();
    void UpdateSwatches();
    // The default range's edits and labels.
    void EnableDefaultRange(bool enable);
    // The logarithmic box's state into the controls it locks and into the
    // SuperTrend and its pens.
    void ApplyLogarithmic();
    // A count above 0.
    bool ReadDivisions(owl::TEdit& edit, int& divisions, const char* zeroText);

    owl::TEdit MajorDivisions;
    owl::TEdit MinorDivisions;
    owl::TEdit DefaultMax;
    owl::TEdit DefaultMin;
    owl::TRadioButton DefaultScaling;
    owl::TRadioButton PenScaling;
    owl::TCheckBox Logarithmic;
    owl::TRadioButton MajorOwn;
    owl::TRadioButton MajorPen;
    owl::TRadioButton MinorOwn;
    owl::TRadioButton MinorPen;
    owl::TRadioButton LabelOwn;
    owl::TRadioButton LabelPen;
    TColorButton MajorColor;
    TColorButton MinorColor;
    TColorButton LabelColor;

    DECLARE_RESPONSE_TABLE(TSuperTrendYAxisPage);
};
