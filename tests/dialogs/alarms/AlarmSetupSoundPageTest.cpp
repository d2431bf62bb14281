// The alarming setup's Sound page in a sheet of its own, on a setup of the
// test's, in a project folder of "C:\AlarmProject" whose alarm points play
// the default sound, nothing, or a sound of their own: what the field shows
// for the two path boxes, what OK stores as the sound file, and how OK sets
// or clears the points' "Play Sound" flags at once.

#include "dialogs/alarms/AlarmSetupSoundPage.h"

#include "alarms/AlarmPoint.h"
#include "alarms/AlarmPointDataBase.h"
#include "alarms/AlarmSound.h"
#include "alarms/AlarmingSetup.h"
#include "foundation/system/MainFrame.h"
#include "foundation/text/VantikStringW.h"
#include "resources/dialogs/alarms/AlarmSetupSoundPageIds.h"

#include "AlarmSetupPageHost.h"
#include "support/AlarmPointTesting.h"
#include "support/DialogDriving.h"
#include "support/FileNameDialogAnswer.h"
#include "support/MessageBoxRecorder.h"
#include "support/NarrowText.h"
#include "support/PathRefusal.h"
#include "support/TestProject.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

using namespace testing_support;

namespace {

constexpr const char* SoundTestFolder = "C:\\AlarmProject";

class SoundTestProject : public TestProject {
  public:
    const char* GetFolder() const override { return SoundTestFolder; }
};

// The project's points, by id: 1 plays the default sound, 2 plays nothing,
// 3 plays a sound of its own, 4 has a sound of its own but does not play.
class AlarmSetupSoundPageTest : public testing::Test {
  protected:
    AlarmSetupSoundPageTest()
    {
        SetAlarmPointDataBase(&Database);
        AddPoint(1, 1, "");
        AddPoint(2, 0, "");
        AddPoint(3, 1, "C:\\Sounds\\Own.wav");
        AddPoint(4, 0, "C:\\Sounds\\Own.wav");
    }
    ~AlarmSetupSoundPageTest() override
    {
        Host.reset();
        SetAlarmPointDataBase(nullptr);
    }

    void AddPoint(int id, int playSound, const char* soundFile)
    {
        TAlarmPoint* point = AddWithItsId(Database, new TAlarmPoint(id));
        point->Settings.PlaySoundWhenAlarmed = playSound;
        point->SoundFile = TVantikString(soundFile);
    }
    std::vector<int> PlaySoundFlags() const
    {
        std::vector<int> flags;
        for (int id = 1; id <= 4; ++id)
            flags.push_back(Database.FindById(id)->Settings.PlaySoundWhenAlarmed);
        return flags;
    }
    void SetSound(const char* file, int useProjectDirectory = 0)
    {
        Setup.AlarmSound.SetFileName(file);
        Setup.AlarmSound.ClassifyFile();
        Setup.AlarmSound.SetUseProjectDirectory(useProjectDirectory);
    }
    void SetRelative(const char* entered)
    {
        Setup.Options.MakeSoundPathRelative = 1;
        Setup.EnteredSoundPath = TVantikString(entered);
    }
    void Open()
    {
        Host = std::make_unique<TAlarmSetupPageHost<TAlarmSetupSoundPage>>(Setup);
        Page = Host->Page.GetHandle();
        PageWindow = GetAncestor(Page, GA_ROOT);
    }
    HWND Item(int id) const { return Host->Item(id); }
    std::string Field() const { return TextOf(Item(IDE_ALARM_SOUND_FILE)); }
    void Type(const std::string& text) const
    {
        SetWindowTextA(Item(IDE_ALARM_SOUND_FILE), text.c_str());
    }
    bool Checked(int id) const { return IsItemChecked(Host->Page, id); }
    std::string SoundFile() const { return Setup.AlarmSound.GetFileName(); }
    std::string Entered() const { return TextOrEmpty(Setup.EnteredSoundPath); }
    // One box with the text, the caption and the type and icon flags, owned
    // by the page's top-level window.
    void ExpectOneBox(const MessageBoxRecorder& boxes, const std::string& text,
                      const std::string& caption, UINT flags) const
    {
        ASSERT_EQ(boxes.Calls().size(), 1u);
        const TMessageBoxCall& call = boxes.Calls()[0];
        EXPECT_EQ(Narrow(call.Text), text);
        EXPECT_EQ(Narrow(call.Caption), caption);
        EXPECT_EQ(call.Flags & (MB_TYPEMASK | MB_ICONMASK), flags);
        EXPECT_EQ(call.Owner, PageWindow);
    }

