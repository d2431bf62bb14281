#pragma once
// TConfigureTableDialog: one column of a table: its description (the column
// title), its table tag (chosen only through the tag picker), alignment,
// Integer 64 display, decimal places of float tables, and the run-time
// options Enabled, Allow Edit and the edit password. Delete Table removes
// the column from the table at once and ends the dialog with Cancel.
//
// The dialog edits a working column that the caller owns and applies on
// OK; an empty description on OK asks whether the column is to be removed.

#include "owl/Button.h"
#include "owl/CheckBox.h"
#include "owl/ComboBox.h"
#include "owl/Edit.h"
#include "owl/Static.h"
#include "ui/MMIDialog.h"

class TQuelan200Tag;
class TTable;
class TTableDynAttr;

class TConfigureTableDialog : public TMMIDialog {
  public:
    TConfigureTableDialog(owl::TWindow* parent, TTable& table, TTableDynAttr& column, int slot);

    int GetHelpContextId(int controlId) const override;
    // Refuses, with a balloon, a column without a tag, a table of more than
    // 10240 elements and a toggle bit outside the item's bits; an empty
    // description is accepted only when the engineer agrees to remove the
    // column.
    bool CanClose() override;
    const char* NameOf() const override { return "TConfigureTableDialog"; }

  protected:
    void SetupWindow() override;

  private:
    // The column's tag when it is a control-engine tag, else null.
    TQuelan200Tag* ControllerTag() const;
    int ItemType() const;
    // The Integer 64 display is offered for Integer 64 items without a bit.
    void UpdateInt64Choice();
    void HideToggleBitControls();
    // Decimal places are offered for float items only.
    void EnableDecimals();
    void BrowseTag();
    void EditPassword();
    void DeleteTable();
    void OnEnabledClicked();
    void OnAllowEditClicked();
    void RefuseAt(HWND control, const char* text);
    // The toggle bit in edit 110 checked against the item type; false after
    // a refusal.
    bool ReadToggleBit(int& bit);

    TTable& Table;
    TTableDynAttr& Column;
    owl::TEdit Tag;
    owl::TRadioButton Decimal;
    owl::TRadioButton Hexadecimal;
    owl::TRadioButton Binary;
    owl::TRadioButton Left;
    owl::TRadioButton Center;
    owl::TRadioButton Right;
    owl::TCheckBox WritesToggleBit;
    owl::TEdit ToggleBit;
    owl::TStatic DecimalsLabel;
    owl::TComboBox Decimals;
    owl::TCheckBox Enabled;
    owl::TCheckBox AllowEdit;
    owl::TButton Delete;
    int Slot;

    DECLARE_RESPONSE_TABLE(TConfigureTableDialog);
};
