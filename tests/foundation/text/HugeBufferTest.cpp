/*
 * Exercises THugeBuffer, which holds bytes, and THugeBufferW, which holds wide text: growth,
 * reserving, clearing, copying and writing to files. Content or TextOf reads a buffer back and
 * TempFile reads a file back, so the tests compare what went in with what came out. Both classes
 * share the ExpectGrowth template, which takes its growth cases as data. Tests that write through
 * a file handle hold it in a Handle inside an inner block, so it is closed before the file is
 * read. The encoding of wide text depends on a TMMIProject that the test keeps alive during the
 * write.
 */
#include "foundation/system/SystemChecks.h"
#include "foundation/text/HugeBuffer.h"
#include "project/MMIProject.h"
#include "project/RunTimeSetup.h"
#include "support/BufferText.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <climits>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

using testing_support::TempFile;
using testing_support::TextOf;

namespace {

// Goes by Length() instead of stopping at a zero byte, so embedded zeros survive. A buffer without
// room gives a null pointer and length 0, which makes an empty range. The bytes are copied out
// before Unlock, and the pointer is not used after it.
std::string Content(const THugeBuffer& buffer)
{
    const char* bytes = static_cast<const char*>(buffer.Lock());
    std::string content(bytes, bytes + buffer.Length());
    buffer.Unlock();
    return content;
}

std::string Utf16(const std::wstring& text)
{
    // Relies on the two-byte wchar_t of Windows and its little-endian order, the order that Bom
    // announces. L"1\r\n" becomes six bytes, three of them zero, which is why the length is passed
    // along.
    return std::string(reinterpret_cast<const char*>(text.data()), 2 * text.size());
}

// The UTF-16 little-endian byte order mark as it stands in a file.
const std::string Bom = "\xFF\xFE";

// A buffer's growth step by step: each step appends so many units (bytes or
// characters) and leaves the room and the length given.
struct GrowthStep {
    int units, capacity, length;
};
struct GrowthCase {
    const char* name;
    int initial;
    float growth;
    std::vector<GrowthStep> steps;
};

// Runs the cases on new buffers whose text is a String: append adds a text
// to a buffer and content reads its whole text back.
template <class Buffer, class String, class AppendText, class ReadContent>
void ExpectGrowth(const std::vector<GrowthCase>& cases, AppendText append, ReadContent content)
{
    for (const GrowthCase& c : cases) {
        SCOPED_TRACE(c.name);
        Buffer buffer(c.initial, c.growth);
        // The growth factor counts only once room runs out; the initial room is exactly what was
        // asked for.
        EXPECT_EQ(buffer.Capacity(), c.initial);
        String expected;
        for (const GrowthStep& step : c.steps) {
            // The letter follows from the length after the step, so neighbouring steps differ and
            // a misplaced block shows up in the final comparison. A step that ends at length 20
            // appends 'u', the next one, ending at 21, appends 'v'.
            const String units(static_cast<std::size_t>(step.units),
                               static_cast<typename String::value_type>('a' + step.length % 26));
            append(buffer, units);
            expected += units;
            EXPECT_EQ(buffer.Capacity(), step.capacity);
            EXPECT_EQ(buffer.Length(), step.length);
        }
        EXPECT_EQ(content(buffer), expected);
    }
}

// Owns a Win32 handle and closes it at the end of the scope, also when an ASSERT leaves the test
// early. Copying is deleted because two owners would close the same handle twice.
struct Handle {
    explicit Handle(HANDLE h) : H(h) {}
    ~Handle() { CloseHandle(H); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    HANDLE H;
};

// Both modes matter because Windows keeps no file position for an overlapped handle: a write there
// has to name its own offset, also when it appends.
const std::vector<std::pair<const char*, DWORD>> OpenModes = {
    {"synchronous handle", 0}, {"overlapped handle", FILE_FLAG_OVERLAPPED}};

//
// THugeBuffer
//

TEST(HugeBuffer, GrowsWithSpareRoom)
{
    // New room is the needed length plus the factor's share, rounded down, and is computed only
    // when the text no longer fits. With 5 %, 20 bytes give 21; the 21st byte still fits; the 22nd
    // gives 23.1, so 23. No room is counted for a terminator: 16 bytes fit into 16.
    ExpectGrowth<THugeBuffer, std::string>(
        {
            {"5 % spare", 16, 0.05f, {{20, 21, 20}, {1, 21, 21}, {1, 23, 22}}},
            {"fits", 16, 0.05f, {{16, 16, 16}, {0, 16, 16}}},
            {"no spare", 4, 0.0f, {{5, 5, 5}, {1, 6, 6}}},
            {"from nothing", 0, 0.05f, {{100, 105, 100}}},
            {"doubling", 10, 1.0f, {{11, 22, 11}, {11, 22, 22}, {1, 46, 23}}},
        },
        [](THugeBuffer& buffer, const std::string& bytes) {
            EXPECT_TRUE(buffer.Append(bytes.data(), static_cast<int>(bytes.size())));
        },
        [](const THugeBuffer& buffer) { return Content(buffer); });
}

TEST(HugeBuffer, AppendsEveryKindOfText)
{
    THugeBuffer buffer(4, 0.05f);
    THugeBuffer other(8, 0.05f);
    other.Append("<other>");
    // The explicit length carries the zero byte in the middle into the buffer; the overload
    // without a length takes a terminated text.
    EXPECT_TRUE(buffer.Append("ab\0cd", 5));
    EXPECT_TRUE(buffer.Append("text"));
    EXPECT_TRUE(buffer.Append(TVantikString("string")));
    EXPECT_TRUE(buffer.Append(other));
    // The last two appends have nothing to add, yet they count as success and leave the content as
    // it is.
    EXPECT_TRUE(buffer.Append(static_cast<const char*>(nullptr)));
    EXPECT_TRUE(buffer.Append(TVantikString(0)));
    EXPECT_EQ(Content(buffer), std::string("ab\0cd", 5) + "textstring<other>");
}

// The buffer is full, so the append has to enlarge the very storage it reads from. The source
// bytes must still be readable after the move: 4 bytes in room 4 become 8 in room 8.
TEST(HugeBuffer, AppendsItself)
{
    THugeBuffer buffer(4, 0.0f);
    buffer.Append("abcd");
    EXPECT_TRUE(buffer.Append(buffer));
    EXPECT_EQ(Content(buffer), "abcdabcd");
    EXPECT_EQ(buffer.Capacity(), 8);
}

TEST(HugeBuffer, FailedGrowthKeepsTheContent)
{
    THugeBuffer buffer(8, 0.05f);
    buffer.Append("abc");
    // With 3 bytes present, 3 + INT_MAX does not fit an int. The request has to be refused before
    // anything is read, because the source holds only two bytes; the negative length is refused
    // likewise.
    EXPECT_FALSE(buffer.Append("x", INT_MAX));
    EXPECT_FALSE(buffer.Append("x", -1));
    EXPECT_EQ(Content(buffer), "abc");
    EXPECT_EQ(buffer.Capacity(), 8);
}

// Unlike THugeBufferW, enlarging drops the content: length goes to 0 and all 32 bytes read as
// zero. A request that is not larger than the room changes nothing. The answer is -1 in both
// situations, so it does not tell whether the buffer grew.
TEST(HugeBuffer, ReserveOnlyEverEnlargesAndThenStartsEmpty)
{
    THugeBuffer buffer(8, 0.05f);
    buffer.Append("abc");
    EXPECT_EQ(buffer.Reserve(8), -1);
    EXPECT_EQ(buffer.Reserve(2), -1);
    EXPECT_EQ(Content(buffer), "abc");

    EXPECT_EQ(buffer.Reserve(32), -1);
    EXPECT_EQ(buffer.Capacity(), 32);
    EXPECT_EQ(buffer.Length(), 0);
    const char* bytes = static_cast<const char*>(buffer.Lock());
    EXPECT_EQ(std::string(bytes, 32), std::string(32, '\0'));
    buffer.Unlock();
}

TEST(HugeBuffer, ClearEmptiesAndKeepsTheRoom)
{
    THugeBuffer buffer(8, 0.05f);
    buffer.Append("abc");
    buffer.Clear();
    EXPECT_EQ(buffer.Length(), 0);
    EXPECT_EQ(buffer.Capacity(), 8);
    // The first byte is reset too, so code that reads the locked memory as a terminated text sees
    // an empty one.
    EXPECT_EQ(*static_cast<const char*>(buffer.Lock()), '\0');
    buffer.Unlock();

    // Clear must cope with a buffer that has no memory to write a zero into; Lock then gives null.
    THugeBuffer empty(0, 0.05f);
    empty.Clear();
    EXPECT_EQ(empty.Lock(), nullptr);
}

TEST(HugeBuffer, RemoveLast)
{
    struct Case {
        int n, length;
    };
    // Counts beyond the length stop at 0, and zero or negative counts remove nothing: 100 of 10
    // leaves 0, -1 of 10 leaves 10.
    const std::vector<Case> cases = {{3, 7}, {10, 0}, {100, 0}, {0, 10}, {-1, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        THugeBuffer buffer(16, 0.05f);
        buffer.Append("0123456789");
        buffer.RemoveLast(c.n);
        EXPECT_EQ(buffer.Length(), c.length);
        EXPECT_EQ(Content(buffer), std::string("0123456789").substr(0, c.length));
    }
}

// The target keeps its own room when that is larger than the source's and otherwise takes the
// source's: 4 becomes 40, 64 stays 64. The old bytes are replaced, not appended to.
TEST(HugeBuffer, CopyFromTakesBytesGrowthAndRoom)
{
    THugeBuffer source(40, 1.0f);
    source.Append("source bytes");
    struct Case {
        const char* name;
        int capacity;
        int copiedCapacity;
    };
    const std::vector<Case> cases = {{"smaller", 4, 40}, {"larger", 64, 64}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        THugeBuffer copy(c.capacity, 0.0f);
        copy.Append("old");
        EXPECT_TRUE(copy.CopyFrom(&source));
        EXPECT_EQ(Content(copy), "source bytes");
        EXPECT_EQ(copy.Capacity(), c.copiedCapacity);
        // Together with the 12 copied bytes this overflows either room. The copied factor 1.0 then
        // doubles the need: 12 + 40 gives 104 and 12 + 64 gives 152, whereas the target's own
        // factor 0 would give 52 and 76.
        const std::string more(static_cast<std::size_t>(c.copiedCapacity), 'x');
        copy.Append(more.data(), c.copiedCapacity); // grows by the copied factor
        EXPECT_EQ(copy.Capacity(), 2 * (12 + c.copiedCapacity));
    }
}

// Both calls answer true although nothing is copied; a self-copy must not clear the buffer before
// reading it.
TEST(HugeBuffer, CopyFromNullOrItselfChangesNothing)
{
    THugeBuffer buffer(8, 0.05f);
    buffer.Append("abc");
    EXPECT_TRUE(buffer.CopyFrom(nullptr));
    EXPECT_TRUE(buffer.CopyFrom(&buffer));
    EXPECT_EQ(Content(buffer), "abc");
}

TEST(HugeBuffer, CloneHasTheSameRoomAndBytes)
{
    THugeBuffer buffer(24, 0.05f);
    buffer.Append("abc");
    const std::unique_ptr<THugeBuffer> clone(buffer.Clone());
    EXPECT_EQ(clone->Capacity(), 24);
    EXPECT_EQ(Content(*clone), "abc");
}

TEST(HugeBuffer, WritesToAStdioStream)
{
    const TempFile file;
    THugeBuffer buffer(8, 0.05f);
    buffer.Append("line\0two", 8);
    // Binary mode matters, since text mode would turn a line feed into two bytes on Windows.
    FILE* stream = std::fopen(file.Name().c_str(), "wb");
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(buffer.WriteToStream(stream), 8);
    std::fclose(stream);
    EXPECT_EQ(file.Read(), std::string("line\0two", 8));
}

TEST(HugeBuffer, WriteToFileAppendsAtTheEnd)
{
    struct Case {
        const char* name;
        std::string before;
    };
    const std::vector<Case> cases = {{"empty file", ""}, {"existing file", "first\r\n"}};
    for (const auto& [mode, flags] : OpenModes) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(mode) + ", " + c.name);
            const TempFile file(c.before);
            THugeBuffer buffer(8, 0.05f);
            buffer.Append("bytes\r\n");
            // The start value 99 is none of the possible results, so it shows whether the call
            // stored a count.
            DWORD written = 99;
            {
                const Handle h(file.Open(GENERIC_READ | GENERIC_WRITE, flags));
                EXPECT_TRUE(buffer.WriteToFile(h.H, &written));
                // The count is optional, and the second write must land behind the first one on
                // either kind of handle.
                EXPECT_TRUE(buffer.WriteToFile(h.H, nullptr));
            }
            EXPECT_EQ(written, 7u);
            EXPECT_EQ(file.Read(), c.before + "bytes\r\nbytes\r\n");
        }
    }
}

