#pragma once
// TDlgDAPIDBtn: binds a PID button to one PID loop of one control engine and
// sets its faceplate options. The engineer picks an I/O unit (of every
// engine whose strategy has a PID loop on it), then a loop of that unit;
// the loop's strategy record gives the trend's input and output ranges
// where the button keeps the loop's own, and three settings the run-time
// faceplate takes over. The dialog also sets the setpoint range, the
// trend's time span, the Auto/Manual and Tune switches with their
// passwords, and who may operate the button.
//
// The dialog writes into the button it is given; callers hand it a clone
// and keep it only after OK.

#include "owl/Edit.h"
#include "owl/ListBox.h"
#include "ui/LinkTextButton.h"
#include "ui/MMIDialog.h"

#include <cstdint>

class TDAPIDButton;
class TQuelan200Tag;

class TDlgDAPIDBtn : public TMMIDialog {
  public:
    TDlgDAPIDBtn(owl::TWindow* parent, TDAPIDButton& button);

    int GetHelpContextId(int controlId) const override;
    // Refuses, with a balloon at the field, a missing unit or loop, a range
    // field that holds no number and equal minimum and maximum; what was
    // read before a refusal stays in the button.
    bool CanClose() override;
    const char* NameOf() const override { return "TDlgDAPIDBtn"; }

    // The list's horizontal extent: its client width less 50, or the widest
    // entry counted as its characters times the widest character of the
    // list's font when that is wider.
    static void FitHorizontalExtent(HWND list);

  protected:
    // The units, the button's own unit and loop chosen, the switches, the
    // ranges of the loop and the time span.
    void SetupWindow() override;

  private:
    // Every unit of the three I/O unit types of each engine that carries a
    // PID loop, as "engine:unit" with the engine ID x 1000 + unit number.
    void FillUnits();
    // The loops of the chosen unit, with their strategy objects.
    void FillLoops();
    // The chosen loop's ranges (the button's, or the loop's own where the
    // button keeps those) and the settings from its record.
    void ShowRanges();
    void ShowRangesFrom(const std::uint8_t* record);
    // The row of the unit list with the engine and unit, the row of the
    // loop list with the PID number; -1 when none.
    int FindUnitRow(int engineId, int unit) const;
    int FindLoopRow(int pidNumber) const;
    const TQuelan200Tag* ChosenLoop() const;
    // The engine of the chosen unit; -1 without one.
    int ChosenEngine() const;
    void EnableRanges(bool enable);
    void ShowNumber(owl::TEdit& edit, float value);
    void RefuseAt(HWND control, const char* title, const char* text);
    // Reads a minimum and maximum pair into range; false after a refusal.
    bool ReadRange(owl::TEdit& minimum, owl::TEdit& maximum, const char* minimumTitle,
                   const char* maximumTitle, const char* sameText, float& low, float& high);
    void EditPassword(bool autoManual);

    void CmUnitChosen();
    void CmLoopChosen() { ShowRanges(); }
    void CmAutoManual();
    void CmTune();
    void CmAutoManualPassword() { EditPassword(true); }
    void CmTunePassword() { EditPassword(false); }
    void CmSecurity();

    TDAPIDButton& Button;
    owl::TListBox Units;
    owl::TListBox Loops;
    owl::TEdit SetpointMin;
    owl::TEdit SetpointMax;
    owl::TEdit OutputMin;
    owl::TEdit OutputMax;
    owl::TEdit InputMin;
    owl::TEdit InputMax;
    owl::TEdit TimeSpan;
    TLinkTextButton AutoManualPassword;
    TLinkTextButton TunePassword;

    DECLARE_RESPONSE_TABLE(TDlgDAPIDBtn);
};

