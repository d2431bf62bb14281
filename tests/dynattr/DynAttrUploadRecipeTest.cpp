// The upload recipe attribute: defaults, copies and comparison, the report
// with its tab characters, the record at each file version, the two folders
// kept relative to the project, damaged records, and the reporters' events
// and boxes.

#include "dynattr/DynAttrUploadRecipe.h"
#include "dynattr/LinearAttr.h"
#include "foundation/system/File.h"
#include "foundation/text/HugeBuffer.h"
#include "foundation/text/TimeDate.h"
#include "foundation/text/VantikString.h"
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

using UploadRecipe = RecipeFixture;

// Gives the settings known values, mostly away from the defaults: extensions fmt and out instead
// of rcp, both relative flags 1, all folders and names filled. A test can then put back a default
// such as "rcp" or 0 and still make a real change. The two sources are rnsFixed, which is also
// their default.
void SetEverything(TDynAttrUploadRecipe& attr)
{
    BindPlainTag(attr);
    attr.formatNameSource = rnsFixed;
    attr.destNameSource = rnsFixed;
    attr.formatDirectory->Assign("C:\\Formats", 0);
    attr.formatFixedName->Assign("Layout", 0);
    attr.formatExtension->Assign("fmt", 0);
    attr.destDirectory->Assign("C:\\Saved", 0);
    attr.destFixedName->Assign("Today", 0);
    attr.destExtension->Assign("out", 0);
    attr.formatNameTag->SetName("FormatName");
    attr.destNameTag->SetName("DestName");
    attr.formatRelativeToProject = 1;
    SetFieldText(attr.formatRelativeDirectory, "Formats");
    // The path object is set by hand, apart from the directory string; the two hold the same
    // folder, as they do after a record has been read.
    attr.formatFile->SetPath("C:\\Formats");
    attr.destRelativeToProject = 1;
    SetFieldText(attr.destRelativeDirectory, "Saved");
    attr.destFile->SetPath("C:\\Saved");
}

TEST_F(UploadRecipe, NewAttributeHasTheDefaults)
{
    const TDynAttrUploadRecipe attr;
    EXPECT_EQ(attr.GetKind(), 8);
    EXPECT_EQ(attr.formatNameSource, rnsFixed);
    EXPECT_EQ(attr.destNameSource, rnsFixed);
    // Folders and file names start as empty strings, not as null pointers, so callers may use them
    // without a check; only the extensions begin with text.
    for (const TVantikString* text : {attr.formatDirectory.get(), attr.formatFixedName.get(),
                                      attr.destDirectory.get(), attr.destFixedName.get()})
        EXPECT_STREQ(text->GetText(), "");
    EXPECT_STREQ(attr.formatExtension->GetText(), "rcp");
    EXPECT_STREQ(attr.destExtension->GetText(), "rcp");
    // The tags exist from construction on. Other tests here call SetName on them directly and rely
    // on that.
    EXPECT_EQ(attr.formatNameTag->engineId, TQuelan200Tag::NoIndex);
    EXPECT_EQ(attr.destNameTag->engineId, TQuelan200Tag::NoIndex);
    EXPECT_EQ(attr.formatRelativeToProject, 0);
    EXPECT_EQ(attr.destRelativeToProject, 0);
    EXPECT_STREQ(attr.formatRelativeDirectory, "");
    EXPECT_STREQ(attr.destRelativeDirectory, "");
    EXPECT_STREQ(attr.formatFile->GetPath(), "");
    EXPECT_STREQ(attr.destFile->GetPath(), "");
}

