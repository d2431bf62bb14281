// The picture import commands of the main frame: each kind's open dialog,
// the undo step of the import (none for PNG), the folder remembered for the
// next dialog after a successful import only, and a refused file told once,
// naming it, with nothing inserted or recorded.

#include "FrameTesting.h"

#include "editor/ConDrawWindow.h"
#include "editor/UndoManager.h"
#include "resources/app/MenuCommandIds.h"
#include "shapes/Chosen.h"
#include "shapes/Picture.h"
#include "shapes/PictureWalk.h"
#include "shapes/TestPictures.h"
#include "support/FileNameDialogAnswer.h"
#include "support/MessageBoxRecorder.h"
#include "support/NarrowText.h"
#include "support/TempFiles.h"
#include "ui/FileDialogs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct DialogSeen {
    std::string Title;
    std::string DefaultExtension;
    std::string Filter;
    DWORD FilterIndex = 0;
    bool MustExist = false;
    HWND Owner = nullptr;
    std::string Folder;
};

class PictureImportCommandsTest : public FrameTest {
  protected:
    void SetUp() override
    {
        if (picture_test::TestPicturesFolder().empty())
            GTEST_SKIP() << "no test pictures";
        StartWithoutProject();
        Window = GiveProject({1}).front();
        Frame->ActivateDrawWindow(0, 1);
        const HDC dc = CreateEnhMetaFileA(nullptr, Folder.In("drawn.emf").c_str(), nullptr, nullptr);
        Rectangle(dc, 0, 0, 40, 30);
        DeleteEnhMetaFile(CloseEnhMetaFile(dc));
    }

    static std::string Picture(const char* underPictures)
    {
        return picture_test::TestPicturesFolder() + "\\" + underPictures;
    }
    std::string Jpeg() const { return Picture("libjpeg-turbo\\testimages\\testorig.jpg"); }
    std::string Png() const { return Picture("libpng\\contrib\\pngsuite\\basn2c08.png"); }

    // The command with its dialog answered by the path (empty: cancel).
    DialogSeen Run(UINT command, const std::string& path)
    {
        FileNameDialogAnswer dialog;
        dialog.Answer = path;
        Frame->SendMessage(WM_COMMAND, command, 0);
        const FileNameDialogAnswer::TOffer& offer = dialog.Seen();
        return {offer.Title,
                offer.Extension,
                FilterOf(offer.Filter),
                offer.FilterIndex,
                (offer.Flags & OFN_FILEMUSTEXIST) != 0,
                offer.Owner,
                offer.Folder};
    }
    std::vector<TGraphic*> Contents() const { return MembersOf(*Window->GetContents()); }

    testing_support::TempFolder Folder{"PictureImport"};
    TConDrawWindow* Window = nullptr;
};

} // namespace

// Each kind's dialog, the picture it places and its undo step.
TEST_F(PictureImportCommandsTest, EachKindImportsWithItsDialogAndStep)
{
    struct Case {
        UINT Command;
        std::string Path;
        DialogSeen Dialog;
        int Type;
        const char* Label;
    };
    // Every dialog is owned by the draw window's frame.
    const HWND frame = Frame->GetHandle();
    const Case cases[] = {
        {CM_IMPORT_METAFILE, Folder.In("drawn.emf"),
         {"Import Metafile", "WMF / EMF", "Metafiles (.WMF)|*.WMF|Enhanced Metafiles(.EMF)|*.EMF|",
          0, false, frame, ""},
         TypeId::TMetafile, "Import MetaFile"},
        {CM_IMPORT_JPEG, Jpeg(),
         {"Import JPEG File", "JPG / JPEG", "JPEG Files (.JPG)|*.JPG|(.JPEG)|*.JPEG|", 1, true,
          frame, ""},
         TypeId::TJpeg, "Import JPEG"},
        {CM_IMPORT_GIF, Picture("giflib\\pic\\porsche.gif"),
         {"Import GIF File", "GIF", "GIF Files (.GIF)|*.GIF|", 0, true, frame, ""}, TypeId::TGIF,
         "Import GIF"},
        {CM_IMPORT_PNG, Png(),
         {"Import PNG File", "PNG", "PNG Files (.PNG)|*.PNG|", 1, true, frame, ""}, TypeId::TPNG,
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Dialog.Title);
        const std::size_t steps = UndoSteps(*Frame);
        const DialogSeen seen = Run(c.Command, c.Path);
        EXPECT_EQ(seen.Title, c.Dialog.Title);
        EXPECT_EQ(seen.DefaultExtension, c.Dialog.DefaultExtension);
        EXPECT_EQ(seen.Filter, c.Dialog.Filter);
        EXPECT_EQ(seen.FilterIndex, c.Dialog.FilterIndex);
        EXPECT_EQ(seen.MustExist, c.Dialog.MustExist);
        EXPECT_EQ(seen.Owner, c.Dialog.Owner);
        ASSERT_FALSE(Contents().empty());
        EXPECT_EQ(Contents().back()->IsA(), c.Type);
        EXPECT_EQ(MembersOf(*Window->GetSelection()), std::vector<TGraphic*>{Contents().back()});
        if (c.Label == nullptr) {
            EXPECT_EQ(UndoSteps(*Frame), steps);
        } else {
            ASSERT_EQ(UndoSteps(*Frame), steps + 1);
            EXPECT_EQ(std::string(Frame->GetUndoManager()->GetUndoMenuText()),
                      std::string("Undo ") + c.Label + "\tCtrl+Z");
        }
    }
}

