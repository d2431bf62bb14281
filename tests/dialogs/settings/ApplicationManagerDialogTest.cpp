// The application manager dialog over a list holding Pump, Alarm Horn and a
// manager of the default name, their triggers bound to engine Mixer's
// items: what OK accepts, refuses and stores, the program and folder
// browsers, the relative box both ways, the trigger edited on a copy, and
// the notification's enabled box. The project folder need not exist: the
// path helpers only work on the texts.

#include "dialogs/settings/ApplicationManagerDialog.h"

#include "dynattr/DynAttrNotification.h"
#include "dynattr/DynObjInterface.h"
#include "dynattr/Trigger.h"
#include "foundation/system/File.h"
#include "project/ApplicationManager.h"
#include "resources/dialogs/dynattr/DynAttrNotificationDialogIds.h"
#include "resources/dialogs/settings/ApplicationManagerDialogIds.h"
#include "resources/dialogs/settings/TriggerDialogIds.h"
#include "tags/ItemTypes.h"
#include "ui/FileDialogs.h"
#include "ui/FolderDialog.h"

#include "support/BalloonRecorder.h"
#include "support/CommonDialogRecorder.h"
#include "support/DialogDriving.h"
#include "support/MessageBoxRecorder.h"
#include "support/NarrowText.h"

#include "dialogs/tags/AttributeDialogTesting.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cwchar>
#include <functional>
#include <memory>
#include <string>

using testing_support::Click;
using testing_support::IsItemChecked;
using testing_support::ItemOf;
using testing_support::ItemText;
using testing_support::MixerItems;
using testing_support::Narrow;
using testing_support::OwnerRecorder;
using testing_support::Press;
using testing_support::SetItemText;
using testing_support::TextOf;
using testing_support::WhenShown;

namespace {

// Title expected on the error balloons and on the name clash box. The dialog's own window caption
// is the shorter "Application Manager", which OpensOnTheManager checks.
constexpr const char* AmTitle = "Application Manager Configuration";

// GoogleTest builds a new fixture for each test, so every test starts with the same three
// managers. Within one test the list, its ids and the balloon recorder are shared by all cases of
// a loop, so a case must undo what it leaves in them.
class ApplicationManagerDialogTest : public testing::Test {
  protected:
    // Count serves as the item of triggers and notifications, Label as the string item for the
    // append tag. The third name is the one a new manager already carries, which lets the first
    // case of the OK test clash without any edit.
    ApplicationManagerDialogTest()
    {
        Mixer.AddItem("Count", 11, itInteger);
        Mixer.AddItem("Label", 13, itString);
        for (const wchar_t* name : {L"Pump", L"Alarm Horn", L"Example Application Manager"}) {
            auto* manager = NewManager();
            manager->GetName().Assign(name, 0);
            // The id is taken from the list before the manager is added, the same way the OK test
            // numbers a manager in add mode.
            manager->SetId(std::uint32_t(List.TakeId()));
            List.Add(manager);
        }
    }

    // A new manager that OK accepts as it stands but for its name: a
    // command line, and a trigger on Count.
    TApplicationManager* NewManager()
    {
        // The caller gets a raw pointer and must place it: the fixture hands it to the list, the
        // tests put it in a unique_ptr.
        auto* manager = new TApplicationManager;
        manager->GetApplication().commandLine = std::make_unique<TVantikString>("notepad.exe");
        // Without a tag here OK would stop with "A valid trigger must be specified.", so cases
        // about other fields would never reach their own check.
        manager->GetTrigger()->TagSlot().reset(Mixer.NewTagOf("Count"));
        return manager;
    }

