#pragma once
// The project's side of reading one window file: reads the window's objects,
// reserves its id, completes its properties from the project INI file,
// creates the project's draw window for them, attaches the window's screen
// objects and adds it to the project. The project file's reader and the
// range loader of a worker thread both read windows through it.

#include "foundation/streams/OpenWindowThread.h"

#include <memory>

namespace owl {
class TWindow;
}
class TMMIProject;
class TPicture;
class TWindowProperties;

class TProjectWindowSite : public TWindowLoadSite {
  public:
    explicit TProjectWindowSite(TMMIProject& project);
    // DeleteReadObjects.
    ~TProjectWindowSite() override;
    TProjectWindowSite(const TProjectWindowSite&) = delete;
    TProjectWindowSite& operator=(const TProjectWindowSite&) = delete;

    void ServeSentMessages() override;
    TProjectContext* HeaderProject() override;
    // A file whose objects fail the stream, or hold a class this program
    // does not know, reads as not read; so does one whose contents do, in
    // either layout.
    bool ReadWindowObjects(owl::ipstream& is, bool newLayout) override;
    int ReadWindowId() const override;
    const wchar_t* ReadWindowName() const override;
    bool ReserveWindowId(int id) override;
    // LoadWindowSettings, then CreateWindowFor the owner's kit window.
    TMMIDrawWindow* CreateDrawWindow(HWND owner) override;
    void SetLastCreatedWindow(TMMIDrawWindow* window) override;
    void HandOverPicture(TMMIDrawWindow* window) override;
    void CreateWindowHandle(TMMIDrawWindow* window) override;
    void AttachWindowObjects(TMMIDrawWindow* window) override;
    bool ProjectFromOlderFile() const override;
    void AddDrawWindow(TMMIDrawWindow* window, bool modified) override;
    // The properties and picture read, and a window created but not added
    // to the project.
    void DeleteReadObjects() override;
    void ReportUnreadableFile(const char* fileName) override;

    // The properties read take the window's settings kept in the project
    // INI file.
    void LoadWindowSettings();
    // The properties read take the name.
    void RenameWindow(const wchar_t* name);
    // The project's draw window for the properties read, owned by the site
    // until it is added to the project; null when the project makes none.
    TMMIDrawWindow* CreateWindowFor(owl::TWindow* owner);

  private:
    TMMIProject& Project;
    std::unique_ptr<TWindowProperties> Properties;
    std::unique_ptr<TPicture> Picture;
    std::unique_ptr<TMMIDrawWindow> Created;
};
