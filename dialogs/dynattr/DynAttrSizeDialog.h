#pragma once
// TDynAttrSizeDialog: the editor of a Horizontal or Vertical Size
// attribute. The tag, read as a current value; the values at which the
// graphic reaches its maximum and minimum size, those sizes in percent of
// the graphic's own, the edge or centre that stays in place, and a
// deadband. OK reads the values as numbers, or as 64-bit integers for a tag
// of a 64-bit integer item, and requires the maximum above the minimum.

#include "dialogs/dynattr/EngineAttrDialog.h"
#include "owl/Edit.h"

class TDynAttrSize;

class TDynAttrSizeDialog : public TEngineAttrDialog {
  public:
    static constexpr int HelpContext = 102406;

    // The attribute is not owned; the dialog edits it in place. vertical
    // names the texts for a height (kind 6) rather than a width.
    TDynAttrSizeDialog(owl::TWindow* parent, TDynAttrSize& attribute, bool vertical);

    int GetHelpContextId(int controlId) const override;
    const char* NameOf() const override { return "TDynAttrSizeDialog"; }

  protected:
    void SetupWindow() override;

    bool CheckFields() override;

  private:
    bool CheckPercents();
    // The two values as 64-bit integers, or as numbers whose integer
    // readings are ints; the maximum must lie above the minimum.
    bool CheckInt64Values();
    bool CheckNumberValues();
    bool RefuseNotAboveMinimum();
    void OnChange() { NotifyOwnerChanged(); }

    TDynAttrSize& Attribute;
    bool Vertical;
    owl::TEdit MaxValueEdit;
    owl::TEdit MinValueEdit;
    owl::TEdit MaxPercentEdit;
    owl::TEdit MinPercentEdit;
    owl::TEdit DeadbandEdit;

    DECLARE_RESPONSE_TABLE(TDynAttrSizeDialog);
};
