// The main frame's Window menu: windows made, opened, closed, copied,
// deleted and reconfigured. A project window is one draw window in the
// project's window set whether it is shown or not; opening and closing show
// and hide it. Each command chooses its windows in a window dialog, records
// one undo step before it changes the project, and leaves the right window
// active in the frame.

#include "app/ConMainWindow.h"

#include "app/KeptAcrossDialog.h"
#include "dialogs/settings/WindowDeleteDialog.h"
#include "dialogs/settings/WindowOpenCloseDialogs.h"
#include "dialogs/settings/WindowPropDialog.h"
#include "editor/ConDrawWindow.h"
#include "editor/WindowBindingPasses.h"
#include "foundation/system/ResourceCounters.h"
#include "foundation/text/IdMgr.h"
#include "foundation/ui/MessageBox.h"
#include "owl/LongRun.h"
#include "project/ConProject.h"
#include "project/Drawings.h"
#include "project/WindowProperties.h"
#include "resources/app/MenuCommandIds.h"
#include "resources/app/WindowStringIds.h"
#include "shapes/Picture.h"

#include <memory>
#include <vector>

bool gWindowPropertiesCancelled = false;

namespace {

// Opening stops short of these, so that the system keeps enough for the
// windows already open.
constexpr DWORD WindowGdiObjectLimit = 9000;
constexpr ULONGLONG WindowFreeMemoryLimitMiB = 500;
// Between two windows opened, so that each paints before the next.
constexpr DWORD WindowOpenPause = 30;

int IsHiddenWindow(TMMIDrawWindow* window, void*) { return window->IsHidden() ? 1 : 0; }
int IsVisibleWindow(TMMIDrawWindow* window, void*) { return window->IsHidden() ? 0 : 1; }

std::vector<TConDrawWindow*> ConDrawWindowsOf(const TSubDrawings& set)
{
    std::vector<TConDrawWindow*> windows;
    for (int i = 0; i < set.Count(); ++i)
        if (auto* window = dynamic_cast<TConDrawWindow*>(set.At(i)))
            windows.push_back(window);
    return windows;
}

} // namespace

bool TConMainWindow::AllocateWindowId(TWindowProperties& properties)
{
    int id = 0;
    if (Project()->WindowIds->Allocate(id) == 0) {
        ShowMessageBoxIds(Handle, IDS_TOO_MANY_WINDOWS, IDS_NO_WINDOW_IDS_CAPTION,
                          MB_ICONEXCLAMATION);
        return false;
    }
    properties.WindowId = std::uint32_t(id);
    return true;
}

bool TConMainWindow::MayOpenAnotherWindow()
{
    const char* refusal = nullptr;
    if (ProcessGdiObjects() > WindowGdiObjectLimit)
        refusal = "GDI resource limit. Unable to open more windows";
    else if (AvailablePhysicalMemoryMiB() < WindowFreeMemoryLimitMiB)
        refusal = "Insufficient memory. Unable to open more windows";
    if (refusal == nullptr)
        return true;
    ShowMessageBox(Handle, refusal, "Daskel", MB_ICONINFORMATION);
    return false;
}

TConDrawWindow* TConMainWindow::ActiveWindowForCommand()
{
    if (ActiveDrawWindow == nullptr)
        ShowMessageBoxIds(Handle, IDS_NO_ACTIVE_WINDOW, IDS_WINDOW_PROPERTIES_CAPTION,
                          MB_ICONEXCLAMATION);
    return ActiveDrawWindow;
}

// A window whose record is refused gives its id back, so that no id is
// lost with it.
void TConMainWindow::CmNewWindow()
{
    TConProject* project = Project();
    if (project == nullptr)
        return;
    TWindowProperties properties;
    const TKeptAcrossDialog kept(*this);
    if (TWindowPropDialog(this, &properties, TWindowPropDialog::NewWindow, project->Drawings.get())
                .Execute()
            != IDOK
        || !kept.StillValid())
        return;
    if (!AllocateWindowId(properties))
        return;
    auto window = std::make_unique<TConDrawWindow>(this, &properties);
    window->SetModified();
    if (!RecordWindowStateUndo(window.get(), CM_NEW_WINDOW, "New Window")) {
        project->WindowIds->Release(int(properties.WindowId));
        return;
    }
    TConDrawWindow& shown = *window.release();
    shown.Create();
    project->Drawings->Add(&shown);
    project->SetModified();
    ActivateDrawWindow(0, shown.GetWindowId());
    shown.MarkContentsLoaded();
    // Shown as made: the password the dialog may have given it guards the
    // next opening, not this one.
    ::ShowWindow(shown.GetHandle(), SW_SHOW);
    project->UpdateOpenWindowOrder(&shown);
    shown.MarkStateChanged();
    ::UpdateWindow(shown.GetHandle());
    BringWindowToTop(shown.GetHandle());
}

