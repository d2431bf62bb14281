/*
 * Runs the system's font dialog on the caller's record, copying size and colour back only after
 * OK.
 */
#include "owl/ChooseFontDialog.h"

namespace owl {

int TChooseFontDialog::Show(HWND owner)
{
    CHOOSEFONTA choice = {};
    choice.lStructSize = sizeof choice;
    choice.hwndOwner = owner;
    choice.hDC = Data.DC;
    // The dialog writes the chosen font straight into the record, so nothing is copied back.
    choice.lpLogFont = &Data.LogFont;
    choice.Flags = Data.Flags;
    choice.rgbColors = Data.Color;
    choice.nSizeMin = Data.SizeMin;
    choice.nSizeMax = Data.SizeMax;
    if (!ChooseFontA(&choice)) {
        Data.Error = CommDlgExtendedError();
        return IDCANCEL;
    }
    Data.PointSize = choice.iPointSize;
    Data.Color = choice.rgbColors;
    return IDOK;
}

} // namespace owl
