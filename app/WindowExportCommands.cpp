// The main frame's window export and import. Export writes the active draw
// window to an ".ixw" file through the file-operation layer: a failure is
// told with the system's reason and leaves an existing file as it was.
// Import reads such a file into a new window of the project: the user maps
// the control engines its tags name onto the project's engines and must
// rename it through Window Properties. An import given up at any step
// leaves nothing behind: no window, no registration and no id taken.

#include "app/ConMainWindow.h"
#include "app/KeptAcrossDialog.h"

#include "dialogs/settings/ImportWindowControllerDlg.h"
#include "editor/ConDrawWindow.h"
#include "editor/UndoManager.h"
#include "editor/WindowBindingPasses.h"
#include "editor/WindowExport.h"
#include "foundation/system/SystemMessage.h"
#include "foundation/text/IdMgr.h"
#include "foundation/text/StringResource.h"
#include "foundation/text/VantikString.h"
#include "foundation/ui/MessageBox.h"
#include "foundation/ui/WaitCursor.h"
#include "project/ConProject.h"
#include "project/Drawings.h"
#include "project/ResourceText.h"
#include "project/WindowFiles.h"
#include "project/WindowProperties.h"
#include "resources/app/MenuCommandIds.h"
#include "resources/editor/WindowExportStringIds.h"
#include "resources/foundation/StringIds.h"
#include "shapes/Picture.h"
#include "trends/SuperTrend.h"
#include "trends/SuperTrendMgr.h"
#include "ui/FileDialogs.h"

#include <memory>
#include <string>
#include <vector>

namespace {

const char* const WindowExportCaption = "Export Window";
const char* const WindowImportTitle = "Import Window";
const wchar_t* const ImportedWindowName = L"Imported Window";

// The exported windows' filter, its '@' made NULs.
TStringResource ExportedWindowFilter()
{
    TStringResource filter(IDS_FILTER_EXPORTED_WINDOW);
    filter.ReplaceChar('@', '\0');
    return filter;
}

TVantikString ExportedWindowFolder()
{
    return TVantikString(CurrentProject != nullptr ? CurrentProject->GetFolder() : "");
}

// The window id an import has taken: released again unless the import
// keeps it.
class TImportedWindowId {
  public:
    explicit TImportedWindowId(TIdMgr& ids) : Ids(ids) {}
    ~TImportedWindowId()
    {
        if (Taken && !Kept)
            Ids.Release(Id);
    }
    TImportedWindowId(const TImportedWindowId&) = delete;
    TImportedWindowId& operator=(const TImportedWindowId&) = delete;

    bool Take()
    {
        Taken = Ids.Allocate(Id) != 0 && Ids.Reserve(Id) != 0;
        return Taken;
    }
    int Get() const { return Id; }
    void Keep() { Kept = true; }

  private:
    TIdMgr& Ids;
    int Id = -1;
    bool Taken = false;
    bool Kept = false;
};

// The imported window by its id: Window Properties may have made it anew
// (to change its scroll bars).
TConDrawWindow* ImportedWindow(const TConProject& project, int windowId)
{
    return dynamic_cast<TConDrawWindow*>(project.Drawings->FindById(windowId));
}

// An imported window given up after its graphics were attached: its alarm
// windows leave their alarm points (the project's alarm-window database
// loses them with the window), the SuperTrend manager its copies; the
// window leaves the project's sets and the frame, and is destroyed.
void DiscardImportedWindow(TConProject& project, TConDrawWindow* window)
{
    window->GetContents()->ForEach(&UnlinkAlarm, nullptr);
    if (TSuperTrendMgr* manager = GetSuperTrendMgr())
        manager->RemoveWindow(window->GetWindowId());
    project.OpenWindows->Remove(window);
    project.Drawings->Remove(window);
    delete window;
}

} // namespace

