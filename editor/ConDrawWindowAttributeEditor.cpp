// The draw window's editor of one graphic's dynamic attributes, and the
// configuration dialogs of the controls and alarm windows that keep their
// settings in themselves rather than in an attribute container.

#include "alarms/AlarmWindow.h"
#include "controls/DACombo.h"
#include "controls/DAPIDButton.h"
#include "controls/Table.h"
#include "dynattr/DynObjInterface.h"
#include "editor/ConDrawWindow.h"
#include "editor/ConfigurationSteps.h"
#include "editor/EditingDialogs.h"
#include "editor/EditorFrame.h"
#include "editor/PortBinding.h"
#include "foundation/ui/MessageBox.h"
#include "graphics/model/Graphic.h"
#include "project/MMIProject.h"
#include "resources/editor/AttributeClipboardStringIds.h"
#include "shapes/Chosen.h"
#include "trends/SuperTrend.h"
#include "trends/SuperTrendLogFiles.h"
#include "trends/SuperTrendMgr.h"
#include "trends/Trend.h"
#include "trends/XYPlot.h"

#include <memory>
#include <utility>

namespace {

// The step both the attribute editor and the control dialogs record.
const char* const EditAttributesLabel = "Edit Dynamic Attributes";

// A change of the record format takes effect with the log files chosen for
// it converted into the new format, all or none; when they cannot be, the
// working copy keeps the format they are in. converted receives the files
// converted, their format and contents, for the undo step.
void TakeChosenLogs(const TSuperTrend& shown, TSuperTrend& working,
                    const TSuperTrendLogSet& chosen, TSuperTrendLogSet& converted)
{
    const bool toText = working.GetSaveAsText() != 0;
    if (toText == (shown.GetSaveAsText() != 0) || chosen.AsText != toText || chosen.Paths.empty())
        return;
    TSuperTrendLogSet logs{chosen.Paths, !toText, {}};
    if (ConvertSuperTrendLogs(working, logs, toText))
        converted = std::move(logs);
    else
        working.SetSaveAsText(shown.GetSaveAsText());
}

// A configured chart repaints in full on the window's port.
void InvalidateOnWindow(TConDrawWindow& window, TGraphic& graphic)
{
    const TWindowPortBinding binding(window);
    if (TPort* port = binding.GetPort())
        graphic.Invalidate(port);
}

} // namespace

void TConDrawWindow::EditSelectionDynamicAttributes()
{
    const int count = GetSelectionCount();
    if (count > 1) {
        ShowMessageBoxIds(Handle, IDS_ONE_GRAPHIC_AT_A_TIME, IDS_EDIT_ATTRIBUTES_ABORTED,
                          MB_ICONEXCLAMATION);
    } else if (count == 1) {
        TGraphic& graphic = *Selection->At(0);
        const bool edited = graphic.AcceptsDynamicAttributes() != 0 ? EditGraphicAttributes(graphic)
                                                                    : ConfigureControl(graphic);
        if (!edited)
            return;
    }
    UpdateTagToolTips(Selection.get());
}

void TConDrawWindow::DropLastStep()
{
    if (TEditorFrame* frame = EditorFrame())
        frame->DropLastUndo();
}

// A switch to the other dialog confirms the edit like OK, sets the
// project's option and opens the editor afresh under the same undo step.
bool TConDrawWindow::EditGraphicAttributes(TGraphic& graphic)
{
    if (graphic.IsA() == TypeId::TPicture && graphic.IsPrimaryGraphic() == 0) {
        ShowMessageBoxIds(Handle, IDS_GROUP_PRIMARY_GRAPHICS_ONLY, IDS_EDIT_ATTRIBUTES_ABORTED,
                          MB_ICONEXCLAMATION);
        return true;
    }
    TEditorFrame* frame = EditorFrame();
    if (frame != nullptr && !frame->RecordDynamicAttrUndo(this, &graphic))
        return false;
    bool applied = false;
    TAttrDialogEnd end = RunAttributeDialog(graphic, applied);
    while (end == TAttrDialogEnd::UseOlderDialogs || end == TAttrDialogEnd::UseNewerDialogs) {
        if (CurrentProject != nullptr)
            CurrentProject->SetDAEditorStyle(end == TAttrDialogEnd::UseOlderDialogs ? 1 : 0);
        end = RunAttributeDialog(graphic, applied);
    }
    if (!applied)
        DropLastStep();
    return applied || end == TAttrDialogEnd::Cancel;
}

