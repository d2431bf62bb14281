// The draw window's operations on the selection as a whole: taking it out of
// the contents, grouping and ungrouping it, moving it in the z-order,
// matching, aligning, spacing, snapping, flipping and rotating it, its
// handles and the position shown in the tool palette.

#include "editor/ConDrawWindow.h"

#include "editor/EditingDialogs.h"
#include "editor/EditorFrame.h"
#include "editor/GraphicControls.h"
#include "editor/PortBinding.h"
#include "graphics/label/MMILabel.h"
#include "graphics/model/GraphSpace.h"
#include "graphics/model/MathRect.h"
#include "graphics/port/Port.h"
#include "resources/app/MenuCommandIds.h"
#include "shapes/Chosen.h"
#include "shapes/Picture.h"
#include "shapes/PictureWalk.h"
#include "shapes/Polymark.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace {

// The cursor the window shows while graphics are taken out.
constexpr int DeleteCursor = 14;

} // namespace

void TConDrawWindow::DeleteSelection()
{
    if (Selection->GetCount() == 0)
        return;
    SetCursorId(DeleteCursor);
    TMathRect handleArea;
    Handles->GetBounds(handleArea);
    Handles->DeleteAll();
    TPicture* contents = GetContents();
    for (TGraphic* graphic : MembersOf(*Selection))
        ReleaseAndRemoveGraphic(graphic, contents);
    Selection->ForgetAll();
    SetModified();
    {
        const TWindowPortBinding binding(*this);
        if (TPort* port = binding.GetPort())
            port->InvalidateArea(&handleArea, 1);
    }
    ActivateInFrame(GetWindowId());
    ShowPositionInToolbox(nullptr, Selection.get());
    RecountHeldKinds();
}

void TConDrawWindow::GroupSelection()
{
    if (Selection->GetCount() == 0)
        return;
    TPicture* contents = GetContents();
    auto group = std::make_unique<TPicture>(1);
    const int place = contents->IndexOf(Selection->At(0));
    for (TGraphic* graphic : MembersOf(*Selection)) {
        contents->Remove(graphic);
        group->Add(graphic);
    }
    TPicture* added = group.release();
    contents->InsertAt(place, added);
    Selection->ForgetAll();
    Selection->Add(added);
    SetModified();
    ActivateInFrame(GetWindowId());
}

// A sub-picture is a group of another kind and is never taken apart.
void TConDrawWindow::UngroupSelection()
{
    if (Selection->GetCount() != 1 || Selection->At(0)->IsA() != TypeId::TPicture)
        return;
    auto* group = static_cast<TPicture*>(Selection->At(0));
    TPicture* contents = GetContents();
    SetModified();
    const int place = contents->IndexOf(group);
    contents->Remove(group);
    Selection->ForgetAll();
    for (int i = group->GetCount() - 1; i >= 0; --i) {
        TGraphic* member = group->At(i);
        contents->InsertAt(place, member);
        Selection->Add(member);
    }
    group->ForgetAll();
    ActivateInFrame(GetWindowId());
}

// The full moves walk the selection so that the moved graphics keep their
// order among themselves.
void TConDrawWindow::BringSelectionToFront()
{
    MoveSelectionInZOrder(&TPicture::BringToFront, false);
}

void TConDrawWindow::SendSelectionToBack() { MoveSelectionInZOrder(&TPicture::SendToBack, true); }

void TConDrawWindow::MoveSelectionInZOrder(void (TPicture::*move)(TGraphic*), bool lastToFirst)
{
    if (Selection->GetCount() == 0)
        return;
    TPicture* contents = GetContents();
    std::vector<TGraphic*> selected = MembersOf(*Selection);
    if (lastToFirst)
        std::reverse(selected.begin(), selected.end());
    for (TGraphic* graphic : selected)
        (contents->*move)(graphic);
    SetModified();
    InvalidateSelection();
}

void TConDrawWindow::MoveSelectionForward() { StepSelectionInZOrder(1); }

void TConDrawWindow::MoveSelectionBackward() { StepSelectionInZOrder(-1); }