void TConMainWindow::CmExportWindow()
{
    TConDrawWindow* window = ActiveDrawWindow;
    if (window == nullptr) {
        ShowMessageBox(Handle, "No Window Selected", WindowExportCaption,
                       MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    TVantikString file(MAX_PATH);
    TVantikString folder = ExportedWindowFolder();
    const TKeptAcrossDialog kept = TKeptAcrossDialog(*this).Window(window);
    ShowSaveAsFileDialog(file, ExportedWindowFilter().GetText(), TVantikString("Export Window As"),
                         TStringResource(IDS_EXPORTED_WINDOW_EXTENSION), folder, Handle);
    if (!file.IsBlank() && kept.StillValid())
        WriteExportedWindow(window, file);
}

bool TConMainWindow::WriteExportedWindow(TConDrawWindow* window, const TVantikString& path)
{
    if (window == nullptr)
        return false;
    if (WriteExportedWindowFile(*window, path.GetText()))
        return true;
    const DWORD error = GetLastError();
    const std::string reason = error != ERROR_SUCCESS ? SystemMessageText(error) : "";
    ShowMessageBox(
        Handle,
        FormatStringResource(IDS_EXPORTED_WINDOW_NOT_WRITTEN, path.GetText(), reason.c_str())
            .c_str(),
        WindowExportCaption, MB_OK | MB_ICONEXCLAMATION);
    return false;
}

void TConMainWindow::CmImportWindow()
{
    TVantikString file(MAX_PATH);
    TVantikString folder = ExportedWindowFolder();
    if (ShowOpenFileDialog(file, ExportedWindowFilter(), 0, TVantikString(WindowImportTitle),
                           TStringResource(IDS_EXPORTED_WINDOW_EXTENSION), folder, Handle, false)
            != 0
        && !ReadImportedWindow(file))
        return;
    if (TConProject* project = Project()) {
        project->SetScannerTagsCurrent(false);
        project->SetModified();
    }
}

bool TConMainWindow::ReadImportedWindow(const TVantikString& path)
{
    TConProject* project = Project();
    if (project == nullptr)
        return false;
    TWindowFileObjects read;
    switch (ReadExportedWindowFile(path.GetText(), read)) {
        case TExportedWindowRead::Refused:
            return true;
        case TExportedWindowRead::Unreadable:
            return false;
        case TExportedWindowRead::Read:
            break;
    }
    TWindowProperties& properties = *read.Properties;
    properties.Style &= ~std::uint32_t(WS_MINIMIZE);
    properties.SetName(ImportedWindowName);
    TImportedWindowId id(*project->WindowIds);
    if (!id.Take()) {
        ShowMessageBoxWTextId(Handle, IDS_WINDOW_ID_PROBLEM, properties.Name, MB_ICONEXCLAMATION);
        return false;
    }
    properties.WindowId = std::uint32_t(id.Get());
    TEngineMap engines;
    if (!ChooseImportedEngines(*read.Contents, engines))
        return false;

    // What the import changes besides the window, given back when it is
    // given up.
    TConDrawWindow* const previous = ActiveDrawWindow;
    const int modified = project->Modified;
    TConDrawWindow* window = nullptr;
    {
        const TWaitCursor wait;
        MapContentsEngines(*read.Contents, engines);
        const std::vector<TSuperTrend*> trends = CollectContentsSuperTrends(*read.Contents);
        window = dynamic_cast<TConDrawWindow*>(project->CreateDrawWindow(this, &properties));
        window->SetModified();
        window->Create();
        window->AdoptContents(std::move(read.Contents));
        window->RecountHeldKinds();
        for (TSuperTrend* trend : trends)
            trend->SetWindowId(id.Get());
        read.Properties.reset();
        // The SuperTrends have given up their ids with the collection.
        AttachContentsToWindow(*window, TSuperTrendIds::Kept);
        project->Drawings->Add(window);
        ActivateDrawWindow(0, id.Get());
        project->UpdateOpenWindowOrder(window);
        project->SetModified();
        ShowWindow(window->GetHandle(), SW_SHOW);
        window->SendMessage(WM_NCACTIVATE, TRUE);
    }
    const UndoNode* lastStep = LastUndoStep();
    if (!RenameImportedWindow(id.Get())) {
        // Steps Window Properties recorded hold the window.
        DropUndoStepsAfter(lastStep);
        ClearActiveDrawWindow();
        if (TConDrawWindow* imported = ImportedWindow(*project, id.Get()))
            DiscardImportedWindow(*project, imported);
        project->Modified = modified;
        ActivateDrawWindow(0, previous != nullptr ? previous->GetWindowId() : -1);
        return false;
    }
    id.Keep();
    return true;
}

const UndoNode* TConMainWindow::LastUndoStep() const
{
    if (UndoManager == nullptr || UndoManager->GetUndoList().empty())
        return nullptr;
    return UndoManager->GetUndoList().back();
}

void TConMainWindow::DropUndoStepsAfter(const UndoNode* step)
{
    while (LastUndoStep() != nullptr && LastUndoStep() != step)
        UndoManager->DropLast();
}

bool TConMainWindow::ChooseImportedEngines(const TPicture& contents, TEngineMap& engines)
{
    EngineMapEntries entries;
    for (const auto& [engineId, engineName] : CollectContentsEngines(contents))
        entries.push_back({engineId, TVantikString(engineName.c_str()), -1});
    if (TImportWindowControllerDlg(this, entries).Execute() != IDOK)
        return false;
    for (const EngineMapEntry& entry : entries)
        engines[entry.EngineId] = entry.NewEngineId;
    return true;
}

bool TConMainWindow::RenameImportedWindow(int windowId)
{
    const TConDrawWindow* window = ImportedWindow(*Project(), windowId);
    const std::wstring name = window->GetProperties()->Name;
    for (;;) {
        // The command clears the flag when it starts: a command that does not
        // run leaves it set, and the window, which cannot be named, goes.
        gWindowPropertiesCancelled = true;
        SendMessage(WM_COMMAND, CM_WINDOW_PROPERTIES);
        if (gWindowPropertiesCancelled) {
            gWindowPropertiesCancelled = false;
            return false;
        }
        window = ImportedWindow(*Project(), windowId);
        if (window == nullptr)
            return false;
        if (name != window->GetProperties()->Name)
            return true;
        ShowMessageBox(Handle, "This window must be renamed", WindowImportTitle,
                       MB_OK | MB_ICONSTOP);
    }
}
