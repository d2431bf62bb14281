// The input checks and the small text tests of the edit-field readers.

#include "support/MessageBoxRecorder.h"

#include "foundation/text/IndexBitSet.h"
#include "foundation/text/Value.h"
#include "foundation/text/VantikString.h"
#include "resources/foundation/StringIds.h"
#include "ui/InputChecks.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>

// An allowed type gives 1 and no message box, while a refused one gives 0 and a single warning
// box. Float is set before Integer, yet the message names Integer first, so the list doesn't
// follow the order in which types were allowed.
TEST(InputChecks, TagBaseTypeListsTheAllowedTypes)
{
    // One bit for each base type: null and the seventeen types named in the next test.
    TIndexBitSet allowed(18);
    allowed.Set(vtFloat);
    allowed.Set(vtInteger);
    MessageBoxRecorder boxes;
    EXPECT_EQ(CheckTagBaseType(allowed, vtInteger, nullptr), 1);
    EXPECT_TRUE(boxes.Calls().empty());

    // A real window handle, so the Owner check below can tell a handle passed on from one dropped
    // as null.
    const HWND owner = GetDesktopWindow();
    EXPECT_EQ(CheckTagBaseType(allowed, vtString, owner), 0);
    // ASSERT rather than EXPECT, because the next line indexes the first call and must not run on
    // an empty list.
    ASSERT_EQ(boxes.Calls().size(), 1u);
    const TMessageBoxCall& box = boxes.Calls()[0];
    EXPECT_EQ(box.Text,
              L"Expecting one of the following:\n   Integer   Float\n\n"
              L"Selected Type:  String");
    EXPECT_EQ(box.Caption, L"Incorrect Tag Base Type");
    EXPECT_EQ(box.Flags & MB_ICONMASK, UINT(MB_ICONEXCLAMATION));
    EXPECT_EQ(box.Owner, owner);
}

TEST(InputChecks, TagBaseTypeNamesEveryType)
{
    TIndexBitSet allowed(18);
    allowed.SetAll();
    // Null has to be left out, since it is also the selected type: only a refused type brings up
    // the list.
    allowed.Clear(vtNull);
    MessageBoxRecorder boxes;
    EXPECT_EQ(CheckTagBaseType(allowed, vtNull, nullptr), 0);
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].Text,
              L"Expecting one of the following:\n   Integer   Float   Double   String   "
              L"Integer Table   Float Table   String Table   PID   I/O Point   I/O Unit   Point"
              L"   Math Rectangle   Mouse State   Event State   Discrete   Discrete (no toggle)"
              L"   Unicode String\n\nSelected Type:  null");
}

