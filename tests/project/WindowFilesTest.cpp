// The window files of a project: their names in both namings, what a
// written one holds byte for byte, the older layout, and the window step of
// opening a project: missing files fail the open, a name that differs gives
// way to the file's extension, and a window file that cannot be read, or a
// record whose id an earlier record took, is left out and named while the
// rest of the project opens; a save keeps the records it could not read.

#include "project/ConProject.h"

#include "editor/MMIDrawWindow.h"
#include "foundation/streams/FileHeader.h"
#include "foundation/streams/FileVersion.h"
#include "foundation/system/File.h"
#include "foundation/text/IdMgr.h"
#include "owl/ObjStream.h"
#include "project/Drawings.h"
#include "project/WindowFiles.h"
#include "project/WindowLoadSite.h"
#include "project/WindowProperties.h"
#include "project/WindowRecordLoader.h"
#include "shapes/Picture.h"
#include "shapes/Rectangle.h"
#include "trends/Trend.h"
#include "trends/XYPlot.h"

#include "ProjectOnDisk.h"

#include "support/MessageBoxRecorder.h"
#include "support/NarrowText.h"
#include "support/StreamBytes.h"
#include "support/TempFiles.h"
#include "support/WindowPropertiesFor.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace testing_support;

namespace {

Bytes AsBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

bool Contains(const std::wstring& text, const std::wstring& part)
{
    return text.find(part) != std::wstring::npos;
}

// The boxes whose text holds the part.
int BoxesHolding(const MessageBoxRecorder& boxes, const std::wstring& part)
{
    return static_cast<int>(
        std::count_if(boxes.Calls().begin(), boxes.Calls().end(),
                      [&part](const TMessageBoxCall& call) { return Contains(call.Text, part); }));
}

const std::wstring LeftOutHeading = L"The following windows could not be read.";

} // namespace

TEST(WindowFileNames, FourDigitsFromA83nAndTwoBase36DigitsBefore)
{
    const struct {
        const char* Version;
        int Id;
        const char* Extension;
    } cases[] = {
        {"A8.3m", 11, "W0b"},   {"A8.3n", 11, "W0011"},   {"A8.10a", 7, "W0007"},
        {"A8.0a", 1295, "Wzz"}, {"A8.3m", 1296, "W1296"},
    };
    TConProject project;
    const daskel::TFile projectFile("C:\\Plants\\Plant.UUI");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Version);
        CurrentFileVersion->Assign(c.Version, 0);
        EXPECT_EQ(WindowFilePath(projectFile, c.Id, NamingOfProjectBeingRead()),
                  std::string("C:\\Plants\\Plant.") + c.Extension);
    }
}

// The project file's version says which name is looked for; the other name
// on disk counts as missing.
TEST(WindowFileNames, TheLoaderLooksForTheNameOfTheProjectsVersion)
{
    const struct {
        const char* Version;
        const char* OnDisk;
        const char* LookedFor;
    } cases[] = {
        {"A8.3m", "W0b", "W0b"},
        {"A8.3n", "W0011", "W0011"},
        {"A8.3m", "W0011", "W0b"},
        {"A8.3n", "W0b", "W0011"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Version << " " << c.OnDisk);
        const ProjectOnDisk disk("WindowFileNames", {{L"Pumps", 11}});
        const std::string onDisk = disk.Folder.In(std::string("Plant.") + c.OnDisk);
        if (onDisk != disk.WindowFile(11)) {
            ASSERT_TRUE(MoveFileA(disk.WindowFile(11).c_str(), onDisk.c_str()));
        }
        MessageBoxRecorder boxes;
        TConProject project;
        project.ProjectFile->SetPath(disk.Path.c_str());
        CurrentFileVersion->Assign(c.Version, 0);
        std::vector<TWindowRecord> records{{L"Pumps", 11}};
        const bool found = std::string(c.OnDisk) == c.LookedFor;
        EXPECT_EQ(ProjectWindowLoader().LoadWindows(project, records, nullptr), found);
        EXPECT_EQ(WindowIdsOf(project), found ? std::vector<int>{11} : std::vector<int>{});
        EXPECT_EQ(BoxesHolding(boxes, Widen(disk.Folder.In("Plant.") + c.LookedFor)),
                  found ? 0 : 1);
    }
}

