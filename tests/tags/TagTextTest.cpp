// The control-engine tag's text: its display form with and without the item
// type, the wide form, the sigil form and its report lines.

#include "foundation/text/HugeBuffer.h"
#include "foundation/text/VantikString.h"
#include "foundation/text/VantikStringW.h"
#include "tags/ItemTypes.h"
#include "tags/Quelan200Tag.h"
#include "tags/RefreshTime.h"
#include "tags/TagText.h"

#include "support/NarrowText.h"
#include "tags/TagTextTestEngines.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>

using namespace testing_support;

namespace {

// Keeps the engine list alive for the length of a test. Tags hold an engine id rather than a name,
// so writing their text depends on finding that id among the configured engines.
class TagText : public testing::Test {
  protected:
    TagTextEngines Lists;
};

// The members carry the tag's own marks for absent parts: -1 for the element, the range start and
// the range count, 255 for the bit and 0 for the field.
struct TextCase {
    int ItemType;
    const char* Name;
    int Element;
    int Bit;
    int RangeStart;
    int RangeCount;
    int Field;
    int WithType;
    const char* Expected;
};

TEST_F(TagText, FormatNameWritesEachPartAsPresent)
{
    // A range is written with its last element, start + count - 1, so start 10 and count 10 give
    // [10-19]. Bits and points are padded to two digits. Element -2 is taken as unsigned
    // 4294967294 and cut to its first six digits, 429496.
    const TextCase cases[] = {
        {itIntegerTable, "Levels", 5, 7, -1, -1, 0, 0, "PLANT:Levels[5].BIT07"},
        {itIntegerTable, "Levels", 5, 7, -1, -1, 0, 1, "PLANT:Integer Table.Levels[5].BIT07"},
        {itDigitalInputPoint, "Pump", -1, 255, -1, -1, 2, 0, "PLANT:Pump.State"},
        {itHighDensityDigitalModules, "Bank", 2, 12, -1, -1, 0, 0, "PLANT:Bank.Module 2.Point 12"},
        {itIntegerTable, "Levels", -1, 255, 10, 10, 0, 0, "PLANT:Levels[10-19]"},
        {itInteger, "Speed", -1, 17, -1, -1, 0, 0, "PLANT:Speed.BIT17"},
        {itInteger, "Speed", -1, 0, -1, -1, 0, 0, "PLANT:Speed.BIT00"},
        {itInteger, "Speed", -1, 9, -1, -1, 0, 0, "PLANT:Speed.BIT09"},
        {itInteger, "Speed", -1, 10, -1, -1, 0, 0, "PLANT:Speed.BIT10"},
        {itHighDensityDigitalModules, "Bank", 3, 5, -1, -1, 0, 0, "PLANT:Bank.Module 3.Point 05"},
        // Only code 46 is written as module and point, not its pointer twin.
        {itHighDensityDigitalModules + PointerItemTypeOffset, "Bank", 3, 5, -1, -1, 0, 0,
         "PLANT:Bank[3].BIT05"},
        // A pointer variant is named as its base type.
        {itInteger + PointerItemTypeOffset, "Speed", -1, 255, -1, -1, 0, 1, "PLANT:Integer.Speed"},
        // A range needs both its start and its count.
        {itIntegerTable, "Levels", -1, 255, 10, -1, 0, 0, "PLANT:Levels"},
        {itIntegerTable, "Levels", -1, 255, -1, 10, 0, 0, "PLANT:Levels"},
        // Numbers are unsigned and of at most six digits.
        {itIntegerTable, "Levels", -2, 255, -1, -1, 0, 0, "PLANT:Levels[429496]"},
        {itIntegerTable, "Levels", 1234567, 255, -1, -1, 0, 0, "PLANT:Levels[123456]"},
        // withType is a flag of value 1, not any non-zero value.
        {itInteger, "Speed", -1, 255, -1, -1, 0, 2, "PLANT:Speed"},
    };
    for (const TextCase& c : cases) {
        auto tag = PlantTag(c.ItemType, c.Name);
        tag->elementIndex = c.Element;
        // The bit index is an 8-bit member, which is why 255 can serve as the mark for no bit
        // while 0 is a real bit.
        tag->bitIndex = static_cast<std::uint8_t>(c.Bit);
        tag->rangeStart = c.RangeStart;
        tag->rangeCount = c.RangeCount;
        tag->fieldKind = c.Field;
        // The old content shows that FormatName replaces the text in the buffer and does not
        // append to it. The error string must stay empty on success.
        char out[TTag::NameBufferSize] = "old text";
        TVantikString error("");
        EXPECT_TRUE(tag->FormatName(out, sizeof out, c.WithType, &error)) << c.Expected;
        EXPECT_STREQ(out, c.Expected);
        EXPECT_STREQ(error.GetText(), "") << c.Expected;
    }
}

// A failed call still writes a usable text, with <Undefined> in place of the engine's name.
// Callers must go by the result, not by whether the buffer holds something.
TEST_F(TagText, AnEngineThatNoLongerExistsIsUndefinedAndFails)
{
    auto tag = PlantTag(itIntegerTable, "Levels");
    tag->engineId = 7;
    char out[TTag::NameBufferSize];
    TVantikString error("");
    EXPECT_FALSE(tag->FormatName(out, sizeof out, 0, &error));
    EXPECT_STREQ(out, "<Undefined>:Levels");
    EXPECT_STREQ(error.GetText(), "Tag's Control Engine ID, 7, no longer valid.");
    EXPECT_EQ(tag->GetName(out, nullptr), TTag::False);
    EXPECT_EQ(tag->GetTypedName(out, nullptr), TTag::False);
    EXPECT_STREQ(out, "<Undefined>:Integer Table.Levels");
}

// Neither situation counts as an error: a tag bound to no engine clears the buffer and succeeds,
// and a call without a buffer succeeds whatever the tag's state.
TEST_F(TagText, AnUnboundTagWritesAnEmptyTextAndAnyTagWritesNothingWithoutABuffer)
{
    TQuelan200Tag unbound;
    unbound.SetName("Levels");
    char out[TTag::NameBufferSize] = "old text";
    EXPECT_TRUE(unbound.FormatName(out, sizeof out, 1, nullptr));
    EXPECT_STREQ(out, "");

    // Engine 7 does not exist, so this tag would fail if there were a buffer to write to; without
    // one the answer is still true.
    auto undefined = PlantTag(itInteger, "Speed");
    undefined->engineId = 7;
    EXPECT_TRUE(undefined->FormatName(nullptr, TTag::NameBufferSize, 0, nullptr));
}

// The text is cut to the buffer's size, its NUL included; nothing is written
// past it.
TEST_F(TagText, FormatNameCutsToTheBufferSize)
{
    auto tag = PlantTag(itIntegerTable, "Levels");
    tag->elementIndex = 5;
    // The full text has 15 characters. Size 1 leaves room for the NUL alone, 2 gives "P" and 8
    // gives "PLANT:L", while 21 and 22 hold all of it.
    for (int size : {1, 2, 8, 21, 22}) {
        char out[32];
        // The fill lets the check of out[size] notice a write one place past the given size. The
        // array has to stay larger than the largest size tried, 22.
        std::memset(out, 'x', sizeof out);
        EXPECT_TRUE(tag->FormatName(out, size, 0, nullptr));
        EXPECT_EQ(std::string(out), std::string("PLANT:Levels[5]").substr(0, size - 1)) << size;
        EXPECT_EQ(out[size], 'x') << size;
    }
    char untouched[4] = "abc";
    // With size 0 there is no room even for a NUL, so the buffer keeps its old text and the call
    // still succeeds.
    EXPECT_TRUE(tag->FormatName(untouched, 0, 0, nullptr));
    EXPECT_STREQ(untouched, "abc");
}

TEST_F(TagText, NameOperationsAnswerMinusOneForSuccess)
{
    auto tag = PlantTag(itIntegerTable, "Levels");
    tag->elementIndex = 5;
    char out[TTag::NameBufferSize];
    // Calls through the base class, so the control-engine tag's overrides are reached as they are
    // for any other tag kind.
    const TTag& base = *tag;
    EXPECT_EQ(base.GetName(out, nullptr), TTag::True);
    EXPECT_STREQ(out, "PLANT:Levels[5]");
    EXPECT_EQ(base.GetTypedName(out, nullptr), TTag::True);
    EXPECT_STREQ(out, "PLANT:Integer Table.Levels[5]");
}

// On failure this differs from GetName, which writes the <Undefined> form: the wide call leaves
// the caller's old text in place.
TEST_F(TagText, GetNameWWidensTheTextAndLeavesTheBufferAloneOnFailure)
{
    auto tag = PlantTag(itIntegerTable, "Levels");
    tag->bitIndex = 7;
    wchar_t out[TTag::NameBufferSize] = L"old";
    EXPECT_EQ(tag->GetNameW(out, TTag::NameBufferSize, nullptr), TTag::True);
    EXPECT_STREQ(out, L"PLANT:Levels.BIT07");

    // The size counts wide characters, not bytes, and includes the NUL: 6 leaves the five letters
    // of PLANT.
    wchar_t cut[6] = L"";
    EXPECT_EQ(tag->GetNameW(cut, 6, nullptr), TTag::True);
    EXPECT_STREQ(cut, L"PLANT");

    // The buffer still holds the name written before the engine went missing, so the check below
    // can tell that it was left alone.
    tag->engineId = 7;
    TVantikString error("");
    EXPECT_EQ(tag->GetNameW(out, TTag::NameBufferSize, &error), TTag::False);
    EXPECT_STREQ(out, L"PLANT:Levels.BIT07");
    EXPECT_STREQ(error.GetText(), "Tag's Control Engine ID, 7, no longer valid.");
}

// The sigil depends on the item type and stands before the bare item name, without an engine part.
// Types with no sigil, such as the high-density modules and the pointer variant of an integer,
// give the name unchanged.
TEST_F(TagText, AppendSigilNamePutsTheItemTypesSigilBeforeTheName)
{
    const std::pair<int, const char*> cases[] = {
        {itNull, "Tag"},
        {itControlEngine, "Tag"},
        {itInteger, "^Tag"},
        {itFloat, "^Tag"},
        {itDownTimer, "^Tag"},
        {itUpTimer, "^Tag"},
        {itInteger64, "^Tag"},
        {itString, "*Tag"},
        {itIntegerTable, "}Tag"},
        {itFloatTable, "}Tag"},
        {itInteger64Table, "}Tag"},
        {itStringTable, "{Tag"},
        {itDigitalNonMultifunctionIoUnit, "%Tag"},
        {itMotionControlIoUnit, "%Tag"},
        {itDigitalRemoteSimpleIoUnit, "%Tag"},
        {itAnalogDigitalIoUnit, "%Tag"},
        {itDigital64IoUnit, "%Tag"},
        {itPidLoop, "|Tag"},
        {itDigitalEventReaction, "%~Tag"},
        {itStepperEventReaction, "%~Tag"},
        {itChart, "&Tag"},
        {itAnalogInputPoint, "~Tag"},
        {itDigitalTpoOutputPoint, "~Tag"},
        {itDigitalRemoteSimpleOutputPoint, "~Tag"},
        {itHighDensityDigitalModules, "Tag"},
        {itInteger + PointerItemTypeOffset, "Tag"},
    };
    for (const auto& [type, expected] : cases) {
        auto tag = PlantTag(type, "Tag");
        TVantikString text("");
        tag->AppendSigilName(text);
        EXPECT_STREQ(text.GetText(), expected) << type;
    }
    // The call appends: text already in the string stays in front, and the sigil goes directly
    // before the name, not at the start of the string.
    TVantikString text("Before ");
    PlantTag(itString, "Name")->AppendSigilName(text);
    EXPECT_STREQ(text.GetText(), "Before *Name");
}

// Uses the same marks for absent parts as TextCase; FirstLine is the part of the report that
// varies with them.
struct ReportCase {
    int Field;
    int Element;
    int Bit;
    int RangeStart;
    int RangeCount;
    const char* FirstLine;
};

// The report spells the parts differently from the display form: the element and bit are labelled
// and not padded, so bit 9 is "BitIndex=9." and not BIT09, and a range stands in round brackets.
// Start 0 with count 4 gives (0-3).
TEST_F(TagText, AppendReportNamesTheFieldElementBitAndRangeAsPresent)
{
    const ReportCase cases[] = {
        {0, -1, 255, -1, -1, "PLANT:Temp"},
        {2, -1, 255, -1, -1, "PLANT:Temp.State"},
        {0, 5, 255, -1, -1, "PLANT:Temp ElementIndex=5."},
        {0, -1, 0, -1, -1, "PLANT:Temp BitIndex=0."},
        {0, -1, 255, 10, 10, "PLANT:Temp (10-19)"},
        // A range needs both its start and its count.
        {0, -1, 255, 10, -1, "PLANT:Temp"},
        {0, -1, 255, -1, 10, "PLANT:Temp"},
        {35, 3, 9, 0, 4, "PLANT:Temp.Gain ElementIndex=3. BitIndex=9. (0-3)"},
        // The last element of a range is counted past 32 bits.
        {0, -1, 255, 2147483647, 2, "PLANT:Temp (2147483647-2147483648)"},
    };
    for (const ReportCase& c : cases) {
        auto tag = PlantTag(itFloat, "Temp");
        tag->SetEngineName("PLANT");
        tag->fieldKind = c.Field;
        tag->elementIndex = c.Element;
        tag->bitIndex = static_cast<std::uint8_t>(c.Bit);
        tag->rangeStart = c.RangeStart;
        tag->rangeCount = c.RangeCount;
        THugeBufferW buffer(256, 0);
        tag->AppendReport(buffer);
        // The type line is the same in every case because the item type is. It is compared too, so
        // that anything added or lost after the first line fails the test.
        EXPECT_EQ(Narrow(buffer.GetText()),
                  std::string(c.FirstLine)
                      + "\r\nTag Type                      : Float (131074)\r\n");
    }
}

// The report names the refresh group when the project's list has it.
TEST_F(TagText, AppendReportEndsWithTheRefreshGroupOfTheProjectsList)
{
    auto tag = PlantTag(itFloat, "Temp");
    tag->SetEngineName("PLANT");
    tag->refreshGroup = 2;
    const std::string typeLine = "PLANT:Temp\r\nTag Type                      : Float (131074)";
    // Uses a new buffer for each report, since AppendReport adds to what the buffer already holds.
    const auto report = [&] {
        THugeBufferW buffer(256, 0);
        tag->AppendReport(buffer);
        return Narrow(buffer.GetText());
    };
    // Without a list in the project, the group line is left out and the rest of the report is
    // unchanged, although the tag has a group.
    EXPECT_EQ(report(), typeLine + "\r\n");

    TRefreshTimeList groups;
    groups.GetGroup(2)->GetName().Assign(L"Fast", 0);
    // Hands over the address of a local list, so it has to be withdrawn before this test returns.
    SetRefreshTimeList(&groups);
    EXPECT_EQ(report(), typeLine + "\r\nRefresh Group                 : Fast\r\n");
    // One past the last group: the number is not looked up, and the report just omits the line.
    tag->refreshGroup = TRefreshTimeList::GroupCount;
    EXPECT_EQ(report(), typeLine + "\r\n");
    // Takes the list away before it goes out of scope; later tests would otherwise reach a
    // destroyed object.
    SetRefreshTimeList(nullptr);
}

// The tag text read back: engine Mixer and its tags, as the tag-bound
// dialogs show them and check them.
class TagTextReaders : public testing::Test {
  protected:
    // Differs from PLANT's id, so a reader that resolved the wrong engine would be noticed.
    static constexpr int MixerId = 5;

