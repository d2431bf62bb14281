#include "dialogs/security/SecurityDialog.h"

#include "dialogs/security/DomainControllerLookup.h"
#include "foundation/system/ApplicationName.h"
#include "foundation/text/TextBuffer.h"
#include "foundation/text/VantikStringW.h"
#include "foundation/ui/MessageBox.h"
#include "resources/dialogs/security/SecurityDialogIds.h"
#include "security/AccountDirectory.h"
#include "security/AccountResolver.h"
#include "security/LoginUser.h"
#include "security/LoginUserGroup.h"
#include "security/LoginUserGroupManager.h"
#include "security/PermissionList.h"

#include <string>

namespace {

constexpr int SecurityHelpContext = 5502;
constexpr const wchar_t* LocalComputer = L"Local Computer";
constexpr const wchar_t* RuntimeSource = L"Runtime Users / Groups";

LRESULT AddItem(HWND combo, const std::wstring& text, LPARAM data = 0)
{
    const LRESULT index = SendMessageW(combo, CB_ADDSTRING, 0, LPARAM(text.c_str()));
    if (index >= 0)
        SendMessageW(combo, CB_SETITEMDATA, WPARAM(index), data);
    return index;
}

void AddItems(HWND combo, const std::vector<std::wstring>& texts)
{
    for (const std::wstring& text : texts)
        AddItem(combo, text);
}

// The chosen entry's text; empty without a choice.
std::wstring ChosenText(HWND combo)
{
    const LRESULT chosen = SendMessageW(combo, CB_GETCURSEL, 0, 0);
    if (chosen == CB_ERR)
        return {};
    const LRESULT length = SendMessageW(combo, CB_GETLBTEXTLEN, WPARAM(chosen), 0);
    if (length == CB_ERR)
        return {};
    std::wstring text(std::size_t(length) + 1, L'\0');
    text.resize(
        std::size_t(SendMessageW(combo, CB_GETLBTEXT, WPARAM(chosen), LPARAM(text.data()))));
    return text;
}

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(TSecurityDialog, TMMIDialog)
    EV_BN_CLICKED(IDR_SECURITY_GRANT, CmGrant),
    EV_BN_CLICKED(IDR_SECURITY_DENY, CmDeny),
    EV_CHILD_NOTIFY(IDC_SECURITY_ACCOUNTS, CBN_SELENDOK, CmAccountChosen),
    EV_BN_CLICKED(IDB_SECURITY_SHOW_USERS, CmShowUsers),
    EV_BN_CLICKED(IDB_SECURITY_CLEAR_ALL, CmClearAll),
    EV_CHILD_NOTIFY(IDC_SECURITY_SOURCE, CBN_SELENDOK, FillAccounts),
END_RESPONSE_TABLE;
// clang-format on

TSecurityDialog::TSecurityDialog(owl::TWindow* parent, std::unique_ptr<TPermissionList>& list,
                                 const TRuntimeUserList* runtimeOptions)
    : TMMIDialog(parent, IDD_SECURITY), List(list), RuntimeOptions(runtimeOptions),
      Grant(this, IDR_SECURITY_GRANT), Deny(this, IDR_SECURITY_DENY)
{}

int TSecurityDialog::GetHelpContextId(int) const { return SecurityHelpContext; }

void TSecurityDialog::SetupWindow()
{
    TMMIDialog::SetupWindow();
    FillSources();
    FillAccounts();
    CmAccountChosen();
}

// The list is sorted, so the first entry is the alphabetically first
// source. Without a LAN group there is no domain to find a controller for.
void TSecurityDialog::FillSources()
{
    const HWND sources = GetDlgItem(IDC_SECURITY_SOURCE);
    std::wstring lanGroup;
    const bool inGroup = AccountDirectory().LanGroup(lanGroup);
    if (inGroup)
        AddItem(sources, lanGroup);
    AddItem(sources, LocalComputer);
    AddItem(sources, RuntimeSource);
    SendMessageW(sources, CB_SETCURSEL, 0, 0);
    if (inGroup)
        FindDomainController(Handle, lanGroup, DomainController);
}

void TSecurityDialog::FillAccounts()
{
    const HWND accounts = GetDlgItem(IDC_SECURITY_ACCOUNTS);
    SendMessageW(accounts, CB_RESETCONTENT, 0, 0);
    RuntimeAccounts.clear();
    const std::wstring source = ChosenText(GetDlgItem(IDC_SECURITY_SOURCE));
    if (source == RuntimeSource)
        FillRuntimeAccounts();
    else
        FillWindowsAccounts(source);
    SendMessageW(accounts, CB_SETCURSEL, 0, 0);
}

// The accounts are gathered before any is listed, so that the item data
// pointing into the gathered entries stays valid.
void TSecurityDialog::FillRuntimeAccounts()
{
    const TRuntimeUserList* options =
        RuntimeOptions != nullptr ? RuntimeOptions : ProjectRuntimeUsers();
    if (options != nullptr)
        for (const std::unique_ptr<TLoginUser>& user : options->GetRuntimeUsers())
            RuntimeAccounts.push_back({user.get(), nullptr});
    if (TLoginUserGroupManager* manager = GetLoginUserGroupManager())
        for (TLoginUserGroup* group = manager->FirstGroup(); group != nullptr;
             group = manager->NextGroup())
            RuntimeAccounts.push_back({nullptr, group});
    const HWND accounts = GetDlgItem(IDC_SECURITY_ACCOUNTS);
    for (TRuntimeAccount& account : RuntimeAccounts) {
        const wchar_t* name =
            account.User != nullptr ? account.User->GetNameText() : account.Group->GetName();
        AddItem(accounts, name != nullptr ? name : L"", LPARAM(&account));
    }
}

// The local computer answers for itself; the domain entry is answered by
// its controller, or by the local computer when it has none. Global groups
// exist only where a controller keeps them.
void TSecurityDialog::FillWindowsAccounts(const std::wstring& source)
{
    const TAccountLookupScope lookups(Lookups);
    const bool local = source == LocalComputer;
    const std::wstring server = local ? AccountResolver().ComputerName() : DomainController;
    const HWND accounts = GetDlgItem(IDC_SECURITY_ACCOUNTS);
    AddItems(accounts, DisplayAccounts(server, TAccountDirectory::UserLevel));
    if (local)
        AddItems(accounts, LocalGroups());
    if (!DomainController.empty())
        AddItems(accounts, DisplayAccounts(server, TAccountDirectory::GroupLevel));
}

// A runtime account acts by the kind of the entry chosen, never by its
// name: a user named like a group must not grant the group and all its
// members.
void TSecurityDialog::Apply(bool grant)
{
    const HWND accounts = GetDlgItem(IDC_SECURITY_ACCOUNTS);
    const LRESULT chosen = SendMessageW(accounts, CB_GETCURSEL, 0, 0);
    if (!List || chosen == CB_ERR)
        return;
    const LRESULT data = SendMessageW(accounts, CB_GETITEMDATA, WPARAM(chosen), 0);
    if (data != 0 && data != CB_ERR) {
        const auto* account = reinterpret_cast<const TRuntimeAccount*>(data);
        if (account->Group != nullptr)
            List->AddRuntimeGroup(account->Group, grant ? 1 : 0);
        else
            List->AddRuntimeUser(account->User, grant ? 1 : 0);
        return;
    }
    ApplyWindowsAccount(ChosenText(accounts), grant);
}

// The source names the domain of the account, which then applies to every
// later lookup of the list; the local computer's accounts have none.
void TSecurityDialog::ApplyWindowsAccount(const std::wstring& account, bool grant)
{
    const TAccountLookupScope lookups(Lookups);
    const std::wstring source = ChosenText(GetDlgItem(IDC_SECURITY_SOURCE));
    List->SetDomain(source == LocalComputer ? L"" : source.c_str());
    if (List->AddAccount(account.c_str(), TPermissionList::AddedMask, grant ? 1 : 0, 0) != 0)
        return;
    const std::string text =
        std::string(grant ? "Grant Access failed for " : "Deny Access failed for ")
        + daskel::detail::WideToAnsi(account.c_str());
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
    const TAccountLookupScope lookups(Lookups);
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
