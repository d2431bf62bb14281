#pragma once
// TFileAccessDialog: the settings of one log file (TFileAccess): its
// directory (typed, or the project's folder), where the file's name comes
// from, how many lines are buffered, how many files are kept, when a new
// file begins, whether it stays open and whether time stamps carry
// hundredths. Owners run it on a clone of their settings and copy the clone
// back after OK, so Cancel leaves their settings as they were. The
// directory may be browsed for and kept relative to the project folder; the
// line format, the file-name tag and the rollover trigger are edited from
// here on the same settings.

#include "owl/CheckBox.h"
#include "owl/ComboBox.h"
#include "owl/Edit.h"
#include "ui/MMIDialog.h"

#include <string>

class TFileAccess;

class TFileAccessDialog : public TMMIDialog {
  public:
    // enableFileNameSource false locks the name to Automatic, which the
    // settings then hold; checkRemoteLogging refuses the project folder
    // while the project's SuperTrend data is logged by another computer.
    // enableLineFormat offers the line format. The caption and settings
    // stay the caller's.
    TFileAccessDialog(owl::TWindow* parent, const char* templateName, const char* caption,
                      TFileAccess* settings, bool enableFileNameSource, bool enableLineFormat,
                      bool checkRemoteLogging);

    // The day (0 Sunday) the weekly rollover list shows first; 7 or more
    // shows Sunday, a negative day none.
    void SetRolloverWeekday(int day) { WeekdayPreset = day; }
    void EnableKeepFileOpen(bool allowed) { KeepOpenAllowed = allowed; }

    // By the caption's first word of "Super", "Alarm", "Hist", "Event".
    int GetHelpContextId(int controlId) const override;
    // Checks and stores the fields in order; the first refusal is shown at
    // its control. The two numbers are both checked before it refuses.
    bool CanClose() override;
    const char* NameOf() const override { return "TFileAccessDialog"; }

  protected:
    void SetupWindow() override;

  private:
    void FillControls();
    void UpdateDirectoryControls();
    void UpdateFileNameControls();
    void EnableRolloverControls();
    void FillRolloverList();
    // The directory as the relative box asks: relative (when one can be
    // made) in a disabled edit, or in full.
    void ShowDirectoryForm();
    void ShowTrigger();
    void CmBrowse();
    void CmKeepFileOpen();
    void CmLineFormat();
    void CmDirectoryChoice();
    void CmFileNameSource();
    void CmStringTag();
    void CmTrigger();
    void CmClearTrigger();
    void CmMakeRelative();
    void EnDirectoryChange();
    void CbnRolloverChange();
    // A refusal at the control: the balloon, the focus, and the whole text
    // selected when asked.
    bool Refuse(HWND control, const char* text, bool select);

    std::string Caption;
    TFileAccess& Settings;
    bool EnableFileNameSource;
    bool EnableLineFormat;
    bool CheckRemoteLogging;
    bool KeepOpenAllowed = true;
    int WeekdayPreset = 0;
    owl::TRadioButton DirectoryName;
    owl::TEdit Directory;
    owl::TRadioButton ProjectDirectory;
    owl::TCheckBox Relative;
    owl::TRadioButton Automatic;
    owl::TRadioButton Fixed;
    owl::TRadioButton FromStrategy;
    owl::TEdit FixedName;
    owl::TEdit DefaultName;
    owl::TEdit LinesBuffered;
    owl::TEdit FilesToRetain;
    owl::TComboBox Rollover;
    owl::TComboBox Weekday;
    owl::TCheckBox KeepOpen;
    owl::TCheckBox Hundredths;

    DECLARE_RESPONSE_TABLE(TFileAccessDialog);
};