    // Reads an unset string and one with null text both as "", so a check can compare without
    // touching a null pointer. It therefore cannot tell an unset value from an empty one.
    static std::string Stored(const std::unique_ptr<TVantikString>& text)
    {
        return text && text->GetText() != nullptr ? text->GetText() : "";
    }
    // Fetches the first notification attribute through the manager's operator interface. The tests
    // change it before the dialog opens and read it again afterwards through the same reference,
    // so the manager must outlive the reference.
    static TDynAttrNotification& NotificationOf(const TApplicationManager& manager)
    {
        return *dynamic_cast<TDynAttrNotification*>(
            manager.GetInterface()->GetOperatorAttr(TApplicationManager::NotificationKind, 0));
    }

    // Declared before the list, so it is destroyed after it: the triggers of the listed managers
    // hold tags made from these items.
    MixerItems Mixer;
    TAppMangList List;
    // The folder part, C:\Proj, is what the relative paths and the program browser's start folder
    // are worked out from.
    daskel::TFile ProjectPath{"C:\\Proj\\Plant.uui"};
    OwnerRecorder Owner;
    // Lives as long as the fixture, so a loop over cases has to clear it before each one.
    BalloonRecorder Balloons;
};

using TAmEdit = std::function<void(TApplicationManagerDialog&, TApplicationManager&)>;
using TAmCheck = std::function<void(const TApplicationManager&)>;

// Each case: the manager (a new one in add mode, else a clone of the
// list's in modify mode), what is done before OK, the answers to the boxes;
// whether OK closes, the balloon or box it shows, and what it stored.
TEST_F(ApplicationManagerDialogTest, OkChecksAndStoresInOrder)
{
    // Builds an edit step that types a name. Only the pointer is captured, so the text must live
    // until the case runs: literals do, and so does the string of 50 characters, which is declared
    // before the table.
    const auto name = [](const char* text) {
        return [text](TApplicationManagerDialog& dialog, TApplicationManager&) {
            SetItemText(dialog, IDE_AM_NAME, text);
        };
    };
    // Builds a check on the stored name. The text is captured by value because the case for 41
    // characters passes a temporary that is gone before the check runs.
    const auto nameIs = [](std::wstring text) {
        return [text](const TApplicationManager& manager) {
            EXPECT_EQ(std::wstring(manager.GetNameText()), text);
        };
    };
    const std::string fifty(50, 'n');
    // The rows are filled by position, so a new field must be added to every row in the same
    // place. Empty braces for Edit or Check give an empty function, which the loop skips.
    const struct {
        const char* What;
        const wchar_t* Modified; // null: add mode on a new manager
        TAmEdit Edit;
        // Replies handed to the message box recorder. Only the append tag case that answers No
        // needs one.
        std::deque<int> Answers;
        bool Closes;
        // Null means that no balloon at all may appear, and BalloonAt is then ignored.
        const char* Balloon;
        int BalloonAt;
        // Full text of the last box shown, whether it came up during the edit step or on OK. Null
        // means no box may have been shown.
        const char* Box;
        TAmCheck Check;
    } cases[] = {
        {"the default name taken",
         nullptr,
         {},
         {},
         false,
         nullptr,
         0,
         "An Application Manager has already been assigned the title:\nExample Application "
         "Manager",
         {}},
        {"modify, name unchanged", L"Pump", {}, {}, true, nullptr, 0, nullptr, nameIs(L"Pump")},
        {"its own name in other letters",
         L"Pump",
         name("PUMP"),
         {},
         true,
         nullptr,
         0,
         nullptr,
         nameIs(L"PUMP")},
        {"another's name in other letters",
         L"Pump",
         name("alarm horn"),
         {},
         false,
         nullptr,
         0,
         "An Application Manager has already been assigned the title:\nalarm horn",
         {}},
        {"a blank name",
         L"Pump",
         name("   "),
         {},
         false,
         "A valid name must be specified.",
         IDE_AM_NAME,
         nullptr,
         {}},
        {"50 characters keep 41",
         nullptr,
         name(fifty.c_str()),
         {},
         true,
         nullptr,
         0,
         nullptr,
         nameIs(std::wstring(41, L'n'))},
        {"an append tag without the trailing blank, No",
         L"Pump",
         [](TApplicationManagerDialog& dialog, TApplicationManager&) {
             // The command line is still "notepad.exe", with no blank at its end, so OK asks
             // before closing. The answer No keeps the dialog open.
             SetItemText(dialog, IDE_AM_APPEND_TAG, "Label");
         },
         {IDNO},
         false,
         nullptr,
         0,
         "Append Tolvin String used as a Command Line Parameter\nmay require a space at the end "
         "of the Command Line String.\n\nContinue closing dialog?",
         {}},
        {"an append tag and the trailing blank",
         L"Pump",
         [](TApplicationManagerDialog& dialog, TApplicationManager&) {
             SetItemText(dialog, IDE_AM_APPEND_TAG, "Label");
             // The same tag as in the case before, but the trailing blank makes the question
             // unnecessary. The check below also shows that the blank is stored and not trimmed.
             SetItemText(dialog, IDE_AM_COMMAND_LINE, "notepad.exe ");
         },
         {},
         true,
         nullptr,
         0,
         nullptr,
         [](const TApplicationManager& manager) {
             EXPECT_EQ(Stored(manager.GetApplication().commandLine), "notepad.exe ");
         }},
        {"X leaves nothing to run",
         L"Pump",
         [](TApplicationManagerDialog& dialog, TApplicationManager&) {
             // A tag is set first so that the X button has something to clear. With the command
             // line empty too, neither source of a command is left and OK refuses.
             SetItemText(dialog, IDE_AM_APPEND_TAG, "Label");
             SetItemText(dialog, IDE_AM_COMMAND_LINE, "");
             Press(dialog, IDB_AM_CLEAR_APPEND_TAG);
             EXPECT_EQ(ItemText(dialog, IDE_AM_APPEND_TAG), "");
         },
         {},
         false,
         "'Command Line' or 'Append Tolvin String' must be configured.",
         IDE_AM_COMMAND_LINE,
         nullptr,
         {}},
        {"Tools under the project made relative",
         L"Pump",
         [](TApplicationManagerDialog& dialog, TApplicationManager&) {
             SetItemText(dialog, IDE_AM_WORKING_DIRECTORY, "C:\\Proj\\Tools");
             // Ticking the box rewrites the edit at once: C:\Proj\Tools under the project folder
             // C:\Proj becomes .\Tools, and the edit is locked while it shows that result.
             Click(ItemOf(dialog, IDX_AM_RELATIVE));
             EXPECT_EQ(ItemText(dialog, IDE_AM_WORKING_DIRECTORY), ".\\Tools");
             EXPECT_FALSE(IsWindowEnabled(ItemOf(dialog, IDE_AM_WORKING_DIRECTORY)));
         },
         {},
         true,
         nullptr,
         0,
         nullptr,
         [](const TApplicationManager& manager) {
             // Both forms are stored: the relative text .\Tools and the full path C:\Proj\Tools.
             EXPECT_EQ(manager.GetApplication().relativeToProject, 1);
             EXPECT_STREQ(manager.GetApplication().relativeWorkingDirectory.GetText(), ".\\Tools");
             EXPECT_EQ(Stored(manager.GetApplication().workingDirectory), "C:\\Proj\\Tools");
         }},
        {"another drive is no relative path",
         L"Pump",
         [](TApplicationManagerDialog& dialog, TApplicationManager&) {
             SetItemText(dialog, IDE_AM_WORKING_DIRECTORY, "D:\\Tools");
             // D:\Tools shares no prefix with C:\Proj, so the click brings up the box, the tick is
             // taken back and the text stays. This does not block OK, which then stores the path
             // as absolute.
             Click(ItemOf(dialog, IDX_AM_RELATIVE));
             EXPECT_FALSE(IsItemChecked(dialog, IDX_AM_RELATIVE));
             EXPECT_EQ(ItemText(dialog, IDE_AM_WORKING_DIRECTORY), "D:\\Tools");
         },
         {},
         true,
         nullptr,
         0,
         "Path must begin with the same prefix",
         [](const TApplicationManager& manager) {
             EXPECT_EQ(manager.GetApplication().relativeToProject, 0);
             EXPECT_EQ(Stored(manager.GetApplication().workingDirectory), "D:\\Tools");
         }},
        {"an unconfigured trigger",
         L"Pump",
         [](TApplicationManagerDialog&, TApplicationManager& manager) {
             // The tag is removed from the manager after the dialog has opened. The dialog works
             // on this same object, so OK sees the trigger as it is now and not as it was on
             // opening.
             manager.GetTrigger()->TagSlot().reset();
         },
         {},
         false,
         "A valid trigger must be specified.",
         IDB_AM_TRIGGER,
         nullptr,
         {}},
        {"radios chosen are stored",
         L"Pump",
         [](TApplicationManagerDialog& dialog, TApplicationManager&) {
             // The checks below tie the radios to the stored values: the single radio stands for
             // launch option 1, the maximized one for SW_SHOWMAXIMIZED.
             Click(ItemOf(dialog, IDR_AM_SINGLE));
             Click(ItemOf(dialog, IDR_AM_MAXIMIZED));
         },
         {},
         true,
         nullptr,
         0,
         nullptr,
         [](const TApplicationManager& manager) {
             EXPECT_EQ(manager.GetApplication().launchOption, 1);
             EXPECT_EQ(manager.GetApplication().showCommand, SW_SHOWMAXIMIZED);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        Balloons.Clear();
        std::unique_ptr<TApplicationManager> manager;
        if (c.Modified == nullptr) {
            manager.reset(NewManager());
            // This id is given back at the end of the case, because the manager is never added to
            // the list.
            manager->SetId(std::uint32_t(List.TakeId()));
        } else {
            // Working on a clone leaves the list's Pump unchanged for the later cases, even where
            // OK stores a new name. Pump itself stays listed, so the case with an unchanged name
            // shows that a manager does not clash with its own entry.
            manager.reset(List.FindByName(c.Modified)->Clone());
        }
        // Set up before the dialog and new for each case, so that boxes raised by the edit step
        // are caught and none are carried over from an earlier case.
        MessageBoxRecorder boxes(c.Answers);
        TApplicationManagerDialog dialog(&Owner, List, *manager, ProjectPath,
                                         c.Modified == nullptr
                                             ? TApplicationManagerDialog::AddMode
                                             : TApplicationManagerDialog::ModifyMode);
        ASSERT_TRUE(dialog.Create());
        if (c.Edit)
            c.Edit(dialog, *manager);
        Press(dialog, IDOK);
        // An accepted OK destroys the window; a refused one leaves it open for correction.
        EXPECT_EQ(dialog.IsWindow(), !c.Closes);
        if (c.Balloon != nullptr)
            Balloons.ExpectOnlyError(ItemOf(dialog, c.BalloonAt), AmTitle, c.Balloon);
        else
            EXPECT_TRUE(Balloons.Calls().empty());
        // Only the last box is compared, and no box reads as "", to match a null Box in the table.
        const std::string lastBox = boxes.Calls().empty() ? "" : Narrow(boxes.Calls().back().Text);
        EXPECT_EQ(lastBox, c.Box != nullptr ? c.Box : "");
        if (c.Check)
            c.Check(*manager);
        // Refused cases still have their window open, so it is closed here before the dialog
        // object goes out of scope.
        if (dialog.IsWindow())
            dialog.Destroy(IDCANCEL);
        // Pairs with the TakeId of add mode. Modify mode took no id, so it must release none.
        if (c.Modified == nullptr)
            List.ReleaseId();
    }
}

// Launch and show options read from a project that no radio stands for
// select none, and OK keeps them.
TEST_F(ApplicationManagerDialogTest, OptionsNoRadioShowsAreKept)
{
    std::unique_ptr<TApplicationManager> manager(List.FindByName(L"Pump")->Clone());
    // Neither value matches a radio. If OK wrote back a default for an empty group, the 7 and the
    // 9 would be lost from the project without the user touching them.
    manager->GetApplication().launchOption = 7;
    manager->GetApplication().showCommand = 9;
    TApplicationManagerDialog dialog(&Owner, List, *manager, ProjectPath,
                                     TApplicationManagerDialog::ModifyMode);
    ASSERT_TRUE(dialog.Create());
    for (const int radio :
         {IDR_AM_MULTIPLE, IDR_AM_SINGLE, IDR_AM_NORMAL, IDR_AM_MINIMIZED, IDR_AM_MAXIMIZED})
        EXPECT_FALSE(IsItemChecked(dialog, radio)) << radio;
    Press(dialog, IDOK);
    EXPECT_FALSE(dialog.IsWindow());
    EXPECT_EQ(manager->GetApplication().launchOption, 7);
    EXPECT_EQ(manager->GetApplication().showCommand, 9);
}

// The clash box: owned by the name edit, with the error icon, the whole
// name selected afterwards.
TEST_F(ApplicationManagerDialogTest, ANameClashSelectsTheName)
{
    std::unique_ptr<TApplicationManager> manager(List.FindByName(L"Pump")->Clone());
    MessageBoxRecorder boxes;
    TApplicationManagerDialog dialog(&Owner, List, *manager, ProjectPath,
                                     TApplicationManagerDialog::ModifyMode);
    ASSERT_TRUE(dialog.Create());
    SetItemText(dialog, IDE_AM_NAME, "Alarm Horn");
    Press(dialog, IDOK);
    ASSERT_EQ(boxes.Calls().size(), 1u);
    // The expected owner is the dialog's window; the name edit receives the focus once the box is
    // gone.
    EXPECT_EQ(boxes.Calls()[0].Owner, dialog.GetHandle());
    EXPECT_EQ(Narrow(boxes.Calls()[0].Caption), AmTitle);
    // The mask keeps only the icon bits, so the buttons and other flags of the box do not affect
    // the comparison.
    EXPECT_EQ(boxes.Calls()[0].Flags & MB_ICONMASK, UINT(MB_ICONERROR));
    EXPECT_EQ(GetFocus(), ItemOf(dialog, IDE_AM_NAME));
    // Both start at values the selection must not have, so a message that fills in nothing fails
    // the checks. "Alarm Horn" has 10 characters, hence the expected range 0 to 10.
    DWORD start = 1;
    DWORD end = 0;
    SendMessageA(ItemOf(dialog, IDE_AM_NAME), EM_GETSEL, WPARAM(&start), LPARAM(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 10u);
    dialog.Destroy(IDCANCEL);
}

// Fills the manager with values other than the defaults, then checks that each control shows them,
// and last how the directory edit and the relative box act on each other.
TEST_F(ApplicationManagerDialogTest, OpensOnTheManager)
{
    std::unique_ptr<TApplicationManager> manager(List.FindByName(L"Pump")->Clone());
    // A reference into the manager the dialog edits, so changes the dialog makes before OK can be
    // read through it.
    TDynAttrApplication& launch = manager->GetApplication();
    launch.relativeToProject = 1;
    launch.relativeWorkingDirectory = TVantikString("Tools");
    launch.launchOption = 1;
    launch.showCommand = SW_SHOWMINIMIZED;
    TApplicationManagerDialog dialog(&Owner, List, *manager, ProjectPath,
                                     TApplicationManagerDialog::ModifyMode);
    ASSERT_TRUE(dialog.Create());
    EXPECT_EQ(TextOf(dialog.GetHandle()), "Application Manager");
    EXPECT_EQ(dialog.GetHelpContextId(IDE_AM_NAME), 147456);
    EXPECT_EQ(ItemText(dialog, IDE_AM_NAME), "Pump");
    EXPECT_EQ(ItemText(dialog, IDE_AM_COMMAND_LINE), "notepad.exe");
    EXPECT_EQ(ItemText(dialog, IDE_AM_WORKING_DIRECTORY), "Tools");
    EXPECT_TRUE(IsItemChecked(dialog, IDX_AM_RELATIVE));
    // Opening on a stored relative folder leaves the edit usable, unlike ticking the box by hand,
    // which locks it.
    EXPECT_TRUE(IsWindowEnabled(ItemOf(dialog, IDE_AM_WORKING_DIRECTORY)));
    EXPECT_TRUE(IsItemChecked(dialog, IDR_AM_SINGLE));
    EXPECT_FALSE(IsItemChecked(dialog, IDR_AM_MULTIPLE));
    EXPECT_TRUE(IsItemChecked(dialog, IDR_AM_MINIMIZED));
    TVantikString described(80);
    manager->GetTrigger()->Describe(described);
    // Rules out a match between two empty texts in the comparison that follows.
    EXPECT_FALSE(std::string(described.GetText()).empty());
    EXPECT_EQ(ItemText(dialog, IDE_AM_TRIGGER), described.GetText());

    // Unticked, the stored relative folder shows under the project folder.
    Click(ItemOf(dialog, IDX_AM_RELATIVE));
    EXPECT_EQ(ItemText(dialog, IDE_AM_WORKING_DIRECTORY), "C:\\Proj\\Tools");
    // The flag is cleared by the click itself, while the dialog is still open and OK has not been
    // pressed.
    EXPECT_EQ(launch.relativeToProject, 0);
    // An empty edit offers no relative box.
    SetItemText(dialog, IDE_AM_WORKING_DIRECTORY, "");
    EXPECT_FALSE(IsWindowEnabled(ItemOf(dialog, IDX_AM_RELATIVE)));
    dialog.Destroy(IDCANCEL);
}

// Each case: the command line; the default extension. The browser opens in
// the project folder on the first filter, and the chosen file's full path
// replaces the command line; Cancel leaves it.
TEST_F(ApplicationManagerDialogTest, TheProgramBrowserStartsInTheProjectFolder)
{
    // The extension is taken from the command line only when it ends in lower case .exe or .bat;
    // Mixed.Exe and an empty line both fall back to EXT. Only the last case cancels the browser.
    const struct {
        const char* Command;
        const char* Extension;
        bool Chosen;
    } cases[] = {
        {"notepad.exe", "EXE", true},
        {"go.bat", "BAT", true},
        {"Mixed.Exe", "EXT", true},
        {"", "EXT", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Command);
        std::unique_ptr<TApplicationManager> manager(NewManager());
        manager->GetApplication().commandLine = std::make_unique<TVantikString>(c.Command);
        // Starts at a value the browser must not be given, so an index that was never filled in
        // would show.
        DWORD index = 99;
        std::string extension;
        std::string title;
        std::string folder;
        DWORD flags = 0;
        // Takes the place of the system's file dialog. It copies what the dialog was opened with
        // into locals, so the checks can be made after the call has returned, and its result
        // stands for the button pressed.
        CommonDialogRecorder<TFileNameDialogW> files([&](TFileNameDataW& data) {
            index = data.Ofn.nFilterIndex;
            extension = data.Ofn.lpstrDefExt != nullptr ? Narrow(data.Ofn.lpstrDefExt) : "";
            title = Narrow(data.Ofn.lpstrTitle);
            folder = data.Ofn.lpstrInitialDir != nullptr ? Narrow(data.Ofn.lpstrInitialDir) : "";
            flags = data.Ofn.Flags;
            if (!c.Chosen)
                return IDCANCEL;
            // Written into the caller's own buffer, which is where the real file dialog leaves the
            // chosen path.
            std::wcscpy(data.Ofn.lpstrFile, L"C:\\Tools\\app.exe");
            return IDOK;
        });
        TApplicationManagerDialog dialog(&Owner, List, *manager, ProjectPath,
                                         TApplicationManagerDialog::AddMode);
        ASSERT_TRUE(dialog.Create());
        Press(dialog, IDB_AM_BROWSE_COMMAND);
        // Stops the case here if the browser did not open exactly once, since the captured values
        // would mean nothing.
        ASSERT_EQ(files.Calls().size(), 1u);
        EXPECT_EQ(index, 1u);
        EXPECT_EQ(extension, c.Extension);
        EXPECT_EQ(title, "Application Manager Executable File Selection");
        EXPECT_EQ(folder, "C:\\Proj");
        // A program that does not exist on this machine may be named too.
        EXPECT_EQ(flags & OFN_FILEMUSTEXIST, 0u);
        EXPECT_EQ(ItemText(dialog, IDE_AM_COMMAND_LINE),
                  c.Chosen ? "C:\\Tools\\app.exe" : c.Command);
        dialog.Destroy(IDCANCEL);
    }
}

// The manager starts out relative, so the test shows that choosing a folder drops the relative
// setting as well as replacing the text. The path and the flag are written when the folder is
// chosen, without waiting for OK.
TEST_F(ApplicationManagerDialogTest, TheFolderBrowserSetsTheDirectoryAbsolute)
{
    std::unique_ptr<TApplicationManager> manager(NewManager());
    TDynAttrApplication& launch = manager->GetApplication();
    launch.relativeToProject = 1;
    launch.relativeWorkingDirectory = TVantikString(".\\Tools");
    std::string title;
    CommonDialogRecorder<TFolderDialogW> folders([&](TBrowseFolderDataW& data) {
        title = Narrow(data.Info.lpszTitle);
        data.Path = L"C:\\Chosen";
        return IDOK;
    });
    TApplicationManagerDialog dialog(&Owner, List, *manager, ProjectPath,
                                     TApplicationManagerDialog::AddMode);
    ASSERT_TRUE(dialog.Create());
    Press(dialog, IDB_AM_BROWSE_DIRECTORY);
    EXPECT_EQ(title, "Working Directory Selection");
    EXPECT_EQ(ItemText(dialog, IDE_AM_WORKING_DIRECTORY), "C:\\Chosen");
    EXPECT_FALSE(IsItemChecked(dialog, IDX_AM_RELATIVE));
    EXPECT_EQ(launch.relativeToProject, 0);
    EXPECT_EQ(Stored(launch.workingDirectory), "C:\\Chosen");
    dialog.Destroy(IDCANCEL);
}

// The trigger is edited on a copy under the dialog's caption: OK brings it
// back enabled, its text refreshed; Cancel leaves it as it was.
TEST_F(ApplicationManagerDialogTest, TheTriggerComesBackEnabled)
{
    for (const bool ok : {true, false}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        std::unique_ptr<TApplicationManager> manager(NewManager());
        // The same reference is read after the edit, so OK has to bring the result back into this
        // object and not swap in another trigger.
        TTrigger& trigger = *manager->GetTrigger();
        // Disabled beforehand, so that being enabled afterwards can only come from OK.
        trigger.Disable();
        TApplicationManagerDialog dialog(&Owner, List, *manager, ProjectPath,
                                         TApplicationManagerDialog::AddMode);
        ASSERT_TRUE(dialog.Create());
        // Must be in place before the button is pressed: the trigger box is answered while that
        // press is still running, and Done is checked as soon as it returns.
        const WhenShown edit("Application Manager Trigger Selection", [ok](HWND box) {
            // Chosen in both passes, so on Cancel the kind staying at CurrentValue shows that a
            // real change was thrown away.
            Click(GetDlgItem(box, IDR_TRIGGER_DISCRETE));
            Press(box, ok ? IDOK : IDCANCEL);
        });
        Press(dialog, IDB_AM_TRIGGER);
        EXPECT_TRUE(edit.Done());
        EXPECT_EQ(trigger.IsEnabled() != 0, ok);
        EXPECT_EQ(trigger.GetValueKind(),
                  ok ? int(TTagValueKind::Discrete) : int(TTagValueKind::CurrentValue));
        // The edit must agree with the trigger as it now is: the new description after OK, the old
        // one after Cancel.
        TVantikString described(80);
        trigger.Describe(described);
        EXPECT_EQ(ItemText(dialog, IDE_AM_TRIGGER), described.GetText());
        dialog.Destroy(IDCANCEL);
    }
}

// The enabled box is offered only for a notification whose tag is
// configured, and switches the notification itself.
TEST_F(ApplicationManagerDialogTest, TheNotificationBoxFollowsItsTag)
{
    for (const bool configured : {false, true}) {
        SCOPED_TRACE(configured);
        std::unique_ptr<TApplicationManager> manager(NewManager());
        TDynAttrNotification& notification = NotificationOf(*manager);
        if (configured)
            notification.TagSlot().reset(Mixer.NewTagOf("Count"));
        // Enabled in both passes. Without a tag the box must still show unticked and greyed, so
        // the tick depends on the tag as well as on the enabled state.
        notification.Enable();
        TApplicationManagerDialog dialog(&Owner, List, *manager, ProjectPath,
                                         TApplicationManagerDialog::AddMode);
        ASSERT_TRUE(dialog.Create());
        EXPECT_EQ(IsWindowEnabled(ItemOf(dialog, IDX_AM_NOTIFICATION_ENABLED)) != FALSE,
                  configured);
        EXPECT_EQ(IsItemChecked(dialog, IDX_AM_NOTIFICATION_ENABLED), configured);
        if (configured) {
            Click(ItemOf(dialog, IDX_AM_NOTIFICATION_ENABLED));
            // One click on the ticked box switches the notification off at once, before any OK.
            EXPECT_EQ(notification.IsEnabled(), 0);
        }
        dialog.Destroy(IDCANCEL);
    }
}

// The notification is edited on a copy under the dialog's caption: OK
// copies the write chosen back, Cancel leaves the notification alone.
TEST_F(ApplicationManagerDialogTest, TheNotificationIsEditedOnACopy)
{
    for (const bool ok : {true, false}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        std::unique_ptr<TApplicationManager> manager(NewManager());
        TDynAttrNotification& notification = NotificationOf(*manager);
        notification.TagSlot().reset(Mixer.NewTagOf("Count"));
        // Starts on a different action from the radio clicked below, so the two outcomes can be
        // told apart.
        notification.notificationAction = TDynAttrNotification::naSet;
        // Copies two characters, the digit and its terminating null.
        std::copy_n("1", 2, notification.valueText);
        TApplicationManagerDialog dialog(&Owner, List, *manager, ProjectPath,
                                         TApplicationManagerDialog::AddMode);
        ASSERT_TRUE(dialog.Create());
        const WhenShown edit("Launch Application Trigger Notification", [ok](HWND box) {
            Click(GetDlgItem(box, IDR_NOTIFICATION_OFFSET));
            Press(box, ok ? IDOK : IDCANCEL);
        });
        Press(dialog, IDB_AM_NOTIFICATION);
        EXPECT_TRUE(edit.Done());
        EXPECT_EQ(notification.notificationAction,
                  ok ? TDynAttrNotification::naOffset : TDynAttrNotification::naSet);
        // Holds in both passes: the tag was configured from the start and neither button takes it
        // away.
        EXPECT_TRUE(IsWindowEnabled(ItemOf(dialog, IDX_AM_NOTIFICATION_ENABLED)));
        dialog.Destroy(IDCANCEL);
    }
}

} // namespace
