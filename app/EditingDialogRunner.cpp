#include "app/EditingDialogRunner.h"

#include "dialogs/alarms/AlarmDialog.h"
#include "dialogs/controls/DAComboConfigDialog.h"
#include "dialogs/controls/PIDButtonDialog.h"
#include "dialogs/controls/TableDialog.h"
#include "dialogs/dynattr/ViewDADialog.h"
#include "dialogs/editing/RotateDialog.h"
#include "dialogs/editing/SizeDialog.h"
#include "dialogs/security/PasteSecurityDialog.h"
#include "dialogs/tags/VerifyControllerDialog.h"
#include "dialogs/trends/SuperTrendSheet.h"
#include "dialogs/trends/TrendDialog.h"
#include "dialogs/trends/XYPlotDialog.h"
#include "editor/ConDrawWindow.h"
#include "tags/Controller.h"

#include <windows.h>

bool TEditingDialogRunner::RunSizeDialog(owl::TWindow* parent, TSizeChoices& choices)
{
    TSizeDialog dialog(parent, &choices.WidthMode, &choices.HeightMode, &choices.Width,
                       &choices.Height);
    return dialog.Execute() == IDOK;
}

bool TEditingDialogRunner::RunRotateDialog(owl::TWindow* parent, const TChosen* selection,
                                           int degrees, TRotateChoice& choice)
{
    TRotateDialog dialog(parent, selection, degrees);
    if (dialog.Execute() != IDOK)
        return false;
    choice.Degrees = dialog.GetDegrees();
    choice.AroundCentre = dialog.GetMode() == RotateAroundCenter;
    return true;
}

bool TEditingDialogRunner::ChooseEngine(owl::TWindow* parent, const char* engineName, int messageId,
                                        TEngineChoice& choice)
{
    TVerifyControllerDialog dialog(parent, engineName, messageId);
    if (dialog.Execute() != IDOK)
        return false;
    const TController* engine = dialog.GetChosenEngine();
    if (engine == nullptr)
        return false;
    choice.Id = engine->GetId();
    choice.Name = engine->GetName();
    return true;
}

bool TEditingDialogRunner::ChoosePermissionTarget(owl::TWindow* parent, int selectionCount,
                                                  int windowCount, int mode, int& target)
{
    TPasteSecurityDialog dialog(parent, selectionCount, windowCount,
                                mode == TPasteSecurityDialog::Merge ? TPasteSecurityDialog::Merge
                                                                    : TPasteSecurityDialog::Paste);
    if (dialog.Execute() != IDOK)
        return false;
    target = dialog.GetTarget();
    return true;
}

bool TEditingDialogRunner::RunComboDialog(owl::TWindow* parent, TDACombo& combo)
{
    TDlgDACombo dialog(parent, combo);
    return dialog.Execute() == IDOK;
}

bool TEditingDialogRunner::RunPIDButtonDialog(owl::TWindow* parent, TDAPIDButton& button)
{
    TDlgDAPIDBtn dialog(parent, button);
    return dialog.Execute() == IDOK;
}

bool TEditingDialogRunner::RunTableDialog(owl::TWindow* parent, TTable& table)
{
    TTableDialog dialog(parent, table);
    return dialog.Execute() == IDOK;
}

bool TEditingDialogRunner::RunAlarmDialog(owl::TWindow* parent, TAlarm& alarm)
{
    TAlarmDialog dialog(parent, alarm);
    return dialog.Execute() == IDOK;
}

bool TEditingDialogRunner::RunSuperTrendSheet(TConDrawWindow& window, TSuperTrend& working)
{
    TSuperTrendSheet sheet(&window, &working, [&window](TSuperTrend& shown) {
        window.ShowEditedSuperTrendPosition(shown);
    });
    return sheet.Execute() == IDOK;
}

bool TEditingDialogRunner::RunTrendDialog(owl::TWindow* parent, TTrend& trend)
{
    TTrendDialog dialog(parent, trend);
    return dialog.Execute() == IDOK;
}

bool TEditingDialogRunner::RunXYPlotDialog(owl::TWindow* parent, TXYPlot& plot)
{
    TXYPlotDialog dialog(parent, plot);
    return dialog.Execute() == IDOK;
}

void TEditingDialogRunner::RunAttributeReportDialog(owl::TWindow* parent, const TChosen& selection)
{
    TViewDADialog dialog(parent, &selection);
    dialog.Execute();
}
