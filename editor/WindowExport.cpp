/*
 * Writes one draw window to a file that carries no window id, and reads such a file back. Writing
 * streams the whole window into memory first and only then replaces the file on disk; the ids are
 * held back just while the streaming runs. Reading takes the header first, which sets the version
 * that decides how the rest is laid out, and then the objects.
 */
#include "editor/WindowExport.h"

#include "editor/MMIDrawWindow.h"
#include "foundation/streams/FileHeader.h"
#include "foundation/streams/FileVersion.h"
#include "foundation/system/ReplacingFile.h"
#include "project/ConProject.h"
#include "project/MMIProject.h"
#include "project/WindowFiles.h"
#include "project/WindowProperties.h"
#include "resources/editor/WindowExportStringIds.h"

#include <windows.h>

namespace {

// The window and its properties without their id for the object's life.
class TWindowIdsWithheld {
  public:
    // The two ids are saved separately, so that differing values come back as they were.
    explicit TWindowIdsWithheld(TMMIDrawWindow& window)
        : Window(window), WindowId(window.GetWindowId()),
          PropertiesId(window.GetProperties()->WindowId)
    {
        Window.SetWindowId(-1);
        Window.GetProperties()->WindowId = TWindowProperties::NoWindowId;
    }
    ~TWindowIdsWithheld()
    {
        Window.SetWindowId(WindowId);
        Window.GetProperties()->WindowId = PropertiesId;
    }
    TWindowIdsWithheld(const TWindowIdsWithheld&) = delete;
    TWindowIdsWithheld& operator=(const TWindowIdsWithheld&) = delete;

  private:
    TMMIDrawWindow& Window;
    int WindowId;
    decltype(TWindowProperties::WindowId) PropertiesId;
};

} // namespace

bool StreamExportedWindow(TMMIDrawWindow& window, std::string& bytes)
{
    const TWindowIdsWithheld withheld(window);
    return TConProject::StreamWindowFile(window, bytes);
}

bool WriteExportedWindowFile(TMMIDrawWindow& window, const char* path)
{
    std::string bytes;
    // Failed streaming skips the replacement, so an error code left by an earlier call must not
    // pass for the reason.
    SetLastError(ERROR_SUCCESS);
    return StreamExportedWindow(window, bytes)
        && ReplaceFileContents(path, {{bytes.data(), static_cast<DWORD>(bytes.size())}});
}

TExportedWindowRead ReadExportedWindowFile(const char* path, TWindowFileObjects& read)
{
    owl::ifpstream is(path, std::ios_base::in | std::ios_base::binary);
    char header[FileHeaderSize];
    if (ReadFileHeader(path, is, fkWindow, CurrentProject, header, false, false) == 0)
        return TExportedWindowRead::Refused;
    // The layout test reads the version that ReadFileHeader has just set, so the header must come
    // first.
    if (!ReadWindowFileObjects(is, IsNewWindowFileLayout(), read)) {
        ShowUnreadableFile(IDS_EXPORTED_WINDOW_UNREADABLE, path);
        return TExportedWindowRead::Unreadable;
    }
    return TExportedWindowRead::Read;
}
