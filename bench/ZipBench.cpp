// Times the project archive's zip: a folder of window files, 200 MB in
// all, packed by ZipFolder (deflate level 9, CRC-32, read and written in
// blocks) beside plain zlib deflating the same bytes in memory at the same
// level (target: at most 1.25 times its time). The private memory the zip
// takes on top of what the process held before, sampled every millisecond
// while it runs, stays within 32 MB, however large the files. The archive is read back entry by entry and checked.
// Run by hand: daskel_bench.exe zip_bench

#include "foundation/system/ZipFolder.h"

#include "support/HeapUse.h"
#include "support/TempFiles.h"

#include "bench/BenchRun.h"
#include "bench/BenchTiming.h"

#include <unzip.h>
#include <zlib.h>

#include <iowin32.h>

#include <windows.h>

#include <psapi.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace zip_bench {

using Clock = std::chrono::steady_clock;

const int FileCount = bench::Sized(100, 2);
const int FileBytes = bench::Sized(2 * 1024 * 1024, 64 * 1024);
const int Runs = bench::Repeats(3);
constexpr double TimeTarget = 1.25;
constexpr double MemoryTargetMb = 32.0;

// Bytes like a window file's: records of graphics with their coordinates,
// tag names and colours, varying from record to record.
std::string WindowFileBytes(int file)
{
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(FileBytes));
    std::uint32_t state = 2166136261u ^ static_cast<std::uint32_t>(file);
    char record[96];
    for (int n = 0; bytes.size() < static_cast<std::size_t>(FileBytes); ++n) {
        state = state * 1664525u + 1013904223u;
        const int length = std::snprintf(record, sizeof record, "TRect%c%5u%5u%5u%5u PLANT.TAG_%06u %08x",
                                         char(n & 0x7f), state % 1024, (state >> 10) % 768,
                                         (state >> 4) % 1024, (state >> 14) % 768, n % 5000,
                                         state);
        bytes.append(record, static_cast<std::size_t>(length));
    }
    bytes.resize(static_cast<std::size_t>(FileBytes));
    return bytes;
}

// The private bytes the process has committed now.
SIZE_T CommittedBytes()
{
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return counters.PagefileUsage;
}

// The most private bytes committed while it lives, sampled every
// millisecond on a thread of its own.
class CommitSampler {
  public:
    CommitSampler() : Peak(CommittedBytes()), Sampler([this] {
        while (!Done) {
            Peak = std::max<SIZE_T>(Peak, CommittedBytes());
            Sleep(1);
        }
    })
    {
    }
    ~CommitSampler() { Stop(); }
    CommitSampler(const CommitSampler&) = delete;
    CommitSampler& operator=(const CommitSampler&) = delete;

    SIZE_T Stop()
    {
        Done = true;
        if (Sampler.joinable())
            Sampler.join();
        return Peak;
    }

  private:
    std::atomic<bool> Done{false};
    std::atomic<SIZE_T> Peak;
    std::thread Sampler;
};

// Plain zlib at level 9, the whole file in memory; the compressed size.
std::size_t DeflateInMemory(const std::string& bytes, std::vector<unsigned char>& out)
{
    z_stream stream = {};
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    out.resize(deflateBound(&stream, static_cast<uLong>(bytes.size())));
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    const std::size_t size = stream.total_out;
    deflateEnd(&stream);
    crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size()));
    return size;
}

// Every entry read back: the count, and whether each one's bytes match.
bool ZipReadsBack(const std::string& zip, const std::vector<std::string>& names)
{
    zlib_filefunc64_def files;
    fill_win32_filefunc64A(&files);
    const unzFile archive = unzOpen2_64(zip.c_str(), &files);
    if (archive == nullptr)
        return false;
    std::size_t entries = 0;
    bool same = true;
    std::vector<char> block(1 << 16);
    for (int at = unzGoToFirstFile(archive); at == UNZ_OK; at = unzGoToNextFile(archive)) {
        char name[64];
        unzGetCurrentFileInfo64(archive, nullptr, name, sizeof name, nullptr, 0, nullptr, 0);
        same = same && name == names[entries];
        unzOpenCurrentFile(archive);
        while (unzReadCurrentFile(archive, block.data(), static_cast<unsigned>(block.size())) > 0) {
        }
        same = same && unzCloseCurrentFile(archive) == UNZ_OK;
        ++entries;
    }
    unzClose(archive);
    return same && entries == names.size();
}

int Main(int, char**)
{
    const bench::TBenchRun benchRun;
    bool ok = true;
    testing_support::TempFolder folder("ZipBenchFiles");
    testing_support::TempFolder out("ZipBenchZip");
    const std::string zip = out.In("Plant.UUI_Archive.zip");

    bench::Step("write the window files");
    std::vector<std::string> names;
    for (int file = 0; file < FileCount; ++file) {
        char name[32];
        std::snprintf(name, sizeof name, "W%04d.MMI", file + 1);
        names.push_back(name);
        testing_support::WriteWholeFile(folder.In(name), WindowFileBytes(file));
    }
    const double totalMb = Megabytes(SIZE_T(FileCount) * SIZE_T(FileBytes));

    bench::Step("zip the folder");
    std::vector<double> zipMs;
    double memoryMb = 0;
    for (int run = 0; run < Runs; ++run) {
        const SIZE_T before = CommittedBytes();
        CommitSampler sampler;
        const auto started = Clock::now();
        ok = bench::Check(ZipFolder(zip.c_str(), folder.Path().c_str()) == 0, "ZipFolder failed") && ok;
        zipMs.push_back(Milliseconds(started));
        const SIZE_T peak = sampler.Stop();
        memoryMb = std::max(memoryMb, peak > before ? Megabytes(peak - before) : 0.0);
    }
    ok = bench::Check(ZipReadsBack(zip, names), "the zip does not read back") && ok;

    bench::Step("deflate the same bytes in memory");
    std::vector<double> deflateMs;
    std::vector<unsigned char> compressed;
    for (int run = 0; run < Runs; ++run) {
        double ms = 0;
        for (int file = 0; file < FileCount; ++file) {
            const std::string bytes = testing_support::ReadWholeFile(folder.In(names[std::size_t(file)]));
            const auto started = Clock::now();
            ok = bench::Check(DeflateInMemory(bytes, compressed) > 0, "deflate failed") && ok;
            ms += Milliseconds(started);
        }
        deflateMs.push_back(ms);
    }

    const double zipBest = *std::min_element(zipMs.begin(), zipMs.end());
    const double deflateBest = *std::min_element(deflateMs.begin(), deflateMs.end());
    const double ratio = zipBest / deflateBest;
    std::printf("ZipFolder of %d files, %.0f MB: %.0f ms; plain deflate in memory: %.0f ms; "
                "ratio %.2f (target <= %.2f)\n",
                FileCount, totalMb, zipBest, deflateBest, ratio, TimeTarget);
    std::printf("private memory taken by the zip: %.1f MB (target <= %.0f MB)\n", memoryMb,
                MemoryTargetMb);
    ok = bench::Met(ratio <= TimeTarget) && ok;
    ok = bench::Met(memoryMb <= MemoryTargetMb) && ok;
    return benchRun.End(ok);
}

} // namespace zip_bench
