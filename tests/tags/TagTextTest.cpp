// The control-engine tag's text: its display form with and without the item
// type, the wide form, the sigil form and its report lines.

#include "foundation/text/HugeBuffer.h"
#include "foundation/text/VantikString.h"
#include "foundation/text/VantikStringW.h"
#include "tags/ItemTypes.h"
#include "tags/Quelan200Tag.h"
#include "tags/RefreshTime.h"

#include "support/NarrowText.h"
#include "tags/TagTextTestEngines.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace testing_support;

namespace {

class TagText : public testing::Test {
  protected:
    TagTextEngines Lists;
};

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
    const TextCase cases[] = {
        {itIntegerTable, "Levels", 5, 7, -1, -1, 0, 0, "PLANT:Levels[5].BIT07"},
        {itIntegerTable, "Levels", 5, 7, -1, -1, 0, 1, "PLANT:Integer Table.Levels[5].BIT07"},
        {itDigitalInputPoint, "Pump", -1, 255, -1, -1, 2, 0, "PLANT:Pump.State"},
        {itHighDensityDigitalModules, "Bank", 2, 12, -1, -1, 0, 0, "PLANT:Bank.Module 2.Point 12"},
        {itIntegerTable, "Levels", -1, 255, 10, 10, 0, 0, "PLANT:Levels[10-19]"},
        {itInteger, "Speed", -1, 17, -1, -1, 0, 0, "PLANT:Speed.BIT17"},
        {itInteger, "Speed", -1, 0, -1, -1, 0, 0, "PLANT:Speed.BIT00"},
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
        tag->bitIndex = static_cast<std::uint8_t>(c.Bit);
        tag->rangeStart = c.RangeStart;
        tag->rangeCount = c.RangeCount;
        tag->fieldKind = c.Field;
        char out[TTag::NameBufferSize] = "old text";
        TVantikString error("");
        EXPECT_TRUE(tag->FormatName(out, sizeof out, c.WithType, &error)) << c.Expected;
        EXPECT_STREQ(out, c.Expected);
        EXPECT_STREQ(error.GetText(), "") << c.Expected;
    }
}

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

TEST_F(TagText, AnUnboundTagWritesAnEmptyTextAndAnyTagWritesNothingWithoutABuffer)
{
    TQuelan200Tag unbound;
    unbound.SetName("Levels");
    char out[TTag::NameBufferSize] = "old text";
    EXPECT_TRUE(unbound.FormatName(out, sizeof out, 1, nullptr));
    EXPECT_STREQ(out, "");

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
    for (int size : {1, 2, 8, 21, 22}) {
        char out[32];
        std::memset(out, 'x', sizeof out);
        EXPECT_TRUE(tag->FormatName(out, size, 0, nullptr));
        EXPECT_EQ(std::string(out), std::string("PLANT:Levels[5]").substr(0, size - 1)) << size;
        EXPECT_EQ(out[size], 'x') << size;
    }
    char untouched[4] = "abc";
    EXPECT_TRUE(tag->FormatName(untouched, 0, 0, nullptr));
    EXPECT_STREQ(untouched, "abc");
}

TEST_F(TagText, NameOperationsAnswerMinusOneForSuccess)
{
    auto tag = PlantTag(itIntegerTable, "Levels");
    tag->elementIndex = 5;
    char out[TTag::NameBufferSize];
    const TTag& base = *tag;
    EXPECT_EQ(base.GetName(out, nullptr), TTag::True);
    EXPECT_STREQ(out, "PLANT:Levels[5]");
    EXPECT_EQ(base.GetTypedName(out, nullptr), TTag::True);
    EXPECT_STREQ(out, "PLANT:Integer Table.Levels[5]");
}

TEST_F(TagText, GetNameWWidensTheTextAndLeavesTheBufferAloneOnFailure)
{
    auto tag = PlantTag(itIntegerTable, "Levels");
    tag->bitIndex = 7;
    wchar_t out[TTag::NameBufferSize] = L"old";
    EXPECT_EQ(tag->GetNameW(out, TTag::NameBufferSize, nullptr), TTag::True);
    EXPECT_STREQ(out, L"PLANT:Levels.BIT07");

    wchar_t cut[6] = L"";
    EXPECT_EQ(tag->GetNameW(cut, 6, nullptr), TTag::True);
    EXPECT_STREQ(cut, L"PLANT");

    tag->engineId = 7;
    TVantikString error("");
    EXPECT_EQ(tag->GetNameW(out, TTag::NameBufferSize, &error), TTag::False);
    EXPECT_STREQ(out, L"PLANT:Levels.BIT07");
    EXPECT_STREQ(error.GetText(), "Tag's Control Engine ID, 7, no longer valid.");
}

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
    TVantikString text("Before ");
    PlantTag(itString, "Name")->AppendSigilName(text);
    EXPECT_STREQ(text.GetText(), "Before *Name");
}

struct ReportCase {
    int Field;
    int Element;
    int Bit;
    int RangeStart;
    int RangeCount;
    const char* FirstLine;
};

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
    const auto report = [&] {
        THugeBufferW buffer(256, 0);
        tag->AppendReport(buffer);
        return Narrow(buffer.GetText());
    };
    EXPECT_EQ(report(), typeLine + "\r\n");

    TRefreshTimeList groups;
    groups.GetGroup(2)->GetName().Assign(L"Fast", 0);
    SetRefreshTimeList(&groups);
    EXPECT_EQ(report(), typeLine + "\r\nRefresh Group                 : Fast\r\n");
    tag->refreshGroup = TRefreshTimeList::GroupCount;
    EXPECT_EQ(report(), typeLine + "\r\n");
    SetRefreshTimeList(nullptr);
}

} // namespace
