#include "foundation/system/ReplacingFile.h"

TReplacingFile::TReplacingFile(const char* path) : Path(path)
{
    const std::size_t slash = Path.find_last_of("\\/");
    const std::string folder = slash == std::string::npos ? "." : Path.substr(0, slash + 1);
    char name[MAX_PATH] = {};
    if (GetTempFileNameA(folder.c_str(), "dsk", 0, name) != 0)
        Temporary = name;
}

TReplacingFile::~TReplacingFile()
{
    if (!Temporary.empty())
        DeleteFileA(Temporary.c_str());
}

bool TReplacingFile::Commit()
{
    if (Temporary.empty())
        return false;
    if (MoveFileExA(Temporary.c_str(), Path.c_str(), MOVEFILE_REPLACE_EXISTING) == 0)
        return false;
    Temporary.clear();
    return true;
}

bool ReplaceFileContents(const char* path, std::initializer_list<TFilePart> parts)
{
    TReplacingFile target(path);
    if (target.TemporaryName().empty())
        return false;
    const HANDLE file = CreateFileA(target.TemporaryName().c_str(), GENERIC_WRITE, 0, nullptr,
                                    CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    bool written = true;
    for (const TFilePart& part : parts) {
        DWORD put = 0;
        written = written && WriteFile(file, part.Data, part.Size, &put, nullptr) != 0
            && put == part.Size;
    }
    written = written && FlushFileBuffers(file) != 0;
    const DWORD error = GetLastError();
    CloseHandle(file);
    SetLastError(error);
    return written && target.Commit();
}