// Every record is looked at; the missing files are listed in record order,
// and no window of the project stays.
TEST(WindowFileNames, MissingFilesAreListedInRecordOrderAndNoWindowStays)
{
    const ProjectOnDisk disk("MissingWindows", {{L"Boiler", 12}, {L"Mixer", 14}});
    MessageBoxRecorder boxes;
    TConProject project;
    project.ProjectFile->SetPath(disk.Path.c_str());
    project.Modified = 1;
    std::vector<TWindowRecord> records{
        {L"Pumps", 11}, {L"Boiler", 12}, {L"Tanks", 13}, {L"Mixer", 14}};
    EXPECT_FALSE(ProjectWindowLoader().LoadWindows(project, records, nullptr));
    EXPECT_EQ(project.Drawings->Count(), 0);
    EXPECT_EQ(project.OpenWindows->Count(), 0);
    EXPECT_EQ(project.Modified, 0);
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].Text,
              L"Unable to open Project.  The following file(s) are missing:\r\n"
                  + Widen(disk.WindowFile(11)) + L"\n" + Widen(disk.WindowFile(13)) + L"\n");
    EXPECT_NE(boxes.Calls()[0].Flags & MB_ICONEXCLAMATION, 0u);
}

// A name that differs from the record's only in letter case is kept; any
// other difference names the window after its file's extension, in the
// record and in the window.
TEST(WindowFileNames, ARecordNameThatDiffersGivesWayToTheExtension)
{
    const struct {
        const wchar_t* InRecord;
        const wchar_t* InFile;
        const wchar_t* Window;
        const wchar_t* Record;
    } cases[] = {
        {L"MAIN", L"Main", L"Main", L"MAIN"},
        {L"Main", L"Main", L"Main", L"Main"},
        {L"Other", L"Main", L"W0007", L"W0007"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.InRecord);
        const ProjectOnDisk disk("WindowNames", {{c.InFile, 7}});
        MessageBoxRecorder boxes;
        TConProject project;
        project.ProjectFile->SetPath(disk.Path.c_str());
        std::vector<TWindowRecord> records{{c.InRecord, 7}};
        ASSERT_TRUE(ProjectWindowLoader().LoadWindows(project, records, nullptr));
        ASSERT_EQ(project.Drawings->Count(), 1);
        EXPECT_STREQ(project.Drawings->At(0)->GetCaptionW(), c.Window);
        EXPECT_EQ(records[0].Name, c.Record);
        EXPECT_TRUE(boxes.Calls().empty());
    }
}

