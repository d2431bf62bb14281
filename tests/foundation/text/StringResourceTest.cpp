#include "foundation/text/StringResource.h"
#include "resources/foundation/StringIds.h"

#include "TestStringIds.h"
#include "support/MessageBoxRecorder.h"
#include "support/StreamBytes.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cwchar>
#include <memory>
#include <string>
#include <vector>

using namespace testing_support;

namespace {

// The texts used here are ASCII.
std::string Narrow(const char* text) { return text; }
std::string Narrow(const wchar_t* text) { return std::string(text, text + std::wcslen(text)); }

// The digits 0 to 9 repeated to length, as the test-only long texts hold.
std::string Digits(int length)
{
    std::string text;
    for (int i = 0; i < length; ++i)
        text += char('0' + i % 10);
    return text;
}

std::wstring MissingText(int id)
{
    const std::string text = "NO STRING RESOURCE FOUND FOR ID " + std::to_string(id);
    return std::wstring(text.begin(), text.end());
}

template <class String>
struct Traits;

template <>
struct Traits<TStringResource> {
    using Base = TVantikString;
    static constexpr const char* Name = "TStringResource";
    static constexpr const char* BaseName = "TVantikString";
};

template <>
struct Traits<TStringResourceW> {
    using Base = TVantikStringW;
    static constexpr const char* Name = "TStringResourceW";
    static constexpr const char* BaseName = "TVantikStringW";
};

template <class String>
class StringResourceTest : public testing::Test {
  protected:
    static void ExpectText(const String& s, const std::string& text, int capacity)
    {
        ASSERT_NE(s.GetText(), nullptr);
        EXPECT_EQ(Narrow(s.GetText()), text);
        EXPECT_EQ(s.Capacity(), capacity);
    }
};

// The data of the one object record in written, a pointer written alone:
// what follows the prefix, the pointer tag, '[', the name and the version.
Bytes RecordData(const Bytes& written, const std::string& name)
{
    const std::size_t start = Prefix.size() + 1 + Record(name, {}).size() - 1;
    return Bytes(written.begin() + std::ptrdiff_t(start), written.end() - 1);
}

using StringResourceTypes = testing::Types<TStringResource, TStringResourceW>;
TYPED_TEST_SUITE(StringResourceTest, StringResourceTypes);

TYPED_TEST(StringResourceTest, StartsWithA513CharacterBuffer)
{
    this->ExpectText(TypeParam(), "", 513);
    this->ExpectText(TypeParam(IDS_PRODUCT_NAME), "Daskel", 513);
}

// A string built for the stream has no buffer; loading makes its own room.
TYPED_TEST(StringResourceTest, StreamBuiltStringLoadsIntoANewBuffer)
{
    TypeParam s(owl::streamableInit);
    EXPECT_EQ(s.GetText(), nullptr);
    s.Load(IDS_PRODUCT_NAME);
    this->ExpectText(s, "Daskel", 513);
}

// Escapes, backslashes, blanks at either end and the '@' of filters come
// through the resource compiler as written.
TYPED_TEST(StringResourceTest, GetStringReturnsTheTextInTheBuffer)
{
    struct Case {
        int id;
        const char* text;
    };
    const Case cases[] = {
        {IDS_OLDER_PROJECT_QUESTION,
         "Project is from a previous version of Daskel Basic or an older version of "
         "PelDisplay.\n\nDo you want to continue opening the project?"},
        {IDS_PRODUCT_NAME, "Daskel"},
        {IDS_SELECTED_TYPE, "\n\nSelected Type:  "},
        {IDS_REG_CONFIGURATOR_KEY, "Software\\Vantik\\Daskel\\Configurator\\Basic\\Start up"},
        {IDS_CDERR_INITIALIZATION,
         "Failure initializing CD.  Possibly\n\r do to insufficient memory."},
        {IDS_FILTER_EXPORTED_WINDOW, "Daskel Exported Window (*.ixw)@*.ixw@@"},
        {IDS_VERSION_NOT_SUPPORTED_CONFIGURATOR,
         "File version is not suppported by Daskel Configurator.\nThis version of Daskel cannot "
         "support it."},
    };
    // One string asked for each id in turn, as callers do.
    TypeParam s;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const auto* text = s.GetString(c.id);
        EXPECT_EQ(text, s.GetText());
        this->ExpectText(s, c.text, 513);
    }
}

