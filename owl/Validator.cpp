/*
 * Checks typed text against a character set or a number range and reports failures through one
 * replaceable, program-wide reporter. The range validator builds on the filter: its set admits
 * digits and signs, while IsValid parses the whole text.
 */
#include "owl/Validator.h"

#include "owl/ModalBox.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace owl {

namespace {

const char* const ErrorCaption = "Validator Error";

void SystemBox(HWND owner, const char* text, const char* caption)
{
    ShowBox(owner, text, caption, MB_OK | MB_ICONEXCLAMATION);
}

TValidatorErrorReporter Reporter = &SystemBox;

} // namespace

TValidatorErrorReporter SetValidatorErrorReporter(TValidatorErrorReporter reporter)
{
    const TValidatorErrorReporter previous = Reporter;
    // Null brings the message box back, so Reporter can be called without a check.
    Reporter = reporter != nullptr ? reporter : &SystemBox;
    return previous;
}

void TValidator::Error(HWND owner) const { Reporter(owner, ErrorText().c_str(), ErrorCaption); }

TFilterValidator::TFilterValidator(const char* characterSet)
{
    // A null set counts as empty and allows no character.
    const std::string set = characterSet != nullptr ? characterSet : "";
    for (std::size_t i = 0; i < set.size(); ++i) {
        const auto first = static_cast<unsigned char>(set[i]);
        // In "0-9+-" the first three characters form a range; the final '-' has nothing after it
        // and stands for itself.
        if (i + 2 < set.size() && set[i + 1] == '-') {
            const auto last = static_cast<unsigned char>(set[i + 2]);
            // The counter is wider than a char, so a range ending at 255 still terminates.
            for (unsigned c = first; c <= last; ++c)
                Allowed.set(c);
            i += 2;
        } else {
            Allowed.set(first);
        }
    }
}

bool TFilterValidator::IsValidInput(const std::string& text) const
{
    // Empty text passes, as there is no character to refuse.
    return std::all_of(text.begin(), text.end(),
                       [this](char c) { return Allowed.test(static_cast<unsigned char>(c)); });
}

bool TFilterValidator::IsValid(const std::string& text) const { return IsValidInput(text); }

std::string TFilterValidator::ErrorText() const { return "Invalid character in input"; }

TRangeValidator::TRangeValidator(long minimum, long maximum)
    : TFilterValidator("0-9+-"), Minimum(minimum), Maximum(maximum)
{}

// The text must be a number and nothing else; one too large for a long is
// out of range rather than wrapped.
bool TRangeValidator::IsValid(const std::string& text) const
{
    const char* first = text.data();
    const char* last = first + text.size();
    // from_chars takes no leading '+', so it is skipped here; "+-5" is refused, since the rest
    // would parse as -5.
    if (first != last && *first == '+' && ++first != last && *first == '-')
        return false;
    long value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    // "12-" stops before the end and fails; empty text or a lone '+' gives a parse error.
    return error == std::errc() && end == last && value >= Minimum && value <= Maximum;
}

std::string TRangeValidator::ErrorText() const
{
    char text[80];
    std::snprintf(text, sizeof text, "Value is not in the range %ld to %ld.", Minimum, Maximum);
    return text;
}

} // namespace owl
