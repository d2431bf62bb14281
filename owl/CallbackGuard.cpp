#include "owl/CallbackGuard.h"

#include "owl/Except.h"
#include "owl/ModalBox.h"
#include "owl/Window.h"

#include <cxxabi.h>

#include <cstdio>
#include <exception>
#include <string>
#include <typeinfo>

namespace owl {

namespace {

void ReportToDebuggerAndBox(const char* text)
{
    OutputDebugStringA(text);
    OutputDebugStringA("\n");
    ShowBox(nullptr, text, "Unhandled exception", MB_OK | MB_ICONSTOP | MB_TASKMODAL);
}

TUnhandledExceptionReporter Reporter = &ReportToDebuggerAndBox;

// Set while this thread reports a failure. The report may show a box, whose
// modal loop dispatches further messages; a failure among them would show a
// box of its own, and so on without end, so it goes to the debugger output
// only.
thread_local bool Reporting = false;

class TReportingScope {
  public:
    TReportingScope() { Reporting = true; }
    ~TReportingScope() { Reporting = false; }
    TReportingScope(const TReportingScope&) = delete;
    TReportingScope& operator=(const TReportingScope&) = delete;
};

// The window's kit class, else its window class.
std::string WindowText(HWND window)
{
    if (const TWindow* object = TWindow::GetWindowPtr(window); object != nullptr)
        return " of " + TypeNameOf(typeid(*object));
    char className[128] = "";
    GetClassNameA(window, className, sizeof className);
    return std::string(" of a window of class ") + className;
}

// The type and message of the exception being handled.
std::string ExceptionText()
{
    const std::type_info* type = abi::__cxa_current_exception_type();
    std::string text = type != nullptr ? TypeNameOf(*type) : "unknown exception";
    try {
        throw;
    } catch (const std::exception& exception) {
        text += std::string(": ") + exception.what();
    } catch (...) {
        // Other types carry no text.
    }
    return text;
}

std::string FailureText(const TCallbackSite& site)
{
    std::string text = std::string("Unhandled exception in the ") + site.Callback;
    if (site.Window != nullptr)
        text += WindowText(site.Window);
    if (site.Message != 0) {
        char message[32];
        std::snprintf(message, sizeof message, ", message 0x%04X", site.Message);
        text += message;
    }
    return text + ": " + ExceptionText();
}

} // namespace

TUnhandledExceptionReporter SetUnhandledExceptionReporter(TUnhandledExceptionReporter reporter)
{
    const TUnhandledExceptionReporter previous = Reporter;
    Reporter = reporter != nullptr ? reporter : &ReportToDebuggerAndBox;
    return previous;
}

// Neither describing the failure nor the reporter may let an exception out:
// the caller is a catch block at the boundary to Windows.
void ReportCaughtException(const TCallbackSite& site) noexcept
{
    try {
        const std::string text = FailureText(site);
        if (Reporting) {
            OutputDebugStringA((text + "\n").c_str());
            return;
        }
        const TReportingScope reporting;
        Reporter(text.c_str());
    } catch (...) {
        OutputDebugStringA("An unhandled exception in a callback could not be reported\n");
    }
}

} // namespace owl
