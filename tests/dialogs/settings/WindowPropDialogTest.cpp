// The window properties dialog on the editor's draw windows: what it shows
// by mode and window, the frame, switching and alarm rules, what OK stores
// or refuses, and the buttons that write into the settings at once.

#include "dialogs/settings/WindowPropDialog.h"

#include "../../editor/DrawWindowTesting.h"
#include "alarms/AlarmWindow.h"
#include "controls/URLControl.h"
#include "editor/WebWindow.h"
#include "foundation/system/SystemChecks.h"
#include "graphics/color/MMIColor.h"
#include "graphics/model/MMIBrush.h"
#include "project/Drawings.h"
#include "resources/dialogs/common/ColorDialogsIds.h"
#include "resources/dialogs/security/PasswordDialogIds.h"
#include "resources/dialogs/settings/WindowPropDialogIds.h"
#include "resources/foundation/DialogIds.h"
#include "trends/Trend.h"
#include "trends/TrendMgr.h"
#include "ui/ColorDialog.h"

#include "support/BalloonRecorder.h"
#include "support/CommonDialogRecorder.h"
#include "support/DialogDriving.h"
#include "support/HtmlHelpRecorder.h"
#include "support/MessageBoxRecorder.h"
#include "support/NarrowText.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

using namespace testing_support;

namespace {

// The Windows version the dialog sees, for the life of the object.
class WinPropSystemVersion {
  public:
    explicit WinPropSystemVersion(bool windows8)
    {
        // The unary plus turns each lambda into a plain function pointer. Neither can capture, so
        // the choice between them is made here, once, and not when the dialog asks.
        SetWindows8Test(windows8 ? +[] { return true; } : +[] { return false; });
    }
    // The destructor also runs when an ASSERT leaves the test early, so one test's answer does not
    // reach the next.
    ~WinPropSystemVersion() { SetWindows8Test(nullptr); }
    // A copy would clear the override in its own destructor while the first object still counts on
    // it.
    WinPropSystemVersion(const WinPropSystemVersion&) = delete;
    WinPropSystemVersion& operator=(const WinPropSystemVersion&) = delete;
};

bool WinPropEnabled(const TWindowPropDialog& dialog, int id)
{
    return IsWindowEnabled(dialog.GetDlgItem(id)) != FALSE;
}

bool WinPropChecked(const TWindowPropDialog& dialog, int id)
{
    // A box in the third, indeterminate state would count as not checked.
    return IsDlgButtonChecked(dialog.GetHandle(), id) == BST_CHECKED;
}

// Two windows of the project, "Pumps" and "Boiler"; the dialog edits a
// settings record of the test's own.
class WindowPropDialogTest : public editor_testing::DrawWindowTest {
  protected:
    void SetUp() override
    {
        // The base fixture comes first because AddWindow builds on its MakeWindow.
        DrawWindowTest::SetUp();
        Pumps = AddWindow(L"Pumps", 1);
        Boiler = AddWindow(L"Boiler", 2);
    }

    // The window belongs to Owned, and Windows gets a bare pointer to it. The returned pointer
    // stays good when Owned grows, since the vector moves the unique_ptrs and not the windows.
    TConDrawWindow* AddWindow(const wchar_t* name, int id)
    {
        Owned.push_back(MakeWindow(id, [name](TWindowProperties& p) { p.SetName(name); }));
        Windows.Add(Owned.back().get());
        return Owned.back().get();
    }

    // The record named as the window is, with its settings.
    static std::unique_ptr<TWindowProperties> RecordOf(const TConDrawWindow* window)
    {
        // The dialog gets a clone, so a test can set fields in the record, or have OK write them,
        // and still compare with a window whose own settings object is a different one. The caller
        // owns the clone.
        return std::unique_ptr<TWindowProperties>(window->GetProperties()->Clone(1));
    }

    // The dialog open, modeless, on the record.
    std::unique_ptr<TWindowPropDialog> Open(TWindowProperties& record, int mode)
    {
        // The dialog works through a pointer to the record, so the record has to outlive it. The
        // tests declare the record first, which makes the dialog go first at the end of the scope.
        auto dialog = std::make_unique<TWindowPropDialog>(nullptr, &record, mode, &Windows);
        // EXPECT and not ASSERT, because gtest's ASSERT macros need a function that returns void.
        EXPECT_TRUE(dialog->Create());
        return dialog;
    }

