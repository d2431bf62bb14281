#pragma once
// The "Runtime Setup" sheet: every runtime option of a project on its
// pages, edited on the caller's copy of the options. The pages stand in tab
// order and are applied, when OK is pressed, in that order; only pages that
// have been shown are applied, so a page never shown leaves its part of the
// copy as it was. The caller installs the copy after OK.

#include "owl/PropertySheet.h"

#include <memory>
#include <vector>

class TDrawings;
class TRunTimeSetup;
class TRuntimeSetupPage3;

// The context help of the runtime setup pages that have help.
void OpenRuntimeSetupHelp();

class TRunTimeSetupSheet : public owl::TPropertySheet {
  public:
    // The copy and the draw windows stay the caller's.
    TRunTimeSetupSheet(owl::TWindow* parent, TRunTimeSetup* copy, TDrawings* drawings);
    // The window goes while the pages are whole.
    ~TRunTimeSetupSheet() override;

    // Repaints the draw windows holding a SuperTrend when the copy's date
    // format differs from that of the project's options in use; call it
    // before the copy is installed.
    void RedrawSuperTrendWindows() const;
    // "Users..." took the users the runtime changed from its file: the
    // caller deletes that file once it has installed the copy.
    bool TookRuntimeModifiedUsers() const;

  protected:
    // The kit's set-up, then without the caption's help button, placed by
    // the project's dialog-centring option.
    void SetupWindow() override;

  private:
    TRunTimeSetup& Copy;
    TDrawings* Drawings;
    // In tab order; each joins the sheet as it is made.
    std::vector<std::unique_ptr<owl::TPropertyPage>> Pages;
    TRuntimeSetupPage3* Security;
};
