#pragma once
// TStateColorsDialog: what the editors of the attributes that colour a
// graphic by the state of something other than a tag share: an alarm point
// (Alarm Point) or control engines (Control Engine Status). They have no tag
// picker. Their colour buttons edit the attribute's colours in place. Their
// list boxes keep an id as each entry's data.

#include "dialogs/dynattr/AttributeEditorDialog.h"

class TColorButton;
class TMMIColor;

class TStateColorsDialog : public TAttributeEditorDialog {
  public:
    TStateColorsDialog(owl::TWindow* parent, const char* templateName,
                       owl::TModule* module = nullptr);

  protected:
    // Runs the button's colour chooser on the colour; a colour that changed
    // is a change.
    void PickColor(TColorButton& button, const TMMIColor* color) const;
};
