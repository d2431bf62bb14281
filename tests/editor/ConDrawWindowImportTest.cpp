// The draw window's picture import: the picture made from the file becomes
// the only selected graphic, on top of the contents and centred in the
// visible area; a file that is no picture of the kind changes nothing.

#include "DrawWindowTesting.h"

#include "shapes/GIF.h"
#include "shapes/TestPictures.h"
#include "support/MessageBoxRecorder.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

using namespace editor_testing;

namespace {

using TImport = bool (TConDrawWindow::*)(const char*);

// One row drives the same checks for one import method, so a new picture kind needs only a row in
// the table below.
struct ImportKind {
    const char* Name;
    TImport Import;
    int Type;
    // The picture under the test pictures' folder; empty for a metafile the
    // test draws itself.
    const char* Picture;
};

// The order matters: the GIF ownership test takes its row by index, as Kinds[2].
const ImportKind Kinds[] = {
    {"metafile", &TConDrawWindow::ImportMetafile, TypeId::TMetafile, ""},
    {"JPEG", &TConDrawWindow::ImportJpeg, TypeId::TJpeg, "libjpeg-turbo\\testimages\\testorig.jpg"},
    {"GIF", &TConDrawWindow::ImportGif, TypeId::TGIF, "giflib\\pic\\porsche.gif"},
    {"PNG", &TConDrawWindow::ImportPng, TypeId::TPNG, "libpng\\contrib\\pngsuite\\basn2c08.png"},
};

// An enhanced metafile of a 40 x 30 rectangle.
void DrawMetafile(const std::string& path)
{
    // With no bounding rectangle given, GDI takes the picture's frame from what is drawn.
    const HDC dc = CreateEnhMetaFileA(nullptr, path.c_str(), nullptr, nullptr);
    Rectangle(dc, 0, 0, 40, 30);
    // Closing finishes the file and returns a handle; deleting that handle frees only the handle,
    // and the file stays on disk for the import.
    DeleteEnhMetaFile(CloseEnhMetaFile(dc));
}

class ConDrawWindowImportTest : public DrawWindowTest {
  protected:
    void SetUp() override
    {
        DrawWindowTest::SetUp();
        // GTEST_SKIP returns from SetUp and keeps the test body from running, so without the
        // pictures folder no test of this fixture runs, not even for the metafile.
        if (picture_test::TestPicturesFolder().empty())
            GTEST_SKIP() << "no test pictures";
        DrawMetafile(Folder.In("drawn.emf"));
    }

    std::string PathOf(const ImportKind& kind) const
    {
        // An empty Picture starts with its terminating null, which picks the drawn metafile.
        return *kind.Picture == '\0' ? Folder.In("drawn.emf")
                                     : picture_test::TestPicturesFolder() + "\\" + kind.Picture;
    }

    testing_support::TempFolder Folder{"DrawImport"};
};

} // namespace

TEST_F(ConDrawWindowImportTest, PictureIsTheOnlySelectionCentredInTheClientArea)
{
    for (const ImportKind& kind : Kinds) {
        SCOPED_TRACE(kind.Name);
        auto window = MakeWindow(1);
        const std::vector<TGraphic*> before = AddRectangles(*window, 3);
        // All three rectangles start selected, so an import that merely added its picture to the
        // selection would fail the check below.
        Select(*window, before);
        window->ClearModified();
        Frame.Activated.clear();

        // The string PathOf returns lives until the end of this full expression, so its c_str()
        // stays valid during the call.
        ASSERT_TRUE((window.get()->*kind.Import)(PathOf(kind).c_str()));

        const std::vector<TGraphic*> contents = ContentsOf(*window);
        ASSERT_EQ(contents.size(), 4u);
        TGraphic* picture = contents.back();
        EXPECT_EQ(picture->IsA(), kind.Type);
        EXPECT_EQ(SelectionOf(*window), std::vector<TGraphic*>{picture});
        RECT client = {};
        GetClientRect(window->GetHandle(), &client);
        TMMIPoint centre;
        picture->GetCenter(centre);
        // A client rectangle starts at 0, so right and bottom are its width and height; the halves
        // round down, 301 giving 150.
        EXPECT_EQ(centre.X, client.right / 2);
        EXPECT_EQ(centre.Y, client.bottom / 2);
        EXPECT_NE(window->IsModified(), 0);
        EXPECT_EQ(Frame.Activated, std::vector<int>{1});
        EXPECT_GT(window->GetHandles()->GetCount(), 0);
    }
}

// A text file is no picture of any kind; neither is a missing file.
TEST_F(ConDrawWindowImportTest, FileOfAnotherKindChangesNothing)
{
    testing_support::TempFile text("not a picture at all, only some text\r\n");
    for (const ImportKind& kind : Kinds) {
        // The second path lies in the test's own folder, where only drawn.emf is written.
        for (const std::string& path : {text.Name(), Folder.In("missing.pic")}) {
            SCOPED_TRACE(std::string(kind.Name) + " " + path);
            auto window = MakeWindow(1);
            const std::vector<TGraphic*> before = AddRectangles(*window, 3);
            // Selecting just the middle rectangle exposes both a cleared and a widened selection.
            Select(*window, {before[1]});
            window->ClearModified();
            MessageBoxRecorder boxes;

            EXPECT_FALSE((window.get()->*kind.Import)(path.c_str()));

            EXPECT_EQ(ContentsOf(*window), before);
            EXPECT_EQ(SelectionOf(*window), std::vector<TGraphic*>{before[1]});
            EXPECT_EQ(window->IsModified(), 0);
        }
    }
}

TEST_F(ConDrawWindowImportTest, ImportedGifIsOwnedByTheWindow)
{
    auto window = MakeWindow(1);
    ASSERT_TRUE(window->ImportGif(PathOf(Kinds[2]).c_str()));
    auto* gif = dynamic_cast<TGIF*>(ContentsOf(*window).back());
    // Stops here on null, which the cast gives for a top graphic of another type, before the next
    // line dereferences it.
    ASSERT_NE(gif, nullptr);
    EXPECT_EQ(gif->GetWindow(), static_cast<TDrawWindowRef*>(window.get()));
}
