// A trigger's one-line text, its report lines and its CSV record, exported
// and imported back.

#include "dynattr/Trigger.h"
#include "foundation/text/HugeBuffer.h"
#include "foundation/text/VantikString.h"
#include "tags/ItemTypes.h"
#include "tags/Quelan200Tag.h"

#include "support/MessageBoxRecorder.h"
#include "support/NarrowText.h"
#include "tags/TagTextTestEngines.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace testing_support;

namespace {

// Each test sets up a trigger, runs it through Describe, DescribeTag, ExportTag or ImportCsv, and
// compares the outcome with literal text or with the trigger's fields. BoundTrigger prepares the
// usual subject, while Described, Report and Exported turn the three kinds of output into strings
// that gtest can compare. The import fixture derives from this one, so a round trip feeds the
// string from Exported straight into Import and checks the second trigger against the first. The
// Lists member is constructed before each test body and destroyed after it.
class TriggerText : public testing::Test {
  protected:
    // A comparison trigger on the float item «Temp» of engine «PLANT».
    static std::unique_ptr<TTrigger> BoundTrigger(int op, const char* text)
    {
        auto trigger = std::make_unique<TTrigger>(0);
        // release() gives up this helper's ownership, so nothing here deletes the tag after SetTag
        // has it.
        trigger->SetTag(PlantTag(itFloat, "Temp").release());
        // The cast to a reference throws std::bad_cast for a tag of another type, so a wrong setup
        // fails here instead of in a later comparison.
        auto& tag = dynamic_cast<TQuelan200Tag&>(*trigger->GetTag());
        // The 12 comes back as the ninth field of the exported record; a trigger never set has -1
        // there.
        tag.objectId = 12;
        tag.refreshGroup = 2;
        trigger->GetOperator() = TTriggerOperator(op);
        trigger->SetValueText(text);
        return trigger;
    }

    static std::string Described(const TTrigger& trigger)
    {
        // The starting text proves that Describe overwrites its output: if it returned without
        // touching it, the tests that expect an empty description would see "stale".
        TVantikString out("stale");
        // The result is -1 even where the description comes out empty, so the return value does
        // not tell the two outcomes apart.
        EXPECT_EQ(trigger.Describe(out), -1);
        // The text pointer may be null, and building a std::string from a null pointer is
        // undefined, so null is mapped to "".
        return out.GetText() != nullptr ? out.GetText() : "";
    }

    static std::wstring Report(const TTrigger& trigger)
    {
        THugeBufferW report(64, 0);
        trigger.DescribeTag(report);
        // The conversion to std::wstring copies the characters before the local buffer is
        // destroyed.
        return report.GetText();
    }

    static std::string Exported(const TTrigger& trigger)
    {
        THugeBufferW line(64, 0);
        trigger.ExportTag(line);
        return Narrow(line.GetText());
    }

