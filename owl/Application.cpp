#include "owl/Application.h"

namespace owl {

namespace {

TApplication* RunningApplication = nullptr;

} // namespace

TApplication::TApplication(const char* name, HINSTANCE instance, HINSTANCE, const char* commandLine,
                           int showCommand)
    : TModule(instance != nullptr ? instance : GetModuleHandleA(nullptr)),
      Name(name != nullptr ? name : ""), CommandLine(commandLine != nullptr ? commandLine : ""),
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

void TApplication::PumpCurrent()
{
    if (RunningApplication != nullptr)
        RunningApplication->PumpWaitingMessages();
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
