#pragma once
// TAlarmDialog: the configuration of one alarm window: the alarm points it
// lists, its view, six state colours, font, columns, hot keys, line limit
// and sort lock.
//
// The opener hands in a copy of the alarm window, which the dialog edits at
// once: every setting changes as the user acts, the line limit, header flag
// and sort lock on OK. The point list is the exception: Add and Delete also
// change the project's alarm points (Add installs the database the point
// list edited, with its undo step, both link or unlink the points), and no
// Cancel here takes that back; the opener reconciles the points' links
// when it discards the copy.

#include "owl/Edit.h"
#include "owl/ListViewCtrl.h"
#include "ui/ColorButton.h"
#include "ui/MMIDialog.h"

class TAlarm;

class TAlarmDialog : public TMMIDialog {
  public:
    static constexpr int HelpContext = 16000;
    // The line limit of the History view.
    static constexpr int MinLines = 1;
    static constexpr int MaxLines = 10000000;

    // The alarm window stays the caller's.
    TAlarmDialog(owl::TWindow* parent, TAlarm& alarm);

    int GetHelpContextId(int) const override { return HelpContext; }
    const char* NameOf() const override { return "TAlarmDialog"; }
    // The History view's line limit must be valid; then the line limit (in
    // that view only), the header flag and the sort lock are stored.
    bool CanClose() override;

  protected:
    // The list's styles and column, the refresh, the line limit.
    void SetupWindow() override;

  private:
    // Header flag, view, rows and lock boxes from the alarm window.
    void Refresh();
    // A row per listed point that the installed database holds, in the
    // window's order.
    void FillRows();
    // The line limit for the History view, the hot keys for the others.
    void EnableForView();
    // While the History view is shown: a checked box disables the other
    // and sets the lock, neither checked enables both and unlocks.
    void ApplyLockRule();
    bool IsChecked(int id) const;

    void CmAdd();
    void CmDelete();
    void CmDetailed();
    void CmSummary();
    void CmHistory();
    void ChooseView(int view);
    void CmFont();
    void CmColumnFormat();
    void CmHotKeys();
    void CmAlarmColor() { AlarmColor.CmChooseColor(); }
    void CmAckedColor() { AckedColor.CmChooseColor(); }
    void CmNormalColor() { NormalColor.CmChooseColor(); }
    void CmBackgroundColor() { BackgroundColor.CmChooseColor(); }
    void CmSilencedColor() { SilencedColor.CmChooseColor(); }
    void CmWarningColor() { WarningColor.CmChooseColor(); }

    TAlarm& Alarm;
    owl::TListViewCtrl Points;
    owl::TEdit MaxLinesEdit;
    TColorButton AlarmColor;
    TColorButton AckedColor;
    TColorButton NormalColor;
    TColorButton BackgroundColor;
    TColorButton SilencedColor;
    TColorButton WarningColor;

    DECLARE_RESPONSE_TABLE(TAlarmDialog);
};
