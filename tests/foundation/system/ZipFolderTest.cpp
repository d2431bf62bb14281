// A folder's files packed into a zip archive: the archive's bytes for a
// fixed pair of files, every entry read back by the library's own reader,
// and failures that name the system's error and keep an earlier archive.

#include "foundation/system/ZipFolder.h"

#include "support/FailingFileOperations.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <unzip.h>

#include <iowin32.h>

#include <windows.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

using testing_support::CutAtEveryStep;
using testing_support::FileFault;
using testing_support::ReadWholeFile;
using testing_support::TempFolder;
using testing_support::WriteWholeFile;

namespace {

// A file's last-write time set to a local date and time.
void SetLocalWriteTime(const std::string& path, WORD year, WORD month, WORD day, WORD hour,
                       WORD minute, WORD second)
{
    SYSTEMTIME time = {};
    time.wYear = year;
    time.wMonth = month;
    time.wDay = day;
    time.wHour = hour;
    time.wMinute = minute;
    time.wSecond = second;
    FILETIME local;
    FILETIME written;
    ASSERT_TRUE(SystemTimeToFileTime(&time, &local));
    ASSERT_TRUE(LocalFileTimeToFileTime(&local, &written));
    const HANDLE file = CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(SetFileTime(file, nullptr, nullptr, &written));
    CloseHandle(file);
}

std::string ToHex(const std::string& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (const unsigned char byte : bytes) {
        hex += digits[byte >> 4];
        hex += digits[byte & 15];
    }
    return hex;
}

TEST(ZipFolder, TwoFilesWithSetTimesGiveTheseBytes)
{
    const TempFolder folder("ZipGolden");
    const TempFolder out("ZipGoldenOut");
    WriteWholeFile(folder.In("Plant.UUI"), "Plant project, Plant project, Plant project\r\n");
    WriteWholeFile(folder.In("W1.MMI"), "w");
    SetLocalWriteTime(folder.In("Plant.UUI"), 2025, 3, 5, 9, 7, 4);
    SetLocalWriteTime(folder.In("W1.MMI"), 1999, 12, 31, 23, 59, 58);
    const std::string zip = out.In("golden.zip");

    ASSERT_EQ(ZipFolder(zip.c_str(), folder.Path().c_str()), 0u);

    // Each local header: version 2.0, flags 0x0802 (UTF-8 name, best
    // compression), deflate, DOS time and date (09:07:04 2025-03-05 and
    // 23:59:58 1999-12-31), CRC-32, sizes, name, then the deflated bytes;
    // then the central directory and its end record.
    EXPECT_EQ(ToHex(ReadWholeFile(zip)),
              "504b0304140002080800e248655adb04f615160000002d00000009000000506c616e742e555549"
              "0bc849cc2b512828cacf4a4d2ed15108c0c3e5e50200"
              "504b03041400020808007dbf9f27120b631c03000000010000000600000057312e4d4d49"
              "2b0700"
              "504b01020000140002080800e248655adb04f615160000002d00000009000000000000000100"
              "0000000000000000506c616e742e555549"
              "504b010200001400020808007dbf9f27120b631c03000000010000000600000000000000010000"
              "0000003d00000057312e4d4d49"
              "504b050600000000020002006b000000640000000000");
}

// One entry as the library's reader sees it.
struct TReadEntry {
    std::string Name;
    unsigned Flags;
    unsigned Method;
    unsigned long DosDate;
    std::uint64_t Size;
    unsigned long Crc;
    std::string Content;
};

std::vector<TReadEntry> ReadZip(const std::string& path)
{
    std::vector<TReadEntry> entries;
    zlib_filefunc64_def files;
    fill_win32_filefunc64A(&files);
    const unzFile zip = unzOpen2_64(path.c_str(), &files);
    if (zip == nullptr) {
        ADD_FAILURE() << "cannot open " << path;
        return entries;
    }
    for (int at = unzGoToFirstFile(zip); at == UNZ_OK; at = unzGoToNextFile(zip)) {
        unz_file_info64 info;
        char name[260];
        EXPECT_EQ(unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0),
                  UNZ_OK);
        TReadEntry entry{name, static_cast<unsigned>(info.flag),
                         static_cast<unsigned>(info.compression_method), info.dosDate,
                         info.uncompressed_size, info.crc, {}};
        EXPECT_EQ(unzOpenCurrentFile(zip), UNZ_OK);
        char block[4096];
        int got = 0;
        while ((got = unzReadCurrentFile(zip, block, sizeof block)) > 0)
            entry.Content.append(block, static_cast<std::size_t>(got));
        EXPECT_EQ(got, 0) << name;
        // Closing checks the CRC of what was read against the entry's.
        EXPECT_EQ(unzCloseCurrentFile(zip), UNZ_OK) << name;
        entries.push_back(entry);
    }
    unzClose(zip);
    return entries;
}

std::string Incompressible(std::size_t size)
{
    std::string bytes(size, '\0');
    std::uint32_t state = 12345;
    for (char& byte : bytes) {
        state = state * 1103515245u + 12345u;
        byte = static_cast<char>(state >> 24);
    }
    return bytes;
}

