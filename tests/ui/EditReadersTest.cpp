// The edit-field readers on real edits of a shown dialog: which texts each
// reader takes, and the balloon (text, title, icon, control), focus and
// selection of each refusal.

#include "EditReadersTestIds.h"
#include "support/BalloonRecorder.h"
#include "support/FocusRecorder.h"
#include "support/MessageBoxRecorder.h"
#include "support/NarrowText.h"

#include "foundation/text/VantikString.h"
#include "owl/Dialog.h"
#include "owl/Edit.h"
#include "ui/EditReaders.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <functional>
#include <string>
#include <vector>

using testing_support::Narrow;

namespace {

// Drives ReadField against a real edit in a shown dialog and checks the 1 or 0 it returns, the
// value it stores and what the user would notice. Before a reading, the fixture enters a text,
// parks the focus on a second edit and forgets earlier balloons, so whatever is found afterwards
// is the reader's doing. Tables whose cases differ only in text, bounds and value go through one
// shared loop. Tests of other options build their own TFieldRead request, but judge the outcome
// with the same two helpers for acceptance and refusal. The recorders and the dialog live for one
// test, while the cases within a test share them.
constexpr const char* Title = "Persistence Time";

// A refusal names the reason in a balloon; where the focus goes after it.
enum class Focus {
    Selected, // the field, with its whole text selected
    Placed,   // the field, nothing selected
    Unmoved,  // where it was
};

// Bound is separate from T because a reader's limits can be wider than its value: the unsigned
// char table passes 256 and 300, which T could not hold.
template <class T, class Bound = T>
struct ReaderCase {
    const char* Text;
    Bound Minimum;
    Bound Maximum;
    // In a refused case this is not compared, so the zeros there say nothing about what a refusal
    // leaves in the caller's variable.
    T Value;             // stored when accepted
    const char* Refusal; // the balloon's text; null when the text is accepted
};

// A shown dialog with the field the readers read and another edit that
// holds the focus before each reading, and where the focus was put.
class EditReaders : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps GoogleTest from running the test body, so no test goes on
        // with edits that have no window.
        ASSERT_TRUE(Dialog.Create());
        Dialog.Show(SW_SHOW);
    }

    void Enter(const char* text)
    {
        SetWindowTextA(Field, text);
        // Starts with nothing selected. Otherwise a selection left by the previous case could pass
        // for one made by this refusal.
        Field.SetSelection(0, 0);
        // The focus has to start away from the field: only then do Selected and Placed show a real
        // move to it, and Unmoved a reader that left the focus alone.
        SetFocus(Other);
        // ExpectRefused demands exactly one balloon, so those of earlier readings must go first.
        Balloons.Clear();
    }

    void ExpectAccepted(int result)
    {
        EXPECT_EQ(result, 1);
        // The streamed text is evaluated only when the expectation fails, that is when there is a
        // balloon, so front() is never called on an empty list.
        EXPECT_TRUE(Balloons.Calls().empty())
            << "balloon: " << Narrow(Balloons.Calls().front().Text);
        // Enter gave the focus to the other edit, and an accepted reading must not take it from
        // there.
        EXPECT_EQ(FocusGiven.Last(), Other.GetHandle());
    }

    // Call it after Enter and one reading. The defaults describe the usual refusal, with the
    // test's title and the whole entry selected for retyping; readers that behave otherwise pass
    // their own title and focus.
    void ExpectRefused(int result, const std::string& text, const char* title = Title,
                       Focus focus = Focus::Selected)
    {
        EXPECT_EQ(result, 0);
        // Fatal because the next line indexes the list. It leaves only this helper, so a caller's
        // loop still goes on to its next case.
        ASSERT_EQ(Balloons.Calls().size(), 1u);
        const TBalloonCall& call = Balloons.Calls()[0];
        EXPECT_EQ(Narrow(call.Text), text);
        EXPECT_EQ(Narrow(call.Title), title);
        EXPECT_EQ(call.Icon, UINT(TTI_ERROR));
        EXPECT_EQ(call.Control, Field.GetHandle());
        EXPECT_EQ(call.Owner, Dialog.GetHandle());
        EXPECT_TRUE(call.CloseButton);
        EXPECT_EQ(call.TimeOutSeconds, 0u);
        EXPECT_EQ(call.Flags, UINT(CXBalloonMsg::TrackParent));
        // Both operands are lvalues of the same type, so the conditional picks one of the edits
        // without copying it.
        EXPECT_EQ(FocusGiven.Last(), (focus == Focus::Unmoved ? Other : Field).GetHandle());
        int start = -1;
        int end = -1;
        Field.GetSelection(start, end);
        if (focus == Focus::Selected) {
            EXPECT_EQ(start, 0);
            // For an empty field the length is 0, so the expected selection is 0 to 0 and looks
            // the same as a mere cursor at the start.
            EXPECT_EQ(end, GetWindowTextLengthA(Field)) << "the whole entry is selected";
        } else {
            EXPECT_EQ(start, end) << "nothing is selected";
        }
    }

    // The callers name only T and pass a braced list, from which Bound cannot be deduced. The
    // default therefore takes the bound type the reader itself declares.
    template <class T, class Bound = typename TFieldRead<T>::Bound>
    void Run(const std::vector<ReaderCase<T, Bound>>& cases)
    {
        for (const ReaderCase<T, Bound>& c : cases) {
            SCOPED_TRACE(std::string("text \"") + c.Text + "\"");
            Enter(c.Text);
            // A fresh value for each case, so that one stored by an earlier case cannot satisfy
            // the comparison.
            T value{};
            // The limit of 32 is longer than the texts in these tables, so none of them is cut;
            // ReadAtMostMaxCharsLessOne covers the cutting.
            const int result = ReadField(Dialog, Field, value,
                                         TFieldRead<T>(32, Title).Range(c.Minimum, c.Maximum));
            if (c.Refusal != nullptr) {
                ExpectRefused(result, c.Refusal);
            } else {
                ExpectAccepted(result);
                EXPECT_EQ(value, c.Value);
            }
        }
    }

    // The recorders are declared before the dialog, so they are constructed first and destroyed
    // last and are in place for its whole life.
    BalloonRecorder Balloons;
    testing_support::FocusRecorder FocusGiven;
    owl::TDialog Dialog{nullptr, IDD_ERT_FIELDS};
    // The edits are given the dialog's address as their parent, so Dialog has to be declared, and
    // thereby constructed, before them.
    owl::TEdit Field{&Dialog, IDE_ERT_FIELD};
    owl::TEdit Other{&Dialog, IDE_ERT_OTHER};
};

