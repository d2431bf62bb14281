/*
 * Reads and checks the cut-offs and the deadband of a value range, writing into the caller's
 * TValueRanges as it goes. CheckCutOffs picks the 64-bit or the number path, and only when that
 * path accepts does it read the deadband. Both paths first read the entries and then compare
 * neighbours from left to right, so an order error is reported only once all four can be read.
 * Values stored before a refusal are not rolled back, so a caller must not take false to mean that
 * the ranges are unchanged.
 */
#include "dialogs/dynattr/CutOffCheck.h"

#include "dialogs/dynattr/EndValueChecks.h"
#include "dynattr/ValueRanges.h"
#include "foundation/text/VantikString.h"
#include "foundation/ui/MessageBox.h"
#include "owl/Edit.h"
#include "platform/VtkODInt64/VtkODInt64.h"
#include "resources/dialogs/dynattr/CutOffCheckIds.h"
#include "resources/foundation/StringIds.h"
#include "ui/EditFieldCheck.h"
#include "ui/EditReaders.h"
#include "ui/InputChecks.h"

#include <cfloat>
#include <string>

namespace {

constexpr const char* Int64Title = "Integer 64";
constexpr const char* NotAscendingText = "Values must increase left to right.";

bool WithinFloatExactRange(int value)
{
    return value >= -FloatExactIntLimit && value <= FloatExactIntLimit;
}

// Cuts the text to the same number of characters the field readers are given, so both judge the
// same entry.
std::string EditText(const owl::TEdit& edit, int chars)
{
    return edit.GetText().substr(0, std::size_t(chars));
}

// The refusal of a cut-off not above its left neighbour, at its edit.
bool RefuseNotAscending(HWND owner, owl::TEdit& right)
{
    const std::string title = TStringResource(IDS_CUTOFF_VALUE_TITLE).GetText();
    TEditFieldCheck(owner, right, title.c_str()).Refuse(NotAscendingText);
    return false;
}

// Each entry's halves go straight into the ranges, while the trimmed texts are kept locally for
// the order check that follows.
bool CheckInt64CutOffs(HWND owner, const std::array<owl::TEdit*, 4>& cutOffs,
                       TValueRanges& ranges)
{
    std::array<std::string, TValueRanges::CutoffCount> texts;
    for (int i = 0; i < TValueRanges::CutoffCount; ++i)
        if (!ReadRequiredInt64Entry(owner, *cutOffs[std::size_t(i)], CutOffTextChars,
                                    ranges.int64LimitLow[i], ranges.int64LimitHigh[i],
                                    texts[std::size_t(i)]))
            return false;
    for (std::size_t i = 1; i < texts.size(); ++i)
        if (VtkInt64TextsNotAscending(texts[i - 1].c_str(), texts[i].c_str()) != 0)
            return RefuseNotAscending(owner, *cutOffs[i]);
    return true;
}

bool ReadNumberCutOff(HWND owner, owl::TEdit& edit, float& value)
{
    TVantikString text("");
    return ReadField(owner, edit, value,
                     TFieldRead<float>(CutOffTextChars + 1, IDS_CUTOFF_VALUE_TITLE)
                         .Required()
                         .TextTo(text)
                         .NoExponent())
        != 0;
}

// The leading integer of a number cut-off, which must be an int.
bool ReadIntCutOff(HWND owner, owl::TEdit& edit, int& value)
{
    const std::string text = EditText(edit, CutOffTextChars);
    // A text without a leading integer stores 0; CheckIntegerReading then decides on the text
    // itself whether the entry stands.
    value = LeadingInteger(text.c_str()).value_or(0);
    return CheckIntegerReading(owner, edit, text.c_str());
}

bool CheckNumberCutOffs(HWND owner, const std::array<owl::TEdit*, 4>& cutOffs, TValueRanges& ranges,
                        TCutOffCheckStyle style)
{
    // The style sets the order of reading as well as the form of the report, and so which error
    // the user meets first when several entries are wrong.
    const bool eachInTurn = style == TCutOffCheckStyle::OrderWarningBox;
    for (int i = 0; i < TValueRanges::CutoffCount; ++i) {
        owl::TEdit& edit = *cutOffs[std::size_t(i)];
        // The integer reading runs only after the number was accepted, so one bad entry is not
        // refused twice.
        if (!ReadNumberCutOff(owner, edit, ranges.limits[i])
            || (eachInTurn && !ReadIntCutOff(owner, edit, ranges.intLimits[i])))
            return false;
    }
    // For balloons this second pass starts once all four numbers are read: a bad number in the
    // fourth edit is reported before an int overflow in the first.
    if (!eachInTurn)
        for (int i = 0; i < TValueRanges::CutoffCount; ++i)
            if (!ReadIntCutOff(owner, *cutOffs[std::size_t(i)], ranges.intLimits[i]))
                return false;
    // The right one of the first bad pair is blamed: with 10, 20, 15, 30 the third edit is
    // refused.
    for (std::size_t i = 1; i < cutOffs.size(); ++i) {
        if (!CutOffsNotAscending(ranges.limits[i - 1], ranges.intLimits[i - 1], ranges.limits[i],
                                 ranges.intLimits[i]))
            continue;
        if (!eachInTurn)
            return RefuseNotAscending(owner, *cutOffs[i]);
        // The focus is set after the box has closed, and the whole entry is selected so that
        // typing replaces it.
        ShowMessageBoxCaptionId(owner, NotAscendingText, IDS_CUTOFF_VALUE_TITLE,
                                MB_ICONEXCLAMATION);
        ::SetFocus(cutOffs[i]->GetHandle());
        cutOffs[i]->SetSelection(0, -1);
        return false;
    }
    return true;
}

} // namespace

