#include "app/Startup.h"

#include "foundation/system/AbortLog.h"
#include "foundation/system/ApplicationName.h"
#include "foundation/ui/MessageBox.h"
#include "owl/CallbackGuard.h"
#include "owl/Validator.h"
#include "platform/DaskelPng/DaskelPng.h"

#include <objbase.h>

namespace {

void ShowValidatorError(HWND owner, const char* text, const char* caption)
{
    ShowMessageBox(owner, text, caption, MB_OK | MB_ICONEXCLAMATION);
}

// A failure that a window, dialog or hook procedure caught is kept in the
// global handler's abort log and shown as the program shows its fatal
// errors; the message that failed has been answered, and the program goes
// on.
void ReportUnhandledException(const char* text)
{
    TAbortLogWalker log(TAbortLogWalker::GlobalHandlerLog, GetCurrentProcessId(),
                        GetCurrentProcess());
    log.OnOutput(text);
    ShowMessageBox(nullptr, text, "Fatal Error", MB_OK | MB_ICONSTOP);
}

} // namespace

void ConnectProgramServices()
{
    SetApplicationName("Daskel");
    owl::SetValidatorErrorReporter(&ShowValidatorError);
    owl::SetUnhandledExceptionReporter(&ReportUnhandledException);
}

void InitializeComAndPictures()
{
    CoInitialize(nullptr);
    DaskelPngInitialize();
}

void UninitializeComAndPictures()
{
    CoUninitialize();
    DaskelPngShutdown();
}
