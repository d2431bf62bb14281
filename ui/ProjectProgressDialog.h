#pragma once
// TRTProjectProgressDialog: the modeless "Project Load Status" box that shows
// one line telling which part of a project is being read.

#include "ui/MMIDialog.h"

class TRTProjectProgressDialog : public TMMIDialog {
  public:
    explicit TRTProjectProgressDialog(owl::TWindow* parent, owl::TModule* module = nullptr);

    // Shows the line (ShowStatusLine).
    void SetStatusText(const char* text);
    void SetStatusTextW(const wchar_t* text);

  private:
    HWND StatusLine() const;
};