    TagTextEngines Lists;
};

TEST_F(TriggerText, DescribeNamesTheTagAndTheCondition)
{
    // Value kind 0 selects the transition wording and drops both operator and text, so "10" is
    // absent from the last two rows. Kinds 1 and 4 give a comparison, operators 0 to 5 choose its
    // sign and -1 reads as undefined. Any nonzero off-transition value should count, hence the 3.
    struct Case {
        int ValueKind, OffTransition, Operator;
        const char* Text;
        const char* Expected;
    } cases[] = {
        {1, 0, 0, "10", "PLANT:Temp > 10"},
        {1, 0, 1, "10", "PLANT:Temp = 10"},
        {1, 0, 2, "-3", "PLANT:Temp < -3"},
        {1, 0, 3, "2.5", "PLANT:Temp >= 2.5"},
        {4, 0, 4, "1e3", "PLANT:Temp <= 1e3"},
        {1, 0, 5, "", "PLANT:Temp not = "},
        {1, 0, -1, "7", "PLANT:Temp <Undefined> 7"},
        {0, 0, 0, "10", "PLANT:Temp (ON Transition)"},
        {0, 3, 0, "10", "PLANT:Temp (Off Transition)"},
    };
    for (const Case& c : cases) {
        const std::unique_ptr<TTrigger> trigger = BoundTrigger(c.Operator, c.Text);
        trigger->SetValueKind(c.ValueKind);
        trigger->SetOffTransition(c.OffTransition);
        EXPECT_EQ(Described(*trigger), c.Expected);
    }
}

TEST_F(TriggerText, DescribeIsEmptyForAnUnconfiguredOrUnnamedTag)
{
    const TTrigger unbound(0);
    EXPECT_EQ(Described(unbound), "");

    const std::unique_ptr<TTrigger> engineGone = BoundTrigger(0, "10");
    // Only the engine id changes and the item name is still set, yet the whole description is
    // expected to vanish, not just the part before the colon.
    dynamic_cast<TQuelan200Tag&>(*engineGone->GetTag()).engineId = 9;
    EXPECT_EQ(Described(*engineGone), "");

    TTrigger plainTag(0);
    plainTag.SetTag(new TTag);
    EXPECT_EQ(Described(plainTag), "");
}

TEST_F(TriggerText, ReportIsTheTagLinesThenTheTriggerLine)
{
    const std::unique_ptr<TTrigger> trigger = BoundTrigger(3, "2.5");
    auto& tag = dynamic_cast<TQuelan200Tag&>(*trigger->GetTag());
    // The report test puts the engine name on the tag itself; the Describe tests get "PLANT"
    // without this call.
    tag.SetEngineName("PLANT");
    EXPECT_EQ(Narrow(Report(*trigger)),
              "PLANT:Temp\r\n"
              "Tag Type                      : Float (131074)\r\n"
              "\r\nTrigger Greater Than or Equal To 2.5\r\n");
}

TEST_F(TriggerText, ReportNamesTheCondition)
{
    // These triggers have no tag, so the report is the trigger line alone. Unlike Describe, the
    // report keeps the threshold text for a transition: "10" follows "ON Transition", and an empty
    // text leaves a trailing space. Operator 3 is covered by the test above.
    struct Case {
        int ValueKind, OffTransition, Operator;
        const char* Text;
        const char* Expected;
    } cases[] = {
        {1, 0, 0, "10", "\r\nTrigger Greater Than 10\r\n"},
        {1, 0, 1, "10", "\r\nTrigger Equal To 10\r\n"},
        {1, 0, 2, "10", "\r\nTrigger Less Than 10\r\n"},
        {1, 0, 4, "10", "\r\nTrigger Less Than or Equal To 10\r\n"},
        {1, 0, 5, "abc", "\r\nTrigger Not Equal To abc\r\n"},
        {1, 0, -1, "10", "\r\nTrigger <Undefined> 10\r\n"},
        {0, 0, 0, "10", "\r\nTrigger ON Transition 10\r\n"},
        {0, 1, 0, "", "\r\nTrigger Off Transition \r\n"},
    };
    for (const Case& c : cases) {
        TTrigger trigger(0);
        trigger.SetValueKind(c.ValueKind);
        trigger.SetOffTransition(c.OffTransition);
        trigger.GetOperator() = TTriggerOperator(c.Operator);
        trigger.SetValueText(c.Text);
        EXPECT_EQ(Narrow(Report(trigger)), c.Expected);
    }
}

TEST_F(TriggerText, ExportAppendsTheTagFieldsThenTheTriggerFields)
{
    const std::unique_ptr<TTrigger> trigger = BoundTrigger(5, "2.5");
    // Ten tag fields come first, then the text 2.5, operator 5, value kind 1, off transition 0 and
    // enabled 1, each closed by a comma, the last one included.
    EXPECT_EQ(Exported(*trigger), "PLANT,Temp,,-1,255,-1,-1,2,12,2,2.5,5,1,0,1,");

    // Changing the last four fields from 5,1,0,1 to -1,0,1,0 shows that each one is written from
    // its own member; the text 2.5 stays.
    trigger->SetValueKind(0);
    trigger->SetOffTransition(1);
    trigger->Disable();
    trigger->GetOperator() = TTriggerOperator(-1);
    EXPECT_EQ(Exported(*trigger), "PLANT,Temp,,-1,255,-1,-1,2,12,2,2.5,-1,0,1,0,");

    TTrigger plainTag(0);
    plainTag.SetTag(new TTag);
    // A plain TTag adds no fields of its own, so the record starts with the empty threshold text
    // and then shows a new trigger's defaults: operator 0, kind 1, no off transition, enabled.
    EXPECT_EQ(Exported(plainTag), ",0,1,0,1,");
}

// A threshold text with a comma or a quote is written quoted, quotes doubled.
TEST_F(TriggerText, ExportQuotesAThresholdTextWithACommaOrAQuote)
{
    EXPECT_EQ(Exported(*BoundTrigger(1, "1,5")),
              "PLANT,Temp,,-1,255,-1,-1,2,12,2,\"1,5\",1,1,0,1,");
    EXPECT_EQ(Exported(*BoundTrigger(1, "a\"b")),
              "PLANT,Temp,,-1,255,-1,-1,2,12,2,\"a\"\"b\",1,1,0,1,");
}

//
// Import
//

class TriggerImport : public TriggerText {
  protected:
    // Imports the line into the trigger; the cursor's distance from the
    // line's start goes to consumed.
    static bool Import(TTrigger& trigger, const std::string& line, std::size_t* consumed = nullptr)
    {
        // Widening character by character is enough for the ASCII lines used here. The copy is
        // also needed because ImportCsv takes a pointer to a mutable cursor.
        std::wstring text(line.begin(), line.end());
        wchar_t* cursor = text.data();
        const bool read = trigger.ImportCsv(&cursor);
        // The distance is stored whether or not the import succeeded, so callers must check the
        // result separately.
        if (consumed != nullptr)
            *consumed = static_cast<std::size_t>(cursor - text.data());
        return read;
    }

