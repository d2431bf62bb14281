#pragma once
// The two ways a failed common dialog is reported to its owner. A plain
// cancel (extended error 0) reports nothing.

#include <windows.h>

// "<dialog> returned Error #<code>", caption "WARNING", stop icon; the file
// and print dialogs name themselves ("GetOpenFileName", "Print dialog"...).
void ReportCommonDialogFailure(HWND owner, const char* dialog, DWORD error);

// The string-table text of a CommDlgExtendedError code, caption "Internal
// Error", stop icon. Codes without a text show nothing.
void ShowCommonDialogError(DWORD error, HWND owner);
