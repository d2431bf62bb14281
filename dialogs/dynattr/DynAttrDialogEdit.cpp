// TDynAttrDialog's Edit and Clear: a kind's editor on a copy of its
// attribute, the copy put into the working container on OK, and clearing
// one or all instances of a kind.

#include "dialogs/dynattr/DynAttrDialog.h"

#include "dialogs/dynattr/AttributeInstall.h"
#include "dialogs/dynattr/AttributeRows.h"
#include "dialogs/dynattr/DlgClearOneOrAll.h"
#include "dialogs/dynattr/KindEditors.h"
#include "dialogs/tags/TagSelectionModes.h"
#include "dynattr/AttrKinds.h"
#include "dynattr/DynObjInterface.h"
#include "dynattr/DynamicAttr.h"
#include "foundation/text/StringResource.h"
#include "graphics/model/Graphic.h"
#include "resources/dialogs/dynattr/DynAttrDialogIds.h"
#include "resources/dialogs/dynattr/GraphicDynamicAttributesDlgIds.h"

#include <optional>

namespace {

// The attributes of these kinds preview colours on the graphic itself.
bool PreviewsOnGraphic(int kind) { return kind == AlarmPointKind || kind == ContStatKind; }

// The result can be null when there is neither a held attribute nor a new one for the kind, so
// callers test it before opening an editor.
std::unique_ptr<TDynamicAttr> CloneOrNew(const TDynamicAttr* held, TAttrFamily family, int kind)
{
    return held != nullptr ? std::unique_ptr<TDynamicAttr>(held->Clone())
                           : NewKindAttribute(family, kind);
}

// The operator-edit flag, set while an operator-driven edit runs and
// cleared whichever way the edit ends.
class TOperatorEditFlag {
  public:
    TOperatorEditFlag() { WriteMode = true; }
    // Sets false rather than the earlier value, so two of these flags must not be nested.
    ~TOperatorEditFlag() { WriteMode = false; }
    // A copy's destructor would clear WriteMode while the edit is still running.
    TOperatorEditFlag(const TOperatorEditFlag&) = delete;
    TOperatorEditFlag& operator=(const TOperatorEditFlag&) = delete;
};

} // namespace

bool TDynAttrDialog::RunEditor(bool engine, int kind, TDynamicAttr& attr)
{
    return RunKindEditor(engine ? TAttrFamily::EngineDriven : TAttrFamily::OperatorDriven, kind,
                         attr, this, Graphic);
}

// Edit

void TDynAttrDialog::EditEngineAttribute()
{
    const int row = EngineList.GetNextSelected();
    if (row < 0 || Attributes == nullptr)
        return;
    const int kind = RowKind(EngineList.GetItemData(row));
    // The editor changes its attribute in place, so it gets a copy; Cancel drops the copy and
    // leaves the container as it was.
    std::unique_ptr<TDynamicAttr> copy =
        CloneOrNew(Attributes->GetEngineAttr(kind), TAttrFamily::EngineDriven, kind);
    if (!copy) {
        ShowKindWithoutEditor(TAttrFamily::EngineDriven, kind, this);
        FocusControl(IDOK);
        return;
    }
    const bool preview = PreviewsOnGraphic(kind) && Graphic != nullptr;
    // The fill has to be saved before the editor opens, because the editor may recolour the
    // graphic. Cancel brings the saved fill back, while OK keeps the new one.
    if (preview)
        Graphic->SaveFillColor();
    if (RunEditor(true, kind, *copy)) {
        // Clear passes over an attribute that is not enabled, so the copy is enabled before it
        // goes in.
        copy->Enable();
        InstallEngineAttribute(*Attributes, std::move(copy));
    } else if (preview) {
        Graphic->RestoreFillColor();
    }
    RefreshAttributeStates();
    FocusControl(IDOK);
}

void TDynAttrDialog::EditOperatorAttribute()
{
    const int row = OperatorList.GetNextSelected();
    if (row < 0 || Attributes == nullptr)
        return;
    // Lives until this method returns, which covers every early return inside EditOperatorRow.
    const TOperatorEditFlag flag;
    EditOperatorRow(row);
}

