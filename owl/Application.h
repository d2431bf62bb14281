#pragma once
// TApplication: the program's module and its user-interface thread. Run
// builds the main window (InitMainWindow), creates and shows it, and runs the
// message loop until WM_QUIT, which destroying the main window posts. Each
// message is offered first to the windows it concerns (so modeless dialogs
// get their keyboard handling), then to the main window's accelerators, and
// only then translated and dispatched.

#include "owl/FrameWindow.h"
#include "owl/Module.h"
#include "owl/MsgThread.h"

#include <memory>
#include <string>

namespace owl {

class TApplication : public TModule, public TMsgThread {
  public:
    // A null instance is the program's own module. The command line is the
    // arguments part, the program's name left out, in wide text
    // (ProcessArguments gives the process's own).
    explicit TApplication(const char* name = nullptr, HINSTANCE instance = nullptr,
                          HINSTANCE previousInstance = nullptr,
                          const wchar_t* commandLine = nullptr, int showCommand = SW_SHOWNORMAL);
    ~TApplication() override;

    // InitMainWindow when there is no main window yet, then the main window
    // is created and shown with the show command, then the message loop
    // runs. The exit code of WM_QUIT, or -1 when the main window could not be
    // created.
    virtual int Run();

    // Takes ownership of the frame; the previous main window is handed back
    // to the caller.
    TFrameWindow* SetMainWindow(TFrameWindow* window);
    TFrameWindow* GetMainWindow() const { return MainWindow.get(); }
    const std::string& GetName() const { return Name; }
    // The program's application object: the first one made that still
    // exists; null when there is none.
    static TApplication* Current();
    const std::wstring& GetArguments() const { return Arguments; }
    // The arguments part of the process's wide command line: what the
    // entry's 8-bit command line holds, with no character fitted to the
    // ANSI code page.
    static std::wstring ProcessArguments();
    // The arguments part of a command line, its first word (the program's
    // name) and the blanks after it left out.
    static std::wstring ArgumentsOf(const wchar_t* commandLine);
    int GetShowCommand() const { return ShowCommand; }

  protected:
    // Makes the main window; the default is a frame titled with the name.
    virtual void InitMainWindow();
    // The windows' PreProcessMsg, then the main window's accelerators.
    bool ProcessAppMsg(MSG& message) override;

  private:
    std::string Name;
    std::wstring Arguments;
    int ShowCommand;
    std::unique_ptr<TFrameWindow> MainWindow;
};

} // namespace owl
