// A file written under a temporary name takes the path's place only when
// committed; otherwise the old file stays and the temporary file goes.

#include "foundation/system/ReplacingFile.h"

#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <set>
#include <string>

using testing_support::ReadWholeFile;
using testing_support::TempFolder;

namespace {

void WriteText(const std::string& path, const std::string& text)
{
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD put = 0;
    WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &put, nullptr);
    CloseHandle(file);
    ASSERT_EQ(put, text.size());
}

TEST(ReplacingFile, CommitPutsTheNewFileInThePathsPlace)
{
    const TempFolder folder("ReplacingCommit");
    const std::string path = folder.In("picture.bin");
    WriteText(path, "old");
    {
        TReplacingFile target(path.c_str());
        ASSERT_FALSE(target.TemporaryName().empty());
        EXPECT_EQ(folder.Entries().size(), 2u) << "the temporary file sits beside the path";
        WriteText(target.TemporaryName(), "new");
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
    WriteText(path, "old");
    {
        TReplacingFile target(path.c_str());
        WriteText(target.TemporaryName(), "half");
    }
    EXPECT_EQ(ReadWholeFile(path), "old");
    EXPECT_EQ(folder.Entries(), std::set<std::string>{"picture.bin"});
}

TEST(ReplacingFile, NoTemporaryInAMissingFolderAndNoCommit)
{
    const TempFolder folder("ReplacingMissing");
    TReplacingFile target(folder.In("absent\\picture.bin").c_str());
    EXPECT_TRUE(target.TemporaryName().empty());
    EXPECT_FALSE(target.Commit());
    EXPECT_TRUE(folder.Entries().empty());
}

} // namespace
