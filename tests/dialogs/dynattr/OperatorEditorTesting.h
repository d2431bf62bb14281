#pragma once
// What the tests of the operator-driven editors share: what an editor
// leaves in its attribute must come back from the attribute's own record,
// and the hostile texts typed into its edits.

#include "support/StreamBytes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace testing_support {

// The attribute written as an object pointer, read back and written again
// gives the same record: nothing the editor stored is lost on the way.
template <class TAttr>
void ExpectRecordRoundTrips(TAttr& attr)
{
    const Bytes bytes = Written([&attr](owl::opstream& os) { os << &attr; });
    ReadingStream in(bytes);
    TAttr* read = nullptr;
    in.Stream() >> read;
    const std::unique_ptr<TAttr> owned(read);
    ASSERT_TRUE(in.Stream().Good());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(Hex(Written([read](owl::opstream& os) { os << read; })), Hex(bytes));
}

// A text of count characters that no editor keeps whole: letters, digits,
// blanks and quotes.
inline std::string HostileText(std::size_t count)
{
    const std::string pattern = "Ab \"9'; ";
    std::string text;
    while (text.size() < count)
        text += pattern[text.size() % pattern.size()];
    return text;
}

} // namespace testing_support