// The stream's version marker, the header of file kind 1, the properties,
// then the contents; the window is saved. A file that cannot be written
// leaves the window modified.
TEST(WindowFileWriting, TheFileHoldsTheHeaderThenThePropertiesThenTheContents)
{
    TempFolder folder("WindowFileWriting");
    TConProject project;
    project.ProjectFile->SetPath(folder.In("Plant.UUI").c_str());
    const auto properties = WindowPropertiesFor(L"Pumps", 7);
    TMMIDrawWindow window(nullptr, properties.get());
    TPicture contents(0);
    contents.Add(new TRectangle(1, 2, 3, 4, 1));
    window.SetContents(&contents);
    window.SetModified();

    ASSERT_EQ(project.WriteWindowFile(&window), -1);
    EXPECT_EQ(window.IsModified(), 0);
    const Bytes file = AsBytes(ReadWholeFile(folder.In("Plant.W0007")));
    ASSERT_GT(file.size(), Prefix.size() + FileHeaderSize);
    const Bytes header(file.begin() + static_cast<std::ptrdiff_t>(Prefix.size()),
                       file.begin() + static_cast<std::ptrdiff_t>(Prefix.size() + FileHeaderSize));
    const Bytes objects(file.begin() + static_cast<std::ptrdiff_t>(Prefix.size() + FileHeaderSize),
                        file.end());
    EXPECT_EQ(Bytes(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(Prefix.size())),
              Prefix);
    EXPECT_EQ(Bytes(header.begin(), header.begin() + 9), BytesOf(std::string("MMI File", 9)));
    EXPECT_EQ(Bytes(header.begin() + 20, header.begin() + 22), (Bytes{0x01, 0x00}));
    EXPECT_EQ(Bytes(header.begin() + 22, header.begin() + 29), BytesOf(std::string("A8.10a", 7)));
    const Bytes expected = Written([&](owl::opstream& os) {
        os << static_cast<const TWindowProperties*>(window.GetProperties());
        os << static_cast<const TPicture*>(window.GetContents());
    });
    EXPECT_EQ(
        Hex(objects),
        Hex(Bytes(expected.begin() + static_cast<std::ptrdiff_t>(Prefix.size()), expected.end())));

    window.SetModified();
    project.ProjectFile->SetPath(folder.In("NoSuchFolder\\Plant.UUI").c_str());
    EXPECT_EQ(project.WriteWindowFile(&window), 0);
    EXPECT_EQ(window.IsModified(), 1);
}

// A window file of the older layout holds the contents before the
// properties: the window is created for the properties and takes those
// contents, loaded. The same objects read as the newer layout fail.
TEST(WindowFileWriting, AnOlderLayoutFileGivesTheWindowItsContents)
{
    TConProject project;
    const auto properties = WindowPropertiesFor(L"Old", 5);
    TPicture contents(0);
    contents.Add(new TRectangle(1, 2, 30, 40, 1));
    const Bytes older = Written([&](owl::opstream& os) {
        os << static_cast<const TPicture*>(&contents);
        os << static_cast<const TWindowProperties*>(properties.get());
    });

    CurrentFileVersion->Assign("A8.10a", 0);
    TProjectWindowSite site(project);
    {
        ReadingStream in(older);
        EXPECT_FALSE(site.ReadWindowObjects(in.Stream(), true));
        EXPECT_EQ(site.ReadWindowId(), -1) << "nothing is kept of a failed read";
    }
    ReadingStream in(older);
    ASSERT_TRUE(site.ReadWindowObjects(in.Stream(), false));
    EXPECT_EQ(site.ReadWindowId(), 5);
    EXPECT_STREQ(site.ReadWindowName(), L"Old");
    TMMIDrawWindow* window = site.CreateWindowFor(nullptr);
    ASSERT_NE(window, nullptr);
    site.HandOverPicture(window);
    EXPECT_TRUE(window->IsLoaded());
    ASSERT_EQ(window->GetContents()->GetCount(), 1);
    EXPECT_EQ(window->GetContents()->At(0)->Right(), 30);
    site.AddDrawWindow(window, false);
    EXPECT_EQ(project.Drawings->At(0), window);
}

namespace {

// The project "Plant.UUI" with windows 1, 2 and 3, whose window 2's file
// the test damages.
class DamagedWindowFiles : public testing::Test {
  protected:
    enum class Outcome { LeftOut, Read, Either };

    DamagedWindowFiles()
        : Disk("DamagedWindowFiles", {{L"One", 1}, {L"Two", 2}, {L"Three", 3}}),
          Sound(ReadWholeFile(Disk.WindowFile(2)))
    {}

    // Where window 2's properties end in its file, its contents following.
    std::size_t PropertiesEnd() const
    {
        const auto properties = WindowPropertiesFor(L"Two", 2);
        const Bytes written = Written([&properties](owl::opstream& os) {
            os << static_cast<const TWindowProperties*>(properties.get());
        });
        return FileHeaderSize + written.size();
    }

