#pragma once
// TSuperTrendPenDialog: one pen of a SuperTrend, on a copy of the pen: its
// tag (the tag part of the base), name, value range, line colour and width,
// point marker, logging resolution, deadband and forced logging, and
// whether the operator may hide or disable it at run time. OK writes the
// copy field by field; the deadband, which the SuperTrend keeps per pen, is
// held by the dialog for the owner to write with the pen, so that a
// cancelled dialog leaves it as it was.

#include "dialogs/tags/DynAttrTagDialog.h"
#include "owl/CheckBox.h"
#include "owl/ComboBox.h"
#include "owl/Edit.h"
#include "ui/ColorButton.h"

#include <string>

class TSuperTrend;
class TSuperTrendPen;

class TSuperTrendPenDialog : public TDynAttrTagDialog {
  public:
    static constexpr int PenHelp = 106750;

    // The deadband OK chose for the pen.
    struct TDeadband {
        float Value = 0;
        bool Discrete = false;
    };

    // The pen and the SuperTrend stay the caller's; the caption is the text
    // of the string id.
    TSuperTrendPenDialog(owl::TWindow* parent, TSuperTrendPen* pen, TSuperTrend* trend,
                         int captionId);

    int GetHelpContextId(int) const override { return PenHelp; }
    const char* NameOf() const override { return "TSuperTrendPenDialog"; }

    // The tag part's display, then the value types a pen plots.
    void ShowTag() override;
    // The tag part's check, width, marker size, range, name, marker,
    // deadband, run-time option, forced logging and resolution, the first
    // refusal ending the check.
    bool CanClose() override;
    // The name shows with the tag line and hides with the inline picker,
    // whose labels lie on its row.
    void OnTagEditModeChanged(int mode) override;
    // No list hosts the dialog: there is no owner to tell.
    void NotifyOwnerChanged() override {}

    const TDeadband& GetDeadband() const { return Deadband; }

  protected:
    void SetupWindow() override;
    // The full picker offers the bits of integer items while it runs; a pen
    // without a name then takes the tag's.
    void CmBrowseTag() override;

  private:
    void CmNoDeadband();
    void CmDiscreteDeadband();
    void CmValueDeadband();
    void CmColor() { ColorButton.CmChooseColor(); }
    void EnableDeadbandControls(bool value, bool forcing);
    bool Refuse(HWND control, const char* title, const char* text, bool focus);
    std::wstring NameText() const;

    TSuperTrendPen& Pen;
    TSuperTrend& Trend;
    std::string Caption;
    TDeadband Deadband;
    TColorButton ColorButton;
    owl::TEdit MaxEdit;
    owl::TEdit MinEdit;
    owl::TEdit WidthEdit;
    owl::TEdit MarkerSizeEdit;
    owl::TCheckBox MarkerBox;
    owl::TRadioButton NoDeadband;
    owl::TRadioButton DiscreteDeadband;
    owl::TRadioButton ValueDeadband;
    owl::TEdit DeadbandEdit;
    owl::TCheckBox CannotHideBox;
    owl::TEdit ForceCountEdit;
    owl::TComboBox ForceUnitList;
    owl::TEdit ResolutionEdit;

    DECLARE_RESPONSE_TABLE(TSuperTrendPenDialog);
};