TEST_F(UploadRecipe, CloneCopiesEverySetting)
{
    TDynAttrUploadRecipe attr;
    SetEverything(attr);
    // Clone hands back a raw pointer that the caller owns, so it goes into a unique_ptr at once.
    const std::unique_ptr<TDynAttrUploadRecipe> copy(attr.Clone());
    EXPECT_TRUE(copy->IsEqual(attr));
    // These two fields are also checked by value, so that this test does not rest on IsEqual
    // alone.
    EXPECT_STREQ(copy->destNameTag->GetName(), "DestName");
    EXPECT_STREQ(copy->formatRelativeDirectory, "Formats");
    // The path objects are the clone's own and keep the source's stamps.
    attr.formatFile->GetTimeDate()->GetDate().Year = 80;
    // The two years differ, 80 and 81, so a clone that mixed up the two files' stamps would show.
    attr.destFile->GetTimeDate()->GetDate().Year = 81;
    // A second clone is needed because the first was taken before the stamps were changed.
    const std::unique_ptr<TDynAttrUploadRecipe> dated(attr.Clone());
    // Pointers to members let one loop check both files: first that the clone has a separate
    // object, then that the stamp came along. The table of compared settings below has no entry
    // for stamps, hence the direct check.
    for (const auto file : {&TDynAttrUploadRecipe::formatFile, &TDynAttrUploadRecipe::destFile}) {
        EXPECT_NE((*dated.*file).get(), (attr.*file).get());
        EXPECT_TRUE((*dated.*file)->GetTimeDate()->IsEqual(*(attr.*file)->GetTimeDate()));
    }

    TDynAttrUploadRecipe untouched;
    // A null source is accepted, and the attribute still equals a new one afterwards.
    untouched.AssignFrom(nullptr);
    EXPECT_TRUE(untouched.IsEqual(TDynAttrUploadRecipe()));
}

// Starts from two equal attributes and changes one setting in one of them. A setting that IsEqual
// passed over would leave the pair equal and fail under its own name.
TEST_F(UploadRecipe, EveryComparedSettingMakesADifference)
{
    using Change = std::function<void(TDynAttrUploadRecipe&)>;
    // Each change has to differ from what SetEverything stored, or the row could not fail the
    // comparison: kind 8 becomes 7, extension "fmt" becomes "rcp", and a zero in the first
    // character turns "Formats" into an empty string. A new compared setting needs a value in
    // SetEverything and a row here.
    const std::vector<std::pair<const char*, Change>> changes = {
        {"kind", [](TDynAttrUploadRecipe& a) { a.SetKind(7); }},
        {"format source", [](TDynAttrUploadRecipe& a) { a.formatNameSource = rnsPrompt; }},
        {"dest source", [](TDynAttrUploadRecipe& a) { a.destNameSource = rnsTolvinString; }},
        {"format folder", [](TDynAttrUploadRecipe& a) { a.formatDirectory->Assign("D:", 0); }},
        {"format name", [](TDynAttrUploadRecipe& a) { a.formatFixedName->Assign("x", 0); }},
        {"format ext", [](TDynAttrUploadRecipe& a) { a.formatExtension->Assign("rcp", 0); }},
        {"dest folder", [](TDynAttrUploadRecipe& a) { a.destDirectory->Assign("D:", 0); }},
        {"dest name", [](TDynAttrUploadRecipe& a) { a.destFixedName->Assign("x", 0); }},
        {"dest ext", [](TDynAttrUploadRecipe& a) { a.destExtension->Assign("rcp", 0); }},
        {"format tag", [](TDynAttrUploadRecipe& a) { a.formatNameTag->SetName("x"); }},
        {"dest tag", [](TDynAttrUploadRecipe& a) { a.destNameTag->SetName("x"); }},
        {"format flag", [](TDynAttrUploadRecipe& a) { a.formatRelativeToProject = 0; }},
        {"format relative", [](TDynAttrUploadRecipe& a) { a.formatRelativeDirectory[0] = 0; }},
        {"format path", [](TDynAttrUploadRecipe& a) { a.formatFile->SetPath("D:\\"); }},
        {"dest flag", [](TDynAttrUploadRecipe& a) { a.destRelativeToProject = 0; }},
        {"dest relative", [](TDynAttrUploadRecipe& a) { a.destRelativeDirectory[0] = 0; }},
        {"dest path", [](TDynAttrUploadRecipe& a) { a.destFile->SetPath("D:\\"); }},
    };
    TDynAttrUploadRecipe original;
    SetEverything(original);
    for (const auto& [name, change] : changes) {
        // Built anew for each row, so that changes do not add up and hide a setting that is not
        // compared.
        TDynAttrUploadRecipe other;
        SetEverything(other);
        change(other);
        EXPECT_FALSE(other.IsEqual(original)) << name;
    }
}

//
// Report
//

