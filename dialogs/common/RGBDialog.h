#pragma once
// TRGBDialog: "RGB Color", one colour edited by its red, green and blue
// values (0 to 255 each) or picked from eight primaries. The radio button of
// a primary that the values match is checked when the values come in and
// when they go out; OK stays open without a message while a field holds no
// number from 0 to 255.

#include "ui/MMIDialog.h"

class TMMIColor;

class TRGBDialog : public TMMIDialog {
  public:
    // The colour is edited in place on OK; the dialog does not own it.
    TRGBDialog(owl::TWindow* parent, TMMIColor* color);

    // Set: the colour's values into the edits; Get: the values read by
    // CanClose into the colour.
    void TransferData(owl::TTransferDirection direction) override;
    // Reads red, green and blue in turn: false at the first that is no
    // number from 0 to 255, the fields before it already taken.
    bool CanClose() override;
    int GetHelpContextId(int controlId) const override;
    const char* NameOf() const override { return "TRGBDialog"; }

  private:
    // A primary's button shows its values in the edits.
    void CmPrimary(UINT id);
    void ShowValues();
    // Checks every primary's button whose colour the values match; the
    // others are left as they are.
    void CheckMatchingPrimary();

    TMMIColor* Color;
    int Red = 0;
    int Green = 0;
    int Blue = 0;

    DECLARE_RESPONSE_TABLE(TRGBDialog);
};
