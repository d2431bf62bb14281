// The log-file settings dialog as the runtime setup opens it: the caption
// and help topic of each owner, the weekday preset, the settings stored on
// OK, and the checks that keep it open.

#include "dialogs/trends/FileAccessDialog.h"

#include "dynattr/Trigger.h"
#include "foundation/system/File.h"
#include "logs/FileAccess.h"
#include "logs/FileAccessA.h"
#include "resources/dialogs/tags/TagDialogIds.h"
#include "resources/dialogs/trends/FileAccessDialogIds.h"
#include "resources/dialogs/trends/LineFormatDialogIds.h"
#include "tags/Quelan200Tag.h"
#include "ui/FolderDialog.h"

#include "support/BalloonRecorder.h"
#include "support/CommonDialogRecorder.h"
#include "support/DialogDriving.h"
#include "support/MessageBoxRecorder.h"
#include "support/NarrowText.h"
#include "support/TestProject.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <memory>
#include <string>

using namespace testing_support;

namespace {

constexpr const char* PlantFolder = "C:\\Projects\\Plant";

// A project in a folder of its own, whose SuperTrend data may be logged by
// another computer.
class PlantProject : public TestProject {
  public:
    const char* GetFolder() const override { return PlantFolder; }
    bool SuperTrendLoggedRemotely() const override { return Remote; }
    bool Remote = false;
};

// A control-engine tag bound to an object of engine 1.
void Bind(TQuelan200Tag& tag, const char* name)
{
    tag.SetName(name);
    tag.engineId = 1;
    tag.objectId = 3;
    tag.itemType = 1;
}

// The dialog open, modeless, on settings of a historic log in a folder of
// its own.
struct TOpenHistoricFiles {
    TOpenHistoricFiles()
    {
        Settings->useProjectDirectory = 0;
        Settings->logPath->SetPath("C:\\Projects\\Plant\\Logs");
    }
    bool Open(bool checkRemote = false, bool lineFormat = true)
    {
        Dialog = std::make_unique<TFileAccessDialog>(nullptr, IDD_FILE_ACCESS,
                                                     "Historical Log File Configuration",
                                                     Settings.get(), true, lineFormat, checkRemote);
        return Dialog->Create();
    }
    HWND Item(int id) const { return Dialog->GetDlgItem(id); }
    bool Checked(int id) const { return IsDlgButtonChecked(Dialog->GetHandle(), id) != 0; }
    bool Ok()
    {
        Press(*Dialog, IDOK);
        return !Dialog->IsWindow();
    }
    ~TOpenHistoricFiles()
    {
        if (Dialog && Dialog->IsWindow())
            Dialog->Destroy(IDCANCEL);
    }

    PlantProject Project;
    std::unique_ptr<TFileAccess> Settings = std::make_unique<TFileAccess>(nullptr);
    std::unique_ptr<TFileAccessDialog> Dialog;
};

// The dialog open, modeless, on new settings as the runtime setup opens it.
struct TOpenFileAccess {
    explicit TOpenFileAccess(const char* caption = "Runtime Logging File Setup", int weekday = 2)
        : Dialog(nullptr, IDD_FILE_ACCESS, caption, &Settings, true, true, false)
    {
        Dialog.SetRolloverWeekday(weekday);
        Dialog.EnableKeepFileOpen(false);
        EXPECT_TRUE(Dialog.Create());
    }
    HWND Item(int id) const { return Dialog.GetDlgItem(id); }
    bool Ok()
    {
        Press(Dialog, IDOK);
        return !Dialog.IsWindow();
    }

    TestProject Project;
    TFileAccess Settings{nullptr};
    TFileAccessDialog Dialog;
};

} // namespace