TEST_F(UploadRecipe, ReportsTheLinesOfEachSourceWithTheirTabs)
{
    // One attribute serves all rows, with every text and both tags filled in. A row therefore also
    // shows that the report leaves out what its source does not use, such as the fixed name
    // "Layout" when the source is rnsPrompt.
    TDynAttrUploadRecipe attr;
    SetEverything(attr);
    // Follows a tag name, so it is expected once for each half, and only in the rnsTolvinString
    // row.
    const std::wstring tagType = L"Tag Type                      : null (0)\r\n"
                                 L"Refresh Group                 : Group 0\r\n";
    // Ends in the middle of a line; the row adds the word for the source directly behind it.
    const std::wstring formatHead = L"Upload Recipe:\r\n"
                                    L"Format Directory              : C:\\Formats\r\n"
                                    L"Format File Name              : ";
    // The run of tabs before the destination's file name belongs to the expected text, and so does
    // the one before its extension. The format half has no tabs, so the two halves cannot share
    // one expected string.
    const std::wstring destHead = L"Destination Directory         : C:\\Saved\r\n"
                                  L"\t\t\t\t\t\tDestination File Name         : ";
    // A fixed source adds file, extension and a blank line; a prompt adds nothing below its own
    // line; a tag source adds a blank line and the tag. The last row uses 3 and -1, which match
    // none of the three sources: the report still says "From Tolvin String" but lists no tag.
    const struct {
        // Plain ints, so that a row can hold values outside the named sources.
        int Format;
        int Dest;
        std::wstring Text;
    } cases[] = {
        {rnsFixed, rnsFixed,
         formatHead
             + L"Fixed\r\n"
               L"File                          : Layout\r\n"
               L"Extension                     : fmt\r\n\r\n"
             + destHead
             + L"Fixed\r\n"
               L"File                          : Today\r\n"
               L"\t\t\t\t\t\t\tExtension                     : out\r\n\r\n"},
        {rnsPrompt, rnsPrompt, formatHead + L"Prompt\r\n" + destHead + L"Prompt\r\n"},
        {rnsTolvinString, rnsTolvinString,
         formatHead + L"From Tolvin String\r\n\r\nTolvin String                 : "
             + L":FormatName\r\n" + tagType + destHead
             + L"From Tolvin String\r\n\r\nTolvin String                 : " + L":DestName\r\n"
             + tagType},
        {3, -1, formatHead + L"From Tolvin String\r\n" + destHead + L"From Tolvin String\r\n"},
    };
    for (const auto& c : cases) {
        attr.formatNameSource = c.Format;
        attr.destNameSource = c.Dest;
        // A new buffer for each row, as the report is appended to whatever the buffer already
        // holds.
        THugeBufferW report(0, 0.0F);
        attr.AppendReport(report);
        EXPECT_EQ(TextOf(report), c.Text) << c.Format << "/" << c.Dest;
    }
}

//
// Record
//

struct Stored {
    // Raw words as they lie in the record, so a test can store a source that the reader is
    // expected to change, such as 2 in a file of version 2.4.3.
    std::uint32_t Format = 0;
    std::uint32_t Dest = 0;
    // The two flags differ by default, and so do the two folders. A reader that took one for the
    // other would resolve the wrong folder.
    std::uint32_t FormatRelative = 1;
    std::uint32_t DestRelative = 0;
    std::string FormatFolder = "Formats";
    std::string DestFolder = "Saved";
};

// The record of SetEverything's texts with the stored sources and relative
// folders, as the file version set holds it.
Bytes UploadRecord(const Stored& s)
{
    // These parts are in the record at every version: the base part with kind 8, both sources,
    // then folder, name and extension for the format and again for the destination. The order has
    // to match the reader's.
    Bytes data = Concat({RecipeBasePart(8), Word32(s.Format), Word32(s.Dest),
                         VantikStringPointer("C:\\Formats"), VantikStringPointer("Layout"),
                         VantikStringPointer("fmt", 4), VantikStringPointer("C:\\Saved"),
                         VantikStringPointer("Today"), VantikStringPointer("out", 4)});
    // The gate includes its own version: a 2.4.4 file has the two tag records, a 2.4.3 file goes
    // straight from the strings to its end. The answer depends on the file version in force, so
    // SetFileVersion has to be called before this function.
    if (CompareFileVersion("2.4.4") != fvOlder)
        data = Concat({data, EngineTagRecord(), EngineTagRecord()});
    // From A8.5c on both flags come first, then both folders; they are not stored in pairs by
    // file.
    if (CompareFileVersion("A8.5c") != fvOlder)
        data = Concat({data, Word32(s.FormatRelative), Word32(s.DestRelative),
                       StringBytes(s.FormatFolder), StringBytes(s.DestFolder)});
    return Concat({Prefix, NewRecord("TDynAttrUploadRecipe", data)});
}