    // Members are destroyed in reverse order, so the list in Windows goes before the windows it
    // points to. Keep Owned declared first.
    std::vector<std::unique_ptr<TConDrawWindow>> Owned;
    TSubDrawings Windows;
    // These two point into Owned and are set afresh by SetUp for each test.
    TConDrawWindow* Pumps = nullptr;
    TConDrawWindow* Boiler = nullptr;
};

TEST_F(WindowPropDialogTest, CaptionWebFieldsAndTransparencyByMode)
{
    // Mode 7 is none of the four named modes: it expects an empty caption and otherwise behaves
    // like editing. The last column is joined with the Windows version below, so Copy Window has
    // its transparency button enabled in the first pass and disabled in the second.
    const struct {
        int Mode;
        const char* Caption;
        bool WebFields;
        bool TransparencyFrom62;
    } cases[] = {
        {TWindowPropDialog::NewWindow, "New Window", false, false},
        {TWindowPropDialog::EditWindow, "Window Properties", false, true},
        {TWindowPropDialog::CopyWindow, "Copy Window", false, true},
        {TWindowPropDialog::NewUrlWindow, "New URL Window", true, false},
        {7, "", false, true},
    };
    for (const bool windows8 : {true, false}) {
        // Made inside the loop, so the first answer is withdrawn before the second pass sets its
        // own.
        const WinPropSystemVersion version(windows8);
        for (const auto& c : cases) {
            SCOPED_TRACE(c.Caption);
            auto record = RecordOf(Pumps);
            record->RefreshSeconds = 30;
            auto dialog = Open(*record, c.Mode);
            EXPECT_EQ(TextOf(dialog->GetHandle()), c.Caption);
            for (const int id :
                 {IDT_WINPROP_URL, IDE_WINPROP_URL, IDT_WINPROP_REFRESH, IDE_WINPROP_REFRESH,
                  IDT_WINPROP_SECONDS, IDB_WINPROP_USER_AGENT, IDX_WINPROP_HIDE_NAVIGATION})
                EXPECT_EQ(IsShown(dialog->GetDlgItem(id)), c.WebFields) << id;
            // The Overlay choice and the Maximize box are expected hidden in each mode. A later
            // test shows what OK does with their settings.
            EXPECT_FALSE(IsShown(dialog->GetDlgItem(IDR_WINPROP_OVERLAY)));
            EXPECT_FALSE(IsShown(dialog->GetDlgItem(IDX_WINPROP_MAXIMIZE)));
            EXPECT_EQ(WinPropEnabled(*dialog, IDB_WINPROP_TRANSPARENCY),
                      windows8 && c.TransparencyFrom62)
                << windows8;
            // In the URL mode the refresh edit shows the 30 set above, the address starts as a
            // bare scheme, and the options listed here are out of reach.
            if (c.WebFields) {
                EXPECT_EQ(TextOf(dialog->GetDlgItem(IDE_WINPROP_REFRESH)), "30");
                EXPECT_EQ(TextOf(dialog->GetDlgItem(IDE_WINPROP_URL)), "http://");
                for (const int id : {IDX_WINPROP_IN_MEMORY, IDX_WINPROP_CONTROLLER_SWITCH,
                                     IDB_WINPROP_COLOR, IDX_WINPROP_OPEN_ON_ALARMS,
                                     IDX_WINPROP_DISABLE_CLOSE, IDG_WINPROP_BACKGROUND})
                    EXPECT_FALSE(WinPropEnabled(*dialog, id)) << id;
            }
            // The recorder has to be in place before Help is pressed. The help call carries the
            // same data whatever the mode.
            HtmlHelpRecorder help;
            Press(*dialog, IDHELP);
            ASSERT_EQ(help.Calls().size(), 1u);
            EXPECT_EQ(help.Calls()[0].Data, DWORD_PTR(81928));
        }
    }
}

// Size handles and Caption need Border; System menu needs Caption too, and
// Minimize box System menu as well. A box that cannot be used stores clear.
TEST_F(WindowPropDialogTest, TheFrameChainEnablesAndOkStoresWhatCanBeUsed)
{
    auto record = RecordOf(Pumps);
    // With System menu clear, the chain is broken at its last link: Minimize is disabled while the
    // other three boxes are enabled.
    record->SystemMenu = 0;
    auto dialog = Open(*record, TWindowPropDialog::EditWindow);
    // Reads the four boxes afresh at each call, in the order size handles, caption, system menu,
    // minimize, which is the order of the expected lists below.
    const auto enabled = [&] {
        std::vector<bool> states;
        for (const int id : {IDX_WINPROP_SIZE_HANDLES, IDX_WINPROP_CAPTION, IDX_WINPROP_SYSTEM_MENU,
                             IDX_WINPROP_MINIMIZE})
            states.push_back(WinPropEnabled(*dialog, id));
        return states;
    };
    EXPECT_EQ(enabled(), (std::vector<bool>{true, true, true, false}));
    Click(dialog->GetDlgItem(IDX_WINPROP_SYSTEM_MENU));
    EXPECT_EQ(enabled(), (std::vector<bool>{true, true, true, true}));
    // Clearing Caption disables System menu and, through it, Minimize. Size handles hang on Border
    // alone and stay enabled.
    Click(dialog->GetDlgItem(IDX_WINPROP_CAPTION));
    EXPECT_EQ(enabled(), (std::vector<bool>{true, true, false, false}));
    // Caption is checked again first, so that the chain is whole when Border goes and the four
    // disabled boxes are the work of Border alone.
    Click(dialog->GetDlgItem(IDX_WINPROP_CAPTION));
    Click(dialog->GetDlgItem(IDX_WINPROP_BORDER));
    EXPECT_EQ(enabled(), (std::vector<bool>{false, false, false, false}));
    // Disabling a box leaves its check mark in place. The zeros stored for Caption and Minimize
    // therefore cannot come from the check marks; OK has to take account of what is usable.
    EXPECT_TRUE(WinPropChecked(*dialog, IDX_WINPROP_CAPTION));
    EXPECT_TRUE(WinPropChecked(*dialog, IDX_WINPROP_MINIMIZE));

    Press(*dialog, IDOK);
    EXPECT_EQ(dialog->GetReturnValue(), IDOK);
    EXPECT_EQ(record->Border, 0);
    EXPECT_EQ(record->HasCaption, 0);
    EXPECT_EQ(record->SizeHandles, 0);
    EXPECT_EQ(record->MinimizeBox, 0);
    // System menu differs from the other three: its box is disabled at this point too, yet its
    // check is stored as 1.
    EXPECT_EQ(record->SystemMenu, 1);
}

// A trend that never stops scanning keeps a window from switching engines.
void WinPropAddScanningTrend(TConDrawWindow& window)
{
    // The tests that call this put a trend manager in place with ScopedSingleton before the trend
    // is made.
    auto* trend = new TTrend(0, 0, 100, 50, 1);
    trend->SetTrendId(2);
    window.GetContents()->Add(trend);
}

TEST_F(WindowPropDialogTest, SwitchingAsksTheWindowAndAlwaysInMemoryFollows)
{
    TTrendMgr trends;
    // Declared after the manager it refers to, so at the end of the test it is gone before the
    // manager is.
    const ScopedSingleton<TTrendMgr, GetTrendMgr, SetTrendMgr> project(trends);
    // Only Boiler gets the trend, so the first half runs on a window that may switch and the
    // second on one that may not.
    WinPropAddScanningTrend(*Boiler);
    {
        auto record = RecordOf(Pumps);
        record->AlwaysInMemory = 1;
        auto dialog = Open(*record, TWindowPropDialog::EditWindow);
        EXPECT_TRUE(WinPropEnabled(*dialog, IDX_WINPROP_IN_MEMORY));
        MessageBoxRecorder boxes;
        // Allowing the switch raises no message here, but it clears Always in memory and locks it,
        // as the two settings exclude each other.
        Click(dialog->GetDlgItem(IDX_WINPROP_CONTROLLER_SWITCH));
        EXPECT_TRUE(boxes.Calls().empty());
        EXPECT_FALSE(WinPropChecked(*dialog, IDX_WINPROP_IN_MEMORY));
        EXPECT_FALSE(WinPropEnabled(*dialog, IDX_WINPROP_IN_MEMORY));
        // Taking the switch back unlocks Always in memory.
        Click(dialog->GetDlgItem(IDX_WINPROP_CONTROLLER_SWITCH));
        EXPECT_TRUE(WinPropEnabled(*dialog, IDX_WINPROP_IN_MEMORY));
        // The memory box is clicked while switching is off, and then switching is checked again.
        // The stored 1 and 0 show that switching wins over what was done to the memory box in
        // between.
        Click(dialog->GetDlgItem(IDX_WINPROP_IN_MEMORY));
        Click(dialog->GetDlgItem(IDX_WINPROP_CONTROLLER_SWITCH));
        Press(*dialog, IDOK);
        EXPECT_EQ(dialog->GetReturnValue(), IDOK);
        EXPECT_EQ(record->AllowControllerSwitch, 1);
        EXPECT_EQ(record->AlwaysInMemory, 0);
    }
    auto record = RecordOf(Boiler);
    record->AlwaysInMemory = 1;
    auto dialog = Open(*record, TWindowPropDialog::EditWindow);
    MessageBoxRecorder boxes;
    // The window refuses: one message appears, the check is taken back, and Always in memory keeps
    // both its check and its enabled state, so the refusal has no side effect.
    Click(dialog->GetDlgItem(IDX_WINPROP_CONTROLLER_SWITCH));
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].Caption, L"Control Engine Switching");
    EXPECT_FALSE(WinPropChecked(*dialog, IDX_WINPROP_CONTROLLER_SWITCH));
    EXPECT_TRUE(WinPropChecked(*dialog, IDX_WINPROP_IN_MEMORY));
    EXPECT_TRUE(WinPropEnabled(*dialog, IDX_WINPROP_IN_MEMORY));
}

