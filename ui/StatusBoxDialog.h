#pragma once
// TStatusBoxDialog: the base of the modeless status boxes of long work (a
// project operation, a recipe transfer). The box opens shown and topmost
// (or topmost and hidden, for work that may end before it has anything to
// tell) and shows one status line; its 8-bit texts empty the line before
// they write it, so that the line repaints even for the same text.

#include "ui/MMIDialog.h"

class TVantikString;

class TStatusBoxDialog : public TMMIDialog {
  public:
    TStatusBoxDialog(owl::TWindow* parent, const char* templateName, int statusLineId,
                     owl::TModule* module = nullptr);

    // Creates the box without ever showing it; the caller shows it when it
    // has a line to show. False when it could not be created.
    bool CreateHidden();

    void SetStatusText(const char* text);
    void SetStatusText(const TVantikString& text);

    bool CanClose() override { return true; }

  protected:
    void SetupWindow() override;
    // The line while the box is open, else none.
    HWND Line() const { return GetHandle() != nullptr ? StatusLine : nullptr; }

  private:
    int StatusLineId;
    HWND StatusLine = nullptr;
    bool ShownAtSetup = true;
};
