// DaskelTrendConvert.exe, DaskelTagView.exe and DaskelLogDecrypt.exe, the
// stand-ins for the product's outside tools (see ../DaskelTools.h for the
// log). One source is built under the three names: each records its name,
// its command line and its current folder, shows nothing and ends.

#include "platform/DaskelTools/DaskelTools.h"

#include "platform/StandInLog.h"

#include <windows.h>

#include <string>

namespace {

// The file name of this program, without its folder.
std::string OwnName()
{
    char path[MAX_PATH] = "";
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    const std::string whole(path, length < MAX_PATH ? length : 0);
    return whole.substr(whole.find_last_of("\\/") + 1);
}

std::string OwnCurrentFolder()
{
    char folder[MAX_PATH] = "";
    const DWORD length = GetCurrentDirectoryA(MAX_PATH, folder);
    return std::string(folder, length < MAX_PATH ? length : 0);
}

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    stand_in::Log(daskel_tools::LogVariable,
                  OwnName() + "\t" + GetCommandLineA() + "\t" + OwnCurrentFolder());
    return 0;
}