// Each owner's caption picks its help topic; the runtime's shows its
// caption, the preset day, the settings, and "Keep file open" disabled.
TEST(FileAccessDialog, ShowsTheSettingsUnderTheOwnersCaption)
{
    const struct {
        const char* Caption;
        int Help;
    } owners[] = {
        {"Historical Log File Configuration", 77832},
        {"SuperTrend Historical Log File Configuration", 92045},
        {"Alarm Logging File Access", 91030},
        {"Event Log File Configuration", 92035},
        {"Runtime Logging File Setup", 92040},
    };
    for (const auto& owner : owners) {
        SCOPED_TRACE(owner.Caption);
        TOpenFileAccess open(owner.Caption);
        EXPECT_EQ(open.Dialog.GetHelpContextId(-1), owner.Help);
        EXPECT_EQ(TextOf(open.Dialog.GetHandle()), owner.Caption);
    }
    TOpenFileAccess open;
    EXPECT_EQ(ComboSelection(open.Item(IDC_FILE_WEEKDAY)), "Tuesday");
    EXPECT_EQ(ComboSelection(open.Item(IDC_FILE_ROLLOVER)), "Days");
    EXPECT_EQ(TextOf(open.Item(IDE_FILE_LINES_BUFFERED)), "20");
    EXPECT_EQ(TextOf(open.Item(IDE_FILE_RETAIN)), "10");
    EXPECT_TRUE(IsDlgButtonChecked(open.Dialog.GetHandle(), IDX_FILE_PROJECT_DIRECTORY));
    EXPECT_FALSE(IsWindowEnabled(open.Item(IDX_FILE_KEEP_OPEN)));
    EXPECT_FALSE(IsWindowEnabled(open.Item(IDE_FILE_DIRECTORY)));
}

// The weekday preset: 7 or more shows Sunday; a negative one shows none,
// and OK stores -1.
TEST(FileAccessDialog, WeekdayPreset)
{
    const struct {
        int Preset;
        const char* Shown;
        int Stored;
    } cases[] = {{7, "Sunday", 0}, {9, "Sunday", 0}, {-1, "", -1}, {6, "Saturday", 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Preset);
        TOpenFileAccess open("Runtime Logging File Setup", c.Preset);
        EXPECT_EQ(ComboSelection(open.Item(IDC_FILE_WEEKDAY)), c.Shown);
        ASSERT_TRUE(open.Ok());
        EXPECT_EQ(open.Settings.GetRolloverWeekDay(), c.Stored);
    }
}

// OK stores the fields; a fixed name stores one file and no rollover, and
// letters in the lines field with a blank fixed name show both refusals.
TEST(FileAccessDialog, OkStoresOrRefuses)
{
    {
        TOpenFileAccess open;
        SetWindowTextA(open.Item(IDE_FILE_LINES_BUFFERED), "50");
        SetWindowTextA(open.Item(IDE_FILE_RETAIN), "4");
        Click(open.Item(IDX_FILE_HUNDREDTHS));
        ASSERT_TRUE(open.Ok());
        EXPECT_EQ(open.Settings.linesBuffered, 50);
        EXPECT_EQ(open.Settings.maxFilesToKeep, 4);
        EXPECT_EQ(open.Settings.useHundredths, 0);
    }
    {
        TOpenFileAccess open;
        Click(open.Item(IDX_FILE_SOURCE_FIXED));
        SetWindowTextA(open.Item(IDE_FILE_FIXED_NAME), "Operators");
        ASSERT_TRUE(open.Ok());
        EXPECT_EQ(open.Settings.maxFilesToKeep, 1);
        EXPECT_EQ(open.Settings.interval.Get(), int(TFileInterval::None));
        EXPECT_STREQ(open.Settings.fixedFileName->GetText(), "Operators");
    }
    TOpenFileAccess open;
    Click(open.Item(IDX_FILE_SOURCE_FIXED));
    SetWindowTextA(open.Item(IDE_FILE_LINES_BUFFERED), "ab");
    BalloonRecorder balloons;
    EXPECT_FALSE(open.Ok());
    ASSERT_EQ(balloons.Calls().size(), 2u);
    EXPECT_EQ(balloons.Calls()[0].Control, open.Item(IDE_FILE_LINES_BUFFERED));
    EXPECT_EQ(balloons.Calls()[1].Control, open.Item(IDE_FILE_FIXED_NAME));
    EXPECT_EQ(Narrow(balloons.Calls()[1].Text), "File Name must be specified");
}

