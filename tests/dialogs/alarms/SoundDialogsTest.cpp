// The sound configuration dialog and the sound list dialog on a list whose
// sounds start on engine Mixer's items, in a project "C:\Plant": what the
// entry dialog shows, the checks and stores of its OK, the file's folder
// forms, Browse and the trigger dialogs; the list's lines, Add, Modify and
// Delete with their refusals, the layout on resize and the rectangle left
// in the registry.

#include "dialogs/alarms/SoundConfigDialog.h"
#include "dialogs/alarms/SoundListDialog.h"

#include "alarms/SoundItem.h"
#include "alarms/SoundList.h"
#include "dynattr/Trigger.h"
#include "foundation/system/File.h"
#include "foundation/system/Registry.h"
#include "foundation/text/VantikString.h"
#include "owl/Dialog.h"
#include "project/ConProject.h"
#include "resources/dialogs/alarms/SoundDialogsIds.h"
#include "resources/dialogs/settings/TriggerDialogIds.h"
#include "resources/foundation/StringIds.h"
#include "tags/ItemTypes.h"
#include "ui/FileDialogs.h"

#include "support/BalloonRecorder.h"
#include "support/DialogDriving.h"
#include "support/FileNameDialogAnswer.h"
#include "support/MessageBoxRecorder.h"
#include "support/NarrowText.h"
#include "support/PathRefusal.h"
#include "support/StoredWindowRect.h"

#include "dialogs/tags/AttributeDialogTesting.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using testing_support::Click;
using testing_support::ListEntries;
using testing_support::MixerItems;
using testing_support::Narrow;
using testing_support::Press;
using testing_support::TextOf;
using testing_support::WhenShown;
using testing_support::WideTextOf;

namespace {

constexpr const char* SndConfigTitle = "Sound Configuration";

// A list holding Horn (id 0) and Bell (id 1), both starting on Count and
// playing C:\Plant\horn.wav from the given path.
class SoundDialogs : public testing::Test {
  protected:
    SoundDialogs()
    {
        Mixer.AddItem("Count", 11, itInteger);
        Mixer.AddItem("Stop", 12, itInteger);
        for (const wchar_t* name : {L"Horn", L"Bell"})
            List.Add(NewSound(name).release());
    }

    std::unique_ptr<TSoundItem> NewSound(const wchar_t* name, bool started = true)
    {
        auto item = std::make_unique<TSoundItem>();
        item->SetId(std::uint32_t(List.AllocateId()));
        item->SetName(name);
        item->SetUseProjectDirectory(0);
        item->GetFile().SetPath("C:\\Plant\\horn.wav");
        if (started)
            Bind(*item, TSoundItem::StartTriggerKey, "Count");
        return item;
    }

    void Bind(TSoundItem& item, int key, const char* tag)
    {
        item.GetTrigger(key)->TagSlot().reset(Mixer.NewTagOf(tag));
    }

    std::unique_ptr<TSoundConfigDialog> OpenConfig(TSoundItem& item, int mode)
    {
        auto dialog = std::make_unique<TSoundConfigDialog>(nullptr, &List, &item, mode, &Project);
        EXPECT_TRUE(dialog->Create());
        return dialog;
    }

    MixerItems Mixer;
    TSoundList List;
    daskel::TFile Project{"C:\\Plant\\Plant.UUI"};
    BalloonRecorder Balloons;
};

HWND SndItem(const owl::TWindow& dialog, int id) { return dialog.GetDlgItem(id); }

bool SndChecked(const owl::TWindow& dialog, int id)
{
    return IsDlgButtonChecked(dialog.GetHandle(), id) == BST_CHECKED;
}

bool SndEnabled(const owl::TWindow& dialog, int id)
{
    return IsWindowEnabled(dialog.GetDlgItem(id)) != FALSE;
}

std::string SndTriggerText(const TSoundItem& item, int key)
{
    TVantikString text(0);
    item.GetTrigger(key)->Describe(text);
    return text.GetText() != nullptr ? text.GetText() : "";
}

} // namespace

