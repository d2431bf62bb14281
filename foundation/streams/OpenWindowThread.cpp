#include "foundation/streams/OpenWindowThread.h"

#include "foundation/streams/FileHeader.h"
#include "foundation/streams/FileVersion.h"
#include "foundation/system/UiHandOff.h"
#include "foundation/ui/MessageBox.h"
#include "owl/ObjStream.h"
#include "resources/foundation/StringIds.h"

#include <algorithm>
#include <cwchar>

std::mutex WindowLoadLock;

int WindowRangeCount(int windowCount, unsigned hardwareThreads)
{
    if (windowCount <= 0)
        return 0;
    const int threads = hardwareThreads != 0 ? static_cast<int>(hardwareThreads) : 2;
    return std::min(threads, (windowCount + 4) / 5);
}

TOpenWindowThread::TOpenWindowThread(TWindowLoadSite& project, int firstIndex, int lastIndex,
                                     const std::vector<int>& windowIds,
                                     const std::vector<std::wstring>& windowNames,
                                     const std::vector<std::string>& fileNames, HWND owner)
    : Project(project), FirstIndex(firstIndex), LastIndex(lastIndex), WindowIds(windowIds),
      WindowNames(windowNames), FileNames(fileNames), Owner(owner)
{
}

int TOpenWindowThread::Run()
{
    for (int i = FirstIndex; i <= LastIndex; ++i)
        ReadWindowFile(i);
    return 0;
}

void TOpenWindowThread::ReadWindowFile(int index)
{
    const char* fileName = FileNames.at(static_cast<std::size_t>(index)).c_str();
    Project.PumpWaitingMessages();
    owl::ifpstream is(fileName, std::ios_base::in | std::ios_base::binary);
    char header[FileHeaderSize];
    if (ReadFileHeader(fileName, is, fkWindow, Project.HeaderProject(), header, false, false) !=
        0) {
        Project.PumpWaitingMessages();
        {
            const std::lock_guard lock(WindowLoadLock);
            Project.ReadWindowObjects(is, IsNewWindowFileLayout());
        }
        CheckAndCreateWindow(index);
        const std::lock_guard lock(WindowLoadLock);
        Project.DeleteReadObjects();
    }
    Project.PumpWaitingMessages();
}

void TOpenWindowThread::CheckAndCreateWindow(int index)
{
    const auto at = static_cast<std::size_t>(index);
    const int id = Project.ReadWindowId();
    if (!Project.ReserveWindowId(id)) {
        ShowMessageBoxWTextId(Owner, IDS_WINDOW_ID_PROBLEM, Project.ReadWindowName(),
                              MB_OK | MB_ICONWARNING);
        return;
    }
    if (WindowIds.at(at) != id ||
        _wcsicmp(WindowNames.at(at).c_str(), Project.ReadWindowName()) != 0) {
        ShowMessageBoxWTextId(Owner, IDS_WINDOW_ID_OR_NAME_UNEXPECTED, WindowNames.at(at).c_str(),
                              MB_OK | MB_ICONWARNING);
        return;
    }
    TMMIDrawWindow* window = Project.CreateDrawWindow(Owner);
    Project.SetLastCreatedWindow(window);
    Project.HandOverPicture(window);
    // The owner creates the window and its child controls on its own thread
    // while this one waits; an owner that never took the hand-off leaves the
    // window without a system window.
    const auto key = reinterpret_cast<LPARAM>(window);
    QueueHandOff(WM_CREATE_DRAW_WINDOW, key, [this, window] {
        Project.CreateWindowHandle(window);
        const std::lock_guard lock(WindowLoadLock);
        Project.AttachWindowObjects(window);
    });
    SendMessageA(Owner, WM_CREATE_DRAW_WINDOW, 0, key);
    TakeHandOff(WM_CREATE_DRAW_WINDOW, key);
    const bool modified = Project.ProjectFromOlderFile();
    const std::lock_guard lock(WindowLoadLock);
    Project.AddDrawWindow(window, modified);
}
