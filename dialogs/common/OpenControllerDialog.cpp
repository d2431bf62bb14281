/*
 * Relays a transfer's status text to one line and turns Cancel into a stop request. CmCancel,
 * reached through the response table, uses the two transfer pointers as they were given, so a
 * non-null one must stay valid while the box can be cancelled.
 */
#include "dialogs/common/OpenControllerDialog.h"

#include "recipes/RecipeTransfers.h"
#include "resources/dialogs/common/OpenControllerDialogIds.h"

// clang-format off
DEFINE_RESPONSE_TABLE1(TOpenControllerDialog, TStatusBoxDialog)
    EV_COMMAND(IDCANCEL, CmCancel),
END_RESPONSE_TABLE;
// clang-format on

TOpenControllerDialog::TOpenControllerDialog(owl::TWindow* parent, TDownloadFileParser* parser,
                                             TUploader* uploader)
    : TStatusBoxDialog(parent, IDD_OPEN_CONTROLLER, IDT_OPEN_CONTROLLER_STATUS), Parser(parser),
      Uploader(uploader)
{}

void TOpenControllerDialog::SetStatusTextW(const wchar_t* text)
{
    // A null text blanks the line.
    if (const HWND line = Line())
        SetWindowTextW(line, text != nullptr ? text : L"");
}

// The transfer's own code stops it; the box only asks.
void TOpenControllerDialog::CmCancel()
{
    if (Parser != nullptr)
        Parser->Cancel();
    if (Uploader != nullptr)
        Uploader->Cancel();
    TMMIDialog::CmCancel();
}