    SoundTestProject Project;
    TAlarmPointDataBase Database;
    TAlarmingSetup Setup;
    std::unique_ptr<TAlarmSetupPageHost<TAlarmSetupSoundPage>> Host;
    HWND Page = nullptr;
    HWND PageWindow = nullptr;
};

constexpr const char* PlayEveryPointNotice =
    "Alarm Points that are not configured to play a unique sound will have their 'Play Sound' "
    "checkbox checked.";
constexpr const char* ClearPointsQuestion =
    "One or more alarm points are configured to play the default sound.\n\nIf no default sound is "
    "configured, each alarm point that is configured to play the default sound will have it's "
    "'Play Sound' checkbox cleared.\n\nDo you want to continue?";

} // namespace

// A name typed on a page that opened without a sound: OK tells so and sets
// "Play Sound" on every point without a sound of its own.
TEST_F(AlarmSetupSoundPageTest, ASoundWhereNoneWasPlaysOnEveryPointWithoutItsOwn)
{
    MessageBoxRecorder boxes;
    Open();
    EXPECT_EQ(Field(), "");
    Type("C:\\Sounds\\Horn.MID");
    ASSERT_TRUE(Host->Ok());
    ExpectOneBox(boxes, PlayEveryPointNotice, "Alarm Sound", MB_OK | MB_ICONINFORMATION);
    EXPECT_EQ(PlaySoundFlags(), (std::vector<int>{1, 1, 1, 0}));
    EXPECT_EQ(SoundFile(), "C:\\Sounds\\Horn.MID");
    EXPECT_EQ(Setup.AlarmSound.GetFileKind(), TAlarmSound::MidiFile);
}

// An emptied field asks first: Yes clears "Play Sound" on the points that
// play the default sound only, No keeps the sheet open and stores nothing,
// not even the play mode chosen.
TEST_F(AlarmSetupSoundPageTest, AnEmptiedFieldAsksBeforeClearingTheDefaultSoundsPoints)
{
    const struct {
        int Answer;
        bool Accepted;
        std::vector<int> Flags;
        const char* SoundFile;
        int PlayMode;
    } cases[] = {
        {IDYES, true, {0, 0, 1, 0}, "", TAlarmSound::PlayUntilAcknowledged},
        {IDNO, false, {1, 0, 1, 0}, "C:\\Sounds\\Bell.wav", TAlarmSound::PlayOnce},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Answer);
        SetSound("C:\\Sounds\\Bell.wav");
        Setup.AlarmSound.SetPlayMode(TAlarmSound::PlayOnce);
        MessageBoxRecorder boxes({c.Answer});
        Open();
        Type("");
        Click(Item(IDR_ALARM_SOUND_UNTIL_ACKNOWLEDGED));
        EXPECT_EQ(Host->Ok(), c.Accepted);
        ExpectOneBox(boxes, ClearPointsQuestion, "Alarm Sound", MB_YESNO | MB_ICONQUESTION);
        EXPECT_EQ(PlaySoundFlags(), c.Flags);
        EXPECT_EQ(SoundFile(), c.SoundFile);
        EXPECT_EQ(Setup.AlarmSound.GetPlayMode(), c.PlayMode);
        Host.reset();
        Database.FindById(1)->Settings.PlaySoundWhenAlarmed = 1;
    }
}

// With no point playing the default sound an emptied field asks nothing;
// a sound kept as it was changes no point.
TEST_F(AlarmSetupSoundPageTest, NoPointIsTouchedWhenNoneDependsOnTheChange)
{
    MessageBoxRecorder boxes;
    SetSound("C:\\Sounds\\Bell.wav");
    Open();
    ASSERT_TRUE(Host->Ok());
    Database.FindById(1)->Settings.PlaySoundWhenAlarmed = 0;
    Open();
    Type("");
    ASSERT_TRUE(Host->Ok());
    EXPECT_TRUE(boxes.Calls().empty());
    EXPECT_EQ(PlaySoundFlags(), (std::vector<int>{0, 0, 1, 0}));
    EXPECT_EQ(SoundFile(), "");
}

