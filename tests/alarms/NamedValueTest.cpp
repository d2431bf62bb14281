// Named values: new entries, copies into a list, and emptying.

#include "alarms/NamedValue.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(NamedValue, NewEntryHasAnEmptyNameOfSixteenCharactersAndValueZero)
{
    // The capacity of 16 is where a name starts, not a limit: the test below stores a longer one.
    const TNamedValue entry;
    EXPECT_STREQ(entry.Name.GetText(), L"");
    EXPECT_EQ(entry.Name.Capacity(), 16);
    EXPECT_EQ(entry.Value, 0);
    // Null is accepted here; the call only has to return.
    DeleteNamedValue(nullptr);
}

TEST(NamedValue, CopiesAppendWholeNamesInOrder)
{
    TNamedValueList source;
    const std::wstring longName = L"A name of more than fifteen characters";
    auto* first = new TNamedValue;
    // This name has 38 characters, so it outgrows the 16 that a new entry starts with and must not
    // be cut off.
    first->Name.Assign(longName.c_str(), 0);
    first->Value = -7;
    source.Append(first);
    auto* unbuffered = new TNamedValue;
    unbuffered->Name = TVantikStringW(0); // no buffer
    unbuffered->Value = 12;
    source.Append(unbuffered);

    TNamedValueList target;
    // The target starts with one entry, so a count of 2 after the copy, not 3, shows that CopyFrom
    // drops what the list held before.
    target.Append(new TNamedValue);
    target.CopyFrom(source);
    ASSERT_EQ(target.Count(), 2u);
    EXPECT_EQ(std::wstring(target.At(0).Name.GetText()), longName);
    EXPECT_EQ(target.At(0).Value, -7);
    EXPECT_NE(&target.At(0), first);
    EXPECT_STREQ(target.At(1).Name.GetText(), L"");
    EXPECT_EQ(target.At(1).Value, 12);
    EXPECT_EQ(source.Count(), 2u);
    EXPECT_EQ(std::wstring(source.At(0).Name.GetText()), longName);

    const TNamedValueList empty;
    target.CopyFrom(empty);
    EXPECT_EQ(target.Count(), 0u);
}

} // namespace
