#include "editor/WindowRemoval.h"

#include "alarms/AlarmWindow.h"
#include "editor/ConDrawWindow.h"
#include "editor/ContentsReadHere.h"
#include "editor/EditorFrame.h"
#include "project/ConProject.h"
#include "project/Drawings.h"
#include "resources/app/MenuCommandIds.h"
#include "shapes/PictureWalk.h"

#include <windows.h>

namespace {

// Both steps need the configurator's project, whose set of deleted windows
// keeps the removed ones.
TConProject* Project() { return dynamic_cast<TConProject*>(CurrentProject); }

void DeactivateOpenWindows(const TMMIProject& project)
{
    const TSubDrawings& open = *project.OpenWindows;
    for (int index = 0; index < open.Count(); ++index)
        open.At(index)->SendMessage(WM_NCACTIVATE, FALSE);
}

// The window's own alarm windows, as it registers them when it loads.
void ForEachAlarmWindow(const TConDrawWindow& window, void (TAlarm::*step)() const)
{
    auto visit = [step](TGraphic* member) {
        if (const auto* alarm = OfType<TAlarm>(member, TypeId::TAlarm))
            (alarm->*step)();
    };
    VisitMembers(window.GetContents(), visit);
}

} // namespace

// The alarm points are unlinked before the window hides, which lets go of
// contents it may unload: they would have to be read again.
void RemoveDrawWindow(TConDrawWindow& window, TReadForRemoval read)
{
    TConProject* project = Project();
    if (project == nullptr)
        return;
    DeactivateOpenWindows(*project);
    TContentsReadHere contents(window);
    ForEachAlarmWindow(window, &TAlarm::UnlinkAlarmPoints);
    window.ShowDrawWindow(SW_HIDE);
    if (read == TReadForRemoval::Released)
        contents.Release();
    project->DeletedWindows->Add(&window);
    project->OpenWindows->Remove(&window);
    project->Drawings->Remove(&window);
    project->SetModified();
    if (TEditorFrame* frame = EditorFrame()) {
        frame->ClearActiveDrawWindow();
        const TMMIDrawWindow* first = project->Drawings->FirstVisible();
        frame->ActivateDrawWindow(0, first != nullptr ? first->GetWindowId() : -1);
    }
}

// The alarm points take the window's alarm windows back, or a save after
// the undo would lose the links its removal undid.
void RestoreDrawWindow(TConDrawWindow& window)
{
    TConProject* project = Project();
    if (project == nullptr)
        return;
    DeactivateOpenWindows(*project);
    window.ShowDrawWindow(SW_SHOW);
    project->Drawings->Add(&window);
    ForEachAlarmWindow(window, &TAlarm::LinkAlarmPoints);
    if (TEditorFrame* frame = EditorFrame())
        frame->ActivateDrawWindow(0, window.GetWindowId());
    project->DeletedWindows->Remove(&window);
    project->SetModified();
    if (const HWND handle = window.GetHandle()) {
        SetWindowPos(handle, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        SetFocus(handle);
    }
}

bool DeleteDrawWindows(const std::vector<TConDrawWindow*>& windows)
{
    TEditorFrame* frame = EditorFrame();
    if (windows.size() == 1 && frame != nullptr
        && !frame->RecordWindowStateUndo(windows.front(), CM_DELETE_WINDOW, "Delete Window"))
        return false;
    const TReadForRemoval read =
        windows.size() == 1 ? TReadForRemoval::Kept : TReadForRemoval::Released;
    for (TConDrawWindow* window : windows)
        RemoveDrawWindow(*window, read);
    return true;
}
