// The trigger's record: its bytes at each file version, and records cut,
// damaged or holding values the fields cannot take.

#include "dynattr/Trigger.h"
#include "foundation/system/ProjectContext.h"
#include "tags/Quelan200Tag.h"
#include "tags/Tag.h"

#include "dynattr/AttrTestBytes.h"
#include "support/FileVersionFixtures.h"
#include "support/StreamBytes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>
#include <string>

using namespace testing_support;

namespace {

// Builds trigger records word by word and checks them against what the trigger streams write and
// read. The helpers nest: the fields behind the base part form the data, which is then wrapped
// with a class name and the stream prefix. The layout depends on the current file version, a
// shared setting, so each test calls SetFileVersion before it reads or writes. Reading through a
// pointer makes a new trigger, while ReadInto fills an existing one and so shows what a record
// leaves alone. The last tests feed in cut, damaged and out-of-range data.
std::uint32_t FloatBits(float value)
{
    std::uint32_t bits = 0;
    // Copying the bytes gives the exact bit pattern; a cast to an integer would round the value,
    // and reading it through another pointer type is undefined.
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// The base part of a trigger bound to a plain tag, as files from "A8.0c" on
// hold it: its version, kind, tag, flags and the no-permissions word.
Bytes TriggerBasePart(std::uint32_t kind, std::uint32_t flags)
{
    return Concat({Word32(1), Word32(kind), PlainTag, Word32(flags), Word32(0)});
}

// The trigger's own fields behind the base part; files before "1.0.6" end
// after the operator.
Bytes TriggerFields(const std::string& text, float value, std::uint32_t op, bool withKinds = true,
                    std::uint32_t valueKind = 1, std::uint32_t offTransition = 0)
{
    const Bytes head = Concat({StringBytes(text), Word32(FloatBits(value)), Word32(op)});
    return withKinds ? Concat({head, Word32(valueKind), Word32(offTransition)}) : head;
}

// NewRecord fits records read through a pointer, where the stream has to create the trigger. Tests
// that write a trigger by reference, or read into an existing one, use Record instead.
Bytes TriggerRecord(const Bytes& data) { return Concat({Prefix, NewRecord("TTrigger", data)}); }

class TriggerStream : public FileVersionFixture {
  protected:
    static std::unique_ptr<TTrigger> Read(const Bytes& data)
    {
        ReadingStream stream(TriggerRecord(data));
        TTrigger* trigger = nullptr;
        stream.Stream() >> trigger;
        // EXPECT and not ASSERT, because ASSERT returns without a value and needs a void function.
        // The caller therefore still has to test the result for null.
        EXPECT_TRUE(stream.Stream().Good()) << CurrentFileVersion->GetText();
        return std::unique_ptr<TTrigger>(trigger);
    }
};

TEST_F(TriggerStream, NewTriggerWritesTheBasePartThenItsFields)
{
    SetFileVersion("A8.10a");
    TTrigger trigger(30100);
    // A new trigger is bound to a TQuelan200Tag; the plain tag makes the output match the PlainTag
    // bytes in TriggerBasePart.
    trigger.SetTag(new TTag);
    // 0xBF800000 is the default threshold -1.0: sign bit 1, exponent 127, fraction 0. After it
    // come operator 0, value kind 1 and off transition 0.
    EXPECT_EQ(Hex(Written([&](owl::opstream& os) { os << trigger; })),
              Hex(Concat({Prefix,
                          Record("TTrigger",
                                 Concat({TriggerBasePart(30100, 1), StringBytes(""),
                                         Word32(0xBF800000), Word32(0), Word32(1), Word32(0)}))})));
}

TEST_F(TriggerStream, ConfiguredTriggerWritesEveryField)
{
    SetFileVersion("A8.10a");
    TTrigger trigger(3);
    trigger.SetTag(new TTag);
    // Text and number are separate fields, and setting one does not set the other, so both are
    // given.
    trigger.SetValueText("12.5");
    trigger.SetValue(12.5f);
    trigger.GetOperator().Set(5);
    trigger.SetValueKind(0);
    trigger.SetOffTransition(1);
    // A bit above the low 16 shows that the flags are written as a full word at this version.
    trigger.SetFlags(0x10000);
    // The states are no part of the record.
    trigger.Evaluate(0.0f);
    // 12.5 is 0x41480000.
    EXPECT_EQ(Hex(Written([&](owl::opstream& os) { os << trigger; })),
              Hex(Concat({Prefix,
                          Record("TTrigger",
                                 Concat({TriggerBasePart(3, 0x10000), StringBytes("12.5"),
                                         Word32(0x41480000), Word32(5), Word32(0), Word32(1)}))})));
}

struct TriggerGateCase {
    const char* Version;
    Bytes Data;
    std::uint32_t Flags;
    int ValueKind;
    int OffTransition;
};

TEST_F(TriggerStream, ReadingFollowsTheVersionGates)
{
    // Before "A4.0a" the flags kept 16 bits; before "A8.0c" no permission
    // word followed them.
    const Bytes oldBase = Concat({Word32(1), Word32(2), PlainTag, Word32(0x10001)});
    // The flags 0x10001 show the first gate: cut to 16 bits they read as 0x1, which holds up to
    // "2.4.0", while "A8.0b" keeps the whole word but still has no permission word. The "1.0.5"
    // record has no kinds, so value kind 1 and off transition 0 are expected in place of the 0 and
    // 1 stored in the others.
    const TriggerGateCase cases[] = {
        {"1.0.5", Concat({oldBase, TriggerFields("7", 7.0f, 2, false)}), 0x1, 1, 0},
        {"1.0.6", Concat({oldBase, TriggerFields("7", 7.0f, 2, true, 0, 1)}), 0x1, 0, 1},
        {"2.4.0", Concat({oldBase, TriggerFields("7", 7.0f, 2, true, 0, 1)}), 0x1, 0, 1},
        {"A8.0b", Concat({oldBase, TriggerFields("7", 7.0f, 2, true, 0, 1)}), 0x10001, 0, 1},
        {"A8.10a", Concat({TriggerBasePart(2, 0x10001), TriggerFields("7", 7.0f, 2, true, 0, 1)}),
         0x10001, 0, 1},
    };
    for (const TriggerGateCase& c : cases) {
        SetFileVersion(c.Version);
        const std::unique_ptr<TTrigger> trigger = Read(c.Data);
        ASSERT_NE(trigger, nullptr) << c.Version;
        EXPECT_EQ(trigger->GetKind(), 2) << c.Version;
        EXPECT_EQ(trigger->GetFlags(), c.Flags) << c.Version;
        EXPECT_STREQ(trigger->GetValueText(), "7") << c.Version;
        EXPECT_EQ(trigger->GetValue(), 7.0f) << c.Version;
        EXPECT_EQ(trigger->GetOperator().Get(), 2) << c.Version;
        EXPECT_EQ(trigger->GetValueKind(), c.ValueKind) << c.Version;
        EXPECT_EQ(trigger->GetOffTransition(), c.OffTransition) << c.Version;
        // No state is stored in a record, so a trigger made by reading starts at 0.
        EXPECT_EQ(trigger->GetCurrentState(), 0) << c.Version;
    }
}

TEST_F(TriggerStream, OldRecordReadIntoATransitionTriggerMakesItAComparison)
{
    SetFileVersion("1.0.5");
    TTrigger trigger(0);
    // Both settings are moved off their defaults first, so the 1 and 0 expected below can only
    // come from the read.
    trigger.SetValueKind(0);
    trigger.SetOffTransition(1);
    const Bytes data =
        Concat({Word32(1), Word32(0), PlainTag, Word32(1), TriggerFields("", 1.0f, 0, false)});
    EXPECT_EQ(ReadInto(trigger, Concat({Prefix, Record("TTrigger", data)})), 0);
    EXPECT_EQ(trigger.GetValueKind(), 1);
    EXPECT_EQ(trigger.GetOffTransition(), 0);
}

TEST_F(TriggerStream, ReadingKeepsTheStates)
{
    SetFileVersion("A8.10a");
    TTrigger trigger(0);
    trigger.SetValue(10.0f);
    EXPECT_EQ(trigger.Evaluate(12.0f), 1);
    // The record lowers the threshold from 10 to 5 while the current state is 1. The sample 12 is
    // above both, so the last Evaluate sees true after true and answers 0; had the read cleared
    // the states, it would fire.
    const Bytes data = Concat({TriggerBasePart(0, 1), TriggerFields("5", 5.0f, 0)});
    EXPECT_EQ(ReadInto(trigger, Concat({Prefix, Record("TTrigger", data)})), 0);
    EXPECT_EQ(trigger.GetValue(), 5.0f);
    EXPECT_EQ(trigger.GetPreviousState(), 0);
    EXPECT_EQ(trigger.GetCurrentState(), 1);
    EXPECT_EQ(trigger.Evaluate(12.0f), 0);
}

TEST_F(TriggerStream, WrittenAndReadBackCompareEqual)
{
    SetFileVersion("A8.10a");
    TTrigger original(30100);
    original.SetValueText("-0.25");
    original.SetValue(-0.25f);
    original.GetOperator().Set(4);
    original.SetOffTransition(2);
    original.GetPermissions();
    ReadingStream stream(Written([&](owl::opstream& os) { os << &original; }));
    TTrigger* read = nullptr;
    stream.Stream() >> read;
    // Takes ownership before the ASSERT lines, which leave the test early and would otherwise leak
    // the trigger.
    const std::unique_ptr<TTrigger> owner(read);
    ASSERT_TRUE(stream.Stream().Good());
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->IsEqual(original));
}

struct TriggerChartCase {
    const char* What;
    const char* Version;
    std::uint32_t ValueKind;
    std::uint32_t ItemType;
    bool Noted;
};

// The record is the same on both sides of "A9.2a"; only older files note a
// transition on a chart, whose states became value tags then.
TEST_F(TriggerStream, OldTransitionsOnChartsAreNoted)
{
    // Three things must meet for a note: a version before "A9.2a", value kind 0 and item type 36.
    // The last three rows each break one of them.
    const TriggerChartCase cases[] = {
        {"transition on a chart before A9.2a", "A9.1z", 0, 36, true},
        {"transition on a chart of A8.10a", "A8.10a", 0, 36, true},
        {"transition on a chart of A9.2a", "A9.2a", 0, 36, false},
        {"comparison on a chart", "A9.1z", 1, 36, false},
        {"transition on another item", "A9.1z", 0, 35, false},
    };
    for (const TriggerChartCase& c : cases) {
        // The noted names are kept outside the trigger and outlast a read, so they are cleared
        // before each row, and once more after the loop for the tests that follow.
        ClearChartStateWarnings();
        SetFileVersion(c.Version);
        // The base part is spelled out here because TriggerBasePart always puts in the plain tag,
        // and this case needs an engine tag with its own item type and name.
        const Bytes data =
            Concat({Word32(1), Word32(0), EngineTagRecord(c.ItemType, "Mixer"), Word32(1),
                    Word32(0), TriggerFields("", -1.0f, 0, true, c.ValueKind, 0)});
        const std::unique_ptr<TTrigger> trigger = Read(data);
        ASSERT_NE(trigger, nullptr) << c.What;
        // The cast to a reference throws std::bad_cast if the tag read is of another class, so a
        // wrong tag fails the test.
        EXPECT_STREQ(dynamic_cast<const TQuelan200Tag&>(*trigger->GetTag()).GetName(), "Mixer")
            << c.What;
        EXPECT_EQ(trigger->GetValueKind(), static_cast<int>(c.ValueKind)) << c.What;
        EXPECT_EQ(ChartStateWarnings(),
                  c.Noted ? std::set<std::string>{"Mixer"} : std::set<std::string>{})
            << c.What;
    }
    ClearChartStateWarnings();
}

TEST_F(TriggerStream, ValueKindOutsideTheValueKindsReadsAsCurrentValue)
{
    SetFileVersion("A8.10a");
    // Value kind 9 lies past the last code 5 and falls back to 1, a comparison, where an operator
    // out of range becomes none.
    const std::unique_ptr<TTrigger> trigger =
        Read(Concat({TriggerBasePart(1, 1), TriggerFields("1", 1.0f, 0, true, 9, 0)}));
    ASSERT_NE(trigger, nullptr);
    EXPECT_EQ(trigger->GetValueKind(), 1);
}

//
// Hostile records
//

TEST_F(TriggerStream, EveryCutRecordFails)
{
    SetFileVersion("A8.10a");
    // The record has a text and a value kind other than the default, so there is variable-length
    // data to cut as well as fixed words.
    ExpectEveryCutFails<TTrigger>(TriggerRecord(
        Concat({TriggerBasePart(1, 1), TriggerFields("100", 100.0f, 3, true, 0, 1)})));
}

TEST_F(TriggerStream, OverLongThresholdTextIsCutToTwelveCharacters)
{
    SetFileVersion("A8.10a");
    const std::string text(300, '9');
    const std::unique_ptr<TTrigger> trigger =
        Read(Concat({TriggerBasePart(1, 1), TriggerFields(text, 5.0f, 1, true, 0, 1)}));
    ASSERT_NE(trigger, nullptr);
    EXPECT_STREQ(trigger->GetValueText(), "999999999999");
    // The fields behind the text still read correctly, so all 300 characters were consumed
    // although only 12 were kept; stopping after 12 would take the threshold from the leftover
    // nines.
    EXPECT_EQ(trigger->GetValue(), 5.0f);
    EXPECT_EQ(trigger->GetOperator().Get(), 1);
    EXPECT_EQ(trigger->GetValueKind(), 0);
    EXPECT_EQ(trigger->GetOffTransition(), 1);
}

TEST_F(TriggerStream, OperatorOutOfRangeReadsAsNoneAndIsWrittenSo)
{
    SetFileVersion("A8.10a");
    // 6 is the first code past the range; the other two are negative as signed 32-bit numbers, the
    // last one being -2.
    for (const std::uint32_t code : {6u, 0x80000000u, 0xFFFFFFFEu}) {
        const std::unique_ptr<TTrigger> trigger =
            Read(Concat({TriggerBasePart(1, 1), TriggerFields("1", 1.0f, code)}));
        ASSERT_NE(trigger, nullptr) << code;
        EXPECT_EQ(trigger->GetOperator().Get(), -1) << code;
        // With no operator the comparison never holds, so 2 against the threshold 1 does not fire.
        EXPECT_EQ(trigger->Evaluate(2.0f), 0) << code;
        // The damaged code is not preserved: none goes out as -1, which is 0xFFFFFFFF in the word.
        EXPECT_EQ(Hex(Written([&](owl::opstream& os) { os << *trigger; })),
                  Hex(Concat({Prefix,
                              Record("TTrigger",
                                     Concat({TriggerBasePart(1, 1),
                                             TriggerFields("1", 1.0f, 0xFFFFFFFFu)}))})))
            << code;
    }
}

TEST_F(TriggerStream, NullThresholdTextReadsAsEmpty)
{
    SetFileVersion("A8.10a");
    // The word 0xFFFFFFFF stands where the text would begin and marks a null string. No characters
    // follow it, so the next word is already the threshold 2.0.
    const Bytes data = Concat({TriggerBasePart(1, 1), Word32(0xFFFFFFFFu), Word32(FloatBits(2.0f)),
                               Word32(0), Word32(1), Word32(0)});
    const std::unique_ptr<TTrigger> trigger = Read(data);
    ASSERT_NE(trigger, nullptr);
    EXPECT_STREQ(trigger->GetValueText(), "");
    EXPECT_EQ(trigger->GetValue(), 2.0f);
}

TEST_F(TriggerStream, DamagedRecordsNeverLeaveAnOverlongTextOrAnUnknownOperator)
{
    SetFileVersion("A8.10a");
    // The record starts at both limits, a text of exactly 12 characters and the last operator code
    // 5, so small damage is enough to push either one over.
    ForEachFlippedRead<TTrigger>(
        TriggerRecord(Concat({TriggerBasePart(1, 1), TriggerFields("123456789012", 3.0f, 5)})),
        {0x01, 0x80, 0xFF}, [](const TTrigger& trigger, std::size_t) {
            EXPECT_LE(std::strlen(trigger.GetValueText()), 12u);
            // Damage may leave a valid code or turn it into none, so only the range from -1 to 5
            // is checked.
            EXPECT_GE(trigger.GetOperator().Get(), -1);
            EXPECT_LE(trigger.GetOperator().Get(), 5);
        });
}

} // namespace
