// The Launch Application attribute: its record at every file version, copy
// and equality, report, the command line a launch runs, launches of the
// test program, and the reports of failures.

#include "dynattr/AttrReporter.h"
#include "dynattr/DynAttrApplication.h"
#include "foundation/text/HugeBuffer.h"
#include "foundation/text/VantikString.h"
#include "tags/Quelan200Tag.h"
#include "tags/Tag.h"

#include "dynattr/AttrTestBytes.h"
#include "support/BufferText.h"
#include "support/EventRecorder.h"
#include "support/FileVersionFixtures.h"
#include "support/LaunchedPrograms.h"
#include "support/MessageBoxRecorder.h"
#include "support/StreamBytes.h"
#include "support/TempFiles.h"
#include "support/TestProject.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace testing_support;

namespace {

constexpr int LaunchCategory = 12;

Bytes AppTextPointer(const std::string& text, bool byteCount = false)
{
    // The text as a string object behind a pointer. The version table passes byteCount up to A8.5z
    // and leaves it false from A8.6a on, where the length is held in the other form.
    return NewRecord("TVantikString", TextRecordData(text, 16, byteCount));
}

// The base part of an enabled attribute of kind 9 bound to a plain tag;
// files older than the permission lists have no permission word.
Bytes BaseOf(bool withPermissionWord)
{
    return Concat({Word32(1), Word32(9), NewRecord("TTag", {}), Word32(1),
                   withPermissionWord ? Word32(0) : Bytes{}});
}

Bytes ApplicationRecord(const Bytes& base, const Bytes& fields)
{
    return Concat({Prefix, NewRecord("TDynAttrApplication", Concat({base, fields}))});
}

// The record of a new tag behind its pointer tag, as the tag writes it.
Bytes NewTagPointer()
{
    const TQuelan200Tag tag;
    // Writes a real tag through a pointer, so these bytes follow the tag's own writer and need no
    // copy of its layout here. A stream starts with Prefix, which is cut off below because the tag
    // is to stand in the middle of another record.
    const Bytes written =
        Written([&](owl::opstream& os) { os << static_cast<const TQuelan200Tag*>(&tag); });
    return Bytes(written.begin() + static_cast<std::ptrdiff_t>(Prefix.size()), written.end());
}

Bytes WrittenAttr(const TDynAttrApplication& attr)
{
    // Written through a base class pointer; the record must still carry the name and fields of
    // TDynAttrApplication, as ApplicationRecord expects.
    return Written([&](owl::opstream& os) { os << static_cast<const TDynamicAttr*>(&attr); });
}

std::string VantikText(const TVantikString& text)
{
    // A null text counts as empty, because building a std::string from a null pointer is
    // undefined.
    return text.GetText() != nullptr ? text.GetText() : "";
}

// An attribute bound to a plain tag with every setting changed.
std::unique_ptr<TDynAttrApplication> Configured()
{
    // Each value differs from what a new attribute holds, for example launch option 1 against 0
    // and SW_SHOWMAXIMIZED (3) against 5, so a field that is lost in a copy or a record cannot
    // pass by chance.
    auto attr = std::make_unique<TDynAttrApplication>();
    BindPlainTag(*attr);
    attr->commandLine->Assign("run.exe -x", 0);
    attr->workingDirectory->Assign("C:\\Work", 0);
    attr->launchOption = 1;
    attr->showCommand = SW_SHOWMAXIMIZED;
    attr->relativeToProject = 1;
    attr->relativeWorkingDirectory.Assign("Work", 0);
    return attr;
}

class ApplicationStream : public CurrentFileVersionFixture {
  protected:
    static std::unique_ptr<TDynAttrApplication> Read(const Bytes& bytes)
    {
        return ReadDamagedPointer<TDynAttrApplication>(bytes);
    }
};

TEST_F(ApplicationStream, TheRecordAsWritten)
{
    // The command line, working directory and appended tag stand behind pointers, while the
    // relative folder is embedded as a plain Record and so can't be null. The 3 is
    // SW_SHOWMAXIMIZED.
    const auto attr = Configured();
    const Bytes golden = ApplicationRecord(
        BaseOf(true),
        Concat({AppTextPointer("run.exe -x"), AppTextPointer("C:\\Work"), Word32(1), Word32(3),
                NewTagPointer(), Word32(1), Record("TVantikString", TextRecordData("Work"))}));
    EXPECT_EQ(Hex(WrittenAttr(*attr)), Hex(golden));
    const auto read = Read(golden);
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->IsEqual(*attr));
    EXPECT_EQ(VantikText(read->relativeWorkingDirectory), "Work");
    // The process id has no field in the record, so an attribute that was read has no remembered
    // instance.
    EXPECT_EQ(read->GetProcessId(), 0u);
}

