// A save's files change together: cut at any step and completed at the next
// open, the folder holds every old file or every new one, never a mix, never
// a missing file, and no temporary file or list.

#include "foundation/system/SaveTransaction.h"

#include "foundation/system/ReplacingFile.h"

#include "support/FailingFileOperations.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <windows.h>

#include <map>
#include <set>
#include <string>

// Commit results by name in the failures' texts.
static void PrintTo(TCommitResult result, std::ostream* os)
{
    *os << (result == TCommitResult::Failed      ? "Failed"
            : result == TCommitResult::Completed ? "Completed"
                                                 : "Unfinished");
}

using testing_support::CutAtEveryStep;
using testing_support::FileFault;
using testing_support::ReadWholeFile;
using testing_support::TempFile;
using testing_support::TempFolder;
using testing_support::WriteWholeFile;

namespace {

using TFiles = std::map<std::string, std::string>;

// The folder holds exactly these files.
void Lay(const TempFolder& folder, const TFiles& files)
{
    folder.Empty();
    for (const auto& [name, content] : files)
        WriteWholeFile(folder.In(name), content);
}

TFiles Contents(const TempFolder& folder)
{
    TFiles files;
    for (const std::string& name : folder.Entries())
        files[name] = ReadWholeFile(folder.In(name));
    return files;
}

constexpr char ListName[] = "save.lst";

// A save of a project: two files rewritten, one made, one removed, and a
// settings file changed by the profile functions.
const TFiles OldFiles = {
    {"a.dat", "a1"}, {"b.dat", "b1"}, {"d.dat", "d1"}, {"e.ini", "[s]\r\nk=1\r\n"}};
const TFiles NewFiles = {
    {"a.dat", "a2 is longer"}, {"b.dat", "b2"}, {"c.dat", "c2"}, {"e.ini", "[s]\r\nk=2\r\n"}};

// The files of the folder but the temporary files a save cut short leaves.
TFiles ContentsButTemporaries(const TempFolder& folder)
{
    TFiles files = Contents(folder);
    std::erase_if(files, [](const auto& file) { return IsTemporaryName(file.first); });
    return files;
}

// The save, stopping at the first step that fails as a save does; the
// error of that step, or of the commit.
TCommitResult Save(const TempFolder& folder, const std::string& copySource, DWORD& error)
{
    TSaveTransaction save(folder.In(ListName));
    const auto steps = [&] {
        if (!save.Write(folder.In("a.dat"), std::string("a2 is longer"))
            || !save.Write(folder.In("b.dat"), {{"b", 1}, {"2", 1}})
            || !save.Copy(copySource, folder.In("c.dat")))
            return TCommitResult::Failed;
        const std::string settings = save.Stage(folder.In("e.ini"));
        if (settings.empty() || WritePrivateProfileStringA("s", "k", "2", settings.c_str()) == 0)
            return TCommitResult::Failed;
        save.Delete(folder.In("d.dat"));
        return save.Commit();
    };
    const TCommitResult committed = steps();
    error = GetLastError();
    return committed;
}

// A failed save changed no file; a commit whose list reached the disk made
// every change, at once when each step could be made (a step that failed
// once is tried again), else once the next open completes it. The next open
// also removes what a failed save left.
TEST(SaveTransaction, FilesAreAllOldOrAllNewWhereverTheSaveIsCut)
{
    const TempFolder folder("SaveCut");
    const TempFile source("c2");
    const FileFault faults[] = {
        {.Error = ERROR_DISK_FULL},
        {.Error = ERROR_ACCESS_DENIED, .Stop = true},
        {.Error = ERROR_SHARING_VIOLATION,
         .Kinds = testing_support::ReplaceStep | testing_support::DeleteStep},
    };
    for (const FileFault& fault : faults) {
        SCOPED_TRACE("error " + std::to_string(fault.Error) + (fault.Stop ? ", stopping" : ""));
        Lay(folder, OldFiles);
        TCommitResult committed = TCommitResult::Failed;
        DWORD error = ERROR_SUCCESS;
        CutAtEveryStep(
            fault, [&] { committed = Save(folder, source.Name(), error); },
            [&](int, bool failed) {
                if (committed == TCommitResult::Completed) {
                    EXPECT_EQ(Contents(folder), NewFiles);
                } else {
                    EXPECT_EQ(error, fault.Error);
                }
                if (committed == TCommitResult::Failed) {
                    EXPECT_EQ(ContentsButTemporaries(folder), OldFiles);
                }
                EXPECT_TRUE(committed == TCommitResult::Completed || failed);
                EXPECT_TRUE(committed != TCommitResult::Unfinished || fault.Stop)
                    << "a step that failed once is made when tried again";
                for (int run = 0; run < 2; ++run) {
                    EXPECT_TRUE(CompleteInterruptedSave(folder.In(ListName)));
                    EXPECT_EQ(Contents(folder),
                              committed == TCommitResult::Failed ? OldFiles : NewFiles);
                }
                Lay(folder, OldFiles);
            });
    }
}

// A commit cut after its list is on the disk: a.dat replaced already, the
// other changes still to do.
void LayStandingList(const TempFolder& folder)
{
    Lay(folder,
        {{"a.dat", "a2 is longer"},
         {"b.dat", "b1"},
         {"b.dat~2a-1.dsktmp", "b2"},
         {"c.dat~2a-2.dsktmp", "c2"},
         {"d.dat", "d1"},
         {"e.ini", "[s]\r\nk=1\r\n"},
         {"e.ini~2a-3.dsktmp", "[s]\r\nk=2\r\n"},
         {ListName,
          "<daskel save list>\r\n"
          "a.dat~2a-0.dsktmp -> a.dat\r\n"
          "b.dat~2a-1.dsktmp -> b.dat\r\n"
          "c.dat~2a-2.dsktmp -> c.dat\r\n"
          "e.ini~2a-3.dsktmp -> e.ini\r\n"
          "d.dat\r\n"
          "<end>\r\n"}});
}

TEST(SaveTransaction, ACompletionCutShortCompletesWhenRunAgain)
{
    const TempFolder folder("SaveRecoveryCut");
    LayStandingList(folder);
    CutAtEveryStep(
        {.Error = ERROR_ACCESS_DENIED, .Stop = true},
        [&] { CompleteInterruptedSave(folder.In(ListName)); },
        [&](int, bool) {
            EXPECT_TRUE(CompleteInterruptedSave(folder.In(ListName)));
            EXPECT_EQ(Contents(folder), NewFiles);
            LayStandingList(folder);
        });
}

TEST(SaveTransaction, TheListNamesFilesInItsFolderSoAMovedFolderCompletes)
{
    const TempFolder first("SaveMovedFrom");
    const TempFolder moved("SaveMovedTo");
    Lay(first, {{"a.dat", "a1"}, {"d.dat", "d1"}});
    {
        testing_support::FailingFileOperations operations(
            {.At = 2, .Kinds = testing_support::ReplaceStep, .Stop = true});
        const testing_support::InstalledFileOperations installed(operations);
        TSaveTransaction save(first.In(ListName));
        ASSERT_TRUE(save.Write(first.In("a.dat"), std::string("a2")));
        save.Delete(first.In("d.dat"));
        EXPECT_EQ(save.Commit(), TCommitResult::Unfinished)
            << "cut at the first replacement after the list";
    }
    EXPECT_THAT(ReadWholeFile(first.In(ListName)),
                testing::MatchesRegex("<daskel save list>\r\n"
                                      "a\\.dat~\\w+-\\w+\\.dsktmp -> a\\.dat\r\n"
                                      "d\\.dat\r\n"
                                      "<end>\r\n"));
    ASSERT_TRUE(RemoveDirectoryA(moved.Path().c_str()));
    ASSERT_TRUE(MoveFileA(first.Path().c_str(), moved.Path().c_str()));
    EXPECT_TRUE(CompleteInterruptedSave(moved.In(ListName)));
    EXPECT_EQ(Contents(moved), (TFiles{{"a.dat", "a2"}}));
}

TEST(SaveTransaction, AMalformedListIsLeftAloneAndNothingDone)
{
    const TempFolder folder("SaveMalformed");
    const struct {
        const char* Name;
        const char* List;
    } cases[] = {
        {"no end", "<daskel save list>\r\na.dat~1-1.dsktmp -> a.dat\r\n"},
        {"no head", "a.dat~1-1.dsktmp -> a.dat\r\n<end>\r\n"},
        {"last line unended", "<daskel save list>\r\na.dat~1-1.dsktmp -> a.dat\r\n<end>"},
        {"empty line", "<daskel save list>\r\n\r\na.dat~1-1.dsktmp -> a.dat\r\n<end>\r\n"},
        {"not the target's temporary",
         "<daskel save list>\r\nb.dat~1-1.dsktmp -> a.dat\r\n<end>\r\n"},
        {"no target", "<daskel save list>\r\na.dat~1-1.dsktmp -> \r\n<end>\r\n"},
        {"empty", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const TFiles laid = {{"a.dat", "a1"},
                             {"a.dat~1-1.dsktmp", "a2"},
                             {"b.dat~1-1.dsktmp", "b2"},
                             {ListName, c.List}};
        Lay(folder, laid);
        EXPECT_FALSE(CompleteInterruptedSave(folder.In(ListName)));
        EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_CORRUPT));
        EXPECT_EQ(Contents(folder), laid);
    }
}

