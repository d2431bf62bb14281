// The Launch Application editor driven as the user drives it: what it opens
// on, the working directory made relative to the project folder (the folder
// in the edit, also on a share or with blanks) and back, the browse
// buttons, the OK checks, and the open attribute list told of the user's
// changes. The project folders need not exist: the shell's path helpers
// only work on the texts.

#include "dialogs/dynattr/DynAttrApplicationDialog.h"

#include "dialogs/dynattr/GraphicDynamicAttributesDlg.h"
#include "dynattr/DynAttrApplication.h"
#include "foundation/system/File.h"
#include "resources/dialogs/dynattr/DynAttrApplicationDialogIds.h"
#include "resources/dialogs/tags/TagDialogIds.h"
#include "tags/Quelan200Tag.h"
#include "ui/FileDialogs.h"
#include "ui/FolderDialog.h"

#include "support/BalloonRecorder.h"
#include "support/CommonDialogRecorder.h"
#include "support/DialogDriving.h"
#include "support/MessageBoxRecorder.h"
#include "support/NarrowText.h"
#include "support/PathRefusal.h"
#include "support/ScopedSingleton.h"

#include "dialogs/dynattr/AttributeRecordTesting.h"
#include "dialogs/dynattr/PageHost.h"
#include "dialogs/tags/AttributeDialogTesting.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cwchar>
#include <memory>
#include <string>

using testing_support::Click;
using testing_support::ExpectRecordRoundTrip;
using testing_support::FindThreadWindowWithControl;
using testing_support::IsItemChecked;
using testing_support::ItemOf;
using testing_support::ItemText;
using testing_support::Narrow;
using testing_support::OwnerRecorder;
using testing_support::PageHost;
using testing_support::Press;
using testing_support::Pump;
using testing_support::ScopedSingleton;
using testing_support::SetItemText;
using testing_support::TextOf;
using testing_support::Type;
using testing_support::WhenShown;

namespace {

// Drives TDynAttrApplicationDialog over a TDynAttrApplication that each test fills for itself,
// then compares the controls, the attribute and what the recorders caught. The usual path is to
// set up the attribute, construct the dialog on it with an owner and a project file, create the
// window, act through its controls, and end with OK or with Destroy(IDCANCEL). Recorders answer
// the message boxes and common dialogs, so they have to exist before the press that opens one. The
// tests pin two moments of storing: clearing the relative box or browsing for a folder changes the
// attribute at once, while the launch option waits for OK.
constexpr const char* LaunchTitle = "Launch Application Configuration";

// gtest builds this fixture anew for each test, but the cases of one table loop share it. Whatever
// a case leaves in Balloons is still there for the next one unless the loop clears it.
class LaunchEditor : public testing::Test {
  protected:
    // Reads a null pointer and a null text both as empty, so a case can expect "" without telling
    // an unset string from an empty one. The relative directory is held by value and is read
    // directly instead.
    static std::string Stored(const std::unique_ptr<TVantikString>& text)
    {
        return text && text->GetText() != nullptr ? text->GetText() : "";
    }