// These three answer a text of the wrong form. A well-formed number outside the bounds gets a
// range message instead, so "1.5" in 0 to 100 is refused here although its size would fit.
constexpr const char* IntExpected = "Integer expected";
constexpr const char* UnsignedExpected = "Unsigned Integer expected";
constexpr const char* NumberExpected = "Numeric value expected";

} // namespace

// Blanks around the number and a leading minus are accepted, a leading plus is not. The range
// message depends on the bounds: with INT_MIN to 10, the text "11" gives only "10 or less"; with 0
// to INT_MAX, "-1" gives only "0 or greater"; when both or neither are at their extremes, both are
// named.
TEST_F(EditReaders, IntField)
{
    const char* zeroToTen = "Integer not within required range:\n 0 <= value <= 10";
    // clang-format off
    Run<int>({
            {"42", 0, 100, 42, nullptr},
            {"  -5 ", -10, 10, -5, nullptr},
            {"2147483647", INT_MIN, INT_MAX, INT_MAX, nullptr},
            {"-2147483648", INT_MIN, INT_MAX, INT_MIN, nullptr},
            {"12a", 0, 100, 0, IntExpected},
            {"5-", 0, 100, 0, IntExpected},
            {"--5", 0, 100, 0, IntExpected},
            {"1.5", 0, 100, 0, IntExpected},
            {"+5", 0, 100, 0, IntExpected},
            {"", 0, 100, 0, IntExpected},
            {"-5", 0, 10, 0, zeroToTen},
            {"11", INT_MIN, 10, 0, "Integer must be 10 or less"},
            {"-1", 0, INT_MAX, 0, "Integer must be 0 or greater"},
            // Beyond int: the caller's bounds, whatever they are.
            {"99999999999", 0, 10, 0, zeroToTen},
            {"2147483648", INT_MIN, INT_MAX, 0,
             "Integer not within required range:\n -2147483648 <= value <= 2147483647"},
        });
    // clang-format on
}

