/*
 * The numbers of a value to send are edited as text and, on OK, read in one of three ways: as
 * 32-bit integers, as 64-bit integers or as floats. CanClose settles the way once from the tag and
 * passes it down. ConvertHexEntry first rewrites a hexadecimal entry as decimal in the edit
 * itself, so the readers after it meet decimal text. Then either ReadFixedValue or ReadPrompt
 * stores its numbers, and the choice of source and of set or offset is stored last, after the
 * numbers have passed. Some numbers are stored before a later check refuses, so a refused OK can
 * leave the attribute partly updated.
 */
#include "dialogs/dynattr/DynAttrSendDataDialog.h"

#include "dynattr/DynAttrSendData.h"
#include "dynattr/Int64Arithmetic.h"
#include "foundation/text/HexEntry.h"
#include "foundation/text/Int64Value.h"
#include "foundation/text/StringResource.h"
#include "foundation/text/VantikString.h"
#include "platform/VtkODInt64/VtkODInt64.h"
#include "resources/dialogs/dynattr/DynAttrSendDataDialogIds.h"
#include "resources/foundation/StringIds.h"
#include "tags/Tag.h"
#include "ui/EditFieldCheck.h"
#include "ui/EditReaders.h"

#include <cctype>
#include <cfloat>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

// The edits of numbers take 21 characters; the readers read one less than
// their size.
constexpr int NumberChars = 21;
// The longest 64-bit decimal, "-9223372036854775808", has 20 characters and the longest
// hexadecimal entry, "0x" and 16 digits, has 18, so both fit.
constexpr int ReadSize = NumberChars + 1;
// The prompt's message holds 30 characters and its end.
constexpr int MessageChars = 30;

constexpr const char* ValueTitle = "Send Value";
constexpr const char* MinimumTitle = "Minimum Value";
constexpr const char* MaximumTitle = "Maximum Value";
constexpr const char* TooHighTitle = "Value Too High";
constexpr const char* TooLowTitle = "Value too low";
constexpr const char* ValueRequired = "Value Required";
constexpr const char* BelowMaximum = "Value must be less than 9223372036854775807";
constexpr const char* AboveMinimum = "Value must be greater than -9223372036854775808";
constexpr const char* HexWithBlank = "Hex value must not contain spaces";

// The cast matters: isspace is undefined for a negative value, which a plain char above 127 can
// be.
bool HasBlank(const std::string& text)
{
    for (const char c : text)
        if (std::isspace(static_cast<unsigned char>(c)))
            return true;
    return false;
}

std::string HexDigitsText(int maxDigits)
{
    return "Hex value must be 0x and 1 to " + std::to_string(maxDigits) + " hex digits";
}

// Without a tag the type stays vtNull, so the answer is false and the numbers are read as floats.
bool IsIntegerType(const TDynAttrSendData& attr)
{
    TValueType type = vtNull;
    if (const TTag* tag = attr.GetTag())
        tag->GetValueType(type);
    return type == vtInteger || type == vtIntegerTable;
}

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(TDynAttrSendDataDialog, TOperatorAttrDialog)
    EV_BN_CLICKED(IDR_SENDDATA_FIXED, UpdateControls),
    EV_BN_CLICKED(IDR_SENDDATA_PROMPT, UpdateControls),
    EV_EN_CHANGE(IDE_SENDDATA_VALUE, OnEditChanged),
    EV_EN_CHANGE(IDE_SENDDATA_MESSAGE, OnEditChanged),
    EV_EN_CHANGE(IDE_SENDDATA_MINIMUM, OnEditChanged),
    EV_EN_CHANGE(IDE_SENDDATA_MAXIMUM, OnEditChanged),
END_RESPONSE_TABLE;
// clang-format on

TDynAttrSendDataDialog::TDynAttrSendDataDialog(owl::TWindow* parent, TDynAttrSendData& attr)
    : TOperatorAttrDialog(parent, IDD_SENDDATA, attr, 1, 0, 1), Attr(attr),
      FixedRadio(this, IDR_SENDDATA_FIXED), PromptRadio(this, IDR_SENDDATA_PROMPT),
      SetRadio(this, IDR_SENDDATA_SET), OffsetRadio(this, IDR_SENDDATA_OFFSET),
      ValueEdit(this, IDE_SENDDATA_VALUE, ReadSize),
      MessageEdit(this, IDE_SENDDATA_MESSAGE, MessageChars + 1),
      MinimumEdit(this, IDE_SENDDATA_MINIMUM, ReadSize),
      MaximumEdit(this, IDE_SENDDATA_MAXIMUM, ReadSize)
{}

