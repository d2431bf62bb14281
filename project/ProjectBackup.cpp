// The backup of a project's main files, made before a project from an older
// version is converted: the project file, its INI file and its window files
// copied into "PROJECT_BACKUP" in the project folder.

#include "project/ConProject.h"

#include "foundation/system/File.h"
#include "foundation/system/MainFrame.h"
#include "foundation/system/ReplacingFile.h"
#include "foundation/ui/MessageBox.h"
#include "project/ResourceText.h"
#include "resources/project/ProjectStringIds.h"

#include <windows.h>

#include <algorithm>
#include <string>

namespace {

constexpr UINT FailureStyle = MB_OK | MB_ICONEXCLAMATION;

// The copy is written through the safe-write layer like every file the
// program writes: a file that fails half-way leaves the earlier copy.
bool CopyThroughReplacingFile(const std::string& source, const std::string& target)
{
    std::string content;
    return ReadFileBytes(source.c_str(), content)
        && ReplaceFileContents(target.c_str(),
                               {{content.data(), static_cast<DWORD>(content.size())}});
}

// Every file of the folder named like the project file with any extension:
// the path's last three characters, the extension of a project file, give
// way to "*" whatever the extension's length.
std::string BackupPattern(const std::string& projectPath)
{
    return projectPath.substr(0, projectPath.size() - std::min<std::size_t>(projectPath.size(), 3))
        + "*";
}

} // namespace

int TConProject::BackupProject(const daskel::TFile& projectFile)
{
    const std::string folder = projectFile.GetDir();
    const std::string backupFolder = folder + "\\PROJECT_BACKUP";
    if (CreateDirectoryA(backupFolder.c_str(), nullptr) == 0
        && GetLastError() != ERROR_ALREADY_EXISTS) {
        ShowMessageBoxIds(MainFrameHandle(), IDS_BACKUP_FOLDER_FAILED, IDS_BACKUP_FAILED_CAPTION,
                          FailureStyle);
        return 0;
    }
    WIN32_FIND_DATAA found = {};
    const HANDLE search = FindFirstFileA(BackupPattern(projectFile.GetPath()).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return 1;
    int copied = 1;
    do {
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
            continue;
        const std::string name = found.cFileName;
        if (!CopyThroughReplacingFile(folder + "\\" + name, backupFolder + "\\" + name)) {
            ShowMessageBoxCaptionId(
                MainFrameHandle(),
                FormatStringResource(IDS_BACKUP_COPY_FAILED, name.c_str()).c_str(),
                IDS_BACKUP_FAILED_CAPTION, FailureStyle);
            copied = 0;
        }
    } while (copied != 0 && FindNextFileA(search, &found) != 0);
    FindClose(search);
    return copied;
}