bool CutOffsNotAscending(float leftFloat, int leftInt, float rightFloat, int rightInt)
{
    // Both ints must be in range for the floats to decide. 1.2 and 1.7 both read as int 1 but
    // ascend as floats; 16777216 and 16777217 share one float but ascend as ints. Equal cut-offs
    // count as not ascending either way.
    if (WithinFloatExactRange(leftInt) && WithinFloatExactRange(rightInt))
        return !(leftFloat < rightFloat);
    return leftInt >= rightInt;
}

bool IsInt64IntegerText(const char* text)
{
    const std::string trimmed = TrimmedText(text != nullptr ? text : "");
    // Skips one leading '-'. An empty text and a lone "-" both leave no digits and fail the next
    // test; a leading '+' fails in the digit loop. The size of the number is not checked here.
    std::size_t first = trimmed.empty() || trimmed[0] != '-' ? 0 : 1;
    if (first == trimmed.size())
        return false;
    for (std::size_t i = first; i < trimmed.size(); ++i)
        if (trimmed[i] < '0' || trimmed[i] > '9')
            return false;
    return true;
}

bool ReadRequiredInt64Entry(HWND owner, owl::TEdit& edit, int chars, std::uint32_t& low,
                            std::uint32_t& high, std::string& text)
{
    // A text that is no integer is refused as one before the range check,
    // which would name the 64-bit range for it.
    const std::string typed = EditText(edit, chars);
    // A blank text passes this test on purpose: the required read below refuses it.
    if (IsBlankText(typed.c_str()) == 0 && !IsInt64IntegerText(typed.c_str())) {
        TEditFieldCheck(owner, edit, Int64Title)
            .Refuse(TStringResource(IDS_INTEGER_REQUIRED).GetText());
        return false;
    }
    // The reader leaves the focus where it is on a number beyond the 64-bit
    // range; the refused edit takes it, as every refused entry does.
    TVantikString read("");
    // The halves start from the caller's values and are written back even when the read is
    // refused; text is set only on success.
    TInt64Halves halves = {low, high};
    const int accepted =
        ReadField(owner, edit, halves,
                  TFieldRead<TInt64Halves>(chars + 1, Int64Title).Required().TextTo(read));
    low = halves.Low;
    high = halves.High;
    if (!accepted) {
        ::SetFocus(edit.GetHandle());
        edit.SetSelection(0, -1);
        return false;
    }
    text = TrimmedText(read.GetText());
    return true;
}

bool CheckCutOffs(HWND owner, const std::array<owl::TEdit*, 4>& cutOffs, owl::TEdit& deadband,
                  TValueRanges& ranges, bool int64Tag, TCutOffCheckStyle style)
{
    if (!(int64Tag ? CheckInt64CutOffs(owner, cutOffs, ranges)
                   : CheckNumberCutOffs(owner, cutOffs, ranges, style)))
        return false;
    float value = 0.0F;
    TVantikString text("");
    if (!ReadField(owner, deadband, value,
                   TFieldRead<float>(DeadbandTextChars + 1, IDS_DEADBAND_TITLE)
                       .Required()
                       .TextTo(text)
                       .NoExponent()))
        return false;
    // The deadband is stored as number and as typed text together, and only once accepted, so the
    // two stay in step.
    ranges.deadband = value;
    ranges.deadbandText = std::make_unique<TVantikString>(text.GetText());
    return true;
}
