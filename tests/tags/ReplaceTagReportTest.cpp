// The replace failure report: its entries, the box that lists them and the
// file it appends them to, opened in the system's Notepad.

#include "foundation/system/ApplicationName.h"
#include "foundation/system/ProgramLaunch.h"
#include "project/MMIProject.h"
#include "tags/Quelan200Tag.h"
#include "tags/ReplaceTagReport.h"

#include "support/LaunchRecorder.h"
#include "support/MessageBoxRecorder.h"
#include "support/NarrowText.h"
#include "support/TempFiles.h"
#include "tags/ProjectInFolder.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

using namespace testing_support;

namespace {

// Collects replace failures through the report's free functions and checks the entries, the
// message box that lists them and the text file written from them. The project publishes the
// report that Report() and the free functions work on, so each fixture test starts with a new one.
// Outside effects are caught: boxes by MessageBoxRecorder, program starts by the launch hook,
// files by a temporary folder set as the project's folder. A test records failures first, then
// shows or writes the report, then compares. The last two tests use no fixture: one watches the
// report come and go with a project of its own, the other only builds paths.
class ReplaceTagReport : public testing::Test {
  protected:
    ReplaceTagReport()
    {
        // The hook takes the place of the program start. It reads LaunchSucceeds through this at
        // each launch, so a test can still turn it false after construction.
        SetProgramLaunchTestHook([this](const TProgramLaunch& launch) {
            Launches.push_back(launch);
            return LaunchSucceeds;
        });
        // The folder as a user may have typed it, with a trailing backslash.
        Project.Folder = Folder.Path() + "\\";
    }
    // The hook points at this fixture; if it stayed installed, a later launch would write into a
    // destroyed object.
    ~ReplaceTagReport() override { SetProgramLaunchTestHook({}); }

    // Dereferences without a check, which holds in fixture tests because Project lives as long as
    // they do.
    static TReplaceTagReport& Report() { return *GetReplaceTagReport(); }

    // Records a failure of a tag of the name under a window of the name.
    static void AddFailure(const std::string& window, const char* tagName)
    {
        // The tag is gone when this returns while the entries are read later, so an entry has to
        // keep the tag's name, not the tag.
        TQuelan200Tag tag;
        tag.SetName(tagName);
        ReplaceTagReportAdd(TReplaceTagReport::Window, window.c_str(), &tag, nullptr);
    }

    std::string FilePath() const { return Folder.In("ReplaceTagFailures.txt"); }

    TempFolder Folder{"ReplaceTagReport"};
    ProjectInFolder Project;
    std::vector<TProgramLaunch> Launches;
    bool LaunchSucceeds = true;
};

TEST_F(ReplaceTagReport, EachKindHasItsLabel)
{
    // Every label is padded to the same 21 characters, so the names after it line up. Kinds
    // outside 0 to 10, on either side, read as Unknown.
    const std::pair<int, const char*> cases[] = {
        {0, "Window             : "},  {1, "AlarmPoint         : "},  {2, "SuperTrend         : "},
        {3, "Trend              : "},  {4, "Historical Log     : "},  {5, "Recipe             : "},
        {6, "Window Manager     : "},  {7, "Sound Manager      : "},  {8, "Application Manager: "},
        {9, "Snapshot           : "},  {10, "Graphic Object     : "}, {11, "Unknown            : "},
        {-2, "Unknown            : "},
    };
    TQuelan200Tag tag;
    tag.SetName("Speed");
    for (const auto& [kind, label] : cases) {
        // Clearing in each round keeps entry 0 the one just added.
        Report().Clear();
        ReplaceTagReportAdd(kind, "Object", &tag, nullptr);
        ASSERT_EQ(Report().GetEntries().size(), 1u);
        EXPECT_EQ(Report().GetEntries()[0]->KindLabel, label) << kind;
        EXPECT_EQ(Report().GetEntries()[0]->TagName, "Speed");
    }
}

// The object name is taken from the first of three sources that is there: the narrow name given,
// the wide name given, the name set for the walk.
TEST_F(ReplaceTagReport, AddNamesTheObjectGivenElseTheOneBeingWalked)
{
    TQuelan200Tag tag;
    tag.SetName("Speed");
    ReplaceTagReportSetKind(TReplaceTagReport::Trend);
    ReplaceTagReportSetName("Walked");
    ReplaceTagReportAdd(TReplaceTagReport::CurrentKind, "Given", &tag, L"Wide");
    ReplaceTagReportAdd(TReplaceTagReport::CurrentKind, nullptr, &tag, L"Wide");
    ReplaceTagReportAdd(TReplaceTagReport::CurrentKind, nullptr, &tag, nullptr);
    // Kind and name fall back separately: an explicit kind replaces the walk's Trend for this
    // entry, while the name still comes from the walk.
    ReplaceTagReportAdd(TReplaceTagReport::Recipe, nullptr, &tag, nullptr);
    const auto& entries = Report().GetEntries();
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0]->ObjectName, "Given");
    EXPECT_EQ(entries[1]->ObjectName, "Wide");
    EXPECT_EQ(entries[1]->ObjectNameW, L"Wide");
    EXPECT_EQ(entries[2]->ObjectName, "Walked");
    EXPECT_EQ(entries[2]->KindLabel, "Trend              : ");
    EXPECT_EQ(entries[3]->KindLabel, "Recipe             : ");
    EXPECT_EQ(entries[3]->ObjectName, "Walked");
}