// The graphics are taken from the end they move toward: walking from the
// other end, a graphic would step over its selected neighbour, which then
// steps back over it. A graphic never passes a selected graphic that could
// not move, so a selected block at the end stays as it is.
void TConDrawWindow::StepSelectionInZOrder(int step)
{
    if (Selection->GetCount() == 0)
        return;
    TPicture* contents = GetContents();
    std::vector<TGraphic*> selected = MembersOf(*Selection);
    auto place = [contents](const TGraphic* graphic) { return contents->IndexOf(graphic); };
    std::sort(selected.begin(), selected.end(), [&place, step](TGraphic* a, TGraphic* b) {
        return step > 0 ? place(a) > place(b) : place(a) < place(b);
    });
    // The place the next graphic may reach at most (forward) or at least.
    int limit = step > 0 ? contents->GetCount() - 1 : 0;
    for (TGraphic* graphic : selected) {
        const int from = place(graphic);
        if (from < 0)
            continue;
        if (from != limit) {
            contents->RemoveAt(from);
            contents->InsertAt(from + step, graphic);
        }
        limit = place(graphic) - step;
    }
    SetModified();
    InvalidateSelection();
}

void TConDrawWindow::InvalidateSelection()
{
    const TWindowPortBinding binding(*this);
    Selection->Invalidate(binding.GetPort());
}

// An empty group would still put handles round its empty rectangle.
void TConDrawWindow::UpdateSelectionHandles()
{
    Handles->DeleteAll();
    if (Selection->GetCount() > 0)
        Selection->BuildSelectionHandles(Handles.get());
}

void TConDrawWindow::ClearSelection()
{
    EraseHandles();
    Selection->ForgetAll();
}

void TConDrawWindow::HighlightGraphic(TGraphic& graphic)
{
    if (!IsShownNormal())
        ShowDrawWindow(SW_SHOW);
    BringWindowToTop(GetHandle());
    if (graphic.GetTypeId() == TypeId::TMMILabel)
        static_cast<TMMILabel&>(graphic).MeasureOnDisplay(GetGraphSpace());
    SelectOnly(&graphic);
    ShowPositionInToolbox(nullptr, &graphic);
    UpdateSelectionHandles();
    InvalidateAll();
}

void TConDrawWindow::LeaveHighlight()
{
    ClearSelection();
    ShowPositionInToolbox(nullptr, nullptr);
    InvalidateAll();
    ShowDrawWindow(SW_HIDE);
}

void TConDrawWindow::ShowPositionInToolbox(const TMMIPoint* point, TGraphic* graphic)
{
    TEditorFrame* frame = EditorFrame();
    if (frame == nullptr || !frame->IsToolPaletteVisible())
        return;
    if (graphic == Selection.get() && Selection->GetCount() <= 1)
        graphic = Selection->At(0);
    if (point != nullptr)
        frame->ShowPalettePosition(point->X, point->Y);
    else if (graphic != nullptr)
        frame->ShowPalettePosition(graphic->Left(), graphic->Top());
    if (graphic != nullptr)
        frame->ShowPaletteSize(graphic->Right() - graphic->Left(),
                               graphic->Bottom() - graphic->Top());
    else
        frame->ClearPaletteSize();
}

// The common frame of the size, align, grid, spacing and flip operations:
// the old and the new handles' areas are repainted, the window is modified
// and the palette shows the selection.
template <class Operation>
void TConDrawWindow::ArrangeSelection(Operation operation)
{
    if (Selection->GetCount() == 0)
        return;
    const TWindowPortBinding binding(*this);
    TPort* port = binding.GetPort();
    InvalidateHandleArea(port);
    operation();
    SetModified();
    UpdateSelectionHandles();
    InvalidateHandleArea(port);
    ShowPositionInToolbox(nullptr, Selection.get());
}

void TConDrawWindow::InvalidateHandleArea(TPort* port)
{
    TMathRect area;
    Handles->GetBounds(area);
    if (port != nullptr && Handles->GetCount() > 0)
        port->InvalidateArea(&area, 1);
}