// A long has 32 bits on Windows, so 3000000000 is past LONG_MAX (2147483647). It must be answered
// as out of range and neither wrapped nor called malformed.
TEST_F(EditReaders, LongField)
{
    // clang-format off
    Run<long>({
            {"-7", -10, 10, -7, nullptr},
            {"2147483647", LONG_MIN, LONG_MAX, LONG_MAX, nullptr},
            {"7x", -10, 10, 0, IntExpected},
            {"11", -10, 10, 0, "Integer not within required range:\n -10 <= value <= 10"},
            {"3000000000", -10, 10, 0, "Integer not within required range:\n -10 <= value <= 10"},
            {"4", 5, LONG_MAX, 0, "Integer must be 5 or greater"},
            {"6", LONG_MIN, 5, 0, "Integer must be 5 or less"},
        });
    // clang-format on
}

// A minus sign is not malformed as such: "-1" gets the range message, while "-0" counts as not
// being an unsigned integer. "4294967296" is UINT_MAX + 1; wrapped to 32 bits it would be 0 and
// pass as being within 0 to 100.
TEST_F(EditReaders, UIntField)
{
    // clang-format off
    Run<unsigned int>({
            {"4294967295", 0, UINT_MAX, UINT_MAX, nullptr},
            {" 17 ", 0, 100, 17, nullptr},
            {"abc", 0, 100, 0, UnsignedExpected},
            {"-0", 0, 100, 0, UnsignedExpected},
            {"1.0", 0, 100, 0, UnsignedExpected},
            {"-1", 0, 100, 0, "Unsigned Integer not within required range:\n 0 <= value <= 100"},
            {"4294967296", 0, 100, 0,
             "Unsigned Integer not within required range:\n 0 <= value <= 100"},
            {"101", 0, 100, 0, "Unsigned Integer not within required range:\n 0 <= value <= 100"},
            {"5", 10, UINT_MAX, 0, "Unsigned Integer must be 10 or greater"},
        });
    // clang-format on
}

// An unsigned long has 32 bits on Windows, so its largest value is the same 4294967295 as for
// unsigned int, and the messages are shared too.
TEST_F(EditReaders, ULongField)
{
    // clang-format off
    Run<unsigned long>({
            {"4294967295", 0, ULONG_MAX, ULONG_MAX, nullptr},
            {"x", 0, 100, 0, UnsignedExpected},
            {"-1", 0, 100, 0,
             "Unsigned Integer not within required range:\n 0 <= value <= 100"},
            {"200", 0, 100, 0,
             "Unsigned Integer not within required range:\n 0 <= value <= 100"},
            {"5", 10, ULONG_MAX, 0, "Unsigned Integer must be 10 or greater"},
        });
    // clang-format on
}

// "12x" is read up to the x and gives 12. In the last case 400 is compared with the full bounds
// and is above 300; only the message narrows them, 256 (0x100) to 0 and 300 (0x12C) to 0x2C, which
// is 44.
TEST_F(EditReaders, UCharField)
{
    // clang-format off
    Run<unsigned char>({
            {"255", 0, 255, 255, nullptr},
            {"12x", 0, 255, 12, nullptr},   // no form check
            {"abc", 0, 255, 0, "Unsigned Character expected"},
            {"300", 0, 255, 0, "Unsigned Character not within required range:\n 0 <= value <= 255"},
            // The balloon names the low bytes of the bounds.
            {"400", 256, 300, 0,
             "Unsigned Character not within required range:\n 0 <= value <= 44"},
        });
    // clang-format on
}

// A lowercase exponent is accepted, an uppercase one is not. The two-sided message prints the
// minimum with three decimals and the maximum without any, right-aligned in ten columns, hence the
// run of spaces before the 1. A minimum of FLT_MIN or a maximum of FLT_MAX is left out of the
// message: "20" against FLT_MIN to 10 names only 10.000.
TEST_F(EditReaders, FloatField)
{
    // clang-format off
    Run<float>({
            {"1e3", -FLT_MAX, FLT_MAX, 1000.0f, nullptr},
            {"-2.5", -FLT_MAX, FLT_MAX, -2.5f, nullptr},
            {" 0.25 ", 0, 1, 0.25f, nullptr},
            {"1E3", -FLT_MAX, FLT_MAX, 0, NumberExpected},
            {"+2", -FLT_MAX, FLT_MAX, 0, NumberExpected},
            {"1.2.3", -FLT_MAX, FLT_MAX, 0, NumberExpected},
            {"", -FLT_MAX, FLT_MAX, 0, NumberExpected},
            {"5", 0, 1, 0,
             "Numeric value not within required range:\n 0.000 <= value <=          1"},
            {"20", FLT_MIN, 10, 0, "Numeric value must be 10.000 or less"},
            {"1", 2, FLT_MAX, 0, "Numeric value must be 2.000 or greater"},
        });
    // clang-format on
}

