#include "app/Startup.h"

#include "foundation/ui/MessageBox.h"
#include "owl/Validator.h"

namespace {

void ShowValidatorError(HWND owner, const char* text, const char* caption)
{
    ShowMessageBox(owner, text, caption, MB_OK | MB_ICONEXCLAMATION);
}

} // namespace

void ConnectProgramServices()
{
    owl::SetValidatorErrorReporter(&ShowValidatorError);
}
