#pragma once
// Shared by the colour and tool tests: the records of colours, streams read
// as a file of a set version, and the report buffer a test reads back.

#include "foundation/text/ReportBuffer.h"

#include "support/BufferText.h"
#include "support/FileVersionFixtures.h"
#include "support/StreamBytes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

namespace tools_test {

using testing_support::Bytes;
using testing_support::ColorData;
using testing_support::ColorPointer;
using testing_support::Concat;
using testing_support::NewRecord;
using testing_support::Record;
using testing_support::Word32;

// Streams read as a file of the version set (current by default).
using StreamTest = testing_support::CurrentFileVersionFixture;

// A fresh shared report buffer (small: the tests' reports are short);
// Text() is what the report appended.
class ReportTest : public testing::Test {
  protected:
    ReportTest() { Renew(); }
    ~ReportTest() override { DeleteReportBuffer(); }
    static void Renew() { gReportBuffer = std::make_unique<THugeBufferW>(4096, 0.05f); }
    static std::wstring Text() { return testing_support::TextOf(*gReportBuffer); }
};

} // namespace tools_test