// The entry's name (at most 40 characters), its file in full, its
// triggers' texts and its stop; a count of -1 is an empty field.
TEST_F(SoundDialogs, ConfigShowsTheEntry)
{
    std::unique_ptr<TSoundItem> item(List.FindById(0)->Clone());
    Bind(*item, TSoundItem::StopTriggerKey, "Stop");
    const struct {
        const char* Case;
        int StopMode;
        std::uint32_t Count;
        const char* Shown;
    } cases[] = {
        {"play count", TSoundItem::StopAfterCount, 3, "3"},
        {"none given", TSoundItem::StopOnTrigger, 4294967295U, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        item->SetStopMode(c.StopMode);
        item->SetPlayCount(c.Count);
        const auto dialog = OpenConfig(*item, TSoundConfigDialog::ModifyMode);
        EXPECT_EQ(TextOf(dialog->GetHandle()), SndConfigTitle);
        EXPECT_EQ(dialog->GetHelpContextId(-1), 79880);
        EXPECT_EQ(WideTextOf(SndItem(*dialog, IDE_SOUND_NAME)), L"Horn");
        EXPECT_EQ(SendMessageW(SndItem(*dialog, IDE_SOUND_NAME), EM_GETLIMITTEXT, 0, 0), 40);
        EXPECT_EQ(SendMessageW(SndItem(*dialog, IDE_SOUND_FILE), EM_GETLIMITTEXT, 0, 0), 259);
        EXPECT_EQ(SendMessageW(SndItem(*dialog, IDE_SOUND_REPEAT_COUNT), EM_GETLIMITTEXT, 0, 0),
                  10);
        EXPECT_EQ(TextOf(SndItem(*dialog, IDE_SOUND_FILE)), "C:\\Plant\\horn.wav");
        EXPECT_FALSE(SndChecked(*dialog, IDX_SOUND_PROJECT_DIRECTORY));
        EXPECT_FALSE(SndChecked(*dialog, IDX_SOUND_RELATIVE));
        EXPECT_TRUE(SndEnabled(*dialog, IDX_SOUND_RELATIVE));
        EXPECT_FALSE(SndTriggerText(*item, TSoundItem::StartTriggerKey).empty());
        EXPECT_EQ(TextOf(SndItem(*dialog, IDE_SOUND_START_TRIGGER)),
                  SndTriggerText(*item, TSoundItem::StartTriggerKey));
        EXPECT_EQ(TextOf(SndItem(*dialog, IDE_SOUND_STOP_TRIGGER)),
                  SndTriggerText(*item, TSoundItem::StopTriggerKey));
        EXPECT_EQ(SndChecked(*dialog, IDR_SOUND_PLAY_COUNT),
                  c.StopMode == TSoundItem::StopAfterCount);
        EXPECT_EQ(SndChecked(*dialog, IDR_SOUND_STOP_TRIGGER),
                  c.StopMode == TSoundItem::StopOnTrigger);
        EXPECT_EQ(TextOf(SndItem(*dialog, IDE_SOUND_REPEAT_COUNT)), c.Shown);
        dialog->Destroy();
    }
}

// OK's checks in their order, each refusal at its control. The entry's own
// name in capitals is its name (a refusal before); the count lies in 0 to
// 2147483647 (4294967295, the stored "none given", was accepted before).
TEST_F(SoundDialogs, ConfigOkChecksInTurn)
{
    struct Refusal {
        int Control;
        const char* Title;
        const char* Text;
    };
    const struct {
        const char* Case;
        int Mode;
        const wchar_t* Name;
        const char* File;
        bool Started;
        bool PlayCount;
        const char* Count;
        bool Stopped;
        // Control 0: accepted; -1: the duplicate box.
        Refusal Refused;
    } cases[] = {
        {"empty name",
         1,
         L"",
         "C:\\Plant\\horn.wav",
         true,
         true,
         "1",
         false,
         {IDE_SOUND_NAME, SndConfigTitle, "Sound Name Required"}},
        {"another's name",
         1,
         L"bell",
         "C:\\Plant\\horn.wav",
         true,
         true,
         "1",
         false,
         {-1, nullptr, nullptr}},
        {"a new sound with a listed name",
         0,
         L"HORN",
         "C:\\Plant\\horn.wav",
         true,
         true,
         "1",
         false,
         {-1, nullptr, nullptr}},
        {"own name in capitals",
         1,
         L"HORN",
         "C:\\Plant\\horn.wav",
         true,
         true,
         "1",
         false,
         {0, nullptr, nullptr}},
        {"empty file",
         1,
         L"Horn",
         "",
         true,
         true,
         "1",
         false,
         {IDE_SOUND_FILE, SndConfigTitle, "Sound File Name Required"}},
        {"blank file",
         1,
         L"Horn",
         "   ",
         true,
         true,
         "1",
         false,
         {IDE_SOUND_FILE, SndConfigTitle, "Sound File Name Required"}},
        {"no start trigger",
         1,
         L"Horn",
         "C:\\Plant\\horn.wav",
         false,
         true,
         "1",
         false,
         {IDB_SOUND_START_TRIGGER, SndConfigTitle, "A Start Trigger is Required"}},
        {"count empty",
         1,
         L"Horn",
         "C:\\Plant\\horn.wav",
         true,
         true,
         "",
         false,
         {IDE_SOUND_REPEAT_COUNT, "Sound Repeat Count", "Unsigned Integer required"}},
        {"count 0",
         1,
         L"Horn",
         "C:\\Plant\\horn.wav",
         true,
         true,
         "0",
         false,
         {0, nullptr, nullptr}},
        {"count 2147483647",
         1,
         L"Horn",
         "C:\\Plant\\horn.wav",
         true,
         true,
         "2147483647",
         false,
         {0, nullptr, nullptr}},
        {"count 2147483648",
         1,
         L"Horn",
         "C:\\Plant\\horn.wav",
         true,
         true,
         "2147483648",
         false,
         {IDE_SOUND_REPEAT_COUNT, "Sound Repeat Count",
          "Unsigned Integer not within required range:\n 0 <= value <= 2147483647"}},
        {"count 4294967295",
         1,
         L"Horn",
         "C:\\Plant\\horn.wav",
         true,
         true,
         "4294967295",
         false,
         {IDE_SOUND_REPEAT_COUNT, "Sound Repeat Count",
          "Unsigned Integer not within required range:\n 0 <= value <= 2147483647"}},
        {"no stop trigger",
         1,
         L"Horn",
         "C:\\Plant\\horn.wav",
         true,
         false,
         "",
         false,
         {IDB_SOUND_STOP_TRIGGER, SndConfigTitle, "A Stop Trigger is Required"}},
        {"stop trigger, count not read",
         1,
         L"Horn",
         "C:\\Plant\\horn.mid",
         true,
         false,
         "x",
         true,
         {0, nullptr, nullptr}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        Balloons.Clear();
        std::unique_ptr<TSoundItem> item = c.Mode == 1
            ? std::unique_ptr<TSoundItem>(List.FindById(0)->Clone())
            : NewSound(L"Example", c.Started);
        if (!c.Started)
            item->GetTrigger(TSoundItem::StartTriggerKey)->TagSlot().reset();
        if (c.Stopped)
            Bind(*item, TSoundItem::StopTriggerKey, "Stop");
        item->GetTrigger(TSoundItem::StopTriggerKey)->Enable();
        const auto dialog = OpenConfig(*item, c.Mode);
        SetDlgItemTextW(dialog->GetHandle(), IDE_SOUND_NAME, c.Name);
        SetDlgItemTextA(dialog->GetHandle(), IDE_SOUND_FILE, c.File);
        Click(SndItem(*dialog, c.PlayCount ? IDR_SOUND_PLAY_COUNT : IDR_SOUND_STOP_TRIGGER));
        SetDlgItemTextA(dialog->GetHandle(), IDE_SOUND_REPEAT_COUNT, c.Count);
        const HWND refusedAt =
            c.Refused.Control > 0 ? SndItem(*dialog, c.Refused.Control) : nullptr;
        const MessageBoxRecorder boxes;
        Press(*dialog, IDOK);
        const bool closed = !dialog->IsWindow();
        if (!closed)
            dialog->Destroy();
        EXPECT_EQ(closed, c.Refused.Control == 0);
        EXPECT_STREQ(item->GetNameText(), c.Name) << "stored before any check";
        if (c.Refused.Control == -1) {
            EXPECT_TRUE(Balloons.Calls().empty());
            ASSERT_EQ(boxes.Calls().size(), 1u);
            EXPECT_EQ(boxes.Calls()[0].Text,
                      std::wstring(L"A Sound Event has already been assigned the title:\n")
                          + c.Name);
            EXPECT_EQ(boxes.Calls()[0].Caption, L"Sound Configuration");
            EXPECT_EQ(boxes.Calls()[0].Flags & (MB_ICONMASK | MB_TYPEMASK), UINT(MB_ICONSTOP));
            continue;
        }
        EXPECT_TRUE(boxes.Calls().empty());
        if (c.Refused.Control > 0) {
            Balloons.ExpectOnlyError(refusedAt, c.Refused.Title, c.Refused.Text);
            continue;
        }
        EXPECT_TRUE(Balloons.Calls().empty());
        EXPECT_STREQ(item->GetFile().GetPath(), c.File);
        EXPECT_EQ(item->GetStopMode(),
                  c.PlayCount ? TSoundItem::StopAfterCount : TSoundItem::StopOnTrigger);
        EXPECT_EQ(item->GetTrigger(TSoundItem::StopTriggerKey)->IsEnabled() != 0, !c.PlayCount);
        if (c.PlayCount) {
            EXPECT_EQ(std::to_string(item->GetPlayCount()), c.Count);
        }
        EXPECT_EQ(item->GetFileKind(), std::strstr(c.File, ".mid") != nullptr ? 1 : 0);
    }
}

// The project-directory box shows the file's name alone and OK joins it to
// the project folder; the relative box shows the path from the project
// folder, locks the field, and OK keeps that path and joins it once, with
// the project-directory box ticked too ("C:\Plant\C:\Plant\..." before).
TEST_F(SoundDialogs, ConfigFileFolderForms)
{
    const struct {
        const char* Case;
        bool ProjectDirectory;
        bool Relative;
        const char* Shown;
        const char* Stored;
    } cases[] = {
        {"as given", false, false, "C:\\Plant\\Sounds\\horn.wav", "C:\\Plant\\Sounds\\horn.wav"},
        {"project directory", true, false, "horn.wav", "C:\\Plant\\horn.wav"},
        {"relative", false, true, ".\\Sounds\\horn.wav", "C:\\Plant\\Sounds\\horn.wav"},
        {"both", true, true, ".\\Sounds\\horn.wav", "C:\\Plant\\Sounds\\horn.wav"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        std::unique_ptr<TSoundItem> item(List.FindById(0)->Clone());
        item->GetFile().SetPath("C:\\Plant\\Sounds\\horn.wav");
        const auto dialog = OpenConfig(*item, TSoundConfigDialog::ModifyMode);
        if (c.ProjectDirectory)
            Click(SndItem(*dialog, IDX_SOUND_PROJECT_DIRECTORY));
        if (c.Relative)
            Click(SndItem(*dialog, IDX_SOUND_RELATIVE));
        EXPECT_EQ(TextOf(SndItem(*dialog, IDE_SOUND_FILE)), c.Shown);
        EXPECT_EQ(SndEnabled(*dialog, IDE_SOUND_FILE), !c.Relative);
        EXPECT_EQ(item->GetUseProjectDirectory(), c.ProjectDirectory ? 1 : 0);
        EXPECT_EQ(item->GetMakePathRelative(), c.Relative ? 1 : 0);
        Press(*dialog, IDOK);
        EXPECT_FALSE(dialog->IsWindow());
        EXPECT_STREQ(item->GetFile().GetPath(), c.Stored);
        EXPECT_STREQ(item->GetEnteredPath().GetText(), c.Relative ? c.Shown : "");
    }
}

// Clearing the relative box shows the kept relative path joined to the
// project folder and frees the field; a kept relative path opens ticked.
// An empty field clears and disables the box, and OK refuses it. A file on another drive has
// no relative path: the box is cleared again with the failure's box.
TEST_F(SoundDialogs, ConfigRelativeBox)
{
    std::unique_ptr<TSoundItem> item(List.FindById(0)->Clone());
    item->SetMakePathRelative(1);
    item->GetEnteredPath().Assign("..\\Shared\\bell.wav", 0);
    {
        const auto dialog = OpenConfig(*item, TSoundConfigDialog::ModifyMode);
        EXPECT_TRUE(SndChecked(*dialog, IDX_SOUND_RELATIVE));
        EXPECT_EQ(TextOf(SndItem(*dialog, IDE_SOUND_FILE)), "..\\Shared\\bell.wav");
        EXPECT_FALSE(SndEnabled(*dialog, IDE_SOUND_FILE));
        Click(SndItem(*dialog, IDX_SOUND_RELATIVE));
        EXPECT_EQ(TextOf(SndItem(*dialog, IDE_SOUND_FILE)), "C:\\Shared\\bell.wav");
        EXPECT_TRUE(SndEnabled(*dialog, IDE_SOUND_FILE));
        EXPECT_EQ(item->GetMakePathRelative(), 0);
        Click(SndItem(*dialog, IDX_SOUND_RELATIVE));
        SetDlgItemTextA(dialog->GetHandle(), IDE_SOUND_FILE, "");
        EXPECT_FALSE(SndChecked(*dialog, IDX_SOUND_RELATIVE));
        EXPECT_FALSE(SndEnabled(*dialog, IDX_SOUND_RELATIVE));
        // The entry still keeps its path relative: the empty field is no
        // file, not the project folder it joins to.
        Press(*dialog, IDOK);
        ASSERT_TRUE(dialog->IsWindow());
        Balloons.ExpectOnlyError(SndItem(*dialog, IDE_SOUND_FILE), SndConfigTitle,
                                 "Sound File Name Required");
        Balloons.Clear();
        dialog->Destroy();
    }
    item->SetMakePathRelative(0);
    item->GetEnteredPath().Clear();
    item->GetFile().SetPath("D:\\Other\\bell.wav");
    const auto dialog = OpenConfig(*item, TSoundConfigDialog::ModifyMode);
    const MessageBoxRecorder boxes;
    Click(SndItem(*dialog, IDX_SOUND_RELATIVE));
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].Text, L"Path must begin with the same prefix");
    EXPECT_EQ(boxes.Calls()[0].Caption, L"Make Relative Path Failed");
    EXPECT_EQ(boxes.Calls()[0].Flags & MB_ICONMASK, UINT(MB_ICONSTOP));
    EXPECT_FALSE(SndChecked(*dialog, IDX_SOUND_RELATIVE));
    EXPECT_EQ(item->GetMakePathRelative(), 0);
    EXPECT_TRUE(SndEnabled(*dialog, IDE_SOUND_FILE));
    EXPECT_EQ(TextOf(SndItem(*dialog, IDE_SOUND_FILE)), "D:\\Other\\bell.wav");
    dialog->Destroy();
}

// Browse offers the sound files from the project folder ("MID" first for a
// MIDI entry); a chosen file drops the relative path and, with the
// project-directory box ticked, is stored in the project folder by its
// name. Cancel changes nothing.
TEST_F(SoundDialogs, ConfigBrowse)
{
    std::unique_ptr<TSoundItem> item(List.FindById(0)->Clone());
    item->GetFile().SetPath("C:\\Plant\\Sounds\\horn.mid");
    item->ClassifyFile();
    item->SetMakePathRelative(1);
    item->GetEnteredPath().Assign("Sounds\\horn.mid", 0);
    const auto dialog = OpenConfig(*item, TSoundConfigDialog::ModifyMode);
    FileNameDialogAnswer files;
    const auto& seen = files.Seen();
    Press(*dialog, IDB_SOUND_BROWSE);
    ASSERT_EQ(files.Calls().size(), 1u);
    EXPECT_EQ(files.Calls()[0], dialog->GetHandle());
    EXPECT_EQ(seen.Title, "Select a Sound File");
    EXPECT_EQ(seen.Extension, "MID");
    EXPECT_EQ(seen.Folder, "C:\\Plant");
    EXPECT_EQ(
        seen.Filter,
        (std::vector<std::string>{".WAV Files (*.WAV)", "*.WAV", ".MID Files (*.MID)", "*.MID"}));
    EXPECT_EQ(TextOf(SndItem(*dialog, IDE_SOUND_FILE)), "Sounds\\horn.mid");
    EXPECT_EQ(item->GetMakePathRelative(), 1);

    Click(SndItem(*dialog, IDX_SOUND_PROJECT_DIRECTORY));
    files.Answer = "D:\\Other\\bell.wav";
    Press(*dialog, IDB_SOUND_BROWSE);
    EXPECT_FALSE(SndChecked(*dialog, IDX_SOUND_RELATIVE));
    EXPECT_TRUE(SndEnabled(*dialog, IDE_SOUND_FILE));
    EXPECT_EQ(item->GetMakePathRelative(), 0);
    EXPECT_STREQ(item->GetEnteredPath().GetText(), "");
    EXPECT_EQ(TextOf(SndItem(*dialog, IDE_SOUND_FILE)), "bell.wav");
    Press(*dialog, IDOK);
    EXPECT_FALSE(dialog->IsWindow());
    EXPECT_STREQ(item->GetFile().GetPath(), "C:\\Plant\\bell.wav");
    EXPECT_EQ(item->GetFileKind(), 0);
}

// A sound file named outside the ANSI code page is refused with the
// message naming it; the entry and its field stay as they were.
TEST_F(SoundDialogs, ConfigBrowseRefusesANameOutsideTheCodePage)
{
    std::unique_ptr<TSoundItem> item(List.FindById(0)->Clone());
    item->GetFile().SetPath("C:\\Plant\\horn.wav");
    item->ClassifyFile();
    const auto dialog = OpenConfig(*item, TSoundConfigDialog::ModifyMode);
    const std::string shown = TextOf(SndItem(*dialog, IDE_SOUND_FILE));
    testing_support::ExpectChoiceRefused(L"D:\\Other\\b\u03a9ll.wav",
                                         [&] { Press(*dialog, IDB_SOUND_BROWSE); });
    EXPECT_EQ(TextOf(SndItem(*dialog, IDE_SOUND_FILE)), shown);
    Press(*dialog, IDOK);
    EXPECT_STREQ(item->GetFile().GetPath(), "C:\\Plant\\horn.wav");
}

// Each trigger button edits a copy under its caption: OK enables it and
// shows its new text, Cancel leaves trigger and text as they were.
TEST_F(SoundDialogs, ConfigTriggersOkAndCancel)
{
    const struct {
        int Key;
        int Button;
        int Field;
        const char* Caption;
    } triggers[] = {
        {TSoundItem::StartTriggerKey, IDB_SOUND_START_TRIGGER, IDE_SOUND_START_TRIGGER,
         "Sound Start Trigger Configuration"},
        {TSoundItem::StopTriggerKey, IDB_SOUND_STOP_TRIGGER, IDE_SOUND_STOP_TRIGGER,
         "Sound Stop Trigger Configuration"},
    };
    for (const auto& trigger : triggers)
        for (const bool ok : {false, true}) {
            SCOPED_TRACE(std::string(trigger.Caption) + (ok ? ", OK" : ", Cancel"));
            std::unique_ptr<TSoundItem> item(List.FindById(0)->Clone());
            Bind(*item, TSoundItem::StopTriggerKey, "Stop");
            item->GetTrigger(trigger.Key)->Disable();
            const std::string before = SndTriggerText(*item, trigger.Key);
            const auto dialog = OpenConfig(*item, TSoundConfigDialog::ModifyMode);
            const WhenShown edit(trigger.Caption, [ok](HWND triggerDialog) {
                Click(GetDlgItem(triggerDialog, IDR_TRIGGER_DISCRETE));
                Press(triggerDialog, ok ? IDOK : IDCANCEL);
            });
            Press(*dialog, trigger.Button);
            EXPECT_TRUE(edit.Done());
            const TTrigger& edited = *item->GetTrigger(trigger.Key);
            EXPECT_EQ(edited.IsEnabled() != 0, ok);
            EXPECT_EQ(edited.GetValueKind(),
                      ok ? TTagValueKind::Discrete : TTagValueKind::CurrentValue);
            const std::string shown = TextOf(SndItem(*dialog, trigger.Field));
            EXPECT_EQ(shown, SndTriggerText(*item, trigger.Key));
            EXPECT_EQ(shown == before, !ok);
            dialog->Destroy();
        }
}

namespace {

// The list dialog, created modeless on the fixture's list.
class SoundListDialogs : public SoundDialogs {
  protected:
    TSoundListDialog& OpenList()
    {
        Dialog = std::make_unique<TSoundListDialog>(nullptr, &List, &Project);
        EXPECT_TRUE(Dialog->Create());
        return *Dialog;
    }

    std::vector<std::string> Lines() const { return ListEntries(SndItem(*Dialog, IDL_SOUNDS)); }
    int Selected() const
    {
        return int(SendMessageA(SndItem(*Dialog, IDL_SOUNDS), LB_GETCURSEL, 0, 0));
    }
    int IdOfLine(int line) const
    {
        return int(SendMessageA(SndItem(*Dialog, IDL_SOUNDS), LB_GETITEMDATA, WPARAM(line), 0));
    }
    // A click on the line, as the list box tells its dialog.
    void ClickLine(int line) const
    {
        const HWND lines = SndItem(*Dialog, IDL_SOUNDS);
        SendMessageA(lines, LB_SETCURSEL, WPARAM(line), 0);
        Dialog->SendMessage(WM_COMMAND, MAKEWPARAM(IDL_SOUNDS, LBN_SELCHANGE), LPARAM(lines));
    }
    bool EditingEnabled() const
    {
        const bool modify = SndEnabled(*Dialog, IDB_SOUND_MODIFY);
        EXPECT_EQ(SndEnabled(*Dialog, IDB_SOUND_DELETE), modify);
        return modify;
    }

    std::unique_ptr<TSoundListDialog> Dialog;
};

} // namespace

// The names sorted, each line holding its entry's id; Modify and Delete
// wait for a selected line; Find Tag's selection by id.
TEST_F(SoundListDialogs, ListsTheEntriesByName)
{
    TSoundListDialog& dialog = OpenList();
    EXPECT_EQ(TextOf(dialog.GetHandle()), "Sounds");
    EXPECT_EQ(dialog.GetHelpContextId(-1), 78851);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Bell", "Horn"}));
    EXPECT_EQ(IdOfLine(0), 1);
    EXPECT_EQ(IdOfLine(1), 0);
    EXPECT_EQ(Selected(), -1);
    EXPECT_FALSE(EditingEnabled());
    ClickLine(0);
    EXPECT_TRUE(EditingEnabled());

    dialog.SelectItem(0);
    EXPECT_EQ(Selected(), 1);
    EXPECT_TRUE(dialog.IsOpen());
    dialog.SelectById(nullptr);
    EXPECT_EQ(Selected(), 1);
}

// Cancel in the entry dialog leaves no entry and no id used; OK adds the
// entry with the next id, its line selected.
TEST_F(SoundListDialogs, AddKeepsWhatTheEntryDialogAccepts)
{
    TSoundListDialog& dialog = OpenList();
    {
        const WhenShown cancel(SndConfigTitle, [](HWND config) {
            EXPECT_EQ(TextOf(GetDlgItem(config, IDE_SOUND_NAME)), "");
            Press(config, IDCANCEL);
        });
        Press(dialog, IDB_SOUND_ADD);
        EXPECT_TRUE(cancel.Done());
        EXPECT_EQ(List.GetCount(), 2);
        EXPECT_EQ(Lines().size(), 2u);
        EXPECT_FALSE(EditingEnabled());
    }
    // The entry dialog's checks are the configuration cases': here it only
    // ends with OK, on the new entry as it came.
    const WhenShown add(SndConfigTitle, [](HWND config) {
        static_cast<owl::TDialog*>(owl::TWindow::GetWindowPtr(config))->CloseWindow(IDOK);
    });
    Press(dialog, IDB_SOUND_ADD);
    EXPECT_TRUE(add.Done());
    ASSERT_EQ(List.GetCount(), 3);
    const TSoundItem* added = List.FindById(2);
    ASSERT_NE(added, nullptr) << "the id the cancelled add gave back";
    EXPECT_STREQ(added->GetNameText(), L"");
    EXPECT_EQ(Lines(), (std::vector<std::string>{"", "Bell", "Horn"}));
    EXPECT_EQ(Selected(), 0);
    EXPECT_EQ(IdOfLine(0), 2);
    EXPECT_TRUE(EditingEnabled());
}

// With every slot taken Add refuses at its button and opens nothing.
TEST_F(SoundListDialogs, AddToAFullListIsRefused)
{
    while (List.HasFreeSlot())
        List.Add(NewSound(L"Filler").release());
    TSoundListDialog& dialog = OpenList();
    Press(dialog, IDB_SOUND_ADD);
    Balloons.ExpectOnlyError(SndItem(dialog, IDB_SOUND_ADD), "Add Sound",
                             "The Sound List is full - can't add another.");
    EXPECT_EQ(List.GetCount(), TSoundList::SlotCount);
}

// Modify needs a line and a double click runs it; it edits a clone, which
// replaces the entry on OK (the line moving to its sorted place) and is
// dropped on Cancel.
TEST_F(SoundListDialogs, ModifyReplacesTheEntryOnOk)
{
    TSoundListDialog& dialog = OpenList();
    Press(dialog, IDB_SOUND_MODIFY);
    Balloons.ExpectOnlyError(SndItem(dialog, IDB_SOUND_MODIFY), "Modify Entry",
                             "You must select an entry to modify.");
    const TSoundItem* horn = List.FindById(0);
    ClickLine(1);
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        const WhenShown modify(SndConfigTitle, [ok](HWND config) {
            EXPECT_EQ(TextOf(GetDlgItem(config, IDE_SOUND_NAME)), "Horn");
            SetDlgItemTextW(config, IDE_SOUND_NAME, L"Alarm");
            Press(config, ok ? IDOK : IDCANCEL);
        });
        const HWND lines = SndItem(dialog, IDL_SOUNDS);
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDL_SOUNDS, LBN_DBLCLK), LPARAM(lines));
        EXPECT_TRUE(modify.Done());
    }
    ASSERT_NE(List.FindById(0), nullptr);
    EXPECT_NE(List.FindById(0), horn);
    EXPECT_STREQ(List.FindById(0)->GetNameText(), L"Alarm");
    EXPECT_EQ(List.GetCount(), 2);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Alarm", "Bell"}));
    EXPECT_EQ(Selected(), 0);
    EXPECT_EQ(IdOfLine(0), 0);
}

