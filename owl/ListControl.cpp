/*
 * Carries out the list operations by sending the codes found in the table a derived class
 * supplies, so one implementation serves controls with different messages. Index and count answers
 * come back as the control gives them, with negative values for failure, while GetString turns a
 * failure into an empty text. TListFill brackets bulk changes: redrawing is off from its
 * construction to its destruction.
 */
#include "owl/ListControl.h"

namespace owl {

// Only a reference to the table is kept, so the table must outlive the control.
TListControl::TListControl(TWindow* parent, int resourceId, const TMessages& messages,
                           TModule* module)
    : TControl(parent, resourceId, module), Messages(messages)
{}

TListControl::TListControl(TWindow* parent, int id, int x, int y, int w, int h,
                           const TMessages& messages, TModule* module)
    : TControl(parent, id, nullptr, x, y, w, h, module), Messages(messages)
{}

int TListControl::AddString(const char* text)
{
    return int(SendMessage(Messages.AddString, 0, LPARAM(text)));
}

int TListControl::AddString(const wchar_t* text)
{
    // The system reads the text as wide or narrow according to the function that sends the
    // message, so this one bypasses the narrow SendMessage.
    return int(::SendMessageW(GetHandle(), Messages.AddString, 0, LPARAM(text)));
}

int TListControl::InsertString(const char* text, int index)
{
    return int(SendMessage(Messages.InsertString, WPARAM(index), LPARAM(text)));
}

int TListControl::DeleteString(int index)
{
    return int(SendMessage(Messages.DeleteString, WPARAM(index)));
}

void TListControl::ClearList() { SendMessage(Messages.ResetContent); }

int TListControl::GetCount() const { return int(SendMessage(Messages.GetCount)); }

int TListControl::FindString(const char* prefix, int startIndex) const
{
    return int(SendMessage(Messages.FindString, WPARAM(startIndex), LPARAM(prefix)));
}

int TListControl::FindStringExact(const char* text, int startIndex) const
{
    return int(SendMessage(Messages.FindStringExact, WPARAM(startIndex), LPARAM(text)));
}

int TListControl::GetStringLen(int index) const
{
    return int(SendMessage(Messages.GetTextLen, WPARAM(index)));
}

std::string TListControl::GetString(int index) const
{
    const int length = GetStringLen(index);
    if (length < 0)
        return {};
    // The length leaves out the terminator, which the control also writes: "abc" needs 4 bytes.
    // The reported length can exceed the real one, so the copied count sets the final size.
    std::string text(std::size_t(length) + 1, '\0');
    const int copied = int(SendMessage(Messages.GetText, WPARAM(index), LPARAM(text.data())));
    text.resize(copied > 0 ? std::size_t(copied) : 0);
    return text;
}

LPARAM TListControl::GetItemData(int index) const
{
    return SendMessage(Messages.GetItemData, WPARAM(index));
}

bool TListControl::SetItemData(int index, LPARAM data)
{
    return SendMessage(Messages.SetItemData, WPARAM(index), data) >= 0;
}

int TListControl::GetSelIndex() const { return int(SendMessage(Messages.GetCurSel)); }

bool TListControl::SetSelIndex(int index)
{
    const int selected = int(SendMessage(Messages.SetCurSel, WPARAM(index)));
    // The control answers a refused index with an error: 5 in a list of three comes back as -1,
    // which differs from 5 and gives false.
    return index == -1 || selected == index;
}

int TListControl::SetSelString(const char* prefix, int startIndex)
{
    const int found = int(SendMessage(Messages.SelectString, WPARAM(startIndex), LPARAM(prefix)));
    return found >= 0 ? found : -1;
}

// Redrawing is a switch, not a count: a second TListFill on the same list turns it on again when
// it ends, even while the first still lives.
TListFill::TListFill(TWindow& list) : List(list) { List.SendMessage(WM_SETREDRAW, FALSE); }

TListFill::~TListFill()
{
    List.SendMessage(WM_SETREDRAW, TRUE);
    // Turning redrawing on does not paint what changed meanwhile, so the whole client area is
    // invalidated.
    InvalidateRect(List.GetHandle(), nullptr, TRUE);
}

} // namespace owl