// A fixed name, and the default name of a name from a string tag, may hold
// no character that file names refuse and may not name a device (the log
// would go to the device): either is refused at its field, whole text
// selected; a name that only starts like a device is taken.
TEST(FileAccessDialog, NamesRefuseDevicesAsForbiddenCharacters)
{
    const struct {
        const char* Name;
        bool Taken;
    } names[] = {{"a<b>|c", false}, {"CON", false},    {"com1.log", false},
                 {"Nul ", false},   {"Console", true}, {"LPT10", true}};
    const struct {
        int Source;
        int Field;
        const char* Refusal;
    } fields[] = {
        {IDX_FILE_SOURCE_FIXED, IDE_FILE_FIXED_NAME, "File Name is not valid"},
        {IDX_FILE_SOURCE_STRATEGY, IDE_FILE_DEFAULT_NAME,
         "File Name is not a valid DOS name. (No extension permitted.)"},
    };
    for (const auto& field : fields) {
        for (const auto& name : names) {
            SCOPED_TRACE(std::string(name.Name) + " in " + std::to_string(field.Field));
            TOpenHistoricFiles open;
            Bind(*open.Settings->fileNameTag, "BatchName");
            ASSERT_TRUE(open.Open());
            Click(open.Item(field.Source));
            SetWindowTextA(open.Item(field.Field), name.Name);
            BalloonRecorder balloons;
            EXPECT_EQ(open.Ok(), name.Taken);
            if (name.Taken)
                continue;
            balloons.ExpectOnlyError(open.Item(field.Field), "File Access Configuration",
                                     field.Refusal);
            DWORD start = 1;
            DWORD end = 0;
            SendMessageA(open.Item(field.Field), EM_GETSEL, WPARAM(&start), LPARAM(&end));
            EXPECT_EQ(start, 0u);
            EXPECT_EQ(end, DWORD(std::strlen(name.Name)));
        }
    }
}

// An owner that locks the name to Automatic (the event log) on settings
// that name a fixed file: the dialog shows Automatic and OK stores it, with
// the files to retain and the rollover as typed and chosen, instead of
// refusing a fixed name that no enabled control can give.
TEST(FileAccessDialog, LockedFileNameStoresAutomatic)
{
    TestProject project;
    TFileAccess settings(nullptr);
    settings.fileNameSource = lfFixed;
    TFileAccessDialog dialog(nullptr, IDD_FILE_ACCESS, "Event Log File Configuration", &settings,
                             false, true, false);
    ASSERT_TRUE(dialog.Create());
    EXPECT_TRUE(IsDlgButtonChecked(dialog.GetHandle(), IDX_FILE_SOURCE_AUTOMATIC));
    EXPECT_FALSE(IsWindowEnabled(dialog.GetDlgItem(IDE_FILE_FIXED_NAME)));
    EXPECT_TRUE(IsWindowEnabled(dialog.GetDlgItem(IDE_FILE_RETAIN)));
    SetWindowTextA(dialog.GetDlgItem(IDE_FILE_RETAIN), "4");
    BalloonRecorder balloons;
    Press(dialog, IDOK);
    EXPECT_TRUE(balloons.Calls().empty());
    EXPECT_FALSE(dialog.IsWindow());
    EXPECT_EQ(settings.fileNameSource, int(lfAutomatic));
    EXPECT_EQ(settings.maxFilesToKeep, 4);
    EXPECT_EQ(settings.interval.Get(), int(TFileInterval::Days));
}

// The settings' place for the directory as typed relative to the project:
// copied and cloned (by the 8-bit log too), yet no part of the record.
TEST(FileAccessDialog, RelativeDirectoryIsCopiedAndCloned)
{
    TFileAccess source(nullptr);
    source.pathRelative = 1;
    source.relativePath = TVantikString("Logs\\Daily");
    TFileAccess target(nullptr);
    target.CopyFrom(&source);
    EXPECT_EQ(target.pathRelative, 1);
    EXPECT_STREQ(target.relativePath.GetText(), "Logs\\Daily");
    const std::unique_ptr<TFileAccess> clone(source.Clone());
    EXPECT_EQ(clone->pathRelative, 1);
    EXPECT_STREQ(clone->relativePath.GetText(), "Logs\\Daily");
    TFileAccessA narrow(nullptr);
    narrow.pathRelative = 1;
    narrow.relativePath = TVantikString("Trend");
    const std::unique_ptr<TFileAccess> narrowClone(narrow.Clone());
    EXPECT_EQ(narrowClone->pathRelative, 1);
    EXPECT_STREQ(narrowClone->relativePath.GetText(), "Trend");
}