// Undo takes a JPEG import back and Redo brings it again; a PNG import has
// no step, so Undo takes back the step before it.
TEST_F(PictureImportCommandsTest, UndoAndRedoOfImports)
{
    Run(CM_IMPORT_JPEG, Jpeg());
    ASSERT_EQ(Contents().size(), 1u);
    Frame->SendMessage(WM_COMMAND, CM_UNDO, 0);
    EXPECT_TRUE(Contents().empty());
    Frame->SendMessage(WM_COMMAND, CM_REDO, 0);
    ASSERT_EQ(Contents().size(), 1u);
    EXPECT_EQ(Contents()[0]->IsA(), TypeId::TJpeg);

    Run(CM_IMPORT_PNG, Png());
    ASSERT_EQ(Contents().size(), 2u);
    Frame->SendMessage(WM_COMMAND, CM_UNDO, 0);
    ASSERT_EQ(Contents().size(), 1u);
    EXPECT_EQ(Contents()[0]->IsA(), TypeId::TPNG);
}

// The folder of an imported picture is where the next dialog opens; a
// cancelled dialog and a refused file leave it as it was.
TEST_F(PictureImportCommandsTest, NextDialogOpensInTheFolderOfTheLastImport)
{
    testing_support::TempFile text("no picture");
    EXPECT_EQ(Run(CM_IMPORT_GIF, "").Folder, "");
    EXPECT_EQ(Run(CM_IMPORT_JPEG, "").Folder, "") << "a cancel remembers nothing";
    EXPECT_TRUE(Contents().empty());
    EXPECT_EQ(UndoSteps(*Frame), 0u);

    Run(CM_IMPORT_JPEG, Jpeg());
    const std::string jpegFolder = Picture("libjpeg-turbo\\testimages");
    EXPECT_EQ(Run(CM_IMPORT_PNG, "").Folder, jpegFolder);
    {
        MessageBoxRecorder boxes;
        Run(CM_IMPORT_PNG, text.Name());
    }
    EXPECT_EQ(Run(CM_IMPORT_METAFILE, "").Folder, jpegFolder);
    EXPECT_EQ(Run(CM_PASTE_FROM_FILE, "").Folder, jpegFolder) << "shared with symbol files";
}

// A file that is no picture of the kind: one message naming it, nothing
// inserted, no step, the window not modified.
TEST_F(PictureImportCommandsTest, RefusedFileIsToldOnceByName)
{
    testing_support::TempFile text("not a picture at all, only some text\r\n");
    for (const UINT command : {CM_IMPORT_METAFILE, CM_IMPORT_JPEG, CM_IMPORT_GIF, CM_IMPORT_PNG}) {
        SCOPED_TRACE(command);
        Window->ClearModified();
        MessageBoxRecorder boxes;
        Run(command, text.Name());
        ASSERT_EQ(boxes.Calls().size(), 1u);
        EXPECT_NE(testing_support::Narrow(boxes.Calls()[0].Text).find(text.Name()),
                  std::string::npos);
        EXPECT_TRUE(Contents().empty());
        EXPECT_EQ(UndoSteps(*Frame), 0u);
        EXPECT_EQ(Window->IsModified(), 0);
    }
}