    // These are the ten tag fields that BoundTrigger's tag exports. The trailing comma lets a test
    // append just the five trigger fields, and appending a comma first makes an empty threshold.
    static constexpr const char* TagFields = "PLANT,Temp,,-1,255,-1,-1,2,12,2,";
};

TEST_F(TriggerImport, ExportedRecordReadsBackEqualAndTheCursorEndsBehindIt)
{
    const std::unique_ptr<TTrigger> original = BoundTrigger(4, "-12.75");
    // The record carries the threshold only as text, so the -12.75 checked at the end has to be
    // derived from that text during import.
    original->SetValue(-12.75f);
    original->SetValueKind(0);
    original->SetOffTransition(1);
    const std::string record = Exported(*original);

    TTrigger read(0);
    // The reader starts disabled so that the record's enabled flag of 1 has to take effect.
    read.Disable();
    std::size_t consumed = 0;
    // "Rest," stands for fields that follow in a longer line; the cursor must stop on its R,
    // having consumed exactly the record.
    EXPECT_TRUE(Import(read, record + "Rest,", &consumed));
    EXPECT_EQ(consumed, record.size());
    EXPECT_TRUE(read.IsEqual(*original));
    EXPECT_EQ(read.GetValue(), -12.75f);
}

// Threshold texts with commas and quotes read back whole, and the fields
// after them with them.
TEST_F(TriggerImport, ThresholdTextWithCommasAndQuotesReadsBack)
{
    // The last text is the hardest: a","b contains what looks like a closing quote and a
    // separator, and is written as "a"",""b". A reader that stopped at the first quote would shift
    // the operator, kind and transition fields.
    for (const char* text : {"1,5", "\"", "say \"5\"", ",,", "\"5", "a\",\"b"}) {
        const std::unique_ptr<TTrigger> original = BoundTrigger(3, text);
        original->SetValueKind(0);
        original->SetOffTransition(1);
        const std::string record = Exported(*original);
        TTrigger read(0);
        std::size_t consumed = 0;
        EXPECT_TRUE(Import(read, record + "Rest,", &consumed)) << text;
        EXPECT_EQ(consumed, record.size()) << text;
        EXPECT_STREQ(read.GetValueText(), text);
        EXPECT_EQ(read.GetOperator().Get(), 3) << text;
        EXPECT_EQ(read.GetValueKind(), 0) << text;
        EXPECT_EQ(read.GetOffTransition(), 1) << text;
    }
}

// A text that begins with a quote and is not in the quoted form, as records
// were written before texts were quoted, reads as it stands.
TEST_F(TriggerImport, ThresholdIsTheLeadingNumberOfTheText)
{
    // The text is kept whole while the number stops at the first character that does not fit:
    // "12abc" gives 12, and "abc" or a leading quote gives 0.
    struct Case {
        const char* Field;
        float Value;
    } cases[] = {{"12abc", 12.0f}, {"abc", 0.0f}, {" 1e2", 100.0f}, {"-0.5", -0.5f}, {"\"5", 0.0f}};
    for (const Case& c : cases) {
        TTrigger trigger(0);
        EXPECT_TRUE(Import(trigger, std::string(TagFields) + c.Field + ",2,1,0,1,")) << c.Field;
        EXPECT_STREQ(trigger.GetValueText(), c.Field);
        EXPECT_EQ(trigger.GetValue(), c.Value) << c.Field;
        EXPECT_EQ(trigger.GetOperator().Get(), 2);
    }
}

TEST_F(TriggerImport, EmptyThresholdKeepsTheOldTextAndValueAndReadsTheRest)
{
    TTrigger trigger(0);
    trigger.SetValueText("10");
    trigger.SetValue(10.0f);
    // The second comma in a row makes the threshold empty. Importing into a trigger already in use
    // therefore does not clear its earlier threshold, though operator, kind and transition are
    // replaced.
    EXPECT_TRUE(Import(trigger, std::string(TagFields) + ",3,0,1,1,"));
    EXPECT_STREQ(trigger.GetValueText(), "10");
    EXPECT_EQ(trigger.GetValue(), 10.0f);
    EXPECT_EQ(trigger.GetOperator().Get(), 3);
    EXPECT_EQ(trigger.GetValueKind(), 0);
    EXPECT_EQ(trigger.GetOffTransition(), 1);
}

TEST_F(TriggerImport, EnabledFlagOnlyEverSetsTheBit)
{
    TTrigger trigger(0);
    // 0x6 leaves the enabled bit, 0x1, clear and sets two others. A flag of 0 changes nothing; a
    // flag of 5 counts as nonzero and gives 0x7, with the other bits kept.
    trigger.SetFlags(0x6);
    EXPECT_TRUE(Import(trigger, std::string(TagFields) + "1,0,1,0,0,"));
    EXPECT_EQ(trigger.GetFlags(), 0x6u);
    EXPECT_TRUE(Import(trigger, std::string(TagFields) + "1,0,1,0,5,"));
    EXPECT_EQ(trigger.GetFlags(), 0x7u);
}

TEST_F(TriggerImport, OperatorOutOfRangeReadsAsNone)
{
    // 6 is the first code past the valid 0 to 5. The record is still accepted, but with operator
    // -1 the trigger evaluates to 0, even for 100 against a threshold of 1.
    for (const char* code : {"6", "-7", "2147483647"}) {
        TTrigger trigger(0);
        EXPECT_TRUE(Import(trigger, std::string(TagFields) + "1," + code + ",1,0,1,")) << code;
        EXPECT_EQ(trigger.GetOperator().Get(), -1) << code;
        EXPECT_EQ(trigger.Evaluate(100.0f), 0) << code;
    }
}

// A trigger never set names no tag: its record reads back as it was
// written, with no message.
TEST_F(TriggerImport, TheRecordOfATriggerNeverSetReadsBack)
{
    const TTrigger unset(0);
    const std::string record = Exported(unset);
    ASSERT_EQ(record, ",,,-1,255,-1,-1,0,-1,0,,0,1,0,1,");
    TTrigger read(0);
    read.Disable();
    // The recorder has to exist before the import, or it could not catch a message shown during
    // it.
    MessageBoxRecorder boxes;
    std::size_t consumed = 0;
    EXPECT_TRUE(Import(read, record, &consumed));
    EXPECT_TRUE(boxes.Calls().empty());
    EXPECT_EQ(consumed, record.size());
    EXPECT_TRUE(read.IsEqual(unset));
}

// A record that cannot be read, its tag included, fails without a message:
// the reader of the whole record reports it.
TEST_F(TriggerImport, MalformedRecordsFailAndKeepWhatWasReadBefore)
{
    const std::string tooLong(256, '7');
    // Fields take effect one by one in record order, so each row lists what is left after the
    // failure. With "5,2,0," the text, operator and kind are already replaced when the transition
    // turns out missing. A threshold without its closing comma is not taken at all, so "5" alone
    // leaves "old". 4294967296 is 2^32, which would wrap to operator 0 if it were cut to 32 bits.
    struct Case {
        const char* What;
        std::string Line;
        const char* Text;
        int Operator;
        int ValueKind;
    } cases[] = {
        {"tag fields missing", "PLANT,Temp,,-1,255,", "old", 4, 1},
        {"tag field too long", "PLANT,Temp," + tooLong + ",-1,255,-1,-1,2,12,2,1,0,1,0,1,", "old",
         4, 1},
        {"tag the strategy does not hold", "PLANT,Missing,,-1,255,-1,-1,2,-1,0,1,0,1,0,1,", "old",
         4, 1},
        {"engine not in the project", "NOWHERE,Temp,,-1,255,-1,-1,2,12,2,1,0,1,0,1,", "old", 4, 1},
        {"threshold missing", TagFields, "old", 4, 1},
        {"threshold too long for the field", std::string(TagFields) + "1234567890123,0,1,0,1,",
         "old", 4, 1},
        {"threshold too long for the buffer", std::string(TagFields) + tooLong + ",0,1,0,1,", "old",
         4, 1},
        {"operator missing", std::string(TagFields) + "5", "old", 4, 1},
        {"operator empty", std::string(TagFields) + "5,,1,0,1,", "5", 4, 1},
        {"operator not a number", std::string(TagFields) + "5,x,1,0,1,", "5", 4, 1},
        {"operator beyond 32 bits", std::string(TagFields) + "5,4294967296,1,0,1,", "5", 4, 1},
        {"value kind not a number", std::string(TagFields) + "5,2,-,0,1,", "5", 2, 1},
        {"transition missing", std::string(TagFields) + "5,2,0,", "5", 2, 0},
        {"enabled flag missing", std::string(TagFields) + "5,2,0,1,", "5", 2, 0},
        {"enabled flag without comma", std::string(TagFields) + "5,2,0,1,1", "5", 2, 0},
    };
    for (const Case& c : cases) {
        TTrigger trigger(0);
        trigger.SetValueText("old");
        // 4 differs both from a new trigger's 0 and from the 2 in the rows, so an overwritten
        // operator shows.
        trigger.GetOperator().Set(4);
        trigger.Disable();
        MessageBoxRecorder boxes;
        EXPECT_FALSE(Import(trigger, c.Line)) << c.What;
        EXPECT_TRUE(boxes.Calls().empty()) << c.What;
        EXPECT_STREQ(trigger.GetValueText(), c.Text) << c.What;
        EXPECT_EQ(trigger.GetOperator().Get(), c.Operator) << c.What;
        EXPECT_EQ(trigger.GetValueKind(), c.ValueKind) << c.What;
        // Even the last row, whose flag is 1 but lacks the closing comma, must leave the trigger
        // disabled.
        EXPECT_EQ(trigger.IsEnabled(), 0) << c.What;
    }
}

TEST_F(TriggerImport, NoCursorFails)
{
    // Both levels are checked: no cursor at all, and a cursor that points at no text.
    TTrigger trigger(0);
    EXPECT_FALSE(trigger.ImportCsv(nullptr));
    wchar_t* none = nullptr;
    EXPECT_FALSE(trigger.ImportCsv(&none));
}

} // namespace