// A settings record whose window may switch but no longer can (its
// contents changed) is refused at OK, after the window's message.
TEST_F(WindowPropDialogTest, OkAsksTheWindowAgainAndARefusalKeepsTheDialogOpen)
{
    TTrendMgr trends;
    const ScopedSingleton<TTrendMgr, GetTrendMgr, SetTrendMgr> project(trends);
    auto record = RecordOf(Pumps);
    record->AllowControllerSwitch = 1;
    auto dialog = Open(*record, TWindowPropDialog::EditWindow);
    EXPECT_TRUE(WinPropChecked(*dialog, IDX_WINPROP_CONTROLLER_SWITCH));
    // The trend arrives after the dialog has opened, with the box already checked and no click to
    // set off the question. Only a fresh look at the window on OK can find it.
    WinPropAddScanningTrend(*Pumps);
    MessageBoxRecorder boxes;
    Press(*dialog, IDOK);
    // An accepted OK destroys the dialog's window, so a window that still exists means the
    // settings were refused.
    EXPECT_TRUE(dialog->IsWindow());
    EXPECT_EQ(boxes.Calls().size(), 1u);
}

// The window looked at is the one the dialog opened for: a name typed and
// refused as another window's does not make the rules ask that window.
TEST_F(WindowPropDialogTest, ARefusedNameLeavesTheRulesOnTheEditedWindow)
{
    TTrendMgr trends;
    const ScopedSingleton<TTrendMgr, GetTrendMgr, SetTrendMgr> project(trends);
    // The trend sits on the window whose name will be typed, while the edited window, Pumps, stays
    // free to switch.
    WinPropAddScanningTrend(*Boiler);
    auto record = RecordOf(Pumps);
    auto dialog = Open(*record, TWindowPropDialog::EditWindow);
    SetDlgItemTextA(dialog->GetHandle(), IDE_WINPROP_NAME, "Boiler");
    {
        // This recorder lives just for the refused OK. The ASSERT makes sure the name was in fact
        // refused, without which the rest would prove nothing.
        BalloonRecorder balloons;
        Press(*dialog, IDOK);
        ASSERT_TRUE(dialog->IsWindow());
    }
    MessageBoxRecorder boxes;
    // If the dialog looked the window up by the name now in the edit, it would find Boiler, whose
    // trend forbids switching, and a message would appear.
    Click(dialog->GetDlgItem(IDX_WINPROP_CONTROLLER_SWITCH));
    EXPECT_TRUE(boxes.Calls().empty());
    EXPECT_TRUE(WinPropChecked(*dialog, IDX_WINPROP_CONTROLLER_SWITCH));
}

