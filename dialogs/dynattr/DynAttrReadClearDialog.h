#pragma once
// TDynAttrReadClearDialog: the dialog of the Read and Clear attribute. It
// edits the I/O point tag, which of the point's accumulated or latched
// values the operator reads and clears (the property), and how the value
// is shown: the On and Off texts of a latch, the number format of the
// others. The browse binds the tag to the property's read-and-clear field.
// The dialog works on the opener's copy of the attribute and writes into it
// on OK; only the tag's checks refuse.

#include "dialogs/dynattr/OperatorAttrDialog.h"
#include "owl/CheckBox.h"
#include "owl/ComboBox.h"
#include "owl/Edit.h"

#include <array>

class TDynAttrReadClear;

class TDynAttrReadClearDialog : public TOperatorAttrDialog {
  public:
    static constexpr int HelpContext = 91015;

    TDynAttrReadClearDialog(owl::TWindow* parent, TDynAttrReadClear& attr);

    int GetHelpContextId(int controlId) const override;
    const char* NameOf() const override { return "TDynAttrReadClearDialog"; }

    // The property, its texts or number format, then the tag's checks.
    bool CanClose() override;

  protected:
    void SetupWindow() override;

  private:
    // The property chosen becomes the pickers' read-and-clear field, and its
    // options show.
    void CmPropertyChosen();
    // The full picker on a copy of the tag; on OK the tag takes the copy's
    // item, on the field that reads and clears the property.
    void CmBrowseTag();
    void OnChanged() { NotifyOwnerChanged(); }
    int ChosenProperty() const;

    TDynAttrReadClear& Attr;
    owl::TComboBox PropertyCombo;
    owl::TEdit OnEdit;
    owl::TEdit OffEdit;
    // By number format: Decimal, Hexadecimal, Binary, Exponential.
    std::array<owl::TRadioButton, 4> FormatRadios;

    DECLARE_RESPONSE_TABLE(TDynAttrReadClearDialog);
};