// What each file version holds behind the base part, and what the fields
// it lacks become.
TEST_F(ApplicationStream, EachVersionReadsTheFieldsItHolds)
{
    // Each gate adds fields at the end: the working directory at 1.0.9, the launch option at
    // 2.4.2, the show command at 2.4.6, the tag at 2.4.7, and the relative flag with its folder at
    // A8.5o. Fields a version lacks become an empty text, 0, or 5 (SW_SHOW). The flag 7 in the
    // last row shows that the number is kept and not reduced to 1.
    const struct {
        const char* Version;
        Bytes Fields;
        const char* WorkingDirectory;
        int LaunchOption, ShowCommand, RelativeToProject;
        const char* RelativeFolder;
    } cases[] = {
        {"1.0.8", AppTextPointer("run.exe", true), "", 0, 5, 0, ""},
        {"1.0.9", Concat({AppTextPointer("run.exe", true), AppTextPointer("C:\\W", true)}), "C:\\W",
         0, 5, 0, ""},
        {"2.4.1", Concat({AppTextPointer("run.exe", true), AppTextPointer("C:\\W", true)}), "C:\\W",
         0, 5, 0, ""},
        {"2.4.2",
         Concat({AppTextPointer("run.exe", true), AppTextPointer("C:\\W", true), Word32(1)}),
         "C:\\W", 1, 5, 0, ""},
        {"2.4.6",
         Concat({AppTextPointer("run.exe", true), AppTextPointer("C:\\W", true), Word32(1),
                 Word32(2)}),
         "C:\\W", 1, 2, 0, ""},
        {"2.4.7",
         Concat({AppTextPointer("run.exe", true), AppTextPointer("C:\\W", true), Word32(0),
                 Word32(3), NullPointer}),
         "C:\\W", 0, 3, 0, ""},
        {"A8.5n",
         Concat({AppTextPointer("run.exe", true), AppTextPointer("C:\\W", true), Word32(0),
                 Word32(3), NullPointer}),
         "C:\\W", 0, 3, 0, ""},
        // The 8-bit folder of the files before the embedded record.
        {"A8.5o",
         Concat({AppTextPointer("run.exe", true), AppTextPointer("C:\\W", true), Word32(0),
                 Word32(3), NullPointer, Word32(1), AppTextPointer("Rel", true)}),
         "C:\\W", 0, 3, 1, "Rel"},
        {"A8.5z",
         Concat({AppTextPointer("run.exe", true), AppTextPointer("C:\\W", true), Word32(0),
                 Word32(3), NullPointer, Word32(1), NullPointer}),
         "C:\\W", 0, 3, 1, ""},
        {"A8.6a",
         Concat({AppTextPointer("run.exe"), AppTextPointer("C:\\W"), Word32(0), Word32(3),
                 NullPointer, Word32(7), Record("TVantikString", TextRecordData("Rel"))}),
         "C:\\W", 0, 3, 7, "Rel"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Version);
        SetFileVersion(c.Version);
        // Asks about the version just set, so SetFileVersion has to come first. For 2.4.7 the base
        // part gets no permission word, for A8.5n it does.
        const bool permissions = CompareFileVersion("A8.0c") != fvOlder;
        const auto read = Read(ApplicationRecord(BaseOf(permissions), c.Fields));
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->GetKind(), 9);
        EXPECT_EQ(VantikText(*read->commandLine), "run.exe");
        EXPECT_EQ(VantikText(*read->workingDirectory), c.WorkingDirectory);
        EXPECT_EQ(read->launchOption, c.LaunchOption);
        EXPECT_EQ(read->showCommand, c.ShowCommand);
        // Whether the version has no tag field or the field holds a null pointer, the attribute
        // ends up with a default tag, so code that uses appendTag after a read finds one.
        ASSERT_NE(read->appendTag, nullptr);
        EXPECT_TRUE(read->appendTag->IsEqual(TQuelan200Tag()));
        EXPECT_EQ(read->relativeToProject, c.RelativeToProject);
        EXPECT_EQ(VantikText(read->relativeWorkingDirectory), c.RelativeFolder);
    }
}