// A failed write leaves the caller's count untouched, so 99 survives both the read-only handle and
// the invalid one.
TEST(HugeBuffer, WriteToFileReportsAFailedWrite)
{
    const TempFile file("kept");
    THugeBuffer buffer(8, 0.05f);
    buffer.Append("bytes");
    DWORD written = 99;
    {
        const Handle readOnly(file.Open(GENERIC_READ));
        EXPECT_FALSE(buffer.WriteToFile(readOnly.H, &written));
    }
    EXPECT_FALSE(buffer.WriteToFile(INVALID_HANDLE_VALUE, &written));
    EXPECT_EQ(written, 99u);
    EXPECT_EQ(file.Read(), "kept");
}

// A pipe nobody reads from keeps the write pending past the wait: the write
// fails and is over when the call returns, so nothing reaches the reader
// afterwards.
TEST(HugeBuffer, WriteThatTimesOutIsCancelled)
{
    // The process id keeps test runs that go on at the same time from meeting on one pipe name.
    const std::string name =
        "\\\\.\\pipe\\daskel-hugebuffer-" + std::to_string(GetCurrentProcessId());
    // The pipe buffers are asked for with 16 bytes, far less than the megabyte written below, so
    // the write cannot finish while the client does not read.
    const Handle server(CreateNamedPipeA(name.c_str(), PIPE_ACCESS_OUTBOUND | FILE_FLAG_OVERLAPPED,
                                         PIPE_TYPE_BYTE | PIPE_WAIT, 1, 16, 16, 0, nullptr));
    ASSERT_NE(server.H, INVALID_HANDLE_VALUE);
    const Handle client(
        CreateFileA(name.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_NE(client.H, INVALID_HANDLE_VALUE);

    THugeBuffer buffer(1 << 20, 0.05f);
    const std::string megabyte(1 << 20, 'x');
    buffer.Append(megabyte.data(), 1 << 20);
    const ULONGLONG start = GetTickCount64();
    DWORD written = 99;
    EXPECT_FALSE(buffer.WriteToFile(server.H, &written));
    // Shows that the call really waited for the pipe and did not fail at once for another reason.
    EXPECT_GE(GetTickCount64() - start, 900u);
    EXPECT_EQ(written, 99u);

    // A write left pending would now deliver its bytes to the reader.
    DWORD noWait = PIPE_NOWAIT;
    // Makes a read from the empty pipe fail at once; in the default waiting mode ReadFile would
    // block here.
    ASSERT_TRUE(SetNamedPipeHandleState(client.H, &noWait, nullptr, nullptr));
    char byte = 0;
    DWORD got = 0;
    EXPECT_FALSE(ReadFile(client.H, &byte, 1, &got, nullptr));
    EXPECT_EQ(got, 0u);
}

//
// THugeBufferW
//

TEST(HugeBufferW, AppendsWideAndWidenedText)
{
    // Starts small so that several appends have to grow. Capacity includes a terminator and Length
    // does not: 30 characters need 31, and 31 * 1.05 = 32.55 is cut to 32. Appended 8-bit text is
    // widened, so the byte E9 turns into U+00E9.
    THugeBufferW buffer(4, 0.05f);
    THugeBufferW other(8, 0.05f);
    other.Append(L"<other>");
    buffer.Append(L"wide ");
    buffer.Append(TVantikStringW(L"string "));
    buffer.Append(other);
    buffer.Append(" caf\xE9 ");
    buffer.Append(TVantikString("8-bit"));
    EXPECT_EQ(TextOf(buffer), L"wide string <other> caf\u00E9 8-bit");
    EXPECT_EQ(buffer.Length(), 30);
    EXPECT_EQ(buffer.Capacity(), 32) << "31 needed, and 5 % more";
}

// Room grows to what is needed plus the growth factor's share, so that a
// long report is not copied again for every line.
TEST(HugeBufferW, GrowsByItsGrowthFactor)
{
    // The terminator takes part in the need, which sets these figures apart from the byte
    // buffer's. 20 characters need 21, giving 22.05, so 22; 21 characters just fit; 22 need 23,
    // giving 24.15, so 24.
    ExpectGrowth<THugeBufferW, std::wstring>(
        {
            {"fits", 4, 0.05f, {{3, 4, 3}, {1, 5, 4}}},
            {"5 % spare", 16, 0.05f, {{20, 22, 20}, {1, 22, 21}, {1, 24, 22}}},
            {"doubling", 10, 1.0f, {{11, 24, 11}, {12, 24, 23}, {1, 50, 24}}},
            {"from nothing", 0, 0.05f, {{100, 106, 100}}},
        },
        [](THugeBufferW& buffer, const std::wstring& text) { buffer.Append(text.c_str()); },
        [](const THugeBufferW& buffer) { return TextOf(buffer); });
}

// Four characters and the terminator fill the room of 5, and eight need 9, so the storage is
// replaced while it is also the source.
TEST(HugeBufferW, AppendsItselfWhileGrowing)
{
    THugeBufferW buffer(5, 0.0f);
    buffer.Append(L"abcd");
    buffer.Append(buffer);
    EXPECT_EQ(TextOf(buffer), L"abcdabcd");
    EXPECT_EQ(buffer.Length(), 8);
}

// Reserve is safe to call in the middle of building a text here, as enlarging carries the text
// over; the byte buffer would start empty.
TEST(HugeBufferW, ReserveKeepsTheText)
{
    THugeBufferW buffer(8, 0.05f);
    buffer.Append(L"text");
    buffer.Reserve(4);
    EXPECT_EQ(buffer.Capacity(), 8);
    buffer.Reserve(100);
    EXPECT_EQ(buffer.Capacity(), 100);
    EXPECT_EQ(TextOf(buffer), L"text");

    THugeBufferW none(0, 0.05f);
    none.Reserve(10);
    EXPECT_EQ(none.Capacity(), 10);
    EXPECT_EQ(TextOf(none), L"");
}

// Clear resets the buffer to the default of writing a mark, so a caller who wants none has to call
// SetNoByteOrderMark again after each Clear.
TEST(HugeBufferW, ClearKeepsTheRoomAndForgetsTheNoMarkChoice)
{
    THugeBufferW buffer(64, 0.05f);
    buffer.Append(L"text");
    buffer.SetNoByteOrderMark(true);
    buffer.Clear();
    EXPECT_EQ(TextOf(buffer), L"");
    EXPECT_EQ(buffer.Capacity(), 64);
    EXPECT_FALSE(buffer.GetNoByteOrderMark());
}

TEST(HugeBufferW, RemoveLast)
{
    THugeBufferW buffer(16, 0.05f);
    buffer.Append(L"abcdef");
    buffer.RemoveLast(2);
    EXPECT_EQ(TextOf(buffer), L"abcd");
    buffer.Append(L"e");
    EXPECT_EQ(TextOf(buffer), L"abcde") << "appends behind what is left";
    // Asking for more than the five characters left empties the text and does not take the length
    // below 0.
    buffer.RemoveLast(10);
    EXPECT_EQ(TextOf(buffer), L"");
    EXPECT_EQ(buffer.Length(), 0);
}

TEST(HugeBufferW, CopyFromAndCloneTakeTextAndNoMarkChoice)
{
    THugeBufferW source(8, 0.05f);
    source.Append(L"source");
    source.SetNoByteOrderMark(true);

    THugeBufferW copy(2, 0.05f);
    copy.Append(L"old text");
    copy.CopyFrom(&source);
    EXPECT_EQ(TextOf(copy), L"source");
    EXPECT_EQ(copy.Length(), 6);
    EXPECT_TRUE(copy.GetNoByteOrderMark());
    copy.CopyFrom(nullptr);
    EXPECT_EQ(TextOf(copy), L"source");

    const std::unique_ptr<THugeBufferW> clone(source.Clone());
    EXPECT_EQ(TextOf(*clone), L"source");
    EXPECT_TRUE(clone->GetNoByteOrderMark());
    // The clone does not take over the source's room of 8 but has a fixed 0x4000 characters;
    // THugeBuffer's clone keeps the source's room.
    EXPECT_EQ(clone->Capacity(), 0x4000);
}

// The states in which a write can find the project: none at all, one without runtime options, or
// one that asks for either encoding.
enum class Options { NoProject, NoRunTimeSetup, Unicode, Ascii };

// The project, if any, that a write of the case sees.
std::unique_ptr<TMMIProject> ProjectFor(Options options)
{
    // The result is not handed to the buffer, so the caller must hold it until the write is done;
    // discarding it would destroy the project beforehand.
    if (options == Options::NoProject)
        return nullptr;
    auto project = std::make_unique<TMMIProject>();
    if (options == Options::NoRunTimeSetup)
        project->RunTimeSetup.reset();
    else
        project->RunTimeSetup->SaveLogFilesAsAscii = options == Options::Ascii;
    return project;
}

// The mark goes only into an empty file, and only for UTF-16 when it was not turned off. Without a
// project or its options the text is written as UTF-16.
TEST(HugeBufferW, WriteToFileEncodings)
{
    struct Case {
        const char* name;
        Options options;
        std::string before;
        bool noMark;
        std::string after;
    };
    const std::wstring text = L"Name: caf\u00E9\r\n";
    const std::vector<Case> cases = {
        {"empty file gets the mark", Options::Unicode, "", false, Bom + Utf16(text)},
        {"existing file: text only", Options::Unicode, Bom + Utf16(L"1\r\n"), false,
         Bom + Utf16(L"1\r\n") + Utf16(text)},
        {"no mark wanted", Options::Unicode, "", true, Utf16(text)},
        {"without a project", Options::NoProject, "", false, Bom + Utf16(text)},
        {"without runtime options", Options::NoRunTimeSetup, "", false, Bom + Utf16(text)},
        {"ASCII into an empty file", Options::Ascii, "", false, "Name: caf\xE9\r\n"},
        {"ASCII appended", Options::Ascii, "1\r\n", false, "1\r\nName: caf\xE9\r\n"},
    };
    for (const auto& [mode, flags] : OpenModes) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(mode) + ", " + c.name);
            const auto project = ProjectFor(c.options);
            const TempFile file(c.before);
            THugeBufferW buffer(64, 0.05f);
            buffer.Append(text.c_str());
            buffer.SetNoByteOrderMark(c.noMark);
            DWORD written = 0;
            {
                const Handle h(file.Open(GENERIC_READ | GENERIC_WRITE, flags));
                EXPECT_TRUE(buffer.WriteToFile(h.H, &written));
            }
            // The count covers the text and leaves out the mark. The 12 characters give 24 in
            // UTF-16, even when the file has received 26 bytes, and 12 in ASCII mode with its one
            // byte per character.
            EXPECT_EQ(written, c.options == Options::Ascii ? text.size() : 2 * text.size());
            EXPECT_EQ(file.Read(), c.after);
        }
    }
}

