// The main frame's Edit, arrange, flip and position commands: each is handed
// to the active draw window, with its undo step. A step that copies the
// selection as it was is made before the change, and the change is dropped
// when the recorder says not to go on; a step that must hold new graphics
// (paste, duplicate) or the group involved (group, ungroup) is made after.

#include "app/ConMainWindow.h"

#include "editor/ConDrawWindow.h"
#include "foundation/ui/WaitCursor.h"
#include "resources/app/MenuCommandIds.h"
#include "shapes/Chosen.h"
#include "shapes/Picture.h"
#include "shapes/SelectionUndo.h"

namespace {

// A selection step is always a group's start: one Undo takes it back.

// An arranging command recorded before its change: the z-order moves by
// their command, the others as a change of the selected graphics.
struct TArrangeStep {
    int Id;
    const char* Label;
    bool ByCommand;
    void (*Apply)(TConDrawWindow& window, int id);
};

void Align(TConDrawWindow& window, int id) { window.AlignSelection(id); }
void MatchSize(TConDrawWindow& window, int id) { window.MatchSelectionSize(id); }
void Space(TConDrawWindow& window, int id)
{
    window.SpaceSelectionEvenly(id - CM_SPACE_EVENLY_VERTICALLY);
}

// "Grow to Largest Hheight" is the label as the history has always shown it.
const TArrangeStep ArrangeSteps[] = {
    {CM_BRING_TO_FRONT, "Bring To Front", true,
     [](TConDrawWindow& window, int) { window.BringSelectionToFront(); }},
    {CM_SEND_TO_BACK, "Send To Back", true,
     [](TConDrawWindow& window, int) { window.SendSelectionToBack(); }},
    {CM_MOVE_FORWARD, "Move Forward", true,
     [](TConDrawWindow& window, int) { window.MoveSelectionForward(); }},
    {CM_MOVE_BACKWARD, "Move Backward", true,
     [](TConDrawWindow& window, int) { window.MoveSelectionBackward(); }},
    {CM_ALIGN_TO_GRID, "Align To Grid", false,
     [](TConDrawWindow& window, int) { window.AlignSelectionToGrid(); }},
    {CM_ALIGN_LEFT, "Align Left", false, Align},
    {CM_ALIGN_CENTER, "Align Center", false, Align},
    {CM_ALIGN_RIGHT, "Align Right", false, Align},
    {CM_ALIGN_TOP, "Align Top", false, Align},
    {CM_ALIGN_MIDDLE, "Align Middle", false, Align},
    {CM_ALIGN_BOTTOM, "Align Bottom", false, Align},
    {CM_GROW_TO_LARGEST_HEIGHT, "Grow to Largest Hheight", false, MatchSize},
    {CM_GROW_TO_LARGEST_WIDTH, "Grow to Largest Width", false, MatchSize},
    {CM_SHRINK_TO_SMALLEST_HEIGHT, "Shrink to Smallest Height", false, MatchSize},
    {CM_SHRINK_TO_SMALLEST_WIDTH, "Shrink to Smallest Width", false, MatchSize},
    {CM_SPACE_EVENLY_VERTICALLY, "Space Evenly Vertically", false, Space},
    {CM_SPACE_EVENLY_HORIZONTALLY, "Space Evenly Horizontally", false, Space},
};

const TArrangeStep* FindArrangeStep(int id)
{
    for (const TArrangeStep& step : ArrangeSteps)
        if (step.Id == id)
            return &step;
    return nullptr;
}

// The selection's first graphic when it is a group.
TPicture* FirstGroup(const TChosen& selection)
{
    return selection.GetCount() > 0 ? dynamic_cast<TPicture*>(selection.At(0)) : nullptr;
}

} // namespace

template <class TInsert>
void TConMainWindow::InsertIntoWindow(TConDrawWindow& window, const char* label, TInsert insert)
{
    const TWaitCursor wait;
    insert(window);
    RecordInsertUndo(&window, window.GetSelection(), UndoGroupStart, label);
}

