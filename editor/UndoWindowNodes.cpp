/*
 * Reverses and repeats changes to whole draw windows in two ways. For a window made, copied,
 * deleted, opened or closed, the record keeps the command and window pointers, and Undo and Redo
 * pass opposite directions to one shared step, Apply or ShowAll. For properties and the grid, the
 * record copies the state in use, installs the stored one and keeps the copy, so the same code
 * serves both ways as long as Undo and Redo alternate.
 */
#include "editor/UndoWindowNodes.h"

#include "editor/ConDrawWindow.h"
#include "editor/EditorFrame.h"
#include "editor/WindowRemoval.h"
#include "foundation/system/MainFrame.h"
#include "graphics/model/GraphSpace.h"
#include "graphics/model/MMIPoint.h"
#include "owl/Except.h"
#include "project/Drawings.h"
#include "project/MMIProject.h"
#include "project/WindowProperties.h"
#include "resources/app/MenuCommandIds.h"

#include <windows.h>

#include <new>
#include <utility>

namespace {

// A copy the record keeps; any lack of memory is the kit's out-of-memory
// failure.
template <class TMake>
auto CopyFor(TMake make)
{
    try {
        return make();
    } catch (const std::bad_alloc&) {
        throw owl::TXOutOfMemory();
    }
}

std::unique_ptr<TWindowProperties> CopyOf(const TWindowProperties& properties)
{
    return CopyFor([&] { return std::unique_ptr<TWindowProperties>(properties.Clone(1)); });
}

std::unique_ptr<TMMIPoint> CopyOf(const TMMIPoint& point)
{
    return CopyFor([&] { return std::unique_ptr<TMMIPoint>(point.Clone()); });
}

// The first of the project's open windows becomes the active one, or none.
void ActivateFirstOpenWindow()
{
    TEditorFrame* frame = EditorFrame();
    if (frame == nullptr || CurrentProject == nullptr)
        return;
    const TMMIDrawWindow* first = CurrentProject->OpenWindows->First();
    // The id -1 stands for no window, passed when the project has no open one.
    frame->ActivateDrawWindow(0, first != nullptr ? first->GetWindowId() : -1);
}

} // namespace

UndoWindowStateNode::UndoWindowStateNode(TConDrawWindow* window, int command, const char* name)
    : UndoNode(1, name), Window(window), Command(command)
{
    // Only a properties record needs stored state; for the other commands StoredProperties stays
    // null and WindowId stays -1.
    if (command != CM_WINDOW_PROPERTIES)
        return;
    StoredProperties = CopyOf(*window->GetProperties());
    WindowId = window->GetWindowId();
}

UndoWindowStateNode::~UndoWindowStateNode() = default;

// For CM_NEW_WINDOW the test gives true, so Undo removes the window; for CM_DELETE_WINDOW it gives
// false, so Undo restores it. Redo tests the opposite.
void UndoWindowStateNode::Undo() { Apply(Command != CM_DELETE_WINDOW); }

void UndoWindowStateNode::Redo() { Apply(Command == CM_DELETE_WINDOW); }

void UndoWindowStateNode::Apply(bool remove)
{
    if (Command == CM_WINDOW_PROPERTIES)
        SwapProperties();
    else if (remove)
        RemoveDrawWindow(*Window);
    else
        RestoreDrawWindow(*Window);
}

// The copy comes first: when it fails, nothing has changed.
void UndoWindowStateNode::SwapProperties()
{
    if (CurrentProject == nullptr || StoredProperties == nullptr)
        return;
    // The window is looked up afresh by id rather than through the stored pointer, which is then
    // updated to the window found. The cast also gives null for a drawing that is not a
    // TConDrawWindow.
    auto* window = dynamic_cast<TConDrawWindow*>(CurrentProject->Drawings->FindById(WindowId));
    if (window == nullptr)
        return;
    Window = window;
    std::unique_ptr<TWindowProperties> current = CopyOf(*window->GetProperties());
    // The move hands the stored properties over and leaves the member empty, so the copy taken
    // above must refill it for the next swap.
    window->ApplyProperties(nullptr, std::move(StoredProperties));
    StoredProperties = std::move(current);
    if (const HWND frame = MainFrameHandle())
        RedrawWindow(frame, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

UndoOpenCloseNode::UndoOpenCloseNode(const std::vector<TConDrawWindow*>& windows, int command,
                                     const char* name)
    : UndoNode(1, name), Windows(CopyFor([&] { return windows; })), Command(command)
{}

UndoOpenCloseNode::~UndoOpenCloseNode() = default;

void UndoOpenCloseNode::Undo() { ShowAll(Command == CM_OPEN_WINDOW ? SW_HIDE : SW_RESTORE); }

void UndoOpenCloseNode::Redo() { ShowAll(Command == CM_OPEN_WINDOW ? SW_RESTORE : SW_HIDE); }

void UndoOpenCloseNode::ShowAll(int cmdShow)
{
    for (TConDrawWindow* window : Windows)
        window->ShowDrawWindow(cmdShow);
    // Runs once, after the whole list has been shown or hidden, so the choice is not made halfway
    // through.
    ActivateFirstOpenWindow();
}

UndoConfigureGridNode::UndoConfigureGridNode(TConDrawWindow* window,
                                             std::unique_ptr<TMMIPoint> formerSpacing,
                                             int formerShowGrid, int formerSnap, const char* name)
    : UndoNode(1, name), Window(window), StoredSpacing(std::move(formerSpacing)),
      StoredShowGrid(formerShowGrid), StoredSnap(formerSnap)
{}

UndoConfigureGridNode::~UndoConfigureGridNode() = default;

// With the grid shown (1) and 0 stored, one call leaves the window at 0 and the record at 1; the
// next call turns both back. The three current values must be read before the setters overwrite
// them.
void UndoConfigureGridNode::Undo()
{
    std::unique_ptr<TMMIPoint> current = CopyOf(Window->GetGraphSpace()->GetGrid());
    const int showGrid = Window->ShowsGrid();
    const int snap = Window->SnapsToGrid();
    Window->SetModified();
    Window->GetGraphSpace()->SetGrid(StoredSpacing.get());
    Window->SetShowGrid(StoredShowGrid);
    Window->SetSnapToGrid(StoredSnap);
    Window->InvalidateAll();
    // This assignment frees the point that SetGrid was given, so it has to follow that call.
    StoredSpacing = std::move(current);
    StoredShowGrid = showGrid;
    StoredSnap = snap;
}
