// The 64-bit integer reader: the 64-bit integer library reads and checks the
// text.

#include "ui/EditReaders.h"

#include "foundation/text/VantikString.h"
#include "platform/VtkODInt64/VtkODInt64.h"
#include "resources/foundation/StringIds.h"
#include "ui/EditFieldCheck.h"
#include "ui/InputChecks.h"

namespace {

// The reader looks at this many characters of the field, less one.
constexpr int Int64TextChars = 63;

} // namespace

// The text is read afresh, whatever maxChars says, and the refusal names the
// 64-bit range rather than the field.
int ReadInt64Field(HWND owner, owl::TEdit& edit, std::uint32_t& low, std::uint32_t& high,
                   int /*maxChars*/, const char* /*title*/)
{
    const TEditFieldCheck field(owner, edit, nullptr);
    const std::string text = field.Text(Int64TextChars);
    const int size = int(text.size());
    VtkInt64FromDecimal(text.c_str(), size, &low, &high);
    if (VtkInt64TextAboveMax(text.c_str(), size) == 0
        && VtkInt64TextBelowMin(text.c_str(), size) == 0)
        return 1;
    field.ShowBalloon("Value error",
                      "Value must be between -9223372036854775808 and 9223372036854775807");
    return 0;
}

int ValidateRequiredInt64FieldText(HWND owner, owl::TEdit& edit, std::uint32_t& low,
                                   std::uint32_t& high, TVantikString& text, int maxChars,
                                   const char* title)
{
    const TEditFieldCheck field(owner, edit, title);
    const std::string read = field.Text(maxChars);
    text.Assign(read.c_str(), 0);
    if (IsBlankText(read.c_str()))
        return field.RefuseMissing(IDS_INTEGER_REQUIRED);
    return ReadInt64Field(owner, edit, low, high, maxChars, title);
}

// Only an empty field is missing here: blanks go on to the reader.
int ValidateRequiredInt64Field(HWND owner, owl::TEdit& edit, std::uint32_t& low,
                               std::uint32_t& high, char* text, int maxChars, const char* title)
{
    const TEditFieldCheck field(owner, edit, title);
    if (field.TextInto(text, maxChars).empty())
        return field.RefuseMissing(IDS_INTEGER_REQUIRED);
    return ReadInt64Field(owner, edit, low, high, maxChars, title);
}
