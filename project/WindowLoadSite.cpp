#include "project/WindowLoadSite.h"

#include "editor/MMIDrawWindow.h"
#include "foundation/text/IdMgr.h"
#include "owl/LongRun.h"
#include "project/Drawings.h"
#include "project/MMIProject.h"
#include "project/WindowFiles.h"
#include "project/WindowProperties.h"
#include "resources/project/ProjectStringIds.h"
#include "shapes/Picture.h"
#include "trends/UnlaidChartReads.h"

#include <optional>

TProjectWindowSite::TProjectWindowSite(TMMIProject& project) : Project(project) {}

TProjectWindowSite::~TProjectWindowSite() { DeleteReadObjects(); }

// The project's windows are read on the interface thread while the open
// command runs: only the calls other threads send are served, so that no
// input runs a command over the project half read.
void TProjectWindowSite::ServeSentMessages() { owl::ServeSentMessages(); }

TProjectContext* TProjectWindowSite::HeaderProject() { return &Project; }

// The whole file is read, so that a file that cannot be read is found
// here, where its window is left out of the project with its file kept, and
// never later as an empty window that a save would write over it. The newer
// layout's contents are read only to check them, their charts not laid out:
// the window reads them when it is shown.
bool TProjectWindowSite::ReadWindowObjects(owl::ipstream& is, bool newLayout)
{
    DeleteReadObjects();
    TWindowFileObjects read;
    std::optional<TUnlaidChartReads> unlaid;
    if (newLayout)
        unlaid.emplace();
    if (!ReadWindowFileObjects(is, newLayout, read))
        return false;
    Properties = std::move(read.Properties);
    if (!newLayout)
        Picture = std::move(read.Contents);
    return true;
}

int TProjectWindowSite::ReadWindowId() const
{
    return Properties != nullptr ? static_cast<int>(Properties->WindowId) : -1;
}

const wchar_t* TProjectWindowSite::ReadWindowName() const
{
    return Properties != nullptr ? Properties->Name : L"";
}

bool TProjectWindowSite::ReserveWindowId(int id) { return Project.WindowIds->Reserve(id) != 0; }

void TProjectWindowSite::LoadWindowSettings()
{
    if (Properties != nullptr)
        Project.LoadWindowSettings(Properties.get());
}

void TProjectWindowSite::RenameWindow(const wchar_t* name)
{
    if (Properties != nullptr)
        Properties->SetName(name);
}

TMMIDrawWindow* TProjectWindowSite::CreateWindowFor(owl::TWindow* owner)
{
    Created.reset(Properties != nullptr ? Project.CreateDrawWindow(owner, Properties.get())
                                        : nullptr);
    return Created.get();
}

TMMIDrawWindow* TProjectWindowSite::CreateDrawWindow(HWND owner)
{
    LoadWindowSettings();
    return CreateWindowFor(owl::TWindow::GetWindowPtr(owner));
}

void TProjectWindowSite::SetLastCreatedWindow(TMMIDrawWindow* window)
{
    Project.CurrentWindow = window;
}

void TProjectWindowSite::HandOverPicture(TMMIDrawWindow* window)
{
    if (window != nullptr && Picture != nullptr)
        window->AdoptContents(std::move(Picture));
}

void TProjectWindowSite::CreateWindowHandle(TMMIDrawWindow* window)
{
    if (window != nullptr)
        window->Create();
}

void TProjectWindowSite::AttachWindowObjects(TMMIDrawWindow* window)
{
    if (window == nullptr)
        return;
    window->RegisterAlarmGraphics();
    window->AttachTables();
    window->AttachButtonControls();
    window->AttachComboControls();
}

bool TProjectWindowSite::ProjectFromOlderFile() const { return Project.Modified != 0; }

void TProjectWindowSite::AddDrawWindow(TMMIDrawWindow* window, bool modified)
{
    if (window == nullptr)
        return;
    if (modified)
        window->SetModified();
    else
        window->ClearModified();
    Project.Drawings->Add(window == Created.get() ? Created.release() : window);
}

void TProjectWindowSite::DeleteReadObjects()
{
    Properties.reset();
    Picture.reset();
    Created.reset();
}

void TProjectWindowSite::ReportUnreadableFile(const char* fileName)
{
    ShowUnreadableFile(IDS_WINDOW_FILE_UNREADABLE, fileName);
}

void TMMIProject::LoadWindowRange(int firstIndex, int lastIndex, const std::vector<int>& windowIds,
                                  const std::vector<std::wstring>& windowNames,
                                  const std::vector<std::string>& fileNames, owl::TWindow* owner)
{
    TProjectWindowSite site(*this);
    LoadWindowFiles(site, firstIndex, lastIndex, windowIds, windowNames, fileNames,
                    owl::HandleOf(owner));
}
