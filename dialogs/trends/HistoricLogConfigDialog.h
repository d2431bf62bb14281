#pragma once
// THistoricLogConfigDialog: one historic log: its name, refresh group and
// samples per refresh, its points in logging order, the start and stop
// triggers, the sample count that may stop it instead, the completion
// notification and the log-file settings. It writes into the log as the
// user acts, so the owner hands it a copy it may throw away.

#include "owl/CheckBox.h"
#include "owl/ComboBox.h"
#include "owl/Edit.h"
#include "owl/ListBox.h"
#include "ui/MMIDialog.h"

#include <string>

class TDynamicAttr;
class THistoricLog;
class THistoricLogList;

class THistoricLogConfigDialog : public TMMIDialog {
  public:
    // mode 1 edits a stored log, whose name may stay its own; any other
    // mode adds one. The list and the log stay the owner's; the list is
    // only read.
    THistoricLogConfigDialog(owl::TWindow* parent, THistoricLogList* logList, THistoricLog* log,
                             int mode);

    int GetHelpContextId(int controlId) const override;
    // The name, the triggers' rules and the sample count, the points put in
    // the list's order, then the samples per refresh; the first refusal
    // keeps the dialog open.
    bool CanClose() override;
    const char* NameOf() const override { return "THistoricLogConfigDialog"; }

    // The id as the dialog shows it: two base-36 digits, more from 1296 on.
    static std::string FormatLogId(int id);

  protected:
    void SetupWindow() override;

  private:
    // The box follows the attribute: enabled (and ticked as the attribute
    // is) when its tag is configured, else disabled.
    void UpdateAttrCheckBox(owl::TCheckBox& box, const TDynamicAttr& attribute);
    void UpdateControls();
    void AddPointToList(int pointId);
    void FitListExtent();
    // The id of the selected point; -1 without a selection.
    int SelectedPointId() const;
    // A new point before the entry (at the end for -1 or without one).
    void AddPoint(bool insert);
    // The largest table range a point of the id may log.
    int TableRangeFor(int pointId) const;
    void EditTrigger(int key);
    void ShowPointName(int entry, int pointId);
    void MovePoint(int step);
    void SetStartEnabled(bool enabled);
    void PutPointsInListOrder();
    void Refuse(HWND control, const char* title, const char* text);

    void CmAppend() { AddPoint(false); }
    void CmInsert() { AddPoint(true); }
    void CmModify();
    void CmDelete();
    void CmMoveUp() { MovePoint(-1); }
    void CmMoveDown() { MovePoint(1); }
    void CmLogTo();
    void CmStartTrigger();
    void CmStopTrigger();
    void CmNotification();
    void CmStartEnabled();
    void CmStopEnabled();
    void CmNotificationEnabled();
    void CbnRefreshChange();

    THistoricLogList& LogList;
    THistoricLog& Log;
    std::wstring PreviousName;
    owl::TEdit Name;
    owl::TComboBox Refresh;
    owl::TEdit Samples;
    owl::TListBox Points;
    owl::TCheckBox StartEnabled;
    owl::TCheckBox StopEnabled;
    owl::TCheckBox NotificationEnabled;
    owl::TRadioButton StopByTrigger;
    owl::TRadioButton StopByCount;
    owl::TEdit SampleCount;

    DECLARE_RESPONSE_TABLE(THistoricLogConfigDialog);
};