// The optional form reads as the plain reader, but an empty field passes
// with the value as it was; a blank one is still malformed.
TEST_F(EditReaders, OptionalFloatField)
{
    struct OptionalCase {
        const char* Text;
        float Value;
        const char* Refusal;
    };
    // clang-format off
    const OptionalCase cases[] = {
        {"", 7.5f, nullptr},
        {"2.5", 2.5f, nullptr},
        {"1e2", 100.0f, nullptr},
        {"0", 0.0f, nullptr},
        {" ", 0, NumberExpected},
        {"x1", 0, NumberExpected},
        {"1.2.3", 0, NumberExpected},
        {"-1", 0, "Numeric value not within required range:\n 0.000 <= value <=        100"},
    };
    // clang-format on
    for (const OptionalCase& c : cases) {
        SCOPED_TRACE(std::string("text \"") + c.Text + "\"");
        Enter(c.Text);
        // Neither zero nor a value that any typed text here gives, so finding 7.5 after the empty
        // field shows that the reader left it alone.
        float value = 7.5f;
        // As large as the 21 passed to TFieldRead, which counts the closing NUL.
        char text[21] = "old";
        const int result =
            ReadField(Dialog, Field, value,
                      TFieldRead<float>(21, Title).Optional().Range(0, 100).TextTo(text));
        // Checked before the verdict is looked at, because the text is handed over for refused
        // entries as well: "x1" replaces "old" too.
        EXPECT_STREQ(text, c.Text);
        if (c.Refusal != nullptr) {
            ExpectRefused(result, c.Refusal);
        } else {
            ExpectAccepted(result);
            EXPECT_EQ(value, c.Value);
        }
    }
}

TEST_F(EditReaders, FloatFieldTextsGoToTheCaller)
{
    Enter("2.5");
    char buffer[8] = "old";
    float value = 0;
    ExpectAccepted(ReadField(Dialog, Field, value,
                             TFieldRead<float>(8, IDS_ERT_TITLE).Range(0, 10).TextTo(buffer)));
    EXPECT_EQ(value, 2.5f);
    EXPECT_STREQ(buffer, "2.5");

    TVantikString text("old");
    ExpectAccepted(
        ReadField(Dialog, Field, value,
                  TFieldRead<float>(32, IDS_ERT_TITLE).Range(0, 10).TextTo(text).NoExponent()));
    EXPECT_STREQ(text.GetText(), "2.5");

    // The form without exponent refuses one.
    Enter("1e1");
    // The same kind of entry passes without NoExponent, where "1e3" reads as 1000.
    ExpectRefused(
        ReadField(Dialog, Field, value,
                  TFieldRead<float>(32, IDS_ERT_TITLE).Range(0, 100).TextTo(text).NoExponent()),
        NumberExpected);
    // The refused entry has replaced the "2.5" of the reading before.
    EXPECT_STREQ(text.GetText(), "1e1");
}

// Decimals counts the digits typed after the point, trailing zeros included but trailing blanks
// not: "12.340  " gives 12.34 with 3 decimals, while "7" and "1e2" give 0.
TEST_F(EditReaders, FloatDecimalsField)
{
    struct Case {
        const char* Text;
        float Maximum;
        float Value;
        int Decimals;
        const char* Refusal;
    };
    // clang-format off
    const Case cases[] = {
        {"12.340  ", 100, 12.34f, 3, nullptr},
        {"7", 100, 7, 0, nullptr},
        {"1e2", 100, 100, 0, nullptr},
        {"abc", 100, 0, 0, NumberExpected},
        {"50", 10, 0, 0, NumberExpected},   // out of range says the same
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        Enter(c.Text);
        // No accepted case expects -1 in either member, so both must have been written by the
        // reading.
        TFloatDecimals value = {-1, -1};
        const int result = ReadField(Dialog, Field, value,
                                     TFieldRead<TFloatDecimals>(32, Title).Range(0, c.Maximum));
        if (c.Refusal != nullptr) {
            ExpectRefused(result, c.Refusal);
        } else {
            ExpectAccepted(result);
            EXPECT_EQ(value.Value, c.Value);
            EXPECT_EQ(value.Decimals, c.Decimals);
        }
    }
    // A blank field has a message of its own here without Required being asked for, and the cursor
    // is only placed in the field, as there is nothing worth selecting.
    Enter("   ");
    TFloatDecimals value = {};
    ExpectRefused(
        ReadField(Dialog, Field, value, TFieldRead<TFloatDecimals>(32, IDS_ERT_TITLE).Range(0, 10)),
        "Numeric value required", Title, Focus::Placed);
}