void TConMainWindow::CmOpenWindow()
{
    TConProject* project = Project();
    if (project == nullptr)
        return;
    if (project->Drawings->FirstThat(IsHiddenWindow, nullptr) == nullptr) {
        ShowMessageBoxIds(Handle, IDS_NO_CLOSED_WINDOWS, IDS_OPEN_WINDOW_CAPTION,
                          MB_ICONEXCLAMATION);
        return;
    }
    TSubDrawings chosen;
    const TKeptAcrossDialog kept = TKeptAcrossDialog(*this).Windows(chosen);
    if (TWindowOpenDialog(this, project->Drawings.get(), &chosen).Execute() != IDOK
        || !kept.StillValid())
        return;
    const std::vector<TConDrawWindow*> windows = ConDrawWindowsOf(chosen);
    if (!RecordOpenCloseUndo(windows, CM_OPEN_WINDOW, "Open Window"))
        return;
    for (TConDrawWindow* window : windows) {
        if (!MayOpenAnotherWindow())
            break;
        window->ShowDrawWindow(SW_RESTORE);
        ::UpdateWindow(window->GetHandle());
        Sleep(WindowOpenPause);
    }
    if (TMMIDrawWindow* top = project->OpenWindows->First()) {
        ActivateDrawWindow(0, top->GetWindowId());
        project->SetModified();
    }
}

void TConMainWindow::CmCloseWindow()
{
    TConProject* project = Project();
    if (project == nullptr)
        return;
    if (project->Drawings->FirstThat(IsVisibleWindow, nullptr) == nullptr) {
        ShowMessageBoxIds(Handle, IDS_NO_OPEN_WINDOWS, IDS_CLOSE_WINDOW_CAPTION,
                          MB_ICONEXCLAMATION);
        return;
    }
    TSubDrawings chosen;
    const TKeptAcrossDialog kept = TKeptAcrossDialog(*this).Windows(chosen);
    if (TWindowCloseDialog(this, project->Drawings.get(), &chosen).Execute() != IDOK
        || !kept.StillValid())
        return;
    const std::vector<TConDrawWindow*> windows = ConDrawWindowsOf(chosen);
    if (!RecordOpenCloseUndo(windows, CM_CLOSE_WINDOW, "Close Window"))
        return;
    for (TConDrawWindow* window : windows)
        window->ShowDrawWindow(SW_HIDE);
    project->SetModified();
    const TMMIDrawWindow* top = project->OpenWindows->First();
    ActivateDrawWindow(0, top != nullptr ? top->GetWindowId() : -1);
}

// The copy holds clones of the active window's graphics, bound to the new
// window: its pictures too, which would otherwise still paint in the window
// they were copied from.
void TConMainWindow::CmCopyWindow()
{
    TConProject* project = Project();
    TConDrawWindow* source = project != nullptr ? ActiveWindowForCommand() : nullptr;
    if (source == nullptr)
        return;
    int withPassword = 1;
    if (source->GetProperties()->Password.Length() > 0
        && ShowMessageBox(Handle, "Do you want to copy the password for this window?",
                          "Copy Window", MB_YESNO | MB_ICONQUESTION)
            == IDNO)
        withPassword = 0;
    source->StoreProperties();
    const std::unique_ptr<TWindowProperties> copy(source->GetProperties()->Clone(withPassword));
    const TKeptAcrossDialog kept = TKeptAcrossDialog(*this).Window(source);
    if (TWindowPropDialog(this, copy.get(), TWindowPropDialog::CopyWindow, project->Drawings.get())
                .Execute()
            != IDOK
        || !kept.StillValid())
        return;
    if (!AllocateWindowId(*copy))
        return;
    auto window = std::make_unique<TConDrawWindow>(this, copy.get());
    window->SetModified();
    if (!RecordWindowStateUndo(window.get(), CM_COPY_WINDOW, "Copy Window")) {
        project->WindowIds->Release(int(copy->WindowId));
        return;
    }
    TConDrawWindow& made = *window.release();
    made.Create();
    made.SetContents(source->GetContents());
    made.MarkContentsLoaded();
    project->Drawings->Add(&made);
    project->SetModified();
    ActivateDrawWindow(0, made.GetWindowId());
    // Activation shows the window: the open windows list it as shown.
    project->UpdateOpenWindowOrder(&made);
    AttachContentsToWindow(made, TSuperTrendIds::New);
}