// Browse: the chosen folder goes into the edit and the settings, with a
// backslash after a bare drive; the relative form is given up. Cancel
// changes nothing.
TEST(FileAccessDialog, BrowseTakesTheChosenFolder)
{
    const struct {
        const wchar_t* Chosen;
        const char* Stored;
    } cases[] = {{L"D:", "D:\\"}, {L"C:\\Data\\Logs", "C:\\Data\\Logs"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Stored);
        TOpenHistoricFiles open;
        open.Settings->pathRelative = 1;
        open.Settings->relativePath = TVantikString("Logs");
        ASSERT_TRUE(open.Open());
        std::string title;
        CommonDialogRecorder<TFolderDialogW> folders([&](TBrowseFolderDataW& data) {
            title = Narrow(data.Info.lpszTitle);
            data.Path = c.Chosen;
            return IDOK;
        });
        Press(*open.Dialog, IDB_FILE_BROWSE);
        EXPECT_EQ(title, "Select Directory");
        EXPECT_EQ(TextOf(open.Item(IDE_FILE_DIRECTORY)), c.Stored);
        EXPECT_STREQ(open.Settings->logPath->GetPath(), c.Stored);
        EXPECT_FALSE(open.Checked(IDX_FILE_RELATIVE));
        EXPECT_EQ(open.Settings->pathRelative, 0);
        EXPECT_STREQ(open.Settings->relativePath.GetText(), "");
        EXPECT_TRUE(IsWindowEnabled(open.Item(IDE_FILE_DIRECTORY)));
        ASSERT_TRUE(open.Ok());
        EXPECT_STREQ(open.Settings->logPath->GetPath(), c.Stored);
    }
    TOpenHistoricFiles open;
    ASSERT_TRUE(open.Open());
    CommonDialogRecorder<TFolderDialogW> folders([](TBrowseFolderDataW&) { return IDCANCEL; });
    Press(*open.Dialog, IDB_FILE_BROWSE);
    EXPECT_EQ(TextOf(open.Item(IDE_FILE_DIRECTORY)), "C:\\Projects\\Plant\\Logs");
}

// "Make Path Relative to Project": ticked, the directory shows relative to
// the project folder in a disabled edit, and OK stores both forms; one on
// another drive is refused with the box unticked.
TEST(FileAccessDialog, MakePathRelative)
{
    {
        TOpenHistoricFiles open;
        ASSERT_TRUE(open.Open());
        EXPECT_TRUE(IsWindowEnabled(open.Item(IDX_FILE_RELATIVE)));
        Click(open.Item(IDX_FILE_RELATIVE));
        EXPECT_EQ(TextOf(open.Item(IDE_FILE_DIRECTORY)), ".\\Logs");
        EXPECT_FALSE(IsWindowEnabled(open.Item(IDE_FILE_DIRECTORY)));
        ASSERT_TRUE(open.Ok());
        EXPECT_EQ(open.Settings->pathRelative, 1);
        EXPECT_STREQ(open.Settings->relativePath.GetText(), ".\\Logs");
        EXPECT_STREQ(open.Settings->logPath->GetPath(), "C:\\Projects\\Plant\\Logs");
    }
    TOpenHistoricFiles open;
    open.Settings->logPath->SetPath("E:\\Elsewhere");
    ASSERT_TRUE(open.Open());
    MessageBoxRecorder boxes;
    Click(open.Item(IDX_FILE_RELATIVE));
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(Narrow(boxes.Calls()[0].Text), "Path must begin with the same prefix");
    EXPECT_EQ(Narrow(boxes.Calls()[0].Caption), "Make Relative Path Failed");
    EXPECT_FALSE(open.Checked(IDX_FILE_RELATIVE));
    EXPECT_EQ(open.Settings->pathRelative, 0);
    EXPECT_TRUE(IsWindowEnabled(open.Item(IDE_FILE_DIRECTORY)));
}