// The limit counts the closing NUL, so 3 leaves room for two characters. "12345" is read as "12"
// and accepted, although the whole number would be above the maximum of 100.
TEST_F(EditReaders, ReadAtMostMaxCharsLessOne)
{
    Enter("12345");
    int value = 0;
    ExpectAccepted(ReadField(Dialog, Field, value, TFieldRead<int>(3, Title).Range(0, 100)));
    EXPECT_EQ(value, 12);
}

TEST_F(EditReaders, IdFormsTakeTheTitleFromTheStringTable)
{
    Enter("x");
    int value = 0;
    ExpectRefused(ReadField(Dialog, Field, value, TFieldRead<int>(32, IDS_ERT_TITLE).Range(0, 10)),
                  IntExpected, "Persistence Time");

    MessageBoxRecorder boxes;
    Enter("x");
    // A missing title does not stop the reading: the refusal still comes, with a substitute title
    // that names the id.
    ExpectRefused(
        ReadField(Dialog, Field, value, TFieldRead<int>(32, IDS_ERT_MISSING).Range(0, 10)),
        IntExpected, "NO STRING RESOURCE FOUND FOR ID 62999");
    EXPECT_EQ(boxes.Calls().size(), 1u) << "the missing string is reported";
}

TEST_F(EditReaders, RequiredFormsRefuseAnEmptyOrBlankField)
{
    struct Form {
        const char* Name;
        std::function<int()> Read;
        const char* Required;
    };
    const HWND d = Dialog;
    owl::TEdit& e = Field;
    const int t = IDS_ERT_TITLE;
    int i = 0;
    unsigned int u = 0;
    long l = 0;
    unsigned long ul = 0;
    float f = 0;
    char buffer[32];
    TVantikString text("");
    const char* integer = "Integer required";
    const char* number = "Numeric value required";
    // Every form reads 0 to 10, titled by text or by string id.
    const auto read = [&](auto& value, auto how) {
        // Adds what all forms have in common, so the table states only the type, the kind of title
        // and the place for the text.
        return ReadField(d, e, value, how.Required().Range(0, 10));
    };
    // The lambdas put off each reading until the loop has entered a text, and capture by reference
    // so that the values can be checked after it. An unsigned int is asked for with "Integer
    // required", unlike an unsigned long.
    const Form forms[] = {
        {"int", [&] { return read(i, TFieldRead<int>(32, Title)); }, integer},
        {"int id", [&] { return read(i, TFieldRead<int>(32, t)); }, integer},
        {"unsigned", [&] { return read(u, TFieldRead<unsigned int>(32, Title)); }, integer},
        {"unsigned id", [&] { return read(u, TFieldRead<unsigned int>(32, t)); }, integer},
        {"long", [&] { return read(l, TFieldRead<long>(32, Title).TextTo(text)); }, integer},
        {"long id", [&] { return read(l, TFieldRead<long>(32, t).TextTo(text)); }, integer},
        {"unsigned long", [&] { return read(ul, TFieldRead<unsigned long>(32, Title)); },
         "Unsigned Integer required"},
        {"unsigned long id", [&] { return read(ul, TFieldRead<unsigned long>(32, t)); },
         "Unsigned Integer required"},
        {"float", [&] { return read(f, TFieldRead<float>(32, Title).TextTo(buffer)); }, number},
        {"float id", [&] { return read(f, TFieldRead<float>(32, t).TextTo(buffer)); }, number},
        {"float text id",
         [&] { return read(f, TFieldRead<float>(32, t).TextTo(text).NoExponent()); }, number},
    };
    for (const Form& form : forms) {
        SCOPED_TRACE(form.Name);
        for (const char* missing : {"", "   "}) {
            Enter(missing);
            ExpectRefused(form.Read(), form.Required, Title, Focus::Placed);
        }
        // A field that is filled in goes on to the range check, and 11 is above 10. Only the count
        // of balloons is checked, as the wording differs from type to type.
        Enter("11");
        EXPECT_EQ(form.Read(), 0) << "then read as the reader does";
        EXPECT_EQ(Balloons.Calls().size(), 1u);
        Enter(" 7 ");
        ExpectAccepted(form.Read());
    }
    // Forms of one type write the same variable, which holds the 7 entered last.
    EXPECT_EQ(i, 7);
    EXPECT_EQ(u, 7u);
    EXPECT_EQ(l, 7);
    EXPECT_EQ(ul, 7u);
    EXPECT_EQ(f, 7.0f);
}

