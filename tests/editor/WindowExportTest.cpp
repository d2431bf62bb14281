// The exported window's file: the window file's bytes with both ids -1,
// the ids kept whatever happens, and files that are cut, damaged or
// hostile refused cleanly, naming the file, with nothing kept.

#include "editor/WindowExport.h"

#include "editor/MMIDrawWindow.h"
#include "project/ConProject.h"
#include "project/WindowFiles.h"
#include "project/WindowProperties.h"
#include "shapes/PNG.h"
#include "shapes/Picture.h"
#include "shapes/Rectangle.h"

#include "support/HeapUse.h"
#include "support/MessageBoxRecorder.h"
#include "support/NarrowText.h"
#include "support/TempFiles.h"
#include "support/WindowPropertiesFor.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace testing_support;

namespace {

constexpr int WexWindowId = 7;
// Where the header keeps the file's kind, after the stream's version prefix.
constexpr std::size_t WexKindOffset = 25;

class WindowExport : public testing::Test {
  protected:
    WindowExport()
    {
        Project.ProjectFile->SetPath(Folder.In("Plant.UUI").c_str());
        CurrentFileVersion->Assign("A8.10a", 0);
        auto properties = WindowPropertiesFor(L"Pumps", WexWindowId);
        Window = std::make_unique<TMMIDrawWindow>(nullptr, properties.get());
        TPicture contents(0);
        contents.Add(new TRectangle(1, 2, 30, 40, 1));
        Window->SetContents(&contents);
        // A picture writes the id of the window that shows it.
        auto* png = new TPNG();
        png->SetWindow(Window.get());
        Window->GetContents()->Add(png);
    }

    std::string Exported()
    {
        std::string bytes;
        EXPECT_TRUE(StreamExportedWindow(*Window, bytes));
        return bytes;
    }

    // The read of the bytes as an exported window file, with the boxes it
    // showed.
    TExportedWindowRead Read(const std::string& bytes, TWindowFileObjects& read,
                             std::vector<TMessageBoxCall>* boxes = nullptr)
    {
        WriteWholeFile(Path, bytes);
        MessageBoxRecorder recorder;
        const TExportedWindowRead result = ReadExportedWindowFile(Path.c_str(), read);
        if (boxes != nullptr)
            *boxes = recorder.Calls();
        return result;
    }

    TempFolder Folder{"window-export"};
    TConProject Project;
    std::unique_ptr<TMMIDrawWindow> Window;
    const std::string Path = Folder.In("Pumps.ixw");
};

// The window file's bytes, except that the two places holding the window's
// id (its properties and the picture's window) hold -1; the window and its
// properties keep id 7.
TEST_F(WindowExport, ExportedBytesAreTheWindowFileWithoutItsId)
{
    std::string windowFile;
    ASSERT_TRUE(TConProject::StreamWindowFile(*Window, windowFile));
    const std::string exported = Exported();

    ASSERT_EQ(exported.size(), windowFile.size());
    const std::string seven("\x07\0\0\0", 4);
    const std::string none("\xFF\xFF\xFF\xFF", 4);
    std::vector<std::size_t> changed;
    for (std::size_t at = 0; at < exported.size(); ++at)
        if (exported[at] != windowFile[at]) {
            ASSERT_EQ(windowFile.substr(at, 4), seven) << at;
            ASSERT_EQ(exported.substr(at, 4), none) << at;
            changed.push_back(at);
            at += 3;
        }
    EXPECT_EQ(changed.size(), 2u);
    EXPECT_EQ(exported.substr(WexKindOffset, 2), std::string("\x01\x00", 2));
    EXPECT_EQ(Window->GetWindowId(), WexWindowId);
    EXPECT_EQ(Window->GetProperties()->WindowId, std::uint32_t(WexWindowId));
}

// Read back, the file gives the properties (without an id) and the
// contents, and nothing is told.
TEST_F(WindowExport, AnExportedWindowReadsBack)
{
    TWindowFileObjects read;
    std::vector<TMessageBoxCall> boxes;
    ASSERT_EQ(Read(Exported(), read, &boxes), TExportedWindowRead::Read);
    EXPECT_TRUE(boxes.empty());
    EXPECT_STREQ(read.Properties->Name, L"Pumps");
    EXPECT_EQ(read.Properties->WindowId, TWindowProperties::NoWindowId);
    ASSERT_EQ(read.Contents->GetCount(), 2);
    EXPECT_EQ(read.Contents->At(1)->IsA(), TypeId::TPNG);
}

// Every cut, every byte turned over, another file kind, an unknown class
// and a byte count of 2^31: the read never gives half a window. A refused
// header is told by the header reader, a body that does not read by a
// message naming the file; nothing read is kept.
TEST_F(WindowExport, HostileFilesFailCleanlyNamingTheFile)
{
    const std::string whole = Exported();
    const std::size_t png = whole.rfind("TPNG");
    ASSERT_NE(png, std::string::npos);
    // The picture record after the name: object id, window id (-1), count.
    const std::size_t count = whole.find(std::string("\xFF\xFF\xFF\xFF", 4), png) + 4;
    auto changed = [&whole](std::size_t at, const std::string& bytes) {
        std::string copy = whole;
        copy.replace(at, bytes.size(), bytes);
        return copy;
    };
    std::vector<std::string> hostile;
    for (std::size_t length = 0; length < whole.size(); ++length)
        hostile.push_back(whole.substr(0, length));
    for (std::size_t at = 0; at < whole.size(); ++at)
        hostile.push_back(changed(at, std::string(1, char(~whole[at]))));
    const std::string kindZero = changed(WexKindOffset, std::string("\0\0", 2));
    const std::string unknownClass = changed(png, "XPNG");
    const std::string hugeCount = changed(count, std::string("\0\0\0\x80", 4));
    hostile.insert(hostile.end(), {kindZero, unknownClass, hugeCount});

    for (std::size_t index = 0; index < hostile.size(); ++index) {
        SCOPED_TRACE(index);
        TWindowFileObjects read;
        std::vector<TMessageBoxCall> boxes;
        const TExportedWindowRead result = Read(hostile[index], read, &boxes);
        if (result == TExportedWindowRead::Read) {
            // A flipped value may still make a whole window.
            EXPECT_NE(read.Properties, nullptr);
            EXPECT_NE(read.Contents, nullptr);
            continue;
        }
        EXPECT_EQ(read.Properties, nullptr);
        EXPECT_EQ(read.Contents, nullptr);
        ASSERT_EQ(boxes.size(), 1u);
        const bool namesFile = boxes[0].Text.find(Widen(Path)) != std::wstring::npos;
        EXPECT_TRUE(namesFile || result == TExportedWindowRead::Refused) << Narrow(boxes[0].Text);
    }

    TWindowFileObjects read;
    EXPECT_EQ(Read(kindZero, read), TExportedWindowRead::Refused);
    for (const std::string& body : {unknownClass, hugeCount, whole.substr(0, whole.size() - 1)}) {
        EXPECT_EQ(Read(body, read), TExportedWindowRead::Unreadable);
        // Twenty windows' contents left behind would hold far more.
        EXPECT_LT(HeapGrowthOver(20, [&] { Read(body, read); }), 16 * 1024);
    }
}

} // namespace
