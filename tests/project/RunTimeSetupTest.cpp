// The runtime options: defaults, the synchronisation values in the registry,
// the next synchronisation date, the record and its version gates, copies
// and the report.

#include "project/RunTimeSetup.h"

#include "RegistrySandbox.h"

#include "dynattr/DynAttrPopWindow.h"
#include "foundation/system/Registry.h"
#include "foundation/text/HugeBuffer.h"
#include "foundation/text/VantikString.h"
#include "foundation/text/VantikStringW.h"

#include "support/BufferText.h"
#include "security/PermissionList.h"

#include "support/FailingObjectSecurity.h"
#include "support/FileVersionFixtures.h"
#include "support/PermissionKinds.h"
#include "support/StreamBytes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace testing_support;

namespace {

constexpr const char* Key = TRunTimeSetup::RuntimeKey;

// Options built and read with an empty registry of the test's own, as a
// file of the current version unless the test sets another.
class RunTimeSetupTest : public TRegistrySandbox, public CurrentFileVersionFixture {
  protected:
    static std::unique_ptr<TRunTimeSetup> Read(const Bytes& data)
    {
        return ReadDamagedPointer<TRunTimeSetup>(Concat({Prefix, NewRecord("TRunTimeSetup", data)}));
    }
};

// The window configuration of new options: kind 0, no entries, rules 2, 0,
// 2. Its own record is pinned by the attribute's tests.
Bytes WindowStatesPointer()
{
    TDynAttrPopWindow windows;
    windows.SetKind(0);
    windows.othersIfOpen = WindowClose;
    windows.othersIfIconified = WindowClose;
    const Bytes written =
        Written([&](owl::opstream& os) { os << static_cast<const TDynAttrPopWindow*>(&windows); });
    return Bytes(written.begin() + static_cast<std::ptrdiff_t>(Prefix.size()), written.end());
}

// Everything up to "A8.0h" as new options write it; older files are read
// with no window configuration stored, which the reader makes anew.
Bytes ThroughA80h(const Bytes& windowStates = WindowStatesPointer())
{
    return Concat({
        windowStates,
        Words({0, 0, 0}),          // default window states, prevent exit, hide menu bar
        Words({0, 1, 1, 1, 1, 0}), // maximized, system menu, minimize, maximize, title, custom
        VantikStringPointer("Sample Custom String", 21),
        Words({0, 0, 0, 1, 1, 0}), // keyboard, insert ASCII, log disabling, log enabled,
                                   // month first, clear words
        ColorRecord(255, 255, 0),  // detached
        ColorRecord(255, 0, 0),    // comm failure
        Words({1, 0, 0, 0, 0}), // colour change, auto synch, operator log, exit confirmation,
                                // scanner file
        ColorRecord(255, 128, 0), // null pointer
        Words({0}),               // encrypt log
        ColorRecord(0, 128, 0),   // last known value
        Words({0, 1, 0}),         // message viewer, commas, trend compatibility
    });
}

Bytes NewSetupData()
{
    return Concat({
        ThroughA80h(),
        Words({7, 12, 0, 0}),      // every 7 days at 12:00, not at start-up
        Bytes(16, 0),              // next synchronisation: none in the registry
        Words({10, 0}),            // heartbeat, start maximized
        NullPointer, NullPointer,  // alarming file, scanner machine
        Words({0, 0}),             // no allowed users, no global permissions
        Words({0, 0, 0, 0, 0, 0, 0}), // tooltips, reserved flags, user count, log hidden,
                                      // security dialog, sounds
        NewRecord("TVantikStringW", Word32(0)), // add / modify user password
        Word16(0), Word32(0), VantikStringPointer("", 16), // reserved word, value, text
        Words({0}),                                        // clear send dialog input
        VantikStringPointer("", 16),                       // synchronize with
        Words({0, 0, 3, 0, 0}), // +1 discrete, hint text, timeout, ASCII logs, security option
        Record("TMathRect", Words({0, 0, 0, 0, 0, 0, 0, 0, 0})), // dialog monitor
        Words({1, 0, 1}), // scroll bars, windows page value, legacy date format
    });
}

TEST_F(RunTimeSetupTest, NewOptionsAsWritten)
{
    const TRunTimeSetup setup;
    const Bytes whole = Concat({Prefix, NewRecord("TRunTimeSetup", NewSetupData())});
    EXPECT_EQ(Hex(Written([&](owl::opstream& os) { os << &setup; })), Hex(whole));

    const std::unique_ptr<TRunTimeSetup> read = Read(NewSetupData());
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->IsEqual(setup));
    EXPECT_EQ(read->DefaultWindowStates->GetKind(), 0);
    ExpectEveryCutFails<TRunTimeSetup>(whole);
}

