/*
 * Seven edits are filled from the attribute when the window opens and parsed back into it on OK,
 * most of them as a pair: the text as typed and the number read from it. CheckFields drives the
 * reading. It first reads the two end values by one of two routes, chosen by whether the tag is a
 * 64-bit integer, and then lets EndsDiffer compare what that route has just stored, so the reading
 * must come before the comparison. The readers are given the attribute's own members as targets,
 * so a field accepted before a later refusal has already changed the attribute.
 */
#include "dialogs/dynattr/DynAttrRotateDialog.h"

#include "dialogs/dynattr/CutOffCheck.h"
#include "dialogs/dynattr/EndValueChecks.h"
#include "dynattr/DynAttrRotate.h"
#include "platform/VtkODInt64/VtkODInt64.h"
#include "resources/dialogs/dynattr/DynAttrRotateDialogIds.h"
#include "ui/EditFieldCheck.h"
#include "ui/EditReaders.h"

#include <cfloat>
#include <climits>
#include <string>
#include <tuple>

namespace {

// The anchors' text limit; an offset of -1 is "not set" and shows empty.
constexpr int RotateAnchorChars = 21;
constexpr int RotateAnchorNotSet = -1;
constexpr const char* RotateDifferentText = "Max CCW and Max CW Values must be different.";

// An offset of 0 is a real one and shows as "0"; -1 gives an empty edit.
std::string RotateAnchorText(int offset)
{
    return offset == RotateAnchorNotSet ? std::string() : std::to_string(offset);
}

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(TDynAttrRotateDialog, TEngineAttrDialog)
    EV_EN_CHANGE(IDE_ROTATE_VALUE_AT_MAX_CCW, OnEdited),
    EV_EN_CHANGE(IDE_ROTATE_VALUE_AT_MAX_CW, OnEdited),
    EV_EN_CHANGE(IDE_ROTATE_MAX_CCW, OnEdited),
    EV_EN_CHANGE(IDE_ROTATE_MAX_CW, OnEdited),
    EV_EN_CHANGE(IDE_ROTATE_ANCHOR_H, OnEdited),
    EV_EN_CHANGE(IDE_ROTATE_ANCHOR_V, OnEdited),
    EV_EN_CHANGE(IDE_ROTATE_DEADBAND, OnEdited),
END_RESPONSE_TABLE;
// clang-format on

// The edits take the characters each text field keeps.
TDynAttrRotateDialog::TDynAttrRotateDialog(owl::TWindow* parent, TDynAttrRotate& attribute)
    : TEngineAttrDialog(parent, IDD_DYNATTR_ROTATE, attribute, 0, 0, 0, 0), Attribute(attribute),
      ValueAtMaxCcwEdit(this, IDE_ROTATE_VALUE_AT_MAX_CCW, int(ValueTextSize)),
      ValueAtMaxCwEdit(this, IDE_ROTATE_VALUE_AT_MAX_CW, int(ValueTextSize)),
      MaxCcwEdit(this, IDE_ROTATE_MAX_CCW, int(ValueTextSize)),
      MaxCwEdit(this, IDE_ROTATE_MAX_CW, int(ValueTextSize)),
      AnchorHEdit(this, IDE_ROTATE_ANCHOR_H, RotateAnchorChars + 1),
      AnchorVEdit(this, IDE_ROTATE_ANCHOR_V, RotateAnchorChars + 1),
      DeadbandEdit(this, IDE_ROTATE_DEADBAND, int(DeadbandTextSize))
{
    // Since the tag may be of any type, the end values have to be read in the form the tag has at
    // the time of OK, which CheckFields asks anew.
    AcceptAnyTagType();
}

int TDynAttrRotateDialog::GetHelpContextId(int) const { return HelpContext; }

// The base runs first because the edits need their windows before they can take text. The numeric
// fields are shown from their stored texts rather than formatted from the numbers, so an entry
// such as "1.50" does not come back as "1.5". The anchors keep no text and are formatted here.
void TDynAttrRotateDialog::SetupWindow()
{
    TEngineAttrDialog::SetupWindow();
    ValueAtMaxCcwEdit.SetText(Attribute.valueAtMaxCcwText);
    ValueAtMaxCwEdit.SetText(Attribute.valueAtMaxCwText);
    MaxCcwEdit.SetText(Attribute.maxCcwRotationText);
    MaxCwEdit.SetText(Attribute.maxCwRotationText);
    AnchorHEdit.SetText(RotateAnchorText(Attribute.hAnchor).c_str());
    AnchorVEdit.SetText(RotateAnchorText(Attribute.vAnchor).c_str());
    DeadbandEdit.SetText(Attribute.deadbandText);
    ShowTag();
    UseValueKind(TTagValueKind::CurrentValue);
}

// The size less one leaves room for the end of the text in the attribute's field. Each value is
// held as two 32-bit halves: 4294967296 is Low 0 and High 1. If the second end is refused, the
// first one is already stored.
bool TDynAttrRotateDialog::CheckInt64Ends()
{
    std::string text;
    if (!ReadRequiredInt64Entry(Handle, ValueAtMaxCcwEdit, int(ValueTextSize) - 1,
                                Attribute.valueAtMaxCcw64.Low, Attribute.valueAtMaxCcw64.High,
                                text))
        return false;
    SetFieldText(Attribute.valueAtMaxCcwText, text.c_str());
    if (!ReadRequiredInt64Entry(Handle, ValueAtMaxCwEdit, int(ValueTextSize) - 1,
                                Attribute.valueAtMaxCw64.Low, Attribute.valueAtMaxCw64.High, text))
        return false;
    SetFieldText(Attribute.valueAtMaxCwText, text.c_str());
    return true;
}

// Two kinds of failure are kept apart: a field that ReadField refuses clears valid and the work
// goes on, while a failed integer reading returns false and stops CheckFields. The &= evaluates
// its right side even when valid is already false, so the second field is read after the first has
// failed; && would skip it.
bool TDynAttrRotateDialog::CheckNumberEnds(bool& valid)
{
    valid &= ReadField(Handle, ValueAtMaxCcwEdit, Attribute.valueAtMaxCcw,
                       TFieldRead<float>(int(ValueTextSize), "Value at Max CCW")
                           .Required()
                           .TextTo(Attribute.valueAtMaxCcwText))
        != 0;
    valid &= ReadField(Handle, ValueAtMaxCwEdit, Attribute.valueAtMaxCw,
                       TFieldRead<float>(int(ValueTextSize), "Value at Max CW")
                           .Required()
                           .TextTo(Attribute.valueAtMaxCwText))
        != 0;
    // These work on the texts that TextTo has just filled, so they have to follow both reads. The
    // int forms below are taken from the same texts, after their range has been checked.
    if (!CheckIntegerReading(Handle, ValueAtMaxCwEdit, Attribute.valueAtMaxCwText)
        || !CheckIntegerReading(Handle, ValueAtMaxCcwEdit, Attribute.valueAtMaxCcwText))
        return false;
    Attribute.valueAtMaxCcwInt = LeadingInt(Attribute.valueAtMaxCcwText);
    Attribute.valueAtMaxCwInt = LeadingInt(Attribute.valueAtMaxCwText);
    return true;
}

// For numbers one difference is enough, in the int or in the float form. 16777216 and 16777217 are
// the same float but differ as ints; 1.2 and 1.7 differ as floats whatever their int forms are.
bool TDynAttrRotateDialog::EndsDiffer() const
{
    if (IsInt64Tag())
        return VtkInt64Equal(Attribute.valueAtMaxCcw64.Low, Attribute.valueAtMaxCcw64.High,
                             Attribute.valueAtMaxCw64.Low, Attribute.valueAtMaxCw64.High)
            == 0;
    return Attribute.valueAtMaxCcwInt != Attribute.valueAtMaxCwInt
        || Attribute.valueAtMaxCcw != Attribute.valueAtMaxCw;
}

// A failing check leaves its balloon and focus and the next checks run on.
bool TDynAttrRotateDialog::CheckFields()
{
    bool valid = true;
    // Just one of the two routes runs. The 64-bit one does not touch valid, as its refusals end
    // the checks here.
    if (IsInt64Tag() ? !CheckInt64Ends() : !CheckNumberEnds(valid))
        return false;
    if (!EndsDiffer()) {
        TEditFieldCheck(Handle, ValueAtMaxCcwEdit, "Rotate").Refuse(RotateDifferentText);
        valid = false;
    }
    // The lower bound of 0 makes both rotations plain amounts: the direction is given by the field
    // that holds the number, not by a sign.
    valid &= ReadField(Handle, MaxCcwEdit, Attribute.maxCcwRotation,
                       TFieldRead<float>(int(ValueTextSize), "Max CCW Rotation")
                           .Required()
                           .Range(0.0F, FLT_MAX)
                           .TextTo(Attribute.maxCcwRotationText))
        != 0;
    valid &= ReadField(Handle, MaxCwEdit, Attribute.maxCwRotation,
                       TFieldRead<float>(int(ValueTextSize), "Max CW Rotation")
                           .Required()
                           .Range(0.0F, FLT_MAX)
                           .TextTo(Attribute.maxCwRotationText))
        != 0;
    // The tuples hold pointers, so the copies the loop binds still reach the real edits and
    // members.
    for (auto [edit, anchor, title] :
         {std::tuple{&AnchorHEdit, &Attribute.hAnchor, "Rotation Anchor Horizontal Offset"},
          std::tuple{&AnchorVEdit, &Attribute.vAnchor, "Rotation Anchor Vertical Offset"}}) {
        // Read into a local, so that a refused entry leaves the anchor as it was.
        int offset = 0;
        if (ReadField(Handle, *edit, offset,
                      TFieldRead<int>(RotateAnchorChars + 1, title).Required())
            != 0)
            *anchor = offset;
        else
            valid = false;
    }
    valid &= ReadField(Handle, DeadbandEdit, Attribute.deadband,
                       TFieldRead<float>(int(DeadbandTextSize), "Deadband")
                           .Required()
                           .TextTo(Attribute.deadbandText))
        != 0;
    return valid;
}