// Alarm windows in the Summary or Detailed view keep their window in
// memory and let alarms open it; History views alone do not.
TEST_F(WindowPropDialogTest, AlarmWindowsDecideTheRuntimeOptions)
{
    editor_testing::AlarmProject alarms;
    const struct {
        int View;
        bool AlarmBoxes;
    } cases[] = {{TAlarm::SummaryView, true}, {TAlarm::HistoryView, false}};
    // Numbering starts at 10 to keep clear of the fixture's windows 1 and 2.
    int id = 10;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.View);
        TConDrawWindow* window =
            AddWindow(c.View == TAlarm::SummaryView ? L"Summary" : L"History", id++);
        auto* alarm = new TAlarm(nullptr, 0, 0, 100, 100, 1);
        alarm->SetView(c.View);
        window->GetContents()->Add(alarm);
        // The alarm has its view and its place in the contents before it is registered, and all of
        // that is done before the dialog opens and looks at the window.
        window->RegisterAlarmGraphics();
        auto record = RecordOf(window);
        // Both settings start opposite to what some case expects, so a dialog that merely showed
        // the record would fail.
        record->AlwaysInMemory = 0;
        record->OpenOnNewAlarms = 1;
        auto dialog = Open(*record, TWindowPropDialog::EditWindow);
        // Expected for both views: a History view also has its window kept in memory, with the box
        // locked. The two cases differ in the alarm boxes below.
        EXPECT_TRUE(WinPropChecked(*dialog, IDX_WINPROP_IN_MEMORY));
        EXPECT_FALSE(WinPropEnabled(*dialog, IDX_WINPROP_IN_MEMORY));
        EXPECT_EQ(WinPropEnabled(*dialog, IDX_WINPROP_OPEN_ON_ALARMS), c.AlarmBoxes);
        EXPECT_EQ(WinPropEnabled(*dialog, IDX_WINPROP_DISABLE_CLOSE), c.AlarmBoxes);
        // Read before OK is pressed. For the History view, opening the dialog has by itself turned
        // the record's 1 into 0; for the Summary view the 1 stands.
        EXPECT_EQ(record->OpenOnNewAlarms, c.AlarmBoxes ? 1 : 0);
        // A password cannot be set while alarms may open the window. In the History case that
        // option is already off, so the button is enabled from the start; in the Summary case it
        // has to be clicked off first.
        EXPECT_EQ(WinPropEnabled(*dialog, IDB_WINPROP_PASSWORD), !c.AlarmBoxes);
        if (c.AlarmBoxes) {
            Click(dialog->GetDlgItem(IDX_WINPROP_OPEN_ON_ALARMS));
            EXPECT_TRUE(WinPropEnabled(*dialog, IDB_WINPROP_PASSWORD));
        }
        Press(*dialog, IDOK);
        EXPECT_EQ(record->AlwaysInMemory, 1);
    }
}