void TDynAttrSendDataDialog::OnEditChanged() { NotifyOwnerChanged(); }

int TDynAttrSendDataDialog::GetHelpContextId(int) const { return HelpContext; }

// The radios have to be set before UpdateControls, which reads FixedRadio to decide what is
// enabled. A 64-bit value of zero falls back to the stored text, like the value of any other tag.
void TDynAttrSendDataDialog::SetupWindow()
{
    TOperatorAttrDialog::SetupWindow();
    FixedRadio.SetCheck(Attr.promptForData == 0 ? BST_CHECKED : BST_UNCHECKED);
    PromptRadio.SetCheck(Attr.promptForData == 0 ? BST_UNCHECKED : BST_CHECKED);
    SetRadio.SetCheck(Attr.offsetMode == 0 ? BST_CHECKED : BST_UNCHECKED);
    OffsetRadio.SetCheck(Attr.offsetMode == 0 ? BST_UNCHECKED : BST_CHECKED);
    // The 64-bit value is the one a 64-bit tag sends; for any other tag the
    // text is the value.
    if (SendsInt64(Attr) && Attr.fixedInt64 != TInt64Value(0, 0))
        ValueEdit.SetText(Int64ToDecimalText(Attr.fixedInt64).c_str());
    else
        ValueEdit.SetText(Attr.fixedText.GetText());
    MinimumEdit.SetText(Attr.minText.GetText());
    MaximumEdit.SetText(Attr.maxText.GetText());
    // The message is kept as wide text, so it goes to the window through the wide call and not
    // through SetText.
    SetWindowTextW(MessageEdit.GetHandle(), Attr.message.GetText());
    UpdateControls();
    ShowTag();
    EndSetup(TTagValueKind::CurrentValue);
}

// The labels are switched together with their edits. This also runs once from SetupWindow, so the
// owner is notified during setup too.
void TDynAttrSendDataDialog::UpdateControls()
{
    const bool fixed = FixedRadio.IsChecked();
    for (const int id : {IDT_SENDDATA_VALUE, IDE_SENDDATA_VALUE})
        EnableWindow(GetDlgItem(id), fixed);
    for (const int id : {IDT_SENDDATA_MESSAGE, IDE_SENDDATA_MESSAGE, IDT_SENDDATA_MINIMUM,
                         IDE_SENDDATA_MINIMUM, IDT_SENDDATA_MAXIMUM, IDE_SENDDATA_MAXIMUM})
        EnableWindow(GetDlgItem(id), !fixed);
    NotifyOwnerChanged();
}

// True with hex false means that the entry is not hexadecimal and the edit is untouched. value is
// written on the 64-bit route alone; a 32-bit caller gets its result through the edit. An entry of
// "0x1F" becomes "31" there, and it stays "31" if a later check refuses.
bool TDynAttrSendDataDialog::ConvertHexEntry(owl::TEdit& edit, const char* title, bool int64,
                                             bool& hex, TInt64Value& value)
{
    const std::string text = edit.GetText();
    // The prefix is looked for anywhere in the text, not just at its start, so an entry like
    // "10x5" comes to the hexadecimal checks instead of the decimal reader.
    hex = text.find("0x") != std::string::npos || text.find("0X") != std::string::npos;
    if (!hex)
        return true;
    // Blanks are tested before the pattern, so that "0x1F 2" gets the message about spaces and not
    // the one about digits.
    const TEditFieldCheck field(GetHandle(), edit, title);
    if (HasBlank(text)) {
        field.Refuse(HexWithBlank);
        return false;
    }
    // What no pattern reads ("0x", "0x1G", more digits than the value
    // holds) is refused, not read as another number.
    const int maxDigits = int64 ? 16 : 8;
    if (!IsHexEntry(text, maxDigits)) {
        field.Refuse(HexDigitsText(maxDigits));
        return false;
    }
    // One hexadecimal digit is 4 bits, hence 16 digits for 64 bits and 8 for 32. Mind the order of
    // the halves: the reader fills low and then high, while TInt64Value takes high first.
    std::string decimal;
    if (int64) {
        std::uint32_t low = 0;
        std::uint32_t high = 0;
        VtkInt64FromHex(text.c_str(), int(text.size()), &low, &high);
        value = TInt64Value(high, low);
        decimal = Int64ToDecimalText(value);
    } else {
        // The result is dereferenced without a test, which relies on IsHexEntry having accepted
        // the text with at most 8 digits.
        decimal = std::to_string(*HexEntryToInt32(text));
    }
    edit.SetText(decimal.c_str());
    return true;
}

