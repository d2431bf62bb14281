#pragma once
// TRotateDialog: the clockwise rotation of the selection in degrees, and
// whether its graphics turn each about its own centre or all together about
// the centre of the selection. A selection of one graphic has only the one
// way to turn, so the choice is greyed for it. The caller reads the degrees
// and the mode after OK.

#include "owl/CheckBox.h"
#include "owl/Edit.h"
#include "owl/GroupBox.h"
#include "ui/MMIDialog.h"

class TChosen;

// How the graphics of the selection turn.
enum TRotateMode : int {
    RotateEachObject = 0,
    RotateAroundCenter = 1,
};

class TRotateDialog : public TMMIDialog {
  public:
    // The selection stays the caller's; degrees is what the edit starts
    // with (the angle of a single selected graphic, else 0).
    TRotateDialog(owl::TWindow* parent, const TChosen* selection, int degrees);

    int GetHelpContextId(int controlId) const override;
    // Any integer is taken, whatever its sign; a text that is no integer,
    // or one beyond the range of int, keeps the dialog open with the
    // reader's balloon at the edit.
    bool CanClose() override;
    const char* NameOf() const override { return "TRotateDialog"; }

    int GetDegrees() const { return Degrees; }
    TRotateMode GetMode() const { return Mode; }

  protected:
    // The base's set-up, then the degrees, each object turning on its own,
    // and the choice greyed for a single graphic.
    void SetupWindow() override;

  private:
    const TChosen* Selection;
    int Degrees;
    TRotateMode Mode = RotateEachObject;
    owl::TEdit DegreesField;
    owl::TGroupBox Options;
    owl::TRadioButton EachObject;
    owl::TRadioButton AroundCenter;
};
