/*
 * Checks that PelErrGetText copies a code's text and whole length to the caller, cuts the text to
 * the buffer, and answers 0 with both outputs untouched when the code is unknown or there is no
 * usable buffer.
 */
#include "platform/PelErr/PelErr.h"

#include "platform/PelCom/PelCom.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(PelErrText, GivesATextForEveryCodeOfTheNameCheck)
{
    const struct {
        uint16_t Code;
        const char* Text;
    } cases[] = {
        {PelComNameEmpty, "The name is empty."},
        {PelComNameTooLong, "The name has more than 50 characters."},
        {PelComNameFirstNotLetter, "The name must begin with a letter."},
        {PelComNameInvalidCharacter, "The name may hold only letters, digits, '_' and '-'."},
    };
    for (const auto& entry : cases) {
        char text[256];
        // The filler leaves no zero byte behind, so the string comparison holds only if the call
        // writes the terminator itself.
        std::memset(text, '#', sizeof text);
        int32_t length = -1;
        EXPECT_EQ(1, PelErrGetText(entry.Code, text, sizeof text, &length)) << entry.Code;
        EXPECT_STREQ(entry.Text, text);
        EXPECT_EQ(static_cast<int32_t>(std::strlen(entry.Text)), length);
        EXPECT_EQ(1, PelErrGetText(entry.Code, text, sizeof text, nullptr)) << entry.Code;
    }
}

TEST(PelErrText, CutsTheTextToTheBuffer)
{
    char text[8];
    int32_t length = 0;
    EXPECT_EQ(1, PelErrGetText(PelComNameEmpty, text, sizeof text, &length));
    EXPECT_STREQ("The nam", text);
    // The length is that of the whole text, not of the cut one: 18 characters, of which 7 and the
    // terminator fit into 8 bytes.
    EXPECT_EQ(18, length);
    // A size of 1 has room for the terminator alone and still counts as success.
    EXPECT_EQ(1, PelErrGetText(PelComNameEmpty, text, 1, &length));
    EXPECT_STREQ("", text);
}

TEST(PelErrText, WritesNothingForAnUnknownCodeOrNoBuffer)
{
    const struct {
        uint16_t Code;
        int Size;
    } cases[] = {{0, 256}, {5, 256}, {0xFFFF, 256}, {PelComNameEmpty, 0}, {PelComNameEmpty, -1}};
    for (const auto& entry : cases) {
        char text[] = "untouched";
        int32_t length = -1;
        EXPECT_EQ(0, PelErrGetText(entry.Code, text, entry.Size, &length)) << entry.Code;
        EXPECT_STREQ("untouched", text);
        EXPECT_EQ(-1, length);
    }
    EXPECT_EQ(0, PelErrGetText(PelComNameEmpty, nullptr, 256, nullptr));
}

} // namespace
