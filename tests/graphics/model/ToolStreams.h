#pragma once
// Shared by the colour and tool tests: object records behind their pointer
// tag, the records of colours, streams read as a file of a set version, and
// the report buffer a test reads back.

#include "foundation/streams/FileVersion.h"
#include "foundation/text/ReportBuffer.h"
#include "foundation/text/VantikString.h"
#include "project/MMIProject.h"

#include "support/StreamBytes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

namespace tools_test {

using testing_support::Bytes;
using testing_support::Concat;
using testing_support::Record;
using testing_support::Word32;

// A new object record behind the pointer tag 2.
inline Bytes NewRecord(const std::string& name, const Bytes& data)
{
    return Concat({{0x02}, Record(name, data)});
}

// An RGB colour's data: red, blue, green (blue before green), flags.
inline Bytes ColorData(int red, int green, int blue, std::uint8_t flags = 0)
{
    return Concat({Word32(red), Word32(blue), Word32(green), {flags}});
}

// A new RGB colour record behind its pointer tag.
inline Bytes ColorPointer(int red, int green, int blue, std::uint8_t flags = 0)
{
    return NewRecord("TMMIColor", ColorData(red, green, blue, flags));
}

// Streams read as a file of the version set (current by default).
class StreamTest : public testing::Test {
  protected:
    StreamTest() { SetFileVersion("A8.10a"); }
    static void SetFileVersion(const char* version) { CurrentFileVersion->Assign(version, 0); }

    TMMIProject Project;
};

// A fresh shared report buffer (small: the tests' reports are short);
// Text() is what the report appended.
class ReportTest : public testing::Test {
  protected:
    ReportTest() { Renew(); }
    ~ReportTest() override { DeleteReportBuffer(); }
    static void Renew() { gReportBuffer = std::make_unique<THugeBufferW>(4096, 0.05f); }
    static std::wstring Text() { return gReportBuffer->GetText(); }
};

} // namespace tools_test
