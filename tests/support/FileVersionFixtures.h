#pragma once
// Fixtures for tests of stream forms: readers and writers consult the file
// version that the project owns, and a test sets it to the version of the
// file it stands for.

#include "foundation/streams/FileVersion.h"
#include "foundation/text/VantikString.h"
#include "project/MMIProject.h"

#include <gtest/gtest.h>

namespace testing_support {

// A project whose file version the test sets.
class FileVersionFixture : public testing::Test {
  protected:
    static void SetFileVersion(const char* version) { CurrentFileVersion->Assign(version, 0); }

    TMMIProject Project;
};

// Streams read and written as a file of the current version until the test
// sets another.
class CurrentFileVersionFixture : public FileVersionFixture {
  protected:
    CurrentFileVersionFixture() { SetFileVersion("A8.10a"); }
};

} // namespace testing_support
