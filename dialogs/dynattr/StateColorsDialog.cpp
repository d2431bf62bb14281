/*
 * Runs a colour button's chooser and reports a change only when the colour's value really differs
 * afterwards.
 */
#include "dialogs/dynattr/StateColorsDialog.h"

#include "graphics/color/MMIColor.h"
#include "ui/ColorButton.h"

TStateColorsDialog::TStateColorsDialog(owl::TWindow* parent, const char* templateName,
                                       owl::TModule* module)
    : TAttributeEditorDialog(parent, templateName, module)
{}

void TStateColorsDialog::PickColor(TColorButton& button, const TMMIColor* color) const
{
    // The value is taken beforehand because the chooser edits the colour in place. A null colour
    // reports nothing.
    const COLORREF before = color != nullptr ? color->GetValue() : 0;
    button.CmChooseColor();
    if (color != nullptr && color->GetValue() != before)
        NotifyChanged();
}
