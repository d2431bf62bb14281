// The send value, discrete and string attributes: defaults, copies,
// comparison, report texts and what their CSV fields carry.

#include "dynattr/DynAttrSendData.h"
#include "dynattr/DynAttrSendDiscrete.h"
#include "dynattr/DynAttrSendString.h"
#include "foundation/text/HugeBuffer.h"
#include "tags/ItemTypes.h"
#include "tags/Quelan200Tag.h"
#include "tags/Tag.h"

#include "dynattr/AttrTestBytes.h"
#include "dynattr/SendAttrTestData.h"
#include "support/BufferText.h"
#include "support/NarrowText.h"
#include "tags/TagTextTestEngines.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using namespace testing_support;

namespace {

// Gathers the text that AppendReport adds to a new buffer, so a test compares the whole report at
// once. A line too many, a changed order or a different line end fails the comparison just as a
// wrong value does.
template <class Attr>
std::wstring ReportOf(const Attr& attr)
{
    THugeBufferW report(0, 0.0F);
    attr.AppendReport(report);
    return TextOf(report);
}

// Gives the attribute a new tag of the class that also holds 64-bit items. Any item type can be
// passed, and the report test uses itInteger as well, to get back to the float form. The tag is
// handed over through SetTag and is not deleted here.
void BindInt64Tag(TDynAttrGraphic& attr, int itemType)
{
    auto* tag = new TQuelan200Tag;
    tag->itemType = itemType;
    attr.SetTag(tag);
}

TEST(DynAttrSend, FreshAttributesHaveTheirKindsAndDefaults)
{
    const TDynAttrSendData data;
    EXPECT_EQ(data.GetKind(), 2);
    EXPECT_EQ(data.IsA(), 10951);
    EXPECT_STREQ(data.NameOf(), "TDynAttrSendData");
    EXPECT_EQ(data.promptForData, 0);
    EXPECT_EQ(data.offsetMode, 0);
    EXPECT_EQ(data.fixedText.Get().Capacity(), 16);
    EXPECT_EQ(data.minText.Get().Capacity(), 16);
    EXPECT_EQ(data.maxText.Get().Capacity(), 16);
    EXPECT_EQ(data.message.Get().Capacity(), 31);
    EXPECT_EQ(data.fixedValue, 0.0F);
    EXPECT_TRUE(data.fixedInt64 == Big(0) && data.minInt64 == Big(0) && data.maxInt64 == Big(0));
    // The pointer cast gives null for a tag of another class as well as for no tag, so this checks
    // both that a fresh attribute has a tag and what class it has.
    EXPECT_NE(dynamic_cast<const TQuelan200Tag*>(data.GetTag()), nullptr);

    const TDynAttrSendDiscrete discrete;
    EXPECT_EQ(discrete.GetKind(), 3);
    EXPECT_EQ(discrete.IsA(), 10955);
    EXPECT_STREQ(discrete.NameOf(), "TDynAttrSendDiscrete");
    EXPECT_EQ(discrete.fixedAction, 0);
    EXPECT_EQ(discrete.message.Get().Capacity(), 31);
    EXPECT_EQ(discrete.setText.Get().Capacity(), 16);
    EXPECT_EQ(discrete.clearText.Get().Capacity(), 16);

    const TDynAttrSendString string;
    EXPECT_EQ(string.GetKind(), 4);
    EXPECT_EQ(string.IsA(), 10956);
    EXPECT_STREQ(string.NameOf(), "TDynAttrSendString");
    EXPECT_EQ(string.fixedString.Get().Capacity(), 128);
    // The prompt of a string attribute starts with a capacity of 32, one more than the 31 of the
    // other two kinds.
    EXPECT_EQ(string.message.Get().Capacity(), 32);
    EXPECT_EQ(string.hideCharacters, 0);
}

// Clone copies every field into strings of the copy's own; the copy is
// equal, and changing it leaves the original.
TEST(DynAttrSend, ClonesAreEqualAndIndependent)
{
    const auto data = FilledSendData();
    const std::unique_ptr<TDynAttrSendData> dataCopy(data->Clone());
    EXPECT_TRUE(dataCopy->IsEqual(*data));
    EXPECT_STREQ(dataCopy->message.GetText(), L"Enter level");
    // Equal texts could also come from a shared string object. Comparing the addresses shows that
    // the copy has its own, which the change below then confirms from the outside.
    EXPECT_NE(&dataCopy->message.Get(), &data->message.Get());
    dataCopy->message.Set(L"Other");
    EXPECT_STREQ(data->message.GetText(), L"Enter level");
    EXPECT_FALSE(dataCopy->IsEqual(*data));

    const auto discrete = FilledSendDiscrete();
    const std::unique_ptr<TDynAttrSendDiscrete> discreteCopy(discrete->Clone());
    EXPECT_TRUE(discreteCopy->IsEqual(*discrete));
    EXPECT_STREQ(discreteCopy->clearText.GetText(), L"Halt");

    const auto string = FilledSendString();
    const std::unique_ptr<TDynAttrSendString> stringCopy(string->Clone());
    EXPECT_TRUE(stringCopy->IsEqual(*string));
    // IsEqual passes over the prompt flag of a Send String, so the check above says nothing about
    // it and the copied flag is checked on its own.
    EXPECT_EQ(stringCopy->promptForData, 1);
    EXPECT_STREQ(stringCopy->fixedString.GetText(), "Batch 7");
}

TEST(DynAttrSend, AssignFromNullChangesNothing)
{
    // AssignFrom changes the object in place, so each one is compared with a newly filled
    // attribute of the same kind.
    const auto data = FilledSendData();
    data->AssignFrom(nullptr);
    EXPECT_TRUE(data->IsEqual(*FilledSendData()));
    const auto discrete = FilledSendDiscrete();
    discrete->AssignFrom(nullptr);
    EXPECT_TRUE(discrete->IsEqual(*FilledSendDiscrete()));
    const auto string = FilledSendString();
    string->AssignFrom(nullptr);
    EXPECT_TRUE(string->IsEqual(*FilledSendString()));
}

// Each field on its own makes two attributes differ, except whether a
// Send String prompts.
TEST(DynAttrSend, EachComparedFieldMakesADifference)
{
    using DataChange = std::function<void(TDynAttrSendData&)>;
    // Each change starts from the filled attribute and touches one field. The text "16" stands for
    // the same number as the filled "0x10", yet it must count as different, because texts are
    // compared as written. "Enter Level" differs from the filled message in one capital letter.
    // The changes to High and Low make sure that both halves of a 64-bit value are compared: the
    // filled maximum of 1 << 40 has no bits in its low half, so clearing High makes it 0.
    const std::pair<const char*, DataChange> dataChanges[] = {
        {"promptForData", [](TDynAttrSendData& a) { a.promptForData = 0; }},
        {"offsetMode", [](TDynAttrSendData& a) { a.offsetMode = 0; }},
        {"fixedText", [](TDynAttrSendData& a) { a.fixedText.Set("16"); }},
        {"fixedValue", [](TDynAttrSendData& a) { a.fixedValue = 17.0F; }},
        {"fixedInt64 high", [](TDynAttrSendData& a) { a.fixedInt64.High = 1; }},
        {"minText", [](TDynAttrSendData& a) { a.minText.Set("-6"); }},
        {"minValue", [](TDynAttrSendData& a) { a.minValue = -6.0F; }},
        {"minInt64 low", [](TDynAttrSendData& a) { a.minInt64.Low = 1; }},
        {"maxText", [](TDynAttrSendData& a) { a.maxText.Set("100"); }},
        {"maxValue", [](TDynAttrSendData& a) { a.maxValue = 100.0F; }},
        {"maxInt64 high", [](TDynAttrSendData& a) { a.maxInt64.High = 0; }},
        {"message", [](TDynAttrSendData& a) { a.message.Set(L"Enter Level"); }},
        {"kind", [](TDynAttrSendData& a) { a.SetKind(3); }},
        {"flags", [](TDynAttrSendData& a) { a.Disable(); }},
    };
    for (const auto& [name, change] : dataChanges) {
        // A new attribute for each entry keeps an earlier change from making a later comparison
        // fail, which would hide a field that is not compared.
        const auto changed = FilledSendData();
        change(*changed);
        EXPECT_FALSE(changed->IsEqual(*FilledSendData())) << name;
    }

    using DiscreteChange = std::function<void(TDynAttrSendDiscrete&)>;
    // The filled action is 3 and the filled texts are "Pump?", "Run" and "Halt", so each entry
    // here is a real change. "Pump!" has the same length as the filled message, so comparing
    // lengths would not be enough.
    const std::pair<const char*, DiscreteChange> discreteChanges[] = {
        {"promptForData", [](TDynAttrSendDiscrete& a) { a.promptForData = 0; }},
        {"fixedAction", [](TDynAttrSendDiscrete& a) { a.fixedAction = 2; }},
        {"message", [](TDynAttrSendDiscrete& a) { a.message.Set(L"Pump!"); }},
        {"setText", [](TDynAttrSendDiscrete& a) { a.setText.Set(L"On"); }},
        {"clearText", [](TDynAttrSendDiscrete& a) { a.clearText.Set(L"Off"); }},
    };
    for (const auto& [name, change] : discreteChanges) {
        const auto changed = FilledSendDiscrete();
        change(*changed);
        EXPECT_FALSE(changed->IsEqual(*FilledSendDiscrete())) << name;
    }

    using StringChange = std::function<void(TDynAttrSendString&)>;
    // The prompt flag is missing from this table because it does not count for this kind; the
    // check after the loop covers it.
    const std::pair<const char*, StringChange> stringChanges[] = {
        {"fixedString", [](TDynAttrSendString& a) { a.fixedString.Set("Batch 8"); }},
        {"message", [](TDynAttrSendString& a) { a.message.Set(L"Recipe"); }},
        {"hideCharacters", [](TDynAttrSendString& a) { a.hideCharacters = 0; }},
    };
    for (const auto& [name, change] : stringChanges) {
        const auto changed = FilledSendString();
        change(*changed);
        EXPECT_FALSE(changed->IsEqual(*FilledSendString())) << name;
    }
    // The filled string attribute prompts, so clearing the flag is a real change, and the two must
    // still be equal.
    const auto fixed = FilledSendString();
    fixed->promptForData = 0;
    EXPECT_TRUE(fixed->IsEqual(*FilledSendString()));

    // Another class is never equal.
    EXPECT_FALSE(FilledSendString()->IsEqual(*FilledSendDiscrete()));
}

//
// Reports
//

TEST(DynAttrSend, SendValueReportsInFloatAndIn64BitForm)
{
    // The filled attribute prompts and uses the offset mode. The second one is switched to a fixed
    // value that is set, so the two together cover both words of the Source line and of the
    // Destination line.
    const auto prompting = FilledSendData();
    const auto fixed = FilledSendData();
    fixed->promptForData = 0;
    fixed->offsetMode = 0;
    const std::wstring promptHead = L"Send Value:\r\n"
                                    L"Source                        : Prompt for Data\r\n"
                                    L"Destination                   : Offset\r\n"
                                    L"Message                       : Enter level\r\n";
    // A fixed value has neither a message line nor limits. Its report ends with the single value
    // that is sent.
    const std::wstring fixedHead = L"Send Value:\r\n"
                                   L"Source                        : Fixed\r\n"
                                   L"Destination                   : Set\r\n";
    // With the tag it starts with, the report takes the float limits and prints them with two
    // decimals, so 99.5 becomes 99.50.
    EXPECT_EQ(ReportOf(*prompting),
              promptHead
                  + L"Minimum Value                 : -5.00\r\n"
                    L"Maximum Value                 : 99.50\r\n");
    EXPECT_EQ(ReportOf(*fixed), fixedHead + L"Fixed Data                    : 16.00\r\n");

    // Both 64-bit item types must switch the report to the 64-bit fields. The filled attribute
    // holds different numbers in the two forms, -5 and 99.5 as floats but -3 and 1 << 40 as 64-bit
    // values, so the printed text shows which form was used.
    for (const int itemType : {itInteger64, itInteger64Table}) {
        SCOPED_TRACE(itemType);
        BindInt64Tag(*prompting, itemType);
        BindInt64Tag(*fixed, itemType);
        // The smallest 64-bit number has to be computed. In the direct spelling the minus would
        // apply to 9223372036854775808, which does not fit a long long. Its report also checks
        // that the sign and all 19 digits are printed.
        fixed->fixedInt64 = Big(-9223372036854775807LL - 1);
        EXPECT_EQ(ReportOf(*prompting),
                  promptHead
                      + L"Minimum Value                 : -3\r\n"
                        L"Maximum Value                 : 1099511627776\r\n");
        EXPECT_EQ(ReportOf(*fixed),
                  fixedHead + L"Fixed Data                    : -9223372036854775808\r\n");
    }
    // Any other item type reports the floats.
    BindInt64Tag(*fixed, itInteger);
    // The 64-bit field still holds the smallest number from the loop, so 16.00 can come only from
    // the float field.
    EXPECT_EQ(ReportOf(*fixed), fixedHead + L"Fixed Data                    : 16.00\r\n");
}

TEST(DynAttrSend, SendDiscreteReportsThePromptOrTheAction)
{
    const auto prompting = FilledSendDiscrete();
    // The clear text is reported before the set text, while the record holds them the other way
    // round. "Halt" before "Run" is therefore the expected order.
    EXPECT_EQ(ReportOf(*prompting),
              L"Send Discrete:\r\n"
              L"Source                        : Prompt\r\n"
              L"Message                       : Pump?\r\n"
              L"Clear Text                    : Halt\r\n"
              L"Set Text                      : Run\r\n");
    // The actions 0 to 3 have words of their own. The values 4, 7 and -1 stand for numbers outside
    // that range, which are reported as "Direct" instead of failing or leaving the line empty.
    const struct {
        int Action;
        const wchar_t* Word;
    } actions[] = {{0, L"Set"},    {1, L"Clear"},  {2, L"Toggle"}, {3, L"Reverse"},
                   {4, L"Direct"}, {7, L"Direct"}, {-1, L"Direct"}};
    for (const auto& c : actions) {
        const auto fixed = FilledSendDiscrete();
        fixed->promptForData = 0;
        fixed->fixedAction = c.Action;
        EXPECT_EQ(ReportOf(*fixed),
                  std::wstring(L"Send Discrete:\r\n"
                               L"Source                        : Fixed\r\n"
                               L"Data                          : ")
                      + c.Word + L"\r\n")
            << c.Action;
    }
}

TEST(DynAttrSend, SendStringReportsThePromptOrTheWidenedText)
{
    const auto attr = FilledSendString();
    EXPECT_EQ(ReportOf(*attr),
              L"Send String:\r\n"
              L"Prompt Message                : Recipe name\r\n"
              L"Hide Characters               : Yes\r\n");
    attr->hideCharacters = 0;
    EXPECT_EQ(ReportOf(*attr),
              L"Send String:\r\n"
              L"Prompt Message                : Recipe name\r\n"
              L"Hide Characters               : No\r\n");
    // Without a prompt, the message and the hide line both give way to the fixed string.
    attr->promptForData = 0;
    // The literal is split because a hex escape takes every hex digit that follows: without the
    // break, the "e" would become part of the \xDF escape.
    attr->fixedString.Set("Gr\xFC\xDF"
                          "e");
    EXPECT_EQ(ReportOf(*attr),
              L"Send String:\r\n"
              L"Fixed String                  : Gr\u00FC\u00DFe\r\n");
}

//
// CSV
//

class DynAttrSendCsv : public testing::Test {
  protected:
    // Built anew for each test and alive until its end. The tags below name their engine by its
    // PlantId.
    TagTextEngines Lists;
};

// The export carries the tag's fields only, and an import leaves the
// kind's own fields as they were.
TEST_F(DynAttrSendCsv, OnlyTheTagTravels)
{
    // One attribute has all its own fields filled and the other has its defaults. With equal tags,
    // a difference between their exported lines could come only from the fields of the kind.
    const auto filled = FilledSendData();
    TDynAttrSendData fresh;
    for (TDynAttrSendData* attr : {filled.get(), &fresh}) {
        // Each attribute gets a tag object of its own with the same contents, since SetTag is
        // handed a new one each time.
        auto* tag = new TQuelan200Tag;
        tag->engineId = TagTextEngines::PlantId;
        tag->SetName("Level");
        tag->objectId = 4;
        tag->itemType = itFloat;
        attr->SetTag(tag);
    }
    THugeBufferW filledLine(64, 0);
    filled->ExportTag(filledLine);
    THugeBufferW freshLine(64, 0);
    fresh.ExportTag(freshLine);
    EXPECT_EQ(Narrow(filledLine.GetText()), Narrow(freshLine.GetText()));

    // The import works through a pointer to writable characters, so it is given a copy of the
    // exported line, which must outlive the cursor.
    std::wstring text = filledLine.GetText();
    wchar_t* cursor = text.data();
    const auto target = FilledSendData();
    // The new tag has not been given the name, so "Level" can have come only from the imported
    // line.
    target->SetTag(new TQuelan200Tag);
    ASSERT_TRUE(target->ImportTag(&cursor, true));
    // A cast to a reference throws when the tag has another class, so an exchanged tag fails the
    // test here and is not read as null.
    EXPECT_STREQ(dynamic_cast<TQuelan200Tag&>(*target->GetTag()).GetName(), "Level");
    EXPECT_STREQ(target->message.GetText(), L"Enter level");
    EXPECT_EQ(target->maxValue, 99.5F);
    EXPECT_TRUE(target->maxInt64 == Big(1LL << 40));
}

} // namespace