TEST_F(WindowPropDialogTest, AWebLinkOrAWebWindowIsNeverKeptInMemory)
{
    Boiler->GetContents()->Add(new TURLControl(Boiler, 0, 0, 80, 20, 1));
    auto record = RecordOf(Boiler);
    record->AlwaysInMemory = 1;
    auto dialog = Open(*record, TWindowPropDialog::EditWindow);
    EXPECT_FALSE(WinPropChecked(*dialog, IDX_WINPROP_IN_MEMORY));
    EXPECT_FALSE(WinPropEnabled(*dialog, IDX_WINPROP_IN_MEMORY));
    // Switching is turned on and off again. For an ordinary window the second click unlocks Always
    // in memory, but a window with a web link has to keep it locked.
    Click(dialog->GetDlgItem(IDX_WINPROP_CONTROLLER_SWITCH));
    Click(dialog->GetDlgItem(IDX_WINPROP_CONTROLLER_SWITCH));
    EXPECT_FALSE(WinPropEnabled(*dialog, IDX_WINPROP_IN_MEMORY));
    Press(*dialog, IDOK);
    EXPECT_EQ(record->AlwaysInMemory, 0);

    auto webRecord = testing_support::WindowPropertiesFor(L"Web", 30);
    TWebWindow web(&Frame, webRecord.get());
    ASSERT_TRUE(web.Create());
    // The web window is a local and the list belongs to the fixture, which outlives it, so it is
    // listed just while the dialog opens. The ASSERT before this line leaves the test with nothing
    // yet in the list.
    Windows.Add(&web);
    auto webDialog = Open(*webRecord, TWindowPropDialog::EditWindow);
    Windows.Remove(&web);
    // The mode is plain EditWindow, so the URL fields appear because of the kind of window found
    // and not because of the mode.
    EXPECT_TRUE(IsShown(webDialog->GetDlgItem(IDE_WINPROP_URL)));
    for (const int id :
         {IDX_WINPROP_IN_MEMORY, IDX_WINPROP_CONTROLLER_SWITCH, IDB_WINPROP_COLOR,
          IDX_WINPROP_OPEN_ON_ALARMS, IDX_WINPROP_DISABLE_CLOSE, IDG_WINPROP_BACKGROUND})
        EXPECT_FALSE(WinPropEnabled(*webDialog, id)) << id;
}

// Names are trimmed, required, and unique among the project's windows,
// compared exactly; a window keeps its own name, and a new URL window's
// name is not compared. The name becomes the caption of an 8-bit window and
// the project file keeps it as 8-bit text, so a name with a character the
// ANSI code page has no place for is refused in every mode: the copy of a
// window so named under its own name too, which the duplicate test, reading
// the source's caption in the code page's form, would otherwise miss. A
// name the code page holds is compared with the captions in that form.
TEST_F(WindowPropDialogTest, NamesAreTrimmedRequiredHeldByTheCodePageAndUnique)
{
    constexpr const char* Required = "Window Name is required";
    constexpr const char* Exists = "A Window already exists with this name";
    constexpr const char* NotInCodePage =
        "The name has characters that the system's 8-bit character set, in which the project "
        "keeps window names, has no place for. Choose a name without them.";
    // The cases assume an ANSI code page that has the u with umlaut but not the Greek capital
    // omega, as Windows-1252 does.
    TConDrawWindow* omega = AddWindow(L"Omega \u03a9", 3);
    TConDrawWindow* kessel = AddWindow(L"Kessel \u00fcberblick", 4);
    // Stored is what the record's name holds after OK, whether or not the name was accepted. A
    // null Refusal means the dialog closes without a balloon.
    const struct {
        TConDrawWindow* Source;
        int Mode;
        const wchar_t* Typed;
        const wchar_t* Stored;
        const char* Refusal;
    } cases[] = {
        {Pumps, TWindowPropDialog::EditWindow, L"   ", L"", Required},
        {Pumps, TWindowPropDialog::EditWindow, L"  Tanks 2  ", L"Tanks 2", nullptr},
        {Pumps, TWindowPropDialog::EditWindow, L"Pumps", L"Pumps", nullptr},
        {Pumps, TWindowPropDialog::EditWindow, L" PUMPS", L"PUMPS", nullptr},
        {Pumps, TWindowPropDialog::EditWindow, L"Boiler ", L"Boiler", Exists},
        {Pumps, TWindowPropDialog::CopyWindow, L"Pumps", L"Pumps", Exists},
        {Pumps, TWindowPropDialog::CopyWindow, L"Pumps 2", L"Pumps 2", nullptr},
        {Pumps, TWindowPropDialog::NewWindow, L"Boiler", L"Boiler", Exists},
        {Pumps, TWindowPropDialog::NewUrlWindow, L"Boiler", L"Boiler", nullptr},
        {Pumps, TWindowPropDialog::NewWindow, L"Omega \u03a9", L"Omega \u03a9", NotInCodePage},
        {Pumps, TWindowPropDialog::NewWindow, L"Kessel \u00fcberblick \u03a9",
         L"Kessel \u00fcberblick \u03a9", NotInCodePage},
        {Pumps, TWindowPropDialog::NewUrlWindow, L"Omega \u03a9", L"Omega \u03a9", NotInCodePage},
        {omega, TWindowPropDialog::CopyWindow, L"Omega \u03a9", L"Omega \u03a9", NotInCodePage},
        {omega, TWindowPropDialog::EditWindow, L"Omega \u03a9", L"Omega \u03a9", NotInCodePage},
        {omega, TWindowPropDialog::EditWindow, L"Omega", L"Omega", nullptr},
        {kessel, TWindowPropDialog::CopyWindow, L"Kessel \u00fcberblick", L"Kessel \u00fcberblick",
         Exists},
        {Pumps, TWindowPropDialog::NewWindow, L"Kessel \u00fcberblick 2",
         L"Kessel \u00fcberblick 2", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Narrow(c.Typed) + " in mode " + std::to_string(c.Mode) + " on "
                     + Narrow(c.Source->GetTitleW()));
        auto record = RecordOf(c.Source);
        auto dialog = Open(*record, c.Mode);
        const HWND name = dialog->GetDlgItem(IDE_WINPROP_NAME);
        // Set through the wide call, because the ANSI one would pass the text through the code
        // page and the omega would be lost before the dialog saw it.
        SetWindowTextW(name, c.Typed);
        BalloonRecorder balloons;
        Press(*dialog, IDOK);
        // Checked for refused names too: the trimmed text is already in the record when the
        // refusal comes, so "Boiler " leaves "Boiler" there with the dialog still open.
        EXPECT_EQ(std::wstring(record->Name), c.Stored);
        EXPECT_EQ(dialog->IsWindow(), c.Refusal != nullptr);
        if (c.Refusal != nullptr)
            balloons.ExpectOnlyError(name, "Name", c.Refusal);
        else
            EXPECT_TRUE(balloons.Calls().empty());
    }
}

