#pragma once
// What the tests of the operator-driven editors share: what an editor
// leaves in its attribute must come back from the attribute's own record,
// and the hostile texts typed into its edits.

#include "support/StreamBytes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

namespace testing_support {

// The attribute written as an object pointer and read back; null, after a
// failure, when the stream fails.
template <class TAttr>
std::unique_ptr<TAttr> ReadBackRecord(TAttr& attr)
{
    const Bytes bytes = Written([&attr](owl::opstream& os) { os << &attr; });
    ReadingStream in(bytes);
    TAttr* read = nullptr;
    in.Stream() >> read;
    std::unique_ptr<TAttr> owned(read);
    EXPECT_TRUE(in.Stream().Good());
    return in.Stream().Good() ? std::move(owned) : nullptr;
}

// The attribute read back from its record and written again gives the same
// record: nothing the editor stored is lost on the way.
template <class TAttr>
void ExpectRecordRoundTrips(TAttr& attr)
{
    const std::unique_ptr<TAttr> read = ReadBackRecord(attr);
    ASSERT_NE(read, nullptr);
    TAttr* again = read.get();
    EXPECT_EQ(Hex(Written([again](owl::opstream& os) { os << again; })),
              Hex(Written([&attr](owl::opstream& os) { os << &attr; })));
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
