/*
 * Ties the lines of a list box to ids through their item data, for lookup, selection and deletion.
 */
#include "ui/IdListBox.h"

int TIdListBox::AddLine(const wchar_t* name, int id)
{
    const int line = AddString(name);
    if (line >= 0)
        SetItemData(line, LPARAM(id));
    return line;
}

std::wstring TIdListBox::LineText(int line) const
{
    const LRESULT length = SendMessageW(GetHandle(), LB_GETTEXTLEN, WPARAM(line), 0);
    if (length <= 0)
        return {};
    // LB_GETTEXT also writes a terminator, hence the extra character, cut off again below.
    std::wstring text(std::size_t(length) + 1, L'\0');
    SendMessageW(GetHandle(), LB_GETTEXT, WPARAM(line), reinterpret_cast<LPARAM>(text.data()));
    text.resize(std::size_t(length));
    return text;
}

bool TIdListBox::SelectId(int id)
{
    const int count = GetCount();
    for (int line = 0; line < count; ++line)
        if (IdOfLine(line) == id)
            return SetSelIndex(line);
    return false;
}

int TIdListBox::DeleteLineSelectingPrevious(int line)
{
    if (DeleteString(line) > 0)
        SetSelIndex(line > 0 ? line - 1 : 0);
    return GetSelIndex();
}
