// A folder's files packed into a zip archive: the archive's bytes for a
// fixed pair of files, every entry read back by the library's own reader,
// and failures that name the system's error and keep an earlier archive.

#include "foundation/system/ZipFolder.h"

#include "support/FailingFileOperations.h"
#include "support/FileTimes.h"
#include "support/NarrowText.h"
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
using testing_support::SetLocalWriteTime;
using testing_support::TempFolder;
using testing_support::WriteWholeFile;

namespace {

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
    // then the central directory, each entry made by version 6.3 on NTFS
    // (3f0a), and its end record.
    EXPECT_EQ(ToHex(ReadWholeFile(zip)),
              "504b0304140002080800e248655adb04f615160000002d00000009000000506c616e742e555549"
              "0bc849cc2b512828cacf4a4d2ed15108c0c3e5e50200"
              "504b03041400020808007dbf9f27120b631c03000000010000000600000057312e4d4d49"
              "2b0700"
              "504b01023f0a140002080800e248655adb04f615160000002d00000009000000000000000100"
              "0000000000000000506c616e742e555549"
              "504b01023f0a1400020808007dbf9f27120b631c03000000010000000600000000000000010000"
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

// A name beyond ASCII is stored in UTF-8 with the flag that says so, made
// by a host whose names readers take as the flag says (NTFS, not MS-DOS,
// whose names the common unzip tool reads in the OEM code page).
TEST(ZipFolder, NamesAreUtf8FromAHostThatReadsThemSo)
{
    const TempFolder folder("ZipUtf8Name");
    const TempFolder out("ZipUtf8NameOut");
    const std::wstring name = testing_support::Widen(folder.In("")) + L"P\u00fcmpe.UUI";
    const HANDLE file = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    // Wine names its files in the encoding of the Unix locale: under
    // LC_ALL=C no name beyond ASCII can be made at all.
    if (file == INVALID_HANDLE_VALUE && GetLastError() == ERROR_FILE_NOT_FOUND)
        GTEST_SKIP() << "the system cannot name the file here; run with a UTF-8 locale";
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << GetLastError();
    CloseHandle(file);
    const std::string zip = out.In("names.zip");

    ASSERT_EQ(ZipFolder(zip.c_str(), folder.Path().c_str()), 0u);

    zlib_filefunc64_def files;
    fill_win32_filefunc64A(&files);
    const unzFile reader = unzOpen2_64(zip.c_str(), &files);
    ASSERT_NE(reader, nullptr);
    ASSERT_EQ(unzGoToFirstFile(reader), UNZ_OK);
    unz_file_info64 info;
    char stored[260];
    ASSERT_EQ(unzGetCurrentFileInfo64(reader, &info, stored, sizeof stored, nullptr, 0, nullptr, 0),
              UNZ_OK);
    unzClose(reader);
    EXPECT_EQ(std::string(stored), "P\xc3\xbcmpe.UUI");
    EXPECT_EQ(info.flag & 0x800u, 0x800u);
    EXPECT_EQ(info.version >> 8, 10u) << "made on NTFS";
    EXPECT_EQ(info.version & 0xffu, 63u) << "by version 6.3, which has UTF-8 names";
}

// Deflate can grow a file it cannot shrink: one under 4 GiB whose deflated
// form could reach 4 GiB is stored, for the library writes its local sizes
// in 32 bits; from 4 GiB on the entry is deflated with ZIP64 sizes.
TEST(ZipFolder, EntriesThatCouldPassFourGiBDeflatedAreStored)
{
    constexpr ULONGLONG MiB = 1024 * 1024;
    constexpr ULONGLONG GiB = 1024 * MiB;
    const struct {
        ULONGLONG Size;
        int Method;
        bool Zip64;
    } cases[] = {
        {0, Z_DEFLATED, false},
        {GiB, Z_DEFLATED, false},
        {4 * GiB - 2 * MiB, Z_DEFLATED, false},
        {4 * GiB - MiB, 0, false},
        {4 * GiB - 2, 0, false},
        {4 * GiB - 1, Z_DEFLATED, true},
        {5 * GiB, Z_DEFLATED, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Size);
        const TZipEntryForm form = ZipEntryForm(c.Size);
        EXPECT_EQ(form.Method, c.Method);
        EXPECT_EQ(form.Zip64, c.Zip64);
    }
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
