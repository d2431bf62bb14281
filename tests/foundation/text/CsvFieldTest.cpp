// Reading the comma-terminated fields of a wide line with one cursor.

#include "foundation/text/CsvField.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <utility>

namespace {

struct FieldCase {
    const wchar_t* What;
    const wchar_t* Line;
    int FieldSize;
    int Answer;
    const wchar_t* Field;
    // Characters the cursor moved.
    int Moved;
};

TEST(CsvField, ReadsUpToTheNextCommaWithinTheBuffer)
{
    const FieldCase cases[] = {
        {L"field", L"abc,def,", 8, 3, L"abc", 4},
        {L"empty field", L",def,", 8, 0, L"", 1},
        {L"blanks kept", L" a b ,", 8, 5, L" a b ", 6},
        {L"no comma", L"abc", 8, -1, L"", 0},
        {L"empty line", L"", 8, -1, L"", 0},
        {L"just fits", L"1234567,", 8, 7, L"1234567", 8},
        {L"one too many", L"12345678,", 8, CsvFieldTooLong, L"", 0},
        {L"no room at all", L",", 0, CsvFieldTooLong, nullptr, 0},
    };
    for (const FieldCase& c : cases) {
        std::wstring line = c.Line;
        wchar_t* cursor = line.data();
        wchar_t field[8] = L"stale";
        EXPECT_EQ(ReadCsvFieldW(&cursor, field, c.FieldSize), c.Answer) << c.What;
        if (c.Field != nullptr)
            EXPECT_STREQ(field, c.Field) << c.What;
        else
            EXPECT_STREQ(field, L"stale") << c.What;
        EXPECT_EQ(cursor - line.data(), c.Moved) << c.What;
    }
}

TEST(CsvField, SuccessiveReadsWalkTheLine)
{
    std::wstring line = L"PLANT,,7,tail";
    wchar_t* cursor = line.data();
    wchar_t field[16];
    EXPECT_EQ(ReadCsvFieldW(&cursor, field, 16), 5);
    EXPECT_STREQ(field, L"PLANT");
    EXPECT_EQ(ReadCsvFieldW(&cursor, field, 16), 0);
    EXPECT_EQ(ReadCsvFieldW(&cursor, field, 16), 1);
    EXPECT_STREQ(field, L"7");
    EXPECT_EQ(ReadCsvFieldW(&cursor, field, 16), -1);
    EXPECT_STREQ(cursor, L"tail");
}

TEST(CsvField, NoCursorReadsNothing)
{
    wchar_t field[4] = L"x";
    EXPECT_EQ(ReadCsvFieldW(nullptr, field, 4), -1);
    EXPECT_STREQ(field, L"");
    wchar_t* none = nullptr;
    EXPECT_EQ(ReadCsvFieldW(&none, field, 4), -1);
}

// A free text is quoted only when it holds a comma or a quote, so that every
// other text is written as it always was.
TEST(CsvField, TextIsQuotedOnlyWhenItHoldsACommaOrAQuote)
{
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"12.5", L"12.5"},
        {L"", L""},
        {L" a b ", L" a b "},
        {L"1,5", L"\"1,5\""},
        {L"say \"hi\"", L"\"say \"\"hi\"\"\""},
        {L"\"", L"\"\"\"\""},
        {L",", L"\",\""},
    };
    for (const auto& [text, written] : cases)
        EXPECT_EQ(QuoteCsvFieldW(text), written) << text;
}

// The quoted form reads back as one field; any other field, also one that
// begins with a quote without being in the quoted form, reads as the plain
// reader reads it.
TEST(CsvField, QuotableFieldReadsTheQuotedFormAndAnyOtherAsBefore)
{
    const FieldCase cases[] = {
        {L"plain", L"abc,def,", 8, 3, L"abc", 4},
        {L"quoted comma", L"\"1,5\",x,", 8, 3, L"1,5", 6},
        {L"doubled quote", L"\"a\"\"b\",", 8, 3, L"a\"b", 7},
        {L"empty quoted", L"\"\",", 8, 0, L"", 3},
        {L"quote alone", L"\"\"\"\",", 8, 1, L"\"", 5},
        {L"quote not closed", L"\"5,2,", 8, 2, L"\"5", 3},
        {L"closing quote not before a comma", L"\"a\"b,", 8, 4, L"\"a\"b", 5},
        {L"quoted form without a comma after it", L"\"abc\"", 8, -1, L"", 0},
        {L"text just fits, written longer", L"\"12,4\"\"67\",", 8, 7, L"12,4\"67", 11},
        {L"text one too many", L"\"1234,678\",", 8, CsvFieldTooLong, L"", 0},
    };
    for (const FieldCase& c : cases) {
        std::wstring line = c.Line;
        wchar_t* cursor = line.data();
        wchar_t field[8] = L"stale";
        EXPECT_EQ(ReadQuotableCsvFieldW(&cursor, field, c.FieldSize), c.Answer) << c.What;
        EXPECT_STREQ(field, c.Field) << c.What;
        EXPECT_EQ(cursor - line.data(), c.Moved) << c.What;
    }

    for (const wchar_t* text : {L"1,5", L"\"", L"a\"\",\"b", L",,", L"\"5", L"plain"}) {
        std::wstring line = QuoteCsvFieldW(text) + L",next,";
        wchar_t* cursor = line.data();
        wchar_t field[CsvFieldSize];
        EXPECT_EQ(ReadQuotableCsvFieldW(&cursor, field, CsvFieldSize), int(std::wcslen(text)));
        EXPECT_STREQ(field, text);
        EXPECT_STREQ(cursor, L"next,");
    }
}

