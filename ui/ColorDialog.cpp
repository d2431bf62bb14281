#include "ui/ColorDialog.h"

#include "graphics/color/MMIColor.h"
#include "ui/CommonDialogErrors.h"

int ShowSystemDialog(TChooseColorData& data)
{
    const BOOL chosen = ChooseColorA(&data.Choice);
    data.Error = chosen ? 0 : CommDlgExtendedError();
    return chosen ? IDOK : IDCANCEL;
}

// Only the red, green and blue reach the dialog: the colour's flags byte
// would turn the value into a palette reference.
int ShowColorDialog(HWND owner, TMMIColor& color, COLORREF (&customColors)[16])
{
    const COLORREF current = color.GetValue() & 0x00FFFFFF;
    customColors[0] = current;
    TChooseColorData data;
    data.Choice.lStructSize = sizeof data.Choice;
    data.Choice.hwndOwner = owner;
    data.Choice.rgbResult = current;
    data.Choice.lpCustColors = customColors;
    data.Choice.Flags = CC_RGBINIT | CC_FULLOPEN;
    if (TColorDialog::Execute(data) != IDOK) {
        ShowCommonDialogError(data.Error, owner);
        return 0;
    }
    const COLORREF chosen = data.Choice.rgbResult;
    color.SetRGB(GetRValue(chosen), GetGValue(chosen), GetBValue(chosen));
    return -1;
}
