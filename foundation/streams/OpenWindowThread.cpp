/*
 * Reads the window files of a range of records one after another and turns each into a draw
 * window. A file's header is read first, then its objects go into the site, and their id and name
 * are compared with the lists before the window is created. The site keeps what was read between
 * these steps, so it is deleted before the next file's turn. WindowLoadLock is held while objects
 * are read, attached, added or deleted, but not while the owner's thread is awaited.
 */
#include "foundation/streams/OpenWindowThread.h"

#include "foundation/streams/FileHeader.h"
#include "foundation/streams/FileVersion.h"
#include "foundation/system/UiHandOff.h"
#include "foundation/ui/MessageBox.h"
#include "owl/Except.h"
#include "owl/ObjStream.h"
#include "resources/foundation/StringIds.h"

#include <algorithm>
#include <cwchar>
#include <new>

// Not recursive: a thread holding it must let go before it calls a step that locks it again.
std::mutex WindowLoadLock;

int WindowRangeCount(int windowCount, unsigned hardwareThreads)
{
    if (windowCount <= 0)
        return 0;
    const int threads = hardwareThreads != 0 ? static_cast<int>(hardwareThreads) : 2;
    // Rounds up, so that a last group of fewer than five windows counts too: 11 windows give 15 /
    // 5 = 3 ranges on 8 threads, but 2 on 2 threads.
    return std::min(threads, (windowCount + 4) / 5);
}

namespace {

// The reading of one range of records.
class TRangeReader {
  public:
    // Only references are kept, so the site and the three lists must outlive the reader.
    TRangeReader(TWindowLoadSite& site, const std::vector<int>& windowIds,
                 const std::vector<std::wstring>& windowNames,
                 const std::vector<std::string>& fileNames, HWND owner)
        : Site(site), WindowIds(windowIds), WindowNames(windowNames), FileNames(fileNames),
          Owner(owner)
    {}

    // A stream failure that escapes the site's steps fails this file only:
    // what was read of it goes, the user is told, and the next file is read.
    void ReadEach(int firstIndex, int lastIndex)
    {
        // Both ends are read; a first index above the last reads nothing.
        for (int i = firstIndex; i <= lastIndex; ++i) {
            try {
                ReadWindowFile(i);
            } catch (const owl::TXBase&) {
                Fail(i);
            } catch (const std::bad_alloc&) {
                Fail(i);
            }
        }
    }

  private:
    const char* FileName(int index) const
    {
        // An index beyond the list throws std::out_of_range, which ReadEach does not catch, so the
        // range must fit the lists.
        return FileNames.at(static_cast<std::size_t>(index)).c_str();
    }

    void Fail(int index)
    {
        {
            // Unwinding has already released any lock the failed step held, so it can be taken
            // again. The inner block ends before the report, so other readers need not wait for
            // it.
            const std::lock_guard lock(WindowLoadLock);
            Site.DeleteReadObjects();
        }
        Site.ReportUnreadableFile(FileName(index));
    }

    void ReadWindowFile(int index)
    {
        const char* fileName = FileName(index);
        Site.ServeSentMessages();
        owl::ifpstream is(fileName, std::ios_base::in | std::ios_base::binary);
        char header[FileHeaderSize];
        if (ReadFileHeader(fileName, is, fkWindow, Site.HeaderProject(), header, false, false) !=
            0) {
            Site.ServeSentMessages();
            bool read = false;
            {
                // Held for the reading alone: CheckAndCreateWindow takes the lock itself and waits
                // for the owner's thread, which needs it too.
                const std::lock_guard lock(WindowLoadLock);
                read = Site.ReadWindowObjects(is, IsNewWindowFileLayout());
            }
            if (read)
                CheckAndCreateWindow(index);
            else
                Site.ReportUnreadableFile(fileName);
            // Reached whether the objects were refused, the id or name did not match, or the
            // window was made. The lock ends with this block, before messages are served again.
            const std::lock_guard lock(WindowLoadLock);
            Site.DeleteReadObjects();
        }
        Site.ServeSentMessages();
    }

    // Checks the id and name read and creates the window; a message says
    // when they are not as expected.
    void CheckAndCreateWindow(int index)
    {
        const auto at = static_cast<std::size_t>(index);
        const int id = Site.ReadWindowId();
        if (!Site.ReserveWindowId(id)) {
            ShowMessageBoxWTextId(Owner, IDS_WINDOW_ID_PROBLEM, Site.ReadWindowName(),
                                  MB_OK | MB_ICONWARNING);
            return;
        }
        // Letter case does not count in the name: "Pump" matches "PUMP". The message gives the
        // name from the list, not the one in the file.
        if (WindowIds.at(at) != id ||
            _wcsicmp(WindowNames.at(at).c_str(), Site.ReadWindowName()) != 0) {
            ShowMessageBoxWTextId(Owner, IDS_WINDOW_ID_OR_NAME_UNEXPECTED,
                                  WindowNames.at(at).c_str(), MB_OK | MB_ICONWARNING);
            return;
        }
        TMMIDrawWindow* window = Site.CreateDrawWindow(Owner);
        Site.SetLastCreatedWindow(window);
        Site.HandOverPicture(window);
        // The owner creates the window and its child controls on its own
        // thread while this one waits; an owner that never took the hand-off
        // leaves the window without a system window.
        const auto key = reinterpret_cast<LPARAM>(window);
        // Queued before the message is sent, since the owner looks for the work under this key
        // when the message arrives. The work may use this reader because SendMessageA returns only
        // after the owner has handled the message. This thread must not hold the lock meanwhile,
        // or the work would wait for it without end.
        QueueHandOff(WM_CREATE_DRAW_WINDOW, key, [this, window] {
            Site.CreateWindowHandle(window);
            const std::lock_guard lock(WindowLoadLock);
            Site.AttachWindowObjects(window);
        });
        SendMessageA(Owner, WM_CREATE_DRAW_WINDOW, 0, key);
        // Removes work the owner did not take, so that no call holding this reader and window
        // stays queued.
        TakeHandOff(WM_CREATE_DRAW_WINDOW, key);
        const bool modified = Site.ProjectFromOlderFile();
        const std::lock_guard lock(WindowLoadLock);
        Site.AddDrawWindow(window, modified);
    }

    TWindowLoadSite& Site;
    const std::vector<int>& WindowIds;
    const std::vector<std::wstring>& WindowNames;
    const std::vector<std::string>& FileNames;
    HWND Owner;
};

} // namespace

void LoadWindowFiles(TWindowLoadSite& site, int firstIndex, int lastIndex,
                     const std::vector<int>& windowIds,
                     const std::vector<std::wstring>& windowNames,
                     const std::vector<std::string>& fileNames, HWND owner)
{
    TRangeReader(site, windowIds, windowNames, fileNames, owner).ReadEach(firstIndex, lastIndex);
}

TOpenWindowThread::TOpenWindowThread(TWindowLoadSite& project, int firstIndex, int lastIndex,
                                     const std::vector<int>& windowIds,
                                     const std::vector<std::wstring>& windowNames,
                                     const std::vector<std::string>& fileNames, HWND owner)
    : Project(project), FirstIndex(firstIndex), LastIndex(lastIndex), WindowIds(windowIds),
      WindowNames(windowNames), FileNames(fileNames), Owner(owner)
{
}

// The result is 0 even when files failed; failures reach the user through the site, file by file.
int TOpenWindowThread::Run()
{
    LoadWindowFiles(Project, FirstIndex, LastIndex, WindowIds, WindowNames, FileNames, Owner);
    return 0;
}