TEST_F(RunTimeSetupTest, TheWindowRulesAreForcedAfterReading)
{
    TDynAttrPopWindow stored;
    stored.othersIfOpen = WindowOpen;
    stored.othersIfClosed = WindowIconify;
    const Bytes written =
        Written([&](owl::opstream& os) { os << static_cast<const TDynAttrPopWindow*>(&stored); });
    Bytes data = NewSetupData();
    const Bytes fresh = WindowStatesPointer();
    data.erase(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(fresh.size()));
    data.insert(data.begin(), written.begin() + static_cast<std::ptrdiff_t>(Prefix.size()),
                written.end());
    const std::unique_ptr<TRunTimeSetup> read = Read(data);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->DefaultWindowStates->othersIfOpen, WindowClose);
    EXPECT_EQ(read->DefaultWindowStates->othersIfClosed, WindowNoChange);
    EXPECT_EQ(read->DefaultWindowStates->othersIfIconified, WindowClose);
}

TEST_F(RunTimeSetupTest, AStoredAllowedUserFailsTheRead)
{
    Bytes data = NewSetupData();
    const std::size_t users = ThroughA80h().size() + 4 * 4 + 16 + 4 * 2 + 2;
    ASSERT_EQ(Hex(Bytes(data.begin() + static_cast<std::ptrdiff_t>(users),
                        data.begin() + static_cast<std::ptrdiff_t>(users + 4))),
              Hex(Word32(0)));
    data[users] = 1;
    EXPECT_EQ(Read(data), nullptr);
}

// A file of "A8.0i" holds nothing after the trend option: the
// synchronisation falls back to weekly at 02:00 unless the registry holds
// valid values, the start-up options come from the registry, and dialogs
// centre over the main window.
TEST_F(RunTimeSetupTest, OlderFilesTakeTheRegistryAndTheOlderDefaults)
{
    SetFileVersion("A8.0i");
    const std::unique_ptr<TRunTimeSetup> weekly = Read(ThroughA80h(NullPointer));
    ASSERT_NE(weekly, nullptr);
    EXPECT_EQ(weekly->DefaultWindowStates->othersIfOpen, WindowClose);
    EXPECT_EQ(weekly->SynchDays, 7u);
    EXPECT_EQ(weekly->SynchHour, 2u);
    EXPECT_EQ(weekly->SynchMinute, 0u);
    EXPECT_EQ(weekly->Heartbeat, 10u);
    EXPECT_EQ(weekly->StartMaximized, 0);
    EXPECT_EQ(weekly->DialogMonitor.Top(), -1);
    EXPECT_EQ(weekly->DialogMonitor.Bottom(), -1);
    EXPECT_EQ(weekly->ShowScrollBars, 1);
    EXPECT_EQ(weekly->ReadWriteTimeout, 3);
    EXPECT_EQ(weekly->LegacyDateFileFormat, 1);

    ASSERT_EQ(WriteRegistryDword(Key, "SynchHour", 5), 1);
    ASSERT_EQ(WriteRegistryDword(Key, "SynchDays", 3), 1);
    ASSERT_EQ(WriteRegistryDword(Key, "Heartbeat", 25), 1);
    ASSERT_EQ(WriteRegistryString(Key, "IOScannerMachine", "SCANNER"), 1);
    ASSERT_EQ(WriteRegistryDword("Software\\Vantik\\Daskel\\Runtime\\Basic\\Start up",
                                 "Maximized", 1),
              1);
    const std::unique_ptr<TRunTimeSetup> registry = Read(ThroughA80h(NullPointer));
    ASSERT_NE(registry, nullptr);
    EXPECT_EQ(registry->SynchHour, 5u);
    EXPECT_EQ(registry->SynchDays, 3u);
    EXPECT_EQ(registry->Heartbeat, 25u);
    EXPECT_STREQ(registry->IOScannerMachine->GetText(), "SCANNER");
    EXPECT_EQ(registry->StartMaximized, 1);
}

