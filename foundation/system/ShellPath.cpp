/*
 * Passes each call straight to the matching shell path function; both ends of a relative path are
 * marked as files.
 */
#include "foundation/system/ShellPath.h"

#include <windows.h>

#include <shlwapi.h>

int MakeRelativePath(char* out, const char* from, const char* to)
{
    return PathRelativePathToA(out, from, FILE_ATTRIBUTE_NORMAL, to, FILE_ATTRIBUTE_NORMAL);
}

void CombinePath(char* out, const char* dir, const char* file) { PathCombineA(out, dir, file); }

int IsRelativePath(const char* path) { return PathIsRelativeA(path); }
