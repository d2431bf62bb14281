/*
 * Turns failures of the common dialogs into message boxes with a stop icon. Two of the functions
 * build their text on the spot, from a dialog's name and code or from a file name; the third finds
 * a string id for the code in a table. They share no state, so they can be called in any order.
 */
#include "ui/CommonDialogErrors.h"

#include "foundation/ui/MessageBox.h"
#include "resources/foundation/StringIds.h"

#include <cderr.h>
#include <commdlg.h>

#include <string>

void ReportCommonDialogFailure(HWND owner, const char* dialog, DWORD error)
{
    if (error == 0)
        return;
    // The code is shown in decimal although cderr.h defines it in hexadecimal: PDERR_SETUPFAILURE,
    // 0x1001, reads "Print dialog returned Error #4097".
    const std::string text =
        std::string(dialog) + " returned Error #" + std::to_string(long(error));
    ShowMessageBox(owner, text.c_str(), "WARNING", MB_ICONHAND);
}

void ReportFileNameTooLong(HWND owner, const std::wstring& name)
{
    const std::wstring text =
        name.empty() ? L"The file name is too long." : L"The file name is too long:\n" + name;
    ShowMessageBoxW(owner, text.c_str(), L"WARNING", MB_ICONHAND);
}

namespace {

struct TErrorText {
    DWORD Error;
    int TextId;
};

constexpr TErrorText ErrorTexts[] = {
    {CDERR_DIALOGFAILURE, IDS_CDERR_DIALOGFAILURE},
    {CDERR_STRUCTSIZE, IDS_CDERR_STRUCTSIZE},
    {CDERR_INITIALIZATION, IDS_CDERR_INITIALIZATION},
    {CDERR_NOTEMPLATE, IDS_CDERR_NOTEMPLATE},
    {CDERR_NOHINSTANCE, IDS_CDERR_NOHINSTANCE},
    {CDERR_LOADSTRFAILURE, IDS_CDERR_LOADSTRFAILURE},
    {CDERR_FINDRESFAILURE, IDS_CDERR_FINDRESFAILURE},
    {CDERR_LOADRESFAILURE, IDS_CDERR_LOADRESFAILURE},
    {CDERR_LOCKRESFAILURE, IDS_CDERR_LOCKRESFAILURE},
    {CDERR_MEMALLOCFAILURE, IDS_CDERR_MEMALLOCFAILURE},
    {CDERR_MEMLOCKFAILURE, IDS_CDERR_MEMLOCKFAILURE},
    {CDERR_NOHOOK, IDS_CDERR_NOHOOK},
    {PDERR_SETUPFAILURE, IDS_PDERR_SETUPFAILURE},
    {FNERR_SUBCLASSFAILURE, IDS_FNERR_SUBCLASSFAILURE},
    {FNERR_INVALIDFILENAME, IDS_FNERR_INVALIDFILENAME},
    {FNERR_BUFFERTOOSMALL, IDS_FNERR_BUFFERTOOSMALL},
};

} // namespace

void ShowCommonDialogError(DWORD error, HWND owner)
{
    // ShowColorDialog passes its code on even after a plain cancel; 0 matches no entry, so the
    // loop ends without a message.
    for (const TErrorText& entry : ErrorTexts)
        if (entry.Error == error) {
            ShowMessageBoxIds(owner, entry.TextId, IDS_INTERNAL_ERROR, MB_ICONHAND);
            return;
        }
}