// Place and size read as signed numbers; a window is at least one pixel
// wide and high.
TEST_F(WindowPropDialogTest, PlaceTakesAnyNumberAndSizeAtLeastOne)
{
    const struct {
        int Id;
        const char* Typed;
        const char* Title;
        const char* Refusal;
    } cases[] = {
        {IDE_WINPROP_X, "-20", "X Position", nullptr},
        {IDE_WINPROP_Y, "-300", "Y Position", nullptr},
        {IDE_WINPROP_WIDTH, "640", "Width", nullptr},
        {IDE_WINPROP_WIDTH, "0", "Width", "Integer must be 1 or greater"},
        {IDE_WINPROP_HEIGHT, "-5", "Height", "Integer must be 1 or greater"},
        {IDE_WINPROP_X, "", "X Position", "Integer required"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Title) + " " + c.Typed);
        auto record = RecordOf(Pumps);
        auto dialog = Open(*record, TWindowPropDialog::EditWindow);
        // The size edit starts from the window's own width, before the case types over one of the
        // fields.
        EXPECT_EQ(TextOf(dialog->GetDlgItem(IDE_WINPROP_WIDTH)), "400");
        const HWND edit = dialog->GetDlgItem(c.Id);
        SetWindowTextA(edit, c.Typed);
        BalloonRecorder balloons;
        Press(*dialog, IDOK);
        EXPECT_EQ(dialog->IsWindow(), c.Refusal != nullptr);
        // Indexed below by the distance of the control's id from the X edit, so the four ids must
        // follow one another in the order X, Y, width, height. For width the distance is 2, and
        // stored[2] has to be 640.
        const std::int32_t stored[] = {record->X, record->Y, record->Width, record->Height};
        if (c.Refusal == nullptr) {
            EXPECT_EQ(stored[c.Id - IDE_WINPROP_X], std::stoi(c.Typed));
            EXPECT_TRUE(balloons.Calls().empty());
        } else {
            balloons.ExpectOnlyError(edit, c.Title, c.Refusal);
        }
    }
}

TEST_F(WindowPropDialogTest, OverlayIsKeptAndMaximizeCleared)
{
    auto record = RecordOf(Pumps);
    record->WindowStyle = TWindowProperties::Overlay;
    record->MaximizeBox = 1;
    auto dialog = Open(*record, TWindowPropDialog::EditWindow);
    // With the Overlay choice hidden, neither visible button is checked. OK must then keep the old
    // style and not take the lack of a choice for Child or Popup.
    EXPECT_FALSE(WinPropChecked(*dialog, IDR_WINPROP_CHILD));
    EXPECT_FALSE(WinPropChecked(*dialog, IDR_WINPROP_POPUP));
    Press(*dialog, IDOK);
    EXPECT_EQ(record->WindowStyle, int(TWindowProperties::Overlay));
    EXPECT_EQ(record->MaximizeBox, 0);

    // A second record, with the style Pumps has by itself, shows that a visible choice is stored
    // in the ordinary way.
    auto popup = RecordOf(Pumps);
    auto second = Open(*popup, TWindowPropDialog::EditWindow);
    EXPECT_TRUE(WinPropChecked(*second, IDR_WINPROP_CHILD));
    Click(second->GetDlgItem(IDR_WINPROP_POPUP));
    Press(*second, IDOK);
    EXPECT_EQ(popup->WindowStyle, int(TWindowProperties::Popup));
}

