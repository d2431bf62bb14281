// The colour, folder and print dialogs, and the texts of the common-dialog
// errors. The dialogs are answered through their test hooks.

#include "ui/ColorDialog.h"
#include "ui/CommonDialogErrors.h"
#include "ui/FolderDialog.h"
#include "ui/PrintDialogs.h"

#include "graphics/color/MMIColor.h"
#include "owl/FrameWindow.h"
#include "owl/PrintDialog.h"
#include "project/MMIProject.h"
#include "support/CommonDialogRecorder.h"
#include "support/MessageBoxRecorder.h"
#include "support/MouseHolder.h"
#include "support/PathRefusal.h"

#include <gtest/gtest.h>

#include <cderr.h>

#include <algorithm>
#include <iterator>
#include <string>

namespace {

// A project whose custom colours are all different.
class ColorDialog : public testing::Test {
  protected:
    // Gives box i the colour RGB(i, 2i, 3i), so box 5 holds RGB(5, 10, 15) and a box that is moved
    // or overwritten shows up. The copy in Before is taken last, as the state to compare with.
    ColorDialog()
    {
        for (int i = 0; i < 16; ++i)
            Project.CustomColors[i] = RGB(i, 2 * i, 3 * i);
        std::copy(std::begin(Project.CustomColors), std::end(Project.CustomColors), Before);
    }

    // The tests hand over CurrentProject's custom colours and check this object's, so they rely on
    // it being the current project while the fixture lives.
    TMMIProject Project;
    COLORREF Before[16];
};

} // namespace

// The dialog opens after a mouse that a press holds is let go of.
TEST_F(ColorDialog, OpensFullyOnTheColourWithTheProjectsCustomColours)
{
    const HWND owner = GetDesktopWindow();
    // A copy of the structure, taken while the dialog is up, lets the fields be checked after the
    // call. Its pointers still point at the originals.
    CHOOSECOLORA seen = {};
    COLORREF firstCustom = 0;
    // Has to exist before the dialog is shown, as the hook asks it whether the mouse is still
    // held.
    const testing_support::MouseHolder press;
    // Starts as true so that a hook that never runs fails the check at the end.
    bool heldWhileShown = true;
    // The recorder's function answers in place of the dialog: it may read and change the data, and
    // what it returns is the button pressed.
    CommonDialogRecorder<TColorDialog> dialogs([&](TChooseColorData& data) {
        heldWhileShown = press.Holds();
        seen = data.Choice;
        firstCustom = data.Choice.lpCustColors[0];
        return IDCANCEL;
    });
    TMMIColor color(10, 20, 30);
    ShowColorDialog(owner, color, CurrentProject->CustomColors);

    EXPECT_EQ(dialogs.Calls(), std::vector<HWND>{owner});
    EXPECT_EQ(seen.lStructSize, sizeof seen);
    EXPECT_EQ(seen.hwndOwner, owner);
    // CC_RGBINIT makes the dialog start from rgbResult; without it the colour passed in would be
    // ignored.
    EXPECT_EQ(seen.Flags, DWORD(CC_RGBINIT | CC_FULLOPEN));
    EXPECT_EQ(seen.rgbResult, RGB(10, 20, 30));
    // The dialog works on the project's own array, not on a copy, so an edited box needs no
    // copying back.
    EXPECT_EQ(seen.lpCustColors, Project.CustomColors);
    EXPECT_EQ(firstCustom, RGB(10, 20, 30)) << "the current colour in the first box";
    EXPECT_FALSE(heldWhileShown);
}

TEST_F(ColorDialog, OkTakesTheChoiceAndKeepsTheCustomColoursInTheProject)
{
    // The hook changes the result and one custom box, as a user would who defines a colour and
    // then picks another.
    CommonDialogRecorder<TColorDialog> dialogs([](TChooseColorData& data) {
        data.Choice.rgbResult = RGB(200, 100, 50);
        data.Choice.lpCustColors[5] = RGB(7, 8, 9);
        return IDOK;
    });
    TMMIColor color(10, 20, 30);
    // -1 stands for OK and 0 for Cancel or failure.
    EXPECT_EQ(ShowColorDialog(nullptr, color, CurrentProject->CustomColors), -1);
    EXPECT_EQ(color.Red(), 200);
    EXPECT_EQ(color.Green(), 100);
    EXPECT_EQ(color.Blue(), 50);
    EXPECT_EQ(color.GetValue(), RGB(200, 100, 50));
    // Box 0 holds the colour the dialog opened with, not the one chosen.
    EXPECT_EQ(Project.CustomColors[0], RGB(10, 20, 30));
    EXPECT_EQ(Project.CustomColors[5], RGB(7, 8, 9));
    EXPECT_EQ(Project.CustomColors[6], Before[6]);
}

