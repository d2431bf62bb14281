// Event tags: the wide name built from category, code and value, cut to the
// caller's buffer; the checked category; equality without the texts; copies
// and texts held within their capacity.

#include "tags/EventTag.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

std::unique_ptr<TEventTag> EventTag(int category, int code, int value, const wchar_t* primary,
                                    const wchar_t* secondary)
{
    auto tag = std::make_unique<TEventTag>();
    tag->SetCategory(category);
    tag->SetCode(code);
    tag->SetValue(value);
    tag->SetPrimaryText(primary);
    tag->SetSecondaryText(secondary);
    return tag;
}

// The buffer has four more characters than the tag is told of, filled with '#', so a write past
// the end shows. Returning through c_str() drops everything after the terminator, and size must
// therefore be at least 1.
std::wstring NameOf(const TEventTag& tag, std::size_t size = TTag::NameBufferSize)
{
    std::wstring buffer(size + 4, L'#');
    EXPECT_EQ(tag.GetNameW(buffer.data(), size, nullptr), TTag::True);
    EXPECT_EQ(buffer.substr(size), L"####") << "wrote past the buffer";
    return buffer.c_str();
}

// The category gives "Printer", a set code adds ":a" and a set value adds "=>b". A missing member
// ends the name there, even when later ones are set. Category 0 and value -5 count as set.
TEST(EventTag, NameGrowsWithEachMemberSet)
{
    struct TCase {
        int Category, Code, Value;
        const wchar_t* Name;
    };
    const TCase cases[] = {
        {3, 7, 0, L"Printer:a=>b"},
        {3, 7, TEventTag::NoValue, L"Printer:a"},
        {3, TEventTag::NoCode, 0, L"Printer"},
        {TEventTag::NoCategory, 7, 0, L""},
        {0, 1, 2, L"Control Engine:a=>b"},
        {14, 1, -5, L"Diagnostic:a=>b"},
    };
    for (const TCase& test : cases) {
        const auto tag = EventTag(test.Category, test.Code, test.Value, L"a", L"b");
        EXPECT_EQ(NameOf(*tag), test.Name) << test.Category << "/" << test.Code;
    }
}

TEST(EventTag, NameIsCutToTheCallersBuffer)
{
    const std::wstring longText(4000, L'x');
    const auto tag = EventTag(3, 7, 0, longText.c_str(), longText.c_str());
    // "Printer:" takes 8 characters and the terminator one, which leaves NameBufferSize - 9 for
    // the text.
    EXPECT_EQ(NameOf(*tag), L"Printer:" + std::wstring(TTag::NameBufferSize - 9, L'x'));
    EXPECT_EQ(NameOf(*tag, 5), L"Prin");
    EXPECT_EQ(NameOf(*tag, 1), L"");
    // A null buffer or a size of 0 is no failure: the call answers True and writes nothing, not
    // even a terminator.
    EXPECT_EQ(tag->GetNameW(nullptr, 256, nullptr), TTag::True);
    wchar_t untouched = L'#';
    EXPECT_EQ(tag->GetNameW(&untouched, 0, nullptr), TTag::True);
    EXPECT_EQ(untouched, L'#');
}

TEST(EventTag, CategoryOutsideTheEnumerationIsRefused)
{
    TEventTag tag;
    EXPECT_EQ(tag.SetCategory(14), TTag::True);
    // The tag holds 14, the highest category, before each try, so a refused value must leave the
    // old one in place.
    for (int category : {15, -1, -2, 1000}) {
        EXPECT_EQ(tag.SetCategory(category), TTag::False) << category;
        EXPECT_EQ(tag.GetCategory(), 14) << category;
    }
}

// Empty texts do not matter here. Each of the last three tags lacks just one of the numbers.
TEST(EventTag, ConfiguredOnlyWithCategoryCodeAndValue)
{
    EXPECT_TRUE(EventTag(1, 2, 3, L"", L"")->IsConfigured());
    EXPECT_FALSE(EventTag(TEventTag::NoCategory, 2, 3, L"", L"")->IsConfigured());
    EXPECT_FALSE(EventTag(1, TEventTag::NoCode, 3, L"", L"")->IsConfigured());
    EXPECT_FALSE(EventTag(1, 2, TEventTag::NoValue, L"", L"")->IsConfigured());
}

// Each unequal tag differs in one number and has the same texts, so that number alone decides. A
// plain TTag is never equal.
TEST(EventTag, EqualityIgnoresTheTexts)
{
    const auto tag = EventTag(3, 7, 0, L"a", L"b");
    EXPECT_TRUE(tag->IsEqual(*EventTag(3, 7, 0, L"other", L"texts")));
    EXPECT_FALSE(tag->IsEqual(*EventTag(2, 7, 0, L"a", L"b")));
    EXPECT_FALSE(tag->IsEqual(*EventTag(3, 8, 0, L"a", L"b")));
    EXPECT_FALSE(tag->IsEqual(*EventTag(3, 7, 1, L"a", L"b")));
    EXPECT_FALSE(tag->IsEqual(TTag()));
}

TEST(EventTag, CloneCopiesEveryMember)
{
    const auto tag = EventTag(5, 9, 42, L"first", L"second");
    // Three different values show up flags that were swapped in the copy or reduced to 1.
    tag->matchAnyCategory = 1;
    tag->matchAnyCode = 2;
    tag->matchAnyValue = 3;
    // The caller owns the clone and deletes it through the base class.
    const std::unique_ptr<TTag> clone(tag->Clone());
    const auto& copy = dynamic_cast<const TEventTag&>(*clone);
    EXPECT_EQ(copy.GetCategory(), 5);
    EXPECT_EQ(copy.GetCode(), 9);
    EXPECT_EQ(copy.GetValue(), 42);
    EXPECT_STREQ(copy.GetPrimaryText(), L"first");
    EXPECT_STREQ(copy.GetSecondaryText(), L"second");
    EXPECT_EQ(copy.matchAnyCategory, 1);
    EXPECT_EQ(copy.matchAnyCode, 2);
    EXPECT_EQ(copy.matchAnyValue, 3);
    // The copy's texts are its own.
    tag->SetPrimaryText(L"changed");
    EXPECT_STREQ(copy.GetPrimaryText(), L"first");
}

TEST(EventTag, TextsAreHeldWithinTheirCapacity)
{
    const std::wstring longText(TEventTag::TextCapacity + 100, L'y');
    TEventTag tag;
    tag.SetPrimaryText(longText.c_str());
    tag.SetSecondaryText(nullptr);
    // One place of the capacity is kept for the terminator, so 100 characters too many are cut to
    // TextCapacity - 1. A null text is stored as an empty one.
    EXPECT_EQ(std::wstring(tag.GetPrimaryText()), longText.substr(0, TEventTag::TextCapacity - 1));
    EXPECT_STREQ(tag.GetSecondaryText(), L"");
}

} // namespace
