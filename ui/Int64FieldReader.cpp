// The 64-bit integer reader: the 64-bit integer library reads and checks the
// text.

#include "platform/VtkODInt64/VtkODInt64.h"
#include "ui/EditFieldCheck.h"
#include "ui/FieldNumbers.h"

namespace {

// The reader looks at this many characters of the field, less one.
constexpr int Int64TextChars = 63;

} // namespace

// The text is read afresh, whatever the field's length, and the refusal
// names the 64-bit range rather than the field.
int ReadNumber(const TEditFieldCheck& field, const std::string& /*text*/, TInt64Halves& value,
               const TFieldRead<TInt64Halves>& /*how*/)
{
    const std::string text = field.Text(Int64TextChars);
    const int size = int(text.size());
    VtkInt64FromDecimal(text.c_str(), size, &value.Low, &value.High);
    if (VtkInt64TextAboveMax(text.c_str(), size) == 0
        && VtkInt64TextBelowMin(text.c_str(), size) == 0)
        return 1;
    field.ShowBalloon("Value error",
                      "Value must be between -9223372036854775808 and 9223372036854775807");
    return 0;
}
