// The Text In attribute: the format, the number texts of every value form,
// when a value counts as new, the reset, copies, comparison and the report.

#include "dynattr/DynAttrTextIn.h"
#include "foundation/text/HugeBuffer.h"
#include "foundation/text/Value.h"
#include "foundation/text/VantikString.h"
#include "tags/ItemTypes.h"
#include "tags/Quelan200Tag.h"

#include "dynattr/AttrTestBytes.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using testing_support::Big;

namespace {

// An attribute showing values in the format.
std::unique_ptr<TDynAttrTextIn> Showing(const wchar_t* format, int numberFormat = 0)
{
    auto attr = std::make_unique<TDynAttrTextIn>();
    attr->SetFormat(format);
    attr->SetNumberFormat(numberFormat);
    return attr;
}

//
// The format
//

TEST(DynAttrTextInFormat, TheDigitsSplitTheFormat)
{
    // The first run of '#' splits the format: the text before it is the prefix, the signs before
    // the point give the width and those after it the precision. "###.##" gives 3 and 2. A point
    // without a '#' behind it belongs to the suffix, as in "###.", and a second run is plain
    // suffix text, as in "## of ##". Without any '#' the whole format is prefix.
    const struct {
        const wchar_t* Format;
        const wchar_t* Prefix;
        int Width, Precision;
        const wchar_t* Suffix;
    } cases[] = {
        {L"Level ###.## m", L"Level ", 3, 2, L" m"},
        {L"Speed .##", L"Speed ", 0, 2, L""},
        {L"Count ###.", L"Count ", 3, 0, L"."},
        {L"Level", L"Level", 0, 0, L""},
        {L".# V", L"", 0, 1, L" V"},
        {L"## of ##", L"", 2, 0, L" of ##"},
        {L"", L"", 0, 0, L""},
    };
    for (const auto& c : cases) {
        TDynAttrTextIn attr;
        attr.SetFormat(c.Format);
        EXPECT_EQ(attr.GetPrefixText(), c.Prefix) << c.Format;
        EXPECT_EQ(attr.GetWidth(), c.Width) << c.Format;
        EXPECT_EQ(attr.GetPrecision(), c.Precision) << c.Format;
        EXPECT_EQ(attr.GetSuffixText(), c.Suffix) << c.Format;
    }
}

TEST(DynAttrTextInFormat, AnEightBitFormatIsTakenInTheAnsiCodePage)
{
    TDynAttrTextIn attr;
    // The byte 0xB0 is the degree sign in the Western European code page, and the same number in
    // Unicode. The '#' behind it also ends the hex escape.
    attr.SetFormat("Temp \xB0###.#");
    EXPECT_EQ(attr.GetPrefixText(), L"Temp \u00B0");
    EXPECT_EQ(attr.GetWidth(), 3);
    EXPECT_EQ(attr.GetPrecision(), 1);
}

TEST(DynAttrTextInFormat, ANewFormatEmptiesTheDisplay)
{
    const auto attr = Showing(L"#");
    int changed = 0;
    // The display text is built during an evaluation, so one is needed before there is anything to
    // empty.
    attr->EvaluateInt(4, changed);
    EXPECT_STREQ(attr->GetDisplayText(), L"4");
    // The old text "4" was made with the old format. It is dropped and not rebuilt as "4 m", so
    // the display stays empty until the next value.
    attr->SetFormat(L"# m");
    EXPECT_STREQ(attr->GetDisplayText(), L"");
}

//
// Number texts
//

// One evaluation of a value in one of its forms.
using InputEvaluation = std::function<void(TDynAttrTextIn&, int&)>;

InputEvaluation IntInput(int value)
{
    return [value](TDynAttrTextIn& attr, int& changed) { attr.EvaluateInt(value, changed); };
}

InputEvaluation FloatInput(float value)
{
    return [value](TDynAttrTextIn& attr, int& changed) { attr.EvaluateFloat(value, changed); };
}

InputEvaluation Int64Input(std::int64_t value)
{
    return [value](TDynAttrTextIn& attr, int& changed) { attr.EvaluateInt64(Big(value), changed); };
}

InputEvaluation DiscreteInput(int value)
{
    return [value](TDynAttrTextIn& attr, int& changed) { attr.EvaluateDiscrete(value, changed); };
}

InputEvaluation DiscreteInt64(std::int64_t value)
{
    return [value](TDynAttrTextIn& attr, int& changed) {
        attr.EvaluateDiscreteInt64(Big(value), changed);
    };
}

// Captures the pointer and not a copy of the text, so the argument has to outlive the evaluation;
// the tests pass literals.
InputEvaluation TextInput(const char* text)
{
    return [text](TDynAttrTextIn& attr, int& changed) { attr.EvaluateString(text, changed); };
}

InputEvaluation WideTextInput(const wchar_t* text)
{
    return [text](TDynAttrTextIn& attr, int& changed) { attr.EvaluateWideString(text, changed); };
}

// Values given one after another: the change each reports and, where a
// display is given, the text shown after it.
struct Step {
    InputEvaluation Evaluate;
    int Changed;
    const wchar_t* Display = nullptr;
};

void ExpectSteps(TDynAttrTextIn& attr, const std::vector<Step>& steps)
{
    for (std::size_t i = 0; i < steps.size(); ++i) {
        // Starts at -1, which is neither answer, so an evaluation that leaves the flag untouched
        // fails even where no change is expected.
        int changed = -1;
        steps[i].Evaluate(attr, changed);
        EXPECT_EQ(changed, steps[i].Changed) << "step " << i;
        // A null display means that the step checks the change alone.
        if (steps[i].Display != nullptr) {
            EXPECT_STREQ(attr.GetDisplayText(), steps[i].Display) << "step " << i;
        }
    }
}

struct NumberCase {
    const wchar_t* Format;
    int NumberFormat;
    InputEvaluation Evaluate;
    const wchar_t* Display;
};

TEST(DynAttrTextInNumbers, EachFormOfEachValue)
{
    // The forms are 0 decimal, 1 hexadecimal, 2 binary and 3 exponent. Floats have no hexadecimal
    // text: 2.5 in form 1 is shown as 2.50. Binary digits are grouped by four from the right
    // without leading zeros, so 16 is "1 0000" and 15 is "1111". Negative ints show all 32 bits. A
    // decimal int ignores both counts: 7 in "###.##" is "7", without padding or decimals.
    const NumberCase cases[] = {
        {L"Temp: ###.# C", 0, FloatInput(21.46F), L"Temp: 21.5 C"},
        {L"Temp: ###.# C", 3, IntInput(21), L"Temp: 2.1e+01 C"},
        {L"Temp: ###.# C", 3, FloatInput(-0.5F), L"Temp: -5.0e-01 C"},
        {L"#.##", 3, FloatInput(1500.0F), L"1.50e+03"},
        {L"Level ###.## m", 1, FloatInput(2.5F), L"Level 2.50 m"},
        {L"#", 1, IntInput(255), L"0x FF"},
        {L"#", 1, IntInput(-1), L"0x FFFFFFFF"},
        {L"#", 2, IntInput(5), L"101"},
        {L"#", 2, IntInput(16), L"1 0000"},
        {L"#", 2, IntInput(15), L"1111"},
        {L"#", 2, IntInput(0), L"0"},
        {L"#", 2, IntInput(-1), L"1111 1111 1111 1111 1111 1111 1111 1111"},
        {L"# kg", 0, IntInput(-3), L"-3 kg"},
        {L"###.##", 0, IntInput(7), L"7"},
        {L"# kg", 0, Int64Input(-5000000000LL), L"-5000000000 kg"},
        {L"#", 1, Int64Input(0x1FFLL << 32), L"0x 1FF00000000"},
        {L"#", 2, Int64Input(1LL << 32), L"1 0000 0000 0000 0000 0000 0000 0000 0000"},
        {L"#", 3, Int64Input(1500), L"1.500000e+03"},
    };
    for (const NumberCase& c : cases) {
        const auto attr = Showing(c.Format, c.NumberFormat);
        int changed = 0;
        c.Evaluate(*attr, changed);
        EXPECT_STREQ(attr->GetDisplayText(), c.Display)
            << c.Format << " in form " << c.NumberFormat;
        // The attribute is new in each row, so its first value has to count as a change.
        EXPECT_EQ(changed, 1) << c.Display;
    }
}

TEST(DynAttrTextInNumbers, ExponentsKeepTwoDigits)
{
    // The digits in front of the last two of the exponent are dropped: "+003" becomes "+03", and
    // "e100" becomes "e00". Two-digit exponents and texts without an exponent pass unchanged.
    const struct {
        const char* Text;
        const char* Cut;
    } cases[] = {
        {"1.5e+003", "1.5e+03"}, {"1.5e-012", "1.5e-12"}, {"1.5e+03", "1.5e+03"},
        {"2.1e+01", "2.1e+01"},  {"1.0e100", "1.0e00"},   {"17", "17"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WithTwoDigitExponent(c.Text), c.Cut) << c.Text;
}

TEST(DynAttrTextInNumbers, AnUnknownNumberFormatIsRefused)
{
    TDynAttrTextIn attr;
    // Set to 2 first, so that a refused code can be told from one that resets the format to 0. The
    // refused codes include both neighbours of the range 0 to 3.
    attr.SetNumberFormat(2);
    for (const int refused : {-1, 4, 65535})
        attr.SetNumberFormat(refused);
    EXPECT_EQ(attr.GetNumberFormat(), 2);
}

//
// When a value counts as new
//

TEST(DynAttrTextInChanges, TheDeadbandIsMeasuredFromTheLastShownValue)
{
    const auto attr = Showing(L"#.#");
    attr->deadband = 0.5F;
    // A difference equal to the deadband counts: 10.5 is new against 10.0, while 10.4 is not.
    // After that the distance is taken from 10.5, so 10.1 is 0.4 away and ignored, and 10.0 is 0.5
    // away and new. Measuring from the last value received instead would let slow drifts pass
    // without ever being shown.
    ExpectSteps(*attr,
                {{FloatInput(10.0F), 1, L"10.0"},
                 {FloatInput(10.4F), 0, L"10.0"},
                 {FloatInput(10.5F), 1, L"10.5"},
                 {FloatInput(10.1F), 0, L"10.5"},
                 {FloatInput(10.0F), 1, L"10.0"}});
}

TEST(DynAttrTextInChanges, WithoutDeadbandAnyOtherNumberIsNew)
{
    // Ints and floats share a last value: 4.0 after 4 is no change, and an int 4 after 4.2 is none
    // either, as the whole parts agree. The 64-bit values are compared among themselves, so 7 and
    // -7 do not disturb the value that the next int is measured against.
    ExpectSteps(*Showing(L"#"),
                {{IntInput(3), 1},
                 {IntInput(3), 0},
                 {IntInput(4), 1},
                 {FloatInput(4.0F), 0},
                 {FloatInput(4.2F), 1},
                 {IntInput(4), 0},
                 {Int64Input(7), 1},
                 {Int64Input(7), 0},
                 {Int64Input(-7), 1},
                 {IntInput(4), 0},
                 {FloatInput(4.5F), 1}});
}

TEST(DynAttrTextInChanges, AnIntDeadbandComparesTheDifference)
{
    const auto attr = Showing(L"#");
    attr->deadband = 2.0F;
    // The last two steps need a difference wider than an int. From -2147483648 to 2147483647 it is
    // 4294967295, which would wrap to -1 in 32 bits and seem to lie inside the deadband of 2.
    ExpectSteps(*attr,
                {{IntInput(10), 1},
                 {IntInput(11), 0},
                 {IntInput(12), 1},
                 {IntInput(11), 0},
                 {IntInput(10), 1},
                 {IntInput(-2147483647 - 1), 1},
                 {IntInput(2147483647), 1}});
}

// The whole 64-bit difference counts: values whose low halves agree may lie
// far apart, and values far apart in their low halves may lie close.
TEST(DynAttrTextInChanges, ASixtyFourBitDeadbandComparesTheWholeDifference)
{
    // The values 5 and 2^32 + 5 have equal low halves but must count as far apart; -1 and 1 have
    // very different low halves but are 2 apart, inside a deadband of 3. The full range is a
    // difference of about 1.8e19, which a signed 64-bit result cannot hold. With 10.5, a step of
    // 10 is ignored and one of 11 is new.
    const struct {
        std::int64_t Last, Value;
        float Deadband;
        int Changed;
    } cases[] = {
        {5, (1LL << 32) + 5, 10.0F, 1},     {-1, 1, 3.0F, 0},       {-1, 2, 3.0F, 1},
        {INT64_MIN, INT64_MAX, 1.0e19F, 1}, {1000, 1010, 10.5F, 0}, {1000, 989, 10.5F, 1},
    };
    for (const auto& c : cases) {
        const auto attr = Showing(L"#");
        attr->deadband = c.Deadband;
        // The reset makes the first value count whatever the deadband is: 5 could otherwise lie
        // within 10 of the starting value and never become the last one.
        attr->ResetLastValue();
        int changed = 0;
        attr->EvaluateInt64(Big(c.Last), changed);
        // Overwrites the result of the first evaluation; the change from Last to Value is what the
        // row is about.
        attr->EvaluateInt64(Big(c.Value), changed);
        EXPECT_EQ(changed, c.Changed) << c.Last << " to " << c.Value;
        // An ignored value must not become the new base, or a series of small steps would move it
        // unnoticed.
        EXPECT_EQ(attr->GetLastInt64Value(), Big(c.Changed != 0 ? c.Value : c.Last));
    }
}

TEST(DynAttrTextInChanges, TextsAreComparedCaseSensitively)
{
    const auto attr = Showing(L"[#]");
    // A wide "Run" after an ANSI "Run" is no change, so plain letters are compared across both
    // forms. With accented letters, the ANSI text after the same wide text counts as new although
    // the display stays the same.
    ExpectSteps(*attr,
                {{TextInput("run"), 1, L"[run]"},
                 {TextInput("run"), 0, L"[run]"},
                 {TextInput("Run"), 1, L"[Run]"},
                 {WideTextInput(L"Run"), 0, L"[Run]"},
                 {WideTextInput(L"\u00e9t\u00e9"), 1, L"[\u00e9t\u00e9]"},
                 {WideTextInput(L"\u00e9t\u00e9"), 0, L"[\u00e9t\u00e9]"},
                 {TextInput("\xE9t\xE9"), 1, L"[\u00e9t\u00e9]"}});
    // The last value keeps the form of the text that was last taken as new: the ANSI text here,
    // and the wide "x" after the next evaluation.
    EXPECT_EQ(attr->GetLastValue().GetType(), vtString);
    int changed = 0;
    attr->EvaluateWideString(L"x", changed);
    // The type is asserted first, because the getter below is the one for wide texts.
    ASSERT_EQ(attr->GetLastValue().GetType(), vtUnicodeString);
    EXPECT_STREQ(attr->GetLastValue().GetUnicodeString(), L"x");
}

//
// Discrete values
//

TEST(DynAttrTextInDiscrete, OnForNonZeroOffForZero)
{
    const auto attr = Showing(L"Pump #!");
    attr->SetOnText(L"RUN");
    attr->SetOffText(L"STOP");
    // Any value other than zero picks the on text, including -1. The text takes the place of the
    // '#', between the prefix "Pump " and the suffix "!".
    ExpectSteps(*attr,
                {{DiscreteInput(3), 1, L"Pump RUN!"},
                 {DiscreteInput(3), 0, L"Pump RUN!"},
                 {DiscreteInput(0), 1, L"Pump STOP!"},
                 {DiscreteInput(0), 0, L"Pump STOP!"},
                 {DiscreteInput(-1), 1, L"Pump RUN!"}});
}

TEST(DynAttrTextInDiscrete, AnAbsentTextShowsAndBecomesABlank)
{
    const auto attr = Showing(L"<#>");
    attr->SetOnText(nullptr);
    attr->SetOffText(nullptr);
    int changed = 0;
    // A single evaluation of the on state fills in both texts, so the off text is a blank as well
    // although it was never shown. Evaluating a discrete value can therefore change the settings
    // of the attribute.
    attr->EvaluateDiscrete(1, changed);
    EXPECT_STREQ(attr->GetDisplayText(), L"< >");
    EXPECT_STREQ(attr->GetOnText(), L" ");
    EXPECT_STREQ(attr->GetOffText(), L" ");
}

TEST(DynAttrTextInDiscrete, SixtyFourBitValuesShowTheTextsThatExist)
{
    // The flags decide here and not the texts, which exist in all rows: with hasOnText 0, the
    // value -1 shows nothing between prefix and suffix. 2^40 has a low half of zero and must still
    // count as on.
    const struct {
        int HasOn, HasOff;
        std::int64_t Value;
        const wchar_t* Display;
    } cases[] = {
        {1, 1, 1LL << 40, L"(on)"}, {1, 1, 0, L"(off)"}, {0, 1, -1, L"()"},
        {1, 0, 0, L"()"},           {0, 0, 5, L"()"},
    };
    for (const auto& c : cases) {
        const auto attr = Showing(L"(#)");
        attr->SetOnText(L"on");
        attr->SetOffText(L"off");
        // Set after the texts, so the row has the last word on the flags.
        attr->hasOnText = c.HasOn;
        attr->hasOffText = c.HasOff;
        attr->ResetLastValue();
        int changed = 0;
        attr->EvaluateDiscreteInt64(Big(c.Value), changed);
        // A value with no text to show still counts as new once. The second evaluation shows that
        // it was remembered.
        EXPECT_EQ(changed, 1);
        EXPECT_STREQ(attr->GetDisplayText(), c.Display) << c.Value;
        attr->EvaluateDiscreteInt64(Big(c.Value), changed);
        EXPECT_EQ(changed, 0) << c.Value;
    }
}

//
// Reset
//

TEST(DynAttrTextInReset, TheFirstValueAfterAResetIsShownOnce)
{
    const auto attr = Showing(L"#");
    // Value kind 0 and both texts are there for the discrete forms; the attribute is shared by all
    // forms in the loop.
    attr->valueKind.Set(0);
    attr->SetOnText(L"on");
    attr->SetOffText(L"off");
    const InputEvaluation forms[] = {IntInput(1),        FloatInput(1.0F), Int64Input(1),
                                     DiscreteInput(1),   DiscreteInt64(1), TextInput("1"),
                                     WideTextInput(L"1")};
    int index = 0;
    for (const InputEvaluation& evaluate : forms) {
        SCOPED_TRACE(::testing::Message() << "form " << index++);
        int changed = 0;
        // The result of this first evaluation is not checked: the float 1.0, for example, follows
        // the int 1 and may count as unchanged. It just makes the value the last one.
        evaluate(*attr, changed);
        ExpectSteps(*attr, {{evaluate, 0}});
        attr->ResetLastValue();
        // The same value is new after the reset, and just once: the second evaluation has to find
        // it stored.
        ExpectSteps(*attr, {{evaluate, 1}, {evaluate, 0}});
    }
}

// A 64-bit discrete display keeps its texts across the preparations for
// run time.
TEST(DynAttrTextInReset, TheTextFlagsStay)
{
    TDynAttrTextIn attr;
    attr.hasOnText = 1;
    attr.hasOffText = 1;
    attr.ResetLastValue();
    EXPECT_EQ(attr.hasOnText, 1);
    EXPECT_EQ(attr.hasOffText, 1);
}

TEST(DynAttrTextInReset, AConfiguredTagSetsALastValueNoValueMatches)
{
    // The item type of the tag decides the form of the last value after a reset: the largest int,
    // the largest float widened to a double, a fixed text or an empty table. These are
    // placeholders that make the next real value differ.
    const struct {
        int ItemType;
        int Type;
        std::function<void(const TValue&)> Check;
    } cases[] = {
        {itInteger, vtInteger, [](const TValue& v) { EXPECT_EQ(v.GetInteger(), 0x7FFFFFFF); }},
        {itFloat, vtDouble,
         [](const TValue& v) { EXPECT_EQ(v.GetDouble(), 3.4028234663852886e38); }},
        {itString, vtString,
         [](const TValue& v) {
             EXPECT_STREQ(v.GetString()->GetText(), "a;lksdjf234*alas.677ss78hdfakj");
         }},
        {itIntegerTable, vtIntegerTable,
         [](const TValue& v) {
             // Ends this check before the count is read through a null pointer.
             ASSERT_NE(v.GetIntegerTable(), nullptr);
             EXPECT_EQ(v.GetIntegerTable()->Count, 0);
         }},
    };
    for (const auto& c : cases) {
        TDynAttrTextIn attr;
        auto* tag = new TQuelan200Tag;
        tag->SetName("Level");
        // The tag gets a name and both ids because the placeholder is chosen for a configured tag;
        // it is handed over with SetTag and not deleted here.
        tag->engineId = 1;
        tag->objectId = 2;
        tag->itemType = c.ItemType;
        attr.SetTag(tag);
        attr.ResetLastValue();
        // Asserted before the check runs, since each getter fits one type.
        ASSERT_EQ(attr.GetLastValue().GetType(), c.Type) << c.ItemType;
        c.Check(attr.GetLastValue());
    }
    // Without a tag there is no item type to choose by, so the last value is null.
    TDynAttrTextIn unbound;
    unbound.ResetLastValue();
    EXPECT_EQ(unbound.GetLastValue().GetType(), vtNull);
}

//
// Settings, copies and comparison
//

TEST(DynAttrTextInSettings, ANewAttributeShowsTheValue)
{
    const TDynAttrTextIn attr;
    EXPECT_EQ(attr.GetKind(), 11);
    EXPECT_EQ(attr.IsA(), 10950);
    EXPECT_STREQ(attr.NameOf(), "TDynAttrTextIn");
    EXPECT_EQ(attr.GetDeadbandText(), "0");
    EXPECT_EQ(attr.deadband, 0.0F);
    EXPECT_EQ(attr.valueKind.Get(), 1);
    EXPECT_EQ(attr.justification, 0);
    // The texts of a new attribute are empty, not null, while both flags are 0. The comparison and
    // the record tests treat an empty and an absent text as different states.
    EXPECT_STREQ(attr.GetOnText(), L"");
    EXPECT_STREQ(attr.GetOffText(), L"");
    EXPECT_EQ(attr.GetNumberFormat(), 0);
    EXPECT_EQ(attr.hasOnText, 0);
    EXPECT_EQ(attr.hasOffText, 0);
    EXPECT_STREQ(attr.GetDisplayText(), L"");
}

TEST(DynAttrTextInSettings, LongTextsAreCutToTheirBuffers)
{
    TDynAttrTextIn attr;
    attr.SetDeadbandText("0.12345678901234");
    // The first 11 characters stay. The cut does not round, and it works on the text alone.
    EXPECT_EQ(attr.GetDeadbandText(), "0.123456789");
    attr.SetOnText(std::wstring(100, L'n').c_str());
    // 64 characters are one more than fits, the smallest length that has to be cut; 100 is well
    // beyond it.
    attr.SetOffText(std::wstring(64, L'f').c_str());
    EXPECT_EQ(std::wstring(attr.GetOnText()), std::wstring(63, L'n'));
    EXPECT_EQ(std::wstring(attr.GetOffText()), std::wstring(63, L'f'));

    attr.SetFormat((std::wstring(300, L'p') + L"#" + std::wstring(300, L's')).c_str());
    // Prefix and suffix are cut separately, each to 255 characters, so a long prefix does not push
    // out the digits or the suffix.
    EXPECT_EQ(attr.GetPrefixText(), std::wstring(255, L'p'));
    EXPECT_EQ(attr.GetSuffixText(), std::wstring(255, L's'));

    // A run of '#' longer than the display still leaves the suffix behind it.
    attr.SetFormat((L"v " + std::wstring(2000, L'#') + std::wstring(300, L's')).c_str());
    EXPECT_EQ(attr.GetPrefixText(), L"v ");
    EXPECT_EQ(attr.GetSuffixText(), std::wstring(255, L's'));
}

// A label text of '#' only asks for more digits than the display holds.
TEST(DynAttrTextInSettings, LongDigitRunsAreCutToTheDisplay)
{
    const std::wstring digits(2000, L'#');
    // The rows combine long digit runs with the longest numbers, in front of the point, behind it
    // and between other texts. The last row is long but fits: 32 binary digits with 7 blanks are
    // 39 characters, and with 200 on each side the text has 439.
    const struct {
        std::wstring Format;
        int NumberFormat;
        std::function<void(TDynAttrTextIn&, int&)> Evaluate;
    } cases[] = {
        {digits, 3, IntInput(21)},
        {digits, 3, FloatInput(FLT_MAX)},
        {L"." + digits, 0, FloatInput(-FLT_MAX)},
        {L"x." + digits + L" m", 3, FloatInput(1.0F)},
        {std::wstring(1500, L'a') + L"#", 0, IntInput(1)},
        {std::wstring(200, L'a') + L"#" + std::wstring(200, L'b'), 2, IntInput(-1)},
    };
    for (const auto& c : cases) {
        const auto attr = Showing(c.Format.c_str(), c.NumberFormat);
        // Width and precision are limited together, because both are taken from the same display
        // text.
        EXPECT_LE(attr->GetWidth() + attr->GetPrecision(), TDynAttrTextIn::DisplayTextLength);
        int changed = 0;
        c.Evaluate(*attr, changed);
        EXPECT_EQ(changed, 1);
        const std::wstring shown = attr->GetDisplayText();
        // The display may be shortened, but at the end: the check below needs the whole stored
        // prefix at the front.
        EXPECT_LE(shown.size(), 1023u) << c.Format.size();
        EXPECT_EQ(shown.substr(0, attr->GetPrefixText().size()), attr->GetPrefixText());
    }
}

// The shared model for copies and comparison. Apart from the off flag, its settings differ from
// those of a new attribute, so a setting that is not copied or compared shows up. It has one text
// present and one absent.
std::unique_ptr<TDynAttrTextIn> ConfiguredTextIn()
{
    auto attr = std::make_unique<TDynAttrTextIn>();
    attr->SetDeadbandText("0.25");
    attr->deadband = 0.25F;
    attr->valueKind.Set(0);
    attr->justification = 2;
    attr->SetOnText(L"RUN");
    attr->SetOffText(nullptr);
    attr->SetNumberFormat(3);
    attr->hasOnText = 1;
    attr->SetFormat(L"Pump #");
    return attr;
}

TEST(DynAttrTextInSettings, CloneCopiesTheSettingsButNotTheFormat)
{
    const auto source = ConfiguredTextIn();
    std::unique_ptr<TDynAttrTextIn> copy(source->Clone());
    EXPECT_TRUE(copy->IsEqual(*source));
    EXPECT_EQ(copy->GetDeadbandText(), "0.25");
    EXPECT_EQ(copy->deadband, 0.25F);
    EXPECT_EQ(copy->valueKind.Get(), 0);
    EXPECT_EQ(copy->justification, 2);
    EXPECT_STREQ(copy->GetOnText(), L"RUN");
    // Compares addresses where the line above compares characters: the copy must have its own
    // text, or changing one attribute would change the other.
    EXPECT_NE(copy->GetOnText(), source->GetOnText());
    EXPECT_EQ(copy->GetOffText(), nullptr);
    EXPECT_EQ(copy->GetNumberFormat(), 3);
    EXPECT_EQ(copy->hasOnText, 1);
    EXPECT_EQ(copy->hasOffText, 0);
    // The format "Pump #" stays behind, so a clone has to be given its format before it shows
    // values the same way.
    EXPECT_EQ(copy->GetPrefixText(), L"");

    TDynAttrTextIn target;
    target.SetFormat(L"Level #");
    // Assigning from null leaves the target as it was, here with the deadband text "0" of a new
    // attribute.
    target.AssignFrom(nullptr);
    EXPECT_EQ(target.GetDeadbandText(), "0");
    target.AssignFrom(source.get());
    EXPECT_TRUE(target.IsEqual(*source));
    // The target keeps the format it had before. IsEqual above is true all the same, because it
    // does not look at the format.
    EXPECT_EQ(target.GetPrefixText(), L"Level ");
}

TEST(DynAttrTextInSettings, EqualityTable)
{
    const auto reference = ConfiguredTextIn();
    // Each row changes one setting of a fresh model. "0.250" is the same number as "0.25" but
    // another text, so it counts as different. "Run" differs from "RUN" by case, and an empty off
    // text differs from an absent one. Another format is the one change that leaves the attributes
    // equal.
    const struct {
        const char* What;
        std::function<void(TDynAttrTextIn&)> Change;
        bool Equal;
    } cases[] = {
        {"identical", [](TDynAttrTextIn&) {}, true},
        {"another format", [](TDynAttrTextIn& a) { a.SetFormat(L"#.##"); }, true},
        {"deadband text", [](TDynAttrTextIn& a) { a.SetDeadbandText("0.250"); }, false},
        {"deadband", [](TDynAttrTextIn& a) { a.deadband = 0.5F; }, false},
        {"value kind", [](TDynAttrTextIn& a) { a.valueKind.Set(1); }, false},
        {"justification", [](TDynAttrTextIn& a) { a.justification = 1; }, false},
        {"number format", [](TDynAttrTextIn& a) { a.SetNumberFormat(0); }, false},
        {"on flag", [](TDynAttrTextIn& a) { a.hasOnText = 0; }, false},
        {"off flag", [](TDynAttrTextIn& a) { a.hasOffText = 1; }, false},
        {"on text", [](TDynAttrTextIn& a) { a.SetOnText(L"Run"); }, false},
        {"on text absent", [](TDynAttrTextIn& a) { a.SetOnText(nullptr); }, false},
        {"off text present", [](TDynAttrTextIn& a) { a.SetOffText(L""); }, false},
        {"kind", [](TDynAttrTextIn& a) { a.SetKind(2); }, false},
        {"flags", [](TDynAttrTextIn& a) { a.Disable(); }, false},
    };
    for (const auto& c : cases) {
        const auto other = ConfiguredTextIn();
        c.Change(*other);
        EXPECT_EQ(reference->IsEqual(*other), c.Equal) << c.What;
        // Compared in both directions, so a check that looks at one side alone is noticed.
        EXPECT_EQ(other->IsEqual(*reference), c.Equal) << c.What;
    }
    // An object of another class is unequal and must not be read as an attribute.
    EXPECT_FALSE(reference->IsEqual(TQuelan200Tag()));
}

//
// Report
//

std::wstring ReportOf(const TDynAttrTextIn& attr)
{
    THugeBufferW report(0, 0.0F);
    attr.AppendReport(report);
    // The buffer may have no text at all, and a wide string cannot be built from a null pointer.
    return report.GetText() != nullptr ? report.GetText() : L"";
}

TEST(DynAttrTextInReport, ValueAndDiscreteSetups)
{
    // The value kind selects the middle of the report: the deadband for values, the two texts for
    // discrete ones. An absent text leaves its line empty but present. Justification 0 is Left and
    // 1 is Center, while the out-of-range 7 is reported as Right.
    const struct {
        const char* What;
        std::function<void(TDynAttrTextIn&)> Setup;
        const wchar_t* Report;
    } cases[] = {
        {"value", [](TDynAttrTextIn& a) { a.deadband = 0.5F; },
         L"Text In from Control Engine:\r\n"
         L"Setup By                      : Value\r\n"
         L"Deadband                      : 0.500000\r\n"
         L"Justification                 : Left\r\n"},
        {"discrete",
         [](TDynAttrTextIn& a) {
             a.valueKind.Set(0);
             a.SetOnText(L"RUN");
             a.SetOffText(L"STOP");
             a.justification = 1;
         },
         L"Text In from Control Engine:\r\n"
         L"Setup By                      : Discrete\r\n"
         L"On Text                       : RUN\r\n"
         L"Off Text                      : STOP\r\n"
         L"Justification                 : Center\r\n"},
        {"discrete without texts",
         [](TDynAttrTextIn& a) {
             a.valueKind.Set(0);
             a.SetOnText(nullptr);
             a.SetOffText(nullptr);
             a.justification = 7;
         },
         L"Text In from Control Engine:\r\n"
         L"Setup By                      : Discrete\r\n"
         L"On Text                       : \r\n"
         L"Off Text                      : \r\n"
         L"Justification                 : Right\r\n"},
    };
    for (const auto& c : cases) {
        TDynAttrTextIn attr;
        c.Setup(attr);
        EXPECT_EQ(ReportOf(attr), c.Report) << c.What;
    }
}

TEST(DynAttrTextInReport, TheDeadbandTextStaysAsEntered)
{
    TDynAttrTextIn attr;
    attr.SetDeadbandText("0.1");
    // The report prints 0.100000, but the text that was entered must not be replaced by it, or the
    // record would save the longer form.
    attr.deadband = 0.1F;
    EXPECT_NE(ReportOf(attr).find(L"Deadband                      : 0.100000\r\n"),
              std::wstring::npos);
    EXPECT_EQ(attr.GetDeadbandText(), "0.1");
    // Far more digits than the stored text holds.
    attr.deadband = FLT_MAX;
    EXPECT_NE(ReportOf(attr).find(L"Deadband                      : "
                                  L"340282346638528859811704183484516925440.000000\r\n"
                                  L"Justification"),
              std::wstring::npos);
    EXPECT_EQ(attr.GetDeadbandText(), "0.1");
}

TEST(DynAttrTextInReport, ABoundTagIsDescribedAfterTheHeader)
{
    TDynAttrTextIn attr;
    auto* tag = new TQuelan200Tag;
    tag->SetName("Levels");
    tag->engineId = 3;
    tag->objectId = 17;
    tag->itemType = itInteger;
    attr.SetTag(tag);
    THugeBufferW description(0, 0.0F);
    attr.DescribeTag(description);
    // An empty description would make the position check below meaningless, and its text might be
    // a null pointer.
    ASSERT_GT(description.Length(), 0);
    const std::wstring report = ReportOf(attr);
    EXPECT_EQ(report.find(L"Text In from Control Engine:\r\n"), 0u);
    // The header is 28 characters and a line break of 2, so the description has to start at index
    // 30, directly behind it.
    EXPECT_EQ(report.find(description.GetText()), 30u);
}

} // namespace
