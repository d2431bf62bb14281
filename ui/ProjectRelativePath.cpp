#include "ui/ProjectRelativePath.h"

#include "foundation/system/ShellPath.h"
#include "foundation/ui/MessageBox.h"

// Both ends of the relative-path operation count as files, so the folder
// goes with a trailing backslash.
bool MakeProjectRelativePath(HWND owner, const std::string& projectFolder, const char* file,
                             std::string& relative)
{
    char path[MAX_PATH + 1] = "";
    if (MakeRelativePath(path, (projectFolder + '\\').c_str(), file) == 0) {
        ShowMessageBox(owner, "Path must begin with the same prefix", "Make Relative Path Failed",
                       MB_OK | MB_ICONSTOP);
        return false;
    }
    relative = path;
    return true;
}
