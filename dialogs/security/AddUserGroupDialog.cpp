#include "dialogs/security/AddUserGroupDialog.h"

#include "foundation/text/VantikStringW.h"
#include "foundation/ui/MessageBox.h"
#include "resources/dialogs/security/GroupDialogsIds.h"
#include "security/LoginUserGroupManager.h"

#include <cstring>
#include <cwchar>

TAddUserGroupDialog::TAddUserGroupDialog(owl::TWindow* parent, const char* caption, char* buffer,
                                         int size, wchar_t* wideBuffer)
    : TMMIDialog(parent, IDD_ADD_USER_GROUP), Caption(caption != nullptr ? caption : ""),
      Buffer(buffer), Size(size), WideBuffer(wideBuffer)
{}

// The buffer's text is taken only up to its size, so that an unterminated
// buffer is never read past its end.
void TAddUserGroupDialog::SetupWindow()
{
    TMMIDialog::SetupWindow();
    SetCaption(Caption.c_str());
    if (Size < 1)
        return;
    const HWND field = GetDlgItem(IDE_ADD_USER_GROUP_NAME);
    ::SendMessageA(field, EM_LIMITTEXT, WPARAM(Size - 1), 0);
    if (WideBuffer != nullptr)
        SetWindowTextW(field, std::wstring(WideBuffer, wcsnlen(WideBuffer, Size - 1)).c_str());
    else if (Buffer != nullptr)
        SetWindowTextA(field, std::string(Buffer, strnlen(Buffer, Size - 1)).c_str());
}

std::wstring TAddUserGroupDialog::TakeName() const
{
    if (Size < 1)
        return {};
    const HWND field = GetDlgItem(IDE_ADD_USER_GROUP_NAME);
    if (WideBuffer != nullptr) {
        GetWindowTextW(field, WideBuffer, Size);
        return WideBuffer;
    }
    std::wstring name(std::size_t(Size), L'\0');
    name.resize(std::size_t(GetWindowTextW(field, name.data(), Size)));
    if (Buffer != nullptr)
        GetWindowTextA(field, Buffer, Size);
    return name;
}

bool TAddUserGroupDialog::CanClose()
{
    if (!TMMIDialog::CanClose())
        return false;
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
