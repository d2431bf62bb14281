/*
 * Edits the colours of a colour attribute through one button for ON, one for OFF and one for each
 * value band. Each button works directly on a colour object of the attribute, so a pick takes
 * effect without waiting for OK. ShowTag brings the controls in line with the tag and the way its
 * value is read, and the base class reaches the two group overrides here to enable one set of
 * controls or the other. Both the opening of the window and a change of tag pass through ShowTag.
 */
#include "dialogs/dynattr/DynAttrColorDialog.h"

#include "dynattr/DynAttrColor.h"
#include "resources/dialogs/dynattr/DynAttrColorDialogIds.h"

// clang-format off
DEFINE_RESPONSE_TABLE1(TDynAttrColorDialog, TValueRangeDialog)
    EV_COMMAND_AND_ID(IDB_COLOR_ON, CmPickColor),
    EV_COMMAND_AND_ID(IDB_COLOR_OFF, CmPickColor),
    EV_COMMAND_AND_ID(IDB_COLOR_BAND_1, CmPickColor),
    EV_COMMAND_AND_ID(IDB_COLOR_BAND_1 + 1, CmPickColor),
    EV_COMMAND_AND_ID(IDB_COLOR_BAND_1 + 2, CmPickColor),
    EV_COMMAND_AND_ID(IDB_COLOR_BAND_1 + 3, CmPickColor),
    EV_COMMAND_AND_ID(IDB_COLOR_BAND_5, CmPickColor),
END_RESPONSE_TABLE;
// clang-format on

TDynAttrColorDialog::TDynAttrColorDialog(owl::TWindow* parent, TDynAttrColor& attribute,
                                         int captionId)
    : TValueRangeDialog(parent, IDD_DYNATTR_COLOR, attribute, attribute, captionId,
                        DeadbandTextChars, TCutOffCheckStyle::Balloons),
      Attribute(attribute), OnButton(this, IDB_COLOR_ON, attribute.onColor.get()),
      OffButton(this, IDB_COLOR_OFF, attribute.offColor.get())
{
    // The band button ids must be consecutive: i = 4 gives IDB_COLOR_BAND_1 + 4, the fifth band.
    // The buttons get plain pointers, so the attribute must keep its colour objects while the
    // dialog lives.
    for (int i = 0; i < TValueRanges::RangeCount; ++i)
        BandButtons[std::size_t(i)] = std::make_unique<TColorButton>(
            this, IDB_COLOR_BAND_1 + i, attribute.rangeColors[i].get());
}

TDynAttrColorDialog::~TDynAttrColorDialog() = default;

int TDynAttrColorDialog::GetHelpContextId(int) const { return HelpContext; }

void TDynAttrColorDialog::SetupWindow()
{
    TValueRangeDialog::SetupWindow();
    ShowTag();
}

void TDynAttrColorDialog::ShowTag()
{
    TValueRangeDialog::ShowTag();
    // Without a window there are no controls to enable, so only the base part runs.
    if (Handle == nullptr)
        return;
    ShowValueKindGroups();
    NotifyOwnerChanged();
}

void TDynAttrColorDialog::EnableDiscreteGroup(bool enable)
{
    EnableControls({IDT_COLOR_DISCRETE, IDT_COLOR_ON, IDT_COLOR_OFF}, enable);
    for (TColorButton* button : {&OnButton, &OffButton}) {
        ::EnableWindow(button->GetHandle(), enable ? TRUE : FALSE);
        // The colour buttons are hidden as well as disabled, while the labels are only passed to
        // EnableControls.
        button->Show(enable ? SW_SHOW : SW_HIDE);
    }
}

void TDynAttrColorDialog::EnableCurrentValueGroup(bool enable)
{
    EnableControls({IDT_COLOR_CURRENT_VALUE, IDT_COLOR_CUTOFFS, IDT_COLOR_HYSTERESIS,
                    IDE_COLOR_HYSTERESIS},
                   enable);
    // The ids of the labels and edits run in step with the cut-offs: i = 2 addresses the third of
    // each.
    for (int i = 0; i < TValueRanges::CutoffCount; ++i)
        EnableControls({IDT_COLOR_AT_OR_BELOW_1 + i, IDT_COLOR_BELOW_1 + i, IDE_COLOR_CUTOFF_1 + i},
                       enable);
    for (const auto& button : BandButtons) {
        ::EnableWindow(button->GetHandle(), enable ? TRUE : FALSE);
        button->Show(enable ? SW_SHOW : SW_HIDE);
    }
}

TColorButton* TDynAttrColorDialog::ColorButton(UINT id)
{
    if (id == IDB_COLOR_ON)
        return &OnButton;
    if (id == IDB_COLOR_OFF)
        return &OffButton;
    // An id other than ON or OFF is taken as a band without a check: IDB_COLOR_BAND_1 + 2 gives
    // index 2. The response table passes no others.
    return BandButtons[id - IDB_COLOR_BAND_1].get();
}

TMMIColor* TDynAttrColorDialog::AttributeColor(UINT id) const
{
    if (id == IDB_COLOR_ON)
        return Attribute.onColor.get();
    if (id == IDB_COLOR_OFF)
        return Attribute.offColor.get();
    return Attribute.rangeColors[id - IDB_COLOR_BAND_1].get();
}

void TDynAttrColorDialog::CmPickColor(UINT buttonId)
{
    const TMMIColor* color = AttributeColor(buttonId);
    // The chooser's outcome is judged by comparing the colour's value before and after. This works
    // because the button edits the same object that color points to, so a cancelled chooser or the
    // same colour again sends no notice.
    const COLORREF before = color != nullptr ? color->GetValue() : 0;
    ColorButton(buttonId)->CmChooseColor();
    if (color != nullptr && color->GetValue() != before)
        NotifyOwnerChanged();
}
