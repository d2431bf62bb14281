// Writes and reads back an object stream of one million small string objects
// and plain strings, and times plain file I/O of the same bytes beside it.
// Each side runs three times and reports its best run: the first run may meet
// a cold file cache, and the best runs give a ratio that holds from run to run.
// Run by hand: stream_bench.exe [file]

#include "foundation/text/VantikString.h"
#include "owl/ObjStream.h"

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

constexpr int ObjectCount = 1000000;
constexpr int Runs = 3;

// The best time of Runs runs of work; a run that answers false fails the bench.
template <class Work>
double BestSeconds(Work work)
{
    double best = 1e30;
    for (int run = 0; run < Runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        if (!work())
            return -1;
        best = std::min(
            best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

void Report(const char* what, double seconds, long long bytes)
{
    std::printf("%-22s %8.3f s  %12.0f objects/s  %8.1f MB/s\n", what, seconds,
                ObjectCount / seconds, bytes / seconds / 1e6);
}

bool WriteStream(const char* path)
{
    char text[32];
    owl::ofpstream os(path);
    for (int i = 0; i < ObjectCount; ++i) {
        std::snprintf(text, sizeof text, "Tag%07d", i);
        TVantikString name(text);
        os << name << text;
    }
    os.Close();
    return os.Good();
}

bool ReadStream(const char* path)
{
    owl::ifpstream is(path);
    TVantikString name(0);
    std::string plain;
    int objectsRead = 0;
    for (; objectsRead < ObjectCount && is.Good(); ++objectsRead)
        is >> name >> plain;
    return is.Good() && objectsRead == ObjectCount;
}

std::vector<char> FileBytes(const char* path)
{
    std::vector<char> bytes;
    if (FILE* file = std::fopen(path, "rb")) {
        std::fseek(file, 0, SEEK_END);
        bytes.resize(std::size_t(std::ftell(file)));
        std::fseek(file, 0, SEEK_SET);
        bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
        std::fclose(file);
    }
    return bytes;
}

bool WritePlain(const char* path, const std::vector<char>& bytes)
{
    FILE* file = std::fopen(path, "wb");
    if (file == nullptr)
        return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}

bool ReadPlain(const char* path, std::vector<char>& bytes)
{
    FILE* file = std::fopen(path, "rb");
    if (file == nullptr)
        return false;
    const bool read = std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size();
    std::fclose(file);
    return read;
}

} // namespace

int main(int argc, char** argv)
{
    const char* path = argc > 1 ? argv[1] : "stream_bench.dat";

    const double writeSeconds = BestSeconds([&] { return WriteStream(path); });
    const double readSeconds = BestSeconds([&] { return ReadStream(path); });
    if (writeSeconds < 0 || readSeconds < 0) {
        std::fprintf(stderr, "the object stream in %s could not be written or read\n", path);
        return 1;
    }

    // The same bytes through the C library, as the baseline.
    std::vector<char> bytes = FileBytes(path);
    const double plainWriteSeconds = BestSeconds([&] { return WritePlain(path, bytes); });
    const double plainReadSeconds = BestSeconds([&] { return ReadPlain(path, bytes); });
    DeleteFileA(path);
    if (bytes.empty() || plainWriteSeconds < 0 || plainReadSeconds < 0) {
        std::fprintf(stderr, "plain file I/O of %s failed\n", path);
        return 1;
    }

    const long long size = static_cast<long long>(bytes.size());
    std::printf("%d string objects and %d plain strings, %lld bytes; best of %d runs each\n",
                ObjectCount, ObjectCount, size, Runs);
    Report("object stream write", writeSeconds, size);
    Report("object stream read", readSeconds, size);
    Report("plain file write", plainWriteSeconds, size);
    Report("plain file read", plainReadSeconds, size);
    std::printf("write ratio %.1f (object stream write / plain file write)\n",
                writeSeconds / plainWriteSeconds);
    std::printf("read ratio %.1f (object stream read / plain file read)\n",
                readSeconds / plainReadSeconds);
    return 0;
}
