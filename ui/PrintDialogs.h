#pragma once
// The print and print set-up dialogs, with the common error report.

#include <windows.h>

// The chosen printer's device context (the caller deletes it); null on
// cancel or error.
HDC ShowPrintDialog(HWND owner);
void ShowPrintSetupDialog(HWND owner);