// The dialog deletes the chosen windows and records their step itself.
void TConMainWindow::CmDeleteWindow()
{
    TConProject* project = Project();
    if (project == nullptr || TWindowDeleteDialog(this).Execute() == IDCANCEL)
        return;
    ActiveDrawWindow = nullptr;
    const TMMIDrawWindow* first =
        project->Drawings->Count() > 0 ? project->Drawings->FirstVisible() : nullptr;
    ActivateDrawWindow(0, first != nullptr ? first->GetWindowId() : -1);
}

// A change of scroll bars makes the window anew, as a system window's scroll
// bars are fixed when it is made; the history goes, as its records name the
// old window.
void TConMainWindow::CmWindowProperties()
{
    gWindowPropertiesCancelled = false;
    TConProject* project = Project();
    TConDrawWindow* window = project != nullptr ? ActiveWindowForCommand() : nullptr;
    if (window == nullptr)
        return;
    window->StoreProperties();
    std::unique_ptr<TWindowProperties> copy(window->GetProperties()->Clone(1));
    const int formerWidth = copy->Width;
    const int formerHeight = copy->Height;
    const TKeptAcrossDialog kept = TKeptAcrossDialog(*this).Window(window);
    if (TWindowPropDialog(this, copy.get(), TWindowPropDialog::EditWindow, project->Drawings.get())
                .Execute()
            != IDOK
        || !kept.StillValid()) {
        gWindowPropertiesCancelled = true;
        return;
    }
    if (window->GetProperties()->IsEqual(*copy))
        return;
    window->SetModified();
    const bool rebuild = copy->ShowScrollBars != window->GetProperties()->ShowScrollBars;
    if (rebuild) {
        if (ShowMessageBoxTextId(Handle, IDS_SCROLL_BARS_CLEAR_UNDO, "Properties",
                                 MB_YESNO | MB_ICONQUESTION)
            == IDNO)
            return;
        ClearUndoHistory();
    } else if (!RecordWindowStateUndo(window, CM_WINDOW_PROPERTIES, "Window Properties")) {
        return;
    }
    // A window made anew scales its contents once the new window holds
    // them; this one keeps its contents at their size until then.
    const TWindowProperties* sizedFrom = rebuild ? copy.get() : nullptr;
    window->ApplyProperties(sizedFrom, std::move(copy));
    RedrawWindow(window->GetHandle(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
    if (rebuild)
        RebuildDrawWindow(*window, formerWidth, formerHeight);
}

void TConMainWindow::RebuildDrawWindow(TConDrawWindow& old, int formerWidth, int formerHeight)
{
    TConProject& project = *Project();
    auto* made = static_cast<TConDrawWindow*>(project.CreateDrawWindow(this, old.GetProperties()));
    made->TakeHeldKinds(old);
    made->SetModified();
    made->Create();
    made->SetContents(old.GetContents());
    made->MarkContentsLoaded();
    old.GetContents()->ForEach(&UnlinkAlarm, nullptr);
    AttachContentsToWindow(*made, TSuperTrendIds::Kept);

    project.OpenWindows->Remove(&old);
    project.Drawings->Remove(&old);
    delete &old;
    ActiveDrawWindow = made;
    project.Drawings->Add(made);
    project.UpdateOpenWindowOrder(made);
    project.SetModified();

    const TWindowProperties& properties = *made->GetProperties();
    if (properties.RescaleOnResize != 0 && formerWidth != 0 && formerHeight != 0) {
        const owl::TLongRun run;
        made->GetContents()->ScaleAll(static_cast<double>(properties.Width) / formerWidth,
                                      static_cast<double>(properties.Height) / formerHeight);
        ::UpdateWindow(made->GetHandle());
        made->InvalidateAll();
    }
    BringWindowToTop(made->GetHandle());
    made->SendMessage(WM_NCACTIVATE, TRUE);
}