// Windows 5.x (injected) writes UTF-16 without the mark even into an empty
// file, by a plain write on a synchronous handle; ASCII is as elsewhere.
TEST(HugeBufferW, WindowsFiveWritesNoMark)
{
    struct Windows5 {
        Windows5()
        {
            SetWindows5Test([] { return true; });
        }
        // Takes the injected answer back when the test ends; otherwise later tests would go on
        // seeing Windows 5.
        ~Windows5() { SetWindows5Test(nullptr); }
    } injected;
    for (const Options options : {Options::Unicode, Options::Ascii}) {
        SCOPED_TRACE(static_cast<int>(options));
        const auto project = ProjectFor(options);
        const TempFile file;
        THugeBufferW buffer(16, 0.05f);
        buffer.Append(L"A,B\r\n");
        {
            const Handle h(file.Open());
            EXPECT_TRUE(buffer.WriteToFile(h.H, nullptr));
        }
        EXPECT_EQ(file.Read(), options == Options::Ascii ? "A,B\r\n" : Utf16(L"A,B\r\n"));
    }
}

// Each of the two characters that the 8-bit code page lacks becomes one question mark, so the text
// keeps its length.
TEST(HugeBufferW, AsciiWritesTheDefaultCharacterForUnmappedOnes)
{
    TMMIProject project;
    project.RunTimeSetup->SaveLogFilesAsAscii = 1;
    const TempFile file;
    THugeBufferW buffer(16, 0.05f);
    buffer.Append(L"\u0416\u4E2Dx");
    {
        const Handle h(file.Open());
        EXPECT_TRUE(buffer.WriteToFile(h.H, nullptr));
    }
    EXPECT_EQ(file.Read(), "??x");
}