TEST_F(UploadRecipe, WritesTheRecordAsTheCurrentVersionReadsIt)
{
    TDynAttrUploadRecipe attr;
    SetEverything(attr);
    // UploadRecord stores the records of plain tags, so the tags named FormatName and DestName are
    // replaced by new ones before writing.
    attr.formatNameTag = std::make_unique<TQuelan200Tag>();
    attr.destNameTag = std::make_unique<TQuelan200Tag>();
    attr.formatNameSource = rnsPrompt;
    attr.destNameSource = rnsTolvinString;
    // Brings the attribute in line with Stored, whose destination flag is 0 by default. The folder
    // "Saved" is still written, whatever the flag says.
    attr.destRelativeToProject = 0;
    Stored stored;
    // The words expected for rnsPrompt and rnsTolvinString. They differ from each other, so
    // sources written in the wrong order would show.
    stored.Format = 1;
    stored.Dest = 2;
    const Bytes whole = UploadRecord(stored);
    // Compared as hex text, which makes a differing byte readable in the failure message. The
    // attribute is streamed through a pointer, and the expected bytes are a record under its class
    // name.
    EXPECT_EQ(Hex(Written([&](owl::opstream& os) {
                  os << static_cast<const TDynAttrUploadRecipe*>(&attr);
              })),
              Hex(whole));
    ExpectEveryCutFails<TDynAttrUploadRecipe>(whole);
}

TEST_F(UploadRecipe, ReadsEachFileVersionOnEitherSideOfItsGates)
{
    // With this project folder the relative "Formats" becomes C:\Plant\Formats, which differs from
    // the stored C:\Formats, so the checks can tell which of the two was used.
    Project.Folder = "C:\\Plant";
    // The rows stand directly before and at each gate: 2.4.3 and 2.4.4, A8.5b and A8.5c. In a
    // 2.4.3 file, which has no tags, a stored source 2 reads as rnsFixed; its two rows try this
    // for the format and for the destination. The last row shows that A8.10a counts as later than
    // A8.5c, although it would sort before it as plain text.
    const struct {
        const char* Version;
        std::uint32_t StoredFormat, StoredDest;
        int Format, Dest;
        // Whether the version stores flags and folders at all, not the value of a flag.
        bool Relative;
    } cases[] = {
        {"2.4.3", 2, 1, rnsFixed, rnsPrompt, false},
        {"2.4.3", 1, 2, rnsPrompt, rnsFixed, false},
        {"2.4.4", 2, 1, rnsTolvinString, rnsPrompt, false},
        {"A8.5b", 0, 2, rnsFixed, rnsTolvinString, false},
        {"A8.5c", 2, 0, rnsTolvinString, rnsFixed, true},
        {"A8.10a", 1, 1, rnsPrompt, rnsPrompt, true},
    };
    for (const auto& c : cases) {
        // Names the row in failures, including those raised inside the helpers.
        SCOPED_TRACE(testing::Message() << c.Version << " " << c.StoredFormat << c.StoredDest);
        // Has to come first, because both UploadRecord and the reader go by the current file
        // version.
        SetFileVersion(c.Version);
        Stored stored;
        stored.Format = c.StoredFormat;
        stored.Dest = c.StoredDest;
        const Bytes whole = UploadRecord(stored);
        // The record is intact here; the helper serves for the pointer it returns, which the test
        // owns.
        const std::unique_ptr<TDynAttrUploadRecipe> read(
            ReadDamagedPointer<TDynAttrUploadRecipe>(whole));
        // Stops the test here, since the lines below dereference the pointer.
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->GetKind(), 8);
        EXPECT_EQ(read->formatNameSource, c.Format);
        EXPECT_EQ(read->destNameSource, c.Dest);
        EXPECT_STREQ(read->destFixedName->GetText(), "Today");
        EXPECT_STREQ(read->destExtension->GetText(), "out");
        // Holds for 2.4.3 as well: the record brings no tags there, yet the attribute must have
        // them.
        EXPECT_EQ(read->formatNameTag->engineId, TQuelan200Tag::NoIndex);
        EXPECT_EQ(read->destNameTag->engineId, TQuelan200Tag::NoIndex);
        // Only the format folder is kept relative; the destination folder
        // stays as stored.
        EXPECT_EQ(read->formatRelativeToProject, c.Relative ? 1 : 0);
        EXPECT_EQ(read->destRelativeToProject, 0);
        EXPECT_STREQ(read->formatRelativeDirectory, c.Relative ? "Formats" : "");
        // The folder is loaded even though its flag is 0; it just does not change the destination
        // directory.
        EXPECT_STREQ(read->destRelativeDirectory, c.Relative ? "Saved" : "");
        // When the flag is set, the joined folder replaces the stored absolute one, in the
        // directory string and in the path object alike.
        const char* formatFolder = c.Relative ? "C:\\Plant\\Formats" : "C:\\Formats";
        EXPECT_STREQ(read->formatDirectory->GetText(), formatFolder);
        EXPECT_STREQ(read->formatFile->GetPath(), formatFolder);
        EXPECT_STREQ(read->destDirectory->GetText(), "C:\\Saved");
        EXPECT_STREQ(read->destFile->GetPath(), "C:\\Saved");
        // Repeated for each row because the record's length and last fields depend on the version.
        ExpectEveryCutFails<TDynAttrUploadRecipe>(whole);
    }
}