TEST_F(RunTimeSetupTest, RegistryValuesOutOfRangeAreRepaired)
{
    struct Case {
        const char* Value;
        DWORD Stored;
        std::uint32_t TRunTimeSetup::*Member;
        std::uint32_t Expected;
    };
    const Case cases[] = {
        {"SynchHour", 0, &TRunTimeSetup::SynchHour, 12},
        {"SynchHour", 24, &TRunTimeSetup::SynchHour, 12},
        {"SynchHour", 23, &TRunTimeSetup::SynchHour, 23},
        {"SynchDays", 400, &TRunTimeSetup::SynchDays, 7},
        {"SynchDays", 365, &TRunTimeSetup::SynchDays, 365},
        {"SynchMinute", 60, &TRunTimeSetup::SynchMinute, 0},
        {"SynchMinute", 59, &TRunTimeSetup::SynchMinute, 59},
        {"SynchRTStart", 2, &TRunTimeSetup::SynchAtRuntimeStart, 0},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(WriteRegistryDword(Key, c.Value, c.Stored), 1);
        const TRunTimeSetup setup;
        EXPECT_EQ(setup.*c.Member, c.Expected) << c.Value << " " << c.Stored;
        RegDeleteKeyValueA(HKEY_CURRENT_USER, Key, c.Value);
    }
}

TEST_F(RunTimeSetupTest, NextSynchDateFollowsTheCalendar)
{
    struct Case {
        WORD Year, Month, Day;
        std::uint32_t Days;
        WORD NextYear, NextMonth, NextDay;
    };
    const Case cases[] = {
        {2027, 1, 10, 60, 2027, 3, 11},
        {2028, 1, 10, 60, 2028, 3, 10}, // a leap year's February has 29 days
        {2026, 12, 20, 15, 2027, 1, 4},
        {2026, 1, 31, 1, 2026, 2, 1},
        {2100, 2, 28, 1, 2100, 3, 1},   // no leap year
        {2000, 2, 28, 1, 2000, 2, 29},  // a leap year
        {2026, 6, 1, 365, 2027, 6, 1},
    };
    for (const Case& c : cases) {
        TRunTimeSetup setup;
        setup.SynchDate = {c.Year, c.Month, 0, c.Day, 7, 8, 9, 10};
        setup.SynchDays = c.Days;
        setup.SynchHour = 3;
        setup.SynchMinute = 45;
        setup.NextSynchDate();
        const SYSTEMTIME& next = setup.SynchDate;
        EXPECT_EQ(next.wYear, c.NextYear) << c.Year << "-" << c.Month << "-" << c.Day;
        EXPECT_EQ(next.wMonth, c.NextMonth) << c.Year << "-" << c.Month << "-" << c.Day;
        EXPECT_EQ(next.wDay, c.NextDay) << c.Year << "-" << c.Month << "-" << c.Day;
        EXPECT_EQ(next.wHour, 3);
        EXPECT_EQ(next.wMinute, 45);
        EXPECT_EQ(next.wSecond, 9);
        EXPECT_EQ(next.wMilliseconds, 10);
    }
}

TEST_F(RunTimeSetupTest, WrittenSynchSettingsReadBack)
{
    TRunTimeSetup setup;
    setup.SynchDate = {2027, 1, 0, 10, 0, 0, 0, 0};
    setup.SynchDays = 60;
    setup.SynchHour = 4;
    setup.SynchMinute = 30;
    setup.SynchAtRuntimeStart = 1;
    setup.WriteSynchSettings();
    const TRunTimeSetup read;
    EXPECT_EQ(read.SynchDays, 60u);
    EXPECT_EQ(read.SynchHour, 4u);
    EXPECT_EQ(read.SynchMinute, 30u);
    EXPECT_EQ(read.SynchAtRuntimeStart, 1u);
    EXPECT_EQ(read.SynchDate.wMonth, 3);
    EXPECT_EQ(read.SynchDate.wDay, 11);
}

TEST_F(RunTimeSetupTest, CopiesAreEqualAndOwnTheirObjects)
{
    TRunTimeSetup setup;
    setup.CustomCaption->Assign("Plant", 0);
    setup.DetachedColor.SetRGB(1, 2, 3);
    setup.SecurityOption = 1;
    const std::unique_ptr<TRunTimeSetup> copy(setup.Clone());
    EXPECT_TRUE(copy->IsEqual(setup));
    EXPECT_NE(copy->CustomCaption.get(), setup.CustomCaption.get());
    EXPECT_EQ(copy->SecurityOption, 1);

    // The stored synchronisation date and "Apply to all" count; the
    // Security page's state, which is not stored, does not.
    copy->SynchDate.wYear = 1999;
    EXPECT_FALSE(copy->IsEqual(setup));
    copy->CopyFrom(&setup);
    copy->SecurityOption = 0;
    EXPECT_FALSE(copy->IsEqual(setup));
    copy->CopyFrom(&setup);
    copy->SecurityPageState = 1;
    EXPECT_TRUE(copy->IsEqual(setup));
    copy->CopyFrom(&setup);
    copy->CustomCaption->Assign("Other", 0);
    EXPECT_FALSE(copy->IsEqual(setup));
}