// Even a buffer without text or room leaves a mark in an empty file; the count stays 0 because the
// mark is not part of it.
TEST(HugeBufferW, EmptyTextStillMarksAnEmptyFile)
{
    const TempFile file;
    const THugeBufferW buffer(0, 0.05f);
    DWORD written = 99;
    {
        const Handle h(file.Open());
        EXPECT_TRUE(buffer.WriteToFile(h.H, &written));
    }
    EXPECT_EQ(written, 0u);
    EXPECT_EQ(file.Read(), Bom);
}

// Goes through each encoding with an empty and a filled file, since only the empty one calls for a
// mark. A failure of either kind must leave the count at 99 and the file as it was.
TEST(HugeBufferW, WriteToFileReportsAFailedWrite)
{
    for (const Options options : {Options::NoProject, Options::Unicode, Options::Ascii}) {
        SCOPED_TRACE(static_cast<int>(options));
        const auto project = ProjectFor(options);
        for (const std::string before : {"", "kept"}) {
            const TempFile file(before);
            THugeBufferW buffer(16, 0.05f);
            buffer.Append(L"text");
            DWORD written = 99;
            {
                const Handle readOnly(file.Open(GENERIC_READ));
                EXPECT_FALSE(buffer.WriteToFile(readOnly.H, &written));
            }
            EXPECT_EQ(written, 99u);
            EXPECT_EQ(file.Read(), before);
        }
    }
}

} // namespace
