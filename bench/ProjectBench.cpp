// Writes a generated project of 200 windows of 1,000 mixed graphics each
// (the project file and one window file per window), then times opening it:
// the project file through the project's reader, and each window file's
// header, properties and contents as the window loader reads them. Beside it
// the same bytes are read plainly. Run by hand: daskel_bench.exe project_bench [folder]

#include "foundation/streams/FileHeader.h"
#include "foundation/system/File.h"
#include "graphics/label/MMILabel.h"
#include "owl/ObjStream.h"
#include "project/ConProject.h"
#include "project/Drawings.h"
#include "project/WindowFiles.h"
#include "project/WindowProperties.h"
#include "project/WindowRecordLoader.h"
#include "shapes/Ellipse.h"
#include "shapes/Line.h"
#include "shapes/Picture.h"
#include "shapes/Polyshape.h"
#include "shapes/Rectangle.h"

#include "bench/BenchRun.h"

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace project_bench {

// The second figure of each pair is the size for a smoke run. Both counts also feed the check at
// the end of Main: a full run must read back 200 * 1,000 = 200,000 graphics.
const int WindowCount = bench::Sized(200, 2);
const int GraphicsPerWindow = bench::Sized(1000, 10);
const int Repeats = bench::Repeats(3);

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since)
{
    return std::chrono::duration<double>(Clock::now() - since).count();
}

// Takes the generator by reference so that its state moves on from window to window; a copy would
// give every window the same graphics.
std::unique_ptr<TPicture> GenerateContents(std::mt19937& random)
{
    // Both bounds are inclusive, so between(0, 4) has five outcomes, the last of which falls to
    // the default case below.
    auto between = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    auto contents = std::make_unique<TPicture>(1);
    for (int i = 0; i < GraphicsPerWindow; ++i) {
        const int x = between(0, 1800);
        const int y = between(0, 950);
        TGraphic* graphic = nullptr;
        switch (between(0, 4)) {
            case 0:
                // Sides of 5 to 120 keep the rectangle from being empty; its far corner reaches at
                // most (1920, 1070).
                graphic = new TRectangle(x, y, x + between(5, 120), y + between(5, 120), 1);
                break;
            case 1:
                graphic = new TEllipse(x, y, x + between(5, 120), y + between(5, 120), 1);
                break;
            case 2:
                // The end point may lie on either side of the start, so coordinates can go
                // negative: x = 30 with an offset of -100 ends at -70.
                graphic = new TLine(x, y, x + between(-100, 100), y + between(-100, 100), 1);
                break;
            case 3: {
                auto* polygon = new TPolygon(1);
                for (int vertex = 0; vertex < 5; ++vertex)
                    polygon->AddVertex(new TMMIPoint(x + between(0, 100), y + between(0, 100)));
                graphic = polygon;
                break;
            }
            default:
                graphic = new TMMILabel(x, y, L"Tank level", 0);
                break;
        }
        contents->Add(graphic);
    }
    return contents;
}

// Writes the window files, then the project file listing them.
bool WriteProject(const std::string& path)
{
    TConProject project;
    project.ProjectFile->SetPath(path.c_str());
    // The fixed seed makes repeated runs of one build generate the same project, so their times
    // can be compared.
    std::mt19937 random(200);
    for (int id = 0; id < WindowCount; ++id) {
        TWindowProperties properties;
        properties.WindowId = static_cast<std::uint32_t>(id);
        const std::wstring name = L"Screen " + std::to_wstring(id);
        // wcsncpy fills the rest of the 128 characters with zeros, and the longest name of a full
        // run, "Screen 199", is only 10 characters, so the name is terminated.
        wcsncpy(properties.Name, name.c_str(), 128);
        const std::unique_ptr<TPicture> contents = GenerateContents(random);
        owl::ofpstream os(WindowFilePath(*project.ProjectFile, id).c_str(),
                          std::ios_base::out | std::ios_base::trunc | std::ios_base::binary);
        // Header, properties, contents: BenchLoader reads them back in this order, so a change
        // here needs the same change there.
        WriteFileHeader(os, fkWindow);
        os << static_cast<const TWindowProperties*>(&properties);
        os << static_cast<const TPicture*>(contents.get());
        os.Close();
        if (!os.Good())
            return false;
        project.Drawings->Add(new TMMIDrawWindow(nullptr, &properties));
    }
    return project.WriteProjectFile() != 0;
}