    // Opens the project with window 2's file holding the bytes: it opens
    // with windows 1 and 3, and window 2 is read or left out and named. A
    // save lists all three records in their order and leaves the damaged
    // file as it was; a left-out window's id is not handed out again.
    void OpenWithWindowTwo(const std::string& bytes, Outcome expected)
    {
        OverwriteFile(Disk.WindowFile(2), bytes);
        {
            MessageBoxRecorder boxes;
            TConProject project;
            ASSERT_EQ(project.Open(Disk.Path.c_str(), nullptr), -1);
            const std::vector<int> ids = WindowIdsOf(project);
            const bool read = ids == std::vector<int>{1, 2, 3};
            if (expected != Outcome::Either) {
                EXPECT_EQ(read, expected == Outcome::Read);
            }
            if (!read) {
                EXPECT_EQ(ids, (std::vector<int>{1, 3}));
                ASSERT_EQ(project.UnreadWindows.size(), 1u);
                EXPECT_EQ(project.UnreadWindows[0].Record.Id, 2);
                EXPECT_EQ(project.UnreadWindows[0].Position, 1);
                EXPECT_EQ(BoxesHolding(boxes, LeftOutHeading), 1);
                EXPECT_EQ(BoxesHolding(boxes, Widen(Disk.WindowFile(2))), 1);
                std::vector<int> allocated;
                for (int id = -1; allocated.size() < 3 && project.WindowIds->Allocate(id) != 0;)
                    allocated.push_back(id);
                EXPECT_EQ(allocated, (std::vector<int>{0, 4, 5}));
            }
            ASSERT_EQ(project.WriteProjectFile(), -1);
        }
        const auto listed = ListedWindows(Disk.Path);
        ASSERT_EQ(listed.size(), 3u);
        EXPECT_EQ(listed[0], std::make_pair(std::wstring(L"One"), 1));
        EXPECT_EQ(listed[1].second, 2);
        EXPECT_EQ(listed[2], std::make_pair(std::wstring(L"Three"), 3));
        EXPECT_EQ(ReadWholeFile(Disk.WindowFile(2)), bytes) << "the file is left alone";
    }

    ProjectOnDisk Disk;
    // Window 2's file as written.
    std::string Sound;
};

} // namespace

// A file cut anywhere is left out, also one cut in its contents, which the
// window reads only when it is shown: an empty window in its place would be
// saved over it.
TEST_F(DamagedWindowFiles, ACutFileNeverStopsTheOpen)
{
    const std::size_t objects = Prefix.size() + FileHeaderSize;
    ASSERT_LT(PropertiesEnd(), Sound.size());
    const struct {
        std::size_t Length;
        Outcome Expected;
    } cases[] = {
        {0, Outcome::LeftOut},
        {4, Outcome::LeftOut},
        {100, Outcome::LeftOut},
        {objects, Outcome::LeftOut},
        {objects + 9, Outcome::LeftOut},
        {PropertiesEnd() - 1, Outcome::LeftOut},
        {PropertiesEnd(), Outcome::LeftOut},
        {Sound.size() - 1, Outcome::LeftOut},
        {Sound.size(), Outcome::Read},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("cut at " + std::to_string(c.Length));
        OpenWithWindowTwo(Sound.substr(0, c.Length), c.Expected);
    }
}

