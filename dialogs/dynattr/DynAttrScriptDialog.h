#pragma once
// TDynAttrScriptDialog: the editor of an Execute Menu Item attribute. It
// lists the runtime program's menu commands by their texts, sorted; the one
// selected is the command the attribute issues. A double click on an entry
// is OK.

#include "dialogs/dynattr/AttributeEditorDialog.h"

class TDynAttrScript;

class TDynAttrScriptDialog : public TAttributeEditorDialog {
  public:
    static constexpr int HelpContext = 142336;

    TDynAttrScriptDialog(owl::TWindow* parent, TDynAttrScript& attr);

    int GetHelpContextId(int controlId) const override;
    const char* NameOf() const override { return "TDynAttrScriptDialog"; }
    // Takes the selected entry's command. With nothing selected the stored
    // command stays: an attribute whose command the table lacks keeps it.
    bool CanClose() override;

  protected:
    void SetupWindow() override;
    void CleanupWindow() override;

  private:
    void CmDoubleClick();
    void CmSelectionChanged() { NotifyChanged(); }

    TDynAttrScript& Attr;
    HWND List = nullptr;

    DECLARE_RESPONSE_TABLE(TDynAttrScriptDialog);
};
