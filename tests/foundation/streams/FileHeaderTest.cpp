/*
 * Checks how a file header is written and how the reader accepts or refuses one. Header bytes are
 * built in memory, placed after the stream's prefix and passed through the local Read helper,
 * which records the message boxes shown and returns them with the reader's result. Tables of cases
 * then compare the result, 1 to go on and 0 to refuse, with the boxes expected. The reader also
 * changes shared state, namely the current file version and fields of the project passed in, so a
 * project is created before each read.
 */
#include "foundation/streams/FileHeader.h"

#include "foundation/streams/FileVersion.h"
#include "foundation/text/StringResource.h"
#include "foundation/text/VantikString.h"
#include "project/ConProject.h"
#include "resources/foundation/StringIds.h"
#include "support/MessageBoxRecorder.h"
#include "support/StreamBytes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <vector>

using namespace testing_support;

namespace {

// A function pointer carries no default arguments, so every call through it spells out tag, kind,
// version and converted mark.
constexpr auto Header = &FileHeaderBytes;

// Returning a wstring copies the text before the temporary resource object is destroyed.
std::wstring Text(int id) { return TStringResourceW(id).GetText(); }

struct Reading {
    int Result;
    std::vector<TMessageBoxCall> Boxes;
};

Reading Read(TMMIProject& project, const Bytes& header, int expectedKind, bool quiet = false,
             bool notify = false, std::deque<int> answers = {})
{
    // The recorder has to exist before the read, so that boxes raised by the reader are caught and
    // given the queued answers.
    MessageBoxRecorder boxes(std::move(answers));
    ReadingStream in(Concat({Prefix, header}));
    char buffer[FileHeaderSize];
    const int result =
        ReadFileHeader("Line1.UUI", in.Stream(), expectedKind, &project, buffer, quiet, notify);
    return {result, boxes.Calls()};
}

} // namespace

TEST(FileHeader, WrittenBytes)
{
    const Bytes written = Written([](owl::opstream& os) { WriteFileHeader(os, fkSymbol); });
    Bytes expected = Header("MMI File", fkSymbol, "A8.10a", 0);
    // The array's size counts the closing zero, so 18 bytes are replaced, offsets 53 to 70.
    const char build[] = "R10.5c Build 0021";
    std::memcpy(expected.data() + 53, build, sizeof build);
    EXPECT_EQ(Hex(written), Hex(Concat({Prefix, expected})));
}

