#include "dialogs/dynattr/CutOffCheck.h"

#include "dialogs/dynattr/EndValueChecks.h"
#include "dynattr/ValueRanges.h"
#include "foundation/text/VantikString.h"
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

bool CheckInt64CutOffs(HWND owner, const std::array<owl::TEdit*, 4>& cutOffs,
                       TValueRanges& ranges)
{
    std::array<std::string, TValueRanges::CutoffCount> texts;
    for (int i = 0; i < TValueRanges::CutoffCount; ++i) {
        owl::TEdit& edit = *cutOffs[std::size_t(i)];
        // A text that is no integer is refused as one before the range
        // check, which would name the 64-bit range for it.
        const std::string typed = EditText(edit, CutOffTextChars);
        if (IsBlankText(typed.c_str()) == 0 && !IsInt64IntegerText(typed.c_str())) {
            TEditFieldCheck(owner, edit, Int64Title)
                .Refuse(TStringResource(IDS_INTEGER_REQUIRED).GetText());
            return false;
        }
        std::uint32_t low = 0;
        std::uint32_t high = 0;
        TVantikString text("");
        if (!ValidateRequiredInt64FieldText(owner, edit, low, high, text, CutOffTextChars + 1,
                                            Int64Title))
            return false;
        ranges.int64LimitLow[i] = low;
        ranges.int64LimitHigh[i] = high;
        texts[std::size_t(i)] = TrimmedText(text.GetText());
    }
    for (std::size_t i = 1; i < texts.size(); ++i)
        if (VtkInt64TextsNotAscending(texts[i - 1].c_str(), texts[i].c_str()) != 0)
            return RefuseNotAscending(owner, *cutOffs[i]);
    return true;
}

bool CheckNumberCutOffs(HWND owner, const std::array<owl::TEdit*, 4>& cutOffs,
                        TValueRanges& ranges)
{
    for (int i = 0; i < TValueRanges::CutoffCount; ++i) {
        owl::TEdit& edit = *cutOffs[std::size_t(i)];
        float value = 0.0F;
        TVantikString text("");
        if (!ValidateRequiredFloatFieldTextId(owner, edit, value, text, CutOffTextChars + 1,
                                              IDS_CUTOFF_VALUE_TITLE, -FLT_MAX, FLT_MAX))
            return false;
        ranges.limits[i] = value;
    }
    for (int i = 0; i < TValueRanges::CutoffCount; ++i) {
        owl::TEdit& edit = *cutOffs[std::size_t(i)];
        const std::string text = EditText(edit, CutOffTextChars);
        if (!CheckIntegerReading(owner, edit, text.c_str()))
            return false;
        ranges.intLimits[i] = LeadingInteger(text.c_str()).value_or(0);
    }
    for (std::size_t i = 1; i < cutOffs.size(); ++i)
        if (CutOffsNotAscending(ranges.limits[i - 1], ranges.intLimits[i - 1], ranges.limits[i],
                                ranges.intLimits[i]))
            return RefuseNotAscending(owner, *cutOffs[i]);
    return true;
}

} // namespace

bool CutOffsNotAscending(float leftFloat, int leftInt, float rightFloat, int rightInt)
{
    if (WithinFloatExactRange(leftInt) && WithinFloatExactRange(rightInt))
        return !(leftFloat < rightFloat);
    return leftInt >= rightInt;
}

bool IsInt64IntegerText(const char* text)
{
    const std::string trimmed = TrimmedText(text != nullptr ? text : "");
    std::size_t first = trimmed.empty() || trimmed[0] != '-' ? 0 : 1;
    if (first == trimmed.size())
        return false;
    for (std::size_t i = first; i < trimmed.size(); ++i)
        if (trimmed[i] < '0' || trimmed[i] > '9')
            return false;
    return true;
}

bool CheckCutOffs(HWND owner, const std::array<owl::TEdit*, 4>& cutOffs, owl::TEdit& deadband,
                  TValueRanges& ranges, bool int64Tag)
{
    if (!(int64Tag ? CheckInt64CutOffs(owner, cutOffs, ranges)
                   : CheckNumberCutOffs(owner, cutOffs, ranges)))
        return false;
    float value = 0.0F;
    TVantikString text("");
    if (!ValidateRequiredFloatFieldTextId(owner, deadband, value, text, DeadbandTextChars + 1,
                                          IDS_DEADBAND_TITLE, -FLT_MAX, FLT_MAX))
        return false;
    ranges.deadband = value;
    ranges.deadbandText = std::make_unique<TVantikString>(text.GetText());
    return true;
}
