/*
 * Adapts the shared list control to combo boxes by handing it a table of CB_ messages, and adds
 * the calls for the edit field and the dropped list. The text limit is kept from construction
 * until SetupWindow, since it is applied by a message to the control.
 */
#include "owl/ComboBox.h"

namespace owl {

// Filled by position, so the order must follow the fields of TMessages.
const TListControl::TMessages TComboBox::ComboBoxMessages = {
    CB_ADDSTRING,   CB_INSERTSTRING,    CB_DELETESTRING, CB_RESETCONTENT, CB_GETCOUNT,
    CB_FINDSTRING,  CB_FINDSTRINGEXACT, CB_GETLBTEXT,    CB_GETLBTEXTLEN, CB_GETITEMDATA,
    CB_SETITEMDATA, CB_GETCURSEL,       CB_SETCURSEL,    CB_SELECTSTRING};

TComboBox::TComboBox(TWindow* parent, int resourceId, int textLimit, TModule* module)
    : TListControl(parent, resourceId, ComboBoxMessages, module), TextLimit(textLimit)
{}

TComboBox::TComboBox(TWindow* parent, int id, int x, int y, int w, int h, DWORD style,
                     int textLimit, TModule* module)
    : TListControl(parent, id, x, y, w, h, ComboBoxMessages, module), TextLimit(textLimit)
{
    Attr().Style |= style;
}

void TComboBox::SetupWindow()
{
    TListControl::SetupWindow();
    // A limit of 21 sends 20; 1 is left out because it would send 0, which means the system's
    // limit.
    if (TextLimit > 1)
        LimitText(TextLimit - 1);
}

void TComboBox::LimitText(int maxChars) { SendMessage(CB_LIMITTEXT, WPARAM(maxChars)); }

bool TComboBox::GetEditSel(int& start, int& end) const
{
    DWORD first = 0;
    DWORD last = 0;
    // On failure start and end keep the caller's values.
    if (SendMessage(CB_GETEDITSEL, WPARAM(&first), LPARAM(&last)) == CB_ERR)
        return false;
    start = int(first);
    end = int(last);
    return true;
}

bool TComboBox::SetEditSel(int start, int end)
{
    // Both positions travel as 16-bit words, -1 as 0xFFFF.
    return SendMessage(CB_SETEDITSEL, 0, MAKELPARAM(start, end)) != CB_ERR;
}

void TComboBox::ShowList(bool show) { SendMessage(CB_SHOWDROPDOWN, show); }

bool TComboBox::GetDroppedState() const { return SendMessage(CB_GETDROPPEDSTATE) != 0; }

void TComboBox::SetExtendedUI(bool extended) { SendMessage(CB_SETEXTENDEDUI, extended); }

bool TComboBox::SetDroppedWidth(int width)
{
    return SendMessage(CB_SETDROPPEDWIDTH, WPARAM(width)) != CB_ERR;
}

} // namespace owl