// Reads each record's window file as the window loader does: the header,
// the properties and the contents, and keeps nothing.
class BenchLoader : public TWindowRecordLoader {
  public:
    bool LoadWindows(TMMIProject& project, std::vector<TWindowRecord>& records,
                     owl::TWindow*) override
    {
        for (const TWindowRecord& record : records) {
            // The path comes from the same function WriteProject used, so a record's id must still
            // be the one its file was written under.
            const std::string path = WindowFilePath(*project.ProjectFile, record.Id);
            owl::ifpstream is(path.c_str(), std::ios_base::in | std::ios_base::binary);
            char header[FileHeaderSize];
            if (ReadFileHeader(path.c_str(), is, fkWindow, &project, header, true, false) == 0)
                return false;
            TWindowFileObjects read;
            if (!ReadWindowFileObjects(is, true, read))
                return false;
            Graphics += read.Contents->GetCount();
        }
        return true;
    }

    long long Graphics = 0;
};

// Every byte of the project's files through the C library.
long long ReadPlainly(const std::vector<std::string>& files, std::vector<char>& buffer)
{
    long long total = 0;
    for (const std::string& name : files) {
        if (FILE* file = std::fopen(name.c_str(), "rb")) {
            // The size is found by seeking to the end; the binary mode makes it match the bytes
            // fread delivers.
            std::fseek(file, 0, SEEK_END);
            // The buffer belongs to the caller and keeps its capacity, so once it has held the
            // largest file no later read allocates.
            buffer.resize(std::size_t(std::ftell(file)));
            std::fseek(file, 0, SEEK_SET);
            total += static_cast<long long>(std::fread(buffer.data(), 1, buffer.size(), file));
            std::fclose(file);
        }
    }
    return total;
}

int Main(int argc, char** argv)
{
    const std::string folder = argc > 1 ? argv[1] : ".";
    const std::string path = folder + "\\Bench.UUI";
    const bench::TBenchRun benchRun;
    bench::Step("writing the project");
    if (!WriteProject(path)) {
        std::fprintf(stderr, "writing the project in %s failed\n", folder.c_str());
        return 1;
    }
    std::vector<std::string> files{path};
    {
        // WindowFilePath derives a window's path from the project's file object, so one is made
        // here just to list the names.
        const daskel::TFile project(path.c_str());
        for (int id = 0; id < WindowCount; ++id)
            files.push_back(WindowFilePath(project, id));
    }

    bench::Step("opening the project");
    // Larger than any real time, so the first repeat always replaces it.
    double bestOpen = 1e30;
    double bestPlain = 1e30;
    long long bytes = 0;
    long long graphics = 0;
    std::vector<char> buffer;
    for (int repeat = 0; repeat < Repeats; ++repeat) {
        auto start = Clock::now();
        // The plain read goes first, so the open after it normally finds the files in the system's
        // cache and the ratio reflects the reader's work more than the disk's.
        bytes = ReadPlainly(files, buffer);
        bestPlain = std::min(bestPlain, Seconds(start));

        BenchLoader loader;
        // The loader is a local of this turn, registered by address: it must be in place before
        // Open and withdrawn before the turn ends.
        SetWindowRecordLoader(&loader);
        start = Clock::now();
        {
            TConProject project;
            if (project.Open(path.c_str(), nullptr) == 0) {
                std::fprintf(stderr, "opening %s failed\n", path.c_str());
                return 1;
            }
            // Taken inside the block, so the time includes constructing the project but not
            // destroying it.
            bestOpen = std::min(bestOpen, Seconds(start));
        }
        SetWindowRecordLoader(nullptr);
        graphics = loader.Graphics;
    }
    for (const std::string& name : files)
        DeleteFileA(name.c_str());

    std::printf("%d windows, %lld graphics, %lld bytes in %zu files\n", WindowCount, graphics,
                bytes, files.size());
    std::printf("project open (best of %d)   %8.3f s\n", Repeats, bestOpen);
    std::printf("plain read (best of %d)     %8.3f s\n", Repeats, bestPlain);
    std::printf("read ratio %.1f\n", bestOpen / bestPlain);
    // The cast widens the product before it is multiplied, and the total compared is that of the
    // last repeat, whose loader started from zero.
    return benchRun.End(
        bench::Check(graphics == static_cast<long long>(WindowCount) * GraphicsPerWindow,
                     "not every graphic was read"));
}

} // namespace project_bench