// Read and Clear shows a value in place of Text In, in the '#' of a text
// label: the user agrees to lose Text In first, and a label needs a '#'.
void TDynAttrDialog::EditOperatorRow(int row)
{
    const LPARAM data = OperatorList.GetItemData(row);
    const int kind = RowKind(data);
    // Only these kinds take an instance number from the row's data; the others use instance 0.
    const int instance =
        IsInstanceKind(kind) || kind == DownloadRecipeKind || kind == UploadRecipeKind
        ? RowInstance(data)
        : 0;
    const TDynamicAttr* held = Attributes->GetOperatorAttr(kind, instance);
    std::unique_ptr<TDynamicAttr> copy = CloneOrNew(held, TAttrFamily::OperatorDriven, kind);
    if (!copy) {
        ShowKindWithoutEditor(TAttrFamily::OperatorDriven, kind, this);
        RefreshAttributeStates();
        FocusControl(IDOK);
        return;
    }
    // ReadClearMayOpen only records that Text In has to go. The removal waits until the editor
    // ends with OK, so cancelling the editor keeps Text In.
    bool removeTextIn = false;
    if (kind == ReadClearKind
        && !ReadClearMayOpen(Handle, GetDlgItem(IDB_DA_OPERATOR_EDIT), *Attributes, Graphic,
                             removeTextIn))
        return;
    if (!RunEditor(false, kind, *copy)) {
        RefreshAttributeStates();
        FocusControl(IDOK);
        return;
    }
    copy->Enable();
    // Sliders have an installer of their own. For Read and Clear the middle test also performs the
    // removal: if it fails, the copy is dropped, and if it succeeds, control falls through to the
    // ordinary installation.
    if (kind == HorizontalSliderKind || kind == VerticalSliderKind)
        InstallSlider(*Attributes, std::move(copy));
    else if (removeTextIn && !RemoveTextInForReadClear(Handle, *Attributes))
        return;
    else
        Pane.InstallOperatorCopy({row, data, kind, instance}, instance > 0 && IsAvailableRow(row),
                                 std::move(copy));
    RefreshAttributeStates();
    FocusControl(IDOK);
}

// Recognises a placeholder row by its indent and its text, so the list must show this same string
// resource for such rows.
bool TDynAttrDialog::IsAvailableRow(int row) const
{
    LVITEMA item = {};
    item.mask = LVIF_INDENT;
    item.iItem = row;
    OperatorList.SendMessage(LVM_GETITEMA, 0, LPARAM(&item));
    return item.iIndent > 0
        && OperatorList.GetItemText(row, 0) == TStringResource(IDS_GDA_AVAILABLE).GetText();
}

// Clear

void TDynAttrDialog::ClearEngineAttribute()
{
    const int row = EngineList.GetNextSelected();
    if (row < 0 || Attributes == nullptr)
        return;
    const int kind = RowKind(EngineList.GetItemData(row));
    if (TDynamicAttr* attr = Attributes->GetEngineAttr(kind); IsEnabledAttribute(attr)) {
        // The order matters: disabling first lets the refresh find the attribute switched off
        // while the object still exists. After the deletion attr must not be used.
        attr->Disable();
        RefreshAttributeStates();
        Attributes->DeleteEngineAttr(kind);
    }
    FocusControl(IDOK);
}

// A kind with several instances asks, on its own row, whether the selected
// instance or all of them go; an instance row clears its instance alone.
void TDynAttrDialog::ClearOperatorAttribute()
{
    const std::optional<TAttributeListPane::TOperatorRow> selected = Pane.SelectedOperatorRow();
    if (!selected)
        return;
    const auto [row, data, kind, instance] = *selected;
    TDynamicAttr* attr = Pane.OperatorAttributeOf(data);
    if (!IsEnabledAttribute(attr)) {
        FocusControl(IDOK);
        return;
    }
    // With three instances, the kind's own row (instance 0) asks which to clear, while the row of
    // instance 2 skips the prompt and deletes instance 2 alone.
    if (Attributes->CountOperatorAttrs(kind) > 1) {
        int choice = DlgClearOneOrAll::ClearSelected;
        if (instance == 0) {
            DlgClearOneOrAll prompt(this);
            prompt.Execute();
            // The answer comes from GetChoice, not from Execute. A choice that is neither of the
            // two clears leaves everything as it was.
            choice = prompt.GetChoice();
        }
        if (choice == DlgClearOneOrAll::ClearAll) {
            ClearAllOfOperatorKind(kind);
            // The instance rows have lost their attributes, so the kind's row is collapsed if it
            // is in the list.
            if (const int kindRow = Pane.KindRowOf(kind); kindRow >= 0)
                Pane.Collapse(kindRow);
        } else if (choice == DlgClearOneOrAll::ClearSelected) {
            Attributes->DeleteOperatorAttr(kind, instance);
            // Lists the kind's instances again so that the rows match what is left in the
            // container.
            Pane.ReshowInstances(kind);
        } else {
            return;
        }
    } else {
        // At most one instance is left here, so it is addressed as instance 0.
        attr->Disable();
        Attributes->DeleteOperatorAttr(kind, 0);
        RemoveSliderPosition(*Attributes, kind);
    }
    RefreshAttributeStates();
    FocusControl(IDOK);
}

void TDynAttrDialog::ClearAllOfOperatorKind(int kind)
{
    // Works from the highest instance down, so a deletion cannot shift the number of one still to
    // come. A count of 3 deletes 2, then 1, and instance 0 after the loop; a count of 1 skips the
    // loop.
    for (int instance = Attributes->CountOperatorAttrs(kind) - 1; instance >= 1; --instance) {
        if (TDynamicAttr* extra = Attributes->GetOperatorAttr(kind, instance))
            extra->Disable();
        Attributes->DeleteOperatorAttr(kind, instance);
    }
    Attributes->DeleteOperatorAttr(kind, 0);
}
