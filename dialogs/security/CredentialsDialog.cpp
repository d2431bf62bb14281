#include "dialogs/security/CredentialsDialog.h"

#include "dialogs/security/DomainControllerLookup.h"
#include "resources/dialogs/security/CredentialsDialogIds.h"
#include "security/AccountDirectory.h"
#include "security/CredentialsCaption.h"
#include "security/GlobalPermissions.h"
#include "security/LoginUser.h"
#include "security/PermissionList.h"

#include <lm.h>

#include <cwchar>
#include <string>
#include <vector>

namespace {

constexpr int CredentialsHelp = 501;

using TCredentialsText = wchar_t[TCredentialsBuffer::TextRoom];

// A field's text is taken only up to its size, so that an unterminated one
// is never read past its end.
void PutField(HWND dialog, int id, const TCredentialsText& text)
{
    const std::wstring shown(text, wcsnlen(text, TCredentialsBuffer::TextRoom - 1));
    SetDlgItemTextW(dialog, id, shown.c_str());
}

void ReadField(HWND dialog, int id, TCredentialsText& text)
{
    GetDlgItemTextW(dialog, id, text, TCredentialsBuffer::TextRoom);
}

// Whether a runtime user that the global list grants, directly or as a
// group's member, has exactly that name.
bool IsGrantedRuntimeUser(const wchar_t* name)
{
    const TPermissionList* global = GlobalOperatorPermissions();
    if (global == nullptr)
        return false;
    std::vector<TLoginUser*> granted;
    global->CollectGrantedUsers(granted);
    for (const TLoginUser* user : granted)
        if (std::wcscmp(user->GetNameText(), name) == 0)
            return true;
    return false;
}

bool Answered(DWORD status) { return status == NERR_Success || status == ERROR_MORE_DATA; }

} // namespace

TCredentialsDialog::TCredentialsDialog(owl::TWindow* parent, TCredentialsBuffer& buffer)
    : TMMIDialog(parent, IDD_CREDENTIALS), Buffer(buffer)
{}

int TCredentialsDialog::GetHelpContextId(int) const { return CredentialsHelp; }

// The user-name field shows only once the domain is settled.
void TCredentialsDialog::SetupWindow()
{
    TMMIDialog::SetupWindow();
    if (const char* caption = GetCredentialsCaption())
        SetCaption(caption);
    std::wstring lanGroup;
    const bool inGroup = AccountDirectory().LanGroup(lanGroup);
    if (inGroup)
        SetDlgItemTextW(Handle, IDE_CREDENTIALS_DOMAIN, lanGroup.c_str());
    if (!inGroup || FindDomainController(Handle, lanGroup, DomainController))
        ChooseAccountSource();
    ::ShowWindow(GetDlgItem(IDT_CREDENTIALS_SEARCHING), SW_HIDE);
    ::ShowWindow(GetDlgItem(IDE_CREDENTIALS_USER), SW_SHOW);
    SetDlgItemTextW(Handle, IDE_CREDENTIALS_PASSWORD, L"");
    ::SetWindowPos(Handle, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

// Only whether a server answers is asked; the accounts it lists are not
// offered here.
void TCredentialsDialog::ChooseAccountSource()
{
    std::vector<TAccountDirectory::TDisplayEntry> entries;
    if (!DomainController.empty()
        && Answered(AccountDirectory().DisplayPage(DomainController, TAccountDirectory::UserLevel,
                                                   0, DisplayAccountsPerCall, entries)))
        return;
    entries.clear();
    if (Answered(AccountDirectory().DisplayPage(L"", TAccountDirectory::UserLevel, 0,
                                                DisplayAccountsPerCall, entries)))
        SetDlgItemTextW(Handle, IDE_CREDENTIALS_DOMAIN, L"");
}

// The texts read are cut to the buffer's fields.
void TCredentialsDialog::TransferData(owl::TTransferDirection direction)
{
    if (direction == owl::TTransferDirection::Set) {
        PutField(Handle, IDE_CREDENTIALS_PASSWORD, Buffer.Password);
        PutField(Handle, IDE_CREDENTIALS_DOMAIN, Buffer.Domain);
    } else if (direction == owl::TTransferDirection::Get) {
        ReadField(Handle, IDE_CREDENTIALS_USER, Buffer.UserName);
        ReadField(Handle, IDE_CREDENTIALS_PASSWORD, Buffer.Password);
        ReadField(Handle, IDE_CREDENTIALS_DOMAIN, Buffer.Domain);
        Buffer.RuntimeUser = IsGrantedRuntimeUser(Buffer.UserName) ? 1 : 0;
    }
}