    // The readers take only a text and no engine list, so Mixer must be configured before any of
    // them can find it by name.
    TagTextReaders() { Lists.AddEngine("Mixer", MixerId); }

    // Starts from a PLANT tag and changes just its engine id; the item type and name stay as
    // given. Setting the member directly runs no check against the engine's strategy.
    static std::unique_ptr<TQuelan200Tag> MixerTag(int itemType, const char* name)
    {
        auto tag = PlantTag(itemType, name);
        tag->engineId = MixerId;
        return tag;
    }

    TagTextEngines Lists;
};

// Text serves both ways: it is what the tag must write and then what the readers are given.
struct MixerTextCase {
    int ItemType;
    const char* Name;
    int Element;
    int RangeStart;
    int RangeCount;
    int Field;
    int Bit;
    const char* Text;
};

// Each display form is written as shown and reads back into the same
// engine, item, index, field and bit.
TEST_F(TagTextReaders, DisplayFormsReadBackIntoTheirTag)
{
    const MixerTextCase cases[] = {
        {itInteger, "Speed", -1, -1, -1, 0, 255, "Mixer:Speed"},
        {itIntegerTable, "Recipe", -1, 0, 10, 0, 255, "Mixer:Recipe[0-9]"},
        {itIntegerTable, "Levels", 3, -1, -1, 0, 7, "Mixer:Levels[3].BIT07"},
        {itDigitalNonMultifunctionInputPoint, "Pump1", -1, -1, -1, 2, 255, "Mixer:Pump1.State"},
        {itAnalogInputPoint, "Temp", -1, -1, -1, 102, 255, "Mixer:Temp.Maximum"},
        // Field texts may hold a '.'.
        {itControlEngine, "Mixer", -1, -1, -1, 130, 255, "Mixer:Mixer.Num. Charts Running"},
        {itHighDensityDigitalModules, "Bank", 3, -1, -1, 2, 5,
         "Mixer:Bank.Module 3.State.Point 05"},
    };
    for (const MixerTextCase& c : cases) {
        SCOPED_TRACE(c.Text);
        auto tag = MixerTag(c.ItemType, c.Name);
        tag->elementIndex = c.Element;
        tag->rangeStart = c.RangeStart;
        tag->rangeCount = c.RangeCount;
        tag->fieldKind = c.Field;
        tag->bitIndex = static_cast<std::uint8_t>(c.Bit);
        char text[TTag::NameBufferSize];
        ASSERT_EQ(tag->GetName(text, nullptr), TTag::True);
        EXPECT_STREQ(text, c.Text);

        int engineId = -1;
        EXPECT_TRUE(TagTextEngineId(text, engineId));
        EXPECT_EQ(engineId, MixerId);
        EXPECT_EQ(TagTextItemName(text, c.ItemType), c.Name);
        // The index and bit are read into a fresh tag, so a part missing from the text must keep a
        // new tag's marks, -1 for the element and range and 255 for the bit.
        TQuelan200Tag read;
        read.itemType = c.ItemType;
        EXPECT_EQ(TagTextHasIndex(text, c.ItemType), std::strchr(c.Text, '[') != nullptr);
        // Asking for an index that is not there counts as a failure, so the parse is made only
        // when the text has one. The bit and field readers below need no such guard here.
        if (TagTextHasIndex(text, c.ItemType)) {
            EXPECT_TRUE(TagTextParseIndex(text, read));
        }
        EXPECT_TRUE(TagTextParseBit(text, read));
        int field = -1;
        EXPECT_TRUE(TagTextParseField(text, *tag, false, field));
        EXPECT_EQ(field, c.Field);
        // The module and point form writes ".Module 3" and ".Point 05", with neither a bracket nor
        // ".BIT", so the index and bit readers find nothing in it. Its range is still compared.
        if (c.ItemType != itHighDensityDigitalModules) {
            EXPECT_EQ(read.elementIndex, c.Element);
            EXPECT_EQ(read.bitIndex, c.Bit);
        }
        EXPECT_EQ(read.rangeStart, c.RangeStart);
        EXPECT_EQ(read.rangeCount, c.RangeCount);
    }
    char typed[TTag::NameBufferSize];
    EXPECT_EQ(MixerTag(itInteger, "Speed")->GetTypedName(typed, nullptr), TTag::True);
    EXPECT_STREQ(typed, "Mixer:Integer.Speed");
}

// The engine part needs a colon after it, is compared without regard to case, and may follow extra
// leading colons. "Mixer" alone is therefore no engine, while "Mixer:" with no item is.
TEST_F(TagTextReaders, TheEnginePartNamesAConfiguredEngine)
{
    const std::pair<const char*, int> cases[] = {
        {"Mixer:Speed", MixerId},
        {"mIXER:Speed", MixerId},
        {"::Mixer:Speed", MixerId},
        {"Mixer:", MixerId},
        {"Mixer", -1},
        {"Speed.BIT04", -1},
        {"Other:Speed", -1},
        {":", -1},
        {"", -1},
    };
    for (const auto& [text, expected] : cases) {
        int engineId = -1;
        EXPECT_EQ(TagTextEngineId(text, engineId), expected != -1) << text;
        EXPECT_EQ(engineId, expected) << text;
    }
    // No text at all is accepted as well and gives no engine.
    EXPECT_EQ(TagTextEngine(nullptr), nullptr);
}

// A tag on the engine itself repeats the engine's name, which may hold '.'
// and '['; any other item is cut at its first '.' or '['.
TEST_F(TagTextReaders, TheItemNameOfTheEngineItselfIsTheWholeEngineName)
{
    // An engine name holding both characters that normally end an item name, so the rule for the
    // engine's own tag can be told from the general one.
    Lists.AddEngine("Line.2[a]", 8);
    // For the integer type the same text is cut at the first '.', giving "Line". "MixerSpeed" only
    // begins with the engine's name, so it is kept whole even for the engine type. An index after
    // a field text, as in Levels.Value[3], still counts as an index.
    const struct {
        const char* Text;
        int ItemType;
        const char* Item;
        bool HasIndex;
    } cases[] = {
        {"Line.2[a]:Line.2[a].Time", itControlEngine, "Line.2[a]", false},
        {"Line.2[a]:Line.2[a]Speed.BIT03", itInteger, "Line", true},
        {"Line.2[a]:Line.2[a]", itControlEngine, "Line.2[a]", false},
        {"Mixer:MixerSpeed", itControlEngine, "MixerSpeed", false},
        {"Mixer:MixerSpeed", itInteger, "MixerSpeed", false},
        {"Mixer:Speed", itControlEngine, "Speed", false},
        {"Mixer:Levels[3].BIT07", itIntegerTable, "Levels", true},
        {"Mixer:Levels.Value[3]", itIntegerTable, "Levels", true},
        {"Mixer", itInteger, "", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TagTextItemName(c.Text, c.ItemType), c.Item) << c.Text;
        EXPECT_EQ(TagTextHasIndex(c.Text, c.ItemType), c.HasIndex) << c.Text;
    }
}

TEST_F(TagTextReaders, AnIndexIsTakenOnlyWhenItFitsTheTag)
{
    // An element sets only the element; a range sets its start and the count, end - start + 1, so
    // [0-9] gives 0 and 10. [0-2147483647] is refused because its count, 2147483648, does not fit
    // in 32 bits. Up to fifteen characters may stand between the brackets, which [9999990-9999999]
    // just uses.
    const struct {
        const char* Text;
        bool Taken;
        int Element;
        int RangeStart;
        int RangeCount;
    } cases[] = {
        {"Mixer:Levels[3]", true, 3, -1, -1},
        {"Mixer:Levels[000000000000007]", true, 7, -1, -1},
        {"Mixer:Levels[0-9]", true, -1, 0, 10},
        {"Mixer:Levels[2147483647]", true, 2147483647, -1, -1},
        {"Mixer:Levels[9999990-9999999]", true, -1, 9999990, 10},
        {"Mixer:Levels", false, -1, -1, -1},
        {"Mixer:[3]", false, -1, -1, -1},
        {"Mixer:Levels[]", false, -1, -1, -1},
        {"Mixer:Levels[3", false, -1, -1, -1},
        {"Mixer:Levels[-]", false, -1, -1, -1},
        {"Mixer:Levels[[", false, -1, -1, -1},
        {"Mixer:Levels[x]", false, -1, -1, -1},
        {"Mixer:Levels[-3]", false, -1, -1, -1},
        {"Mixer:Levels[5-2]", true, -1, 5, -2},
        {"Mixer:Levels[99999999999]", false, -1, -1, -1},
        {"Mixer:Levels[0-2147483647]", false, -1, -1, -1},
        {"Mixer:Levels[0-99999999999]", false, -1, -1, -1},
        // Sixteen characters between the brackets.
        {"Mixer:Levels[0000000000000007]", false, -1, -1, -1},
    };
    for (const auto& c : cases) {
        auto tag = MixerTag(itIntegerTable, "Levels");
        // A refused index must leave all three members at -1, so no half-read range is left in the
        // tag.
        EXPECT_EQ(TagTextParseIndex(c.Text, *tag), c.Taken) << c.Text;
        EXPECT_EQ(tag->elementIndex, c.Element) << c.Text;
        EXPECT_EQ(tag->rangeStart, c.RangeStart) << c.Text;
        EXPECT_EQ(tag->rangeCount, c.RangeCount) << c.Text;
    }
}

TEST_F(TagTextReaders, ABitIsTakenOnlyWhenTheBitIndexHoldsIt)
{
    // A text without ".BIT" succeeds and leaves the bit alone, and so does ".bit04", because the
    // case must match. 256 is refused, not wrapped round to 0 in the 8-bit member.
    const struct {
        const char* Text;
        bool Taken;
        int Bit;
    } cases[] = {
        {"Mixer:Levels.BIT40", true, 40},   {"Mixer:Levels[3].BIT07", true, 7},
        {"Mixer:Levels", true, 9},          {"Mixer:Levels.bit04", true, 9},
        {"Mixer:Levels.BIT255", true, 255}, {"Mixer:Levels.BIT256", false, 9},
        {"Mixer:Levels.BIT300", false, 9},  {"Mixer:Levels.BIT-1", false, 9},
        {"Mixer:Levels.BIT", false, 9},
    };
    for (const auto& c : cases) {
        auto tag = MixerTag(itInteger, "Levels");
        // No text in the table names bit 9, so a 9 afterwards means the reader did not touch the
        // bit.
        tag->bitIndex = 9;
        EXPECT_EQ(TagTextParseBit(c.Text, *tag), c.Taken) << c.Text;
        EXPECT_EQ(tag->bitIndex, c.Bit) << c.Text;
    }
}

TEST_F(TagTextReaders, AFieldMustBeOneTheItemOffersSpelledExactly)
{
    // Which fields are valid depends on the item type: Value is accepted for the analog input but
    // refused for the digital one. The match covers the whole text, so a trailing space is enough
    // to fail it.
    const struct {
        const char* Text;
        int ItemType;
        bool Taken;
        int Field;
    } cases[] = {
        {"Mixer:Pump1.State", itDigitalNonMultifunctionInputPoint, true, 2},
        {"Mixer:Pump1.state", itDigitalNonMultifunctionInputPoint, false, 0},
        {"Mixer:Pump1", itDigitalNonMultifunctionInputPoint, false, 0},
        {"Mixer:Pump1.Value", itDigitalNonMultifunctionInputPoint, false, 0},
        {"Mixer:Pump1.State ", itDigitalNonMultifunctionInputPoint, false, 0},
        {"Mixer:Temp.Value", itAnalogInputPoint, true, 1},
        // Items without fields take any text.
        {"Mixer:Speed", itInteger, true, 0},
        {"Mixer:Speed.Gain", itInteger, true, 0},
        {"Mixer:Levels[3].BIT07", itIntegerTable, true, 0},
    };
    for (const auto& c : cases) {
        auto tag = MixerTag(c.ItemType, "Item");
        // Starts at -1 to show that the reader sets the field even when it refuses the text: every
        // refused case ends with 0, not -1.
        int field = -1;
        EXPECT_EQ(TagTextParseField(c.Text, *tag, false, field), c.Taken) << c.Text;
        EXPECT_EQ(field, c.Field) << c.Text;
    }
}

TEST_F(TagTextReaders, OnlyIntegerItemsTakeABitWithinTheirWidth)
{
    // The bit must be below the item's width, 32 for integers and 64 for 64-bit integers, with
    // pointer variants judged as their base type. 255 means no bit and so fits a float too, while
    // bit 0 is a real bit and does not.
    const struct {
        int ItemType;
        int Bit;
        bool Fits;
    } cases[] = {
        {itInteger64, 40, true},
        {itInteger, 40, false},
        {itInteger, 31, true},
        {itIntegerTable, 32, false},
        {itInteger64Table, 63, true},
        {itInteger64, 64, false},
        {itInteger + PointerItemTypeOffset, 31, true},
        {itInteger64 + PointerItemTypeOffset, 63, true},
        {itFloat, 0, false},
        {itFloat, 255, true},
        {itScratchpadIntegerTable, 3, false},
    };
    for (const auto& c : cases) {
        auto tag = MixerTag(c.ItemType, "Levels");
        tag->bitIndex = static_cast<std::uint8_t>(c.Bit);
        EXPECT_EQ(TagBitFitsItemType(*tag), c.Fits) << c.ItemType << " bit " << c.Bit;
    }
}

TEST_F(TagTextReaders, TheSplitCutsEngineItemAndFieldForThePickers)
{
    // Longer than the 254 characters a part may hold.
    const std::string longPart(300, 'e');
    // The engine ends at ':', the item at '.' and the field at the first space, so "Read & Clear
    // Minimum" is cut to "Read". An index stays with the item. With an empty or overlong engine
    // part, the item and field are left empty.
    const struct {
        std::string Text;
        std::string Engine;
        const char* Item;
        const char* Field;
    } cases[] = {
        {"Mixer:Pump1.State", "Mixer", "Pump1", "State"},
        {"Mixer:Levels[3].BIT07", "Mixer", "Levels[3]", "BIT07"},
        {"Mixer:Temp.Read & Clear Minimum", "Mixer", "Temp", "Read"},
        {"Mixer:Speed", "Mixer", "Speed", ""},
        {":Speed.State", "", "", ""},
        {"Mixer", "Mixer", "", ""},
        {longPart + ":Speed", std::string(254, 'e'), "", ""},
        {"", "", "", ""},
    };
    for (const auto& c : cases) {
        const TTagTextParts parts = SplitTagText(c.Text.c_str());
        EXPECT_EQ(parts.Engine, c.Engine) << c.Text;
        EXPECT_EQ(parts.Item, c.Item) << c.Text;
        EXPECT_EQ(parts.Field, c.Field) << c.Text;
    }
}

// BitEntries tells whether a bare number is to be read as a bit. Result separates an entry that
// was applied from one that is only the name of a field.
struct FieldEntryCase {
    const char* Entry;
    bool BitEntries;
    TFieldEntry Result;
    int Element;
    int RangeStart;
    int RangeCount;
    int Bit;
};

// The object the entry is applied to has no element or range and bit 7.
TEST_F(TagTextReaders, AFieldEntrySetsTheIndexAndBitItHolds)
{
    constexpr auto Applied = TFieldEntry::Applied;
    constexpr auto FieldName = TFieldEntry::FieldName;
    // An index is taken when the entry begins with '[': "[3]" sets element 3, while "Value[3]"
    // sets none. After a '.', a text that is no number gives bit 0. A bare "12" is bit 12 with
    // BitEntries and a field name without it.
    const FieldEntryCase cases[] = {
        {"[3].BIT4", true, Applied, 3, -1, -1, 4},
        {"[0-9]", true, Applied, -1, 0, 10, 255},
        {"12", true, Applied, -1, -1, -1, 12},
        {"12", false, FieldName, -1, -1, -1, 255},
        {"Val", true, FieldName, -1, -1, -1, 255},
        {"Value[3]", false, Applied, -1, -1, -1, 255},
        {"[3]", false, Applied, 3, -1, -1, 255},
        {"[5-2]", false, Applied, -1, 5, -2, 255},
        {"x.y", true, Applied, -1, -1, -1, 0},
        {"x.BIT", true, Applied, -1, -1, -1, 0},
        {".5", true, Applied, -1, -1, -1, 0},
        {"x.9", true, Applied, -1, -1, -1, 9},
        {"Value.-1", true, Applied, -1, -1, -1, 7},
        {"-1", true, FieldName, -1, -1, -1, 255},
        {"[-]", false, Applied, -1, -1, -1, 255},
        {"[[", false, Applied, -1, -1, -1, 255},
        {"[3].BIT255", true, Applied, 3, -1, -1, 255},
        {"", true, FieldName, -1, -1, -1, 255},
    };
    for (const FieldEntryCase& c : cases) {
        auto tag = MixerTag(itIntegerTable, "Levels");
        // Starting from 7 separates the outcomes: 255 in the table means the entry cleared the
        // bit, which happens even when the result is FieldName, and the 7 after "Value.-1" means
        // the bit was left alone.
        tag->bitIndex = 7;
        EXPECT_EQ(ApplyFieldEntry(c.Entry, c.BitEntries, *tag), c.Result) << c.Entry;
        EXPECT_EQ(tag->elementIndex, c.Element) << c.Entry;
        EXPECT_EQ(tag->rangeStart, c.RangeStart) << c.Entry;
        EXPECT_EQ(tag->rangeCount, c.RangeCount) << c.Entry;
        EXPECT_EQ(tag->bitIndex, c.Bit) << c.Entry;
    }
}

// A number the tag cannot hold refuses the whole entry, leaving the tag as
// it was.
TEST_F(TagTextReaders, AFieldEntryWhoseNumbersDoNotFitIsRefused)
{
    // Numbers far longer than any integer, one of them with its bracket never closed. Both strings
    // must outlive the loop, which holds just their c_str pointers.
    const std::string longNumber = "[" + std::string(999, '9');
    const std::string longBit = std::string(1000, '9');
    for (const char* entry :
         {"300", "[3].BIT256", "x.256", "x.-2", "[0-2147483647]", "[99999999999]", "[-2147483649]",
          "[2-99999999999]", longNumber.c_str(), longBit.c_str()}) {
        auto tag = MixerTag(itIntegerTable, "Levels");
        // Values no entry asks for, so a partly applied entry would show. In "[3].BIT256" the
        // index alone would be valid, yet element 4 must survive because the bit does not fit.
        tag->elementIndex = 4;
        tag->bitIndex = 7;
        EXPECT_EQ(ApplyFieldEntry(entry, true, *tag), TFieldEntry::Refused) << entry;
        EXPECT_EQ(tag->elementIndex, 4) << entry;
        EXPECT_EQ(tag->rangeStart, -1) << entry;
        EXPECT_EQ(tag->rangeCount, -1) << entry;
        EXPECT_EQ(tag->bitIndex, 7) << entry;
    }
}

TEST_F(TagTextReaders, TheFieldPickerShowsIndexAndBitInTheEntryForms)
{
    // An element takes precedence over a range, and a range without its count shows nothing. The
    // bit appears only for a discrete item: after a dot when there is an index, "[3].4", and as a
    // bare number otherwise, "12". 255 shows no bit.
    const struct {
        int Element;
        int RangeStart;
        int RangeCount;
        int Bit;
        bool Discrete;
        const char* Text;
    } cases[] = {
        {3, -1, -1, 255, false, "[3]"},
        {-1, 0, 10, 255, false, "[0-9]"},
        {3, 0, 10, 255, false, "[3]"},
        {-1, 5, -1, 255, false, ""},
        {3, -1, -1, 4, true, "[3].4"},
        {-1, 0, 10, 4, true, "[0-9].4"},
        {-1, -1, -1, 12, true, "12"},
        {-1, -1, -1, 12, false, ""},
        {-1, -1, -1, 255, true, ""},
        // The last element is counted past 32 bits.
        {-1, 2147483647, 2, 255, false, "[2147483647-2147483648]"},
    };
    for (const auto& c : cases) {
        auto tag = MixerTag(itIntegerTable, "Levels");
        tag->elementIndex = c.Element;
        tag->rangeStart = c.RangeStart;
        tag->rangeCount = c.RangeCount;
        tag->bitIndex = static_cast<std::uint8_t>(c.Bit);
        // The texts use the entry forms that ApplyFieldEntry reads when bit entries are on, so the
        // two functions have to change together.
        EXPECT_EQ(FieldEntryText(*tag, c.Discrete), c.Text);
    }
}

// Texts no dialog writes: long, without a colon, with stray brackets. Each
// reader answers without reading or writing past a part.
TEST_F(TagTextReaders, HostileTextsAreReadWithinTheirParts)
{
    // One text has 994 characters in its item, the other 987 digits in its index, so both go well
    // past the 254 characters of a split part.
    const std::string longText = "Mixer:" + std::string(994, 'L');
    const std::string longIndex = "Mixer:Levels[" + std::string(987, '1') + "]";
    for (const std::string& text :
         {longText, longIndex, std::string("Levels[3].BIT07"), std::string("Mixer:Levels[[3]]"),
          std::string("Mixer:Levels[-]"), std::string("Mixer:Levels[99999999999]"),
          std::string("Mixer:Levels.BIT300"), std::string(1000, ':'), std::string(1000, '[')}) {
        SCOPED_TRACE(text.substr(0, 40));
        auto tag = MixerTag(itIntegerTable, "Levels");
        const TTagTextParts parts = SplitTagText(text.c_str());
        // 254 is the most any part may hold; longer input is cut, or leaves the part empty.
        EXPECT_LE(parts.Engine.size(), 254u);
        EXPECT_LE(parts.Item.size(), 254u);
        EXPECT_LE(parts.Field.size(), 254u);
        TagTextParseIndex(text.c_str(), *tag);
        // None of the texts yields an index or a bit. "Levels[3].BIT07" looks valid, but it has no
        // colon and so no item part to read them from.
        EXPECT_EQ(tag->elementIndex, -1);
        EXPECT_EQ(tag->rangeCount, -1);
        TagTextParseBit(text.c_str(), *tag);
        EXPECT_EQ(tag->bitIndex, 255);
        int field = -1;
        // An integer table has no fields, so any text is accepted and gives field 0.
        EXPECT_TRUE(TagTextParseField(text.c_str(), *tag, false, field));
        EXPECT_EQ(field, 0);
    }
    // The 254-character limit belongs to the split alone; the item name comes back in full length.
    EXPECT_EQ(TagTextItemName(longText.c_str(), itInteger), std::string(994, 'L'));
    EXPECT_EQ(ApplyFieldEntry(longText.c_str(), true, *MixerTag(itInteger, "Speed")),
              TFieldEntry::FieldName);
    // The entry begins with "Mixer" and not with '[', so the long number is never read as an
    // index. That is why the result is Applied and not Refused.
    EXPECT_EQ(ApplyFieldEntry(longIndex.c_str(), true, *MixerTag(itInteger, "Speed")),
              TFieldEntry::Applied);
}

} // namespace
