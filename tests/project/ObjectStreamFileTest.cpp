// A file of the object stream reaches the disk whole or not at all: a
// stream that fails writes nothing, and a file step that fails leaves the
// old file byte for byte, no temporary file, and the step's error.

#include "project/ObjectStreamFile.h"

#include "owl/Except.h"
#include "owl/ObjStream.h"
#include "support/FailingFileOperations.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using testing_support::CutAtEveryStep;
using testing_support::FailingFileOperations;
using testing_support::InstalledFileOperations;
using testing_support::ReadWholeFile;
using testing_support::TempFolder;
using testing_support::WriteWholeFile;

namespace {

const std::string OldBytes = "an older file";

void WriteRecord(owl::opstream& os)
{
    os.WriteWord32(0x01020304);
    os.WriteString("record");
}

TEST(ObjectStreamFile, AFailedStepLeavesTheOldFileAndItsError)
{
    const TempFolder folder("ObjectStreamCut");
    const std::string path = folder.In("window.ogw");
    WriteWholeFile(path, OldBytes);
    bool written = false;
    DWORD error = ERROR_SUCCESS;
    CutAtEveryStep(
        {.Error = ERROR_DISK_FULL},
        [&] {
            written = WriteObjectStreamFile(path.c_str(), WriteRecord);
            error = GetLastError();
        },
        [&](int, bool failed) {
            EXPECT_EQ(folder.Entries(), std::set<std::string>{"window.ogw"});
            EXPECT_EQ(written, !failed);
            if (failed) {
                EXPECT_EQ(error, DWORD(ERROR_DISK_FULL));
                EXPECT_EQ(ReadWholeFile(path), OldBytes);
            } else {
                // The stream's version, then the record.
                EXPECT_EQ(ReadWholeFile(path),
                          std::string(":\x01\x01\0\0\x04\x03\x02\x01\x06\0\0\0", 13) + "record");
            }
        });
}

TEST(ObjectStreamFile, AStreamThatFailsTouchesNoFile)
{
    const TempFolder folder("ObjectStreamFails");
    const std::string path = folder.In("window.ogw");
    WriteWholeFile(path, OldBytes);
    FailingFileOperations operations;
    const InstalledFileOperations installed(operations);
    EXPECT_FALSE(WriteObjectStreamFile(path.c_str(), [](owl::opstream& os) {
        WriteRecord(os);
        throw owl::TXBase("a class that cannot be streamed");
    }));
    EXPECT_FALSE(WriteObjectStreamFile(path.c_str(), [](owl::opstream& os) {
        WriteRecord(os);
        os.SetState(owl::pstream::failbit);
    }));
    EXPECT_EQ(operations.Count(), 0);
    EXPECT_EQ(ReadWholeFile(path), OldBytes);
}

} // namespace
