// The system's error texts: the text of a known code without its line end,
// and for a failure without a code the caller's words, never the system's
// text of success.

#include "foundation/system/SystemMessage.h"

#include <gtest/gtest.h>

TEST(SystemMessage, KnownCodesGiveTheirTextWithoutTheLineEnd)
{
    for (const DWORD error : {DWORD{ERROR_FILE_NOT_FOUND}, DWORD{ERROR_ACCESS_DENIED}}) {
        const std::string text = SystemMessageText(error, "unused");
        EXPECT_FALSE(text.empty()) << error;
        EXPECT_NE(text, "unused") << error;
        EXPECT_NE(text.back(), '\n') << error;
        EXPECT_NE(text.back(), '\r') << error;
    }
}

TEST(SystemMessage, NoErrorCodeGivesWhatFailed)
{
    EXPECT_EQ(SystemMessageText(ERROR_SUCCESS, "The bitmap could not be made."),
              "The bitmap could not be made.");
    EXPECT_EQ(SystemMessageText(ERROR_SUCCESS), "") << "told around the text by the caller";
}