// Settings kept relative open with the relative text in a disabled edit;
// unticking shows it joined to the project folder, and OK stores that as
// an absolute directory. An emptied directory unticks and disables the box.
TEST(FileAccessDialog, RelativeSettingsOpenRelative)
{
    TOpenHistoricFiles open;
    open.Settings->pathRelative = 1;
    open.Settings->relativePath = TVantikString("Logs\\Daily");
    ASSERT_TRUE(open.Open());
    EXPECT_TRUE(open.Checked(IDX_FILE_RELATIVE));
    EXPECT_EQ(TextOf(open.Item(IDE_FILE_DIRECTORY)), "Logs\\Daily");
    EXPECT_FALSE(IsWindowEnabled(open.Item(IDE_FILE_DIRECTORY)));
    Click(open.Item(IDX_FILE_RELATIVE));
    EXPECT_EQ(TextOf(open.Item(IDE_FILE_DIRECTORY)), "C:\\Projects\\Plant\\Logs\\Daily");
    EXPECT_TRUE(IsWindowEnabled(open.Item(IDE_FILE_DIRECTORY)));
    SetWindowTextA(open.Item(IDE_FILE_DIRECTORY), "");
    EXPECT_FALSE(IsWindowEnabled(open.Item(IDX_FILE_RELATIVE)));
    SetWindowTextA(open.Item(IDE_FILE_DIRECTORY), "C:\\Projects\\Plant\\Logs\\Daily");
    EXPECT_TRUE(IsWindowEnabled(open.Item(IDX_FILE_RELATIVE)));
    ASSERT_TRUE(open.Ok());
    EXPECT_EQ(open.Settings->pathRelative, 0);
    EXPECT_STREQ(open.Settings->logPath->GetPath(), "C:\\Projects\\Plant\\Logs\\Daily");
}

// While another computer logs the project's SuperTrend data, the owner that
// asks refuses the project directory, even where the settings chose it.
TEST(FileAccessDialog, RemoteLoggingRefusesTheProjectDirectory)
{
    for (const bool remote : {false, true}) {
        SCOPED_TRACE(remote);
        TOpenHistoricFiles open;
        open.Project.Remote = remote;
        open.Settings->useProjectDirectory = 1;
        ASSERT_TRUE(open.Open(true));
        EXPECT_EQ(IsWindowEnabled(open.Item(IDX_FILE_PROJECT_DIRECTORY)) != 0, !remote);
        EXPECT_EQ(IsWindowEnabled(open.Item(IDE_FILE_DIRECTORY)) != 0, remote);
        EXPECT_EQ(open.Checked(IDX_FILE_DIRECTORY_NAME), remote);
        EXPECT_EQ(open.Settings->useProjectDirectory, remote ? 0 : 1);
    }
}

// "Line Format..." follows the owner's flag and opens the line format on
// the same settings.
TEST(FileAccessDialog, LineFormatEditsTheSameSettings)
{
    {
        TOpenHistoricFiles open;
        ASSERT_TRUE(open.Open(false, false));
        EXPECT_FALSE(IsWindowEnabled(open.Item(IDB_FILE_LINE_FORMAT)));
    }
    TOpenHistoricFiles open;
    ASSERT_TRUE(open.Open());
    EXPECT_TRUE(IsWindowEnabled(open.Item(IDB_FILE_LINE_FORMAT)));
    const WhenShown format("Line Format", [](HWND box) {
        Click(GetDlgItem(box, IDX_LINE_TAB));
        Press(box, IDOK);
    });
    Press(*open.Dialog, IDB_FILE_LINE_FORMAT);
    EXPECT_TRUE(format.Done());
    EXPECT_EQ(open.Settings->GetDelimiter(), '\t');
}