// Delete needs a line and asks first; the line before the deleted one is
// selected then (the first after the first), and an emptied list leaves
// nothing to modify or delete.
TEST_F(SoundListDialogs, DeleteAsksAndSelectsTheLineBefore)
{
    List.Add(NewSound(L"Siren").release());
    TSoundListDialog& dialog = OpenList();
    Press(dialog, IDB_SOUND_DELETE);
    Balloons.ExpectOnlyError(SndItem(dialog, IDB_SOUND_DELETE), "Delete Sound",
                             "A Sound to be deleted must be selected.");
    const struct {
        int Line;
        int Answer;
        std::vector<std::string> Left;
        int Selected;
    } steps[] = {
        {2, IDNO, {"Bell", "Horn", "Siren"}, 2},
        {2, IDYES, {"Bell", "Horn"}, 1},
        {0, IDYES, {"Horn"}, 0},
        {0, IDYES, {}, -1},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.Left.size());
        ClickLine(step.Line);
        const std::string name = Lines()[std::size_t(step.Line)];
        const MessageBoxRecorder boxes({step.Answer});
        Press(dialog, IDB_SOUND_DELETE);
        ASSERT_EQ(boxes.Calls().size(), 1u);
        EXPECT_EQ(Narrow(boxes.Calls()[0].Text), "Do you want to delete: " + name);
        EXPECT_EQ(boxes.Calls()[0].Caption, L"Delete Sound");
        EXPECT_EQ(boxes.Calls()[0].Flags & (MB_ICONMASK | MB_TYPEMASK),
                  UINT(MB_YESNO | MB_ICONQUESTION));
        EXPECT_EQ(Lines(), step.Left);
        EXPECT_EQ(List.GetCount(), int(step.Left.size()));
        EXPECT_EQ(Selected(), step.Selected);
        EXPECT_EQ(EditingEnabled(), step.Selected >= 0);
    }
}

