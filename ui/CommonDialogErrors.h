#pragma once
// The two ways a failed common dialog is reported to its owner. A plain
// cancel (extended error 0) reports nothing.

#include <windows.h>

#include <string>

// "<dialog> returned Error #<code>", caption "WARNING", stop icon; the file
// and print dialogs name themselves ("GetOpenFileName", "Print dialog"...).
void ReportCommonDialogFailure(HWND owner, const char* dialog, DWORD error);

// A chosen file name longer than the caller can hold: "The file name is too
// long:" and the name on the next line ("The file name is too long." when
// the name is not known), caption "WARNING", stop icon.
void ReportFileNameTooLong(HWND owner, const std::wstring& name);

// The string-table text of a CommDlgExtendedError code, caption "Internal
// Error", stop icon. Codes without a text show nothing.
void ShowCommonDialogError(DWORD error, HWND owner);