// The three titles let a caller name the reason of a refusal in the balloon; ReadPrompt passes the
// same one three times. text is filled before any check, value only when all of them have passed.
bool TDynAttrSendDataDialog::ReadInt64Entry(owl::TEdit& edit, const char* requiredTitle,
                                            const char* highTitle, const char* lowTitle,
                                            TInt64Value& value, std::string& text)
{
    text = edit.GetText();
    // The test is on the trimmed text, so an entry of blanks counts as empty.
    if (TrimmedText(text).empty()) {
        TEditFieldCheck(GetHandle(), edit, requiredTitle).ShowBalloon(requiredTitle, ValueRequired);
        SetFocus(edit.GetHandle());
        return false;
    }
    std::uint32_t low = 0;
    std::uint32_t high = 0;
    if (VtkInt64FromDecimal(text.c_str(), int(text.size()), &low, &high) == VtkInt64NotANumber) {
        TEditFieldCheck(GetHandle(), edit, requiredTitle)
            .Refuse(TStringResource(IDS_INTEGER_REQUIRED).GetText());
        return false;
    }
    // The range is judged on the text, because the two halves cannot hold a number outside it:
    // 9223372036854775808, one above the maximum, has no signed 64-bit form.
    if (VtkInt64TextAboveMax(text.c_str(), int(text.size())) != 0) {
        TEditFieldCheck(GetHandle(), edit, highTitle).Refuse(BelowMaximum);
        return false;
    }
    if (VtkInt64TextBelowMin(text.c_str(), int(text.size())) != 0) {
        TEditFieldCheck(GetHandle(), edit, lowTitle).Refuse(AboveMinimum);
        return false;
    }
    value = TInt64Value(high, low);
    return true;
}

// integer is decided first, so int64 has an effect for integer tags alone. The 32-bit and float
// routes store the text before looking at the result, so a refused entry can still change
// fixedText while fixedValue stays. The 64-bit route stores nothing until the entry has passed.
bool TDynAttrSendDataDialog::ReadFixedValue(bool integer, bool int64)
{
    TVantikString text(ReadSize);
    if (integer && !int64) {
        long value = 0;
        const int read =
            ReadField(GetHandle(), ValueEdit, value,
                      TFieldRead<long>(ReadSize, IDS_SENDDATA_VALUE_FIELD).Required().TextTo(text));
        Attr.fixedText.Set(text.GetText());
        if (read == 0)
            return false;
        // A float holds integers exactly up to 16777216; 16777217 is rounded to that number here,
        // while fixedText keeps the digits.
        Attr.fixedValue = static_cast<float>(value);
        return true;
    }
    if (integer) {
        TInt64Value value(0, 0);
        std::string read;
        if (!ReadInt64Entry(ValueEdit, ValueTitle, TooHighTitle, TooLowTitle, value, read))
            return false;
        Attr.fixedInt64 = value;
        Attr.fixedText.Set(read.c_str());
        return true;
    }
    float value = 0.0F;
    const int read = ReadField(
        GetHandle(), ValueEdit, value,
        TFieldRead<float>(ReadSize, IDS_SENDDATA_VALUE_FIELD).Required().TextTo(text).NoExponent());
    Attr.fixedText.Set(text.GetText());
    if (read == 0)
        return false;
    Attr.fixedValue = value;
    return true;
}

