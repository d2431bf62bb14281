#include "dialogs/security/SecurityDialog.h"

#include "foundation/system/ApplicationName.h"
#include "foundation/text/VantikStringW.h"
#include "foundation/ui/MessageBox.h"
#include "resources/dialogs/security/SecurityDialogIds.h"
#include "security/PermissionList.h"

#include <lm.h>

#include <string>

namespace {

constexpr int SecurityHelpContext = 5502;
constexpr const char* LocalComputer = "Local Computer";
// The access an added account gets.
constexpr DWORD AccountMask = 0x20;
// Accounts asked for per call of the display enumeration.
constexpr DWORD AccountsPerCall = 100;

std::string Narrow(const wchar_t* text)
{
    const int size = WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1)
        return {};
    std::string narrow(std::size_t(size), '\0');
    WideCharToMultiByte(CP_ACP, 0, text, -1, narrow.data(), size, nullptr, nullptr);
    narrow.resize(std::size_t(size - 1));
    return narrow;
}

void AddEntry(HWND combo, const std::string& text)
{
    if (!text.empty())
        SendMessageA(combo, CB_ADDSTRING, 0, LPARAM(text.c_str()));
}

// The local user accounts, paged: each call goes on after the last entry
// the one before returned.
void AddLocalUsers(HWND combo)
{
    DWORD index = 0;
    NET_API_STATUS status = ERROR_MORE_DATA;
    while (status == ERROR_MORE_DATA) {
        DWORD count = 0;
        void* buffer = nullptr;
        status = NetQueryDisplayInformation(nullptr, 1, index, AccountsPerCall,
                                            MAX_PREFERRED_LENGTH, &count, &buffer);
        if (status != NERR_Success && status != ERROR_MORE_DATA)
            break;
        const auto* users = static_cast<const NET_DISPLAY_USER*>(buffer);
        for (DWORD i = 0; i < count; ++i) {
            if (users[i].usri1_name != nullptr)
                AddEntry(combo, Narrow(users[i].usri1_name));
            index = users[i].usri1_next_index;
        }
        NetApiBufferFree(buffer);
        if (count == 0)
            break;
    }
}

void AddLocalGroups(HWND combo)
{
    DWORD_PTR resume = 0;
    NET_API_STATUS status = ERROR_MORE_DATA;
    while (status == ERROR_MORE_DATA) {
        BYTE* buffer = nullptr;
        DWORD count = 0;
        DWORD total = 0;
        status =
            NetLocalGroupEnum(nullptr, 0, &buffer, MAX_PREFERRED_LENGTH, &count, &total, &resume);
        if (status != NERR_Success && status != ERROR_MORE_DATA)
            break;
        const auto* groups = reinterpret_cast<const LOCALGROUP_INFO_0*>(buffer);
        for (DWORD i = 0; i < count; ++i)
            if (groups[i].lgrpi0_name != nullptr)
                AddEntry(combo, Narrow(groups[i].lgrpi0_name));
        NetApiBufferFree(buffer);
        if (count == 0)
            break;
    }
}

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(TSecurityDialog, TMMIDialog)
    EV_BN_CLICKED(IDR_SECURITY_GRANT, CmGrant),
    EV_BN_CLICKED(IDR_SECURITY_DENY, CmDeny),
    EV_CHILD_NOTIFY(IDC_SECURITY_ACCOUNTS, CBN_SELENDOK, CmAccountChosen),
    EV_BN_CLICKED(IDB_SECURITY_SHOW_USERS, CmShowUsers),
    EV_BN_CLICKED(IDB_SECURITY_CLEAR_ALL, CmClearAll),
END_RESPONSE_TABLE;
// clang-format on

TSecurityDialog::TSecurityDialog(owl::TWindow* parent, std::unique_ptr<TPermissionList>& list)
    : TMMIDialog(parent, IDD_SECURITY), List(list), Grant(this, IDR_SECURITY_GRANT),
      Deny(this, IDR_SECURITY_DENY)
{}

int TSecurityDialog::GetHelpContextId(int) const { return SecurityHelpContext; }

void TSecurityDialog::SetupWindow()
{
    TMMIDialog::SetupWindow();
    const HWND sources = GetDlgItem(IDC_SECURITY_SOURCE);
    AddEntry(sources, LocalComputer);
    ::SendMessageA(sources, CB_SETCURSEL, 0, 0);
    FillAccounts();
    CmAccountChosen();
}

void TSecurityDialog::FillAccounts()
{
    const HWND accounts = GetDlgItem(IDC_SECURITY_ACCOUNTS);
    ::SendMessageA(accounts, CB_RESETCONTENT, 0, 0);
    AddLocalUsers(accounts);
    AddLocalGroups(accounts);
    ::SendMessageA(accounts, CB_SETCURSEL, 0, 0);
}

void TSecurityDialog::Apply(bool grant)
{
    const HWND accounts = GetDlgItem(IDC_SECURITY_ACCOUNTS);
    const LRESULT chosen = ::SendMessageA(accounts, CB_GETCURSEL, 0, 0);
    if (!List || chosen == CB_ERR)
        return;
    const LRESULT length = ::SendMessageA(accounts, CB_GETLBTEXTLEN, WPARAM(chosen), 0);
    if (length == CB_ERR)
        return;
    std::string account(std::size_t(length) + 1, '\0');
    ::SendMessageA(accounts, CB_GETLBTEXT, WPARAM(chosen), LPARAM(account.data()));
    account.resize(std::size_t(length));
    if (List->AddAccount(account.c_str(), AccountMask, grant ? 1 : 0, 0) != 0)
        return;
    const std::string text =
        std::string(grant ? "Grant Access failed for " : "Deny Access failed for ") + account;
    ShowMessageBox(Handle, text.c_str(), ApplicationName(), MB_OK);
}

void TSecurityDialog::CmAccountChosen()
{
    Grant.Uncheck();
    Deny.Uncheck();
}

void TSecurityDialog::CmShowUsers()
{
    if (!List)
        return;
    TVantikStringW text;
    List->GetConfiguredUsersText(text);
    ShowMessageBoxW(GetFocus(), text.GetText() != nullptr ? text.GetText() : L"",
                    L"Configured Users", MB_OK);
}

void TSecurityDialog::CmClearAll()
{
    List.reset();
    List = NewPermissionList();
    if (!List)
        ShowSecurityObjectNotCreated(GetFocus());
}

std::unique_ptr<TPermissionList> EditPermissionsCopy(owl::TWindow* parent,
                                                     const TPermissionList* held)
{
    std::unique_ptr<TPermissionList> edited = NewPermissionList();
    if (!edited) {
        ShowSecurityObjectNotCreated(owl::HandleOf(parent));
        return nullptr;
    }
    if (held != nullptr)
        *edited = *held;
    TSecurityDialog dialog(parent, edited);
    if (dialog.Execute() != IDOK || !edited || (held != nullptr && (*edited == *held) != 0))
        return nullptr;
    return edited;
}