// A text that fills the load limit may have been cut: the limit doubles
// (the buffer grows to the limit and one more) until the text fits.
TYPED_TEST(StringResourceTest, LongTextsDoubleTheLimitUntilTheyFit)
{
    struct Case {
        int id;
        int length;
        int capacity;
    };
    const Case cases[] = {
        {IDS_TEST_TEXT_510, 510, 513},
        {IDS_TEST_TEXT_511, 511, 1025},
        {IDS_TEST_TEXT_600, 600, 1025},
        {IDS_TEST_TEXT_1100, 1100, 2049},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        this->ExpectText(TypeParam(c.id), Digits(c.length), c.capacity);
    }
}

TYPED_TEST(StringResourceTest, MissingIdShowsOneBoxAndLeavesThePlaceholder)
{
    // No string table holds 4799; 5918 is a tag member kind without a name.
    for (int id : {4799, -1, IDS_TAG_MEMBER_KIND_BASE + 18}) {
        SCOPED_TRACE(id);
        MessageBoxRecorder boxes;
        TypeParam s;
        this->ExpectText(s, "", 513);
        const std::wstring expected = MissingText(id);
        EXPECT_EQ(Narrow(s.GetString(id)), std::string(expected.begin(), expected.end()));
        ASSERT_EQ(boxes.Calls().size(), 1u);
        EXPECT_EQ(boxes.Calls()[0].Text, expected);
        EXPECT_EQ(boxes.Calls()[0].Caption, L"STRING RESOURCE");
        EXPECT_EQ(s.Capacity(), 513);
    }
}

TYPED_TEST(StringResourceTest, AppendResourceKeepsTheTextInFront)
{
    TypeParam s(IDS_INI_CONTROLLER_SECTION);
    s.AppendResource(IDS_PRODUCT_NAME);
    this->ExpectText(s, "ControllerInfo - Daskel", 513);

    MessageBoxRecorder boxes;
    s.AppendResource(4799);
    EXPECT_EQ(Narrow(s.GetText()), "ControllerInfo - DaskelNO STRING RESOURCE FOUND FOR ID 4799");
    EXPECT_EQ(boxes.Calls().size(), 1u);
}

TYPED_TEST(StringResourceTest, IsNeverEqualNotEvenToItself)
{
    const TypeParam a(IDS_PRODUCT_NAME);
    const TypeParam b(IDS_PRODUCT_NAME);
    EXPECT_FALSE(a.IsEqual(b));
    EXPECT_FALSE(a.IsEqual(a));
}

TYPED_TEST(StringResourceTest, StreamsAsItsBaseStringUnderItsOwnName)
{
    using Base = typename Traits<TypeParam>::Base;
    const TypeParam s(IDS_PRODUCT_NAME);
    Base base(0);
    base.CopyFrom(&s);
    const Bytes data =
        RecordData(Written([&](owl::opstream& os) { os << &base; }), Traits<TypeParam>::BaseName);
    ASSERT_FALSE(data.empty());

    const Bytes written = Written([&](owl::opstream& os) { os << &s; });
    EXPECT_EQ(written, Concat({Prefix, NewRecord(Traits<TypeParam>::Name, data)}));

    ReadingStream reading(written);
    Base* read = nullptr;
    reading.Stream() >> read;
    const std::unique_ptr<Base> owner(read);
    EXPECT_TRUE(reading.Stream().Good());
    ASSERT_NE(dynamic_cast<TypeParam*>(read), nullptr);
    EXPECT_EQ(Narrow(read->GetText()), "Daskel");
}

TEST(StringResource, TypeIdsAndNames)
{
    const TStringResource narrow;
    const TStringResourceW wide;
    EXPECT_EQ(narrow.IsA(), 10983);
    EXPECT_STREQ(narrow.NameOf(), "TStringResource");
    EXPECT_EQ(wide.IsA(), 11072);
    EXPECT_STREQ(wide.NameOf(), "TStringResourceW");
}

} // namespace
