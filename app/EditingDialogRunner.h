#pragma once
// The editing dialogs the draw windows open (editor/EditingDialogs.h), run
// modally: the size dialog, the rotate dialog, the engine verification of
// pasted tags, the target of pasted security permissions, a graphic's
// dynamic attributes dialog, the attribute report and the configuration
// dialogs of combo boxes, PID buttons, tables, alarm windows, trends, XY
// plots and SuperTrends. The main frame owns one and installs it while it
// lives.

#include "editor/EditingDialogs.h"

class TEditingDialogRunner : public TEditingDialogs {
  public:
    bool RunSizeDialog(owl::TWindow* parent, TSizeChoices& choices) override;
    bool RunRotateDialog(owl::TWindow* parent, const TChosen* selection, int degrees,
                         TRotateChoice& choice) override;
    bool ChooseEngine(owl::TWindow* parent, const char* engineName, int messageId,
                      TEngineChoice& choice) override;
    bool ChoosePermissionTarget(owl::TWindow* parent, int selectionCount, int windowCount, int mode,
                                int& target) override;
    TAttrDialogEnd RunDynamicAttributesDialog(TConDrawWindow& window, TGraphic& graphic,
                                              TDynAttrValues& values,
                                              TDynObjInterface& working) override;
    bool RunComboDialog(owl::TWindow* parent, TDACombo& combo) override;
    bool RunPIDButtonDialog(owl::TWindow* parent, TDAPIDButton& button) override;
    bool RunTableDialog(owl::TWindow* parent, TTable& table) override;
    bool RunAlarmDialog(owl::TWindow* parent, TAlarm& alarm) override;
    bool RunSuperTrendSheet(TConDrawWindow& window, TSuperTrend& working) override;
    bool RunTrendDialog(owl::TWindow* parent, TTrend& trend) override;
    bool RunXYPlotDialog(owl::TWindow* parent, TXYPlot& plot) override;
    void RunAttributeReportDialog(owl::TWindow* parent, const TChosen& selection) override;
};