TEST_F(ColorDialog, CancelChangesNeitherTheColourNorTheOtherCustomColours)
{
    CommonDialogRecorder<TColorDialog> dialogs([](TChooseColorData&) { return IDCANCEL; });
    TMMIColor color(10, 20, 30);
    EXPECT_EQ(ShowColorDialog(nullptr, color, CurrentProject->CustomColors), 0);
    EXPECT_EQ(color.GetValue(), RGB(10, 20, 30));
    // The first box is filled before the dialog is answered, so even Cancel leaves the current
    // colour there in place of the fixture's RGB(0, 0, 0). That is why the comparison below starts
    // at box 1.
    EXPECT_EQ(Project.CustomColors[0], RGB(10, 20, 30));
    EXPECT_TRUE(std::equal(Project.CustomColors + 1, Project.CustomColors + 16, Before + 1));
}

// A colour marked for palette animation carries the flag in its top byte,
// which in a COLORREF would make it a palette index.
TEST_F(ColorDialog, OnlyRedGreenAndBlueReachTheDialog)
{
    COLORREF shown = 0;
    CommonDialogRecorder<TColorDialog> dialogs([&](TChooseColorData& data) {
        // The whole COLORREF is kept, so a flag left in the top byte would make the comparison
        // with RGB(1, 2, 3) fail.
        shown = data.Choice.rgbResult;
        return IDOK;
    });
    TMMIColor color(1, 2, 3);
    color.SetFlags(PC_RESERVED);
    ShowColorDialog(nullptr, color, CurrentProject->CustomColors);
    EXPECT_EQ(shown, RGB(1, 2, 3));
    EXPECT_EQ(Project.CustomColors[0], RGB(1, 2, 3));
}

TEST_F(ColorDialog, FailureIsReported)
{
    // A common dialog returns the same result for Cancel and for failure; only the error code
    // tells them apart. The hook therefore sets both.
    CommonDialogRecorder<TColorDialog> dialogs([](TChooseColorData& data) {
        data.Error = CDERR_MEMALLOCFAILURE;
        return IDCANCEL;
    });
    MessageBoxRecorder boxes;
    TMMIColor color(10, 20, 30);
    EXPECT_EQ(ShowColorDialog(nullptr, color, CurrentProject->CustomColors), 0);
    EXPECT_EQ(color.GetValue(), RGB(10, 20, 30));
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].Text, L"Failure allocating memory for internal CD structure");
}

TEST(FolderDialog, ShowsOnlyTheTitleAndGivesTheChosenPath)
{
    BROWSEINFOW seen = {};
    // The title is copied inside the hook because the structure holds only a pointer, whose text
    // need not outlive the call.
    std::wstring title;
    CommonDialogRecorder<TFolderDialogW> dialogs([&](TBrowseFolderDataW& data) {
        seen = data.Info;
        title = data.Info.lpszTitle;
        data.Path = L"C:\\Sn\u00e4pshots";
        return IDOK;
    });
    TVantikString path("");
    // The 8-bit form goes through the wide dialog and converts both ways: the title's \xe4 arrives
    // as U+00E4, and the path's U+00E4 comes back as \xe4. This needs an ANSI code page that maps
    // the two to each other, as Windows-1252 does.
    EXPECT_EQ(BrowseForFolder(path, "Select Sn\xe4pshots Directory"), -1);
    EXPECT_STREQ(path.GetText(), "C:\\Sn\xe4pshots");
    EXPECT_EQ(title, L"Select Sn\u00e4pshots Directory");
    EXPECT_EQ(seen.hwndOwner, nullptr);
    EXPECT_EQ(seen.pidlRoot, nullptr);
    EXPECT_EQ(seen.ulFlags, 0u);
    EXPECT_EQ(seen.lpfn, nullptr);
}

