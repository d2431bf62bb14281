/*
 * Keeps an unowned pointer to the installed dialog runner and copies option values between a
 * graphic and a plain record.
 */
#include "editor/EditingDialogs.h"

#include "editor/AttributePaste.h"
#include "graphics/model/Graphic.h"

namespace {
TEditingDialogs* Dialogs = nullptr;
}

TEditingDialogs* EditingDialogs() { return Dialogs; }

void SetEditingDialogs(TEditingDialogs* dialogs) { Dialogs = dialogs; }

TDynAttrValues TDynAttrValues::Of(const TGraphic& graphic)
{
    return {graphic.TestFlags(BeepOptionFlag), graphic.TestFlags(FocusFrameOptionFlag),
            graphic.GetOptionWord1(), graphic.GetOptionWord2()};
}

void TDynAttrValues::ApplyTo(TGraphic& graphic) const
{
    // Both flags are cleared first, so a 0 in the values switches off an option the graphic had
    // on.
    graphic.ClearFlags(BeepOptionFlag | FocusFrameOptionFlag);
    if (Beep != 0)
        graphic.SetFlags(BeepOptionFlag);
    if (FocusFrame != 0)
        graphic.SetFlags(FocusFrameOptionFlag);
    graphic.SetOptionWords(HotKeyCode, HotKeyModifiers);
}
