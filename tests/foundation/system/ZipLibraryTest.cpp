// The zip library as this program builds it, on the archives whose size or
// count needs the ZIP64 forms: written into memory, behind a stretch of
// zeros that is never stored when an entry must lie past 4 GiB, since
// folders of that many files or files of that size are far too slow to
// make for a test.

#include <zip.h>

#include <unzip.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>

namespace {

// NTFS, version 6.3, as the program's archives name their maker.
constexpr uLong MadeOnNtfs = (10 << 8) | 63;

// An archive file in memory: Zeros bytes of zeros that writes never reach,
// then the bytes written.
class MemoryZipFile {
  public:
    explicit MemoryZipFile(std::uint64_t zeros = 0) : Zeros(zeros)
    {
        Functions.zopen64_file = &Open;
        Functions.zread_file = &Read;
        Functions.zwrite_file = &Write;
        Functions.ztell64_file = &Tell;
        Functions.zseek64_file = &Seek;
        Functions.zclose_file = &Close;
        Functions.zerror_file = &Error;
        Functions.opaque = this;
    }
    MemoryZipFile(const MemoryZipFile&) = delete;
    MemoryZipFile& operator=(const MemoryZipFile&) = delete;

    std::uint64_t Size() const { return Zeros + Stored.size(); }
    // The little-endian number of width bytes at the offset.
    std::uint64_t Number(std::uint64_t at, int width) const
    {
        std::uint64_t value = 0;
        for (int i = width - 1; i >= 0; --i)
            value = value << 8 | Byte(at + std::uint64_t(i));
        return value;
    }

    zlib_filefunc64_def Functions = {};

  private:
    unsigned char Byte(std::uint64_t at) const
    {
        return at < Zeros ? 0 : static_cast<unsigned char>(Stored.at(at - Zeros));
    }
    static MemoryZipFile& Of(voidpf stream) { return *static_cast<MemoryZipFile*>(stream); }
    static voidpf Open(voidpf opaque, const void*, int)
    {
        Of(opaque).Position = 0;
        return opaque;
    }
    static uLong Read(voidpf, voidpf stream, void* buffer, uLong size)
    {
        MemoryZipFile& file = Of(stream);
        const std::uint64_t end = std::min(file.Position + size, file.Size());
        uLong got = 0;
        for (; file.Position < end; ++file.Position)
            static_cast<unsigned char*>(buffer)[got++] = file.Byte(file.Position);
        return got;
    }
    static uLong Write(voidpf, voidpf stream, const void* buffer, uLong size)
    {
        MemoryZipFile& file = Of(stream);
        if (file.Position < file.Zeros)
            return 0;
        const std::size_t at = std::size_t(file.Position - file.Zeros);
        if (file.Stored.size() < at + size)
            file.Stored.resize(at + size);
        file.Stored.replace(at, size, static_cast<const char*>(buffer), size);
        file.Position += size;
        return size;
    }
    static ZPOS64_T Tell(voidpf, voidpf stream) { return Of(stream).Position; }
    static long Seek(voidpf, voidpf stream, ZPOS64_T offset, int origin)
    {
        MemoryZipFile& file = Of(stream);
        const std::uint64_t base = origin == ZLIB_FILEFUNC_SEEK_SET ? 0
            : origin == ZLIB_FILEFUNC_SEEK_CUR                   ? file.Position
                                                                 : file.Size();
        file.Position = base + offset;
        return 0;
    }
    static int Close(voidpf, voidpf) { return 0; }
    static int Error(voidpf, voidpf) { return 0; }

    std::uint64_t Zeros;
    std::string Stored;
    std::uint64_t Position = 0;
};

// An empty entry of the name with a UTF-8 name, made as the program makes
// its entries but stored: a deflate stream for each of many entries would
// make the test slow.
void AddEmptyEntry(zipFile zip, const char* name)
{
    const zip_fileinfo info = {};
    ASSERT_EQ(zipOpenNewFileInZip4_64(zip, name, &info, nullptr, 0, nullptr, 0, nullptr, 0, 0, 0,
                                      -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0,
                                      MadeOnNtfs, 1 << 11, 0),
              ZIP_OK);
    ASSERT_EQ(zipCloseFileInZip(zip), ZIP_OK);
}

// The end record that closes the archive (it has no comment), the ZIP64
// end record's locator before it, and the ZIP64 end record it points to.
struct EndRecords {
    explicit EndRecords(const MemoryZipFile& file)
        : End(file.Size() - 22), Locator(End - 20), Record(file.Number(Locator + 8, 8))
    {}
    std::uint64_t End;
    std::uint64_t Locator;
    std::uint64_t Record;
};

// More entries than the end record's 16-bit count holds: the end record
// says "see ZIP64", and the ZIP64 end record and its locator before it
// count every entry and place the central directory; the library's reader
// reads them all.
TEST(ZipLibrary, MoreEntriesThanTheEndRecordCountsTakeTheZip64EndRecords)
{
    constexpr int Count = 70000;
    MemoryZipFile file;
    const zipFile zip = zipOpen2_64("", APPEND_STATUS_CREATE, nullptr, &file.Functions);
    ASSERT_NE(zip, nullptr);
    for (int i = 0; i < Count; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "%05d", i);
        AddEmptyEntry(zip, name);
    }
    ASSERT_EQ(zipClose(zip, nullptr), ZIP_OK);

