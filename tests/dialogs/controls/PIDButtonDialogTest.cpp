// The PID button configuration dialog driven by ids and commands on a
// database strategy of one engine: the units and loops it offers, the
// ranges of a loop, the close check, the passwords and the lists' extent.

#include "dialogs/controls/PIDButtonDialog.h"

#include "controls/DAPIDButton.h"
#include "foundation/system/File.h"
#include "foundation/text/VantikStringW.h"
#include "resources/dialogs/controls/PIDButtonDialogIds.h"
#include "resources/dialogs/security/PasswordDialogIds.h"
#include "security/PermissionList.h"
#include "tags/Controller.h"
#include "tags/ControllerList.h"
#include "tags/PidInfoCache.h"
#include "tags/StrategyMgr.h"
#include "tags/TagList.h"
#include "tags/TypeListCache.h"
#include "ui/PasswordScramble.h"

#include "support/BalloonRecorder.h"
#include "support/DialogDriving.h"
#include "support/EngineDefinitions.h"
#include "support/FailingObjectSecurity.h"
#include "support/MessageBoxRecorder.h"
#include "support/NarrowText.h"
#include "support/ScopedSingleton.h"
#include "support/StrategyFixture.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <bit>
#include <memory>
#include <string>
#include <vector>

using testing_support::Click;
using testing_support::FailingObjectSecurity;
using testing_support::ListEntries;
using testing_support::Narrow;
using testing_support::Press;
using testing_support::ScopedSingleton;
using testing_support::StrategyFixture;
using testing_support::TempFolder;
using testing_support::TestEngines;
using testing_support::TextOf;
using testing_support::WhenShown;
namespace category = testing_support::strategy_category;
namespace record = testing_support::strategy_record;
namespace kind = testing_support::strategy_kind;

namespace {

constexpr int EngineId = 3;
constexpr int RackId = 4;

// A unit with two loops (PID 7 and 8) and a unit without any. Loop 7's
// record holds the settings 11, 33 and 22 and the ranges 0 to 250 (input)
// and -10 to 110 (output).
StrategyFixture PlantStrategy()
{
    StrategyFixture strategy;
    strategy.AddObject(category::IoUnits, "Rack", RackId)
        .UInt32(record::UnitKindLow, kind::AnalogDigitalUnit)
        .UInt16(record::UnitPort, 22001);
    strategy.AddObject(category::IoUnits, "Spare", 5)
        .UInt32(record::UnitKindLow, kind::AnalogDigitalUnit)
        .UInt16(record::UnitPort, 22001);
    strategy.AddObject(category::PidLoops, "Loop1", 30)
        .Int32(record::AnalogKind, kind::PidLoop)
        .Byte(record::PidNumber, 7)
        .Byte(record::PointUnit, RackId)
        .Int32(221, 11)
        .Int32(229, 33)
        .Int32(237, 22)
        .UInt32(293, std::bit_cast<std::uint32_t>(0.0f))
        .UInt32(297, std::bit_cast<std::uint32_t>(250.0f))
        .UInt32(309, std::bit_cast<std::uint32_t>(-10.0f))
        .UInt32(313, std::bit_cast<std::uint32_t>(110.0f));
    strategy.AddObject(category::PidLoops, "Loop2", 31)
        .Int32(record::AnalogKind, kind::PidLoop)
        .Byte(record::PidNumber, 8)
        .Byte(record::PointUnit, RackId);
    return strategy;
}

class PidButtonDialogTest : public testing::Test {
  protected:
    PidButtonDialogTest()
    {
        GetPidInfoCache().Clear();
        PlantStrategy().WriteIn(Folder.Path(), "plant");
        auto* engine = new TController;
        engine->SetId(EngineId);
        engine->SetName(Definitions.Define("10.0.0.5", "", 22001, 0, 0).c_str());
        engine->GetStrategyFile()->SetPath(Folder.In("plant.idb").c_str());
        Engines.Add(engine);
    }
    ~PidButtonDialogTest() override { GetPidInfoCache().Clear(); }