TAttrDialogEnd TConDrawWindow::RunAttributeDialog(TGraphic& graphic, bool& applied)
{
    const TDynObjInterface* held = graphic.GetInterface();
    std::unique_ptr<TDynObjInterface> working(held != nullptr ? held->Clone()
                                                              : new TDynObjInterface);
    // A graphic without attributes is compared with an empty container.
    const std::unique_ptr<TDynObjInterface> empty(held == nullptr ? new TDynObjInterface : nullptr);
    const TDynAttrValues before = TDynAttrValues::Of(graphic);
    TDynAttrValues values = before;
    TEditingDialogs* dialogs = EditingDialogs();
    const TAttrDialogEnd end = dialogs != nullptr
        ? dialogs->RunDynamicAttributesDialog(*this, graphic, values, *working)
        : TAttrDialogEnd::Cancel;
    if (end == TAttrDialogEnd::Cancel) {
        // An editor that previews colours on the graphic has kept its own,
        // and a group its members'.
        if (graphic.GetSubstituteFillColor() != nullptr) {
            graphic.RestoreFillColor();
            const TWindowPortBinding binding(*this);
            graphic.Invalidate(binding.GetPort());
        }
        return end;
    }
    const TDynObjInterface* reference = empty != nullptr ? empty.get() : graphic.GetInterface();
    if (reference != nullptr && working->IsSameAs(*reference) && values == before)
        return end;
    graphic.AdoptInterface(std::move(working));
    values.ApplyTo(graphic);
    SetModified();
    applied = true;
    return end;
}

bool TConDrawWindow::ConfigureControl(TGraphic& graphic)
{
    TEditingDialogs* dialogs = EditingDialogs();
    switch (graphic.IsA()) {
        case TypeId::TDACombo:
            return ConfigureClone(
                static_cast<TDACombo&>(graphic), EditStep(),
                [&](TDACombo& working) {
                    return dialogs != nullptr && dialogs->RunComboDialog(this, working);
                },
                [](TDACombo& combo, const TDACombo& working) { combo.CopyFrom(working); });
        case TypeId::TDAPIDButton:
            return ConfigureClone(
                static_cast<TDAPIDButton&>(graphic), EditStep(),
                [&](TDAPIDButton& working) {
                    return dialogs != nullptr && dialogs->RunPIDButtonDialog(this, working);
                },
                [](TDAPIDButton& button, const TDAPIDButton& working) {
                    button.CopyFrom(working);
                });
        case TypeId::TTable:
            return ConfigureClone(
                static_cast<TTable&>(graphic), {},
                [&](TTable& working) {
                    return dialogs != nullptr && dialogs->RunTableDialog(this, working);
                },
                [this](TTable& table, const TTable& working) {
                    table.Assign(working);
                    table.ResetListView();
                    table.CreateListView();
                    const TWindowPortBinding binding(*this);
                    if (TPort* port = binding.GetPort()) {
                        table.Invalidate(port);
                        table.Draw(port);
                    }
                });
        case TypeId::TAlarm:
            return ConfigureAlarm(static_cast<TAlarm&>(graphic));
        case TypeId::TSuperTrend:
            return ConfigureSuperTrend(static_cast<TSuperTrend&>(graphic));
        case TypeId::TTrend:
            return ConfigureClone(
                static_cast<TTrend&>(graphic), EditStep(),
                [&](TTrend& working) {
                    return dialogs != nullptr && dialogs->RunTrendDialog(this, working);
                },
                [this](TTrend& trend, const TTrend& working) {
                    trend.CopyFrom(&working);
                    InvalidateOnWindow(*this, trend);
                });
        case TypeId::TXYPlot:
            return ConfigureClone(
                static_cast<TXYPlot&>(graphic), EditStep(),
                [&](TXYPlot& working) {
                    return dialogs != nullptr && dialogs->RunXYPlotDialog(this, working);
                },
                [this](TXYPlot& plot, const TXYPlot& working) {
                    plot.CopyFrom(&working);
                    InvalidateOnWindow(*this, plot);
                });
        default:
            // Any other graphic that takes no attributes opens nothing.
            return true;
    }
}