// An emptied field leaves no sound file, also where OK would otherwise put
// the project folder before it or join it to the folder.
TEST_F(AlarmSetupSoundPageTest, AnEmptiedFieldLeavesNoSoundFileInAnyForm)
{
    for (const bool relative : {false, true}) {
        SCOPED_TRACE(relative);
        SetSound("C:\\AlarmProject\\Bell.wav", relative ? 0 : 1);
        Setup.Options.MakeSoundPathRelative = 0;
        if (relative)
            SetRelative(".\\Bell.wav");
        Database.FindById(1)->Settings.PlaySoundWhenAlarmed = 0;
        Open();
        Type("");
        ASSERT_TRUE(Host->Ok());
        EXPECT_EQ(SoundFile(), "");
    }
}

// "Use Project Directory" shows the file's name alone, cleared the full
// path; OK stores the project folder, a backslash and the field.
TEST_F(AlarmSetupSoundPageTest, UseProjectDirectoryShowsTheNameAndStoresItInTheFolder)
{
    MessageBoxRecorder boxes;
    SetSound("D:\\Library\\Chime.wav", 1);
    Open();
    EXPECT_TRUE(Checked(IDX_ALARM_SOUND_PROJECT_DIRECTORY));
    EXPECT_EQ(Field(), "Chime.wav");
    Click(Item(IDX_ALARM_SOUND_PROJECT_DIRECTORY));
    EXPECT_EQ(Field(), "D:\\Library\\Chime.wav");
    EXPECT_EQ(Setup.AlarmSound.GetUseProjectDirectory(), 0);
    Click(Item(IDX_ALARM_SOUND_PROJECT_DIRECTORY));
    EXPECT_EQ(Field(), "Chime.wav");
    ASSERT_TRUE(Host->Ok());
    EXPECT_TRUE(boxes.Calls().empty());
    EXPECT_EQ(SoundFile(), "C:\\AlarmProject\\Chime.wav");
    EXPECT_EQ(Setup.AlarmSound.GetUseProjectDirectory(), 1);
}

// A sound file named outside the ANSI code page is refused with the
// message naming it; the default sound and its relative form stay.
TEST_F(AlarmSetupSoundPageTest, BrowseRefusesANameOutsideTheCodePage)
{
    SetSound("C:\\AlarmProject\\Sounds\\Old.wav");
    SetRelative("Sounds\\Old");
    Open();
    testing_support::ExpectChoiceRefused(L"E:\\New\\Sir\u03a9n.wav",
                                         [&] { Press(Host->Page, IDB_ALARM_SOUND_BROWSE); });
    EXPECT_TRUE(Checked(IDX_ALARM_SOUND_RELATIVE));
    EXPECT_EQ(Entered(), "Sounds\\Old");
    EXPECT_EQ(Field(), "Sounds\\Old");
    EXPECT_EQ(SoundFile(), "C:\\AlarmProject\\Sounds\\Old.wav");
}

// The open-file dialog offers the sound filter and the kind's extension in
// the project folder, owned by the main frame; a chosen file clears the
// relative path, a cancel changes nothing.
TEST_F(AlarmSetupSoundPageTest, BrowseTakesTheChosenFileAndDropsTheRelativePath)
{
    const struct {
        const char* Sound;
        const char* Extension;
        const char* Answer;
    } cases[] = {
        {"C:\\AlarmProject\\Sounds\\Old.wav", "WAV", "E:\\New\\Siren.wav"},
        {"C:\\AlarmProject\\Sounds\\Old.mid", "MID", "E:\\New\\Siren.wav"},
        {"C:\\AlarmProject\\Sounds\\Old.wav", "WAV", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Extension) + " " + c.Answer);
        SetSound(c.Sound);
        SetRelative("Sounds\\Old");
        Open();
        SetMainFrameHandle(Host->Sheet.GetHandle());
        FileNameDialogAnswer dialog;
        dialog.Answer = c.Answer;
        Press(Host->Page, IDB_ALARM_SOUND_BROWSE);
        SetMainFrameHandle(nullptr);
        ASSERT_EQ(dialog.Calls().size(), 1u);
        const FileNameDialogAnswer::TOffer& offer = dialog.Seen();
        EXPECT_FALSE(offer.Save);
        EXPECT_EQ(offer.Title, "Select a Sound File");
        EXPECT_EQ(offer.Extension, c.Extension);
        EXPECT_EQ(offer.Folder, SoundTestFolder);
        EXPECT_EQ(offer.Filter,
                  (std::vector<std::string>{".WAV Files (*.WAV)", "*.WAV", ".MID Files (*.MID)",
                                            "*.MID"}));
        EXPECT_EQ(offer.FilterIndex, 0u);
        EXPECT_EQ(offer.BufferSize, 32768u) << "room for any path";
        EXPECT_EQ(offer.Flags & (OFN_FILEMUSTEXIST | OFN_ALLOWMULTISELECT), 0u);
        EXPECT_EQ(offer.Owner, Host->Sheet.GetHandle());
        const bool chosen = c.Answer[0] != '\0';
        EXPECT_EQ(Checked(IDX_ALARM_SOUND_RELATIVE), !chosen);
        EXPECT_EQ(Setup.Options.MakeSoundPathRelative, chosen ? 0 : 1);
        EXPECT_EQ(Entered(), chosen ? "" : "Sounds\\Old");
        EXPECT_EQ(Field(), chosen ? c.Answer : "Sounds\\Old");
        EXPECT_EQ(SoundFile(), chosen ? c.Answer : c.Sound);
        EXPECT_TRUE(IsWindowEnabled(Item(IDE_ALARM_SOUND_FILE)));
        Host.reset();
    }
}

