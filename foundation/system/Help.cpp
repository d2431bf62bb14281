#include "foundation/system/Help.h"

#include "foundation/system/MainFrame.h"
#include "foundation/system/ModulePath.h"
#include "foundation/system/ProgramLaunch.h"
#include "foundation/system/RegistryKey.h"
#include "foundation/system/SystemMessage.h"
#include "foundation/text/TextBuffer.h"
#include "foundation/ui/MessageBox.h"

#include <windows.h>

#include <shellapi.h>

#include <string>

std::string HelpFilePath;

namespace {

constexpr const char* HelpCaption = "Vantik";
constexpr const wchar_t* HelpCaptionW = L"Vantik";
constexpr DWORD RegistryTextSize = 261;

// The program's folder: the main frame's module when there is a frame, else
// the process's own file.
std::wstring ProgramFolder()
{
    HMODULE module = nullptr;
    if (HWND frame = MainFrameHandle(); frame != nullptr)
        module = reinterpret_cast<HMODULE>(GetWindowLongPtrW(frame, GWLP_HINSTANCE));
    return FolderOfPath(ModuleFileNameW(module));
}

std::wstring Quoted(const std::wstring& text) { return L"\"" + text + L"\""; }

// The command that opens .html files, from the file type's program id;
// false when either key or value cannot be read.
bool ReadHtmlCommand(std::string& command)
{
    char programId[RegistryTextSize];
    if (!TRegistryKey::Open(HKEY_CLASSES_ROOT, ".html")
             .ReadString(nullptr, programId, sizeof programId))
        return false;
    const std::string commandKey = std::string(programId) + "\\shell\\open\\command";
    char text[RegistryTextSize];
    if (!TRegistryKey::Open(HKEY_CLASSES_ROOT, commandKey.c_str())
             .ReadString(nullptr, text, sizeof text))
        return false;
    command = text;
    return true;
}

} // namespace

// The associated program is started with the quoted program file as the
// first argument, so that a program path with blanks is not split. Without
// an association the shell is asked to open the manual; its failure (a
// missing manual among the causes) is told with the manual's path and the
// system's reason, as the shell, asked for no box of its own, says nothing.
int OpenManual(const wchar_t* fileName)
{
    const std::wstring path = ProgramFolder() + L"\\Manuals\\" + fileName;
    wchar_t program[MAX_PATH] = L"";
    const auto found = reinterpret_cast<INT_PTR>(FindExecutableW(path.c_str(), nullptr, program));
    if (found <= 32) {
        if (ShellOpenDocument(L"open", path))
            return 1;
        const std::string reason = SystemMessageText(GetLastError());
        const std::wstring text =
            L"Unable to open " + path + L"\n\n" + daskel::detail::AnsiToWide(reason.c_str());
        ShowMessageBoxW(nullptr, text.c_str(), HelpCaptionW, MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    if (program[0] == L'\0') {
        ShowMessageBoxW(nullptr, L"No default PDF file viewer has been configured.", HelpCaptionW,
                        MB_OK);
        return 0;
    }
    if (StartProcess(program, Quoted(program) + L" " + Quoted(path)))
        return 1;
    ShowMessageBoxW(nullptr, L"Unable to launch the default PDF file viewer", HelpCaptionW, MB_OK);
    return 0;
}

// The viewer's command ends where its quoted "%1" placeholder begins; the
// target follows it in quotes, as the placeholder would have it.
int OpenInHtmlViewer(const char* target, bool reportFailure)
{
    std::string command;
    if (!ReadHtmlCommand(command)) {
        if (reportFailure)
            ShowMessageBox(nullptr,
                           "Unable to determine the default HTML file viewer.\n\n"
                           "An Internet browser may not be installed on this computer.",
                           HelpCaption, MB_OK);
        return 0;
    }
    if (const auto placeholder = command.find("\"%1\""); placeholder != std::string::npos)
        command.erase(placeholder);
    command += " \"";
    command += target;
    command += "\"";
    if (!StartProcess({}, daskel::detail::AnsiToWide(command.c_str()))) {
        const std::string text =
            "Unable to launch the default HTML file viewer by executing this command:\n" + command;
        ShowMessageBox(nullptr, text.c_str(), HelpCaption, MB_OK);
    }
    return 0;
}