TEST_F(EditReaders, RequiredTextFormsHandTheTextOver)
{
    Enter("-3");
    long value = 0;
    TVantikString text("");
    ExpectAccepted(ReadField(Dialog, Field, value,
                             TFieldRead<long>(32, Title).Required().Range(-5, 5).TextTo(text)));
    EXPECT_EQ(value, -3);
    EXPECT_STREQ(text.GetText(), "-3");

    Enter("4.5");
    char buffer[16] = "";
    float number = 0;
    ExpectAccepted(ReadField(Dialog, Field, number,
                             TFieldRead<float>(16, Title).Required().Range(0, 5).TextTo(buffer)));
    EXPECT_STREQ(buffer, "4.5");
}

// The value arrives as two 32-bit halves in two's complement: -1 sets all bits of both, and the
// smallest value, 0x8000000000000000, gives Low 0 and High 0x80000000. The refused numbers lie one
// past either end.
TEST_F(EditReaders, Int64FieldTakesTheWholeSigned64BitRange)
{
    struct Case {
        const char* Text;
        std::uint32_t Low;
        std::uint32_t High;
        bool Valid;
    };
    const Case cases[] = {
        {"9223372036854775807", 0xFFFFFFFFu, 0x7FFFFFFFu, true},
        {"-9223372036854775808", 0, 0x80000000u, true},
        {" 42 ", 42, 0, true},
        {"-1", 0xFFFFFFFFu, 0xFFFFFFFFu, true},
        {"9223372036854775808", 0, 0, false},
        {"-9223372036854775809", 0, 0, false},
        {"abc", 0, 0, false},
        {"   ", 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        Enter(c.Text);
        // No accepted case expects a 7, so both halves must have been stored.
        TInt64Halves value = {7, 7};
        const int result = ReadField(Dialog, Field, value, TFieldRead<TInt64Halves>(32, Title));
        if (c.Valid) {
            ExpectAccepted(result);
            EXPECT_EQ(value.Low, c.Low);
            EXPECT_EQ(value.High, c.High);
        } else {
            // This reader has one answer for overflow, letters and blanks alike. It uses its own
            // title in place of the one passed and does not move the focus.
            ExpectRefused(result,
                          "Value must be between -9223372036854775808 and 9223372036854775807",
                          "Value error", Focus::Unmoved);
        }
    }
}

// Required and NonEmpty differ only for blanks: both ask for an integer when the field is empty,
// but only Required does so for "  ".
TEST_F(EditReaders, Int64RequiredForms)
{
    TInt64Halves value;
    TVantikString text("old");
    char buffer[32] = "old";
    const auto readText = [&] {
        return ReadField(Dialog, Field, value,
                         TFieldRead<TInt64Halves>(32, Title).Required().TextTo(text));
    };
    const auto readBuffer = [&] {
        return ReadField(Dialog, Field, value,
                         TFieldRead<TInt64Halves>(32, Title).NonEmpty().TextTo(buffer));
    };

    Enter("");
    ExpectRefused(readText(), "Integer required", Title, Focus::Placed);
    Enter("");
    ExpectRefused(readBuffer(), "Integer required", Title, Focus::Placed);

    Enter("  ");
    ExpectRefused(readText(), "Integer required", Title, Focus::Placed);
    // The buffer form hands blanks on to the reader, which refuses them.
    Enter("  ");
    ExpectRefused(readBuffer(),
                  "Value must be between -9223372036854775808 and 9223372036854775807",
                  "Value error", Focus::Unmoved);

    Enter("-12");
    ExpectAccepted(readText());
    EXPECT_STREQ(text.GetText(), "-12");
    // -12 in two's complement is 2^32 - 12 = 0xFFFFFFF4 in the low half, with the sign filling the
    // high half.
    EXPECT_EQ(value.Low, 0xFFFFFFF4u);
    EXPECT_EQ(value.High, 0xFFFFFFFFu);
    // Read again without Enter: the accepted reading before it left no balloon and did not move
    // the focus.
    ExpectAccepted(readBuffer());
    EXPECT_STREQ(buffer, "-12");
}