// The copy takes the widths the user gave the list view's columns. A
// cancelled dialog leaves the window's list as it was, so the points that
// the dialog's Add and Delete linked or unlinked at once follow that list
// again.
bool TConDrawWindow::ConfigureAlarm(TAlarm& alarm)
{
    alarm.StoreColumnWidths();
    TEditingDialogs* dialogs = EditingDialogs();
    return ConfigureClone(
        alarm, EditStep(),
        [&](TAlarm& working) {
            if (dialogs != nullptr && dialogs->RunAlarmDialog(this, working))
                return true;
            ReconcileCancelledAlarmPoints(alarm, working);
            return false;
        },
        [this](TAlarm& shown, const TAlarm& working) {
            shown.Assign(&working);
            shown.DestroyControls();
            shown.CreateControls();
            const TWindowPortBinding binding(*this);
            if (TPort* port = binding.GetPort()) {
                shown.Invalidate(port);
                shown.Draw(port);
            }
        });
}

// The members take the installed corners before the toolbar is built anew,
// which resets the shown span to the normal one.
bool TConDrawWindow::ConfigureSuperTrend(TSuperTrend& trend)
{
    TEditingDialogs* dialogs = EditingDialogs();
    const auto converted = std::make_shared<TSuperTrendLogSet>();
    return ConfigureClone(
        trend,
        [this, &converted] {
            TEditorFrame* frame = EditorFrame();
            return frame == nullptr
                || frame->RecordSuperTrendChangeUndo(this, Selection.get(), EditAttributesLabel,
                                                     converted);
        },
        [&](TSuperTrend& working) {
            TSuperTrendLogSet chosen;
            if (dialogs == nullptr || !dialogs->RunSuperTrendSheet(*this, working, chosen))
                return false;
            TakeChosenLogs(trend, working, chosen, *converted);
            return true;
        },
        [this](TSuperTrend& shown, const TSuperTrend& working) {
            CopySuperTrendSettings(shown, working);
            shown.DestroyToolbar();
            for (int i = 0; i < shown.GetCount(); ++i)
                FitSuperTrendMember(*shown.At(i), shown);
            shown.CreateToolbar();
            const TWindowPortBinding binding(*this);
            if (TPort* port = binding.GetPort()) {
                shown.Invalidate(port);
                shown.Draw(port);
            }
        });
}

void TConDrawWindow::ShowEditedSuperTrendPosition(TSuperTrend& working)
{
    Selection->ExtendBounds(&working);
    ShowPositionInToolbox(nullptr, &working);
    InvalidateAll();
    EraseHandles();
    UpdateSelectionHandles();
    DrawHandles();
    SetModified();
}

std::function<bool()> TConDrawWindow::EditStep()
{
    return [this] { return RecordChange(EditAttributesLabel); };
}

template <class TControl, class TRun, class TApply>
bool TConDrawWindow::ConfigureClone(TControl& control, const std::function<bool()>& record,
                                    TRun run, TApply apply)
{
    const std::unique_ptr<TControl> working(static_cast<TControl*>(control.Clone()));
    const bool recorded = static_cast<bool>(record);
    if (recorded && !record())
        return false;
    if (!run(*working)) {
        if (recorded)
            DropLastStep();
        return true;
    }
    if (working->IsEqual(control)) {
        if (recorded)
            DropLastStep();
        return false;
    }
    apply(control, *working);
    SetModified();
    return true;
}