// A larger dialog moves the editing buttons right and the closing buttons
// down and grows the list; tracking stops at four OK buttons by eight. The
// closed dialog leaves its rectangle in "SoundPos".
TEST_F(SoundListDialogs, ResizesAndRemembersItsRectangle)
{
    TSoundListDialog& dialog = OpenList();
    const HWND handle = dialog.GetHandle();
    const auto rectOf = [&](int id) {
        RECT rect;
        GetWindowRect(SndItem(dialog, id), &rect);
        return rect;
    };
    const RECT add = rectOf(IDB_SOUND_ADD);
    const RECT ok = rectOf(IDOK);
    const RECT lines = rectOf(IDL_SOUNDS);
    RECT window;
    GetWindowRect(handle, &window);
    SetWindowPos(handle, nullptr, 0, 0, window.right - window.left + 40,
                 window.bottom - window.top + 30, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(rectOf(IDB_SOUND_ADD).left - add.left, 40);
    EXPECT_EQ(rectOf(IDB_SOUND_ADD).top - add.top, 0);
    EXPECT_EQ(rectOf(IDOK).top - ok.top, 30);
    EXPECT_EQ(rectOf(IDOK).left - ok.left, 0);
    EXPECT_EQ(rectOf(IDL_SOUNDS).right - lines.right, 40);
    EXPECT_EQ(rectOf(IDL_SOUNDS).bottom - lines.bottom, 30);

    MINMAXINFO info = {};
    SendMessageA(handle, WM_GETMINMAXINFO, 0, LPARAM(&info));
    EXPECT_EQ(info.ptMinTrackSize.x, 4 * (ok.right - ok.left));
    EXPECT_EQ(info.ptMinTrackSize.y, 8 * (ok.bottom - ok.top));

    GetWindowRect(handle, &window);
    Press(dialog, IDOK);
    EXPECT_FALSE(dialog.IsWindow());
    EXPECT_EQ(dialog.GetReturnValue(), IDOK);
    ExpectStoredWindowRect(IDS_REG_SOUND_POS, window);
}

// Find Tag's factory needs an open project; it opens the dialog modeless
// on the list it is given, shows it with the found sound's line selected
// and Modify and Delete on, and tells Find Tag once OK has closed it.
TEST_F(SoundListDialogs, FindTagOpensItModelessOnTheList)
{
    TSoundListDialog::RegisterWithFindTag();
    const TFindListDialogFactory& factory = FindListDialogFactory(TFindListKind::Sounds);
    ASSERT_TRUE(factory);
    ASSERT_EQ(CurrentProject, nullptr);
    EXPECT_EQ(factory(nullptr, List), nullptr);
    TConProject project;
    for (const int button : {IDCANCEL, IDOK}) {
        SCOPED_TRACE(button);
        const std::unique_ptr<TFindListDialog> shown = factory(nullptr, List);
        ASSERT_NE(shown, nullptr);
        shown->SelectItem(0);
        auto& dialog = dynamic_cast<TSoundListDialog&>(*shown);
        EXPECT_TRUE(IsWindowVisible(dialog.GetHandle()));
        const HWND lines = dialog.GetDlgItem(IDL_SOUNDS);
        const LRESULT line = SendMessageA(lines, LB_GETCURSEL, 0, 0);
        EXPECT_EQ(SendMessageA(lines, LB_GETITEMDATA, WPARAM(line), 0), 0) << "Horn's id";
        EXPECT_TRUE(IsWindowEnabled(dialog.GetDlgItem(IDB_SOUND_MODIFY)));
        EXPECT_TRUE(IsWindowEnabled(dialog.GetDlgItem(IDB_SOUND_DELETE)));
        EXPECT_TRUE(shown->IsOpen());
        bool accepted = false;
        shown->OnAccepted([&accepted] { accepted = true; });
        Press(dialog, button);
        EXPECT_FALSE(shown->IsOpen());
        EXPECT_EQ(accepted, button == IDOK);
    }
    SetFindListDialogFactory(TFindListKind::Sounds, {});
}