// Read into a string, a field or a quoted text is taken whole however long
// it is, where a buffer of the imports' size refuses it.
TEST(CsvField, StringFormsTakeFieldsOfAnyLength)
{
    const std::wstring longText(CsvFieldSize + 44, L'x');
    for (const std::wstring& written : {longText, QuoteCsvFieldW(longText + L",y")}) {
        std::wstring line = written + L",next,";
        wchar_t* cursor = line.data();
        wchar_t buffer[CsvFieldSize];
        EXPECT_EQ(ReadQuotableCsvFieldW(&cursor, buffer, CsvFieldSize), CsvFieldTooLong);
        EXPECT_EQ(cursor, line.data());
        std::wstring field = L"stale";
        const int length = ReadQuotableCsvFieldW(&cursor, field);
        EXPECT_EQ(length, int(field.size()));
        EXPECT_EQ(field.substr(0, longText.size()), longText);
        EXPECT_STREQ(cursor, L"next,");
    }
    std::wstring line = longText + L",tail";
    wchar_t* cursor = line.data();
    std::wstring field;
    EXPECT_EQ(ReadCsvFieldW(&cursor, field), int(longText.size()));
    EXPECT_EQ(field, longText);
    EXPECT_EQ(ReadCsvFieldW(&cursor, field), -1);
    EXPECT_EQ(field, L"");
    EXPECT_STREQ(cursor, L"tail");
    EXPECT_EQ(ReadQuotableCsvFieldW(nullptr, field), -1);
}

// A number field is scanned as "%d," scans one: blanks and a sign before the
// digits, anything after them ignored; nothing else, and nothing beyond the
// range or the field buffer, is taken.
TEST(CsvField, NumberFields)
{
    struct Case {
        const wchar_t* Line;
        bool Read;
        int Value;
        // Characters the cursor moved.
        int Moved;
    };
    const std::wstring tooLong = std::wstring(CsvFieldSize, L'7') + L",";
    const std::wstring longest = L"-" + std::wstring(CsvFieldSize - 3, L'0') + L"9,";
    const Case cases[] = {
        {L"7,", true, 7, 2},
        {L" -4 lines,8,", true, -4, 10},
        {L"+12,", true, 12, 4},
        {L"2147483647,", true, 2147483647, 11},
        {L"-2147483648,", true, -2147483647 - 1, 12},
        {longest.c_str(), true, -9, CsvFieldSize},
        {L"2147483648,", false, 0, 11},
        {L"99999999999999999999,", false, 0, 21},
        {L"x7,", false, 0, 3},
        {L" ,", false, 0, 2},
        {L",", false, 0, 1},
        {L"7", false, 0, 0},
        {tooLong.c_str(), false, 0, 0},
    };
    for (const Case& c : cases) {
        std::wstring line = c.Line;
        wchar_t* cursor = line.data();
        int value = 0;
        EXPECT_EQ(ReadCsvIntW(&cursor, value), c.Read) << line;
        EXPECT_EQ(value, c.Value) << line;
        EXPECT_EQ(cursor - line.data(), c.Moved) << line;
    }

    // The caller's range: a byte in its signed or unsigned form.
    for (const auto& [field, read] : {std::pair{L"-128,", true}, std::pair{L"255,", true},
                                      std::pair{L"-129,", false}, std::pair{L"256,", false}}) {
        std::wstring line = field;
        wchar_t* cursor = line.data();
        long long value = 0;
        EXPECT_EQ(ReadCsvNumberW(&cursor, -128, 255, value), read) << field;
    }
}

} // namespace
