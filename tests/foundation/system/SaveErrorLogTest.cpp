// The log of a save: open for the save's run only, its lines appended to
// "SaveErrorLog.txt" in the project folder and emptied when written, also
// when the file cannot be written.

#include "foundation/system/SaveErrorLog.h"

#include "support/FailingFileOperations.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

using testing_support::ReadWholeFile;
using testing_support::TempFolder;

namespace {

TEST(SaveErrorLog, IsOpenForTheSaveOnly)
{
    EXPECT_EQ(CurrentSaveErrorLog(), nullptr);
    {
        TSaveErrorLog save;
        EXPECT_EQ(CurrentSaveErrorLog(), &save);
        {
            TSaveErrorLog inner;
            EXPECT_EQ(CurrentSaveErrorLog(), &inner);
        }
        EXPECT_EQ(CurrentSaveErrorLog(), &save);
    }
    EXPECT_EQ(CurrentSaveErrorLog(), nullptr);
}

TEST(SaveErrorLog, LinesAreAppendedToTheFileAndEmptied)
{
    TempFolder folder("save-error-log");
    TSaveErrorLog log;
    log.Add("first");
    log.Add("second");
    ASSERT_TRUE(log.WriteTo(folder.Path()));
    EXPECT_TRUE(log.Texts().empty());
    log.Add("third");
    ASSERT_TRUE(log.WriteTo(folder.Path()));
    EXPECT_EQ(ReadWholeFile(folder.In("SaveErrorLog.txt")), "first\r\nsecond\r\nthird\r\n");
}

// A folder that is not there, and a file the file-operation layer cannot
// make.
TEST(SaveErrorLog, AFileThatCannotBeWrittenStillEmptiesTheLog)
{
    TempFolder folder("save-error-log-missing");
    testing_support::FailingFileOperations refusing(
        {.At = 1, .Error = ERROR_ACCESS_DENIED, .Kinds = testing_support::CreateStep});
    const struct {
        const char* Name;
        std::string Folder;
        TFileOperations* Operations;
    } cases[] = {
        {"missing folder", folder.In("missing"), nullptr},
        {"creation refused", folder.Path(), &refusing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        SetFileOperations(c.Operations);
        TSaveErrorLog log;
        log.Add("lost");
        EXPECT_FALSE(log.WriteTo(c.Folder));
        SetFileOperations(nullptr);
        EXPECT_TRUE(log.Texts().empty());
        EXPECT_TRUE(folder.Entries().empty());
    }
}

} // namespace
