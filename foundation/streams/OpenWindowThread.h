#pragma once
// The worker that reads a range of a project's window files off the
// user-interface thread: for each file it reads and checks the header, reads
// the window's objects, checks the window's id and name against the
// project's lists, lets the project create the draw window and hands it to
// the main frame. Work on shared objects runs under the window-load lock.
// Each file fails alone: one that cannot be read is named and the next one
// is read. The project reader reads its windows itself; nothing starts a
// worker yet.

#include "owl/Thread.h"

#include <windows.h>

#include <mutex>
#include <string>
#include <vector>

class TMMIDrawWindow;
class TProjectContext;

namespace owl {
class ipstream;
}

// The one lock of every reader of window files.
extern std::mutex WindowLoadLock;

// Sent to the owner with lParam a new draw window queued for it as a
// hand-off (foundation/system/UiHandOff.h): the owner runs the queued work,
// which creates the window's system window and attaches its child controls
// on the owner's thread.
inline constexpr UINT WM_CREATE_DRAW_WINDOW = WM_USER + 105;

// How many ranges a project's windows would be read in: no more than the
// machine's hardware threads (2 when unknown, given as 0) and no more than
// (windows + 4) / 5; none for a project without windows.
int WindowRangeCount(int windowCount, unsigned hardwareThreads);

// The project model's side of reading one window file at a time, supplied
// by the project, which stands above this folder.
class TWindowLoadSite {
  public:
    virtual ~TWindowLoadSite() = default;

    // The pause between the steps of a file: serves the calls the reading
    // thread is owed, taking no input.
    virtual void ServeSentMessages() = 0;
    // The project the header reader checks the files against.
    virtual TProjectContext* HeaderProject() = 0;
    // Reads the window-properties object, after the picture when the file
    // has the older layout, and checks that the rest of the file reads;
    // false, with nothing read, when the objects cannot be read.
    virtual bool ReadWindowObjects(owl::ipstream& is, bool newLayout) = 0;
    // The window id and name of the properties read.
    virtual int ReadWindowId() const = 0;
    virtual const wchar_t* ReadWindowName() const = 0;
    // Reserves the id in the project's window-id manager; false when it lies
    // outside the manager's range.
    virtual bool ReserveWindowId(int id) = 0;
    // Completes the properties read from the window's stored settings and
    // creates the draw window for them, owned by the owner.
    virtual TMMIDrawWindow* CreateDrawWindow(HWND owner) = 0;
    virtual void SetLastCreatedWindow(TMMIDrawWindow* window) = 0;
    // When a picture was read: the window's contents become that picture
    // and are marked loaded.
    virtual void HandOverPicture(TMMIDrawWindow* window) = 0;
    // Creates the draw window's system window. Runs on the owner's thread.
    virtual void CreateWindowHandle(TMMIDrawWindow* window) = 0;
    // Registers the window's alarm graphics and attaches its tables and its
    // button, PID-button, URL and combo-box controls. Runs on the owner's
    // thread, as these create child windows, which belong to the thread
    // that creates them.
    virtual void AttachWindowObjects(TMMIDrawWindow* window) = 0;
    // Whether the project was read from an older file.
    virtual bool ProjectFromOlderFile() const = 0;
    // Marks the window modified or not and adds it to the project's draw
    // windows.
    virtual void AddDrawWindow(TMMIDrawWindow* window, bool modified) = 0;
    // Deletes the properties object read.
    virtual void DeleteReadObjects() = 0;
    // Tells the user that the window file cannot be read.
    virtual void ReportUnreadableFile(const char* fileName) = 0;
};

// Reads the window files of the records firstIndex to lastIndex (both
// included) on the calling thread, the owner's thread taking each new draw
// window's system window. The lists are indexed alike.
void LoadWindowFiles(TWindowLoadSite& site, int firstIndex, int lastIndex,
                     const std::vector<int>& windowIds,
                     const std::vector<std::wstring>& windowNames,
                     const std::vector<std::string>& fileNames, HWND owner);

class TOpenWindowThread : public owl::TThread {
  public:
    // The lists belong to the caller and stay unchanged while the worker
    // runs; both indexes are included.
    TOpenWindowThread(TWindowLoadSite& project, int firstIndex, int lastIndex,
                      const std::vector<int>& windowIds,
                      const std::vector<std::wstring>& windowNames,
                      const std::vector<std::string>& fileNames, HWND owner);

  protected:
    int Run() override;

  private:
    TWindowLoadSite& Project;
    int FirstIndex;
    int LastIndex;
    const std::vector<int>& WindowIds;
    const std::vector<std::wstring>& WindowNames;
    const std::vector<std::string>& FileNames;
    HWND Owner;
};