TEST(FolderDialog, AFolderWithoutAPathGivesAnEmptyOne)
{
    // The shell can offer folders that have no file system path. Choosing one still counts as OK,
    // so the result is -1 and the old path is replaced by a blank one.
    CommonDialogRecorder<TFolderDialogW> dialogs([](TBrowseFolderDataW& data) {
        data.Path.clear();
        return IDOK;
    });
    TVantikStringW path(L"C:\\Before");
    EXPECT_EQ(BrowseForFolderW(path, L"Working Directory Selection"), -1);
    EXPECT_TRUE(path.IsBlank());
}

TEST(FolderDialog, CancelLeavesThePath)
{
    // The hook fills in a path and then cancels, so the test fails if the path is taken without
    // looking at the answer.
    CommonDialogRecorder<TFolderDialogW> dialogs([](TBrowseFolderDataW& data) {
        data.Path = L"C:\\Ignored";
        return IDCANCEL;
    });
    TVantikString path("C:\\Before");
    EXPECT_EQ(BrowseForFolder(path, "Select Download File Directory"), 0);
    EXPECT_STREQ(path.GetText(), "C:\\Before");

    TVantikStringW widePath(L"C:\\Before");
    EXPECT_EQ(BrowseForFolderW(widePath, L"Title"), 0);
    EXPECT_EQ(std::wstring(widePath.GetText()), L"C:\\Before");
}

// The program keeps the working folder as 8-bit text: a folder whose path
// the ANSI code page cannot hold is refused with the message naming it, as
// the file dialogs refuse such a path, and the path stays; the wide form
// takes it as chosen.
TEST(FolderDialog, AFolderTheCodePageCannotHoldIsRefused)
{
    // U+03A9 is the Greek capital omega, which Windows-1252 lacks. On a system whose ANSI code
    // page has it, the 8-bit call would have no reason to refuse.
    const std::wstring chosen = L"C:\\Plant \u03a9\\Tools";
    CommonDialogRecorder<TFolderDialogW> dialogs([&chosen](TBrowseFolderDataW& data) {
        data.Path = chosen;
        return IDOK;
    });
    MessageBoxRecorder boxes;
    TVantikString path("C:\\Before");
    // A refusal returns 0 like Cancel, so a caller needs no case of its own for it.
    EXPECT_EQ(BrowseForFolder(path, "Working Directory Selection"), 0);
    EXPECT_STREQ(path.GetText(), "C:\\Before");
    testing_support::ExpectOnlyPathRefusal(boxes, chosen);

    TVantikStringW widePath(L"C:\\Before");
    EXPECT_EQ(BrowseForFolderW(widePath, L"Title"), -1);
    EXPECT_EQ(std::wstring(widePath.GetText()), chosen);
    // Still the one box from the 8-bit call: the wide call added none.
    EXPECT_EQ(boxes.Calls().size(), 1u);
}

TEST(PrintDialogs, PrintReturnsThePrintersDeviceContext)
{
    // The window has to be created before its handle is asked for, since the test checks that this
    // handle reaches the dialog as owner.
    owl::TFrameWindow owner(nullptr, "Owner");
    ASSERT_TRUE(owner.Create());
    // A memory device context plays the printer's, so no printer needs to be installed.
    const HDC printer = CreateCompatibleDC(nullptr);
    DWORD flags = 0;
    CommonDialogRecorder<owl::TPrintDialog> prints([&](owl::TPrintData& data) {
        flags = data.Flags;
        data.DC = printer;
        return IDOK;
    });
    EXPECT_EQ(ShowPrintDialog(owner.GetHandle()), printer);
    // PD_RETURNDC is what makes the dialog supply a device context at all.
    EXPECT_EQ(flags, DWORD(PD_RETURNDC));
    EXPECT_EQ(prints.Calls(), std::vector<HWND>{owner.GetHandle()});
    // The device context now belongs to the caller, who has to delete it.
    DeleteDC(printer);
}

TEST(PrintDialogs, SetupAsksForPrintSetup)
{
    DWORD flags = 0;
    CommonDialogRecorder<owl::TPrintDialog> prints([&](owl::TPrintData& data) {
        flags = data.Flags;
        return IDOK;
    });
    ShowPrintSetupDialog(nullptr);
    // PD_PRINTSETUP brings up the setup dialog instead of the print dialog. The exact comparison
    // also shows that no device context is asked for, which nobody would delete.
    EXPECT_EQ(flags, DWORD(PD_PRINTSETUP));
}

