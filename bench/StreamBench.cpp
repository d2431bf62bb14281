// Writes and reads back an object stream of one million small string objects
// and plain strings, and times plain file I/O of the same bytes beside it.
// Then reads an attribute container whose operator-driven section holds
// 200,000 kinds, beside the same records in its engine-driven section, which
// are taken in without any lookup: the operator-driven read may take a few
// times as long, not the hundredfold of looking each kind up among the kinds
// read before it. Each side runs three times and reports its best run: the
// first run may meet a cold file cache, and the best runs give a ratio that
// holds from run to run.
// Run by hand: daskel_bench.exe stream_bench [file]

#include "dynattr/DynObjInterface.h"
#include "foundation/streams/FileVersion.h"
#include "foundation/text/VantikString.h"
#include "owl/ObjStream.h"
#include "project/MMIProject.h"

#include "bench/BenchRun.h"

#include "support/StreamBytes.h"

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

namespace stream_bench {

using testing_support::Bytes;

const int ObjectCount = bench::Sized(1000000, 2);
const int OperatorKinds = bench::Sized(200000, 2);
const int Runs = bench::Repeats(3);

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

// The records of an attribute container's section: one attribute of each
// kind, then a further instance of the first and of the last kind.
Bytes SectionRecords()
{
    const Bytes marker = testing_support::Word32(1);
    Bytes records;
    const auto append = [&](int kind) {
        for (const Bytes& part : {marker, testing_support::AttrPointer(kind)})
            records.insert(records.end(), part.begin(), part.end());
    };
    for (int kind = 0; kind < OperatorKinds; ++kind)
        append(kind);
    append(0);
    append(OperatorKinds - 1);
    return records;
}

// Reads the container of the sections; false unless it took every record.
bool ReadContainer(const Bytes& sections, bool operatorDriven)
{
    using namespace testing_support;
    ReadingStream stream(Concat({Prefix, NewRecord("TDynObjInterface", sections)}));
    TDynObjInterface* read = nullptr;
    stream.Stream() >> read;
    const std::unique_ptr<TDynObjInterface> container(read);
    if (!stream.Stream().Good() || container == nullptr)
        return false;
    int engineDriven = 0;
    container->ForEachEngineAttr([](TDynamicAttr*, void* user) { ++*static_cast<int*>(user); },
                                 &engineDriven);
    const int taken = operatorDriven ? container->CountAllOperatorAttrs() : engineDriven;
    return taken == OperatorKinds + 2;
}

// Times the read of the operator-driven section beside the engine-driven one.
int BenchOperatorKinds()
{
    using testing_support::Concat;
    using testing_support::SectionEnd;
    TMMIProject project;
    CurrentFileVersion->Assign("A8.10a", 0);
    const Bytes records = SectionRecords();
    const Bytes engineSections = Concat({records, SectionEnd, SectionEnd, SectionEnd});
    const Bytes operatorSections = Concat({SectionEnd, records, SectionEnd, SectionEnd});
    const double engineSeconds = BestSeconds([&] { return ReadContainer(engineSections, false); });
    const double operatorSeconds =
        BestSeconds([&] { return ReadContainer(operatorSections, true); });
    if (!bench::Check(engineSeconds >= 0 && operatorSeconds >= 0,
                      "the attribute container could not be read"))
        return 1;
    std::printf("%d attribute kinds in one container section; best of %d runs each\n",
                OperatorKinds, Runs);
    std::printf("%-22s %8.3f s\n", "engine-driven read", engineSeconds);
    std::printf("%-22s %8.3f s\n", "operator-driven read", operatorSeconds);
    std::printf("kinds ratio %.1f (operator-driven read / engine-driven read)\n",
                operatorSeconds / engineSeconds);
    return 0;
}

int Main(int argc, char** argv)
{
    const char* path = argc > 1 ? argv[1] : "stream_bench.dat";
    const bench::TBenchRun benchRun;

    bench::Step("object stream");
    const double writeSeconds = BestSeconds([&] { return WriteStream(path); });
    const double readSeconds = BestSeconds([&] { return ReadStream(path); });
    if (!bench::Check(writeSeconds >= 0 && readSeconds >= 0,
                      "the object stream could not be written or read"))
        return benchRun.End();

    // The same bytes through the C library, as the baseline.
    bench::Step("plain file I/O");
    std::vector<char> bytes = FileBytes(path);
    const double plainWriteSeconds = BestSeconds([&] { return WritePlain(path, bytes); });
    const double plainReadSeconds = BestSeconds([&] { return ReadPlain(path, bytes); });
    DeleteFileA(path);
    if (!bench::Check(!bytes.empty() && plainWriteSeconds >= 0 && plainReadSeconds >= 0,
                      "plain file I/O failed"))
        return benchRun.End();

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
    bench::Step("attribute container");
    return benchRun.End(BenchOperatorKinds() == 0);
}

} // namespace stream_bench
