// A file written under a temporary name takes the path's place only when
// committed; otherwise the old file stays and the temporary file goes. Every
// step goes through the file-operation layer, and a step that fails leaves
// the old file byte for byte, no temporary file, and the step's error.

#include "foundation/system/File.h"
#include "foundation/system/FileOperations.h"
#include "foundation/system/ReplacingFile.h"

#include "support/FailingFileOperations.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <set>
#include <string>

using testing_support::CutAtEveryStep;
using testing_support::FileFault;
using testing_support::ReadWholeFile;
using testing_support::TempFolder;
using testing_support::WriteWholeFile;

namespace {

TEST(ReplacingFile, CommitPutsTheNewFileInThePathsPlace)
{
    const TempFolder folder("ReplacingCommit");
    const std::string path = folder.In("picture.bin");
    WriteWholeFile(path, "old");
    {
        // The inner block ends the object's life before the last checks, so they see the folder as
        // the destructor leaves it.
        TReplacingFile target(path.c_str());
        ASSERT_NE(target.Handle(), INVALID_HANDLE_VALUE);
        const std::set<std::string> entries = folder.Entries();
        ASSERT_EQ(entries.size(), 2u) << "the temporary file sits beside the path";
        // The set is sorted, and a temporary's name is a leading part of the target's name
        // followed by '~'. That character sorts after letters and the dot, so the temporary is the
        // last of the two entries.
        EXPECT_TRUE(IsTemporaryFor(folder.In(*entries.rbegin()), path)) << *entries.rbegin();
        ASSERT_TRUE(FileOperations().Write(target.Handle(), "new", 3));
        EXPECT_EQ(ReadWholeFile(path), "old") << "nothing changes before the commit";
        EXPECT_TRUE(target.Commit());
    }
    EXPECT_EQ(ReadWholeFile(path), "new");
    EXPECT_EQ(folder.Entries(), std::set<std::string>{"picture.bin"});
}

TEST(ReplacingFile, WithoutACommitTheOldFileStaysAndTheTemporaryGoes)
{
    const TempFolder folder("ReplacingAbandon");
    const std::string path = folder.In("picture.bin");
    WriteWholeFile(path, "old");
    {
        // Leaving the block without a Commit is what abandons the new file; the half-written
        // content must go with it.
        TReplacingFile target(path.c_str());
        ASSERT_TRUE(FileOperations().Write(target.Handle(), "half", 4));
    }
    EXPECT_EQ(ReadWholeFile(path), "old");
    EXPECT_EQ(folder.Entries(), std::set<std::string>{"picture.bin"});
}

// The temporary file is named after its target but short, so that a target
// whose name is as long as a name may be (255 characters) is replaced as
// any other: a temporary named after the whole target could not be made
// from 236 characters on.
TEST(ReplacingFile, ATargetOfAnyNameLengthIsReplaced)
{
    const TempFolder folder("ReplacingNames");
    // The three lengths are a very short name, the first length named above as too long for a
    // whole-name temporary, and the longest allowed. Four characters go to ".dat", so length 5
    // gives "n.dat".
    for (const std::size_t length : {std::size_t(5), std::size_t(236), LongestFileName}) {
        SCOPED_TRACE(length);
        const std::string name = std::string(length - 4, 'n') + ".dat";
        const std::string path = folder.In(name);
        std::string temporary;
        // Returns an open handle and stores the full path in the second argument. The handle is
        // closed here before the file is deleted by its name.
        const HANDLE file = CreateTemporaryFor(path, temporary);
        ASSERT_NE(file, INVALID_HANDLE_VALUE) << GetLastError();
        CloseHandle(file);
        // In("") is the folder's path with its separator, so cutting off that many characters
        // leaves the bare name. Joining it to the folder again must give the same path, which
        // proves that the temporary lies there.
        const std::string temporaryName = temporary.substr(folder.In("").size());
        EXPECT_EQ(temporary, folder.In(temporaryName)) << "beside the target";
        // The 25 characters behind the stem are '~', '-' and ".dsktmp", 9 together, and up to 16
        // for the two parts around the '-'.
        EXPECT_LE(temporaryName.size(), TemporaryStemLength + 25) << temporaryName;
        EXPECT_TRUE(IsTemporaryName(temporaryName)) << temporaryName;
        EXPECT_TRUE(IsTemporaryFor(temporary, path)) << temporaryName;
        EXPECT_TRUE(FileOperations().Delete(temporary.c_str()));
        // The first pass makes the file where there is none, the second replaces it.
        for (const char* content : {"old", "new"}) {
            const std::string text = content;
            EXPECT_TRUE(ReplaceFileContents(path.c_str(), {{text.data(), DWORD(text.size())}}))
                << GetLastError();
        }
        std::string bytes;
        EXPECT_TRUE(ReadFileBytes(path.c_str(), bytes));
        EXPECT_EQ(bytes, "new");
        EXPECT_EQ(folder.Entries(), std::set<std::string>{name});
        // The next length starts from an empty folder, as its check of the entries expects a
        // single name.
        folder.Empty();
    }
}

// A temporary is one of its target's when it lies in the target's folder and
// its stem starts the target's name; the names of earlier versions, whose
// stem is the whole name, count too.
TEST(ReplacingFile, TemporariesAreToldApartByFolderAndStem)
{
    const std::string target = "C:\\p\\Plant line 1 boiler house and its feed pumps.UUI";
    // Case does not count, so "c:\P\PLANT" belongs to the target. Refused are another folder or a
    // subfolder, a stem that differs in one letter ("Plank"), an empty stem, a missing part behind
    // the '-', and a stem longer than the target's name.
    const struct {
        const char* Temporary;
        bool Its;
    } cases[] = {
        {"C:\\p\\Plant line 1 boiler house and its feed pumps.UUI~1a-2.dsktmp", true},
        {"C:\\p\\Plant line 1 boiler house and~1a-2.dsktmp", true},
        {"c:\\P\\PLANT~1a-2.dsktmp", true},
        {"C:\\q\\Plant~1a-2.dsktmp", false},
        {"C:\\p\\sub\\Plant~1a-2.dsktmp", false},
        {"C:\\p\\Plank~1a-2.dsktmp", false},
        {"C:\\p\\~1a-2.dsktmp", false},
        {"C:\\p\\Plant~1a-.dsktmp", false},
        {"C:\\p\\Plant line 1 boiler house and its feed pumps.UUIx~1a-2.dsktmp", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsTemporaryFor(c.Temporary, target), c.Its) << c.Temporary;
}

TEST(ReplacingFile, NoTemporaryInAMissingFolderAndNoCommit)
{
    const TempFolder folder("ReplacingMissing");
    // A constructor cannot return a failure, so it shows in the invalid handle and the last error.
    // The error is checked before the calls below, which could set another.
    TReplacingFile target(folder.In("absent\\picture.bin").c_str());
    EXPECT_EQ(target.Handle(), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_PATH_NOT_FOUND));
    EXPECT_TRUE(target.HandOver().empty());
    EXPECT_FALSE(target.Commit());
    EXPECT_TRUE(folder.Entries().empty());
}

// The two ways of filling the new file: blocks through the layer, and a
// writer that makes the file by its name.
const struct {
    const char* Name;
    // Returns whether the file was replaced. On failure the last error must still be that of the
    // failed step, because the test reads it straight after the call.
    std::function<bool(const std::string& path, const std::string& text)> Replace;
} Writers[] = {
    {"blocks",
     [](const std::string& path, const std::string& text) {
         // Two blocks give the fault more than one write to strike; the 31 characters used below
         // split into 15 and 16. Both halves are named variables because the blocks only point at
         // their characters.
         const std::string half = text.substr(0, text.size() / 2);
         const std::string rest = text.substr(half.size());
         return ReplaceFileContents(
             path.c_str(), {{half.data(), DWORD(half.size())}, {rest.data(), DWORD(rest.size())}});
     }},
    {"handed over",
     [](const std::string& path, const std::string& text) {
         TReplacingFile target(path.c_str());
         // HandOver gives the temporary's name for a writer that opens the file itself, or an
         // empty string when there is no temporary. Commit afterwards puts that file in place.
         const std::string temporary = target.HandOver();
         if (temporary.empty())
             return false;
         WriteWholeFile(temporary, text);
         return target.Commit();
     }},
};

TEST(ReplacingFile, AFailedStepLeavesTheOldFileAndItsError)
{
    const TempFolder folder("ReplacingCut");
    const std::string path = folder.In("window.bin");
    // Old and new content differ in every respect, 3000 characters against 31, so a partly
    // replaced file cannot pass for either.
    const std::string old(3000, 'o');
    const std::string fresh = "a new content of another length";
    const FileFault faults[] = {
        {.Error = ERROR_DISK_FULL},
        {.Error = ERROR_SHARING_VIOLATION},
        {.Error = ERROR_ACCESS_DENIED, .Kinds = testing_support::ReplaceStep},
    };
    for (const auto& writer : Writers) {
        for (const FileFault& fault : faults) {
            SCOPED_TRACE(std::string(writer.Name) + ", error " + std::to_string(fault.Error));
            WriteWholeFile(path, old);
            bool replaced = false;
            DWORD error = ERROR_SUCCESS;
            const int steps = CutAtEveryStep(
                fault,
                [&] {
                    replaced = writer.Replace(path, fresh);
                    // Taken at once, before the file calls of the checks can change the last
                    // error.
                    error = GetLastError();
                },
                [&](int, bool failed) {
                    EXPECT_EQ(folder.Entries(), std::set<std::string>{"window.bin"});
                    // Holds in both directions: a failed step may not be reported as success, nor
                    // a clean run as failure.
                    EXPECT_EQ(replaced, !failed);
                    if (failed) {
                        EXPECT_EQ(error, fault.Error);
                        EXPECT_EQ(ReadWholeFile(path), old);
                    } else {
                        EXPECT_EQ(ReadWholeFile(path), fresh);
                    }
                    // Each cut must start from the old file, also after a run that replaced it.
                    WriteWholeFile(path, old);
                });
            // Without a step to fail, the checks above would prove nothing about failures.
            EXPECT_GT(steps, 0);
        }
    }
}

TEST(AppendedFile, AFailedStepKeepsTheEarlierContentInFrontAndTheError)
{
    const TempFolder folder("AppendCut");
    const std::string path = folder.In("report.txt");
    WriteWholeFile(path, "earlier\r\n");
    bool appended = false;
    DWORD error = ERROR_SUCCESS;
    CutAtEveryStep(
        {.Error = ERROR_DISK_FULL},
        [&] {
            // Appending works on the file itself, so a failure can leave part of the new text
            // behind the old. The test therefore asks only that the earlier content still stands
            // in front.
            appended = AppendFileContents(path.c_str(), {{"later", 5}, {"\r\n", 2}});
            error = GetLastError();
        },
        [&](int, bool failed) {
            EXPECT_EQ(appended, !failed);
            EXPECT_EQ(folder.Entries(), std::set<std::string>{"report.txt"});
            if (failed) {
                EXPECT_EQ(error, DWORD(ERROR_DISK_FULL));
                // rfind with position 0 looks only at the start, so a result of 0 means that the
                // file begins with the earlier line.
                EXPECT_EQ(ReadWholeFile(path).rfind("earlier\r\n", 0), 0u);
            } else {
                EXPECT_EQ(ReadWholeFile(path), "earlier\r\nlater\r\n");
            }
            WriteWholeFile(path, "earlier\r\n");
        });
}

TEST(FileOperations, AMissingFileCountsAsDeleted)
{
    const TempFolder folder("OperationsDelete");
    folder.AddFile("present.txt");
    // The last two names are missing in different ways, the file itself and the folder it would be
    // in; both count as deleted.
    for (const char* name : {"present.txt", "absent.txt", "absent\\inner.txt"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(FileOperations().Delete(folder.In(name).c_str()));
    }
    EXPECT_TRUE(folder.Entries().empty());
    folder.AddFolder("folder");
    // A folder is not a missing file, so Delete refuses it and the folder's presence is reported
    // as an error.
    EXPECT_FALSE(FileOperations().Delete(folder.In("folder").c_str()));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_ACCESS_DENIED));
}

// A folder that is already there counts as made; a file in its place, or a
// parent that is missing, does not.
TEST(FileOperations, AFolderIsMadeOrFoundButNeverAFileInItsPlace)
{
    const TempFolder folder("OperationsFolder");
    folder.AddFile("file");
    EXPECT_TRUE(FileOperations().CreateFolder(folder.In("made").c_str()));
    EXPECT_TRUE(DirectoryExists(folder.In("made").c_str()));
    // The same folder again, now with a trailing backslash: it is found, not made, and still
    // counts as success.
    EXPECT_TRUE(FileOperations().CreateFolder(folder.In("made\\").c_str()));
    EXPECT_FALSE(FileOperations().CreateFolder(folder.In("file").c_str()));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_ALREADY_EXISTS));
    // Only the last folder of a path is made, so a missing parent is an error.
    EXPECT_FALSE(FileOperations().CreateFolder(folder.In("missing\\inner").c_str()));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_PATH_NOT_FOUND));
}

} // namespace
