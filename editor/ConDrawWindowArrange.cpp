// The draw window's operations on the selection as a whole: taking it out of
// the contents, grouping and ungrouping it, moving it in the z-order, its
// handles and the position shown in the tool palette.

#include "editor/ConDrawWindow.h"

#include "editor/EditorFrame.h"
#include "editor/GraphicControls.h"
#include "editor/PortBinding.h"
#include "graphics/model/MathRect.h"
#include "graphics/port/Port.h"
#include "shapes/Chosen.h"
#include "shapes/Picture.h"
#include "shapes/PictureWalk.h"
#include "shapes/Polymark.h"

#include <algorithm>
#include <memory>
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

void TConDrawWindow::MoveSelectionForward()
{
    MoveSelectionInZOrder(&TPicture::BringForward, false);
}

void TConDrawWindow::MoveSelectionBackward()
{
    MoveSelectionInZOrder(&TPicture::SendBackward, false);
}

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