// The relative path is made from the project folder; a file on another
// drive has none and leaves the box cleared. Made, it locks the field, and
// OK keeps it as the entered path with the file joined to the folder.
TEST_F(AlarmSetupSoundPageTest, MakePathRelativeWorksOnTheProjectsDriveOnly)
{
    {
        MessageBoxRecorder boxes;
        SetSound("D:\\Library\\Bell.wav");
        Open();
        Click(Item(IDX_ALARM_SOUND_RELATIVE));
        ExpectOneBox(boxes, "Path must begin with the same prefix", "Make Relative Path Failed",
                     MB_OK | MB_ICONSTOP);
        EXPECT_FALSE(Checked(IDX_ALARM_SOUND_RELATIVE));
        EXPECT_EQ(Field(), "D:\\Library\\Bell.wav");
        EXPECT_EQ(Setup.Options.MakeSoundPathRelative, 0);
        EXPECT_TRUE(IsWindowEnabled(Item(IDE_ALARM_SOUND_FILE)));
        Host.reset();
    }
    MessageBoxRecorder boxes;
    SetSound("C:\\AlarmProject\\Sounds\\Bell.wav");
    Open();
    Click(Item(IDX_ALARM_SOUND_RELATIVE));
    EXPECT_EQ(Field(), ".\\Sounds\\Bell.wav");
    EXPECT_FALSE(IsWindowEnabled(Item(IDE_ALARM_SOUND_FILE)));
    EXPECT_EQ(Setup.Options.MakeSoundPathRelative, 1);
    ASSERT_TRUE(Host->Ok());
    EXPECT_TRUE(boxes.Calls().empty());
    EXPECT_EQ(Entered(), ".\\Sounds\\Bell.wav");
    EXPECT_EQ(SoundFile(), "C:\\AlarmProject\\Sounds\\Bell.wav");
}

// Cleared, the box shows the full path again and ends the relative path:
// a stored relative path is joined to the folder, a path just made gives
// back the sound file.
TEST_F(AlarmSetupSoundPageTest, ClearingTheRelativeBoxShowsTheFullPath)
{
    SetSound("C:\\Shared\\Bell.wav");
    SetRelative("..\\Shared\\Gong.wav");
    Open();
    EXPECT_TRUE(Checked(IDX_ALARM_SOUND_RELATIVE));
    EXPECT_EQ(Field(), "..\\Shared\\Gong.wav");
    Click(Item(IDX_ALARM_SOUND_RELATIVE));
    EXPECT_EQ(Field(), "C:\\Shared\\Gong.wav");
    EXPECT_EQ(Setup.Options.MakeSoundPathRelative, 0);
    EXPECT_TRUE(IsWindowEnabled(Item(IDE_ALARM_SOUND_FILE)));
    ASSERT_TRUE(Host->Ok());
    EXPECT_EQ(SoundFile(), "C:\\Shared\\Gong.wav");
    EXPECT_EQ(Entered(), "..\\Shared\\Gong.wav");

    SetSound("C:\\AlarmProject\\Bell.wav");
    Setup.Options.MakeSoundPathRelative = 0;
    Setup.EnteredSoundPath.Clear();
    Open();
    Click(Item(IDX_ALARM_SOUND_RELATIVE));
    EXPECT_EQ(Field(), ".\\Bell.wav");
    Click(Item(IDX_ALARM_SOUND_RELATIVE));
    EXPECT_EQ(Field(), "C:\\AlarmProject\\Bell.wav");
    EXPECT_EQ(Setup.Options.MakeSoundPathRelative, 0);
    ASSERT_TRUE(Host->Ok());
    EXPECT_EQ(SoundFile(), "C:\\AlarmProject\\Bell.wav");
    EXPECT_EQ(Entered(), "");
}