// The global list becomes a copy of the list given, in the list the options
// already hold when they hold one; null takes it away.
TEST_F(RunTimeSetupTest, SetPermissionsCopiesTheListAndNullTakesItAway)
{
    for (const bool heldBefore : {false, true}) {
        TRunTimeSetup setup;
        if (heldBefore) {
            TPermissionList plain;
            setup.SetPermissions(&plain);
        }
        const TPermissionList* before = setup.GetPermissions();
        TPermissionList given;
        given.SetQuiet(0);
        ASSERT_EQ(given.AddAccount(CurrentUserName().c_str(), TPermissionList::AddedMask, 0, 0), 1);

        setup.SetPermissions(&given);
        const TPermissionList* global = setup.GetPermissions();
        ASSERT_NE(global, nullptr) << heldBefore;
        EXPECT_NE(global, &given);
        if (heldBefore) {
            EXPECT_EQ(global, before);
        }
        EXPECT_TRUE(*global == given) << heldBefore;
        EXPECT_TRUE(global->IsQuiet()) << "the options' list keeps its own quiet flag";

        // The copy is the options' own: emptying the given list leaves it.
        given = TPermissionList();
        EXPECT_EQ(PermissionKinds(*global), "DG") << heldBefore;

        setup.SetPermissions(nullptr);
        EXPECT_EQ(setup.GetPermissions(), nullptr);
    }
}

// When no list can be made, options without a global list stay without
// one (answered false, nothing thrown) and the rest of a copy is taken;
// options holding a list take the copy in it.
TEST_F(RunTimeSetupTest, NoGlobalListCanBeMade)
{
    TPermissionList denying;
    ASSERT_EQ(denying.AddAccount(CurrentUserName().c_str(), TPermissionList::AddedMask, 0, 0), 1);
    TRunTimeSetup source;
    source.SetPermissions(&denying);
    source.SecurityPageState = 3;
    TRunTimeSetup holding;
    TPermissionList plain;
    holding.SetPermissions(&plain);
    const TPermissionList* held = holding.GetPermissions();

    const FailingObjectSecurity failing;
    TRunTimeSetup bare;
    EXPECT_FALSE(bare.SetPermissions(&denying));
    EXPECT_EQ(bare.GetPermissions(), nullptr);
    EXPECT_TRUE(holding.SetPermissions(&denying));
    EXPECT_EQ(holding.GetPermissions(), held);
    EXPECT_EQ(PermissionKinds(*held), "DG");

    TRunTimeSetup copy;
    copy.CopyFrom(&source);
    EXPECT_EQ(copy.SecurityPageState, 3);
    EXPECT_EQ(copy.GetPermissions(), nullptr);
    EXPECT_TRUE(bare.SetPermissions(nullptr));
}

// Without a global list every request passes; with one, the configurator's
// check grants none.
TEST_F(RunTimeSetupTest, CheckPermissionPassesOnlyWithoutAGlobalList)
{
    TRunTimeSetup setup;
    for (const int request : {0, 1, 7})
        EXPECT_EQ(setup.CheckPermission(request), 1) << request;
    TPermissionList list;
    setup.SetPermissions(&list);
    for (const int request : {0, 1, 7})
        EXPECT_EQ(setup.CheckPermission(request), 0) << request;
    setup.SetPermissions(nullptr);
    EXPECT_EQ(setup.CheckPermission(1), 1);
}

std::wstring ReportOf(const TRunTimeSetup& setup)
{
    THugeBufferW report(0x10000, 0.1f);
    setup.Report(report, nullptr);
    return TextOf(report);
}

