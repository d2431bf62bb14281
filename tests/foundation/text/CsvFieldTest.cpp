// Reading the comma-terminated fields of a wide line with one cursor.

#include "foundation/text/CsvField.h"

#include <gtest/gtest.h>

#include <string>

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

} // namespace