void TConMainWindow::CmEditCommand(int id)
{
    if (id == CM_UNDO) {
        Undo();
        return;
    }
    TConDrawWindow* window = ActiveDrawWindow;
    if (window == nullptr)
        return;
    switch (id) {
        case CM_REDO:
            Redo();
            break;
        case CM_CUT:
        case CM_DELETE: {
            const TWaitCursor wait;
            if (!RecordDeleteUndo(window, window->GetSelection(), UndoGroupStart,
                                  id == CM_CUT ? "Cut" : "Delete"))
                return;
            if (id == CM_CUT)
                window->CutSelection();
            else
                window->DeleteSelection();
            ActivateDrawWindow(0, window->GetWindowId());
            break;
        }
        case CM_COPY: {
            const TWaitCursor wait;
            window->CopySelection();
            break;
        }
        case CM_PASTE:
            InsertIntoWindow(*window, "Paste", [](TConDrawWindow& w) { w.PasteClipboard(0); });
            break;
        case CM_EDIT_POINTS: {
            // A selection that is no polyshape starts no mode: its step goes.
            const TWaitCursor wait;
            if (!RecordAttributeChangeUndo(window, window->GetSelection(), UndoGroupStart,
                                           "Edit Points", UndoAsk))
                return;
            window->BeginEditPoints();
            if (!window->IsEditingPoints())
                DropLastUndo();
            break;
        }
        default:
            break;
    }
}

void TConMainWindow::CmDuplicate()
{
    if (ActiveDrawWindow != nullptr)
        InsertIntoWindow(*ActiveDrawWindow, "Duplicate",
                         [](TConDrawWindow& window) { window.DuplicateSelection(); });
}

// Group and Ungroup cannot be refused: they record after the change. The
// dissolved group goes to the record only when it really left the window,
// as the record then owns it.
void TConMainWindow::CmArrange(int id)
{
    TConDrawWindow* window = ActiveDrawWindow;
    if (window == nullptr)
        return;
    const TWaitCursor wait;
    TChosen* selection = window->GetSelection();
    if (id == CM_GROUP) {
        window->GroupSelection();
        RecordByCommandUndo(window, selection, id, UndoGroupStart, "Group", nullptr, UndoDoNotAsk);
        return;
    }
    if (id == CM_UNGROUP) {
        TPicture* group = FirstGroup(*selection);
        window->UngroupSelection();
        if (group != nullptr && window->GetContents()->IndexOf(group) >= 0)
            group = nullptr;
        RecordByCommandUndo(window, selection, id, UndoGroupStart, "UnGroup", group, UndoDoNotAsk);
        return;
    }
    const TArrangeStep* step = FindArrangeStep(id);
    if (step == nullptr)
        return;
    const bool goOn = step->ByCommand
        ? RecordByCommandUndo(window, selection, id, UndoGroupStart, step->Label, nullptr, UndoAsk)
        : RecordAttributeChangeUndo(window, selection, UndoGroupStart, step->Label, UndoAsk);
    if (goOn)
        step->Apply(*window, id);
}

// The flips and the rotation record their own steps.
void TConMainWindow::CmFlipRotate(int id)
{
    if (ActiveDrawWindow == nullptr)
        return;
    const TWaitCursor wait;
    ActiveDrawWindow->FlipRotateSelection(id);
}

void TConMainWindow::CmSelectAll()
{
    if (ActiveDrawWindow == nullptr)
        return;
    const TWaitCursor wait;
    ActiveDrawWindow->SelectAll();
}

// The tool command has switched to the Resize Tool already; the size
// dialog records "Resize" itself.
void TConMainWindow::CmResizeTool()
{
    if (ActiveDrawWindow != nullptr)
        ActiveDrawWindow->SizeSelectionByDialog();
}

void TConMainWindow::CmLockPosition()
{
    if (ActiveDrawWindow != nullptr)
        ActiveDrawWindow->LockSelectionPosition();
}

void TConMainWindow::CmUnlockPosition()
{
    if (ActiveDrawWindow != nullptr)
        ActiveDrawWindow->UnlockSelectionPosition();
}

// The arrow keys: one unit left, right, up or down; the window records
// "Move".
void TConMainWindow::CmMoveSelection(int id)
{
    if (ActiveDrawWindow == nullptr)
        return;
    static constexpr POINT Steps[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    const POINT step = Steps[id - CM_MOVE_LEFT];
    ActiveDrawWindow->MoveSelectionBy(step.x, step.y);
}
