/*
 * Edits the visibility states of an attribute: one each for on and off, and one for each band of a
 * current value. StateCombos pairs every combo with the state it edits, and both set-up and
 * storing walk that one list, so they cannot disagree on which combo belongs to which state. The
 * cut-offs and the rest of the range handling come from the base dialog, whose methods run before
 * the code added here.
 */
#include "dialogs/dynattr/DynAttrVisibleBlinkDialog.h"

#include "dialogs/tags/TagSelectionModes.h"
#include "dynattr/DynAttrVisibleBlink.h"
#include "foundation/text/StringResource.h"
#include "resources/dialogs/dynattr/DynAttrVisibleBlinkDialogIds.h"
#include "resources/foundation/StringIds.h"

// clang-format off
DEFINE_RESPONSE_TABLE1(TDynAttrVisibleBlinkDialog, TValueRangeDialog)
    EV_CBN_SELCHANGE(IDC_VISIBILITY_ON, OnEdited),
    EV_CBN_SELCHANGE(IDC_VISIBILITY_OFF, OnEdited),
    EV_CBN_SELCHANGE(IDC_VISIBILITY_BAND_1, OnEdited),
    EV_CBN_SELCHANGE(IDC_VISIBILITY_BAND_1 + 1, OnEdited),
    EV_CBN_SELCHANGE(IDC_VISIBILITY_BAND_1 + 2, OnEdited),
    EV_CBN_SELCHANGE(IDC_VISIBILITY_BAND_1 + 3, OnEdited),
    EV_CBN_SELCHANGE(IDC_VISIBILITY_BAND_5, OnEdited),
    EV_EN_CHANGE(IDE_RANGE_DEADBAND, OnEdited),
END_RESPONSE_TABLE;
// clang-format on

TDynAttrVisibleBlinkDialog::TDynAttrVisibleBlinkDialog(owl::TWindow* parent,
                                                       TDynAttrVisibleBlink& attribute)
    : TValueRangeDialog(parent, IDD_DYNATTR_VISIBLE_BLINK, attribute, attribute, 0,
                        DeadbandTextChars, TCutOffCheckStyle::OrderWarningBox),
      Attribute(attribute), OnCombo(this, IDC_VISIBILITY_ON), OffCombo(this, IDC_VISIBILITY_OFF)
{
    // The band combos' ids must be consecutive from IDC_VISIBILITY_BAND_1, in the order of the
    // attribute's rangeStates.
    for (std::size_t i = 0; i < BandCombos.size(); ++i)
        BandCombos[i] = std::make_unique<owl::TComboBox>(this, IDC_VISIBILITY_BAND_1 + int(i));
}

TDynAttrVisibleBlinkDialog::~TDynAttrVisibleBlinkDialog() = default;

int TDynAttrVisibleBlinkDialog::GetHelpContextId(int) const { return HelpContext; }

// The pointers lead into the attribute itself, so setting a state through a pair changes the
// attribute directly.
std::array<std::pair<owl::TComboBox*, TVisibilityState*>, 7>
TDynAttrVisibleBlinkDialog::StateCombos()
{
    std::array<std::pair<owl::TComboBox*, TVisibilityState*>, 7> combos{
        {{&OnCombo, &Attribute.onState}, {&OffCombo, &Attribute.offState}}};
    // On and Off take places 0 and 1, so band i goes to i + 2: the first band is at 2 and the
    // fifth at 6, the last of the seven.
    for (std::size_t i = 0; i < BandCombos.size(); ++i)
        combos[i + 2] = {BandCombos[i].get(), &Attribute.rangeStates[i]};
    return combos;
}

// The opener's GIF flag is read here, while the window is made. A state
// the combo does not list (a blink on a GIF picture, or none from a damaged
// file) leaves the combo without a selection.
void TDynAttrVisibleBlinkDialog::SetupWindow()
{
    TValueRangeDialog::SetupWindow();
    // A GIF picture is offered only the states up to vsVisible. The strings are added in the order
    // of the state codes, so a list index serves as the state both here and in StoreTexts.
    const int lastState = GifVisibilityMode ? vsVisible : vsFastBlink;
    for (const auto& [combo, state] : StateCombos()) {
        combo->ClearList();
        for (int shown = vsInvisible; shown <= lastState; ++shown)
            combo->AddString(TStringResource(IDS_VISIBILITY_STATE_BASE + shown).GetText());
        combo->SetSelIndex(state->Get() <= lastState ? state->Get() : -1);
    }
    ShowTag();
}

void TDynAttrVisibleBlinkDialog::ShowTag()
{
    TValueRangeDialog::ShowTag();
    // The owner is told only when ShowValueKindGroups returns true, not at every showing of the
    // tag.
    if (ShowValueKindGroups())
        NotifyOwnerChanged();
}

void TDynAttrVisibleBlinkDialog::EnableDiscreteGroup(bool enable)
{
    EnableControls({IDT_VISIBILITY_ON, IDT_VISIBILITY_OFF, IDC_VISIBILITY_ON, IDC_VISIBILITY_OFF},
                   enable);
}

void TDynAttrVisibleBlinkDialog::EnableCurrentValueGroup(bool enable)
{
    EnableControls({IDT_VISIBILITY_CUTOFFS, IDT_VISIBILITY_DEADBAND, IDE_RANGE_DEADBAND}, enable);
    // Cut-offs and bands are counted separately, hence the two loops. Each cut-off has two labels
    // and an edit, whose ids are all offset by the same i.
    for (int i = 0; i < TValueRanges::CutoffCount; ++i)
        EnableControls(
            {IDT_VISIBILITY_AT_OR_BELOW_1 + i, IDT_VISIBILITY_BELOW_1 + i, IDE_RANGE_CUTOFF_1 + i},
            enable);
    for (int i = 0; i < TValueRanges::RangeCount; ++i)
        EnableControls({IDC_VISIBILITY_BAND_1 + i}, enable);
}

// A combo without a selection keeps the state it could not show.
void TDynAttrVisibleBlinkDialog::StoreTexts()
{
    TValueRangeDialog::StoreTexts();
    for (const auto& [combo, state] : StateCombos())
        if (const int chosen = combo->GetSelIndex(); chosen >= 0)
            state->Set(chosen);
}
