/*
 * Prompts for an integer through a text buffer shared with the base dialog: the constructor prints
 * the start number into it, closing checks the edit against the range, and GetValue parses the
 * buffer.
 */
#include "ui/IntegerInputDialog.h"

#include "resources/foundation/DialogIds.h"
#include "resources/foundation/StringIds.h"
#include "ui/EditFieldCheck.h"
#include "ui/InputChecks.h"

#include <cstdio>

TIntegerInputDialog::TIntegerInputDialog(owl::TWindow* parent, const char* caption,
                                         const char* prompt, int start, int minimum, int maximum)
    : TMMIInputDialog(parent, caption, prompt, Text, TextSize), Text(),
      Title(caption != nullptr ? caption : ""), Minimum(minimum), Maximum(maximum),
      Field(this, IDE_MMI_INPUT_TEXT, TextSize)
{
    // Printed here because the initializer Text() clears the buffer after the base received its
    // address.
    std::snprintf(Text, sizeof Text, "%d", start);
}

bool TIntegerInputDialog::CanClose()
{
    if (!TMMIInputDialog::CanClose())
        return false;
    const TEditFieldCheck check(Handle, Field, Title.c_str());
    const std::optional<int> value = LeadingInteger(check.Text(TextSize).c_str());
    // With a range of 1 to 10, "5x" and "abc" pass, "12" does not.
    if (!value || (*value >= Minimum && *value <= Maximum))
        return true;
    check.Refuse(FormatResource(IDS_INTEGER_RANGE, Minimum, Maximum));
    return false;
}

std::optional<int> TIntegerInputDialog::GetValue() const { return LeadingInteger(Text); }
