#pragma once
// The colour chooser: the system colour dialog, fully open, on a model
// colour and a set of 16 custom colours that the caller keeps between runs
// (the project's, for the colour buttons).

#include "ui/SystemDialog.h"

#include <windows.h>
#include <commdlg.h>

class TMMIColor;

// One run of ChooseColorA. Error is the extended error of a failed run, 0
// after OK or a plain cancel.
struct TChooseColorData {
    CHOOSECOLORA Choice = {};
    DWORD Error = 0;

    HWND Owner() const { return Choice.hwndOwner; }
    void SetOwner(HWND owner) { Choice.hwndOwner = owner; }
};
int ShowSystemDialog(TChooseColorData& data);
using TColorDialog = TSystemDialog<TChooseColorData>;

// Puts the colour into the first custom colour and opens the dialog on it.
// On OK the colour takes the chosen red, green and blue and the result is
// -1, and the custom colours are those the user left in the dialog;
// otherwise the result is 0 and the colour and the other custom colours are
// unchanged. A failure of the dialog is reported to the owner.
int ShowColorDialog(HWND owner, TMMIColor& color, COLORREF (&customColors)[16]);
