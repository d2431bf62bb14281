#pragma once
// TRTProjectProgressDialog: the modeless "Project Load Status" box that shows
// one line telling which step of a project operation (open, backup, export,
// archive) is running. It opens topmost and shown; a caller that wants it
// hidden until its first line hides it after creating it.

#include "ui/StatusBoxDialog.h"

class TRTProjectProgressDialog : public TStatusBoxDialog {
  public:
    explicit TRTProjectProgressDialog(owl::TWindow* parent, owl::TModule* module = nullptr);

    // Empties the line first, as the 8-bit texts do.
    void SetStatusTextW(const wchar_t* text);

    const char* NameOf() const override { return "TRTProjectProgressDialog"; }
};
