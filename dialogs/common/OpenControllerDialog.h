#pragma once
// TOpenControllerDialog: the modeless, topmost status box of a recipe
// transfer with a control engine. It shows one status line; Cancel asks the
// download parser or the uploader it was given to stop, and closes the box.

#include "ui/StatusBoxDialog.h"

class TDownloadFileParser;
class TUploader;

class TOpenControllerDialog : public TStatusBoxDialog {
  public:
    // Either transfer may be null; neither is owned.
    TOpenControllerDialog(owl::TWindow* parent, TDownloadFileParser* parser, TUploader* uploader);

    // Writes over the line without emptying it first.
    void SetStatusTextW(const wchar_t* text);

    const char* NameOf() const override { return "TOpenControllerDialog"; }

  private:
    void CmCancel();

    TDownloadFileParser* Parser;
    TUploader* Uploader;

    DECLARE_RESPONSE_TABLE(TOpenControllerDialog);
};