TEST_F(RunTimeSetupTest, ReportOfNewOptions)
{
    const std::wstring text = ReportOf(TRunTimeSetup());
    const std::wstring general = L"\tRuntime Options - General\r\n\t=========================\r\n"
                                 L"Use Default Window States     : No\r\n"
                                 L"\r\nDate Format                   : MM-DD-YYYY\r\n\r\n"
                                 L"Always Maximized              : No\r\n"
                                 L"Has System Menu               : Yes\r\n"
                                 L"Has Minimize Button           : Yes\r\n"
                                 L"Has Maximize Button           : Yes\r\n"
                                 L"Has Title Bar                 : Yes\r\n"
                                 L"Use Custom Caption            : No\r\n"
                                 L"Custom Caption                : \r\n"
                                 L"Use On-Screen Keyboard        : No\r\n"
                                 L"Include \"Insert Ascii\"        : No\r\n\r\n"
                                 L"Format data with commas       : Yes\r\n"
                                 L"Trend backward compatability  : No\r\n"
                                 L"Disable Exit Confirmation     : No\r\n"
                                 L"+1 for Discrete Integer Write : No\r\n\r\n"
                                 L"User legacy date file format  : Yes\r\n\r\n"
                                 L"Save Log Files as ASCII       : No\r\n\r\n"
                                 L"Play Sounds Simultaneously    : No\r\n\r\n"
                                 L"Allow multiple instances      : Yes\r\n\r\n";
    const std::wstring engines =
        L"\tRuntime Options - Control Engine\r\n\t================================\r\n"
        L"Last Known Value Color        : Red: 0, Green: 128, Blue: 0\r\n"
        L"Comm Failure Color            : Red: 255, Green: 0, Blue: 0\r\n"
        L"Enable Color Change           : Yes\r\n\r\n"
        L"Synchronize                   :\r\n"
        L"    Every                     : 7 days\r\n"
        L"    at                        : 12:00\r\n"
        L"Enable Auto Synchronization   : No\r\n"
        L"Synch at Runtime Startup      : No\r\n"
        L"Synchronize with              : \r\n\r\n"
        L"Allow Runtime Tooltips        : No\r\n\r\n"
        L"Only Show Hint Text           : No\r\n\r\n";
    const std::wstring security = L"\tRuntime Options - Security\r\n\t==========================\r\n"
                                  L"Prevent User Exit             : No\r\n"
                                  L"Hide Menu Bar                 : No\r\n\r\n"
                                  L"Global Operator Permissions   :\r\n"
                                  L"Disable Security Dialog       : No\r\n"
                                  L"Clear Send Dialog Input       : No\r\n\r\n"
                                  L"Prevent Event Log Disabling   : No\r\n"
                                  L"Start Event Log Enabled       : Yes\r\n"
                                  L"Start Event Log Hidden        : No\r\n\r\n"
                                  L"Allowed Users (Login)         :\r\n"
                                  L"Add / Modify User Password    : No\r\n\r\n"
                                  L"Enable Runtime Operator Log   : No\r\n";
    const std::wstring units = L"\r\n\tRuntime Options - IO Units\r\n\t==========================\r\n"
                               L"Read Directly From\r\n------------------\r\n\r\n"
                               L"Read via Controller\r\n-------------------\r\n\r\n";
    EXPECT_EQ(text, general + engines + security + units);
}

TEST_F(RunTimeSetupTest, ReportShowsTheCaptionAndThePasswordOnlyWhenSet)
{
    TRunTimeSetup setup;
    setup.UseCustomCaption = 1;
    setup.AddModifyUserPassword->Assign(L"pw", 0);
    setup.DateFormatMonthFirst = 0;
    const std::wstring text = ReportOf(setup);
    EXPECT_NE(text.find(L"Custom Caption                : Sample Custom String\r\n"),
              std::wstring::npos);
    EXPECT_NE(text.find(L"Add / Modify User Password    : Yes\r\n"), std::wstring::npos);
    EXPECT_NE(text.find(L"Date Format                   : DD-MM-YYYY\r\n"), std::wstring::npos);
}

TEST_F(RunTimeSetupTest, MultipleInstancesFollowTheMachineKey)
{
    EXPECT_TRUE(TRunTimeSetup::AllowsMultipleRuntimes());
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, TRunTimeSetup::MachineRuntimeKey, 0, nullptr, 0,
                              KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    EXPECT_FALSE(TRunTimeSetup::AllowsMultipleRuntimes());
    const std::wstring line = L"Allow multiple instances      : No\r\n";
    EXPECT_NE(ReportOf(TRunTimeSetup()).find(line), std::wstring::npos);
    for (const DWORD value : {DWORD{1}, DWORD{2}}) {
        ASSERT_EQ(RegSetValueExA(key, "AllowMultiple", 0, REG_DWORD,
                                 reinterpret_cast<const BYTE*>(&value), sizeof value),
                  ERROR_SUCCESS);
        EXPECT_EQ(TRunTimeSetup::AllowsMultipleRuntimes(), value == 1);
    }
    RegCloseKey(key);
}

} // namespace