// Each route reads both limits into locals first, so a limit that cannot be read leaves the
// attribute's limits alone. The order is checked after they have been stored, so limits refused
// for their order are already in the attribute.
bool TDynAttrSendDataDialog::ReadPrompt(bool integer, bool int64)
{
    // Both outputs are dropped: what counts is the decimal text left in the edits, which the reads
    // below pick up.
    if (integer) {
        bool hex = false;
        TInt64Value converted(0, 0);
        if (!ConvertHexEntry(MinimumEdit, MinimumTitle, int64, hex, converted)
            || !ConvertHexEntry(MaximumEdit, MaximumTitle, int64, hex, converted))
            return false;
    }
    if (integer && int64) {
        TInt64Value minimum(0, 0);
        TInt64Value maximum(0, 0);
        std::string minimumText;
        std::string maximumText;
        // The maximum is read first here, so when both entries are wrong the balloon is at the
        // maximum. The other two routes start with the minimum.
        if (!ReadInt64Entry(MaximumEdit, MaximumTitle, MaximumTitle, MaximumTitle, maximum,
                            maximumText)
            || !ReadInt64Entry(MinimumEdit, MinimumTitle, MinimumTitle, MinimumTitle, minimum,
                               minimumText))
            return false;
        Attr.maxInt64 = maximum;
        Attr.minInt64 = minimum;
        Attr.maxText.Set(maximumText.c_str());
        Attr.minText.Set(minimumText.c_str());
        // The comparison is made on the texts. Equal limits are refused as well: 10 and 10 leave
        // no range to choose from.
        if (VtkInt64TextNotBelow(minimumText.c_str(), maximumText.c_str()) != 0
            || VtkInt64TextNotAbove(maximumText.c_str(), minimumText.c_str()) != 0)
            return RefuseLimitsOrder();
    } else if (integer) {
        long minimum = 0;
        long maximum = 0;
        TVantikString minimumText(ReadSize);
        TVantikString maximumText(ReadSize);
        // The && stops at a refused minimum, so its balloon is not replaced by one for the
        // maximum.
        const bool read = ReadField(GetHandle(), MinimumEdit, minimum,
                                    TFieldRead<long>(ReadSize, IDS_SENDDATA_MINIMUM_FIELD)
                                        .Required()
                                        .TextTo(minimumText))
                != 0
            && ReadField(GetHandle(), MaximumEdit, maximum,
                         TFieldRead<long>(ReadSize, IDS_SENDDATA_MAXIMUM_FIELD)
                             .Required()
                             .TextTo(maximumText))
                != 0;
        if (!read)
            return false;
        Attr.minText.Set(minimumText.GetText());
        Attr.maxText.Set(maximumText.GetText());
        Attr.minValue = static_cast<float>(minimum);
        Attr.maxValue = static_cast<float>(maximum);
        // The longs are compared, not the stored floats: 16777216 and 16777217 are in order,
        // though both become the same float.
        if (maximum <= minimum)
            return RefuseLimitsOrder();
    } else {
        float minimum = 0.0F;
        float maximum = 0.0F;
        TVantikString minimumText(ReadSize);
        TVantikString maximumText(ReadSize);
        const bool read = ReadField(GetHandle(), MinimumEdit, minimum,
                                    TFieldRead<float>(ReadSize, IDS_SENDDATA_MINIMUM_FIELD)
                                        .Required()
                                        .TextTo(minimumText)
                                        .NoExponent())
                != 0
            && ReadField(GetHandle(), MaximumEdit, maximum,
                         TFieldRead<float>(ReadSize, IDS_SENDDATA_MAXIMUM_FIELD)
                             .Required()
                             .TextTo(maximumText)
                             .NoExponent())
                != 0;
        if (!read)
            return false;
        Attr.minText.Set(minimumText.GetText());
        Attr.maxText.Set(maximumText.GetText());
        Attr.minValue = minimum;
        Attr.maxValue = maximum;
        if (maximum <= minimum)
            return RefuseLimitsOrder();
    }
    // GetWindowTextW counts the terminator in the size it is given, so 31 places take 30
    // characters. The vector starts zeroed, so an empty edit gives an empty message.
    std::vector<wchar_t> message(MessageChars + 1);
    GetWindowTextW(MessageEdit.GetHandle(), message.data(), int(message.size()));
    Attr.message.Set(message.data());
    return true;
}

// The result is always false, so that a caller can return the call itself.
bool TDynAttrSendDataDialog::RefuseLimitsOrder()
{
    const TStringResource title(IDS_SENDDATA_MAXIMUM_FIELD);
    TEditFieldCheck(GetHandle(), MaximumEdit, title.GetText())
        .Refuse(TStringResource(IDS_SENDDATA_LIMITS_ORDER).GetText());
    return false;
}

// The base's checks come first and a refusal there leaves the numbers unread. The edits are
// converted and read with the same two flags, so both steps agree on the kind of number.
bool TDynAttrSendDataDialog::CanClose()
{
    if (!TOperatorAttrDialog::CanClose())
        return false;
    const bool integer = IsIntegerType(Attr);
    const bool int64 = SendsInt64(Attr);
    // The value's hexadecimal form is turned into decimal whichever source
    // is chosen; a 64-bit tag takes the number at once.
    bool hex = false;
    TInt64Value converted(0, 0);
    if (!ConvertHexEntry(ValueEdit, ValueTitle, int64, hex, converted))
        return false;
    // This keeps a 64-bit value typed in hexadecimal even when the prompt is chosen and
    // ReadFixedValue does not run.
    if (hex && int64) {
        Attr.fixedInt64 = converted;
        Attr.fixedText.Set(ValueEdit.GetText().c_str());
    }
    const bool fixed = FixedRadio.IsChecked();
    if (fixed ? !ReadFixedValue(integer, int64) : !ReadPrompt(integer, int64))
        return false;
    Attr.promptForData = fixed ? 0 : 1;
    Attr.offsetMode = SetRadio.IsChecked() ? 0 : 1;
    return true;
}
