/*
 * Shows the caller's buffer in an edit field and, on OK, takes the text back and looks it up among
 * the group manager's names. A name already in use keeps the dialog open with an error box.
 */
#include "dialogs/security/AddUserGroupDialog.h"

#include "foundation/text/VantikStringW.h"
#include "foundation/ui/MessageBox.h"
#include "resources/dialogs/security/GroupDialogsIds.h"
#include "security/LoginUserGroupManager.h"

TAddUserGroupDialog::TAddUserGroupDialog(owl::TWindow* parent, const char* caption, char* buffer,
                                         int size, wchar_t* wideBuffer)
    : TMMIDialog(parent, IDD_ADD_USER_GROUP),
      Caption(caption != nullptr ? caption : ""), Name{buffer, wideBuffer, size}
{}

void TAddUserGroupDialog::SetupWindow()
{
    TMMIDialog::SetupWindow();
    SetCaption(Caption.c_str());
    const HWND field = GetDlgItem(IDE_ADD_USER_GROUP_NAME);
    // One place is kept for the terminator: a Size of 20 lets 19 characters be typed.
    if (Name.Size > 0)
        ::SendMessageA(field, EM_LIMITTEXT, WPARAM(Name.Size - 1), 0);
    Name.PutInto(field);
}

std::wstring TAddUserGroupDialog::TakeName() const
{
    const HWND field = GetDlgItem(IDE_ADD_USER_GROUP_NAME);
    Name.TakeFrom(field);
    return Name.Entered(field);
}

bool TAddUserGroupDialog::CanClose()
{
    if (!TMMIDialog::CanClose())
        return false;
    // The buffer is filled before the name is looked up, so it also holds a name that is then
    // refused. Without a group manager there is nothing to compare with and the name passes.
    const std::wstring name = TakeName();
    const TLoginUserGroupManager* manager = GetLoginUserGroupManager();
    if (manager == nullptr || manager->FindGroupByName(TVantikStringW(name.c_str())) == nullptr)
        return true;
    ShowMessageBoxW(Handle,
                    L"A group with this name already exists. Please try again with a different "
                    L"name",
                    name.c_str(), MB_OK | MB_ICONERROR);
    return false;
}