TEST_F(ApplicationStream, EveryCutRecordFails)
{
    // The record is written while the current version is still set; SetFileVersion comes
    // afterwards. The second record has the older form, with the relative folder behind a pointer,
    // which takes a different path through the reader.
    ExpectEveryCutFails<TDynAttrApplication>(WrittenAttr(*Configured()));
    SetFileVersion("A8.5o");
    ExpectEveryCutFails<TDynAttrApplication>(ApplicationRecord(
        BaseOf(true),
        Concat({AppTextPointer("run.exe", true), AppTextPointer("C:\\W", true), Word32(0),
                Word32(3), NullPointer, Word32(1), AppTextPointer("Rel", true)})));
}

// Texts longer than any buffer the attribute started with are kept whole
// and the fields behind them read in their places; impossible lengths fail
// the read.
TEST_F(ApplicationStream, LongTextsAreKeptAndImpossibleLengthsFail)
{
    const std::string longLine(3000, 'x');
    // The counts 3001 and 301 are the text lengths plus one for the terminator. The show command 2
    // behind the long text is checked as well, since a reader that stopped early would take it
    // from the middle of the x's.
    const auto read = Read(ApplicationRecord(
        BaseOf(true),
        Concat({NewRecord("TVantikString", TextRecordData(longLine, 3001)), AppTextPointer("C:\\W"),
                Word32(1), Word32(2), NullPointer, Word32(1),
                Record("TVantikString", TextRecordData(std::string(300, 'r'), 301))})));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(VantikText(*read->commandLine), longLine);
    EXPECT_EQ(read->showCommand, 2);
    EXPECT_EQ(VantikText(read->relativeWorkingDirectory), std::string(300, 'r'));

    // Just two characters follow these counts. The second is -1 when taken as a signed 32-bit
    // number, so both a huge size and a negative one have to end in a failed read, not in an
    // allocation or a copy of that length.
    for (const std::uint32_t count : {0x7FFFFFF0u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(count);
        EXPECT_EQ(Read(ApplicationRecord(
                      BaseOf(true),
                      Concat({NewRecord("TVantikString", Concat({Word32(count), {'a', 0}}))}))),
                  nullptr);
    }
}

// A null string or tag pointer reads as a new empty one.
TEST_F(ApplicationStream, NullPartsReadAsNewEmptyOnes)
{
    // The numbers 0, 5 and 0 in the record are the values of a new attribute, so the result can be
    // compared with one built by the default constructor. The relative folder is embedded and
    // therefore written as an empty string, not as a null pointer.
    const auto read =
        Read(ApplicationRecord(BaseOf(true),
                               Concat({NullPointer, NullPointer, Word32(0), Word32(5), NullPointer,
                                       Word32(0), Record("TVantikString", TextRecordData(""))})));
    ASSERT_NE(read, nullptr);
    auto expected = std::make_unique<TDynAttrApplication>();
    // The base part of the record holds a plain tag, so the expected attribute needs one too.
    BindPlainTag(*expected);
    EXPECT_TRUE(read->IsEqual(*expected));
}

//
// Copy and equality
//

TEST(DynAttrApplication, CopiesEqualAndEachSettingCounts)
{
    const auto attr = Configured();
    const std::unique_ptr<TDynAttrApplication> copy(attr->Clone());
    EXPECT_TRUE(copy->IsEqual(*attr));
    EXPECT_EQ(VantikText(copy->relativeWorkingDirectory), "Work");

    using Change = void (*)(TDynAttrApplication&);
    // One entry for each setting that IsEqual has to look at, each with a value other than the one
    // Configured gives. A new setting needs an entry here as well as in Configured.
    const Change changes[] = {
        [](TDynAttrApplication& a) { a.commandLine->Assign("other.exe", 0); },
        [](TDynAttrApplication& a) { a.workingDirectory->Assign("C:\\Else", 0); },
        [](TDynAttrApplication& a) { a.launchOption = 0; },
        [](TDynAttrApplication& a) { a.showCommand = SW_SHOWMINIMIZED; },
        [](TDynAttrApplication& a) { a.appendTag->SetName("Text"); },
        [](TDynAttrApplication& a) { a.relativeToProject = 0; },
        [](TDynAttrApplication& a) { a.relativeWorkingDirectory.Assign("Elsewhere", 0); },
        [](TDynAttrApplication& a) { a.Disable(); },
    };
    for (std::size_t i = 0; i < std::size(changes); ++i) {
        // The index names the entry in a failure: 4, for example, is the appended tag.
        SCOPED_TRACE(i);
        // A new clone for each round, so the changes don't add up and a difference can come from
        // the current entry alone.
        const std::unique_ptr<TDynAttrApplication> changed(attr->Clone());
        changes[i](*changed);
        EXPECT_FALSE(changed->IsEqual(*attr));
    }
}

// An empty relative folder of the source leaves the target's; a null
// source changes nothing.
TEST(DynAttrApplication, CopyKeepsTheRelativeFolderForAnEmptyOne)
{
    const auto target = Configured();
    // Has no relative folder, and its relative flag is 0.
    TDynAttrApplication source;
    source.commandLine->Assign("b.exe", 0);
    EXPECT_TRUE(target->AssignFrom(&source));
    EXPECT_EQ(VantikText(*target->commandLine), "b.exe");
    // The flag is copied even though the folder is not, so the target keeps a folder name that it
    // no longer marks as relative to the project.
    EXPECT_EQ(target->relativeToProject, 0);
    EXPECT_EQ(VantikText(target->relativeWorkingDirectory), "Work");

    EXPECT_FALSE(target->AssignFrom(nullptr));
    EXPECT_EQ(VantikText(*target->commandLine), "b.exe");
}

//
// Report
//

TEST(DynAttrApplication, ReportsAsWritten)
{
    // Launch options 1 and 7 both report a single instance and 0 reports multiple ones. SW_SHOW
    // and SW_SHOWNORMAL are different numbers but share the text Normal.
    const struct {
        int LaunchOption, ShowCommand;
        const wchar_t* Launch;
        const wchar_t* Show;
    } cases[] = {
        {1, SW_SHOWMAXIMIZED, L"Single Instance", L"Maximized"},
        {7, SW_SHOWMINIMIZED, L"Single Instance", L"Minimized"},
        {0, SW_SHOW, L"Multiple Instance", L"Normal"},
        {0, SW_SHOWNORMAL, L"Multiple Instance", L"Normal"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ShowCommand);
        const auto attr = Configured();
        attr->launchOption = c.LaunchOption;
        attr->showCommand = c.ShowCommand;
        THugeBufferW report(0, 0.0F);
        attr->AppendReport(report);
        // The relative flag and folder are set by Configured but have no line in the report. The
        // line for the appended tag is blank, as that tag is left as constructed.
        EXPECT_EQ(TextOf(report),
                  std::wstring(L"Launch Application:\r\n"
                               L"  WorkingDirectory            : C:\\Work\r\n"
                               L"  Command Line                : run.exe -x\r\n"
                               L"  Tolvin String               : \r\n"
                               L"  Launch Options              : ")
                      + c.Launch + L"\r\n  Show Options                : " + c.Show + L"\r\n");
    }
}

//
// The command line a launch runs
//

TEST(LaunchCommandLine, QuotesTheProgramAndTheAppendedArgument)
{
    // The program is quoted and its arguments stay as stored. It ends at an executable extension
    // in either case, else at a blank, as in the notepad row. An empty appended text adds no
    // argument. Backslashes at the end of the appended text are doubled, because before a closing
    // quote Windows programs read two as one: one becomes two, and two become four. Undoubled, the
    // last one would escape the quote.
    const struct {
        const char* Stored;
        const char* Appended;
        const char* Expected;
    } cases[] = {
        {"C:\\Program Files\\App\\app.exe -x", nullptr, "\"C:\\Program Files\\App\\app.exe\" -x"},
        {"C:\\Program Files\\App\\APP.EXE", "", "\"C:\\Program Files\\App\\APP.EXE\""},
        {"  \"C:\\Program Files\\a.exe\" -y", "v 1", "\"C:\\Program Files\\a.exe\" -y \"v 1\""},
        {"tool.cmd a b", "x", "\"tool.cmd\" a b \"x\""},
        {"notepad readme.txt", nullptr, "\"notepad\" readme.txt"},
        {"run.exe", "C:\\Data Files\\", "\"run.exe\" \"C:\\Data Files\\\\\""},
        {"run.exe", "end\\\\", "\"run.exe\" \"end\\\\\\\\\""},
        {"", nullptr, "\"\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Stored);
        std::string line;
        ASSERT_TRUE(LaunchCommandLine(c.Stored, c.Appended, line));
        EXPECT_EQ(line, c.Expected);
    }
}

TEST(LaunchCommandLine, RefusesQuotesAndControlCharactersInTheAppendedText)
{
    // A quote would end the quoted argument early. The last two strings are the control characters
    // 0x7F and 0x1B, so the rule covers DEL as well as the codes below a blank.
    for (const char* appended : {"a\"b", "\" & calc", "line\nnext", "tab\there", "\x7F", "\x1B"}) {
        SCOPED_TRACE(appended);
        // Preset, so the test sees that a refusal leaves the caller's string alone instead of
        // handing back half a line.
        std::string line = "unchanged";
        EXPECT_FALSE(LaunchCommandLine("run.exe", appended, line));
        EXPECT_EQ(line, "unchanged");
    }
}

// Without an executable extension the longest part that names a file is
// the program, so a folder name with a blank is never cut at the blank.
TEST(LaunchCommandLine, TakesTheLongestPartNamingAFile)
{
    // The folder's own name has a blank too, so the path can be cut in more than one wrong place.
    TempFolder folder("launch line");
    folder.AddFolder("my tools");
    folder.AddFile("my tools\\run");
    // Windows, given the unquoted path, would try the part before the blank in "my tools" with
    // .exe added, and so find this file. Quoting the whole path keeps it from being chosen.
    folder.AddFile("my.exe");
    const std::string program = folder.In("my tools\\run");
    std::string line;
    ASSERT_TRUE(LaunchCommandLine((program + " -a b").c_str(), nullptr, line));
    EXPECT_EQ(line, "\"" + program + "\" -a b");
}

//
// Launch
//

class ApplicationLaunch : public testing::Test {
  protected:
    // The blank in the folder name puts one into each report path, so the appended text has to
    // arrive as a single argument.
    ApplicationLaunch() : Output("launch output") {}

    TempFolder Output;
};

// The target's path has a blank and a copy of the target stands where the
// path's first word leads; the launch starts the target, with the stored
// argument and the appended text as one argument each.
TEST_F(ApplicationLaunch, StartsTheProgramWhosePathHasABlank)
{
    const std::string report = Output.In("arguments of run.txt");
    TDynAttrApplication attr;
    // The stored line has an unquoted path with a blank, followed by one argument; Launch has to
    // find where the program ends.
    attr.commandLine->Assign((LaunchTargetPath() + " first").c_str(), 0);
    unsigned long error = 0;
    ASSERT_TRUE(attr.Launch(error, report.c_str())) << error;
    // The launch option is left at its default, multiple instances, so a launch that succeeds
    // still remembers neither an id nor a handle.
    EXPECT_EQ(attr.GetProcessId(), 0u);
    EXPECT_EQ(attr.GetProcessHandle(), nullptr);
    // The target runs on its own, so its report has to be waited for. It goes to the path passed
    // as the appended text, which links this launch to this file.
    const std::vector<std::string> lines = WaitForTargetReport(report);
    ASSERT_EQ(lines.size(), 4u);
    // Windows paths ignore case, so the two spellings of the target may differ in it. The
    // invariant locale keeps the result the same on machines with other language settings.
    EXPECT_EQ(CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, lines[0].c_str(), -1,
                             LaunchTargetPath().c_str(), -1),
              CSTR_EQUAL)
        << lines[0] << " started, the decoy is " << LaunchDecoyPath();
    EXPECT_EQ(lines[1], "first");
    // The report path contains blanks; arriving whole shows that the quoting held.
    EXPECT_EQ(lines[2], report);
}

// A single instance is remembered while it runs.
TEST_F(ApplicationLaunch, ASingleInstanceIsRemembered)
{
    const std::string report = Output.In("single.txt");
    TDynAttrApplication attr;
    attr.commandLine->Assign(LaunchTargetPath().c_str(), 0);
    // With option 1 the launch keeps the process id and handle, which IsInstanceRunning needs.
    attr.launchOption = 1;
    unsigned long error = 0;
    ASSERT_TRUE(attr.Launch(error, report.c_str())) << error;
    // Made as soon as the id is known and ahead of the ASSERTs below, which can leave the test
    // while the target still runs.
    const ProcessEnder ender(attr.GetProcessId());
    EXPECT_NE(attr.GetProcessId(), 0u);
    ASSERT_NE(attr.GetProcessHandle(), nullptr);
    ASSERT_FALSE(WaitForTargetReport(report).empty());
    // The target ends by itself some time after its report, so this polls every 20 ms for at most
    // 10 seconds, 500 rounds, instead of expecting the end at once.
    for (int waited = 0; waited < 10000 && attr.IsInstanceRunning(); waited += 20)
        Sleep(20);
    EXPECT_FALSE(attr.IsInstanceRunning());

    const std::unique_ptr<TDynAttrApplication> copy(attr.Clone());
    // A clone carries the remembered instance along. Both attributes then hold the same handle
    // value, not a duplicate, so closing it for one would affect the other.
    EXPECT_EQ(copy->GetProcessId(), attr.GetProcessId());
    EXPECT_EQ(copy->GetProcessHandle(), attr.GetProcessHandle());
}

TEST_F(ApplicationLaunch, FailuresGiveTheSystemCode)
{
    const struct {
        std::string CommandLine;
        const char* Appended;
        // Set where the launch must fail with some error but the number is not fixed.
        bool AnyCode;
        unsigned long Code;
    } cases[] = {
        {Output.In("missing.exe"), nullptr, false, ERROR_FILE_NOT_FOUND},
        {LaunchTargetPath(), "a\"b", false, ERROR_INVALID_PARAMETER},
        {LaunchTargetPath() + " " + std::string(40000, 'x'), nullptr, true, 0},
    };
    for (const auto& c : cases) {
        // Cut to 80 characters, since one of the lines is over 40000 long.
        SCOPED_TRACE(c.CommandLine.substr(0, 80));
        TDynAttrApplication attr;
        // A single instance would be remembered on success, so the zero id checked below says
        // something about the failure.
        attr.launchOption = 1;
        attr.commandLine->Assign(c.CommandLine.c_str(), 0);
        unsigned long error = 0;
        EXPECT_FALSE(attr.Launch(error, c.Appended));
        if (c.AnyCode)
            EXPECT_NE(error, 0u);
        else
            EXPECT_EQ(error, c.Code);
        EXPECT_EQ(attr.GetProcessId(), 0u);
    }
}

//
// Reports of failures
//

class PumpsManager : public TReportingManager {
  public:
    // This name has to turn up as the first text of the event.
    const wchar_t* GetManagerName() const override { return L"Pumps"; }
};

std::unique_ptr<TDynAttrApplication> BoundToNamedTag()
{
    auto attr = std::make_unique<TDynAttrApplication>();
    // A named tag, because the reports end with the tag's name, and of the type that ReportTagName
    // takes.
    auto* tag = new TQuelan200Tag;
    tag->SetName("Level");
    attr->SetTag(tag);
    return attr;
}

TEST(DynAttrApplicationReports, LaunchErrorsByCode)
{
    const auto attr = BoundToNamedTag();
    // The cast holds because BoundToNamedTag has just set a TQuelan200Tag.
    const std::string tagName = ReportTagName(*static_cast<const TQuelan200Tag*>(attr->GetTag()));
    // 0x20000000 has bit 29 set, which Windows keeps free for codes of applications, so it can't
    // collide with a system error. The last row is the largest 32-bit number and must be printed
    // unsigned, not as -1.
    const struct {
        unsigned long Code;
        const char* Prefix;
        const wchar_t* BoxText;
    } cases[] = {
        {2, "File Not Found: ", L"The program file could not be found."},
        {3, "Path Not Found: ", L"The path of the program could not be found."},
        {0x20000000, "Working Directory Invalid: ", L"The working directory could not be used."},
        {5, "Error #5 : ", L"The program could not be started (error 5)."},
        {4294967295u,
         "Error #4294967295 : ", L"The program could not be started (error 4294967295)."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Code);
        // New recorders for each code, so the counts of one event and one box hold for this round
        // alone.
        EventRecorder events;
        MessageBoxRecorder boxes;
        attr->ReportLaunchError(nullptr, "C:\\x.exe", c.Code, nullptr);
        ASSERT_EQ(events.Events.size(), 1u);
        const RecordedEvent& event = events.Events[0];
        EXPECT_EQ(event.Category, LaunchCategory);
        EXPECT_EQ(event.Code, 0);
        EXPECT_EQ(event.Value, 0);
        EXPECT_EQ(event.Text1, L"");
        const std::string message = std::string(c.Prefix) + "C:\\x.exe" + tagName;
        // Widened character by character, which is enough because the path and the tag name are
        // plain ASCII.
        EXPECT_EQ(event.Text2, std::wstring(message.begin(), message.end()));
        ASSERT_EQ(boxes.Calls().size(), 1u);
        EXPECT_EQ(boxes.Calls()[0].Text, c.BoxText);
        // The box names the program in its caption and the reason in its text, while the event
        // puts both, with the tag, into one line.
        EXPECT_EQ(boxes.Calls()[0].Caption, L"C:\\x.exe");
        EXPECT_NE(boxes.Calls()[0].Flags & MB_ICONEXCLAMATION, 0u);
    }
}

// A manager's launch posts under its name and shows no box; without an
// event manager the box is still shown.
TEST(DynAttrApplicationReports, ManagerNameAndMissingEventManager)
{
    const auto attr = BoundToNamedTag();
    const PumpsManager manager;
    {
        // The recorder lives in this block alone. Once it is gone the call after the block runs
        // without an event manager, so these braces must stay.
        EventRecorder events;
        MessageBoxRecorder boxes;
        attr->ReportLaunchError(nullptr, "C:\\x.exe", 5, &manager);
        ASSERT_EQ(events.Events.size(), 1u);
        EXPECT_EQ(events.Events[0].Text1, L"Pumps");
        // rfind with position 0 tests for a prefix; the tag name that follows is left out of this
        // check.
        EXPECT_EQ(events.Events[0].Text2.rfind(L"Error #5 : C:\\x.exe", 0), 0u);
        EXPECT_TRUE(boxes.Calls().empty());
    }
    MessageBoxRecorder boxes;
    attr->ReportLaunchError(nullptr, "C:\\x.exe", 5, nullptr);
    EXPECT_EQ(boxes.Calls().size(), 1u);
}

class ScanErrorTexts : public testing_support::TestProject {
  public:
    ScanErrorTexts() : TestProject(Detached) {}

    // Knows code 7 alone, so the text Timeout proves that the code was passed on to the project.
    const char* ScanErrorText(int code) const override { return code == 7 ? "Timeout" : "?"; }
};

TEST(DynAttrApplicationReports, ScanErrorNamesTheTextAndTheTag)
{
    const auto attr = BoundToNamedTag();
    // Named differently from the attribute's own tag, Level, so the message has to name the tag
    // passed in and not the bound one.
    TQuelan200Tag tag;
    tag.SetName("Text");
    const std::string tagName = ReportTagName(tag);
    const ScanErrorTexts texts;
    const struct {
        const TProjectContext* Texts;
        std::string Message;
    } cases[] = {
        {&texts, "Scan error - [Timeout ]\n while accessing: " + tagName},
        {nullptr, "Scan error - [ ]\n while accessing: " + tagName},
    };
    for (const auto& c : cases) {
        EventRecorder events;
        MessageBoxRecorder boxes;
        // Code 7 is the one that ScanErrorTexts translates.
        attr->ReportScanError(7, tag, nullptr, c.Texts, nullptr);
        ASSERT_EQ(events.Events.size(), 1u);
        EXPECT_EQ(events.Events[0].Category, LaunchCategory);
        const std::wstring message(c.Message.begin(), c.Message.end());
        EXPECT_EQ(events.Events[0].Text2, message);
        ASSERT_EQ(boxes.Calls().size(), 1u);
        EXPECT_EQ(boxes.Calls()[0].Text, message);
        // A fixed caption, unlike a launch error, whose box carries the path of the program.
        EXPECT_EQ(boxes.Calls()[0].Caption, L"Launch Application Error");
    }
}

} // namespace