// Zero needs care: "-0" is refused, but "-0.5" passes. A minus after the digits, as in "5-", is
// refused too, while letters after them and an empty text pass. 4294967296 is 2^32, which wraps to
// 0 in 32 bits and would look like a fitting unsigned entry, so the range has to be judged before
// any wrap.
TEST(InputChecks, IntegerTextInRangeKeepsTheSignTheTextShows)
{
    // clang-format off
    const struct {
        const char* Text;
        int InRange;
    } cases[] = {
        {"7", 1},           {"-7", 1},          {"  +7", 1},      {"0", 1},
        {"-0", 0},          {"0.5", 1},         {"-0.5", 1},      {".5", 1},
        {"5-", 0},          {"12abc", 1},       {"", 1},
        {"2147483647", 1},  {"-2147483648", 1},
        {"2147483648", 0},  {"-2147483649", 0},
        {"4294967296", 0},  {"99999999999999999999", 0}, // beyond int, whatever the wrap
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ(IsIntegerTextInRange(c.Text), c.InRange) << '"' << c.Text << '"';
}

// A result of 1 means bad. A minus counts only in first place and a dot only once, each only when
// its flag allows it. Plus signs, spaces and exponents are bad even with both flags set. An empty
// text is not bad, so a caller that needs a number must test for blank separately.
TEST(InputChecks, BadNumberText)
{
    const struct {
        const char* Text;
        int AllowMinus;
        int AllowDot;
        int Bad;
    } cases[] = {
        {"123", 0, 0, 0}, {"", 0, 0, 0},    {"-12", 1, 0, 0}, {"-12", 0, 0, 1},   {"1-2", 1, 0, 1},
        {"--1", 1, 0, 1}, {"1.5", 0, 1, 0}, {"1.5", 1, 0, 1}, {"1.2.3", 1, 1, 1}, {"-.5", 1, 1, 0},
        {"+1", 1, 1, 1},  {" 1", 1, 1, 1},  {"1e3", 1, 1, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsBadNumberText(c.Text, c.AllowMinus, c.AllowDot), c.Bad) << '"' << c.Text << '"';
}

TEST(InputChecks, BlankTexts)
{
    EXPECT_EQ(IsBlankText(nullptr), 1);
    EXPECT_EQ(IsBlankText(""), 1);
    EXPECT_EQ(IsBlankText("   "), 1);
    EXPECT_EQ(IsBlankText(" x "), 0);
    EXPECT_EQ(IsBlankText("\t"), 0) << "only the space is blank";
    EXPECT_EQ(IsBlankTextW(nullptr), 1);
    EXPECT_EQ(IsBlankTextW(L"  "), 1);
    EXPECT_EQ(IsBlankTextW(L" \x00e9"), 0);

    // The result points at the last non-blank character itself, not past it: here the "c" at index
    // 3, with the inner space at index 2 passed over. Null means there is no such character.
    const char* text = "ab c  ";
    EXPECT_EQ(FindLastNonBlank(text), text + 3);
    EXPECT_EQ(FindLastNonBlank("   "), nullptr);
    EXPECT_EQ(FindLastNonBlank(""), nullptr);
    EXPECT_EQ(FindLastNonBlank(nullptr), nullptr);
}

// Trailing zeros count and trailing spaces don't, so "12.340  " has 3. Counting runs from the
// first dot, so "1.2.3" also gives 3: the characters "2", "." and "3".
TEST(InputChecks, DecimalPlaces)
{
    const struct {
        const char* Text;
        int Places;
    } cases[] = {
        {"12.340  ", 3}, {"12", 0},    {"12.", 0}, {"12.  ", 0},
        {".5", 1},       {"1.2.3", 3}, {"", 0},    {nullptr, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecimalPlaces(c.Text), c.Places) << (c.Text != nullptr ? c.Text : "(null)");
}

TEST(InputChecks, FormatFixed)
{
    // One string serves all the calls, which also shows that each result replaces the previous
    // text instead of adding to it.
    TVantikString out("");
    FormatFixed(3.14159, 2, out);
    EXPECT_STREQ(out.GetText(), "3.14");
    FormatFixed(-2.6, 0, out);
    EXPECT_STREQ(out.GetText(), "-3");
    FormatFixed(1e20, 1, out);
    EXPECT_STREQ(out.GetText(), "100000000000000000000.0");
    // A negative number of places acts like zero: 2.75 is rounded to "3".
    FormatFixed(2.75, -1, out);
    EXPECT_STREQ(out.GetText(), "3");
}

TEST(InputChecks, StringTextIsSharedByTheCalls)
{
    const char* first = GetStringText(IDS_INTEGER_EXPECTED);
    EXPECT_STREQ(first, "Integer expected");
    // From here on, first also reads "Numeric value required", which is why its own text is
    // checked before this call. A caller that needs two texts at once must copy the first.
    const char* second = GetStringText(IDS_NUMBER_REQUIRED);
    EXPECT_STREQ(second, "Numeric value required");
    EXPECT_EQ(second, first) << "one shared string, overwritten by the next call";
}

// A whole text reads as an int only when it is one and fits; a number
// beyond the range is unreadable rather than wrapped or clamped.
TEST(InputChecks, WholeInteger)
{
    // An empty Value means unreadable. 4294967297 is 2^32 + 1, which would wrap to a believable 1.
    // Unlike IsIntegerTextInRange, "12abc" and an empty text fail here.
    const struct {
        const char* Text;
        std::optional<int> Value;
    } cases[] = {
        {"42", 42},           {" -7 ", -7},        {"+3", 3},           {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN}, {"2147483648", {}}, {"4294967297", {}}, {"1.5", {}},
        {"12abc", {}},        {"", {}},            {"-", {}},           {nullptr, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WholeInteger(c.Text), c.Value) << (c.Text != nullptr ? c.Text : "(null)");
}

// The leading number of a text as a float only when it is finite and within
// the float range.
TEST(InputChecks, LeadingFiniteFloat)
{
    // 1e39 is finite as a double but above the largest float, about 3.4e38, so it gives no value.
    const struct {
        const char* Text;
        std::optional<float> Value;
    } cases[] = {
        {"5", 5.0F},   {"-3.5abc", -3.5F}, {"3.4e38", 3.4e38F}, {"1e39", {}}, {"-1e39", {}},
        {"inf", {}},   {"nan", {}},        {"abc", {}},         {"", {}},     {nullptr, {}},
    };
    // Streaming a null char pointer is undefined, so the failure message puts "(null)" in its
    // place.
    for (const auto& c : cases)
        EXPECT_EQ(LeadingFiniteFloat(c.Text), c.Value) << (c.Text != nullptr ? c.Text : "(null)");
}
