#pragma once
// The editing dialogs the draw windows open (editor/EditingDialogs.h), run
// modally: the size dialog, the rotate dialog, the engine verification of
// pasted tags, the target of pasted security permissions, a graphic's
// dynamic attributes dialog, the attribute report and the configuration
// dialogs of combo boxes, PID buttons, tables, alarm windows, trends, XY
// plots and SuperTrends. The main frame owns one and installs it while it
// lives.
//
// A dialog on the window's chosen graphics ends as Cancel when the project
// was closed, or the window or one of those graphics left it, while the
// dialog was up. In the project still open the steps recorded meanwhile are
// undone first: the graphics are back where the editor holds them, and its
// Cancel takes back the step it recorded before the dialog.

#include "editor/EditingDialogs.h"

class TConMainWindow;

class TEditingDialogRunner : public TEditingDialogs {
  public:
    explicit TEditingDialogRunner(TConMainWindow& frame) : Frame(frame) {}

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
    bool RunSuperTrendSheet(TConDrawWindow& window, TSuperTrend& working,
                            TSuperTrendLogSet& chosenLogs) override;
    bool RunTrendDialog(owl::TWindow* parent, TTrend& trend) override;
    bool RunXYPlotDialog(owl::TWindow* parent, TXYPlot& plot) override;
    void RunAttributeReportDialog(owl::TWindow* parent, const TChosen& selection) override;

  private:
    // The dynamic attributes dialog the project's option names.
    TAttrDialogEnd RunAttributeDialog(TConDrawWindow& window, TGraphic& graphic,
                                      TDynAttrValues& values, TDynObjInterface& working);
    // The run over the window's chosen graphics; its answer, or the
    // cancelled one when they did not last.
    template <class TRun, class TAnswer>
    TAnswer RunOverChosen(owl::TWindow* window, TAnswer cancelled, TRun run);

    TConMainWindow& Frame;
};
