// The system's error texts: the text of a known code without its line end.

#include "foundation/system/SystemMessage.h"

#include <gtest/gtest.h>

TEST(SystemMessage, KnownCodesGiveTheirTextWithoutTheLineEnd)
{
    for (const DWORD error : {DWORD{ERROR_FILE_NOT_FOUND}, DWORD{ERROR_ACCESS_DENIED}}) {
        const std::string text = SystemMessageText(error);
        EXPECT_FALSE(text.empty()) << error;
        EXPECT_NE(text.back(), '\n') << error;
        EXPECT_NE(text.back(), '\r') << error;
    }
}