    void Open()
    {
        Dialog = std::make_unique<TDlgDAPIDBtn>(nullptr, Button);
        ASSERT_TRUE(Dialog->Create());
        Dialog->Show(SW_SHOW);
    }
    HWND Item(int id) const { return Dialog->GetDlgItem(id); }
    bool Enabled(int id) const { return IsWindowEnabled(Item(id)) != FALSE; }
    std::string Text(int id) const { return TextOf(Item(id)); }
    void SetText(int id, const char* text) const { SetWindowTextA(Item(id), text); }
    // Selects the list's entry as a click does, and tells the dialog.
    void Choose(int id, const char* text) const
    {
        testing_support::Choose(Dialog->GetHandle(), id, text);
    }
    std::string Chosen(int id) const
    {
        const LRESULT row = SendMessageA(Item(id), LB_GETCURSEL, 0, 0);
        return row >= 0 ? ListEntries(Item(id))[std::size_t(row)] : std::string();
    }
    // Presses OK: true when the dialog closed.
    bool PressOk()
    {
        Balloons.Clear();
        Press(*Dialog, IDOK);
        return !IsWindow(Dialog->GetHandle()) || !IsWindowVisible(Dialog->GetHandle());
    }
    void ExpectBalloon(int id, const char* title, const char* text) const
    {
        Balloons.ExpectOnlyError(Item(id), title, text);
    }
    std::vector<std::string> Ranges() const
    {
        std::vector<std::string> texts;
        for (int id = IDE_PIDBUTTON_SETPOINT_MIN; id <= IDE_PIDBUTTON_INPUT_MAX; ++id)
            texts.push_back(Text(id));
        return texts;
    }
    const TQuelan200Tag* StrategyLoop(const char* name)
    {
        const TStrategyTypeLists* lists = Manager.GetTypeLists(EngineId, nullptr, false, false);
        const TTagList* loops = lists != nullptr ? lists->FindTypeList(14) : nullptr;
        return loops != nullptr ? loops->TagListFindByName(name) : nullptr;
    }

    TempFolder Folder{"PIDButtonDialog"};
    TestEngines Definitions;
    TControllerList Engines;
    TStrategyMgr Manager;
    TTypeListCache Cache;
    ScopedSingleton<TControllerList, GetControllerList, SetControllerList> EnginesSet{Engines};
    ScopedSingleton<TStrategyMgr, GetStrategyMgr, SetStrategyMgr> ManagerSet{Manager};
    ScopedSingleton<TTypeListCache, GetTypeListCache, SetTypeListCache> CacheSet{Cache};
    BalloonRecorder Balloons;
    TDAPIDButton Button{nullptr, 0, 0, 80, 30};
    std::unique_ptr<TDlgDAPIDBtn> Dialog;
};

} // namespace

// A new button: only units with a loop are offered, with the engine ID x
// 1000 + unit as data; nothing is chosen and the ranges and passwords are
// greyed. OK asks for a unit, then for a loop.
TEST_F(PidButtonDialogTest, NewButtonAsksForAUnitAndALoop)
{
    Open();
    ASSERT_EQ(
        ListEntries(Item(IDL_PIDBUTTON_UNITS)),
        std::vector<std::string>{Engines.FindById(EngineId)->GetName() + std::string(":Rack")});
    EXPECT_EQ(SendMessageA(Item(IDL_PIDBUTTON_UNITS), LB_GETITEMDATA, 0, 0), 3004);
    EXPECT_EQ(Chosen(IDL_PIDBUTTON_UNITS), "");
    EXPECT_TRUE(ListEntries(Item(IDL_PIDBUTTON_LOOPS)).empty());
    for (int id = IDE_PIDBUTTON_SETPOINT_MIN; id <= IDE_PIDBUTTON_INPUT_MAX; ++id)
        EXPECT_FALSE(Enabled(id)) << id;
    EXPECT_FALSE(Enabled(IDB_PIDBUTTON_AUTO_MANUAL_PASSWORD));
    EXPECT_FALSE(Enabled(IDB_PIDBUTTON_TUNE_PASSWORD));
    EXPECT_EQ(Text(IDE_PIDBUTTON_TIME_SPAN), "5");

    EXPECT_FALSE(PressOk());
    ExpectBalloon(IDL_PIDBUTTON_UNITS, "Invalid Selection",
                  "Select a Control Engine and PID or press Cancel");

    Choose(IDL_PIDBUTTON_UNITS, ListEntries(Item(IDL_PIDBUTTON_UNITS))[0].c_str());
    EXPECT_EQ(ListEntries(Item(IDL_PIDBUTTON_LOOPS)), (std::vector<std::string>{"Loop1", "Loop2"}));
    EXPECT_FALSE(PressOk());
    ExpectBalloon(IDL_PIDBUTTON_LOOPS, "Invalid Selection", "Select a PID or press Cancel");
    EXPECT_EQ(Button.GetPidNumber(), 255);
}

