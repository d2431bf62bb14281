/*
 * Turns edit text into attribute values when an editor is confirmed, and maps small integers to
 * and from what its controls show. The readers hand ReadField a TFieldRead with the buffer size,
 * the title and the kind of check, then reduce its answer to a bool on which the caller can stop.
 * Nothing is kept between calls.
 */
#include "dialogs/dynattr/EndValueChecks.h"

#include "resources/dialogs/dynattr/CutOffCheckIds.h"
#include "resources/foundation/StringIds.h"
#include "ui/EditFieldCheck.h"
#include "ui/EditReaders.h"
#include "ui/InputChecks.h"

#include <cfloat>
#include <climits>
#include <cstdint>

namespace {

constexpr int EdgeRadioCount = 3;

} // namespace

bool ReadEndValue(HWND owner, owl::TEdit& edit, bool int64, char (&text)[ValueTextSize],
                  float& value, TInt64Value& value64, const char* title)
{
    // This branch leaves value64 as it was and the other leaves value alone, so the caller must
    // use the one int64 selects.
    if (!int64)
        return ReadField(owner, edit, value,
                         TFieldRead<float>(int(ValueTextSize), title).Required().TextTo(text))
            != 0;
    TInt64Halves halves;
    if (ReadField(owner, edit, halves,
                  TFieldRead<TInt64Halves>(int(ValueTextSize), title).NonEmpty().TextTo(text))
        == 0)
        return false;
    // Joined after the read has passed, so a refusal leaves value64 unchanged.
    value64 = TInt64Value(halves.High, halves.Low);
    return true;
}

bool ReadDeadband(HWND owner, owl::TEdit& edit, char (&text)[DeadbandTextSize], float& value)
{
    return ReadField(
               owner, edit, value,
               TFieldRead<float>(int(DeadbandTextSize), IDS_DEADBAND_TITLE).Required().TextTo(text))
        != 0;
}

bool CheckIntegerReading(HWND owner, owl::TEdit& edit, const char* text)
{
    if (IsIntegerTextInRange(text) != 0)
        return true;
    TEditFieldCheck(owner, edit, "Value error")
        .Refuse(FormatResource(IDS_INTEGER_RANGE, INT_MIN, INT_MAX));
    return false;
}

std::string NotSetOrUnsignedText(int value)
{
    // Only -1 means not set: 0 gives "0", while -2 would come out as 4294967294.
    return value == -1 ? std::string() : std::to_string(unsigned(value));
}

void CheckEdgeRadio(HWND dialog, int firstId, int edge)
{
    // An edge outside 0 to 2 changes no radio. With firstId 100, edge 2 checks 102 and clears 100
    // and 101.
    if (edge >= 0 && edge < EdgeRadioCount)
        CheckRadioButton(dialog, firstId, firstId + EdgeRadioCount - 1, firstId + edge);
}

int CheckedEdge(HWND dialog, int firstId, int fallback)
{
    for (int edge = 0; edge < EdgeRadioCount; ++edge)
        if (IsDlgButtonChecked(dialog, firstId + edge) == BST_CHECKED)
            return edge;
    return fallback;
}
