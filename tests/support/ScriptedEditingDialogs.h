#pragma once
// The draw windows' editing dialogs (editor/EditingDialogs.h) answered as
// the test says, each call recorded, for the life of the object.

#include "alarms/AlarmWindow.h"
#include "controls/DACombo.h"
#include "controls/DAPIDButton.h"
#include "controls/Table.h"
#include "editor/EditingDialogs.h"
#include "shapes/Chosen.h"
#include "trends/SuperTrend.h"
#include "trends/SuperTrendLogFiles.h"
#include "trends/Trend.h"
#include "trends/XYPlot.h"

#include "support/ScopedSingleton.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

// While it lives, the dialogs every draw window opens.
struct ScriptedDialogs : TEditingDialogs {
    // WhileUp, when set, runs while the Size or Rotate dialog is up, as
    // something the user does under it.
    bool RunSizeDialog(owl::TWindow*, TSizeChoices& choices) override
    {
        ++SizeRuns;
        if (WhileUp)
            WhileUp();
        choices = Size;
        return SizeAnswer;
    }
    bool RunRotateDialog(owl::TWindow*, const TChosen*, int degrees, TRotateChoice& choice) override
    {
        RotateStarts.push_back(degrees);
        if (WhileUp)
            WhileUp();
        choice = Rotate;
        return RotateAnswer;
    }
    bool ChooseEngine(owl::TWindow*, const char* engineName, int messageId,
                      TEngineChoice& choice) override
    {
        EngineQuestions.emplace_back(engineName, messageId);
        choice = Engine;
        return EngineAnswer;
    }
    // Asked with {selection count, window count, mode}.
    bool ChoosePermissionTarget(owl::TWindow*, int selectionCount, int windowCount, int mode,
                                int& target) override
    {
        PermissionQuestions.push_back({selectionCount, windowCount, mode});
        target = PermissionTarget;
        return PermissionAnswer;
    }

    // Each run of the dynamic attributes dialog records the graphic and
    // the values it was given; EditAttributes, when set, edits the working
    // copies and answers, else the run answers Cancel.
    TAttrDialogEnd RunDynamicAttributesDialog(TConDrawWindow&, TGraphic& graphic,
                                              TDynAttrValues& values,
                                              TDynObjInterface& working) override
    {
        AttributeRuns.push_back({&graphic, values});
        return EditAttributes ? EditAttributes(graphic, values, working) : TAttrDialogEnd::Cancel;
    }
    // The controls' dialogs record the kind of control ("combo", "PID",
    // "table", "alarm", "trend", "XY plot", "SuperTrend") and answer as EditControl says, false without it.
    bool RunComboDialog(owl::TWindow*, TDACombo& combo) override
    {
        return RunControlDialog("combo", combo);
    }
    bool RunPIDButtonDialog(owl::TWindow*, TDAPIDButton& button) override
    {
        return RunControlDialog("PID", button);
    }
    bool RunTableDialog(owl::TWindow*, TTable& table) override
    {
        return RunControlDialog("table", table);
    }
    bool RunAlarmDialog(owl::TWindow*, TAlarm& alarm) override
    {
        return RunControlDialog("alarm", alarm);
    }
    // The SuperTrend sheet hands ChosenLogs on as the files chosen.
    bool RunSuperTrendSheet(TConDrawWindow&, TSuperTrend& working,
                            TSuperTrendLogSet& chosenLogs) override
    {
        chosenLogs = ChosenLogs;
        return RunControlDialog("SuperTrend", working);
    }
    bool RunTrendDialog(owl::TWindow*, TTrend& trend) override
    {
        return RunControlDialog("trend", trend);
    }
    bool RunXYPlotDialog(owl::TWindow*, TXYPlot& plot) override
    {
        return RunControlDialog("XY plot", plot);
    }
    // Each attribute report records the number of graphics it was given.
    void RunAttributeReportDialog(owl::TWindow*, const TChosen& selection) override
    {
        ReportRuns.push_back(selection.GetCount());
    }
    bool RunControlDialog(const char* kind, TGraphic& working)
    {
        ControlRuns.emplace_back(kind);
        return EditControl ? EditControl(working) : false;
    }

    struct TAttributeRun {
        TGraphic* Graphic;
        TDynAttrValues Values;
    };
    std::vector<TAttributeRun> AttributeRuns;
    std::function<TAttrDialogEnd(TGraphic&, TDynAttrValues&, TDynObjInterface&)> EditAttributes;
    std::vector<std::string> ControlRuns;
    std::function<bool(TGraphic&)> EditControl;
    TSuperTrendLogSet ChosenLogs;
    std::vector<int> ReportRuns;
    int SizeRuns = 0;
    TSizeChoices Size;
    bool SizeAnswer = false;
    std::vector<int> RotateStarts;
    TRotateChoice Rotate;
    bool RotateAnswer = false;
    std::function<void()> WhileUp;
    std::vector<std::pair<std::string, int>> EngineQuestions;
    TEngineChoice Engine;
    bool EngineAnswer = false;
    std::vector<std::vector<int>> PermissionQuestions;
    int PermissionTarget = 0;
    bool PermissionAnswer = false;
    ScopedSingleton<TEditingDialogs, EditingDialogs, SetEditingDialogs> Installed{
        *this};
};

} // namespace testing_support
