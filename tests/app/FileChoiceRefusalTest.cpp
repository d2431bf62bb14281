// The frame's file commands keep the paths they are given as 8-bit text:
// a file chosen under a name the ANSI code page cannot hold is refused with
// the message naming it, and nothing is read, written or changed.

#include "FrameTesting.h"

#include "editor/ConDrawWindow.h"
#include "project/ConProject.h"
#include "project/Drawings.h"
#include "resources/app/MenuCommandIds.h"
#include "shapes/Picture.h"
#include "shapes/Rectangle.h"

#include "support/NarrowText.h"
#include "support/PathRefusal.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <string>

using testing_support::ExpectChoiceRefused;
using testing_support::TempFolder;
using testing_support::Widen;

// Drives eight file commands through one frame, each answered with a file name holding a Greek
// capital omega. ExpectChoiceRefused sends the command and checks the refusal, after which the
// folder, the project's windows, the window's contents, the undo history and the active window
// must be as before. The cases share the frame, the window and the selected rectangle.
TEST_F(FrameTest, AFileNamedOutsideTheCodePageIsRefusedByEveryFileCommand)
{
    StartWithoutProject();
    TConDrawWindow& window = *GiveProject({1}).front();
    Frame->ActivateDrawWindow(0, 1);
    window.GetContents()->Add(new TRectangle(10, 10, 40, 30, 1));
    // The menu state greys Copy Symbol to File while nothing is selected, so the rectangle gives
    // that command something to write.
    SelectAt(window, {0});
    const TempFolder folder("FileChoiceRefusal");
    const struct {
        const char* Command;
        UINT Id;
        const wchar_t* Name;
    } cases[] = {
        {"Copy Symbol to File", CM_COPY_TO_FILE, L"Pump \u03a9.SMB"},
        {"Paste Symbol from File", CM_PASTE_FROM_FILE, L"Pump \u03a9.SMB"},
        {"Import MetaFile", CM_IMPORT_METAFILE, L"Pump \u03a9.EMF"},
        {"Import JPEG", CM_IMPORT_JPEG, L"Pump \u03a9.JPG"},
        {"Import GIF", CM_IMPORT_GIF, L"Pump \u03a9.GIF"},
        {"Import PNG", CM_IMPORT_PNG, L"Pump \u03a9.PNG"},
        {"Export Window", CM_EXPORT_WINDOW, L"Pump \u03a9.ixw"},
        {"Import Window", CM_IMPORT_WINDOW, L"Pump \u03a9.ixw"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Command);
        // Counted anew for each case, so the comparison below concerns this command alone.
        const std::size_t undoSteps = UndoSteps(*Frame);
        // The folder's path comes from 8-bit text and is only widened here, so the omega in the
        // file name is what the code page cannot hold.
        ExpectChoiceRefused(Widen(folder.Path()) + L"\\" + c.Name, [&] { Send(c.Id); });
        EXPECT_TRUE(folder.Entries().empty()) << "nothing written";
        EXPECT_EQ(Frame->Project()->Drawings->Count(), 1) << "no window imported";
        EXPECT_EQ(window.GetContents()->GetCount(), 1) << "nothing pasted or imported";
        EXPECT_EQ(UndoSteps(*Frame), undoSteps);
        EXPECT_EQ(Frame->GetActiveDrawWindow(), &window);
    }
}
