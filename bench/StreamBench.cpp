// Writes and reads back an object stream of one million small string objects
// and plain strings, and times plain file I/O of the same bytes beside it.
// Run by hand: stream_bench.exe [file]

#include "foundation/text/VantikString.h"
#include "owl/ObjStream.h"

#include <windows.h>

#include <chrono>
#include <cstdio>
#include <vector>

namespace {

constexpr int ObjectCount = 1000000;

double Seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

void Report(const char* what, double seconds, long long bytes)
{
    std::printf("%-22s %8.3f s  %12.0f objects/s  %8.1f MB/s\n", what, seconds,
                ObjectCount / seconds, bytes / seconds / 1e6);
}

} // namespace

int main(int argc, char** argv)
{
    const char* path = argc > 1 ? argv[1] : "stream_bench.dat";
    char text[32];

    auto start = std::chrono::steady_clock::now();
    {
        owl::ofpstream os(path);
        for (int i = 0; i < ObjectCount; ++i) {
            std::snprintf(text, sizeof text, "Tag%07d", i);
            TVantikString name(text);
            os << name << text;
        }
        os.Close();
        if (!os.Good()) {
            std::fprintf(stderr, "writing %s failed\n", path);
            return 1;
        }
    }
    const double writeSeconds = Seconds(start);

    start = std::chrono::steady_clock::now();
    long long objectsRead = 0;
    {
        owl::ifpstream is(path);
        TVantikString name(0);
        std::string plain;
        for (int i = 0; i < ObjectCount && is.Good(); ++i) {
            is >> name >> plain;
            ++objectsRead;
        }
        if (!is.Good() || objectsRead != ObjectCount) {
            std::fprintf(stderr, "reading %s failed\n", path);
            return 1;
        }
    }
    const double readSeconds = Seconds(start);

    // The same bytes through the C library, as the baseline.
    std::vector<char> bytes;
    if (FILE* file = std::fopen(path, "rb")) {
        std::fseek(file, 0, SEEK_END);
        bytes.resize(std::size_t(std::ftell(file)));
        std::fseek(file, 0, SEEK_SET);
        bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
        std::fclose(file);
    }
    start = std::chrono::steady_clock::now();
    if (FILE* file = std::fopen(path, "wb")) {
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }
    const double plainWriteSeconds = Seconds(start);
    start = std::chrono::steady_clock::now();
    if (FILE* file = std::fopen(path, "rb")) {
        std::fread(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }
    const double plainReadSeconds = Seconds(start);
    DeleteFileA(path);

    const long long size = static_cast<long long>(bytes.size());
    std::printf("%d string objects and %d plain strings, %lld bytes\n", ObjectCount, ObjectCount,
                size);
    Report("object stream write", writeSeconds, size);
    Report("object stream read", readSeconds, size);
    Report("plain file write", plainWriteSeconds, size);
    Report("plain file read", plainReadSeconds, size);
    std::printf("ratio write %.1f, read %.1f\n", writeSeconds / plainWriteSeconds,
                readSeconds / plainReadSeconds);
    return 0;
}