TEST(PrintDialogs, CancelShowsNothingAndFailuresAreReported)
{
    // The hook reads this by reference at each call, so one recorder plays a plain Cancel while it
    // is 0 and a failure once it is set.
    DWORD error = 0;
    CommonDialogRecorder<owl::TPrintDialog> prints([&](owl::TPrintData& data) {
        data.Error = error;
        return IDCANCEL;
    });
    MessageBoxRecorder boxes;
    EXPECT_EQ(ShowPrintDialog(nullptr), nullptr);
    EXPECT_TRUE(boxes.Calls().empty());

    error = PDERR_NODEFAULTPRN;
    EXPECT_EQ(ShowPrintDialog(nullptr), nullptr);
    ShowPrintSetupDialog(nullptr);
    ASSERT_EQ(boxes.Calls().size(), 2u);
    // PDERR_NODEFAULTPRN is 0x1008, 4104 in decimal. ShowCommonDialogError has no text for that
    // code, as the last test shows, so the message here is the print dialogs' own, with the number
    // in it.
    EXPECT_EQ(boxes.Calls()[0].Text, L"Print dialog returned Error #4104");
    EXPECT_EQ(boxes.Calls()[1].Text, L"Print Setup dialog returned Error #4104");
    EXPECT_EQ(boxes.Calls()[1].Caption, L"WARNING");
    EXPECT_TRUE(boxes.Calls()[1].Flags & MB_ICONHAND);
}

// The texts are compared character by character, double spaces and \n\r included, so a change of
// wording in the program has to be made here too.
TEST(CommonDialogErrors, EachCodeHasItsText)
{
    const std::pair<DWORD, std::wstring> cases[] = {
        {0xFFFF, L"Creation of CD failed on call to DialogBox()"},
        {1, L"Invalid structure size passed to CD"},
        {2, L"Failure initializing CD.  Possibly\n\r do to insufficient memory."},
        {3, L"Failure finding custom template for CD"},
        {4, L"Instance handle not passed to CD"},
        {5, L"Failure loading specified string"},
        {6, L"Failure finding specified resource"},
        {7, L"Failure loading specified resource"},
        {8, L"Failure locking specified resource"},
        {9, L"Failure allocating memory for internal CD structure"},
        {10, L"Failure locking memory for internal CD structure"},
        {11, L"No hook function passed to CD but ENABLEHOOK\n\r was passed as a flag"},
        {0x1001, L"Failure setting up resources for CD"},
        {0x3001, L"Failure subclassing during initialization of CD"},
        {0x3002, L"Invalide filename passed to FileOpen or FileSave"},
        {0x3003, L"Buffer passed to CD too small to accomodate string"},
    };
    const HWND owner = GetDesktopWindow();
    for (const auto& [code, text] : cases) {
        // A new recorder for each code keeps the count at one box per call.
        MessageBoxRecorder boxes;
        ShowCommonDialogError(code, owner);
        // A failure prints the code in decimal, so 0x3001 appears as 12289.
        ASSERT_EQ(boxes.Calls().size(), 1u) << code;
        EXPECT_EQ(boxes.Calls()[0].Text, text) << code;
        EXPECT_EQ(boxes.Calls()[0].Caption, L"Internal Error");
        EXPECT_EQ(boxes.Calls()[0].Owner, owner);
        EXPECT_TRUE(boxes.Calls()[0].Flags & MB_ICONHAND);
    }
}

TEST(CommonDialogErrors, OtherCodesShowNothing)
{
    // One recorder spans the loop, so a box from any of the codes fails the test. Several codes
    // sit right beside the known ones: 0xC follows 11, 0x3004 follows 0x3003 and 0xFFFE comes
    // before 0xFFFF. Zero is the value for no error.
    MessageBoxRecorder boxes;
    for (DWORD code : {0x0u, 0xCu, 0x1008u, 0x3004u, 0x4001u, 0xFFFEu})
        ShowCommonDialogError(code, nullptr);
    EXPECT_TRUE(boxes.Calls().empty());
}