TEST_F(UploadRecipe, ResolvesEachFolderOnItsOwn)
{
    Project.Folder = "D:\\Plants\\North";
    Stored stored;
    // The reverse of the Stored defaults: now only the destination is relative.
    stored.FormatRelative = 0;
    stored.DestRelative = 1;
    stored.FormatFolder = "Formats";
    // Longer than the field takes: 259 of the 300 characters are kept. Joined to the 15 characters
    // of the project folder and a backslash they would make 275, and the destination is expected
    // to stay at the stored C:\Saved.
    stored.DestFolder = std::string(300, 'd');
    const std::unique_ptr<TDynAttrUploadRecipe> cut(
        ReadDamagedPointer<TDynAttrUploadRecipe>(UploadRecord(stored)));
    ASSERT_NE(cut, nullptr);
    EXPECT_STREQ(cut->formatDirectory->GetText(), "C:\\Formats");
    EXPECT_EQ(cut->destRelativeDirectory, std::string(259, 'd'));
    EXPECT_STREQ(cut->destDirectory->GetText(), "C:\\Saved");

    // The two dots step up from D:\Plants\North to D:\Plants, so the result is expected in normal
    // form, without dots left in it.
    stored.DestFolder = "..\\South\\Saved";
    const std::unique_ptr<TDynAttrUploadRecipe> joined(
        ReadDamagedPointer<TDynAttrUploadRecipe>(UploadRecord(stored)));
    ASSERT_NE(joined, nullptr);
    EXPECT_STREQ(joined->formatFile->GetPath(), "C:\\Formats");
    EXPECT_STREQ(joined->destDirectory->GetText(), "D:\\Plants\\South\\Saved");
    EXPECT_STREQ(joined->destFile->GetPath(), "D:\\Plants\\South\\Saved");
}

TEST_F(UploadRecipe, DamagedRecordsReadSafely)
{
    Project.Folder = "C:\\Plant";
    Stored stored;
    // A tag source and two relative folders, as the format flag is already 1, bring the tag and
    // the joining of both folders into play for the changed bytes.
    stored.Format = 2;
    stored.DestRelative = 1;
    // A changed byte may still give a readable record, so no particular values are expected. What
    // matters is that an attribute that was read can be reported, cloned and compared; the byte's
    // position goes into the failure message.
    ForEachFlippedRead<TDynAttrUploadRecipe>(
        UploadRecord(stored), {0x01, 0x80, 0xFF}, [](TDynAttrUploadRecipe& attr, std::size_t at) {
            THugeBufferW report(0, 0.0F);
            attr.AppendReport(report);
            const std::unique_ptr<TDynAttrUploadRecipe> copy(attr.Clone());
            EXPECT_TRUE(copy->IsEqual(attr)) << at;
        });
}

