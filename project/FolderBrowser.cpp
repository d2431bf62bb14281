#include "project/FolderBrowser.h"

#include "foundation/system/MainFrame.h"
#include "foundation/system/ProgramLaunch.h"
#include "foundation/text/TextBuffer.h"
#include "foundation/ui/MessageBox.h"

#include <windows.h>

#include <string>

namespace {

// The shell's command that opens a folder, as the system registers it
// (environment references expanded); empty when it names none.
std::string FolderOpenCommand()
{
    char command[MAX_PATH * 2] = "";
    DWORD size = sizeof command;
    if (RegGetValueA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Classes\\Folder\\shell\\open\\command", nullptr,
                     RRF_RT_REG_SZ, nullptr, command, &size)
        != ERROR_SUCCESS)
        return {};
    return command;
}

} // namespace

// The registered command carries switches after the program ("/idlist,..."):
// they go, and the folder follows in quotes.
void OpenFolderInExplorer(const char* path)
{
    const std::string text = path != nullptr ? path : "";
    const std::size_t lastSeparator = text.rfind('\\');
    const std::string folder =
        lastSeparator == std::string::npos ? "" : text.substr(0, lastSeparator);
    std::string command = FolderOpenCommand();
    command = command.substr(0, command.find('/'));
    if (command.empty())
        command = "explorer.exe";
    if (command.back() != ' ')
        command += ' ';
    command += "\"" + folder + "\"";
    if (StartProcess({}, daskel::detail::AnsiToWide(command.c_str())))
        return;
    ShowMessageBox(MainFrameHandle(), ("Cannot open " + command).c_str(), MainFrameTitle().c_str(),
                   MB_OK | MB_ICONEXCLAMATION);
}
