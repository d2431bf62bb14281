/*
 * Asks the account directory for a domain's controller and sorts the answer into found, none, or
 * failed with a message box.
 */
#include "dialogs/security/DomainControllerLookup.h"

#include "foundation/system/SystemMessage.h"
#include "foundation/ui/MessageBox.h"
#include "security/AccountDirectory.h"

#include <lm.h>

bool FindDomainController(HWND owner, const std::wstring& domain, std::wstring& controller)
{
    // Cleared first, so that the caller gets an empty name both without a controller and on a
    // failure.
    controller.clear();
    std::wstring found;
    const DWORD status = AccountDirectory().DomainController(domain, found);
    if (status == NERR_Success)
        controller = found;
    else if (status != NERR_DCNotFound) {
        ShowMessageBox(owner, SystemMessageText(status).c_str(), "Unable to find domain controller",
                       MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    return true;
}