TEST(SaveTransaction, WithoutAListOnlyTheSavesTemporaryFilesGo)
{
    const TempFolder folder("SaveStrays");
    for (const char* name : {"a.dat", "a.dat~1f-2.dsktmp", "save.lst~3-c.dsktmp",
                             "notes~x-1.dsktmp", "b.tmp", "c.dsktmp", "~1-1.dsktmp", "d~1-.dsktmp"})
        folder.AddFile(name);
    EXPECT_TRUE(CompleteInterruptedSave(folder.In(ListName)));
    EXPECT_EQ(folder.Entries(),
              (std::set<std::string>{"a.dat", "notes~x-1.dsktmp", "b.tmp", "c.dsktmp",
                                     "~1-1.dsktmp", "d~1-.dsktmp"}));
}

// A list that an unfinished commit left standing names changes this
// session's next save does not repeat; that save completes them before its
// own.
TEST(SaveTransaction, ACommitCompletesAListLeftStandingFirst)
{
    const TempFolder folder("SaveStanding");
    Lay(folder, {{"a.dat", "a1"}, {"b.dat", "b1"}});
    {
        testing_support::FailingFileOperations operations(
            {.At = 3, .Kinds = testing_support::ReplaceStep, .Stop = true});
        const testing_support::InstalledFileOperations installed(operations);
        TSaveTransaction save(folder.In(ListName));
        ASSERT_TRUE(save.Write(folder.In("a.dat"), std::string("a2")));
        ASSERT_TRUE(save.Write(folder.In("b.dat"), std::string("b2")));
        EXPECT_EQ(save.Commit(), TCommitResult::Unfinished) << "b.dat's replacement fails";
    }
    TSaveTransaction next(folder.In(ListName));
    ASSERT_TRUE(next.Write(folder.In("c.dat"), std::string("c3")));
    EXPECT_EQ(next.Commit(), TCommitResult::Completed);
    EXPECT_EQ(Contents(folder), (TFiles{{"a.dat", "a2"}, {"b.dat", "b2"}, {"c.dat", "c3"}}));
}