    // Its folder, C:\P, is the base of the relative directories: .\Tools stands for C:\P\Tools.
    daskel::TFile ProjectPath{"C:\\P\\Plant.uui"};
    OwnerRecorder Owner;
    BalloonRecorder Balloons;
};

// OK is pressed without touching a control, so a difference in the attribute afterwards comes from
// opening and storing alone.
TEST_F(LaunchEditor, OpensOnTheAttributeAndKeepsOptionsNoRadioShows)
{
    const struct {
        const char* What;
        int Relative, Launch, Show;
        const char* Directory;
        bool Ticked;
        // The radio that should be ticked in each group. 0 matches no id in the loops below, so
        // the last case expects both groups to be clear.
        int LaunchRadio, ShowRadio;
    } cases[] = {
        {"absolute, defaults", 0, 0, SW_SHOW, "C:\\Work", false, IDR_APP_MULTIPLE, IDR_APP_NORMAL},
        {"relative, single, minimized", 1, 1, SW_SHOWMINIMIZED, ".\\Tools", true, IDR_APP_SINGLE,
         IDR_APP_MINIMIZED},
        {"maximized", 0, 0, SW_SHOWMAXIMIZED, "C:\\Work", false, IDR_APP_MULTIPLE,
         IDR_APP_MAXIMIZED},
        {"values no radio shows", 0, 7, 9, "C:\\Work", false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        TDynAttrApplication attr;
        attr.commandLine = std::make_unique<TVantikString>("notepad.exe ");
        // Both directories are filled in every case, so the text in the edit shows which of them
        // the relative flag selected.
        attr.workingDirectory = std::make_unique<TVantikString>("C:\\Work");
        attr.relativeWorkingDirectory = TVantikString(".\\Tools");
        attr.relativeToProject = c.Relative;
        attr.launchOption = c.Launch;
        attr.showCommand = c.Show;
        TDynAttrApplicationDialog dialog(&Owner, attr, ProjectPath);
        ASSERT_TRUE(dialog.Create());
        EXPECT_EQ(TextOf(dialog.GetHandle()), "Dynamic Attribute - Launch Application ");
        EXPECT_EQ(dialog.GetHelpContextId(IDE_APP_COMMAND_LINE), 146432);
        EXPECT_EQ(ItemText(dialog, IDE_APP_COMMAND_LINE), "notepad.exe ");
        EXPECT_EQ(ItemText(dialog, IDE_APP_WORKING_DIRECTORY), c.Directory);
        EXPECT_TRUE(IsWindowEnabled(ItemOf(dialog, IDE_APP_WORKING_DIRECTORY)));
        EXPECT_EQ(IsItemChecked(dialog, IDX_APP_RELATIVE), c.Ticked);
        // Both loops walk the ids from first to last, so each group's radio ids must stay
        // consecutive and in this order.
        for (int radio = IDR_APP_MULTIPLE; radio <= IDR_APP_SINGLE; ++radio)
            EXPECT_EQ(IsItemChecked(dialog, radio), radio == c.LaunchRadio) << radio;
        for (int radio = IDR_APP_NORMAL; radio <= IDR_APP_MAXIMIZED; ++radio)
            EXPECT_EQ(IsItemChecked(dialog, radio), radio == c.ShowRadio) << radio;
        Press(dialog, IDOK);
        EXPECT_FALSE(dialog.IsWindow());
        // With launch 7 and show 9 no radio is ticked. OK must then keep the stored numbers and
        // not write a default for the group without a tick.
        EXPECT_EQ(attr.launchOption, c.Launch);
        EXPECT_EQ(attr.showCommand, c.Show);
        // In the relative case the absolute directory goes in as C:\Work and comes out as
        // C:\P\Tools, because OK rebuilds it from the project folder and .\Tools.
        EXPECT_EQ(Stored(attr.workingDirectory), c.Relative ? "C:\\P\\Tools" : "C:\\Work");
        ExpectRecordRoundTrip(attr);
    }
}

// The folder in the edit is what the tick converts: a folder typed on a new
// attribute too. Each case: the project file, the stored directory, the
// folder in the edit; the relative path (null: refused) and what OK stores.
TEST_F(LaunchEditor, TickingMakesTheEditsFolderRelativeToTheProject)
{
    const struct {
        const char* What;
        const char* Project;
        const char* Stored;
        const char* Typed;
        const char* Relative;
        // What OK leaves in workingDirectory, which is filled for a relative result too: ..\Shared
        // seen from C:\P goes up one level to C:\Shared. The refused D:\X is stored as it was
        // typed.
        const char* Absolute;
    } cases[] = {
        {"inside the project", "C:\\P\\Plant.uui", "C:\\P\\Tools", "C:\\P\\Tools", ".\\Tools",
         "C:\\P\\Tools"},
        {"typed on a new attribute", "C:\\P\\Plant.uui", "", "C:\\P\\Typed", ".\\Typed",
         "C:\\P\\Typed"},
        {"typed over the stored folder", "C:\\P\\Plant.uui", "C:\\Old", "C:\\P\\Bin", ".\\Bin",
         "C:\\P\\Bin"},
        {"another drive", "C:\\P\\Plant.uui", "C:\\P\\Tools", "D:\\X", nullptr, "D:\\X"},
        {"a relative text stays", "C:\\P\\Plant.uui", "", "..\\Shared", "..\\Shared", "C:\\Shared"},
        {"blanks", "C:\\My Project\\Plant A.uui", "", "C:\\My Project\\Tool Box", ".\\Tool Box",
         "C:\\My Project\\Tool Box"},
        {"a share", "\\\\server\\share\\My Project\\Plant.uui", "",
         "\\\\server\\share\\My Project\\Bin", ".\\Bin", "\\\\server\\share\\My Project\\Bin"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        const daskel::TFile project(c.Project);
        TDynAttrApplication attr;
        attr.commandLine = std::make_unique<TVantikString>("run.exe");
        attr.workingDirectory = std::make_unique<TVantikString>(c.Stored);
        // Made anew for each case so that its calls count that case alone, and before the click
        // that may open a box.
        MessageBoxRecorder boxes;
        TDynAttrApplicationDialog dialog(&Owner, attr, project);
        ASSERT_TRUE(dialog.Create());
        // Replaces what the dialog opened with. With C:\Old stored and C:\P\Bin typed, only a
        // conversion that reads the edit can give .\Bin.
        SetItemText(dialog, IDE_APP_WORKING_DIRECTORY, c.Typed);
        Click(ItemOf(dialog, IDX_APP_RELATIVE));
        // A folder on D: has no prefix in common with C:\P, so the tick is undone: one message,
        // the box clear again, and the edit still enabled with its text untouched.
        if (c.Relative == nullptr) {
            ASSERT_EQ(boxes.Calls().size(), 1u);
            EXPECT_EQ(Narrow(boxes.Calls()[0].Text), "Path must begin with the same prefix");
            EXPECT_EQ(Narrow(boxes.Calls()[0].Caption), "Make Relative Path Failed");
            EXPECT_FALSE(IsItemChecked(dialog, IDX_APP_RELATIVE));
            EXPECT_TRUE(IsWindowEnabled(ItemOf(dialog, IDE_APP_WORKING_DIRECTORY)));
            EXPECT_EQ(ItemText(dialog, IDE_APP_WORKING_DIRECTORY), c.Typed);
        } else {
            EXPECT_TRUE(boxes.Calls().empty());
            EXPECT_TRUE(IsItemChecked(dialog, IDX_APP_RELATIVE));
            // While the box is ticked the edit only displays the relative path; the user has to
            // clear the box to type a folder again.
            EXPECT_FALSE(IsWindowEnabled(ItemOf(dialog, IDE_APP_WORKING_DIRECTORY)));
            EXPECT_EQ(ItemText(dialog, IDE_APP_WORKING_DIRECTORY), c.Relative);
        }
        Press(dialog, IDOK);
        EXPECT_FALSE(dialog.IsWindow());
        EXPECT_EQ(attr.relativeToProject, c.Relative != nullptr ? 1 : 0);
        if (c.Relative != nullptr) {
            EXPECT_STREQ(attr.relativeWorkingDirectory.GetText(), c.Relative);
        }
        EXPECT_EQ(Stored(attr.workingDirectory), c.Absolute);
        ExpectRecordRoundTrip(attr);
    }
}

// One dialog passes through a chain of states here, and each step starts from what the step before
// it left, so the order matters.
TEST_F(LaunchEditor, ClearingTheBoxShowsTheFullFolderAndAnEmptyEditGreysIt)
{
    TDynAttrApplication attr;
    attr.commandLine = std::make_unique<TVantikString>("run.exe");
    attr.relativeToProject = 1;
    // The test sets no absolute directory, so the full folder expected after the click can only
    // come from the project folder and this text.
    attr.relativeWorkingDirectory = TVantikString(".\\Tools");
    TDynAttrApplicationDialog dialog(&Owner, attr, ProjectPath);
    ASSERT_TRUE(dialog.Create());
    Click(ItemOf(dialog, IDX_APP_RELATIVE));
    EXPECT_FALSE(IsItemChecked(dialog, IDX_APP_RELATIVE));
    EXPECT_EQ(ItemText(dialog, IDE_APP_WORKING_DIRECTORY), "C:\\P\\Tools");
    EXPECT_EQ(attr.relativeToProject, 0);

    // An empty edit has nothing to make relative, so the box is greyed; any folder put back in the
    // edit enables it again.
    SetItemText(dialog, IDE_APP_WORKING_DIRECTORY, "");
    EXPECT_FALSE(IsWindowEnabled(ItemOf(dialog, IDX_APP_RELATIVE)));
    SetItemText(dialog, IDE_APP_WORKING_DIRECTORY, "C:\\P\\Tools");
    EXPECT_TRUE(IsWindowEnabled(ItemOf(dialog, IDX_APP_RELATIVE)));
    // Ticked again so that the emptying below starts from the relative state and has to remove the
    // tick as well as grey the box. The edit is disabled by then, but text set by program still
    // reaches it.
    Click(ItemOf(dialog, IDX_APP_RELATIVE));
    SetItemText(dialog, IDE_APP_WORKING_DIRECTORY, "");
    EXPECT_FALSE(IsWindowEnabled(ItemOf(dialog, IDX_APP_RELATIVE)));
    EXPECT_FALSE(IsItemChecked(dialog, IDX_APP_RELATIVE));
    dialog.Destroy(IDCANCEL);
}

// The attribute starts relative, so the chosen folder has to undo that state as well as replace
// the text.
TEST_F(LaunchEditor, BrowsingForAFolderSetsTheDirectoryAbsolute)
{
    TDynAttrApplication attr;
    attr.commandLine = std::make_unique<TVantikString>("run.exe");
    attr.relativeToProject = 1;
    attr.relativeWorkingDirectory = TVantikString(".\\Tools");
    std::string title;
    // Answers in place of the shell's folder dialog: the callback supplies the path, and its IDOK
    // counts as the user's choice.
    CommonDialogRecorder<TFolderDialogW> folders([&](TBrowseFolderDataW& data) {
        title = Narrow(data.Info.lpszTitle);
        data.Path = L"C:\\Chosen Folder";
        return IDOK;
    });
    TDynAttrApplicationDialog dialog(&Owner, attr, ProjectPath);
    ASSERT_TRUE(dialog.Create());
    Press(dialog, IDB_APP_BROWSE_DIRECTORY);
    EXPECT_EQ(title, "Working Directory Selection");
    EXPECT_EQ(ItemText(dialog, IDE_APP_WORKING_DIRECTORY), "C:\\Chosen Folder");
    EXPECT_FALSE(IsItemChecked(dialog, IDX_APP_RELATIVE));
    // Read before the dialog ends: a browsed folder goes into the attribute at once, the flag and
    // the relative text being reset along with it, without waiting for OK.
    EXPECT_EQ(attr.relativeToProject, 0);
    EXPECT_STREQ(attr.relativeWorkingDirectory.GetText(), "");
    EXPECT_EQ(Stored(attr.workingDirectory), "C:\\Chosen Folder");
    dialog.Destroy(IDCANCEL);
}

// A program or a folder named outside the ANSI code page is refused with
// the message naming it; the command line and the working directory stay.
TEST_F(LaunchEditor, BrowsingRefusesNamesOutsideTheCodePage)
{
    TDynAttrApplication attr;
    attr.commandLine = std::make_unique<TVantikString>("run.exe");
    attr.workingDirectory = std::make_unique<TVantikString>("C:\\Work");
    TDynAttrApplicationDialog dialog(&Owner, attr, ProjectPath);
    ASSERT_TRUE(dialog.Create());
    // U+03A9 serves as a character the ANSI code page lacks, so the test presumes a system code
    // page without the Greek capital omega.
    testing_support::ExpectChoiceRefused(L"C:\\Tools\\\u03a9.exe",
                                         [&] { Press(dialog, IDB_APP_BROWSE_COMMAND); });
    EXPECT_EQ(ItemText(dialog, IDE_APP_COMMAND_LINE), "run.exe");
    {
        // Declared before the recorder because the callback holds it by reference; the same text
        // is then looked for in the refusal.
        const std::wstring chosen = L"C:\\\u03a9 Tools";
        CommonDialogRecorder<TFolderDialogW> folders([&chosen](TBrowseFolderDataW& data) {
            data.Path = chosen;
            return IDOK;
        });
        MessageBoxRecorder boxes;
        Press(dialog, IDB_APP_BROWSE_DIRECTORY);
        testing_support::ExpectOnlyPathRefusal(boxes, chosen);
    }
    EXPECT_EQ(ItemText(dialog, IDE_APP_WORKING_DIRECTORY), "C:\\Work");
    EXPECT_EQ(Stored(attr.workingDirectory), "C:\\Work");
    dialog.Destroy(IDCANCEL);
}

// Each case: the command line; the filter index and default extension the
// file dialog opens with. The chosen program's name alone goes into the
// command line; Cancel leaves it.
TEST_F(LaunchEditor, BrowsingForTheProgramFiltersByItsExtension)
{
    // 41 characters of quoted path, 200 letters and a tail of 8 make 249, so the cut to 260 in the
    // table leaves this text whole. Its inner quotes and blanks must neither select a filter nor
    // upset the dialog.
    const std::string hostile =
        "\"C:\\Program Files\\My \"Tools\"\\run it.exe\" " + std::string(200, 'a') + " \"b c\" x";
    const struct {
        std::string Command;
        DWORD Index;
        const char* Extension;
        // An extension wholly in lower or upper case selects its filter: exe 1, BAT 2, pif 3. The
        // mixed case of Mixed.Exe matches none and gets index 0 with EXT, just as an empty command
        // does.
        bool Chosen;
    } cases[] = {
        {"notepad.exe", 1, "EXE", true}, {"C:\\Batch\\go.BAT", 2, "BAT", true},
        {"old.pif", 3, "PIF", true},     {"Mixed.Exe", 0, "EXT", true},
        {"", 0, "EXT", false},           {hostile.substr(0, 260), 0, "EXT", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Command);
        TDynAttrApplication attr;
        attr.workingDirectory = std::make_unique<TVantikString>("C:\\Work");
        attr.commandLine = std::make_unique<TVantikString>(c.Command.c_str());
        // No case expects 99, so this value surviving would show that the callback never ran; 0
        // could not tell, being a valid result.
        DWORD index = 99;
        std::string extension;
        std::string title;
        std::string folder;
        std::string file;
        // Copies what the dialog was opened with into the locals above, to be checked once the
        // press has returned.
        CommonDialogRecorder<TFileNameDialogW> files([&](TFileNameDataW& data) {
            index = data.Ofn.nFilterIndex;
            extension = data.Ofn.lpstrDefExt != nullptr ? Narrow(data.Ofn.lpstrDefExt) : "";
            title = Narrow(data.Ofn.lpstrTitle);
            folder = data.Ofn.lpstrInitialDir != nullptr ? Narrow(data.Ofn.lpstrInitialDir) : "";
            file = Narrow(data.Ofn.lpstrFile);
            if (!c.Chosen)
                return IDCANCEL;
            // Puts a full path into the dialog's buffer, as the system dialog would. The checks
            // below expect only app.exe in the command line and the working directory still at
            // C:\Work, not C:\Tools.
            std::wcscpy(data.Ofn.lpstrFile, L"C:\\Tools\\app.exe");
            return IDOK;
        });
        TDynAttrApplicationDialog dialog(&Owner, attr, ProjectPath);
        ASSERT_TRUE(dialog.Create());
        Press(dialog, IDB_APP_BROWSE_COMMAND);
        ASSERT_EQ(files.Calls().size(), 1u);
        EXPECT_EQ(index, c.Index);
        EXPECT_EQ(extension, c.Extension);
        EXPECT_EQ(title, "Application Manager Executable File Selection");
        EXPECT_EQ(folder, "C:\\P") << "no folder of the program exists";
        EXPECT_EQ(file, "") << "no such program";
        EXPECT_EQ(ItemText(dialog, IDE_APP_COMMAND_LINE), c.Chosen ? "app.exe" : c.Command);
        EXPECT_EQ(ItemText(dialog, IDE_APP_WORKING_DIRECTORY), "C:\\Work");
        dialog.Destroy(IDCANCEL);
    }
}

// Each case: the command line and append tag in the edits, the answer to
// the question; whether the balloon or the question shows and OK closes.
TEST_F(LaunchEditor, OkWantsACommandLineOrTagAndAsksAboutTheMissingBlank)
{
    // The quoted start is 45 characters long, so the cut to 260 keeps 215 of the letters. That is
    // the most the edit lets a user type, and it does not end in a blank.
    const std::string hostile =
        "\"C:\\Program Files\\My Tools\\run it.exe\" \"a b\" " + std::string(260, 'q');
    const struct {
        const char* What;
        std::string Command;
        const char* Tag;
        int Answer;
        bool Balloon;
        bool Asked;
        bool Closes;
        // The command line the attribute holds afterwards. "kept" marks the cases in which OK did
        // not close the dialog and so must not have written anything.
        std::string Stored;
    } cases[] = {
        {"both empty", "", "", IDYES, true, false, false, "kept"},
        {"blanks only", "   ", "", IDYES, true, false, false, "kept"},
        {"command only", "notepad.exe", "", IDYES, false, false, true, "notepad.exe"},
        {"tag only", "", "Greeting", IDYES, false, false, true, ""},
        {"tag, no trailing blank, No", "notepad.exe", "Greeting", IDNO, false, true, false, "kept"},
        {"tag, no trailing blank, Yes", "notepad.exe", "Greeting", IDYES, false, true, true,
         "notepad.exe"},
        {"tag and trailing blank", "notepad.exe ", "Greeting", IDNO, false, false, true,
         "notepad.exe "},
        {"260 characters with quotes and blanks", hostile.substr(0, 260), "", IDYES, false, false,
         true, hostile.substr(0, 260)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        // The recorder belongs to the fixture, so a balloon from an earlier case would otherwise
        // be counted in this one.
        Balloons.Clear();
        TDynAttrApplication attr;
        attr.commandLine = std::make_unique<TVantikString>("kept");
        // The answer is supplied even where no question is expected. The case with a trailing
        // blank has IDNO and still closes, which shows that nothing was asked.
        MessageBoxRecorder boxes({c.Answer});
        TDynAttrApplicationDialog dialog(&Owner, attr, ProjectPath);
        ASSERT_TRUE(dialog.Create());
        SetItemText(dialog, IDE_APP_COMMAND_LINE, c.Command);
        SetItemText(dialog, IDE_APP_APPEND_TAG, c.Tag);
        Press(dialog, IDOK);
        EXPECT_EQ(dialog.IsWindow(), !c.Closes);
        if (c.Balloon) {
            Balloons.ExpectOnlyError(ItemOf(dialog, IDE_APP_COMMAND_LINE), LaunchTitle,
                                     "'Command Line' or 'Append Tolvin String' must be "
                                     "configured.");
            // Lets waiting messages run before the focus is read. It lands on the browse button,
            // not on the edit the balloon points at.
            Pump();
            EXPECT_EQ(GetFocus(), ItemOf(dialog, IDB_APP_BROWSE_COMMAND));
        } else {
            EXPECT_TRUE(Balloons.Calls().empty());
        }
        ASSERT_EQ(boxes.Calls().size(), c.Asked ? 1u : 0u);
        if (c.Asked) {
            EXPECT_EQ(Narrow(boxes.Calls()[0].Caption), LaunchTitle);
            // The masks keep only the button set and the icon; other flags, such as the default
            // button, are left open.
            EXPECT_EQ(boxes.Calls()[0].Flags & (MB_TYPEMASK | MB_ICONMASK),
                      UINT(MB_YESNO | MB_ICONWARNING));
            // After No the dialog stays and the command line has the focus, ready for the blank to
            // be added. After Yes the window is gone and has no focus to check.
            if (!c.Closes) {
                EXPECT_EQ(GetFocus(), ItemOf(dialog, IDE_APP_COMMAND_LINE));
            }
        }
        EXPECT_EQ(Stored(attr.commandLine), c.Stored);
        if (dialog.IsWindow())
            dialog.Destroy(IDCANCEL);
    }
}

// What the user types beyond what the attribute keeps never enters the edit.
TEST_F(LaunchEditor, TheEditsHoldWhatTheAttributeKeeps)
{
    TDynAttrApplication attr;
    TDynAttrApplicationDialog dialog(&Owner, attr, ProjectPath);
    ASSERT_TRUE(dialog.Create());
    for (const int id : {IDE_APP_COMMAND_LINE, IDE_APP_WORKING_DIRECTORY}) {
        // The limit of a Windows edit control holds for typing but not for text set by program, so
        // this test types: 300 characters go in and 260 stay.
        Type(ItemOf(dialog, id), std::string(300, 'x'));
        EXPECT_EQ(ItemText(dialog, id).size(), 260u) << id;
    }
    dialog.Destroy(IDCANCEL);
}

// The append tag's picker offers string tags only; cancelled, it leaves the
// tag as it was and tells the open list nothing. Clearing the tag is a
// change the list hears of, through its edit.
TEST_F(LaunchEditor, TheAppendTagPickerOffersStringTags)
{
    OwnerRecorder list{23};
    // The recorder and its registration come before the dialog and are therefore destroyed after
    // it, so a change reported while the dialog closes still finds its list.
    ScopedSingleton<TAttributeListOwner, OpenAttributeList, SetOpenAttributeList> open(list);
    TDynAttrApplication attr;
    attr.appendTag->SetName("Greeting");
    TDynAttrApplicationDialog dialog(&Owner, attr, ProjectPath);
    ASSERT_TRUE(dialog.Create());
    // Kept to compare with the text after Cancel, so the test does not depend on how the edit
    // writes a tag.
    const std::string shown = ItemText(dialog, IDE_APP_APPEND_TAG);
    std::string caption;
    // Set up before the press, because the picker has to be answered while that press is still
    // running. It is found by a control inside it and not by its title, which leaves the title
    // free to be checked.
    const WhenShown picker(
        "the tag picker",
        [] { return FindThreadWindowWithControl(GetCurrentThreadId(), IDL_TAG_ITEM_NAMES); },
        [&caption](HWND box) {
            caption = testing_support::TextOf(box);
            Press(box, IDCANCEL);
        });
    Press(dialog, IDB_APP_PICK_APPEND_TAG);
    EXPECT_TRUE(picker.Done());
    EXPECT_EQ(caption, "String Tag Selection");
    EXPECT_STREQ(attr.appendTag->GetName(), "Greeting");
    EXPECT_EQ(ItemText(dialog, IDE_APP_APPEND_TAG), shown);
    EXPECT_EQ(list.Modified, 0);
    Press(dialog, IDB_APP_CLEAR_APPEND_TAG);
    // Nothing was counted for the cancelled picker, so this single change comes from the clear
    // button alone.
    EXPECT_EQ(list.Modified, 1);
    dialog.Destroy(IDCANCEL);
}

TEST_F(LaunchEditor, ClearingTheAppendTagLeavesAnUnboundTag)
{
    TDynAttrApplication attr;
    attr.appendTag->SetName("Greeting");
    TDynAttrApplicationDialog dialog(&Owner, attr, ProjectPath);
    ASSERT_TRUE(dialog.Create());
    Press(dialog, IDB_APP_CLEAR_APPEND_TAG);
    EXPECT_EQ(ItemText(dialog, IDE_APP_APPEND_TAG), "");
    // Clearing unbinds the tag but keeps the object. The assertion stops the test here if the
    // pointer is null, before the next line uses it.
    ASSERT_NE(attr.appendTag, nullptr);
    EXPECT_FALSE(attr.appendTag->IsConfigured());
    dialog.Destroy(IDCANCEL);
}

TEST_F(LaunchEditor, ThePageTellsTheOpenListOfTheUsersChanges)
{
    OwnerRecorder list{23};
    ScopedSingleton<TAttributeListOwner, OpenAttributeList, SetOpenAttributeList> open(list);
    TDynAttrApplication attr;
    attr.workingDirectory = std::make_unique<TVantikString>("C:\\P\\Tools");
    PageHost host;
    TDynAttrApplicationDialog page(&host, attr, ProjectPath);
    // Created with the page style inside a host, the way the graphic's attribute dialog shows it,
    // and not as a window of its own.
    ASSERT_TRUE(page.CreateWithStyle(GraphicDynamicAttributesDlg::PageStyle));
    // Filling the controls while the page is created must not count as a change by the user.
    EXPECT_EQ(list.Modified, 0);
    SetItemText(page, IDE_APP_COMMAND_LINE, "run.exe");
    EXPECT_EQ(list.Modified, 1);
    Click(ItemOf(page, IDR_APP_SINGLE));
    EXPECT_TRUE(IsItemChecked(page, IDR_APP_SINGLE));
    EXPECT_FALSE(IsItemChecked(page, IDR_APP_MULTIPLE));
    // The click also clears the other radio of the group, yet it counts as one change: the total
    // goes from 1 to 2.
    EXPECT_EQ(list.Modified, 2);
    // Each change also brings one refresh carrying the number the recorder was made with, hence 23
    // twice for two changes.
    EXPECT_EQ(list.Refreshed, (std::vector<int>{23, 23}));
    EXPECT_EQ(attr.launchOption, 0) << "stored only when the page is applied";
    page.Destroy(IDCANCEL);
}

} // namespace