// Bytes flipped in the header's tag, kind and version, in the classes and
// fields of the properties and in the contents.
TEST_F(DamagedWindowFiles, AMutatedFileNeverStopsTheOpen)
{
    const auto at = [this](const std::string& part) {
        const std::size_t found = Sound.find(part);
        EXPECT_NE(found, std::string::npos) << part;
        return found;
    };
    const std::size_t name = at(std::string("T\0w\0o\0", 6));
    // The name's record closes, then the id and the width follow.
    const std::size_t id = name + 7;
    const struct {
        const char* What;
        std::size_t At;
        unsigned char Mask;
        Outcome Expected;
    } cases[] = {
        {"marker", 0, 0xFF, Outcome::Either},
        {"stream version", 1, 0x01, Outcome::Either},
        {"header tag", 5, 0xFF, Outcome::LeftOut},
        {"file kind", 25, 0x01, Outcome::LeftOut},
        {"version letter", 27, 0xFF, Outcome::LeftOut},
        {"version number", 28, 0x01, Outcome::LeftOut},
        {"build text", 60, 0xFF, Outcome::Read},
        {"properties class", at("TWindowProperties"), 0x01, Outcome::LeftOut},
        {"name", name, 0x01, Outcome::Read},
        {"id", id, 0x01, Outcome::LeftOut},
        {"id's high byte", id + 3, 0x80, Outcome::LeftOut},
        {"width", id + 4, 0xFF, Outcome::Read},
        {"brush class", at("TMMIBrush"), 0x01, Outcome::LeftOut},
        {"contents", Sound.size() - 2, 0xFF, Outcome::Read},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        std::string bytes = Sound;
        bytes[c.At] = static_cast<char>(bytes[c.At] ^ c.Mask);
        OpenWithWindowTwo(bytes, c.Expected);
    }
}

// A window file cut short in its contents, as a copy cut short leaves one
// (2,000 bytes of a longer file), is left out when the project opens: the
// user cannot change it as an empty window, and a save of the changes to
// the other windows keeps the file as it was and the window listed.
TEST_F(DamagedWindowFiles, AFileCutInItsContentsIsKeptByTheNextSave)
{
    {
        TConProject writer;
        writer.ProjectFile->SetPath(Disk.Path.c_str());
        const auto properties = WindowPropertiesFor(L"Two", 2);
        TMMIDrawWindow window(nullptr, properties.get());
        TPicture contents(0);
        for (int i = 0; i < 100; ++i)
            contents.Add(new TRectangle(i, i, i + 50, i + 30, 1));
        window.SetContents(&contents);
        ASSERT_EQ(writer.WriteWindowFile(&window), -1);
    }
    const std::string whole = ReadWholeFile(Disk.WindowFile(2));
    ASSERT_GT(whole.size(), 2000u);
    const std::string cut = whole.substr(0, 2000);
    OverwriteFile(Disk.WindowFile(2), cut);
    {
        MessageBoxRecorder boxes;
        TConProject project;
        ASSERT_EQ(project.Open(Disk.Path.c_str(), nullptr), -1);
        EXPECT_EQ(WindowIdsOf(project), (std::vector<int>{1, 3}));
        EXPECT_EQ(BoxesHolding(boxes, LeftOutHeading), 1);
        for (int i = 0; i < project.Drawings->Count(); ++i)
            project.Drawings->At(i)->SetModified();
        ASSERT_EQ(project.Save(nullptr), -1);
    }
    EXPECT_EQ(ReadWholeFile(Disk.WindowFile(2)), cut);
    const auto listed = ListedWindows(Disk.Path);
    ASSERT_EQ(listed.size(), 3u);
    EXPECT_EQ(listed[1].second, 2);
}

// A trend or an XY plot whose corners leave no room for its layout within
// the int range cannot be laid out when the window is shown: the open's
// check of the contents, which lays no chart out, leaves the window out and
// names its file.
TEST_F(DamagedWindowFiles, AChartThatCannotBeLaidOutLeavesItsWindowOut)
{
    const std::function<TGraphic*()> charts[] = {
        [] {
            auto* trend = new TTrend(10, 10, 210, 110, 1);
            trend->SetCorners(INT_MAX, 10, 210, 110);
            return trend;
        },
        [] {
            auto* plot = new TXYPlot(nullptr, 10, 10, 310, 210, 1);
            plot->SetCorners(10, 10, 310, INT_MIN);
            return plot;
        },
    };
    for (const auto& chart : charts) {
        {
            TConProject writer;
            writer.ProjectFile->SetPath(Disk.Path.c_str());
            const auto properties = WindowPropertiesFor(L"Two", 2);
            TMMIDrawWindow window(nullptr, properties.get());
            TPicture contents(0);
            contents.Add(chart());
            window.SetContents(&contents);
            ASSERT_EQ(writer.WriteWindowFile(&window), -1);
        }
        OpenWithWindowTwo(ReadWholeFile(Disk.WindowFile(2)), Outcome::LeftOut);
    }
}

