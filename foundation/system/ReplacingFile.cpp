#include "foundation/system/ReplacingFile.h"

#include <windows.h>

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
