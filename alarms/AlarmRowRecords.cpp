/*
 * Maps row records to their places in the list and orders rows by their column texts. Summary and
 * Detailed records hold no index themselves: they read and write the point's Runtime, so
 * renumbering through a record is at once visible to code that starts from the point. The
 * comparison picks its rule by column and gives -1, 0 or 1.
 */
#include "alarms/AlarmRowRecords.h"

#include "alarms/AlarmPoint.h"
#include "foundation/text/TextBuffer.h"

#include <cstdlib>
#include <cwchar>

namespace {

bool RecordsIsStateSlot(int state) { return state >= 0 && state < TAlarmPoint::StateSlotCount; }

template <class Number>
int RecordsCompareNumbers(Number a, Number b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

bool RecordsIsBooleanText(const wchar_t* text)
{
    return std::wcscmp(text, L"TRUE") == 0 || std::wcscmp(text, L"FALSE") == 0;
}

// Apart from the two Boolean words, text that does not start with a number reads as 0 and trailing
// text is ignored. "9" sorts before "10", which a plain text comparison would reverse.
int RecordsCompareValueTexts(const wchar_t* a, const wchar_t* b)
{
    const bool aBoolean = RecordsIsBooleanText(a);
    const bool bBoolean = RecordsIsBooleanText(b);
    if (aBoolean && bBoolean)
        return std::wcscmp(a, b) == 0 ? 0 : (std::wcscmp(a, L"TRUE") == 0 ? -1 : 1);
    if (aBoolean != bBoolean)
        return aBoolean ? 1 : -1;
    const std::string aNarrow = daskel::detail::WideToAnsi(a);
    const std::string bNarrow = daskel::detail::WideToAnsi(b);
    return RecordsCompareNumbers(std::strtod(aNarrow.c_str(), nullptr),
                                 std::strtod(bNarrow.c_str(), nullptr));
}

int RecordsStateCodeOf(const wchar_t* text)
{
    return AlarmStateFromName(daskel::detail::WideToAnsi(text).c_str());
}

} // namespace

int CurrentPointStruct::CurrentRowIndex() const { return Point->Runtime.SummaryRowIndex; }

void CurrentPointStruct::SetRowIndex(int index) { Point->Runtime.SummaryRowIndex = index; }

int DetailedPointStruct::CurrentRowIndex() const
{
    if (IsWarning != 0)
        return Point->Runtime.WarningRowIndex;
    // A state outside the slots reads as -1 and is ignored by SetRowIndex, which keeps both from
    // indexing past the array.
    return RecordsIsStateSlot(State) ? Point->Runtime.DetailedRowIndexes[State] : -1;
}

void DetailedPointStruct::SetRowIndex(int index)
{
    TAlarmPoint::TRuntime& runtime = Point->Runtime;
    if (IsWarning != 0) {
        // It stands for the state it shows while that state has no row of
        // its own.
        runtime.WarningRowIndex = index;
        // A recorded state keeps its own row's index in this slot; writing here then would point
        // it at the Warning row.
        if (RecordsIsStateSlot(WarningState) && runtime.Recorded[WarningState] == 0)
            runtime.DetailedRowIndexes[WarningState] = index;
    } else if (RecordsIsStateSlot(State)) {
        runtime.DetailedRowIndexes[State] = index;
    }
}

int CompareAlarmColumnTexts(TAlarmColumnFormat::TColumn column, const wchar_t* a, const wchar_t* b)
{
    // An empty text counts as 0 in the Value and Priority columns, equal to "0".
    a = a != nullptr ? a : L"";
    b = b != nullptr ? b : L"";
    switch (column) {
        case TAlarmColumnFormat::Value:
            return RecordsCompareValueTexts(a, b);
        case TAlarmColumnFormat::Priority:
            return RecordsCompareNumbers(std::wcstol(a, nullptr, 10), std::wcstol(b, nullptr, 10));
        case TAlarmColumnFormat::State:
            return RecordsCompareNumbers(RecordsStateCodeOf(a), RecordsStateCodeOf(b));
        default:
            return RecordsCompareNumbers(std::wcscmp(a, b), 0);
    }
}

bool IsDetailedRowState(int state)
{
    return state == TAlarmPointState::HiHiState || state == TAlarmPointState::HiState
        || state == TAlarmPointState::LoState || state == TAlarmPointState::LoLoState
        || state == TAlarmPointState::InAlarmState;
}
