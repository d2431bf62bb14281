/*
 * Appends the lines of a stack walk to a log file, whose path is worked out when the first line
 * arrives.
 */
#include "foundation/system/AbortLog.h"

#include "foundation/system/ReplacingFile.h"
#include "foundation/ui/MessageBox.h"

#include <shlobj.h>

#include <cstring>

namespace {

// The log folder, made with its parents; false when it cannot be made.
bool MakeLogFolder(std::string& folder)
{
    folder = AbortLogFolder();
    const int result = SHCreateDirectoryExA(nullptr, folder.c_str(), nullptr);
    // A folder that is already there counts as made.
    return result == ERROR_SUCCESS || result == ERROR_FILE_EXISTS || result == ERROR_ALREADY_EXISTS;
}

} // namespace

std::string AbortLogFolder()
{
    char common[MAX_PATH] = "";
    SHGetFolderPathA(nullptr, CSIDL_COMMON_APPDATA, nullptr, SHGFP_TYPE_DEFAULT, common);
    return std::string(common) + TAbortLogWalker::LogFolder;
}

TAbortLogWalker::TAbortLogWalker(const char* logFileName, int options, const char* symbolPath,
                                 DWORD processId, HANDLE process)
    : TStackWalker(options, symbolPath, processId, process), LogFileName(logFileName)
{}

TAbortLogWalker::TAbortLogWalker(const char* logFileName, DWORD processId, HANDLE process)
    : TAbortLogWalker(logFileName, OptionsAll, nullptr, processId, process)
{}

void TAbortLogWalker::OnOutput(const char* text)
{
    if (LogPath.empty()) {
        if (!MakeLogFolder(LogPath))
            ShowMessageBox(GetFocus(), "Unable to create folder for Abort Log",
                           "Daskel Abort Handler", MB_ICONEXCLAMATION);
        // MakeLogFolder sets the folder text even when it fails, so LogPath is not empty after
        // this and the message comes at most once for each walker.
        LogPath += "\\" + LogFileName;
    }
    // The text and its line end go as two pieces of one append; strlen leaves out the closing
    // null.
    AppendFileContents(LogPath.c_str(),
                       {{text, static_cast<DWORD>(std::strlen(text))}, {"\r\n", 2}});
}