// With both boxes checked the field is the relative path: OK keeps it and
// joins it to the project folder, ".." resolved, instead of putting the
// folder and a backslash before it.
TEST_F(AlarmSetupSoundPageTest, BothBoxesJoinTheRelativePathToTheFolder)
{
    SetSound("C:\\Shared\\Bell.wav", 1);
    SetRelative("..\\Shared\\Bell.wav");
    Open();
    EXPECT_TRUE(Checked(IDX_ALARM_SOUND_PROJECT_DIRECTORY));
    EXPECT_TRUE(Checked(IDX_ALARM_SOUND_RELATIVE));
    EXPECT_EQ(Field(), "..\\Shared\\Bell.wav");
    Type("..\\Shared\\Gong.wav");
    ASSERT_TRUE(Host->Ok());
    EXPECT_EQ(Entered(), "..\\Shared\\Gong.wav");
    EXPECT_EQ(SoundFile(), "C:\\Shared\\Gong.wav");
    EXPECT_EQ(Setup.AlarmSound.GetUseProjectDirectory(), 1);
}

// A sound file of 260 characters or more does not fit the setup: OK
// refuses it before any point is touched; 259 characters are stored.
TEST_F(AlarmSetupSoundPageTest, ASoundFileTooLongIsRefusedBeforeThePointsAreTouched)
{
    const std::string folder = SoundTestFolder;
    const struct {
        bool Relative;
        std::size_t Length;
        bool Accepted;
    } cases[] = {{false, 259, true}, {false, 260, false}, {true, 259, true}, {true, 260, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.Length) + (c.Relative ? " relative" : ""));
        SetSound("", c.Relative ? 0 : 1);
        Setup.Options.MakeSoundPathRelative = 0;
        if (c.Relative)
            SetRelative("Sounds\\Bell.wav");
        const std::string name = std::string(c.Length - folder.size() - 5, 'a') + ".wav";
        MessageBoxRecorder boxes;
        Open();
        Type(name);
        EXPECT_EQ(Host->Ok(), c.Accepted);
        if (!c.Accepted) {
            ExpectOneBox(boxes, "The sound file path is too long.", "Alarm Sound",
                         MB_OK | MB_ICONSTOP);
            EXPECT_EQ(PlaySoundFlags(), (std::vector<int>{1, 0, 1, 0}));
            EXPECT_EQ(SoundFile(), "");
        } else {
            EXPECT_EQ(SoundFile(), folder + "\\" + name);
            EXPECT_EQ(boxes.Calls().size(), c.Relative ? 0u : 1u);
        }
        Host.reset();
        Database.FindById(2)->Settings.PlaySoundWhenAlarmed = 0;
    }
}

// Each play mode checks its radio; a mode of none checks none and is kept
// by OK; a radio chosen is stored.
TEST_F(AlarmSetupSoundPageTest, ThePlayModeRadios)
{
    const struct {
        int Mode;
        int Radio;
    } cases[] = {{TAlarmSound::PlayOnce, IDR_ALARM_SOUND_ONCE},
                 {TAlarmSound::PlayContinuously, IDR_ALARM_SOUND_CONTINUOUSLY},
                 {TAlarmSound::PlayUntilAcknowledged, IDR_ALARM_SOUND_UNTIL_ACKNOWLEDGED},
                 {5, 0}};
    SetSound("C:\\Sounds\\Bell.wav");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Mode);
        Setup.AlarmSound.SetPlayMode(c.Mode);
        Open();
        for (const int radio : {IDR_ALARM_SOUND_ONCE, IDR_ALARM_SOUND_CONTINUOUSLY,
                                IDR_ALARM_SOUND_UNTIL_ACKNOWLEDGED})
            EXPECT_EQ(Checked(radio), radio == c.Radio) << radio;
        ASSERT_TRUE(Host->Ok());
        EXPECT_EQ(Setup.AlarmSound.GetPlayMode(), c.Mode);
    }
    Open();
    Click(Item(IDR_ALARM_SOUND_CONTINUOUSLY));
    ASSERT_TRUE(Host->Ok());
    EXPECT_EQ(Setup.AlarmSound.GetPlayMode(), TAlarmSound::PlayContinuously);
}
