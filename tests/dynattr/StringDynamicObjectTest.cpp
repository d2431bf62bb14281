// A combo box entry: a wide text with its own attribute container. Its
// copies, its identity and which values it hands to its handlers.

#include "dynattr/DynAttrSendData.h"
#include "dynattr/DynObjInterface.h"
#include "dynattr/StringDynamicObject.h"
#include "foundation/text/VantikString.h"
#include "tags/Tag.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// An entry with a Send Value attribute in its container.
void AddSendValue(TStringDynamicObject& entry, float fixedValue)
{
    auto* attr = new TDynAttrSendData;
    attr->SetTag(new TTag);
    attr->fixedValue = fixedValue;
    // The container is made on first use, so this call is also what gives a new entry one. The
    // attribute and its tag are handed over as raw pointers and not deleted here.
    entry.GetOrCreateInterface().AddOperatorAttr(attr);
}

TEST(StringDynamicObject, ConstructionMakesAnEnabledEntryWithoutContainer)
{
    const TStringDynamicObject empty;
    // The byte E9 is negative as a signed char, and plain widening to 16 bits would give FFE9. The
    // expected U+00E9 shows that the text is converted.
    const TStringDynamicObject ansi("Pump \xE9");
    const TStringDynamicObject wide(L"Valve");
    // Even an empty entry has a buffer, so its text is an empty string and not null.
    EXPECT_EQ(empty.Capacity(), 16);
    EXPECT_STREQ(empty.GetText(), L"");
    EXPECT_STREQ(ansi.GetText(), L"Pump \u00E9");
    EXPECT_STREQ(wide.GetText(), L"Valve");
    for (const TStringDynamicObject* entry : {&empty, &ansi, &wide}) {
        EXPECT_EQ(entry->GetInterface(), nullptr);
        EXPECT_EQ(entry->GetFlags(), TDynamicObjectBase::EnabledFlag);
    }
}

// The entry answers as the wide string it is.
TEST(StringDynamicObject, KeepsTheWideStringsIdentity)
{
    const TStringDynamicObject entry(L"Start");
    // Asking through the base class tests the virtual answers, which code that knows only Object
    // gets.
    const Object& asObject = entry;
    EXPECT_STREQ(asObject.NameOf(), "TVantikStringW");
    EXPECT_EQ(asObject.IsA(), 11071);
    EXPECT_EQ(TStringDynamicObject::AsDynamicObjectBase(nullptr), nullptr);
    TStringDynamicObject other(L"Stop");
    // The dynamic object part may lie at another address than the entry itself. The static_cast
    // adjusts the pointer, and the conversion has to arrive at the same address, while null stays
    // null.
    EXPECT_EQ(TStringDynamicObject::AsDynamicObjectBase(&other),
              static_cast<TDynamicObjectBase*>(&other));
}

// The copy constructor, assignment and Clone share the two copies.
TEST(StringDynamicObject, EveryCopyTakesTextFlagsAndAnEqualButDistinctContainer)
{
    TStringDynamicObject source(L"Fill tank");
    AddSendValue(source, 42.0F);
    // A new entry is enabled, so a copy that left out the flags would differ from this source.
    source.Disable();
    const auto check = [&](const TStringDynamicObject& copy) {
        EXPECT_STREQ(copy.GetText(), L"Fill tank");
        EXPECT_EQ(copy.GetFlags(), source.GetFlags());
        ASSERT_NE(copy.GetInterface(), nullptr);
        // Equal content in separate containers: with a shared one, changing or deleting it through
        // one entry would affect the other.
        EXPECT_NE(copy.GetInterface(), source.GetInterface());
        EXPECT_TRUE(copy.GetInterface()->IsSameAs(*source.GetInterface()));
        const TDynamicAttr* attr = copy.GetInterface()->GetOperatorAttr(2, 0);
        ASSERT_NE(attr, nullptr);
        // The attributes are copied along with the container; the copy must not point to those of
        // the source.
        EXPECT_NE(attr, source.GetInterface()->GetOperatorAttr(2, 0));
    };
    const TStringDynamicObject constructed(source);
    check(constructed);
    // The target starts with a longer text and a container of its own, so the assignment has to
    // replace both and leave nothing of the old ones.
    TStringDynamicObject assigned(L"old text that is longer");
    AddSendValue(assigned, 7.0F);
    assigned = source;
    check(assigned);
    const std::unique_ptr<TStringDynamicObject> cloned(source.Clone());
    check(*cloned);
}

TEST(StringDynamicObject, CopyingAnEntryWithoutContainerDeletesTheTargets)
{
    TStringDynamicObject target(L"Target");
    AddSendValue(target, 1.0F);
    const TStringDynamicObject plain(L"Plain");
    // A missing container is copied as well: the target loses its attribute and does not keep it
    // beside the new text.
    target = plain;
    EXPECT_EQ(target.GetInterface(), nullptr);
    EXPECT_STREQ(target.GetText(), L"Plain");
}