// The rows also fix which check wins: a converted A8.3n project gets the conversion message alone,
// with nothing said about its age. A result of 1 can still come with a message, as the older
// symbol file shows, while an older window file passes silently.
TEST(FileHeader, ReaderDecisions)
{
    struct Case {
        const char* what;
        Bytes header;
        int expectedKind;
        bool configurator;
        int result;
        std::vector<int> messages;
    };
    // clang-format off
    const Case cases[] = {
        {"current project", Header("MMI File", fkProject, "A8.10a", 0), fkProject, true, 1, {}},
        {"tag in lower case", Header("mmi file", fkWindow, "A8.10a", 0), fkWindow, true, 1, {}},
        {"other tag", Header("MMI Fil", fkProject, "A8.10a", 0), fkProject, true, 0,
         {IDS_UNRECOGNIZED_FILE_FORMAT}},
        {"window file offered as project", Header("MMI File", fkWindow, "A8.10a", 0), fkProject,
         true, 0, {IDS_UNRECOGNIZED_FILE_FORMAT}},
        {"converted current project", Header("MMI File", fkProject, "A8.10a", 1), fkProject, true,
         0, {IDS_CONVERTED_PROJECT}},
        {"converted older project", Header("MMI File", fkProject, "A8.3n", 1), fkProject, true, 0,
         {IDS_CONVERTED_PROJECT}},
        {"newer version", Header("MMI File", fkProject, "A9.0a", 0), fkProject, true, 0,
         {IDS_NEWER_FILE_VERSION}},
        {"version of no form", Header("MMI File", fkProject, "X1", 0), fkProject, true, 0,
         {IDS_VERSION_NOT_COMPARABLE}},
        {"older window file", Header("MMI File", fkWindow, "A8.0a", 0), fkWindow, true, 1, {}},
        {"older symbol file", Header("MMI File", fkSymbol, "A8.0a", 0), fkSymbol, true, 1,
         {IDS_OLDER_SYMBOL_FILE}},
        {"too old for the configurator", Header("MMI File", fkProject, "A6.9z", 0), fkProject,
         true, 0, {IDS_VERSION_NOT_SUPPORTED_CONFIGURATOR}},
        {"too old for the runtime", Header("MMI File", fkProject, "A6.9z", 0), fkProject, false,
         0, {IDS_VERSION_NOT_SUPPORTED_RUNTIME}},
        {"older project in the runtime", Header("MMI File", fkProject, "A8.3n", 0), fkProject,
         false, 0, {IDS_OLDER_PROJECT_RUNTIME}},
        {"short header", Bytes(100, 0), fkProject, true, 0, {IDS_UNRECOGNIZED_FILE_FORMAT}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The project's class decides between configurator and runtime: the same A6.9z header is
        // refused with a different message for each.
        std::unique_ptr<TMMIProject> project =
            c.configurator ? std::make_unique<TConProject>() : std::make_unique<TMMIProject>();
        const Reading reading = Read(*project, c.header, c.expectedKind);
        EXPECT_EQ(reading.Result, c.result);
        // Stops the test on a mismatch, since the loop below indexes the boxes by the expected
        // count.
        ASSERT_EQ(reading.Boxes.size(), c.messages.size());
        for (std::size_t i = 0; i < c.messages.size(); ++i) {
            EXPECT_EQ(reading.Boxes[i].Text, Text(c.messages[i]));
            EXPECT_EQ(reading.Boxes[i].Caption, L"Line1.UUI");
            // The mask leaves flag bits above the low 16 out of the comparison.
            EXPECT_EQ(reading.Boxes[i].Flags & 0xFFFF, UINT(MB_ICONEXCLAMATION | MB_SYSTEMMODAL));
        }
    }
}

TEST(FileHeader, ReadingSetsTheVersionOfTheFile)
{
    TConProject project;
    Read(project, Header("MMI File", fkWindow, "A8.6i", 0), fkWindow);
    EXPECT_STREQ(CurrentFileVersion->GetText(), "A8.6i");
    // Other tests compare a box with text loaded from the same resource, which would also match if
    // both were empty; this literal pins one of them.
    EXPECT_EQ(std::wstring(Text(IDS_UNRECOGNIZED_FILE_FORMAT)), L"Unrecognized file format.");
}

TEST(FileHeader, OlderProjectAsksWhetherToGoOn)
{
    struct Case {
        const char* what;
        const char* version;
        bool quiet;
        std::deque<int> answers;
        int result;
        std::size_t questions;
        unsigned char currentFormat;
    };
    const Case cases[] = {
        {"answered no", "A8.3n", false, {IDNO}, 0, 1, 1},
        {"answered yes", "A8.3n", false, {IDYES}, 1, 1, 1},
        {"quiet", "A8.3n", true, {}, 1, 0, 1},
        {"before the current addresses", "A7.5c", true, {}, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TConProject project;
        // A value that no row expects, so a read that goes on must have set the field itself: 1
        // for A8.3n, 0 for A7.5c.
        project.ScannerTagsCurrent = 0xFF;
        const Reading reading = Read(project, Header("MMI File", fkProject, c.version, 0),
                                     fkProject, c.quiet, false, c.answers);
        EXPECT_EQ(reading.Result, c.result);
        // Holds for each row, even when the answer is no and the read is refused.
        EXPECT_EQ(project.Modified, 1) << "an older file marks the project modified";
        ASSERT_EQ(reading.Boxes.size(), c.questions);
        if (c.questions > 0) {
            EXPECT_EQ(reading.Boxes[0].Text, Text(IDS_OLDER_PROJECT_QUESTION));
            EXPECT_EQ(reading.Boxes[0].Flags & 0xFFFF,
                      UINT(MB_YESNO | MB_ICONQUESTION | MB_SYSTEMMODAL));
        }
        // After a refusal the field is not checked, so currentFormat in the "answered no" row has
        // no effect.
        if (c.result == 1) {
            EXPECT_EQ(project.ScannerTagsCurrent, c.currentFormat);
        }
    }
}