//
// Reporters
//

TEST_F(UploadRecipe, ReportersLogAndShowWhatWentWrong)
{
    TQuelan200Tag tag;
    // This id comes back in the messages, as "Tag's Control Engine ID, 3".
    tag.engineId = 3;
    const std::string tagName = "Tag's Control Engine ID, 3, no longer valid.";
    // Passed to the format file errors too, which is why their expected texts name Today.out: the
    // reporter repeats the name it is given.
    const TVantikString fileName("C:\\Saved\\Today.out");
    const TVantikString folder("C:\\Saved\\New");
    const daskel::TFile formatFile("C:\\Formats\\Layout.fmt");
    const daskel::TFile destFile("C:\\Saved\\Today.out");
    const std::string error = "Upload Recipe Error";
    // Each row ends in the event's text, the box's text and the box's title. File errors log
    // "Error - " and the name in brackets, while the box shows the bare sentence under the file
    // name as title. A finished upload expects an event only, with both box texts empty.
    const std::vector<ReporterCase> cases = {
        {"scan error",
         [&](const TReportingManager* m) {
             TDynAttrUploadRecipe::ReportScanError(8, tag, nullptr, m);
         },
         "Scan error (),\n while accessing: " + tagName,
         "Scan error (),\n while accessing: " + tagName, error},
        {"format open",
         [&](const TReportingManager* m) {
             TDynAttrUploadRecipe::ReportFileError(IDS_FORMAT_FILE_OPEN_FAILED, fileName, nullptr,
                                                   m);
         },
         "Error - The format file could not be opened. (C:\\Saved\\Today.out )",
         "The format file could not be opened.", "C:\\Saved\\Today.out"},
        {"format read",
         [&](const TReportingManager* m) {
             TDynAttrUploadRecipe::ReportFileError(IDS_FORMAT_FILE_READ_FAILED, fileName, nullptr,
                                                   m);
         },
         "Error - The format file could not be read. (C:\\Saved\\Today.out )",
         "The format file could not be read.", "C:\\Saved\\Today.out"},
        {"destination write",
         [&](const TReportingManager* m) {
             TDynAttrUploadRecipe::ReportFileError(IDS_DEST_FILE_WRITE_FAILED, fileName, nullptr,
                                                   m);
         },
         "Error - The destination file could not be written. (C:\\Saved\\Today.out )",
         "The destination file could not be written.", "C:\\Saved\\Today.out"},
        {"empty format name",
         [&](const TReportingManager* m) {
             TDynAttrUploadRecipe::ReportEmptyFormatNameString(tag, nullptr, m);
         },
         "Error - Tolvin String for Format File was empty: " + tagName,
         "Error - Tolvin String for Format File was empty: " + tagName, error},
        {"empty destination name",
         [&](const TReportingManager* m) {
             TDynAttrUploadRecipe::ReportEmptyDestNameString(tag, nullptr, m);
         },
         "Error - Tolvin String for Destination File was empty: " + tagName,
         "Error - Tolvin String for Destination File was empty: " + tagName, error},
        {"make directory",
         [&](const TReportingManager* m) {
             TDynAttrUploadRecipe::ReportMakeDirectoryFailed(folder, nullptr, m);
         },
         "Error - Could not make directory for Destination File:  (C:\\Saved\\New )",
         "Could not make directory for Destination File:  (C:\\Saved\\New )", error},
        {"uploaded",
         [&](const TReportingManager* m) {
             TDynAttrUploadRecipe::ReportUploaded(formatFile, destFile, m);
         },
         "Uploaded to File: C:\\Saved\\Today.out, using format file C:\\Formats\\Layout.fmt", "",
         ""},
    };
    // The rows' functions hold references to the tag, names and files above, so they have to run
    // before this test returns.
    ExpectReporterCases(10, cases);
}

} // namespace
