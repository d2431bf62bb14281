#include "owl/Application.h"

#include <cwchar>

namespace owl {

namespace {

TApplication* RunningApplication = nullptr;

} // namespace

TApplication::TApplication(const char* name, HINSTANCE instance, HINSTANCE,
                           const wchar_t* commandLine, int showCommand)
    : TModule(instance != nullptr ? instance : GetModuleHandleA(nullptr)),
      Name(name != nullptr ? name : ""), Arguments(commandLine != nullptr ? commandLine : L""),
      ShowCommand(showCommand)
{
    if (RunningApplication == nullptr)
        RunningApplication = this;
}

// The main window goes first, without ending a loop that may still follow.
TApplication::~TApplication()
{
    delete SetMainWindow(nullptr);
    if (RunningApplication == this)
        RunningApplication = nullptr;
}

TApplication* TApplication::Current() { return RunningApplication; }

std::wstring TApplication::ProcessArguments() { return ArgumentsOf(GetCommandLineW()); }

// The program's name is skipped as the start-up code skips it for the
// entry's command line: up to the closing quote when it starts with one,
// else up to the first blank or control character; those after it go too.
std::wstring TApplication::ArgumentsOf(const wchar_t* commandLine)
{
    const wchar_t* at = commandLine;
    if (at == nullptr)
        return {};
    if (*at == L'"') {
        const wchar_t* closing = std::wcschr(at + 1, L'"');
        at = closing != nullptr ? closing + 1 : at + std::wcslen(at);
    } else {
        while (*at > L' ')
            ++at;
    }
    while (*at != L'\0' && *at <= L' ')
        ++at;
    return at;
}

TFrameWindow* TApplication::SetMainWindow(TFrameWindow* window)
{
    if (MainWindow != nullptr)
        MainWindow->QuitsOnDestroy = false;
    TFrameWindow* previous = MainWindow.release();
    MainWindow.reset(window);
    if (MainWindow != nullptr)
        MainWindow->QuitsOnDestroy = true;
    return previous;
}

void TApplication::InitMainWindow()
{
    SetMainWindow(new TFrameWindow(nullptr, Name.c_str(), this));
}

int TApplication::Run()
{
    if (MainWindow == nullptr)
        InitMainWindow();
    if (MainWindow == nullptr || !MainWindow->Create())
        return -1;
    MainWindow->Show(ShowCommand);
    return MessageLoop();
}

bool TApplication::ProcessAppMsg(MSG& message)
{
    if (TMsgThread::ProcessAppMsg(message))
        return true;
    const TFrameWindow* main = MainWindow.get();
    return main != nullptr && main->GetHandle() != nullptr && main->GetAcceleratorTable() != nullptr
        && TranslateAcceleratorA(main->GetHandle(), main->GetAcceleratorTable(), &message);
}

} // namespace owl