std::string Compressible(std::size_t size)
{
    std::string bytes;
    while (bytes.size() < size)
        bytes += "Tag1 = 42; Tag2 = 43; ";
    bytes.resize(size);
    return bytes;
}

TEST(ZipFolder, EveryEntryReadsBackWithItsNameTimeSizeAndCrc)
{
    const TempFolder folder("ZipReadBack");
    const TempFolder out("ZipReadBackOut");
    struct Case {
        const char* Name;
        std::string Content;
    };
    const std::vector<Case> cases = {
        {"empty.dat", ""},
        {"one.dat", "x"},
        {"noise.dat", Incompressible(300 * 1024)},
        {"text.dat", Compressible(700 * 1024)},
    };
    for (const Case& c : cases) {
        WriteWholeFile(folder.In(c.Name), c.Content);
        SetLocalWriteTime(folder.In(c.Name), 2024, 2, 29, 13, 14, 16);
    }
    folder.AddFolder("sub");
    const std::string zip = out.In("back.zip");

    ASSERT_EQ(ZipFolder(zip.c_str(), folder.Path().c_str()), 0u);

    const std::vector<TReadEntry> entries = ReadZip(zip);
    ASSERT_EQ(entries.size(), cases.size()) << "every file, the sub-folder left out";
    std::set<std::string> names;
    for (const TReadEntry& entry : entries) {
        names.insert(entry.Name);
        SCOPED_TRACE(entry.Name);
        EXPECT_EQ(entry.Flags & 0x800u, 0x800u) << "UTF-8 name";
        EXPECT_EQ(entry.Method, unsigned{Z_DEFLATED});
        // 2024-02-29 13:14:16 as a DOS date and time.
        EXPECT_EQ(entry.DosDate, (((2024ul - 1980) << 9 | 2 << 5 | 29) << 16) | (13 << 11 | 14 << 5 | 8));
        for (const Case& c : cases)
            if (entry.Name == c.Name) {
                EXPECT_EQ(entry.Size, c.Content.size());
                EXPECT_EQ(entry.Crc, crc32(0, reinterpret_cast<const Bytef*>(c.Content.data()),
                                           static_cast<uInt>(c.Content.size())));
                EXPECT_TRUE(entry.Content == c.Content);
            }
    }
    std::set<std::string> expected;
    for (const Case& c : cases)
        expected.insert(c.Name);
    EXPECT_EQ(names, expected);
}

TEST(ZipFolder, AnUnreadableFileFailsWithItsErrorAndKeepsTheOldZip)
{
    const TempFolder folder("ZipUnreadable");
    const TempFolder out("ZipUnreadableOut");
    WriteWholeFile(folder.In("a.dat"), "a");
    WriteWholeFile(folder.In("b.dat"), "b");
    const std::string zip = out.In("kept.zip");
    WriteWholeFile(zip, "old archive");
    const HANDLE held = CreateFileA(folder.In("b.dat").c_str(), GENERIC_READ, 0, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);

    EXPECT_EQ(ZipFolder(zip.c_str(), folder.Path().c_str()), DWORD{ERROR_SHARING_VIOLATION});

    CloseHandle(held);
    EXPECT_EQ(ReadWholeFile(zip), "old archive");
    EXPECT_EQ(out.Entries(), std::set<std::string>{"kept.zip"}) << "no partial zip";
}

TEST(ZipFolder, AMissingFolderFailsWithItsError)
{
    const TempFolder out("ZipNoFolder");
    const std::string zip = out.In("none.zip");
    EXPECT_EQ(ZipFolder(zip.c_str(), out.In("absent").c_str()), DWORD{ERROR_PATH_NOT_FOUND});
    EXPECT_TRUE(out.Entries().empty());
}

TEST(ZipFolder, EachFailingFileOperationKeepsTheOldZip)
{
    const TempFolder folder("ZipFileSteps");
    const TempFolder out("ZipFileStepsOut");
    WriteWholeFile(folder.In("Plant.UUI"), Compressible(5000));
    const std::string zip = out.In("Plant.zip");
    WriteWholeFile(zip, "old archive");
    const FileFault fault{0, ERROR_ACCESS_DENIED};
    DWORD result = 0;
    const int steps = CutAtEveryStep(
        fault, [&] { result = ZipFolder(zip.c_str(), folder.Path().c_str()); },
        [&](int, bool failed) {
            EXPECT_EQ(out.Entries(), std::set<std::string>{"Plant.zip"});
            if (failed) {
                EXPECT_EQ(result, DWORD{ERROR_ACCESS_DENIED});
                EXPECT_EQ(ReadWholeFile(zip), "old archive");
            } else {
                EXPECT_EQ(result, 0u);
                EXPECT_EQ(ReadZip(zip).size(), 1u);
            }
            WriteWholeFile(zip, "old archive");
        });
    EXPECT_GE(steps, 4) << "create, close, flush and replace at least";
}

} // namespace
