// The download recipe attribute: defaults, copies and comparison, the
// report, the record at each file version, the folder kept relative to the
// project, damaged records, and the reporters' events and boxes.

#include "dynattr/DynAttrDownloadRecipe.h"
#include "dynattr/LinearAttr.h"
#include "foundation/system/File.h"
#include "foundation/text/HugeBuffer.h"
#include "foundation/text/TimeDate.h"
#include "foundation/text/VantikString.h"
#include "project/MMIProject.h"
#include "resources/dynattr/AttrStringIds.h"
#include "tags/Quelan200Tag.h"

#include "dynattr/AttrTestBytes.h"
#include "dynattr/RecipeTestBytes.h"
#include "support/BufferText.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace testing_support;

namespace {

using DownloadRecipe = RecipeFixture;

// Fills the attribute with values that differ from the defaults checked in
// NewAttributeHasTheDefaults: the extension becomes "rcx" where a new attribute has "rcp", and the
// relative flag 1 where it has 0. A copy or comparison that skips one of these settings therefore
// shows up in the tests that start from here. When a setting is added to the class, it needs a
// non-default value here too.
void SetEverything(TDynAttrDownloadRecipe& attr)
{
    BindPlainTag(attr);
    attr.nameSource = rnsTolvinString;
    attr.directory->Assign("C:\\Recipes", 0);
    attr.fixedName->Assign("Batch", 0);
    attr.extension->Assign("rcx", 0);
    attr.nameTag->SetName("RecipeName");
    attr.relativeToProject = 1;
    SetFieldText(attr.relativeDirectory, "Recipes");
    // The path object gets the same folder as the directory, which is the state a read leaves
    // behind.
    attr.recipeFile->SetPath("C:\\Recipes");
}

TEST_F(DownloadRecipe, NewAttributeHasTheDefaults)
{
    const TDynAttrDownloadRecipe attr;
    EXPECT_EQ(attr.GetKind(), 7);
    EXPECT_EQ(attr.nameSource, rnsFixed);
    EXPECT_STREQ(attr.directory->GetText(), "");
    EXPECT_STREQ(attr.fixedName->GetText(), "");
    // The extension is the one text that does not start empty. A record whose extension pointer is
    // null still reads as "", so this default belongs to construction and not to reading.
    EXPECT_STREQ(attr.extension->GetText(), "rcp");
    EXPECT_EQ(attr.nameTag->engineId, TQuelan200Tag::NoIndex);
    EXPECT_EQ(attr.relativeToProject, 0);
    EXPECT_STREQ(attr.relativeDirectory, "");
    EXPECT_STREQ(attr.recipeFile->GetPath(), "");
}

TEST_F(DownloadRecipe, CloneCopiesEverySetting)
{
    TDynAttrDownloadRecipe attr;
    SetEverything(attr);
    // Clone hands back a raw pointer that the caller has to delete, hence the owner around it.
    const std::unique_ptr<TDynAttrDownloadRecipe> copy(attr.Clone());
    // IsEqual does not look at the path in recipeFile, so this line says nothing about that
    // object. The second clone below is there to cover it.
    EXPECT_TRUE(copy->IsEqual(attr));
    EXPECT_EQ(copy->relativeToProject, 1);
    EXPECT_STREQ(copy->nameTag->GetName(), "RecipeName");
    // The path object is the clone's own and keeps the source's stamp.
    attr.recipeFile->GetTimeDate()->GetDate().Year = 80;
    // A second clone is needed because the year was changed after the first one was taken. The
    // addresses must differ while the stamps agree, which shows a deep copy that does not put a
    // fresh stamp on the new path object.
    const std::unique_ptr<TDynAttrDownloadRecipe> dated(attr.Clone());
    EXPECT_NE(dated->recipeFile.get(), attr.recipeFile.get());
    EXPECT_TRUE(dated->recipeFile->GetTimeDate()->IsEqual(*attr.recipeFile->GetTimeDate()));

    // Assigning from null leaves the target as it was, so it still equals a newly made attribute.
    TDynAttrDownloadRecipe untouched;
    untouched.AssignFrom(nullptr);
    EXPECT_TRUE(untouched.IsEqual(TDynAttrDownloadRecipe()));
}

TEST_F(DownloadRecipe, EveryStoredSettingMakesADifference)
{
    // Each entry moves one setting away from what SetEverything gave it. The name changes from
    // "Batch" to "batch", so the comparison has to respect case. The extension and the relative
    // flag go back to their defaults, which must count as a difference as well.
    const std::vector<std::pair<const char*, std::function<void(TDynAttrDownloadRecipe&)>>>
        changes = {
            {"kind", [](TDynAttrDownloadRecipe& a) { a.SetKind(8); }},
            {"source", [](TDynAttrDownloadRecipe& a) { a.nameSource = rnsPrompt; }},
            {"directory", [](TDynAttrDownloadRecipe& a) { a.directory->Assign("D:\\", 0); }},
            {"name", [](TDynAttrDownloadRecipe& a) { a.fixedName->Assign("batch", 0); }},
            {"extension", [](TDynAttrDownloadRecipe& a) { a.extension->Assign("rcp", 0); }},
            {"tag", [](TDynAttrDownloadRecipe& a) { a.nameTag->SetName("Other"); }},
            {"relative", [](TDynAttrDownloadRecipe& a) { SetFieldText(a.relativeDirectory, "R"); }},
            {"relative flag", [](TDynAttrDownloadRecipe& a) { a.relativeToProject = 0; }},
        };
    TDynAttrDownloadRecipe original;
    SetEverything(original);
    // A fresh attribute is filled for each entry, so that a difference comes from that one change
    // and not from an earlier one. The entry's name is printed on failure to tell which setting
    // was overlooked.
    for (const auto& [name, change] : changes) {
        TDynAttrDownloadRecipe other;
        SetEverything(other);
        change(other);
        EXPECT_FALSE(other.IsEqual(original)) << name;
    }
    // The file path the attribute works out as it runs is not stored.
    TDynAttrDownloadRecipe pathOnly;
    SetEverything(pathOnly);
    pathOnly.recipeFile->SetPath("C:\\Other");
    EXPECT_TRUE(pathOnly.IsEqual(original));
}

//
// Report
//

TEST_F(DownloadRecipe, ReportsTheLinesOfEachSource)
{
    // The attribute keeps its directory, name, extension and tag through all the cases, and only
    // the source changes. Lines missing from a case are therefore left out because of the source,
    // not because a setting was empty.
    TDynAttrDownloadRecipe attr;
    SetEverything(attr);
    // The tag was given a name but no engine name, so its line starts with the colon.
    const std::wstring tagLines = L":RecipeName\r\n"
                                  L"Tag Type                      : null (0)\r\n"
                                  L"Refresh Group                 : Group 0\r\n";
    const std::wstring head = L"Download Recipe:\r\n"
                              L"  Directory                   : C:\\Recipes\r\n";
    // The fixed source adds the name and extension, the prompt ends after its own line, and the
    // Tolvin string source appends the tag's report. A source of 5 matches none of the three: it
    // gets the Tolvin label but no tag lines. Such values can reach the report, since from file
    // version 2.4.4 a read keeps an unknown source as stored.
    const struct {
        int Source;
        std::wstring Text;
    } cases[] = {
        {rnsFixed,
         head
             + L"  File Name                   : Fixed\r\n"
               L"  File                        : Batch\r\n"
               L"  Extension                   : rcx\r\n\r\n"},
        {rnsPrompt, head + L"  File Name                   : Prompt\r\n"},
        {rnsTolvinString,
         head
             + L"  File Name                   : From Tolvin String\r\n"
               L"\r\n  TolvinTag "
             + tagLines},
        {5, head + L"  File Name                   : From Tolvin String\r\n"},
    };
    for (const auto& c : cases) {
        attr.nameSource = c.Source;
        // AppendReport adds to what the buffer holds, so each case needs an empty one.
        THugeBufferW report(0, 0.0F);
        attr.AppendReport(report);
        EXPECT_EQ(TextOf(report), c.Text) << c.Source;
    }
}

//
// Record
//

// The record of SetEverything's settings with the stored source, as the
// file version set holds it.
Bytes DownloadRecord(std::uint32_t source, const std::string& relativeFolder = "Recipes")
{
    // These fields stand in the record at each version: the base part, the source as a 32-bit
    // word, then directory, name and extension as string pointers, in that order.
    Bytes data = Concat({RecipeBasePart(7), Word32(source), VantikStringPointer("C:\\Recipes"),
                         VantikStringPointer("Batch"), VantikStringPointer("rcx", 4)});
    // The comparison is against the file version in force, so a test has to set the version before
    // it builds the record. At 2.4.3 the data ends with the extension, at 2.4.4 the tag follows
    // it.
    if (CompareFileVersion("2.4.4") != fvOlder)
        data = Concat({data, EngineTagRecord()});
    // From A8.5c the relative flag and folder come last, and the flag is set here. The folder is
    // held as plain string bytes and not as a string pointer like the three texts above.
    if (CompareFileVersion("A8.5c") != fvOlder)
        data = Concat({data, Word32(1), StringBytes(relativeFolder)});
    return Concat({Prefix, NewRecord("TDynAttrDownloadRecipe", data)});
}

TEST_F(DownloadRecipe, WritesTheRecordAsTheCurrentVersionReadsIt)
{
    Project.Folder = "C:\\Plant";
    TDynAttrDownloadRecipe attr;
    SetEverything(attr);
    // DownloadRecord puts the same EngineTagRecord() in place whatever name the attribute's tag
    // has, so the tag named by SetEverything gives way to a new one before the bytes are compared.
    attr.nameTag = std::make_unique<TQuelan200Tag>();
    const Bytes whole = DownloadRecord(rnsTolvinString);
    // Writing through the pointer puts out the whole object record with its class name, which is
    // what DownloadRecord builds, and not just the data.
    EXPECT_EQ(Hex(Written([&](owl::opstream& os) {
                  os << static_cast<const TDynAttrDownloadRecipe*>(&attr);
              })),
              Hex(whole));
    ExpectEveryCutFails<TDynAttrDownloadRecipe>(whole);
}

TEST_F(DownloadRecipe, ReadsEachFileVersionOnEitherSideOfItsGates)
{
    Project.Folder = "C:\\Plant";
    // Before 2.4.4 the record has no tag, so a stored source of 2 falls back to fixed, as does the
    // unknown 7, while 1 stays prompt. From 2.4.4 the 2 is kept, and the 7 too. The directory
    // changes to C:\Plant\Recipes from A8.5c on, where the record brings the flag and the relative
    // folder.
    const struct {
        const char* Version;
        std::uint32_t Stored;
        int Source;
        int RelativeToProject;
        const char* RelativeDirectory;
        const char* Directory;
    } cases[] = {
        {"2.4.3", 2, rnsFixed, 0, "", "C:\\Recipes"},
        {"2.4.3", 1, rnsPrompt, 0, "", "C:\\Recipes"},
        {"2.4.3", 7, rnsFixed, 0, "", "C:\\Recipes"},
        {"2.4.4", 2, rnsTolvinString, 0, "", "C:\\Recipes"},
        {"A8.5b", 7, 7, 0, "", "C:\\Recipes"},
        {"A8.5c", 2, rnsTolvinString, 1, "Recipes", "C:\\Plant\\Recipes"},
        {"A8.10a", 0, rnsFixed, 1, "Recipes", "C:\\Plant\\Recipes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Version << " stored " << c.Stored);
        // The version comes first because both DownloadRecord and the reader choose their fields
        // by it. Set afterwards, the bytes would have the layout of the previous case.
        SetFileVersion(c.Version);
        const Bytes whole = DownloadRecord(c.Stored);
        const std::unique_ptr<TDynAttrDownloadRecipe> read(
            ReadDamagedPointer<TDynAttrDownloadRecipe>(whole));
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->GetKind(), 7);
        EXPECT_EQ(read->nameSource, c.Source);
        EXPECT_STREQ(read->fixedName->GetText(), "Batch");
        EXPECT_STREQ(read->extension->GetText(), "rcx");
        EXPECT_EQ(read->nameTag->engineId, TQuelan200Tag::NoIndex);
        EXPECT_EQ(read->relativeToProject, c.RelativeToProject);
        EXPECT_STREQ(read->relativeDirectory, c.RelativeDirectory);
        EXPECT_STREQ(read->directory->GetText(), c.Directory);
        // The path object has to follow the resolved directory and not the stored one, so both are
        // held against the same expected text.
        EXPECT_STREQ(read->recipeFile->GetPath(), c.Directory);
        ExpectEveryCutFails<TDynAttrDownloadRecipe>(whole);
    }
}

// The stored folder stays in force, and the path object takes it, unless a
// relative folder is kept and there is a project folder to join it to.
TEST_F(DownloadRecipe, ResolvesTheFolderKeptRelativeToTheProject)
{
    const std::string longFolder(300, 'f');
    const struct {
        const char* Name;
        const char* ProjectFolder;
        std::uint32_t RelativeToProject;
        std::string RelativeDirectory;
        std::string Directory;
    } cases[] = {
        {"joined", "C:\\Plant\\Line 2", 1, "Recipes\\Day", "C:\\Plant\\Line 2\\Recipes\\Day"},
        {"parent", "C:\\Plant\\Line 2", 1, "..\\Shared", "C:\\Plant\\Shared"},
        {"not kept", "C:\\Plant", 0, "Recipes", "C:\\Stored"},
        {"empty", "C:\\Plant", 1, "", "C:\\Stored"},
        {"absolute", "C:\\Plant", 1, "E:\\Recipes", "C:\\Stored"},
        {"no project folder", "", 1, "Recipes", "C:\\Stored"},
        {"too long to join", "C:\\Plant", 1, longFolder, "C:\\Stored"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Project.Folder = c.ProjectFolder;
        // The record is put together here because the cases vary the flag and the stored folder,
        // which DownloadRecord fixes. Tag, flag and folder are written without a version check, so
        // this layout suits file versions from A8.5c on.
        const Bytes data = Concat({RecipeBasePart(7), Word32(0), VantikStringPointer("C:\\Stored"),
                                   VantikStringPointer(""), RcpPointer(), EngineTagRecord(),
                                   Word32(c.RelativeToProject), StringBytes(c.RelativeDirectory)});
        const std::unique_ptr<TDynAttrDownloadRecipe> read(
            ReadDamagedPointer<TDynAttrDownloadRecipe>(
                Concat({Prefix, NewRecord("TDynAttrDownloadRecipe", data)})));
        ASSERT_NE(read, nullptr);
        // The expected value is a std::string, so this compares the characters and not the
        // pointers.
        EXPECT_EQ(read->directory->GetText(), c.Directory);
        EXPECT_EQ(read->recipeFile->GetPath(), c.Directory);
        // The field keeps at most 259 characters: the folder of 300 letters comes back cut to its
        // first 259, and the shorter ones come back whole. The text is kept even where it was not
        // used for the directory.
        EXPECT_EQ(read->relativeDirectory, c.RelativeDirectory.substr(0, 259));
    }
}

// The project's own folder is the directory of its file: a folder kept
// relative to the project joins it; a project without a file has no folder
// and the stored folder stays in force.
TEST(DownloadRecipeInProject, JoinsTheFolderOfTheProjectFile)
{
    // In the first case the file name is dropped from the project path and "Recipes" is joined to
    // what is left. A project file in the root gives C:\Recipes, with no doubled backslash.
    const struct {
        const char* ProjectFile;
        const char* Directory;
    } cases[] = {
        {"C:\\Plant\\Line 2\\Works.prj", "C:\\Plant\\Line 2\\Recipes"},
        {"C:\\Works.prj", "C:\\Recipes"},
        {"", "C:\\Stored"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ProjectFile);
        // This test runs without the fixture, so the project folder comes from a real project
        // object. It has to be alive with its path set before the record is read, because the
        // folder is resolved during the read.
        TMMIProject project;
        project.ProjectFile->SetPath(c.ProjectFile);
        // No fixture sets the version here. A8.10a lies past both gates in DownloadRecord, so the
        // reader expects the tag, the flag and the folder that follow.
        CurrentFileVersion->Assign("A8.10a", 0);
        const Bytes data = Concat({RecipeBasePart(7), Word32(0), VantikStringPointer("C:\\Stored"),
                                   VantikStringPointer(""), RcpPointer(), EngineTagRecord(),
                                   Word32(1), StringBytes("Recipes")});
        const std::unique_ptr<TDynAttrDownloadRecipe> read(
            ReadDamagedPointer<TDynAttrDownloadRecipe>(
                Concat({Prefix, NewRecord("TDynAttrDownloadRecipe", data)})));
        ASSERT_NE(read, nullptr);
        EXPECT_STREQ(read->directory->GetText(), c.Directory);
        EXPECT_STREQ(read->recipeFile->GetPath(), c.Directory);
    }
}

TEST_F(DownloadRecipe, DamagedRecordsReadSafely)
{
    Project.Folder = "C:\\Plant";
    // The three masks take the lowest bit, the highest bit and the whole byte. The callback then
    // puts the attribute to use, since a damaged source, text or tag may only matter once a
    // report, a clone or a comparison touches it.
    ForEachFlippedRead<TDynAttrDownloadRecipe>(
        DownloadRecord(rnsTolvinString), {0x01, 0x80, 0xFF},
        [](TDynAttrDownloadRecipe& attr, std::size_t at) {
            THugeBufferW report(0, 0.0F);
            attr.AppendReport(report);
            const std::unique_ptr<TDynAttrDownloadRecipe> copy(attr.Clone());
            EXPECT_TRUE(copy->IsEqual(attr)) << at;
        });
    // Null texts and tag read as empty ones.
    const Bytes data = Concat({RecipeBasePart(7), Word32(0), NullPointer, NullPointer, NullPointer,
                               NullPointer, Word32(0), StringBytes("")});
    const std::unique_ptr<TDynAttrDownloadRecipe> read(ReadDamagedPointer<TDynAttrDownloadRecipe>(
        Concat({Prefix, NewRecord("TDynAttrDownloadRecipe", data)})));
    ASSERT_NE(read, nullptr);
    EXPECT_STREQ(read->extension->GetText(), "");
    EXPECT_EQ(read->nameTag->engineId, TQuelan200Tag::NoIndex);
}

//
// Reporters
//

TEST_F(DownloadRecipe, ReportersLogAndShowWhatWentWrong)
{
    // The tag names engine 9, which does not exist here, so the messages carry the complaint about
    // the engine ID in place of the tag's name.
    TQuelan200Tag tag;
    tag.engineId = 9;
    tag.SetName("Name");
    const std::string tagName = "Tag's Control Engine ID, 9, no longer valid.";
    const TVantikString fileName("C:\\Recipes\\Batch.rcp");
    daskel::TFile recipeFile("C:\\Recipes\\Batch.rcp");
    // Each case gives the logged text, then the box's text and caption. A file error logs the path
    // within the message, while its box shows the bare sentence and has the path as its caption.
    // The download report leaves both box texts empty.
    const std::vector<ReporterCase> cases = {
        {"scan error",
         [&](const TReportingManager* m) {
             TDynAttrDownloadRecipe::ReportScanError(7, tag, nullptr, m);
         },
         "Scan error (Timed out),\n while accessing: " + tagName,
         "Scan error (Timed out),\n while accessing: " + tagName, "Download Recipe Error"},
        {"file error",
         [&](const TReportingManager* m) {
             TDynAttrDownloadRecipe::ReportFileError(IDS_RECIPE_FILE_OPEN_FAILED, fileName, nullptr,
                                                     m);
         },
         "Error - The recipe file could not be opened. (C:\\Recipes\\Batch.rcp )",
         "The recipe file could not be opened.", "C:\\Recipes\\Batch.rcp"},
        {"read error",
         [&](const TReportingManager* m) {
             TDynAttrDownloadRecipe::ReportFileError(IDS_RECIPE_FILE_READ_FAILED, fileName, nullptr,
                                                     m);
         },
         "Error - The recipe file could not be read. (C:\\Recipes\\Batch.rcp )",
         "The recipe file could not be read.", "C:\\Recipes\\Batch.rcp"},
        {"empty name",
         [&](const TReportingManager* m) {
             TDynAttrDownloadRecipe::ReportEmptyNameString(tag, nullptr, m);
         },
         "Error - Tolvin String was empty: " + tagName,
         "Error - Tolvin String was empty: " + tagName, "Download Recipe Error"},
        {"downloaded",
         [&](const TReportingManager* m) {
             TDynAttrDownloadRecipe::ReportDownloaded(recipeFile, m);
         },
         "Downloaded File: C:\\Recipes\\Batch.rcp", "", ""},
    };
    ExpectReporterCases(9, cases);
}

// Without an event manager the reports still show their boxes.
TEST_F(DownloadRecipe, ReportersShowBoxesWithoutAnEventManager)
{
    // The recorder has to exist before the report is made, or it would miss the box.
    const MessageBoxRecorder boxes;
    // A new tag has no engine, so nothing follows the colon, unlike the tag with engine 9 in the
    // test before.
    TDynAttrDownloadRecipe::ReportEmptyNameString(TQuelan200Tag(), nullptr, nullptr);
    // This has to stop the test when no box came, since the next line takes the first entry.
    ASSERT_EQ(boxes.Calls().size(), 1U);
    EXPECT_EQ(boxes.Calls()[0].Text, L"Error - Tolvin String was empty: ");
}

} // namespace