TEST_F(WindowPropDialogTest, RescaleOnResizeWarnsWhenChecked)
{
    auto record = RecordOf(Pumps);
    auto dialog = Open(*record, TWindowPropDialog::EditWindow);
    MessageBoxRecorder boxes;
    Click(dialog->GetDlgItem(IDX_WINPROP_RESCALE));
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].Caption, L"Rescale on Resize\n");
    EXPECT_EQ(Narrow(boxes.Calls()[0].Text),
              "In order for window graphics to be correctly scaled, you must have disabled \"Show "
              "Window Contents While Dragging\" from the Windows Display Settings.\n\nCombobox "
              "graphics will only rescale their width, not height.");
    // The masks pick out the button and icon bits, so other flags on the box do not matter here.
    EXPECT_EQ(boxes.Calls()[0].Flags & (MB_ICONMASK | MB_TYPEMASK),
              UINT(MB_OK | MB_ICONEXCLAMATION));
    // Unchecking gives no warning, so the count stays at one. The next click checks the box again
    // so that OK has a 1 to store.
    Click(dialog->GetDlgItem(IDX_WINPROP_RESCALE));
    EXPECT_EQ(boxes.Calls().size(), 1u);
    Click(dialog->GetDlgItem(IDX_WINPROP_RESCALE));
    Press(*dialog, IDOK);
    EXPECT_EQ(record->RescaleOnResize, 1);
}

// The chooser opens on the background colour and writes the choice into it
// at once.
TEST_F(WindowPropDialogTest, TheSwatchChoosesTheBackgroundColour)
{
    auto record = RecordOf(Pumps);
    record->Background->SetColor(std::make_unique<TMMIColor>(10, 20, 30).get());
    auto dialog = Open(*record, TWindowPropDialog::EditWindow);
    COLORREF offered = 0;
    // Stands in for the colour chooser: it notes the colour offered on opening, puts another in
    // its place and answers OK.
    CommonDialogRecorder<TColorDialog> chooser([&](TChooseColorData& data) {
        offered = data.Choice.rgbResult;
        data.Choice.rgbResult = RGB(200, 100, 50);
        return IDOK;
    });
    Press(*dialog, IDB_WINPROP_COLOR);
    EXPECT_EQ(chooser.Calls().size(), 1u);
    EXPECT_EQ(offered, RGB(10, 20, 30));
    // The properties dialog has not had its own OK, so the new colour was written when the chooser
    // closed. The null check has to stop the test, because the next line uses the pointer.
    auto* color = dynamic_cast<TMMIColor*>(record->Background->GetColor());
    ASSERT_NE(color, nullptr);
    EXPECT_EQ(color->GetValue(), RGB(200, 100, 50));
}

// The password is written at once; Cancel keeps the one the window had.
TEST_F(WindowPropDialogTest, PasswordProtectOkReplacesAndCancelKeeps)
{
    for (const int answer : {IDCANCEL, IDOK}) {
        SCOPED_TRACE(answer);
        auto record = RecordOf(Pumps);
        record->StorePassword(TVantikStringW(L"Valve3"));
        auto dialog = Open(*record, TWindowPropDialog::EditWindow);
        std::wstring offered;
        // Set up before the button is pressed, since the press does not return until the password
        // box has closed. Done then confirms that the box really appeared.
        const WhenShown typing("Enter Window Password", [&](HWND box) {
            offered = WideTextOf(GetDlgItem(box, IDE_PASSWORD));
            // Both edits get the same new password for either answer, so OK has no mismatch to
            // refuse and Cancel has a real change to drop.
            SetDlgItemTextW(box, IDE_PASSWORD, L"Pump9");
            SetDlgItemTextW(box, IDE_PASSWORD_CONFIRM, L"Pump9");
            Press(box, answer);
        });
        Press(*dialog, IDB_WINPROP_PASSWORD);
        EXPECT_TRUE(typing.Done());
        EXPECT_EQ(offered, L"Valve3");
        EXPECT_TRUE(record->PasswordMatches(TVantikStringW(answer == IDOK ? L"Pump9" : L"Valve3")));
    }
}