    const EndRecords ends(file);
    EXPECT_EQ(file.Number(ends.End, 4), 0x06054b50u);
    EXPECT_EQ(file.Number(ends.End + 8, 2), 0xffffu);
    EXPECT_EQ(file.Number(ends.End + 10, 2), 0xffffu);
    EXPECT_EQ(file.Number(ends.Locator, 4), 0x07064b50u);
    ASSERT_EQ(ends.Record, ends.Locator - 56);
    EXPECT_EQ(file.Number(ends.Record, 4), 0x06064b50u);
    EXPECT_EQ(file.Number(ends.Record + 24, 8), std::uint64_t{Count});
    EXPECT_EQ(file.Number(ends.Record + 32, 8), std::uint64_t{Count});
    const std::uint64_t directory = file.Number(ends.Record + 48, 8);
    EXPECT_EQ(directory + file.Number(ends.Record + 40, 8), ends.Record)
        << "the central directory ends where the record begins";
    EXPECT_EQ(file.Number(directory, 4), 0x02014b50u);

    const unzFile reader = unzOpen2_64("", &file.Functions);
    ASSERT_NE(reader, nullptr);
    unz_global_info64 global;
    ASSERT_EQ(unzGetGlobalInfo64(reader, &global), UNZ_OK);
    EXPECT_EQ(global.number_entry, std::uint64_t{Count});
    int read = 0;
    std::string last;
    for (int at = unzGoToFirstFile(reader); at == UNZ_OK; at = unzGoToNextFile(reader)) {
        char name[16];
        ASSERT_EQ(unzGetCurrentFileInfo64(reader, nullptr, name, sizeof name, nullptr, 0, nullptr,
                                          0),
                  UNZ_OK);
        last = name;
        ++read;
    }
    unzClose(reader);
    EXPECT_EQ(read, Count);
    EXPECT_EQ(last, "69999");
}

// An entry past 4 GiB takes its offset in the ZIP64 form and keeps the
// host its writer named, so that readers still take its UTF-8 name as
// UTF-8; the central directory past 4 GiB is found through the ZIP64 end
// records.
TEST(ZipLibrary, AnEntryPastFourGiBKeepsItsHost)
{
    constexpr std::uint64_t Past = 5ull << 30;
    MemoryZipFile file(Past);
    const zipFile zip = zipOpen2_64("", APPEND_STATUS_CREATEAFTER, nullptr, &file.Functions);
    ASSERT_NE(zip, nullptr);
    AddEmptyEntry(zip, "P\xc3\xbcmpe.UUI");
    ASSERT_EQ(zipClose(zip, nullptr), ZIP_OK);

    const EndRecords ends(file);
    EXPECT_EQ(file.Number(ends.Locator, 4), 0x07064b50u);
    EXPECT_EQ(file.Number(ends.Record, 4), 0x06064b50u);
    const unzFile reader = unzOpen2_64("", &file.Functions);
    ASSERT_NE(reader, nullptr);
    ASSERT_EQ(unzGoToFirstFile(reader), UNZ_OK);
    unz_file_info64 info;
    char name[32];
    ASSERT_EQ(unzGetCurrentFileInfo64(reader, &info, name, sizeof name, nullptr, 0, nullptr, 0),
              UNZ_OK);
    const ZPOS64_T offset = unzGetOffset64(reader);
    unzClose(reader);
    EXPECT_EQ(std::string(name), "P\xc3\xbcmpe.UUI");
    EXPECT_EQ(info.version, MadeOnNtfs);
    EXPECT_EQ(info.version_needed, 45u) << "ZIP64";
    EXPECT_EQ(info.flag & 0x800u, 0x800u);
    EXPECT_GT(offset, Past);
    EXPECT_EQ(offset, file.Number(ends.Record + 48, 8))
        << "the entry read from the central directory the ZIP64 end record places";
}

} // namespace