TEST(StringDynamicObject, SelfAssignmentKeepsEverything)
{
    TStringDynamicObject entry(L"Same");
    AddSendValue(entry, 3.0F);
    // The address is compared, not just the content. An assignment that dropped the target's
    // container before copying would destroy its own source here.
    const TDynObjInterface* container = entry.GetInterface();
    // The reference keeps the compiler from warning about a plain entry = entry.
    TStringDynamicObject& alias = entry;
    entry = alias;
    EXPECT_STREQ(entry.GetText(), L"Same");
    EXPECT_EQ(entry.GetInterface(), container);
}

// A text without a buffer is copied as none.
TEST(StringDynamicObject, CopyOfAnEntryWithoutBufferHasNone)
{
    TStringDynamicObject source(L"Text");
    const TVantikStringW none(0);
    // The qualified call copies the string part alone. A string made with capacity 0 has no
    // buffer, which leaves the source with a null text.
    source.TVantikStringW::CopyFrom(&none);
    ASSERT_EQ(source.GetText(), nullptr);
    TStringDynamicObject copy(L"Other");
    // The target has a buffer before the assignment and must give it up, ending with capacity 0
    // and not the 16 of an empty entry.
    copy = source;
    EXPECT_EQ(copy.GetText(), nullptr);
    EXPECT_EQ(copy.Capacity(), 0);
}

//
// Values
//

// Records what the dispatch hands to each handler.
class RecordingEntry : public TStringDynamicObject {
  public:
    // The time stamp is ignored; value, kind and index go into one line of text that the test
    // compares as a whole.
    void OnIntValue(int value, int kind, int index, const FILETIME*) override
    {
        Calls.push_back("int " + std::to_string(value) + Where(kind, index));
    }
    void OnFloatValue(float value, int kind, int index, const FILETIME*) override
    {
        Calls.push_back("float " + std::to_string(value) + Where(kind, index));
    }
    void OnStringValue(const char* text, int kind, int index, const FILETIME*) override
    {
        Calls.push_back(std::string("string ") + text + Where(kind, index));
    }
    // No row expects this handler or the wide one, so a bare name is enough to make a wrong call
    // show up.
    void OnInt64Value(const TInt64Value*, int, int, const FILETIME*) override
    {
        Calls.push_back("int64");
    }
    void OnWideStringValue(const wchar_t*, int, int, const FILETIME*) override
    {
        Calls.push_back("wide");
    }

    std::vector<std::string> Calls;

  private:
    static std::string Where(int kind, int index)
    {
        return " kind " + std::to_string(kind) + " index " + std::to_string(index);
    }
};

TEST(StringDynamicObject, ValuesReachTheHandlerOfTheirTypeOnly)
{
    struct Case {
        const char* Name;
        // The lambdas in the table capture nothing and so convert to plain function pointers.
        void (*Make)(TValue&);
        const char* Call; // null: dropped
    };
    const Case cases[] = {
        {"integer", [](TValue& v) { v.SetInteger(-7); }, "int -7 kind 5 index -1"},
        {"discrete",
         [](TValue& v) {
             // A discrete value is an integer under another type code, and it reaches the same
             // handler as an integer.
             v.SetInteger(1);
             v.SetTypeCode(vtDiscrete);
         },
         "int 1 kind 5 index -1"},
        {"discrete without toggle",
         [](TValue& v) {
             v.SetInteger(0);
             v.SetTypeCode(vtDiscreteNoToggle);
         },
         "int 0 kind 5 index -1"},
        {"float", [](TValue& v) { v.SetFloat(2.5F); }, "float 2.500000 kind 5 index -1"},
        {"string", [](TValue& v) { v.SetString(new TVantikString("abc"), true); },
         "string abc kind 5 index -1"},
        {"double", [](TValue& v) { v.SetDouble(2.5); }, nullptr},
        {"unicode string", [](TValue& v) { v.SetUnicodeString(L"wide"); }, nullptr},
        {"null", [](TValue&) {}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TTag key;
        TStringDynamicObject source(L"Source");
        source.GetOrCreateInterface();
        RecordingEntry entry;
        // The 5 given here comes back to the handler as the kind. No index is given, and the
        // handler receives -1.
        source.Subscribe(1, &key, &entry, 5);
        TValue value;
        c.Make(value);
        source.Notify(&key, TValue(value));
        // The whole list is compared, so a second call to the right handler fails as well as a
        // call to a wrong one. For a dropped type no handler may run at all.
        if (c.Call != nullptr)
            EXPECT_EQ(entry.Calls, std::vector<std::string>{c.Call});
        else
            EXPECT_TRUE(entry.Calls.empty());
    }
}

} // namespace