// A loop of a new button shows setpoint 0 to 0, which OK refuses, and the
// loop's own input and output ranges; its settings come from its record.
// Accepted, the button is bound to the loop, and an empty time span stores
// 0 minutes.
TEST_F(PidButtonDialogTest, ALoopShowsItsRangesAndOkBindsTheButton)
{
    Open();
    Choose(IDL_PIDBUTTON_UNITS, ListEntries(Item(IDL_PIDBUTTON_UNITS))[0].c_str());
    Choose(IDL_PIDBUTTON_LOOPS, "Loop1");
    EXPECT_EQ(Ranges(), (std::vector<std::string>{"0", "0", "-10", "110", "0", "250"}));
    for (int id = IDE_PIDBUTTON_SETPOINT_MIN; id <= IDE_PIDBUTTON_INPUT_MAX; ++id)
        EXPECT_TRUE(Enabled(id)) << id;
    EXPECT_EQ(Button.GetPidSetting(1), 11);
    EXPECT_EQ(Button.GetPidSetting(2), 22);
    EXPECT_EQ(Button.GetPidSetting(3), 33);

    EXPECT_FALSE(PressOk());
    ExpectBalloon(IDE_PIDBUTTON_SETPOINT_MAX, "Invalid Value",
                  "Maximum and Minimum Setpoint Cannot Be The Same");

    SetText(IDE_PIDBUTTON_SETPOINT_MAX, "100");
    SetText(IDE_PIDBUTTON_INPUT_MAX, "0");
    EXPECT_FALSE(PressOk());
    ExpectBalloon(IDE_PIDBUTTON_INPUT_MAX, "Invalid Value",
                  "Maximum and Minimum Cannot Be The Same");

    SetText(IDE_PIDBUTTON_INPUT_MAX, "200");
    SetText(IDE_PIDBUTTON_TIME_SPAN, "");
    Click(Item(IDX_PIDBUTTON_TUNE));
    ASSERT_TRUE(PressOk());
    EXPECT_EQ(Button.GetEngineId(), EngineId);
    EXPECT_EQ(Button.GetPidNumber(), 7);
    EXPECT_EQ(Button.GetTuneEnabled(), 1);
    EXPECT_EQ(Button.GetAutoManualEnabled(), 0);
    EXPECT_EQ(Button.GetTrendTimeSpan(), 0);
    EXPECT_EQ(Button.GetSetpointRange().Maximum, 100.0f);
    EXPECT_EQ(Button.GetInputRange().Maximum, 200.0f);
    EXPECT_EQ(Button.GetOutputRange().Minimum, -10.0f);
    EXPECT_EQ(Button.GetIoUnit(), RackId);
    const int fields[] = {77, 78, 79, 80, 81, 82, 93, 90};
    for (int i = 0; i < TDAPIDButton::PidTagCount; ++i) {
        const TQuelan200Tag& tag = Button.GetTag(TDAPIDButton::TPidTag(i));
        EXPECT_EQ(tag.objectId, 30) << i;
        EXPECT_EQ(tag.fieldKind, fields[i]) << i;
    }
}

// A bound button opens on its own unit and loop, its own input range shown
// where it keeps one and the loop's where it keeps the lowest float.
TEST_F(PidButtonDialogTest, ABoundButtonOpensOnItsUnitAndLoop)
{
    const TQuelan200Tag* loop = StrategyLoop("Loop1");
    ASSERT_NE(loop, nullptr);
    Button.BindToLoop(*loop);
    Button.SetEngineId(EngineId);
    Button.SetPidNumber(7);
    Button.SetInputRange({5.0f, 6.0f});
    Button.SetSetpointRange({1.0f, 2.0f});
    Button.SetTrendTimeSpan(12);
    Button.SetAutoManualEnabled(1);
    Open();
    EXPECT_EQ(Chosen(IDL_PIDBUTTON_LOOPS), "Loop1");
    EXPECT_EQ(Ranges(), (std::vector<std::string>{"1", "2", "-10", "110", "5", "6"}));
    EXPECT_EQ(Text(IDE_PIDBUTTON_TIME_SPAN), "12");
    EXPECT_TRUE(Enabled(IDB_PIDBUTTON_AUTO_MANUAL_PASSWORD));
    EXPECT_FALSE(Enabled(IDB_PIDBUTTON_TUNE_PASSWORD));
}

