#pragma once
// TLineFormatDialog: how a log writes one line: the delimiter between its
// elements, a space after the delimiter, the quotes around strings, and a
// carriage return after every n elements. It edits the log-file settings
// the log-file dialog is editing, and writes them only at OK, so Cancel
// changes nothing.

#include "owl/CheckBox.h"
#include "owl/ComboBox.h"
#include "owl/Edit.h"
#include "ui/MMIDialog.h"

class TFileAccess;

class TLineFormatDialog : public TMMIDialog {
  public:
    static constexpr int HelpContext = 154624;

    // The settings stay the caller's.
    TLineFormatDialog(owl::TWindow* parent, TFileAccess* settings);

    int GetHelpContextId(int) const override { return HelpContext; }
    // Stores every control in order; a missing delimiter and a count of
    // elements that is not a positive integer each show their balloon
    // without stopping the steps after them, and refuse the OK.
    bool CanClose() override;
    const char* NameOf() const override { return "TLineFormatDialog"; }

  protected:
    void SetupWindow() override;

  private:
    void ShowDelimiter();
    // The delimiter of the first selected button; false when "Other:" has
    // no character (the delimiter then stays).
    bool StoreDelimiter();
    // False when the count is not an integer above zero.
    bool StoreCrEvery();
    void ShowBalloon(owl::TEdit& edit, const char* text);

    TFileAccess& Settings;
    owl::TRadioButton Tab;
    owl::TRadioButton Space;
    owl::TRadioButton CarriageReturn;
    owl::TRadioButton Null;
    owl::TRadioButton Other;
    owl::TEdit OtherDelimiter;
    owl::TCheckBox SpaceAfter;
    owl::TComboBox Quotes;
    owl::TCheckBox UseCr;
    owl::TEdit CrEvery;
};
