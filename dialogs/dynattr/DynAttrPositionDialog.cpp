/*
 * Edits in place an attribute that moves a graphic between two ends, using one dialog template for
 * both orientations and for sliders. SetupWindow writes the labels for the orientation and copies
 * the attribute into the controls. CheckFields goes the other way: it reads the end values, the
 * movements and the deadband into the attribute, compares the stored end values, and takes the
 * reference edge last. The labels on screen also name the fields in refusals, so they have to be
 * set before a check runs. Typing in a field or clicking an edge reaches OnChange, which notifies
 * the owner.
 */
#include "dialogs/dynattr/DynAttrPositionDialog.h"

#include "dialogs/dynattr/EndValueChecks.h"
#include "dynattr/DynAttrPosition.h"
#include "platform/VtkODInt64/VtkODInt64.h"
#include "resources/dialogs/dynattr/DynAttrPositionDialogIds.h"
#include "ui/EditFieldCheck.h"
#include "ui/EditReaders.h"
#include "ui/InputChecks.h"

#include <climits>

namespace {

// With five characters the largest movement that can be typed is 99999. The edits and the read are
// given one more, for the terminating null.
constexpr int PositionMovementChars = 5;
constexpr const char* PositionEqualJoin = " cannot be equal to ";

// The texts that name the horizontal or the vertical ends.
struct TPositionTexts {
    // First stands for the left or top end, Second for the right or bottom one.
    const char* FirstValue;
    const char* SecondValue;
    const char* FirstMovement;
    const char* SecondMovement;
    const char* FirstEdge;
    const char* SecondEdge;
};

constexpr TPositionTexts PositionHorizontalTexts = {
    "Value At Left:", "Value At Right:", "Movement Left:", "Movement Right:", "Left", "Right"};
constexpr TPositionTexts PositionVerticalTexts = {
    "Value At Top:", "Value At Bottom:", "Movement Up:", "Movement Down:", "Top", "Bottom"};

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(TDynAttrPositionDialog, TEngineAttrDialog)
    EV_EN_CHANGE(IDE_POSITION_FIRST_VALUE, OnChange),
    EV_EN_CHANGE(IDE_POSITION_SECOND_VALUE, OnChange),
    EV_EN_CHANGE(IDE_POSITION_FIRST_MOVEMENT, OnChange),
    EV_EN_CHANGE(IDE_POSITION_SECOND_MOVEMENT, OnChange),
    EV_EN_CHANGE(IDE_POSITION_DEADBAND, OnChange),
    EV_BN_CLICKED(IDR_POSITION_FIRST_EDGE, OnChange),
    EV_BN_CLICKED(IDR_POSITION_CENTER, OnChange),
    EV_BN_CLICKED(IDR_POSITION_SECOND_EDGE, OnChange),
END_RESPONSE_TABLE;
// clang-format on

TDynAttrPositionDialog::TDynAttrPositionDialog(owl::TWindow* parent, TDynAttrPosition& attribute,
                                               bool vertical, int captionId, bool slider,
                                               int browserOption)
    : TEngineAttrDialog(parent, IDD_DYNATTR_POSITION, attribute, captionId, browserOption, 0, 0),
      Attribute(attribute), Vertical(vertical), Slider(slider),
      FirstValueEdit(this, IDE_POSITION_FIRST_VALUE, int(ValueTextSize)),
      SecondValueEdit(this, IDE_POSITION_SECOND_VALUE, int(ValueTextSize)),
      FirstMovementEdit(this, IDE_POSITION_FIRST_MOVEMENT, PositionMovementChars + 1),
      SecondMovementEdit(this, IDE_POSITION_SECOND_MOVEMENT, PositionMovementChars + 1),
      DeadbandEdit(this, IDE_POSITION_DEADBAND, int(DeadbandTextSize))
{
    // The end values are read as numbers, whatever the tag's value type.
    AcceptAnyTagType();
}

// Static, so a caller can pick the caption before constructing the dialog, which takes the id as
// given. The two flags should match those passed to the constructor, or caption and labels
// disagree.
int TDynAttrPositionDialog::CaptionFor(bool slider, bool vertical)
{
    if (slider)
        return vertical ? IDS_SLIDER_CAPTION_VERTICAL : IDS_SLIDER_CAPTION_HORIZONTAL;
    return vertical ? IDS_POSITION_CAPTION_VERTICAL : IDS_POSITION_CAPTION_HORIZONTAL;
}

int TDynAttrPositionDialog::GetHelpContextId(int) const { return HelpContext; }

void TDynAttrPositionDialog::SetupWindow()
{
    // The base goes first because it attaches the edit objects to their controls, which the
    // SetText calls below rely on.
    TEngineAttrDialog::SetupWindow();
    const TPositionTexts& texts = Vertical ? PositionVerticalTexts : PositionHorizontalTexts;
    SetDlgItemTextA(Handle, IDT_POSITION_FIRST_VALUE, texts.FirstValue);
    SetDlgItemTextA(Handle, IDT_POSITION_SECOND_VALUE, texts.SecondValue);
    SetDlgItemTextA(Handle, IDT_POSITION_FIRST_MOVEMENT, texts.FirstMovement);
    SetDlgItemTextA(Handle, IDT_POSITION_SECOND_MOVEMENT, texts.SecondMovement);
    SetDlgItemTextA(Handle, IDR_POSITION_FIRST_EDGE, texts.FirstEdge);
    SetDlgItemTextA(Handle, IDR_POSITION_SECOND_EDGE, texts.SecondEdge);
    // The attribute has one set of members for both orientations: in a vertical dialog the Left
    // members hold the top end and the Right members the bottom one. The end values are shown from
    // their stored text, not formatted from the numbers.
    FirstValueEdit.SetText(Attribute.valueAtLeftText);
    SecondValueEdit.SetText(Attribute.valueAtRightText);
    FirstMovementEdit.SetText(NotSetOrUnsignedText(Attribute.movementLeft).c_str());
    SecondMovementEdit.SetText(NotSetOrUnsignedText(Attribute.movementRight).c_str());
    DeadbandEdit.SetText(Attribute.deadbandText);
    // A slider is moved by the operator: no deadband to edit, but its
    // stored one stays in the hidden edit for OK to read.
    if (Slider) {
        EnableControls({IDT_POSITION_DEADBAND, IDE_POSITION_DEADBAND}, false);
        DeadbandEdit.Show(SW_HIDE);
    }
    CheckEdgeRadio(Handle, IDR_POSITION_FIRST_EDGE, Attribute.reference);
    ShowTag();
    UseValueKind(TTagValueKind::CurrentValue);
}

std::string TDynAttrPositionDialog::LabelText(int id) const
{
    // Holds 63 characters and the null; a longer label would be cut. The buffer starts zeroed, so
    // a label that cannot be read gives an empty string.
    char text[64] = {};
    GetDlgItemTextA(Handle, id, text, int(sizeof text));
    return text;
}

bool TDynAttrPositionDialog::CheckFields()
{
    // The chain stops at the first field refused, so later fields are not read. The comparison
    // further down works on the values these reads store, so it has to follow them.
    const bool int64 = IsInt64Tag();
    const std::string first = LabelText(IDT_POSITION_FIRST_VALUE);
    if (!ReadEndValue(Handle, FirstValueEdit, int64, Attribute.valueAtLeftText,
                      Attribute.valueAtLeft, Attribute.valueAtLeft64, first.c_str())
        || !ReadEndValue(Handle, SecondValueEdit, int64, Attribute.valueAtRightText,
                         Attribute.valueAtRight, Attribute.valueAtRight64,
                         LabelText(IDT_POSITION_SECOND_VALUE).c_str())
        || !CheckMovements()
        || !ReadDeadband(Handle, DeadbandEdit, Attribute.deadbandText, Attribute.deadband))
        return false;
    if (ValuesEqual(int64)) {
        // The message joins the two labels as they stand, colons included: "Value At Left: cannot
        // be equal to Value At Right:".
        TEditFieldCheck(Handle, FirstValueEdit, first.c_str())
            .Refuse(first + PositionEqualJoin + LabelText(IDT_POSITION_SECOND_VALUE));
        return false;
    }
    // Skipped for a 64-bit tag, whose end values were already read as integers.
    if (!int64
        && (!CheckIntegerReading(Handle, FirstValueEdit, Attribute.valueAtLeftText)
            || !CheckIntegerReading(Handle, SecondValueEdit, Attribute.valueAtRightText)))
        return false;
    // Reached only when the other checks have passed, so a refusal leaves the stored reference
    // unchanged.
    Attribute.reference = CheckedEdge(Handle, IDR_POSITION_FIRST_EDGE, Attribute.reference);
    return true;
}

bool TDynAttrPositionDialog::CheckMovements()
{
    // A zero from ReadField means the field was refused. An empty field or a negative number does
    // not pass; 0 does.
    const auto read = [this](owl::TEdit& edit, int label, int& movement) {
        int value = 0;
        if (ReadField(Handle, edit, value,
                      TFieldRead<int>(PositionMovementChars + 1, LabelText(label).c_str())
                          .Required()
                          .Range(0, INT_MAX))
            == 0)
            return false;
        // Stored as soon as its own field passes, so the first movement is already in the
        // attribute when the second is refused.
        movement = value;
        return true;
    };
    return read(FirstMovementEdit, IDT_POSITION_FIRST_MOVEMENT, Attribute.movementLeft)
        && read(SecondMovementEdit, IDT_POSITION_SECOND_MOVEMENT, Attribute.movementRight);
}

// The attribute keeps no int form of its values: it reads int tag values
// against the floats. The readings here only tell apart two values that
// lie beyond the float's exact range.
bool TDynAttrPositionDialog::ValuesEqual(bool int64) const
{
    if (int64)
        return VtkInt64Equal(Attribute.valueAtLeft64.Low, Attribute.valueAtLeft64.High,
                             Attribute.valueAtRight64.Low, Attribute.valueAtRight64.High)
            != 0;
    // Both comparisons must hold. 16777216 and 16777217 become the same float, but their integer
    // readings differ, so they count as different; 1.2 and 1.7 already differ as floats. A text
    // without an integer reading counts as 0 here.
    return LeadingInteger(Attribute.valueAtLeftText).value_or(0)
        == LeadingInteger(Attribute.valueAtRightText).value_or(0)
        && Attribute.valueAtLeft == Attribute.valueAtRight;
}
