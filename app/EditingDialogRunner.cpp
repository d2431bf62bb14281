/*
 * Runs the editor's modal dialogs and hands their results back as plain answers or filled-in
 * choices. Most go through RunOverChosen, which watches the project, the window and its chosen
 * graphics while the dialog is up and turns the answer into a cancel if they did not last. Each
 * dialog is built and executed inside the callable passed to it, so the dialog object is already
 * destroyed when that check is made. The engine choice and the attribute report run directly,
 * without the check.
 */
#include "app/EditingDialogRunner.h"

#include "app/ConMainWindow.h"
#include "app/KeptAcrossDialog.h"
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

// The answer type comes from both the cancelled value and the callable's result. For example, if
// the last step is A, the dialog records B and C, and a chosen graphic is gone afterwards, B and C
// are undone and the cancelled value is returned even though the user pressed OK.
template <class TRun, class TAnswer>
TAnswer TEditingDialogRunner::RunOverChosen(owl::TWindow* window, TAnswer cancelled, TRun run)
{
    TKeptAcrossDialog kept(Frame);
    // A parent that is not a draw window has no chosen graphics to register.
    if (const auto* drawWindow = dynamic_cast<const TConDrawWindow*>(window))
        kept.ChosenIn(*drawWindow);
    // Must be read before the dialog runs, as it marks where the steps recorded meanwhile begin.
    const UndoNode* before = Frame.LastUndoStep();
    const TAnswer answer = run();
    if (kept.StillValid())
        return answer;
    // The marker belongs to the history of the project that was open before the dialog, so it is
    // used only while that project is still open.
    if (kept.ProjectStillOpen())
        Frame.UndoStepsAfter(before);
    return cancelled;
}

// The dialog gets pointers to the caller's four fields, so the choices count only when the result
// is true.
bool TEditingDialogRunner::RunSizeDialog(owl::TWindow* parent, TSizeChoices& choices)
{
    return RunOverChosen(parent, false, [&] {
        TSizeDialog dialog(parent, &choices.WidthMode, &choices.HeightMode, &choices.Width,
                           &choices.Height);
        return dialog.Execute() == IDOK;
    });
}

bool TEditingDialogRunner::RunRotateDialog(owl::TWindow* parent, const TChosen* selection,
                                           int degrees, TRotateChoice& choice)
{
    return RunOverChosen(parent, false, [&] {
        TRotateDialog dialog(parent, selection, degrees);
        if (dialog.Execute() != IDOK)
            return false;
        // Written before RunOverChosen checks the graphics, so the caller can get false with the
        // choice already filled in.
        choice.Degrees = dialog.GetDegrees();
        choice.AroundCentre = dialog.GetMode() == RotateAroundCenter;
        return true;
    });
}

// The choice is written only after OK with an engine picked; otherwise it keeps its old contents.
// It receives the engine's id and name, not the controller itself.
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

// A mode other than Merge is treated as Paste. As with the rotate dialog, the target may have been
// set although the result is false.
bool TEditingDialogRunner::ChoosePermissionTarget(owl::TWindow* parent, int selectionCount,
                                                  int windowCount, int mode, int& target)
{
    return RunOverChosen(parent, false, [&] {
        TPasteSecurityDialog dialog(parent, selectionCount, windowCount,
                                    mode == TPasteSecurityDialog::Merge
                                        ? TPasteSecurityDialog::Merge
                                        : TPasteSecurityDialog::Paste);
        if (dialog.Execute() != IDOK)
            return false;
        target = dialog.GetTarget();
        return true;
    });
}

// Cancelled is an enumerator here instead of false, so a lost graphic looks to the caller like the
// user's own Cancel.
TAttrDialogEnd TEditingDialogRunner::RunDynamicAttributesDialog(TConDrawWindow& window,
                                                                TGraphic& graphic,
                                                                TDynAttrValues& values,
                                                                TDynObjInterface& working)
{
    return RunOverChosen(&window, TAttrDialogEnd::Cancel,
                         [&] { return RunAttributeDialog(window, graphic, values, working); });
}

bool TEditingDialogRunner::RunComboDialog(owl::TWindow* parent, TDACombo& combo)
{
    return RunOverChosen(parent, false,
                         [&] { return TDlgDACombo(parent, combo).Execute() == IDOK; });
}

bool TEditingDialogRunner::RunPIDButtonDialog(owl::TWindow* parent, TDAPIDButton& button)
{
    return RunOverChosen(parent, false,
                         [&] { return TDlgDAPIDBtn(parent, button).Execute() == IDOK; });
}

bool TEditingDialogRunner::RunTableDialog(owl::TWindow* parent, TTable& table)
{
    return RunOverChosen(parent, false,
                         [&] { return TTableDialog(parent, table).Execute() == IDOK; });
}

bool TEditingDialogRunner::RunAlarmDialog(owl::TWindow* parent, TAlarm& alarm)
{
    return RunOverChosen(parent, false,
                         [&] { return TAlarmDialog(parent, alarm).Execute() == IDOK; });
}

bool TEditingDialogRunner::RunSuperTrendSheet(TConDrawWindow& window, TSuperTrend& working,
                                              TSuperTrendLogSet& chosenLogs)
{
    return RunOverChosen(&window, false, [&] {
        // The sheet reports the trend it shows through the callback, which lets the draw window
        // follow its position. The callback holds the window by reference and goes away with the
        // sheet at the end of this callable.
        TSuperTrendSheet sheet(
            &window, &working,
            [&window](TSuperTrend& shown) { window.ShowEditedSuperTrendPosition(shown); },
            &chosenLogs);
        return sheet.Execute() == IDOK;
    });
}

bool TEditingDialogRunner::RunTrendDialog(owl::TWindow* parent, TTrend& trend)
{
    return RunOverChosen(parent, false,
                         [&] { return TTrendDialog(parent, trend).Execute() == IDOK; });
}

bool TEditingDialogRunner::RunXYPlotDialog(owl::TWindow* parent, TXYPlot& plot)
{
    return RunOverChosen(parent, false,
                         [&] { return TXYPlotDialog(parent, plot).Execute() == IDOK; });
}

// The selection is only passed as const and the caller gets no answer, so the dialog's result is
// dropped.
void TEditingDialogRunner::RunAttributeReportDialog(owl::TWindow* parent, const TChosen& selection)
{
    TViewDADialog dialog(parent, &selection);
    dialog.Execute();
}
