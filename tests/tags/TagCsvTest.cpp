// The control-engine tag's CSV fragment: export, import, the strategy
// look-up of an import without object id or type, and the messages of
// fragments that cannot be read.

#include "foundation/system/File.h"
#include "foundation/text/HugeBuffer.h"
#include "project/MMIProject.h"
#include "tags/ItemTypes.h"
#include "tags/Quelan200Tag.h"

#include "support/MessageBoxRecorder.h"
#include "support/NarrowText.h"
#include "support/StrategyFixture.h"
#include "support/TempFiles.h"
#include "tags/TagTextTestEngines.h"

#include <gtest/gtest.h>

#include <string>

using namespace testing_support;

namespace {

class TagCsv : public testing::Test {
  protected:
    TagCsv()
    {
        Lists.AddObject(TagTextEngines::PlantId, "Temp", 40, itString);
        Lists.AddObject(TagTextEngines::PlantId, "Temp", 12, itFloat);
        Lists.AddEngine("NOSTRATEGY", 5);
    }

    static std::string Exported(TQuelan200Tag& tag)
    {
        THugeBufferW line(64, 0);
        line.Append(L"Head,");
        tag.ExportCsv(line);
        return Narrow(line.GetText());
    }

    TagTextEngines Lists;
};

// Float «Temp» of «PLANT», object 12, refresh group 2.
std::unique_ptr<TQuelan200Tag> Temp()
{
    auto tag = PlantTag(itFloat, "Temp");
    tag->objectId = 12;
    tag->refreshGroup = 2;
    return tag;
}

TEST_F(TagCsv, ExportWritesTheFragmentWithTheEnginesCurrentName)
{
    auto temp = Temp();
    temp->SetEngineName("RENAMED");
    EXPECT_EQ(Exported(*temp), "Head,PLANT,Temp,,-1,255,-1,-1,2,12,2,");
    EXPECT_STREQ(temp->GetEngineName(), "PLANT");

    auto pump = PlantTag(itDigitalInputPoint, "Pump");
    pump->fieldKind = 2;
    pump->objectId = 17;
    pump->elementIndex = 4;
    pump->bitIndex = 3;
    pump->rangeStart = 1;
    pump->rangeCount = 6;
    EXPECT_EQ(Exported(*pump), "Head,PLANT,Pump,State,4,3,1,6,0,17,16,");

    // An unbound tag keeps the engine name it has.
    TQuelan200Tag unbound;
    unbound.SetEngineName("KEPT");
    EXPECT_EQ(Exported(unbound), "Head,KEPT,,,-1,255,-1,-1,0,-1,0,");
}

// The record the fragment stands in keeps its length: the fields after the
// tag stay in their places.
TEST_F(TagCsv, ExportOfATagWhoseEngineIsGoneShowsABoxAndWritesTheFragmentWithoutEngineName)
{
    MessageBoxRecorder boxes;
    auto tag = Temp();
    tag->engineId = 7;
    tag->SetEngineName("GONE");
    EXPECT_EQ(Exported(*tag), "Head,,Temp,,-1,255,-1,-1,2,12,2,");
    EXPECT_STREQ(tag->GetEngineName(), "");
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(Narrow(boxes.Calls()[0].Text), "Unable to obtain Control Engine Name for Item: Temp");
    EXPECT_EQ(Narrow(boxes.Calls()[0].Caption), "Export");
    EXPECT_EQ(boxes.Calls()[0].Flags & MB_ICONMASK, UINT(MB_ICONERROR));
}

TEST_F(TagCsv, ImportReadsBackWhatExportWrote)
{
    auto original = Temp();
    original->fieldKind = 35;
    original->elementIndex = 3;
    original->bitIndex = 9;
    original->rangeStart = 0;
    original->rangeCount = 4;
    THugeBufferW line(64, 0);
    original->ExportCsv(line);
    EXPECT_EQ(Narrow(line.GetText()), "PLANT,Temp,Gain,3,9,0,4,2,12,2,");

    TQuelan200Tag imported;
    ASSERT_TRUE(imported.ImportCsv(line.GetText(), true));
    EXPECT_EQ(imported.engineId, TagTextEngines::PlantId);
    EXPECT_STREQ(imported.GetEngineName(), "PLANT");
    EXPECT_STREQ(imported.GetName(), "Temp");
    EXPECT_EQ(imported.fieldKind, 35);
    EXPECT_EQ(imported.elementIndex, 3);
    EXPECT_EQ(imported.bitIndex, 9);
    EXPECT_EQ(imported.rangeStart, 0);
    EXPECT_EQ(imported.rangeCount, 4);
    EXPECT_EQ(imported.refreshGroup, 2);
    EXPECT_EQ(imported.objectId, 12);
    EXPECT_EQ(imported.itemType, itFloat);
}

TEST_F(TagCsv, ImportWithoutObjectIdOrTypeTakesThemFromTheFirstObjectOfTheName)
{
    for (const wchar_t* text :
         {L"PLANT,Temp,,-1,255,-1,-1,2,-1,0,", L"PLANT,Temp,,-1,255,-1,-1,2,-1,3,",
          L"PLANT,Temp,,-1,255,-1,-1,2,40,0,"}) {
        TQuelan200Tag tag;
        ASSERT_TRUE(tag.ImportCsv(text, true)) << Narrow(text);
        // Float (2) comes before String (3) in item-type order.
        EXPECT_EQ(tag.objectId, 12) << Narrow(text);
        EXPECT_EQ(tag.itemType, itFloat) << Narrow(text);
    }
}

TEST_F(TagCsv, ImportReadsNamesWithoutRegardToCaseAndKeepsTheBitsLowByte)
{
    TQuelan200Tag tag;
    ASSERT_TRUE(tag.ImportCsv(L"plant,Temp,state,-1,263,-1,-1,2,12,2,", true));
    EXPECT_EQ(tag.engineId, TagTextEngines::PlantId);
    EXPECT_STREQ(tag.GetEngineName(), "plant");
    EXPECT_EQ(tag.fieldKind, 2);
    EXPECT_EQ(tag.bitIndex, 7);
}

TEST_F(TagCsv, ImportNotStrictTakesEmptyNames)
{
    TQuelan200Tag tag;
    tag.engineId = 9;
    ASSERT_TRUE(tag.ImportCsv(L",,,-1,255,-1,-1,0,5,1", false));
    EXPECT_EQ(tag.engineId, 9);
    EXPECT_STREQ(tag.GetEngineName(), "");
    EXPECT_STREQ(tag.GetName(), "");
    EXPECT_EQ(tag.objectId, 5);
    EXPECT_EQ(tag.itemType, itInteger);
}

// The fragment of a tag that was never bound names nothing and has no object
// id: not strict, it reads back as such a tag, with nothing to look up.
TEST_F(TagCsv, ImportNotStrictOfAFragmentNamingNothingLeavesTheTagUnbound)
{
    TQuelan200Tag unbound;
    THugeBufferW line(64, 0);
    unbound.ExportCsv(line);
    ASSERT_EQ(Narrow(line.GetText()), ",,,-1,255,-1,-1,0,-1,0,");
    MessageBoxRecorder boxes;
    TQuelan200Tag tag;
    EXPECT_TRUE(tag.ImportCsv(line.GetText(), false));
    EXPECT_TRUE(boxes.Calls().empty());
    EXPECT_TRUE(tag.IsEqual(unbound));
    EXPECT_FALSE(tag.ImportCsv(line.GetText(), true));
}

struct FailureCase {
    std::wstring Text;
    const char* Message;
    // Null for "Import Failure".
    const char* Caption = nullptr;
};

// Fragments that cannot be read, hostile ones included, fail after exactly
// one box that says what is wrong; an import that does not report fails
// with no box at all.
TEST_F(TagCsv, ImportOfAnUnreadableFragmentFailsWithItsMessage)
{
    const std::wstring longName(300, L'n');
    const std::wstring longEngine(TController::MaxName + 1, L'E');
    const FailureCase cases[] = {
        {L",Temp,,-1,255,-1,-1,2,12,2,", "Error Reading Tag Name"},
        {longEngine + L",Temp,,-1,255,-1,-1,2,12,2,", "Error Reading Tag Name"},
        {L"NOWHERE,Temp,,-1,255,-1,-1,2,12,2,", "No such control engine in project.", "NOWHERE"},
        {L"PLANT,,,-1,255,-1,-1,2,12,2,", "Error Reading Tag Name"},
        {L"PLANT," + longName + L",,-1,255,-1,-1,2,12,2,", "Error Reading Tag Name"},
        {L"PLANT,Temp,Nonsense,-1,255,-1,-1,2,12,2,", "Error Reading Tag Field Type"},
        {L"", "Error Reading Tag Name"},
        {L"PLANT", "Error Reading Tag Name"},
        {L"PLANT,Temp", "Unexpected end of file encountered."},
        {L"PLANT,Temp,,", "Unexpected end of file encountered."},
        {L"PLANT,Temp,,  ", "Unexpected end of file encountered."},
        {L"PLANT,Temp,,-1,255,-1", "Error Reading Tag Element or Bit Field Information"},
        {L"PLANT,Temp,,-1,x,-1,-1,2,12,2,", "Error Reading Tag Element or Bit Field Information"},
        {L"PLANT,Temp,,-1;255;-1;-1;2;12;2", "Error Reading Tag Element or Bit Field Information"},
        {L"PLANT,Temp,,99999999999,255,-1,-1,2,12,2,",
         "Error Reading Tag Element or Bit Field Information"},
        {L"PLANT,Missing,,-1,255,-1,-1,2,-1,0,", "Unable to obtain tag's ID or Type."},
        // An engine whose strategy cannot be had binds no tag either.
        {L"NOSTRATEGY,Temp,,-1,255,-1,-1,2,-1,0,", "Unable to obtain tag's ID or Type."},
    };
    for (const FailureCase& c : cases) {
        MessageBoxRecorder boxes;
        TQuelan200Tag tag;
        EXPECT_FALSE(tag.ImportCsv(c.Text.c_str(), true)) << Narrow(c.Text);
        ASSERT_EQ(boxes.Calls().size(), 1u) << Narrow(c.Text);
        EXPECT_EQ(Narrow(boxes.Calls()[0].Text), c.Message) << Narrow(c.Text);
        EXPECT_EQ(Narrow(boxes.Calls()[0].Caption), c.Caption ? c.Caption : "Import Failure");
        EXPECT_EQ(boxes.Calls()[0].Flags & MB_ICONMASK, UINT(MB_ICONERROR));

        MessageBoxRecorder quiet;
        TQuelan200Tag quietTag;
        EXPECT_FALSE(quietTag.ImportCsv(c.Text.c_str(), true, false)) << Narrow(c.Text);
        EXPECT_TRUE(quiet.Calls().empty()) << Narrow(c.Text);
    }
    MessageBoxRecorder boxes;
    TQuelan200Tag tag;
    EXPECT_FALSE(tag.ImportCsv(nullptr, true));
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(Narrow(boxes.Calls()[0].Text), "Unexpected end of file encountered.");
    EXPECT_FALSE(tag.ImportCsv(nullptr, true, false));
    EXPECT_EQ(boxes.Calls().size(), 1u);
}

// The import against strategy files the project's manager reads: a name of
// the strategy binds the tag; a strategy that is missing or broken binds nothing
// and fails the import after whatever the manager said about the file.
class TagCsvFromStrategyFile : public testing::Test {
  protected:
    TagCsvFromStrategyFile()
    {
        SetControllerList(&Engines);
        StrategyFixture strategy;
        // A numeric variable of the integer kind, at the record's kind word.
        strategy.AddObject(strategy_category::NumericVariables, "Level", 10).Int32(199, 8);
        strategy.WriteIn(Folder.Path(), "Plant");
        strategy.WriteDamagedIn(Folder.Path(), "Broken", StrategyDamage::CutInRecords);
        AddEngine("PLANT", "Plant.idb");
        AddEngine("MISSING", "Missing.idb");
        AddEngine("BROKEN", "Broken.idb");
    }
    ~TagCsvFromStrategyFile() override { SetControllerList(nullptr); }