TEST(SaveTransaction, AStagedFileStartsFromTheNewestContent)
{
    const TempFolder folder("SaveStage");
    Lay(folder, {{"kept.ini", "on disk"}});
    TSaveTransaction save(folder.In(ListName));
    const std::string kept = save.Stage(folder.In("kept.ini"));
    EXPECT_EQ(ReadWholeFile(kept), "on disk");
    EXPECT_EQ(save.Stage(folder.In("KEPT.INI")), kept) << "one temporary file for a target";
    ASSERT_TRUE(save.Write(folder.In("written.ini"), std::string("written")));
    EXPECT_EQ(ReadWholeFile(save.Stage(folder.In("written.ini"))), "written");
    const std::string made = save.Stage(folder.In("made.ini"));
    ASSERT_FALSE(made.empty());
    EXPECT_EQ(ReadWholeFile(made), "");
    EXPECT_TRUE(save.Stages(folder.In("made.ini")));
    save.Delete(folder.In("made.ini"));
    EXPECT_FALSE(save.Stages(folder.In("made.ini")));
}

// Targets as long as a path may be (259 characters): their temporary files
// and the list are longer, and the settings file is handed out where the
// profile functions take it. The commit puts every change in place; nothing
// is left beside the files, nor, once the transaction goes, the file handed
// out.
TEST(SaveTransaction, TargetsAsLongAsAPathMayBeAreSaved)
{
    const TempFolder folder("SaveLong");
    const std::string name(MAX_PATH - 1 - folder.In("").size() - 4, 'p');
    const std::string data = folder.In(name + ".dat");
    const std::string settings = folder.In(name + ".ini");
    ASSERT_EQ(data.size(), std::size_t(MAX_PATH - 1));
    Lay(folder, {{name + ".dat", "old"}});
    std::string staged;
    {
        TSaveTransaction save(folder.In(name + ".saving"));
        ASSERT_TRUE(save.Write(data, std::string("new")));
        staged = save.Stage(settings);
        ASSERT_FALSE(staged.empty());
        EXPECT_LT(staged.size(), std::size_t(MAX_PATH));
        ASSERT_NE(WritePrivateProfileStringA("s", "k", "2", staged.c_str()), 0);
        EXPECT_EQ(save.Commit(), TCommitResult::Completed);
    }
    EXPECT_EQ(Contents(folder),
              (TFiles{{name + ".dat", "new"}, {name + ".ini", "[s]\r\nk=2\r\n"}}));
    EXPECT_EQ(GetFileAttributesA(staged.c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST(SaveTransaction, AFailedWriteLeavesItsTargetOutOfTheCommit)
{
    const TempFolder folder("SaveFailedWrite");
    Lay(folder, {{"a.dat", "a1"}, {"b.dat", "b1"}});
    TSaveTransaction save(folder.In(ListName));
    ASSERT_TRUE(save.Write(folder.In("a.dat"), std::string("a2")));
    {
        testing_support::FailingFileOperations operations(
            {.At = 1, .Error = ERROR_DISK_FULL, .Kinds = testing_support::WriteStep});
        const testing_support::InstalledFileOperations installed(operations);
        EXPECT_FALSE(save.Write(folder.In("b.dat"), std::string("b2 half written")));
        EXPECT_EQ(GetLastError(), DWORD(ERROR_DISK_FULL));
    }
    EXPECT_FALSE(save.Stages(folder.In("b.dat")));
    EXPECT_EQ(save.Commit(), TCommitResult::Completed);
    EXPECT_EQ(Contents(folder), (TFiles{{"a.dat", "a2"}, {"b.dat", "b1"}}));
}

} // namespace
