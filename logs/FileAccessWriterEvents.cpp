// The writer's events to the event manager, its pruning of old files, and
// the system texts both use.

#include "foundation/system/SystemMessage.h"
#include "foundation/text/StringResource.h"
#include "foundation/ui/MessageBox.h"
#include "logs/FileAccess.h"
#include "logs/LogPrune.h"
#include "resources/logs/LogStringIds.h"
#include "tags/EventPost.h"

#include <cstdio>
#include <string>

namespace {

// Event categories of the log writer.
constexpr int DriveCategory = 2;
constexpr int FileAccessCategory = 8;

// The Drive events carry the first character of their first text as code.
int FirstCharacter(const std::string& text)
{
    // The cast keeps codes above 127 positive where char is signed; "D:" gives 68 and an empty
    // text gives 0.
    return text.empty() ? 0 : static_cast<unsigned char>(text[0]);
}

std::string LogString(int id) { return TStringResource(id).GetText(); }

} // namespace

void ShowSystemErrorBox(const char* caption)
{
    // The error code is read before the box opens, because showing a window may overwrite the
    // thread's last error.
    const std::string text = SystemMessageText(GetLastError());
    ShowMessageBox(nullptr, text.c_str(), caption, MB_OK);
}

void TFileAccess::ReportWriteResumed(const daskel::TFile& file)
{
    // Only the first good write after a failure posts an event; with no failure pending the call
    // does nothing. Clearing all three flags together puts the error reporting back to its
    // starting state.
    if (writer.WriteFailurePending == 0)
        return;
    writer.WriteFailurePending = 0;
    writer.OpenErrorReported = false;
    writer.ShortWriteReported = false;
    const std::string drive = file.GetDrive();
    PostEvent(DriveCategory, FirstCharacter(drive), 1, drive, LogString(IDS_LOG_WRITE_RESUMED));
}

void TFileAccess::ReportDirectoryFailure(const char* path)
{
    // The flag works as a latch: repeated failures post one event until ReportDirectoryCreated
    // clears it, and that method in turn posts only when the latch was set.
    if (writer.DirectoryFailurePending != 0)
        return;
    writer.DirectoryFailurePending = 1;
    PostEvent(DriveCategory, FirstCharacter(path), 2, path, "Can't make directory");
}

void TFileAccess::ReportDirectoryCreated(const daskel::TFile& file)
{
    if (writer.DirectoryFailurePending == 0)
        return;
    writer.DirectoryFailurePending = 0;
    PostEvent(DriveCategory, FirstCharacter(file.GetPath()), 3, file.GetPath(),
              "Directory now created.");
}

// The caller passes the error code in, so it is taken right after the failed call and before the
// text building here can change it. No flag is kept, so each failed deletion posts its own event.
void TFileAccess::ReportDeleteFailure(const char* path, DWORD error) const
{
    PostEvent(DriveCategory, 0, 0, " ",
              std::string("Could not delete file: ") + path
                  + " Reason: " + SystemMessageText(error));
}

void TFileAccess::ReportOpenFailure(const char* path, DWORD error)
{
    // The flag is set but not tested here, so each call posts; ReportWriteResumed resets it.
    writer.OpenErrorReported = true;
    PostEvent(FileAccessCategory, 0, 0, path,
              LogString(IDS_LOG_OPEN_FAILED) + SystemMessageText(error));
}

void TFileAccess::ReportShortWrite(const char* path, DWORD expected, DWORD written)
{
    writer.ShortWriteReported = true;
    char count[96];
    // The text names the written count first, the reverse of the parameters: expected 200 and
    // written 120 give "Only 120 of 200 bytes". Two longs of up to 11 characters and the fixed
    // words fit in the 96 bytes.
    std::snprintf(count, sizeof count, "Only %ld of %ld bytes written to file",
                  static_cast<long>(written), static_cast<long>(expected));
    PostEvent(FileAccessCategory, 0, 0, path, LogString(IDS_LOG_SHORT_WRITE) + count);
}

void TFileAccess::ReportBadNameString() const
{
    PostEvent(FileAccessCategory, 0, 0, " ",
              "Bad string from control engine (zero-length). Using default file name.");
}

void TFileAccess::ReportInvalidDirectory(const char* path) const
{
    PostEvent(FileAccessCategory, 0, 1, " ",
              std::string("Invalid Directory: ") + path + "  Using default.");
}

// The first file any log of the process announces is announced once.
void TFileAccess::ReportInitialWriting(const char* path) const
{
    // Both statics are shared by all TFileAccess objects, and firstPath keeps the first path for
    // good. Announcing A, B, A, B therefore posts A, B and B: only the repeat of A is held back.
    // The comparison is exact, so another letter case counts as another path.
    static std::string firstPath;
    static bool announced = false;
    if (announced && firstPath == path)
        return;
    if (!announced) {
        firstPath = path;
        announced = true;
    }
    PostEvent(FileAccessCategory, 0, 2, " ", std::string("Initial Writing of file: ") + path);
}

void TFileAccess::PruneOldFiles(const daskel::TFile& current)
{
    // Pruning applies only to automatic names with a rollover interval, the names CollectLogFiles
    // can recognise.
    if (fileNameSource != lfAutomatic || interval.Get() == TFileInterval::None)
        return;
    const std::vector<TLogFileEntry> files = CollectLogFiles(current.GetDir(), current.GetExt());
    // A negative maximum would become a huge unsigned number, so anything below 1 counts as
    // keeping none.
    const std::size_t keep = maxFilesToKeep > 0 ? static_cast<std::size_t>(maxFilesToKeep) : 0;
    // The list runs from oldest to newest, so deleting from the front spares the newest. With 10
    // files and keep 7, indexes 0 to 2 go. Adding keep to i, rather than subtracting it from the
    // size, avoids unsigned wrap-around when there are fewer files than keep. A failed deletion is
    // reported and the loop goes on.
    for (std::size_t i = 0; i + keep < files.size(); ++i)
        if (!DeleteFileA(files[i].Path.c_str()))
            ReportDeleteFailure(files[i].Path.c_str(), GetLastError());
}