    void AddEngine(const char* name, const std::string& fileName)
    {
        Engines.AddNew(name)->GetStrategyFile()->SetPath(Folder.In(fileName).c_str());
    }

    TMMIProject Project;
    TempFolder Folder{"TagCsvFromStrategyFile"};
    TControllerList Engines;
};

TEST_F(TagCsvFromStrategyFile, ANameOfTheStrategyBindsTheTag)
{
    TQuelan200Tag tag;
    ASSERT_TRUE(tag.ImportCsv(L"PLANT,Level,,-1,255,-1,-1,0,-1,0,", true));
    EXPECT_EQ(tag.objectId, 10);
    EXPECT_EQ(tag.itemType, itInteger);
}

TEST_F(TagCsvFromStrategyFile, AStrategyThatCannotBeLoadedFailsTheImport)
{
    for (const wchar_t* text :
         {L"MISSING,Level,,-1,255,-1,-1,0,-1,0,", L"BROKEN,Level,,-1,255,-1,-1,0,-1,0,"}) {
        MessageBoxRecorder boxes;
        TQuelan200Tag tag;
        EXPECT_FALSE(tag.ImportCsv(text, true)) << Narrow(text);
        EXPECT_EQ(tag.objectId, -1) << Narrow(text);
        ASSERT_FALSE(boxes.Calls().empty()) << Narrow(text);
        EXPECT_EQ(Narrow(boxes.Calls().back().Text), "Unable to obtain tag's ID or Type.");
    }
}

} // namespace