// Two records with one id would save into one file: the second is refused
// with a message and named once the open is done, and a save lists the
// first only.
TEST(SharedWindowIds, TheSecondRecordOfAnIdIsRefused)
{
    const ProjectOnDisk disk("SharedWindowIds",
                             {{L"One", 1},
                              {L"Three", 3},
                              {L"Copy", 3, TWindowProperties::DefaultStyle, false},
                              {L"Four", 4}});
    {
        MessageBoxRecorder boxes;
        TConProject project;
        ASSERT_EQ(project.Open(disk.Path.c_str(), nullptr), -1);
        EXPECT_EQ(WindowIdsOf(project), (std::vector<int>{1, 3, 4}));
        EXPECT_STREQ(project.Drawings->At(1)->GetCaptionW(), L"Three");
        EXPECT_TRUE(project.UnreadWindows.empty());
        ASSERT_EQ(boxes.Calls().size(), 2u);
        EXPECT_EQ(boxes.Calls()[0].Text,
                  L"ERROR: Can't read window. Problem with the Window's Id.");
        EXPECT_EQ(boxes.Calls()[0].Caption, L"Copy");
        EXPECT_TRUE(Contains(boxes.Calls()[1].Text, LeftOutHeading));
        EXPECT_TRUE(Contains(boxes.Calls()[1].Text,
                             L"\nCopy  (" + Widen(disk.WindowFile(3))
                                 + L") - another window has the same id"));
        ASSERT_EQ(project.WriteProjectFile(), -1);
    }
    EXPECT_EQ(
        ListedWindows(disk.Path),
        (std::vector<std::pair<std::wstring, int>>{{L"One", 1}, {L"Three", 3}, {L"Four", 4}}));
}

namespace {

// A main frame of the test's thread: it creates the draw windows handed to
// it, as the frame does for the range loader.
class HandOffFrame : public TGWindow {
  public:
    HandOffFrame() : TGWindow(nullptr, "range loader owner") { Create(); }
};

} // namespace

// The range is read on a worker thread: the owner's thread creates each
// window's system window; a file that cannot be read is named and the rest
// of the range is read.
TEST(WindowRanges, AreReadOnTheCallingThreadThroughTheProject)
{
    const ProjectOnDisk disk("WindowRanges", {{L"One", 1}, {L"Two", 2}, {L"Three", 3}});
    const std::string two = ReadWholeFile(disk.WindowFile(2));
    OverwriteFile(disk.WindowFile(2), two.substr(0, Prefix.size() + FileHeaderSize + 9));
    MessageBoxRecorder boxes;
    HandOffFrame owner;
    TConProject project;
    project.ProjectFile->SetPath(disk.Path.c_str());
    const std::vector<int> ids{1, 2, 3};
    const std::vector<std::wstring> names{L"One", L"Two", L"Three"};
    const std::vector<std::string> files{disk.WindowFile(1), disk.WindowFile(2),
                                         disk.WindowFile(3)};
    std::atomic<bool> done = false;
    std::thread worker([&] {
        project.LoadWindowRange(0, 2, ids, names, files, &owner);
        done = true;
    });
    while (!done) {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&message);
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    worker.join();
    EXPECT_EQ(WindowIdsOf(project), (std::vector<int>{1, 3}));
    for (int i = 0; i < project.Drawings->Count(); ++i)
        EXPECT_NE(project.Drawings->At(i)->GetHandle(), nullptr);
    EXPECT_EQ(BoxesHolding(boxes, L"The window file cannot be read:\n" + Widen(disk.WindowFile(2))),
              1);
}