// The walked graphic's name carries a one-character prefix: every entry
// leaves it out, and the name walked stays as it was set.
TEST_F(ReplaceTagReport, GraphicEntriesDropThePrefixOfTheWalkedNameEachTimeOnce)
{
    TQuelan200Tag tag;
    tag.SetName("Speed");
    ReplaceTagReportSetKind(TReplaceTagReport::GraphicObject);
    ReplaceTagReportSetName("#Gauge");
    // If an add cut the stored name itself, the second entry would read "auge".
    for (int i = 0; i < 3; ++i)
        ReplaceTagReportAdd(TReplaceTagReport::CurrentKind, nullptr, &tag, nullptr);
    // A name of one character is kept whole, as dropping the prefix would leave no name at all.
    ReplaceTagReportSetName("#");
    ReplaceTagReportAdd(TReplaceTagReport::CurrentKind, nullptr, &tag, nullptr);
    const auto& entries = Report().GetEntries();
    ASSERT_EQ(entries.size(), 4u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(entries[static_cast<std::size_t>(i)]->ObjectName, "Gauge") << i;
    EXPECT_EQ(entries[3]->ObjectName, "#");
}

TEST_F(ReplaceTagReport, ShowListsUpToTenFailuresAndCountsTheRest)
{
    struct Case {
        int Failures;
        int Listed;
        const char* More;
    };
    // Up to ten failures are all listed. From eleven on only nine are, and the tenth line counts
    // the rest: 11 - 9 = 2 and 25 - 9 = 16.
    for (const Case c : {Case{3, 3, ""}, Case{10, 10, ""}, Case{11, 9, "\nplus 2 additional tags"},
                         Case{25, 9, "\nplus 16 additional tags"}}) {
        Report().Clear();
        std::string expected = "Replace failed for the following tags:\n";
        for (int i = 0; i < c.Failures; ++i) {
            const std::string tagName = "Tag" + std::to_string(i);
            AddFailure("Main", tagName.c_str());
            if (i < c.Listed)
                expected += "Window             : Main: " + tagName + "\n";
        }
        // Listed lines end in a newline and the question starts with one, so an empty line parts
        // them. With a rest, the empty line comes before "plus" instead.
        expected += std::string(c.More) + "\nWould you like to view the results in Notepad?";
        MessageBoxRecorder boxes({IDNO});
        ReplaceTagReportShow();
        ASSERT_EQ(boxes.Calls().size(), 1u) << c.Failures;
        EXPECT_EQ(Narrow(boxes.Calls()[0].Text), expected);
        EXPECT_EQ(Narrow(boxes.Calls()[0].Caption), "Replace Tag errors");
        EXPECT_EQ(boxes.Calls()[0].Flags & MB_TYPEMASK, UINT(MB_YESNO));
        EXPECT_EQ(boxes.Calls()[0].Flags & MB_ICONMASK, UINT(MB_ICONQUESTION));
    }
    // Answering No writes and starts nothing; the entries stay for the
    // caller to clear.
    EXPECT_EQ(ReadWholeFile(FilePath()), "");
    EXPECT_TRUE(Launches.empty());
    // These are the 25 of the last case, because each case clears the report first.
    EXPECT_EQ(Report().GetEntries().size(), 25u);
    ReplaceTagReportClear();
    EXPECT_TRUE(Report().GetEntries().empty());
}

TEST_F(ReplaceTagReport, ShowWithoutFailuresShowsNothing)
{
    MessageBoxRecorder boxes;
    ReplaceTagReportShow();
    EXPECT_TRUE(boxes.Calls().empty());
}

TEST_F(ReplaceTagReport, YesAppendsEachRunToTheFileAndOpensItInTheSystemsNotepad)
{
    // One answer for each of the two shows.
    MessageBoxRecorder boxes({IDYES, IDYES});
    AddFailure("Main", "Speed");
    AddFailure("Overview", "Level");
    ReplaceTagReportShow();
    // Clearing empties the entries but not the file. Without it the second show would append Speed
    // and Level again.
    ReplaceTagReportClear();
    AddFailure("Second", "Flow");
    ReplaceTagReportShow();
    EXPECT_EQ(boxes.Calls().size(), 2u);
    EXPECT_EQ(ReadWholeFile(FilePath()),
              "Window             : Main: Speed\r\n"
              "Window             : Overview: Level\r\n"
              "Window             : Second: Flow\r\n");
    ASSERT_EQ(Launches.size(), 2u);
    const std::string file = FilePath();
    const std::wstring path(file.begin(), file.end());
    EXPECT_EQ(Launches[0].Application, SystemNotepad());
    // Both paths stand in quotes, so a folder name with blanks stays one argument.
    EXPECT_EQ(Launches[0].CommandLine, L"\"" + SystemNotepad() + L"\" \"" + path + L"\"");
}

TEST_F(ReplaceTagReport, AFileThatCannotBeOpenedIsNamedInABox)
{
    // The folder does not exist and writing does not create it, so the file cannot be opened.
    Project.Folder = Folder.In("missing") + "\\";
    AddFailure("Main", "Speed");
    MessageBoxRecorder boxes;
    EXPECT_FALSE(ReplaceTagReportWriteFile());
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(Narrow(boxes.Calls()[0].Text), Folder.In("missing") + "\\ReplaceTagFailures.txt");
    EXPECT_EQ(Narrow(boxes.Calls()[0].Caption), "Failed to create file");
    EXPECT_EQ(boxes.Calls()[0].Flags & MB_ICONMASK, UINT(MB_ICONERROR));
    EXPECT_TRUE(Launches.empty());
}

TEST_F(ReplaceTagReport, ANotepadThatDoesNotStartIsReported)
{
    LaunchSucceeds = false;
    AddFailure("Main", "Speed");
    MessageBoxRecorder boxes;
    // The result speaks for the file alone: it is true once the file is written, even if Notepad
    // does not start.
    EXPECT_TRUE(ReplaceTagReportWriteFile());
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(Narrow(boxes.Calls()[0].Text), "Failed to launch Notepad");
    EXPECT_EQ(Narrow(boxes.Calls()[0].Caption), ApplicationName());
    EXPECT_EQ(boxes.Calls()[0].Flags & MB_ICONMASK, UINT(MB_ICONWARNING));
    EXPECT_EQ(ReadWholeFile(FilePath()), "Window             : Main: Speed\r\n");
}

// The project makes its report with itself and withdraws it with itself.
TEST(ReplaceTagReportOwner, IsPublishedByTheProjectWhileItLives)
{
    TQuelan200Tag tag;
    tag.SetName("Speed");
    {
        TMMIProject project;
        ASSERT_NE(GetReplaceTagReport(), nullptr);
        ReplaceTagReportAdd(TReplaceTagReport::Window, "Main", &tag, nullptr);
        EXPECT_EQ(GetReplaceTagReport()->GetEntries().size(), 1u);
    }
    EXPECT_EQ(GetReplaceTagReport(), nullptr);
    // Without a project nothing is recorded or shown.
    MessageBoxRecorder boxes;
    // The free functions take a null report as nothing to do, so callers need no check of their
    // own.
    ReplaceTagReportAdd(TReplaceTagReport::Window, "Main", &tag, nullptr);
    ReplaceTagReportShow();
    EXPECT_FALSE(ReplaceTagReportWriteFile());
    EXPECT_TRUE(boxes.Calls().empty());
}

TEST(ReplaceTagReportPath, IsTheFolderWithoutItsTrailingBackslashAndTheFileName)
{
    const std::pair<const char*, const char*> cases[] = {
        {"C:\\Proj\\", "C:\\Proj\\ReplaceTagFailures.txt"},
        {"C:\\Proj", "C:\\Proj\\ReplaceTagFailures.txt"},
        {"C:\\Proj\\  ", "C:\\Proj\\ReplaceTagFailures.txt"},
        {"C:\\Proj  ", "C:\\Proj  \\ReplaceTagFailures.txt"},
        {"", "\\ReplaceTagFailures.txt"},
    };
    for (const auto& [folder, path] : cases)
        EXPECT_EQ(ReplaceTagReportPath(folder), path) << folder;
}

} // namespace