// The window's on-screen alpha; -1 when it has none.
int WinPropLayeredAlpha(HWND window)
{
    BYTE alpha = 0;
    DWORD flags = 0;
    COLORREF key = 0;
    // The call fails for a window without layered attributes. -1 lies outside the range 0 to 255
    // and cannot be mistaken for an alpha.
    if (!GetLayeredWindowAttributes(window, &key, &alpha, &flags))
        return -1;
    return alpha;
}

// The window previews from the transparency the settings hold: 128 shows
// as 50 %. OK keeps what the window took, Cancel gives 128 back, and the
// editor shows the window opaque again either way.
TEST_F(WindowPropDialogTest, TransparencyStartsFromTheSettingsAndOnlyOkKeepsAChange)
{
    const WinPropSystemVersion version(true);
    // The percentage is transparency, so 30 leaves 70 % of 255, which is 178.5, cut to 178. The
    // last case types nothing: 50 % of 255 is 127.5, so OK must leave the 128 alone and not work
    // it out again from the rounded figure on show.
    const struct {
        const char* Typed;
        int Answer;
        int Stored;
    } cases[] = {{"30", IDOK, 178}, {"30", IDCANCEL, 128}, {nullptr, IDOK, 128}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Typed != nullptr ? c.Typed : "nothing") + " "
                     + std::to_string(c.Answer));
        // The case before leaves its own opacity on Pumps. With the window at 255 and the record
        // at 128, a box that shows 50 must have read the record, as the window's value would show
        // as 0.
        Pumps->SetOpacity(255);
        auto record = RecordOf(Pumps);
        record->Alpha = 128;
        auto dialog = Open(*record, TWindowPropDialog::EditWindow);
        std::string shown;
        int previewed = -1;
        const WhenShown setting("Set Transparency", [&](HWND box) {
            shown = TextOf(GetDlgItem(box, IDE_TRANSPARENCY_PERCENT));
            if (c.Typed != nullptr) {
                SetDlgItemTextA(box, IDE_TRANSPARENCY_PERCENT, c.Typed);
                // Taken while the box is still open, because the preview ends with it.
                previewed = WinPropLayeredAlpha(Pumps->GetHandle());
            }
            Press(box, c.Answer);
        });
        Press(*dialog, IDB_WINPROP_TRANSPARENCY);
        EXPECT_TRUE(setting.Done());
        EXPECT_EQ(shown, "50");
        if (c.Typed != nullptr) {
            EXPECT_EQ(previewed, 178);
        }
        EXPECT_EQ(record->Alpha, c.Stored);
        // The window remembers the stored opacity although it is drawn at 255, so the two readings
        // are meant to differ.
        EXPECT_EQ(Pumps->GetOpacity(), c.Stored);
        EXPECT_EQ(WinPropLayeredAlpha(Pumps->GetHandle()), 255);
    }
}

// Settings that name no window of the project have no window to fade.
TEST_F(WindowPropDialogTest, TransparencyWithoutAWindowOpensNothing)
{
    const WinPropSystemVersion version(true);
    auto record = testing_support::WindowPropertiesFor(L"Elsewhere", 40);
    auto dialog = Open(*record, TWindowPropDialog::EditWindow);
    // Cancels the box should one open after all, so that a failure does not leave the test waiting
    // on it.
    const WhenShown setting("Set Transparency", [](HWND box) { Press(box, IDCANCEL); });
    Press(*dialog, IDB_WINPROP_TRANSPARENCY);
    // Messages still waiting are handled first, so a box that comes up late would be noticed by
    // the check below.
    Pump();
    EXPECT_FALSE(setting.Done());
    EXPECT_EQ(record->Alpha, 255);
}

// At most 254 characters are typed; Cancel leaves the string alone.
TEST_F(WindowPropDialogTest, UserAgentTakesUpTo254Characters)
{
    for (const int answer : {IDOK, IDCANCEL}) {
        SCOPED_TRACE(answer);
        auto record = RecordOf(Pumps);
        record->UserAgent.Assign(L"Agent/1", 0);
        auto dialog = Open(*record, TWindowPropDialog::NewUrlWindow);
        std::string offered;
        const WhenShown typing("User Agent String", [&](HWND box) {
            const HWND edit = GetDlgItem(box, IDE_MMI_INPUT_TEXT);
            offered = TextOf(edit);
            // Emptied first, so the limit is measured on the typed text alone.
            SetWindowTextA(edit, "");
            // The text is typed because an edit control's limit holds for typing and not for text
            // set by a call. Of the 300 characters, 254 get in.
            Type(edit, std::string(300, 'a'));
            Press(box, answer);
        });
        Press(*dialog, IDB_WINPROP_USER_AGENT);
        EXPECT_TRUE(typing.Done());
        EXPECT_EQ(offered, "Agent/1");
        // Checked without an OK in the properties dialog: the string goes into the record as soon
        // as the input box is accepted.
        EXPECT_EQ(std::wstring(record->UserAgent.GetText()),
                  answer == IDOK ? std::wstring(254, L'a') : std::wstring(L"Agent/1"));
    }
}

} // namespace
