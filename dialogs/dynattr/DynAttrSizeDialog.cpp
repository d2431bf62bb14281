/*
 * Edits a size attribute in place, with one template serving both width and height and the texts
 * chosen at set-up. CheckFields runs the percents first, then one of two value checks picked by
 * whether the tag is a 64-bit integer, and takes the edge last. Each check writes to the attribute
 * as it goes, so a later refusal leaves what earlier steps stored. Both value checks end in the
 * same refusal when the maximum does not lie above the minimum.
 */
#include "dialogs/dynattr/DynAttrSizeDialog.h"

#include "dialogs/dynattr/EndValueChecks.h"
#include "dynattr/DynAttrSize.h"
#include "platform/VtkODInt64/VtkODInt64.h"
#include "resources/dialogs/dynattr/DynAttrSizeDialogIds.h"
#include "ui/EditFieldCheck.h"
#include "ui/EditReaders.h"
#include "ui/InputChecks.h"

namespace {

// The largest percent accepted, ten times the graphic's own size. Its four digits are what
// SizePercentChars allows for, so the two constants must change together.
constexpr int SizeLargestPercent = 1000;
constexpr int SizePercentChars = 4;
constexpr const char* SizeNotAboveText = "Maximum value must be greater than minimum value.";
constexpr const char* SizeMaximumTitle = "Maximum Value";

// The texts that name a width or a height.
struct TSizeTexts {
    // The dialog's title. The other members replace the template's labels for the percent fields
    // and the edge radios.
    const char* Caption;
    const char* MaxPercent;
    const char* MinPercent;
    const char* FirstEdge;
    const char* SecondEdge;
};

constexpr TSizeTexts SizeWidthTexts = {"Dynamic Attribute - Width",
                                       "Max Percent Width:", "Min Percent Width:", "Left", "Right"};
constexpr TSizeTexts SizeHeightTexts = {
    "Dynamic Attribute - Height", "Max Percent Height:", "Min Percent Height:", "Top", "Bottom"};

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(TDynAttrSizeDialog, TEngineAttrDialog)
    EV_EN_CHANGE(IDE_SIZE_MAX_VALUE, OnChange),
    EV_EN_CHANGE(IDE_SIZE_MIN_VALUE, OnChange),
    EV_EN_CHANGE(IDE_SIZE_MAX_PERCENT, OnChange),
    EV_EN_CHANGE(IDE_SIZE_MIN_PERCENT, OnChange),
    EV_EN_CHANGE(IDE_SIZE_DEADBAND, OnChange),
    EV_BN_CLICKED(IDR_SIZE_FIRST_EDGE, OnChange),
    EV_BN_CLICKED(IDR_SIZE_CENTER, OnChange),
    EV_BN_CLICKED(IDR_SIZE_SECOND_EDGE, OnChange),
END_RESPONSE_TABLE;
// clang-format on

// The caption is named by orientation at set-up, so the base keeps the
// template's.
TDynAttrSizeDialog::TDynAttrSizeDialog(owl::TWindow* parent, TDynAttrSize& attribute, bool vertical)
    : TEngineAttrDialog(parent, IDD_DYNATTR_SIZE, attribute, 0, 0, 0, 0), Attribute(attribute),
      Vertical(vertical), MaxValueEdit(this, IDE_SIZE_MAX_VALUE, int(ValueTextSize)),
      MinValueEdit(this, IDE_SIZE_MIN_VALUE, int(ValueTextSize)),
      MaxPercentEdit(this, IDE_SIZE_MAX_PERCENT, SizePercentChars + 1),
      MinPercentEdit(this, IDE_SIZE_MIN_PERCENT, SizePercentChars + 1),
      DeadbandEdit(this, IDE_SIZE_DEADBAND, int(DeadbandTextSize))
{
    // The end values are read as numbers, whatever the tag's value type.
    AcceptAnyTagType();
}

int TDynAttrSizeDialog::GetHelpContextId(int) const { return HelpContext; }

void TDynAttrSizeDialog::SetupWindow()
{
    TEngineAttrDialog::SetupWindow();
    // With Vertical true the edge radios read Top and Bottom, otherwise Left and Right. The radio
    // ids are the same for both, so the checks need not know the orientation.
    const TSizeTexts& texts = Vertical ? SizeHeightTexts : SizeWidthTexts;
    SetCaption(texts.Caption);
    SetDlgItemTextA(Handle, IDT_SIZE_MAX_PERCENT, texts.MaxPercent);
    SetDlgItemTextA(Handle, IDT_SIZE_MIN_PERCENT, texts.MinPercent);
    SetDlgItemTextA(Handle, IDR_SIZE_FIRST_EDGE, texts.FirstEdge);
    SetDlgItemTextA(Handle, IDR_SIZE_SECOND_EDGE, texts.SecondEdge);
    MaxValueEdit.SetText(Attribute.maxValueText);
    MinValueEdit.SetText(Attribute.minValueText);
    MaxPercentEdit.SetText(NotSetOrUnsignedText(Attribute.maxPercent).c_str());
    MinPercentEdit.SetText(NotSetOrUnsignedText(Attribute.minPercent).c_str());
    DeadbandEdit.SetText(Attribute.deadbandText);
    CheckEdgeRadio(Handle, IDR_SIZE_FIRST_EDGE, Attribute.reference);
    ShowTag();
    UseValueKind(TTagValueKind::CurrentValue);
}

// The percents are checked first, whatever the tag. The reference edge is written only after the
// percents and values have passed, so a refusal leaves it as it was.
bool TDynAttrSizeDialog::CheckFields()
{
    if (!CheckPercents())
        return false;
    if (!(IsInt64Tag() ? CheckInt64Values() : CheckNumberValues()))
        return false;
    Attribute.reference = CheckedEdge(Handle, IDR_SIZE_FIRST_EDGE, Attribute.reference);
    return true;
}

// The two percents are not compared: a size may shrink as the value rises.
bool TDynAttrSizeDialog::CheckPercents()
{
    // Shared by both percents. The field must be filled and lie in the range from 0 to 1000.
    // ReadField returning 0 means a refusal, and the attribute's percent is then left alone
    // because the number is read into a local first.
    const auto read = [this](owl::TEdit& edit, const char* title, int& percent) {
        int value = 0;
        if (ReadField(Handle, edit, value,
                      TFieldRead<int>(SizePercentChars + 1, title)
                          .Required()
                          .Range(0, SizeLargestPercent))
            == 0)
            return false;
        percent = value;
        return true;
    };
    // The && stops at the first refusal: a bad maximum percent leaves the minimum unread, and a
    // bad minimum comes after the new maximum is already stored.
    return read(MaxPercentEdit, "Maximum Percent", Attribute.maxPercent)
        && read(MinPercentEdit, "Minimum Percent", Attribute.minPercent);
}

// The library compares the texts as stored, which the fields keep within
// the 30 characters it reads of each.
bool TDynAttrSizeDialog::CheckInt64Values()
{
    // Both end values use this one title, unlike the number check, which names the field.
    constexpr const char* Title = "Integer 64";
    if (!ReadEndValue(Handle, MaxValueEdit, true, Attribute.maxValueText, Attribute.maxValue,
                      Attribute.maxValue64, Title)
        || !ReadEndValue(Handle, MinValueEdit, true, Attribute.minValueText, Attribute.minValue,
                         Attribute.minValue64, Title)
        || !ReadDeadband(Handle, DeadbandEdit, Attribute.deadbandText, Attribute.deadband))
        return false;
    // This branch compares the 64-bit texts, so the int readings are cleared and nothing from an
    // earlier tag of another type stays in them.
    Attribute.maxValueInt = 0;
    Attribute.minValueInt = 0;
    if (VtkInt64TextNotAbove(Attribute.maxValueText, Attribute.minValueText) != 0)
        return RefuseNotAboveMinimum();
    return true;
}

// Either reading may tell the two apart: the ints beyond the float's exact
// range, the floats when only a fraction differs.
bool TDynAttrSizeDialog::CheckNumberValues()
{
    // The texts and floats are read before the int readings below are derived, because those are
    // taken from the stored texts rather than from the edits.
    if (!ReadEndValue(Handle, MaxValueEdit, false, Attribute.maxValueText, Attribute.maxValue,
                      Attribute.maxValue64, SizeMaximumTitle)
        || !ReadEndValue(Handle, MinValueEdit, false, Attribute.minValueText, Attribute.minValue,
                         Attribute.minValue64, "Minimum Value")
        || !ReadDeadband(Handle, DeadbandEdit, Attribute.deadbandText, Attribute.deadband))
        return false;
    // A text that yields no integer counts as 0 here. The ints are stored before
    // CheckIntegerReading judges the texts, so a refusal there leaves them changed.
    Attribute.maxValueInt = LeadingInteger(Attribute.maxValueText).value_or(0);
    Attribute.minValueInt = LeadingInteger(Attribute.minValueText).value_or(0);
    if (!CheckIntegerReading(Handle, MinValueEdit, Attribute.minValueText)
        || !CheckIntegerReading(Handle, MaxValueEdit, Attribute.maxValueText))
        return false;
    // Refused only when both readings fail. A minimum of 10.2 and a maximum of 10.7 both give the
    // int 10 but pass as floats; 16777216 and 16777217 round to the same float but pass as ints; 5
    // and 5 fail both ways.
    if (!(Attribute.minValueInt < Attribute.maxValueInt)
        && !(Attribute.minValue < Attribute.maxValue))
        return RefuseNotAboveMinimum();
    return true;
}

// Returns false in every case, so a check can return its result directly. The refusal is shown at
// the maximum's field whichever of the two values was mistyped.
bool TDynAttrSizeDialog::RefuseNotAboveMinimum()
{
    TEditFieldCheck(Handle, MaxValueEdit, SizeMaximumTitle).Refuse(SizeNotAboveText);
    return false;
}