// OK in the password dialog stores the typed text scrambled; Cancel keeps
// the password stored before.
TEST_F(PidButtonDialogTest, PasswordsAreStoredScrambledAndCancelKeepsThem)
{
    TVantikStringW before;
    ScramblePasswordW(L"old", before);
    Button.GetAutoManualPassword().Assign(before.GetText(), 0);
    Open();
    Click(Item(IDX_PIDBUTTON_AUTO_MANUAL));
    EXPECT_TRUE(Enabled(IDB_PIDBUTTON_AUTO_MANUAL_PASSWORD));

    const struct {
        int Answer;
        const wchar_t* Typed;
        const wchar_t* Stored;
    } cases[] = {
        {IDCANCEL, L"new", L"old"},
        {IDOK, L"secret", L"secret"},
        {IDCANCEL, L"other", L"secret"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Narrow(c.Typed));
        std::wstring offered;
        const WhenShown prompt("Enter Auto/Manual Password", [&](HWND box) {
            offered = testing_support::WideTextOf(GetDlgItem(box, IDE_PASSWORD));
            SetWindowTextW(GetDlgItem(box, IDE_PASSWORD), c.Typed);
            SetWindowTextW(GetDlgItem(box, IDE_PASSWORD_CONFIRM), c.Typed);
            Press(box, c.Answer);
        });
        Press(*Dialog, IDB_PIDBUTTON_AUTO_MANUAL_PASSWORD);
        ASSERT_TRUE(prompt.Done());
        TVantikStringW expected;
        ScramblePasswordW(c.Stored, expected);
        EXPECT_STREQ(Button.GetAutoManualPassword().GetText(), expected.GetText());
        EXPECT_STRNE(offered.c_str(), L"") << "the prompt starts with the clear text";
    }
    EXPECT_STREQ(Button.GetTunePassword().GetText(), L"");
}

// Security gives a button without a list the list OK'd in the security
// dialog; when the button's list cannot be made, that is said and the
// button stays without one.
TEST_F(PidButtonDialogTest, SecurityGivesTheButtonItsListOrSaysItCannot)
{
    const struct {
        const char* What;
        int Made;
        bool Listed;
    } cases[] = {{"lists made", 100, true}, {"only the dialog's list made", 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        TDAPIDButton button(nullptr, 0, 0, 80, 30);
        TDlgDAPIDBtn dialog(nullptr, button);
        ASSERT_TRUE(dialog.Create());
        dialog.Show(SW_SHOW);
        MessageBoxRecorder boxes;
        const FailingObjectSecurity failing(c.Made);
        const WhenShown security("Define Security Permissions", [](HWND box) { Press(box, IDOK); });
        Press(dialog, IDB_PIDBUTTON_SECURITY);
        EXPECT_TRUE(security.Done());
        EXPECT_EQ(button.GetPermissionList() != nullptr, c.Listed);
        if (c.Listed) {
            EXPECT_TRUE(boxes.Calls().empty());
        } else {
            ASSERT_EQ(boxes.Calls().size(), 1u);
            EXPECT_EQ(boxes.Calls()[0].Text, L"Could not create security object");
            EXPECT_EQ(boxes.Calls()[0].Owner, dialog.GetHandle());
        }
    }
}

// The extent fits the widest entry by the font's widest character, never
// less than the list's width less 50.
TEST_F(PidButtonDialogTest, ListExtentFitsTheLongestEntry)
{
    Open();
    const HWND list = Item(IDL_PIDBUTTON_UNITS);
    SendMessageA(list, LB_RESETCONTENT, 0, 0);
    for (const std::size_t length : {80u, 20u, 60u})
        SendMessageA(list, LB_ADDSTRING, 0, LPARAM(std::string(length, 'W').c_str()));
    TDlgDAPIDBtn::FitHorizontalExtent(list);

    const HDC dc = GetDC(list);
    const HGDIOBJ font = SelectObject(dc, HGDIOBJ(SendMessageA(list, WM_GETFONT, 0, 0)));
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc, &metrics);
    SelectObject(dc, font);
    ReleaseDC(list, dc);
    EXPECT_EQ(SendMessageA(list, LB_GETHORIZONTALEXTENT, 0, 0), 80 * metrics.tmMaxCharWidth);

    SendMessageA(list, LB_RESETCONTENT, 0, 0);
    TDlgDAPIDBtn::FitHorizontalExtent(list);
    RECT client{};
    GetClientRect(list, &client);
    EXPECT_EQ(SendMessageA(list, LB_GETHORIZONTALEXTENT, 0, 0), client.right - 50);
}
