#include "ui/CompletionComboBox.h"

#include <commctrl.h>

#include <string>

namespace {

// The longest text the completion reads from the edit field.
constexpr int MaxTextLength = 255;

} // namespace

DEFINE_RESPONSE_TABLE1(TCompletionComboBox, owl::TComboBox)
    EV_NOTIFY_AT_CHILD(CBN_EDITUPDATE, EvEditUpdate),
END_RESPONSE_TABLE;

TCompletionComboBox::TCompletionComboBox(owl::TWindow* parent, int resourceId)
    : TComboBox(parent, resourceId, 0)
{
    // The object's one handler is a notification, which reaches it through
    // the dialog; the pickers fill the list with thousands of entries, so
    // the control's own messages skip the object.
    SetRouted(false);
}

TCompletionComboBox::~TCompletionComboBox()
{
    if (EditField != nullptr)
        RemoveWindowSubclass(EditField, &TCompletionComboBox::EditKeyProc, 0);
}

// The keys are watched at the edit field itself rather than in the message
// loop, so that they are seen in modal dialogs too, whose loop is the
// system's.
void TCompletionComboBox::SetupWindow()
{
    TComboBox::SetupWindow();
    COMBOBOXINFO info = {};
    info.cbSize = sizeof info;
    if (GetComboBoxInfo(Handle, &info) && info.hwndItem != nullptr && info.hwndItem != Handle) {
        EditField = info.hwndItem;
        SetWindowSubclass(EditField, &TCompletionComboBox::EditKeyProc, 0,
                          reinterpret_cast<DWORD_PTR>(this));
    }
}

LRESULT CALLBACK TCompletionComboBox::EditKeyProc(HWND edit, UINT msg, WPARAM wParam, LPARAM lParam,
                                                  UINT_PTR, DWORD_PTR data)
{
    if (msg == WM_KEYDOWN)
        reinterpret_cast<TCompletionComboBox*>(data)->Complete =
            wParam != VK_DELETE && wParam != VK_BACK;
    else if (msg == WM_NCDESTROY)
        reinterpret_cast<TCompletionComboBox*>(data)->EditField = nullptr;
    return DefSubclassProc(edit, msg, wParam, lParam);
}

bool TCompletionComboBox::LeftAsTyped(const std::string& text) const
{
    if (GetId() != FieldComboId)
        return false;
    return text.find('[') != std::string::npos
        || (!text.empty() && text[0] >= '0' && text[0] <= '9');
}

void TCompletionComboBox::EvEditUpdate()
{
    if (!Complete)
        return;
    char buffer[MaxTextLength + 1] = {};
    GetWindowTextA(Handle, buffer, sizeof buffer);
    std::string text = buffer;

    // A blank toggles the list and does not stay; entries that contain
    // blanks therefore cannot be typed in full.
    if (text.find(' ') != std::string::npos) {
        text.pop_back();
        ShowList(!GetDroppedState());
    }
    if (LeftAsTyped(text))
        return;

    const int length = int(text.size());
    int start = 0;
    int end = 0;
    const bool selectionRead = GetEditSel(start, end);
    if (FindString(text.c_str(), -1) < 0) {
        SetText(text.c_str());
        if (selectionRead)
            SetEditSel(start, end);
    }
    SetSelString(text.c_str(), -1);

    // Editing inside the text keeps its selection; typing at its end
    // highlights the completed tail.
    if (selectionRead && end < length)
        SetEditSel(start, end);
    else
        SetEditSel(length, -1);
}
