#include "project/LoginUserFiles.h"

#include "foundation/streams/FileHeader.h"
#include "foundation/streams/FileVersion.h"
#include "foundation/system/File.h"
#include "foundation/system/FileOperations.h"
#include "foundation/system/ProjectContext.h"
#include "foundation/system/SystemMessage.h"
#include "foundation/text/VantikString.h"
#include "foundation/ui/MessageBox.h"
#include "owl/Except.h"
#include "owl/ObjStream.h"
#include "project/ObjectStreamFile.h"
#include "project/ResourceText.h"
#include "resources/project/RuntimeOptionStringIds.h"
#include "resources/project/UserFileStringIds.h"
#include "security/LoginUser.h"

#include <new>
#include <string>

namespace {

// Files older than this hold no user list.
constexpr const char* UserListVersion = "A8.3a";

// The count and the users behind an accepted header. A negative count, a
// null user or one of another class, or a stream that fails on the way
// refuses the file; no count is trusted to size anything, so a count far
// beyond the file's data ends at the first missing user.
bool ReadUserList(owl::ipstream& is, TLoginUserList& users)
{
    if (CompareFileVersion(UserListVersion) == fvOlder)
        return false;
    const auto count = static_cast<std::int32_t>(is.ReadWord32());
    if (!is.Good() || count < 0)
        return false;
    TLoginUserList read;
    for (std::int32_t i = 0; i < count; ++i) {
        std::unique_ptr<TLoginUser> user = ReadLoginUserPointer(is);
        if (user == nullptr || !is.Good())
            return false;
        read.push_back(std::move(user));
    }
    users.swap(read);
    return true;
}

// A failure told with the file's path and, below it, the system's reason
// when there is one.
void ShowFileFailure(int textId, int captionId, const std::string& path, DWORD error)
{
    std::string text = FormatStringResource(textId, path.c_str());
    if (error != ERROR_SUCCESS)
        text += "\n\n" + SystemMessageText(error);
    ShowMessageBoxCaptionId(nullptr, text.c_str(), captionId, MB_OK | MB_ICONEXCLAMATION);
}

} // namespace

bool ReadUserFile(const char* path, TLoginUserList& users)
{
    TProjectContext* project = OpenProject();
    if (project == nullptr || CurrentFileVersion == nullptr)
        return false;
    owl::ifpstream is(path, std::ios_base::in | std::ios_base::binary);
    if (!is.FileBuffer()->is_open())
        return false;
    // The header check makes the file's version the version of the file
    // being read; the project's reading goes on at its own afterwards.
    const TFileVersionScope kept;
    char header[FileHeaderSize];
    try {
        return ReadFileHeader(path, is, fkProject, project, header, true, false) != 0
            && ReadUserList(is, users);
    } catch (const owl::TXBase&) {
        return false;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

bool WriteUserFile(const char* path, const TLoginUserList& users)
{
    // A stream that fails sets no system error.
    SetLastError(ERROR_SUCCESS);
    if (WriteObjectStreamFile(path, [&users](owl::opstream& os) {
            WriteFileHeader(os, fkProject);
            os << static_cast<std::int32_t>(users.size());
            for (const std::unique_ptr<TLoginUser>& user : users)
                WriteLoginUserPointer(os, user.get());
        }))
        return true;
    ShowFileFailure(IDS_USER_FILE_NOT_SAVED, IDS_USER_FILE_SAVE_CAPTION, path, GetLastError());
    return false;
}

void DeleteUserRuntimeFiles(const TLoginUser& user)
{
    for (const std::string& folder : UserRuntimeFileFolders()) {
        const std::string path = UserRuntimeFileName(folder.c_str(), user.GetId());
        if (!FileOperations().Delete(path.c_str()))
            ShowFileFailure(IDS_RUNTIME_FILE_NOT_DELETED, IDS_RUNTIME_FILE_DELETE_CAPTION, path,
                            GetLastError());
    }
}

void RenameUserRuntimeFiles(std::int32_t oldId, std::int32_t newId)
{
    for (const std::string& folder : UserRuntimeFileFolders()) {
        const std::string from = UserRuntimeFileName(folder.c_str(), oldId);
        if (!FileExists(from.c_str()))
            continue;
        const std::string to = UserRuntimeFileName(folder.c_str(), newId);
        if (!FileOperations().Replace(from.c_str(), to.c_str()))
            ShowMessageBoxCaptionId(
                nullptr,
                FormatStringResource(IDS_RUNTIME_FILE_RENAME_FAILED, from.c_str(), to.c_str())
                    .c_str(),
                IDS_RUNTIME_FILE_RENAME_CAPTION, MB_OK | MB_ICONEXCLAMATION);
    }
}

std::string RuntimeModifiedUserFile()
{
    const TProjectContext* project = OpenProject();
    if (project == nullptr || *project->GetFilePath() == '\0')
        return {};
    const std::string path = project->GetFilePath();
    const std::string name = path.substr(path.find_last_of('\\') + 1);
    return std::string(project->GetFolder()) + "\\" + name + ".mdklin";
}

bool ReadRuntimeModifiedUsers(TLoginUserList& users)
{
    const std::string path = RuntimeModifiedUserFile();
    if (path.empty() || !FileExists(path.c_str()))
        return false;
    TLoginUserList read;
    if (!ReadUserFile(path.c_str(), read)) {
        ShowMessageBoxCaptionId(
            nullptr, FormatStringResource(IDS_MODIFIED_USERS_NOT_READ, path.c_str()).c_str(),
            IDS_MODIFIED_USERS_CAPTION, MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    for (std::unique_ptr<TLoginUser>& user : read)
        users.push_back(std::move(user));
    return true;
}

void DeleteRuntimeModifiedUsers()
{
    const std::string path = RuntimeModifiedUserFile();
    if (!path.empty() && !FileOperations().Delete(path.c_str()))
        ShowFileFailure(IDS_RUNTIME_FILE_NOT_DELETED, IDS_RUNTIME_FILE_DELETE_CAPTION, path,
                        GetLastError());
}