void TConDrawWindow::MatchSelectionSize(int command)
{
    static const struct {
        int Command;
        void (TPicture::*Match)();
    } matches[] = {
        {CM_GROW_TO_LARGEST_HEIGHT, &TPicture::MatchHeightsToTallest},
        {CM_GROW_TO_LARGEST_WIDTH, &TPicture::MatchWidthsToWidest},
        {CM_SHRINK_TO_SMALLEST_HEIGHT, &TPicture::MatchHeightsToShortest},
        {CM_SHRINK_TO_SMALLEST_WIDTH, &TPicture::MatchWidthsToNarrowest},
    };
    for (const auto& match : matches)
        if (match.Command == command)
            ArrangeSelection([this, &match] { (Selection.get()->*match.Match)(); });
}

void TConDrawWindow::AlignSelection(int command)
{
    static const struct {
        int Command;
        void (TPicture::*Align)();
    } alignments[] = {
        {CM_ALIGN_LEFT, &TPicture::AlignLefts},
        {CM_ALIGN_CENTER, &TPicture::AlignHorizontalCenters},
        {CM_ALIGN_RIGHT, &TPicture::AlignRights},
        {CM_ALIGN_TOP, &TPicture::AlignTops},
        {CM_ALIGN_MIDDLE, &TPicture::AlignVerticalCenters},
        {CM_ALIGN_BOTTOM, &TPicture::AlignBottoms},
    };
    for (const auto& alignment : alignments)
        if (alignment.Command == command)
            ArrangeSelection([this, &alignment] { (Selection.get()->*alignment.Align)(); });
}

void TConDrawWindow::AlignSelectionToGrid()
{
    ArrangeSelection([this] {
        Selection->SnapToGrid(GetGraphSpace());
        GetContents()->RecalcBounds();
    });
}

void TConDrawWindow::SpaceSelectionEvenly(int horizontally)
{
    ArrangeSelection([this, horizontally] {
        if (horizontally != 0)
            Selection->SpaceEvenlyHorizontally();
        else
            Selection->SpaceEvenlyVertically();
    });
}

// A flip is recorded here, before it changes anything; a refused record
// leaves everything as it was. A rotation records its own step through the
// selection. A cancelled rotation still goes through the common frame,
// which marks the window modified. The dialog comes before the common
// frame, so that a selection emptied under it (a tool chosen meanwhile)
// reaches the frame empty: nothing turns, no step is recorded and the
// window is left as it was.
void TConDrawWindow::FlipRotateSelection(int command)
{
    if (Selection->GetCount() == 0)
        return;
    if (command == CM_FLIP_HORIZONTAL || command == CM_FLIP_VERTICAL) {
        const bool horizontal = command == CM_FLIP_HORIZONTAL;
        TEditorFrame* frame = EditorFrame();
        if (frame != nullptr
            && !frame->RecordAttributeChangeUndo(
                this, Selection.get(), 1, horizontal ? "Flip Horizontal" : "Flip Vertical", 1))
            return;
        ArrangeSelection([this, horizontal] {
            if (horizontal)
                Selection->FlipHorizontalAbout(nullptr);
            else
                Selection->FlipVerticalAbout(nullptr);
        });
    } else if (command == CM_ROTATE_CLOCKWISE) {
        const std::optional<TRotateChoice> choice = AskRotation();
        ArrangeSelection([this, &choice] {
            if (choice)
                RotateSelection(*choice);
        });
        if (choice)
            InvalidateAll();
    } else {
        return;
    }
    if (Handle != nullptr)
        UpdateWindow(Handle);
}

// The rotate dialog starts at a single graphic's angle, else at 0; none
// when it is cancelled.
std::optional<TRotateChoice> TConDrawWindow::AskRotation()
{
    const int start = Selection->GetCount() == 1 ? Selection->At(0)->GetAngle() : 0;
    TRotateChoice choice;
    TEditingDialogs* dialogs = EditingDialogs();
    if (dialogs == nullptr || !dialogs->RunRotateDialog(this, Selection.get(), start, choice))
        return std::nullopt;
    return choice;
}

// The selection turns by the angle chosen, about its centre or each
// graphic about its own.
void TConDrawWindow::RotateSelection(const TRotateChoice& choice)
{
    TMMIPoint centre;
    Selection->GetCenter(centre);
    EraseHandles();
    const TWindowPortBinding binding(*this);
    Selection->RotateSelection(GetContents(), choice.Degrees, binding.GetPort(),
                               choice.AroundCentre ? &centre : nullptr);
    if (TPort* port = binding.GetPort())
        Selection->Draw(port);
}
