/*
 * Adds a check state to buttons by sending messages to the control, so no copy of the state is
 * kept here. A click that reaches BnClicked is passed on to the group, if there is one. Radio
 * buttons share all of this and differ only in the style they are created with.
 */
#include "owl/CheckBox.h"

#include "owl/GroupBox.h"

#include <cstdint>
#include <cstring>

namespace owl {

DEFINE_RESPONSE_TABLE1(TCheckBox, TButton)
    EV_NOTIFY_AT_CHILD(BN_CLICKED, BnClicked),
END_RESPONSE_TABLE;

TCheckBox::TCheckBox(TWindow* parent, int resourceId, TGroupBox* group, TModule* module)
    : TButton(parent, resourceId, module), Group(group)
{}

TCheckBox::TCheckBox(TWindow* parent, int id, const char* text, int x, int y, int w, int h,
                     TGroupBox* group, TModule* module)
    : TButton(parent, id, text, x, y, w, h, false, module), Group(group)
{
    Attr().Style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
}

UINT TCheckBox::GetCheck() const { return UINT(SendMessage(BM_GETCHECK)); }

void TCheckBox::SetCheck(UINT state) { SendMessage(BM_SETCHECK, state); }

// Gives the record size, 2 bytes, for every direction; one that is neither Get nor Set leaves
// buffer and control alone.
std::size_t TCheckBox::Transfer(void* buffer, TTransferDirection direction)
{
    std::uint16_t state = 0;
    if (direction == TTransferDirection::Get) {
        state = std::uint16_t(GetCheck());
        std::memcpy(buffer, &state, sizeof state);
    } else if (direction == TTransferDirection::Set) {
        std::memcpy(&state, buffer, sizeof state);
        SetCheck(state);
    }
    return sizeof state;
}

void TCheckBox::BnClicked()
{
    if (Group != nullptr)
        Group->SelectionChanged(GetId());
}

TRadioButton::TRadioButton(TWindow* parent, int resourceId, TGroupBox* group, TModule* module)
    : TCheckBox(parent, resourceId, group, module)
{}

TRadioButton::TRadioButton(TWindow* parent, int id, const char* text, int x, int y, int w, int h,
                           TGroupBox* group, TModule* module)
    : TCheckBox(parent, id, text, x, y, w, h, group, module)
{
    // Assigned, not or-ed: type 3 (BS_AUTOCHECKBOX) combined with 9 (BS_AUTORADIOBUTTON) would
    // give 11, BS_OWNERDRAW.
    Attr().Style = WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON;
}

} // namespace owl