// "From strategy" is offered to every owner that lets the name be chosen;
// it asks for a String tag, and OK refuses it without one.
TEST(FileAccessDialog, NameFromAStringTag)
{
    TOpenHistoricFiles open;
    ASSERT_TRUE(open.Open());
    EXPECT_TRUE(IsWindowEnabled(open.Item(IDX_FILE_SOURCE_STRATEGY)));
    Click(open.Item(IDX_FILE_SOURCE_STRATEGY));
    EXPECT_TRUE(IsWindowEnabled(open.Item(IDB_FILE_STRING_TAG)));
    std::string caption;
    const WhenShown picker(
        "the tag picker",
        [] { return FindThreadWindowWithControl(GetCurrentThreadId(), IDL_TAG_ITEM_NAMES); },
        [&caption](HWND box) {
            caption = TextOf(box);
            Press(box, IDCANCEL);
        });
    Press(*open.Dialog, IDB_FILE_STRING_TAG);
    EXPECT_TRUE(picker.Done());
    EXPECT_EQ(caption, "String Tag Selection");
    SetWindowTextA(open.Item(IDE_FILE_DEFAULT_NAME), "Fallback");
    {
        BalloonRecorder balloons;
        EXPECT_FALSE(open.Ok());
        balloons.ExpectOnlyError(open.Item(IDB_FILE_STRING_TAG), "File Access Configuration",
                                 "A Tag must be specified that identifies the string which "
                                 "contains the file name");
    }
    Bind(*open.Settings->fileNameTag, "BatchName");
    ASSERT_TRUE(open.Ok());
    EXPECT_EQ(open.Settings->fileNameSource, int(lfFromString));
    EXPECT_STREQ(open.Settings->badStringFileName->GetText(), "Fallback");
}

// The rollover trigger: shown by its tag, asked for by "Trigger" rollover
// at "?", edited under "File Trigger", and removed by "X", which makes the
// rollover None.
TEST(FileAccessDialog, RolloverTrigger)
{
    {
        TOpenHistoricFiles open;
        open.Settings->interval.Set(TFileInterval::Trigger);
        ASSERT_TRUE(open.Open());
        EXPECT_TRUE(IsWindowEnabled(open.Item(IDB_FILE_TRIGGER)));
        BalloonRecorder balloons;
        EXPECT_FALSE(open.Ok());
        balloons.ExpectOnlyError(open.Item(IDB_FILE_TRIGGER), "File Access Configuration",
                                 "Please select a trigger or change the Rollover type");
        const WhenShown trigger("File Trigger", [](HWND box) { Press(box, IDCANCEL); });
        Press(*open.Dialog, IDB_FILE_TRIGGER);
        EXPECT_TRUE(trigger.Done());
        EXPECT_EQ(open.Settings->GetFileTrigger(), nullptr);
    }
    TOpenHistoricFiles open;
    auto trigger = std::make_unique<TTrigger>(TFileAccess::TriggerKey);
    auto tag = std::make_unique<TQuelan200Tag>();
    Bind(*tag, "ShiftChange");
    trigger->SetTag(tag.release());
    open.Settings->SetFileTrigger(std::move(trigger));
    open.Settings->interval.Set(TFileInterval::Trigger);
    ASSERT_TRUE(open.Open());
    EXPECT_NE(TextOf(open.Item(IDE_FILE_TRIGGER)).find("ShiftChange"), std::string::npos);
    Press(*open.Dialog, IDB_FILE_CLEAR_TRIGGER);
    EXPECT_EQ(TextOf(open.Item(IDE_FILE_TRIGGER)), "");
    EXPECT_EQ(open.Settings->GetFileTrigger(), nullptr);
    EXPECT_EQ(ComboSelection(open.Item(IDC_FILE_ROLLOVER)), "None");
    ASSERT_TRUE(open.Ok());
    EXPECT_EQ(open.Settings->interval.Get(), int(TFileInterval::None));
}

// "Keep file open" is stored as it is clicked.
TEST(FileAccessDialog, KeepFileOpen)
{
    TOpenHistoricFiles open;
    ASSERT_TRUE(open.Open());
    Click(open.Item(IDX_FILE_KEEP_OPEN));
    EXPECT_EQ(open.Settings->keepFileOpen, 1);
    Click(open.Item(IDX_FILE_KEEP_OPEN));
    EXPECT_EQ(open.Settings->keepFileOpen, 0);
}
