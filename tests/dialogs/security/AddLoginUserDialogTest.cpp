// The add or modify runtime user dialog, driven under the display: its lists
// and defaults, the rules that switch schedule rows on, every refusal of OK
// (each leaves the dialog open and the user unwritten), the user written in
// add and in modify mode, names tested against the other users in both
// modes, and options whose stored units the lists lack kept through OK.

#include "dialogs/security/AddLoginUserDialog.h"

#include "foundation/system/ApplicationName.h"
#include "foundation/text/VantikStringW.h"
#include "resources/dialogs/security/AddLoginUserDialogIds.h"
#include "security/LoginUserGroupManager.h"
#include "security/LoginUserTimes.h"
#include "support/BalloonRecorder.h"
#include "support/DialogDriving.h"
#include "support/HtmlHelpRecorder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using testing_support::Click;
using testing_support::ComboEntries;
using testing_support::ComboSelection;
using testing_support::Press;
using testing_support::TextOf;
using testing_support::Type;

namespace {

// Julian day number the due dates of crafted users start from.
constexpr std::uint32_t AddUserCraftedDue = 2450000;

// A group manager made the project's for the case, so that new users take
// ids from it.
class AddUserGroups {
  public:
    AddUserGroups() : Previous(GetLoginUserGroupManager()) { SetLoginUserGroupManager(&Manager); }
    ~AddUserGroups() { SetLoginUserGroupManager(Previous); }
    AddUserGroups(const AddUserGroups&) = delete;
    AddUserGroups& operator=(const AddUserGroups&) = delete;

    TLoginUserGroupManager Manager;

  private:
    TLoginUserGroupManager* Previous;
};

std::vector<TVantikStringW> AddUserNames(const std::vector<const wchar_t*>& names)
{
    std::vector<TVantikStringW> list;
    for (const wchar_t* name : names)
        list.emplace_back(name);
    return list;
}

// The dialog open, modeless, on the names, in modify mode when given a user.
struct TAddUserOpen {
    explicit TAddUserOpen(std::vector<TVantikStringW> names, TLoginUser* edited = nullptr)
        : Names(std::move(names)), Dialog(nullptr, Names)
    {
        if (edited != nullptr)
            Dialog.SetModifyUser(edited);
        EXPECT_TRUE(Dialog.Create());
        Dialog.Show(SW_SHOW);
    }
    HWND Item(int id) const { return Dialog.GetDlgItem(id); }
    bool Enabled(int id) const { return IsWindowEnabled(Item(id)) != FALSE; }
    bool Checked(int id) const { return SendMessageA(Item(id), BM_GETCHECK, 0, 0) == BST_CHECKED; }
    void Set(int id, const std::string& text) const { SetWindowTextA(Item(id), text.c_str()); }
    void SetW(int id, const std::wstring& text) const { SetWindowTextW(Item(id), text.c_str()); }
    // Picks the entry as the user does: the list tells the end of the choice.
    void Pick(int id, const char* text) const
    {
        const LRESULT entry = SendMessageA(Item(id), CB_FINDSTRINGEXACT, WPARAM(-1), LPARAM(text));
        ASSERT_GE(entry, 0) << text;
        SendMessageA(Item(id), CB_SETCURSEL, WPARAM(entry), 0);
        SendMessageA(Dialog.GetHandle(), WM_COMMAND, MAKEWPARAM(id, CBN_SELENDOK),
                     LPARAM(Item(id)));
    }
    void Passwords(const std::wstring& entry, const std::wstring& verification) const
    {
        SetW(IDE_ADDLOGINUSER_PASSWORD, entry);
        SetW(IDE_ADDLOGINUSER_VERIFY, verification);
    }
    // A name and matching passwords: the least OK takes.
    void FillValid(const wchar_t* name = L"Carl") const
    {
        SetW(IDE_ADDLOGINUSER_NAME, name);
        Passwords(L"pw", L"pw");
    }
    // Row n (1 to 4) on the day from one time to another.
    void Row(int n, const char* day, const char* from, const char* fromHalf, const char* to,
             const char* toHalf) const
    {
        const int step = IDC_ADDLOGINUSER_DAY2 - IDC_ADDLOGINUSER_DAY1;
        const int dayId = IDC_ADDLOGINUSER_DAY1 + (n - 1) * step;
        if (n > 1 && !Checked(dayId - 1))
            Click(Item(dayId - 1));
        Pick(dayId, day);
        Set(dayId + 1, from);
        Pick(dayId + 2, fromHalf);
        Set(dayId + 3, to);
        Pick(dayId + 4, toHalf);
    }
    // Valid entries with row 1 on Monday, from A.M. to P.M.
    void FillMonday(const char* from = "9", const char* to = "5") const
    {
        FillValid();
        Row(1, "Monday", from, "A.M.", to, "P.M.");
    }
    bool Ok()
    {
        Press(Dialog, IDOK);
        return !Dialog.IsWindow();
    }

    std::vector<TVantikStringW> Names;
    DlgAddLogInUser Dialog;
};

// A user with a value of its own in every field the dialog shows: row 1
// Monday 12:30 A.M. to 1:05 P.M., row 2 Weekends 9:00 A.M. to 5:00 P.M.,
// rows 3 and 4 not in use.
TLoginUser AddUserCrafted(const wchar_t* name)
{
    TLoginUser user;
    user.SetName(name);
    user.SetId(7);
    user.SetPassword(L"old");
    user.Schedule()[0] = {1, 1, LoginTimeOfDay({0, 30}), LoginTimeOfDay({13, 5})};
    user.Schedule()[1] = {1, LoginDay::Weekends, LoginTimeOfDay({9, 0}), LoginTimeOfDay({17, 0})};
    user.InactivityTimeout() = {15, LoginTimeoutUnit::Minutes};
    user.SetInactivitySeconds(900);
    user.PasswordChangeInterval() = {2, LoginTimeoutUnit::Weeks};
    user.SetPasswordDueDate(AddUserCraftedDue);
    return user;
}

const int AddUserDayIds[] = {IDC_ADDLOGINUSER_DAY1, IDC_ADDLOGINUSER_DAY2, IDC_ADDLOGINUSER_DAY3,
                             IDC_ADDLOGINUSER_DAY4};
const int AddUserBoxIds[] = {IDX_ADDLOGINUSER_ROW2, IDX_ADDLOGINUSER_ROW3, IDX_ADDLOGINUSER_ROW4};

// Whether the four time controls of row n (1 to 4) are enabled, all alike.
bool AddUserTimesEnabled(const TAddUserOpen& open, int n)
{
    const int day = AddUserDayIds[n - 1];
    const bool first = open.Enabled(day + 1);
    for (int id = day + 2; id <= day + 4; ++id)
        EXPECT_EQ(open.Enabled(id), first) << id;
    return first;
}

} // namespace

// Add mode: the lists in order, every default, the edits' limits and key
// filters, and help at the dialog's topic.
TEST(AddLoginUserDialog, SetsUpTheListsAndDefaults)
{
    TAddUserOpen open(AddUserNames({L"Ann"}));
    EXPECT_EQ(TextOf(open.Dialog.GetHandle()), "Add Runtime User");
    const std::vector<std::string> days = {"Sunday",   "Monday",   "Tuesday",  "Wednesday",
                                           "Thursday", "Friday",   "Saturday", "Weekdays",
                                           "Weekends", "Any time", "Never"};
    for (const int day : AddUserDayIds) {
        EXPECT_EQ(ComboEntries(open.Item(day)), days);
        EXPECT_EQ(ComboSelection(open.Item(day)), "Any time");
        for (const int half : {day + 2, day + 4}) {
            EXPECT_EQ(ComboEntries(open.Item(half)), (std::vector<std::string>{"A.M.", "P.M."}));
            EXPECT_EQ(ComboSelection(open.Item(half)), "A.M.");
        }
        for (const int time : {day + 1, day + 3})
            EXPECT_EQ(SendMessageA(open.Item(time), EM_GETLIMITTEXT, 0, 0), 5);
    }
    EXPECT_EQ(ComboEntries(open.Item(IDC_ADDLOGINUSER_INACTIVITY_UNIT)),
              (std::vector<std::string>{"Minutes", "Hours", "Days", "Weeks"}));
    EXPECT_EQ(ComboSelection(open.Item(IDC_ADDLOGINUSER_INACTIVITY_UNIT)), "Hours");
    EXPECT_EQ(ComboEntries(open.Item(IDC_ADDLOGINUSER_PASSWORD_CHANGE_UNIT)),
              (std::vector<std::string>{"Days", "Weeks", "Months"}));
    EXPECT_EQ(ComboSelection(open.Item(IDC_ADDLOGINUSER_PASSWORD_CHANGE_UNIT)), "Months");
    for (const int option : {IDE_ADDLOGINUSER_INACTIVITY, IDE_ADDLOGINUSER_PASSWORD_CHANGE}) {
        EXPECT_EQ(TextOf(open.Item(option)), "0");
        EXPECT_EQ(SendMessageA(open.Item(option), EM_GETLIMITTEXT, 0, 0), 3);
    }
    for (const int password : {IDE_ADDLOGINUSER_PASSWORD, IDE_ADDLOGINUSER_VERIFY})
        EXPECT_EQ(SendMessageA(open.Item(password), EM_GETLIMITTEXT, 0, 0), 255);
    for (const int box : AddUserBoxIds) {
        EXPECT_FALSE(open.Checked(box));
        EXPECT_FALSE(open.Enabled(box));
        EXPECT_FALSE(open.Enabled(box + 1));
    }
    for (int n = 1; n <= 4; ++n)
        EXPECT_FALSE(AddUserTimesEnabled(open, n)) << n;

    open.Set(IDE_ADDLOGINUSER_FROM1, "");
    Type(open.Item(IDE_ADDLOGINUSER_FROM1), "1a:3 0");
    EXPECT_EQ(TextOf(open.Item(IDE_ADDLOGINUSER_FROM1)), "1:30");
    open.Set(IDE_ADDLOGINUSER_INACTIVITY, "");
    Type(open.Item(IDE_ADDLOGINUSER_INACTIVITY), "1:5-");
    EXPECT_EQ(TextOf(open.Item(IDE_ADDLOGINUSER_INACTIVITY)), "15");

    HtmlHelpRecorder help;
    Press(open.Dialog, IDHELP);
    ASSERT_EQ(help.Calls().size(), 1u);
    EXPECT_EQ(help.Calls()[0].Data, DWORD_PTR(171202));
}

// A real day enables its row's times and the next row's box; a set box
// enables its row's day list, and the times then follow the day, not the box.
TEST(AddLoginUserDialog, RowsSwitchOnBelowARealDay)
{
    TAddUserOpen open(AddUserNames({}));
    open.Pick(IDC_ADDLOGINUSER_DAY1, "Monday");
    EXPECT_TRUE(AddUserTimesEnabled(open, 1));
    EXPECT_TRUE(open.Enabled(IDX_ADDLOGINUSER_ROW2));
    EXPECT_FALSE(open.Enabled(IDC_ADDLOGINUSER_DAY2));

    Click(open.Item(IDX_ADDLOGINUSER_ROW2));
    EXPECT_TRUE(open.Enabled(IDC_ADDLOGINUSER_DAY2));
    EXPECT_FALSE(AddUserTimesEnabled(open, 2));
    EXPECT_FALSE(open.Enabled(IDX_ADDLOGINUSER_ROW3));

    open.Pick(IDC_ADDLOGINUSER_DAY2, "Weekdays");
    EXPECT_TRUE(AddUserTimesEnabled(open, 2));
    EXPECT_TRUE(open.Enabled(IDX_ADDLOGINUSER_ROW3));

    Click(open.Item(IDX_ADDLOGINUSER_ROW2));
    EXPECT_FALSE(open.Enabled(IDC_ADDLOGINUSER_DAY2));
    EXPECT_TRUE(AddUserTimesEnabled(open, 2));

    open.Pick(IDC_ADDLOGINUSER_DAY1, "Never");
    EXPECT_FALSE(AddUserTimesEnabled(open, 1));
    EXPECT_FALSE(open.Enabled(IDX_ADDLOGINUSER_ROW2));
}

// Each refusal of OK: one error balloon at the control concerned, with its
// title and text, the focus on the control to correct, the dialog open and
// no user made.
TEST(AddLoginUserDialog, RefusesWithABalloonAndWritesNothing)
{
    const std::string app = ApplicationName();
    const std::string rowDay =
        "'Any Time' or 'Never' may not be used here. A scheduled time already exists.";
    const std::string differ = "The passwords are different. Please re-enter the passwords.";
    const std::string duplicate = "User name already exists.  Please use a different name.";
    const std::wstring forty(40, L'p');
    const struct {
        const char* Name;
        std::function<void(TAddUserOpen&)> Enter;
        int At;
        std::string Title;
        std::string Text;
        int Focus;
    } cases[] = {
        {"no name", [](TAddUserOpen& o) { o.FillValid(L""); }, IDE_ADDLOGINUSER_NAME, app,
         "Name Required.", IDE_ADDLOGINUSER_NAME},
        {"a name of another letter case", [](TAddUserOpen& o) { o.FillValid(L"aNN"); },
         IDE_ADDLOGINUSER_NAME, "Duplicate User Name", duplicate, IDE_ADDLOGINUSER_NAME},
        {"Any time below a real day",
         [](TAddUserOpen& o) {
             o.FillMonday();
             Click(o.Item(IDX_ADDLOGINUSER_ROW2));
         },
         IDC_ADDLOGINUSER_DAY2, app, rowDay, IDC_ADDLOGINUSER_DAY2},
        {"Never below a real day",
         [](TAddUserOpen& o) {
             o.FillMonday();
             o.Row(2, "Tuesday", "9", "A.M.", "5", "P.M.");
             o.Row(3, "Never", "", "A.M.", "", "A.M.");
         },
         IDC_ADDLOGINUSER_DAY3, app, rowDay, IDC_ADDLOGINUSER_DAY3},
        {"row 1 without its from time", [](TAddUserOpen& o) { o.FillMonday("", "5"); },
         IDE_ADDLOGINUSER_FROM1, "Invalid Entry", "Integer required", IDE_ADDLOGINUSER_FROM1},
        {"row 2 without its to time",
         [](TAddUserOpen& o) {
             o.FillMonday();
             o.Row(2, "Friday", "9", "A.M.", "", "P.M.");
         },
         IDE_ADDLOGINUSER_TO2, "Invalid Entry", "Integer required", IDE_ADDLOGINUSER_TO2},
        {"0:30", [](TAddUserOpen& o) { o.FillMonday("0:30", "5"); }, IDE_ADDLOGINUSER_FROM1, app,
         "Invalid Time format", IDE_ADDLOGINUSER_FROM1},
        {":30", [](TAddUserOpen& o) { o.FillMonday("9", ":30"); }, IDE_ADDLOGINUSER_TO1, app,
         "Invalid Time format", IDE_ADDLOGINUSER_TO1},
        {"25:99 in row 2, refused before anything is written",
         [](TAddUserOpen& o) {
             o.FillMonday();
             o.Row(2, "Sunday", "25:99", "A.M.", "5", "P.M.");
         },
         IDE_ADDLOGINUSER_FROM2, app, "Invalid Time format", IDE_ADDLOGINUSER_FROM2},
        {"12:60 in row 4",
         [](TAddUserOpen& o) {
             o.FillMonday();
             o.Row(2, "Sunday", "9", "A.M.", "5", "P.M.");
             o.Row(3, "Saturday", "9", "A.M.", "5", "P.M.");
             o.Row(4, "Weekends", "9", "A.M.", "12:60", "P.M.");
         },
         IDE_ADDLOGINUSER_TO4, app, "Invalid Time format", IDE_ADDLOGINUSER_TO4},
        {"no password",
         [](TAddUserOpen& o) {
             o.FillValid();
             o.Passwords(L"", L"");
         },
         IDE_ADDLOGINUSER_PASSWORD, app, "Password Required.", IDE_ADDLOGINUSER_PASSWORD},
        {"40 characters with another tail",
         [&forty](TAddUserOpen& o) {
             o.FillValid();
             o.Passwords(forty, forty.substr(0, 30) + std::wstring(10, L'q'));
         },
         IDE_ADDLOGINUSER_VERIFY, app, differ, IDE_ADDLOGINUSER_PASSWORD},
        {"13 Months",
         [](TAddUserOpen& o) {
             o.FillValid();
             o.Set(IDE_ADDLOGINUSER_PASSWORD_CHANGE, "13");
         },
         IDE_ADDLOGINUSER_PASSWORD_CHANGE, "Invalid Entry", "Must be <= 12",
         IDE_ADDLOGINUSER_PASSWORD_CHANGE},
    };
    AddUserGroups groups;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TAddUserOpen open(AddUserNames({L"Ann", L"Bob"}));
        c.Enter(open);
        BalloonRecorder balloons;
        EXPECT_FALSE(open.Ok());
        ASSERT_NO_FATAL_FAILURE(
            balloons.ExpectOnlyError(open.Item(c.At), c.Title.c_str(), c.Text.c_str()));
        EXPECT_EQ(GetFocus(), open.Item(c.Focus));
        EXPECT_EQ(open.Dialog.GetNewUser(), nullptr);
    }
    // No refused OK took an id.
    EXPECT_EQ(groups.Manager.NextUserId(), 1);
}

// A new user: the next id, the name, the hash of the whole password, the
// times on the 24-hour clock, and the options with their seconds and due
// date; nothing of the password but its hash.
TEST(AddLoginUserDialog, WritesANewUser)
{
    AddUserGroups groups;
    groups.Manager.NextUserId();
    const std::wstring forty = std::wstring(30, L'p') + std::wstring(10, L'q');
    TAddUserOpen open(AddUserNames({L"Ann"}));
    open.FillValid(L"Carl");
    open.Passwords(forty, forty);
    open.Row(1, "Monday", "12:30", "A.M.", "1:05", "P.M.");
    open.Row(2, "Weekends", "12:30", "P.M.", "7", "P.M.");
    open.Set(IDE_ADDLOGINUSER_INACTIVITY, "999");
    open.Pick(IDC_ADDLOGINUSER_INACTIVITY_UNIT, "Weeks");
    open.Set(IDE_ADDLOGINUSER_PASSWORD_CHANGE, "13");
    open.Pick(IDC_ADDLOGINUSER_PASSWORD_CHANGE_UNIT, "Weeks");
    BalloonRecorder balloons;
    ASSERT_TRUE(open.Ok());
    EXPECT_TRUE(balloons.Calls().empty());
    EXPECT_EQ(open.Dialog.GetReturnValue(), IDOK);

    const std::unique_ptr<TLoginUser> user = open.Dialog.GetNewUser();
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(open.Dialog.GetNewUser(), nullptr);
    EXPECT_EQ(user->GetId(), 2);
    EXPECT_STREQ(user->GetNameText(), L"Carl");
    EXPECT_EQ(user->GetPasswordHash(), TVantikStringW(forty.c_str()).Hash());
    const auto& rows = user->Schedule();
    EXPECT_EQ(rows[0].InUse, 1);
    EXPECT_EQ(rows[0].Day, 1);
    EXPECT_EQ(LoginClockTimeOf(rows[0].From), (TLoginClockTime{0, 30}));
    EXPECT_EQ(LoginClockTimeOf(rows[0].To), (TLoginClockTime{13, 5}));
    EXPECT_EQ(rows[1].InUse, 1);
    EXPECT_EQ(rows[1].Day, LoginDay::Weekends);
    EXPECT_EQ(LoginClockTimeOf(rows[1].From), (TLoginClockTime{12, 30}));
    EXPECT_EQ(LoginClockTimeOf(rows[1].To), (TLoginClockTime{19, 0}));
    EXPECT_EQ(rows[2].InUse, 0);
    EXPECT_EQ(rows[3].InUse, 0);
    EXPECT_EQ(user->InactivityTimeout(), (TLoginTimeout{999, LoginTimeoutUnit::Weeks}));
    EXPECT_EQ(user->GetInactivitySeconds(), 604195200);
    EXPECT_EQ(user->PasswordChangeInterval(), (TLoginTimeout{13, LoginTimeoutUnit::Weeks}));
    EXPECT_EQ(user->GetPasswordDueDate(), LoginToday() + 91);
    EXPECT_EQ(groups.Manager.NextUserId(), 3);
}

// Row 1 on "Any time" is not in use; on "Never" it is, with day 10 and no
// times read. 0 Hours is a time-out of 0 seconds; a password change of 0
// requires none and leaves the due date.
TEST(AddLoginUserDialog, WritesRowOneAnyTimeOrNeverAndZeroOptions)
{
    const struct {
        const char* Day;
        std::int32_t InUse;
        std::int32_t Stored;
    } cases[] = {{"Any time", 0, LoginDay::AnyTime}, {"Never", 1, LoginDay::Never}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Day);
        TAddUserOpen open(AddUserNames({}));
        open.FillValid();
        open.Pick(IDC_ADDLOGINUSER_DAY1, c.Day);
        ASSERT_TRUE(open.Ok());
        const std::unique_ptr<TLoginUser> user = open.Dialog.GetNewUser();
        ASSERT_NE(user, nullptr);
        EXPECT_EQ(user->Schedule()[0].InUse, c.InUse);
        EXPECT_EQ(user->Schedule()[0].Day, c.Stored);
        EXPECT_EQ(user->InactivityTimeout(), (TLoginTimeout{0, LoginTimeoutUnit::Hours}));
        EXPECT_EQ(user->GetInactivitySeconds(), 0);
        EXPECT_EQ(user->PasswordChangeInterval(), (TLoginTimeout{0, LoginTimeoutUnit::None}));
        EXPECT_EQ(user->GetPasswordDueDate(), LoginToday());
    }
}

// Modify mode shows the user (times on the 12-hour clock, rows in use
// switched on, the password edits empty) and writes the edit into it: a
// cleared box takes its row out of use, the password is new, the mask is
// renewed, the id stays.
TEST(AddLoginUserDialog, ShowsAndRewritesTheEditedUser)
{
    TLoginUser user = AddUserCrafted(L"Ann");
    TAddUserOpen open(AddUserNames({L"Ann", L"Bob"}), &user);
    EXPECT_EQ(TextOf(open.Dialog.GetHandle()), "Modify Runtime User");
    EXPECT_EQ(TextOf(open.Item(IDE_ADDLOGINUSER_NAME)), "Ann");
    EXPECT_EQ(TextOf(open.Item(IDE_ADDLOGINUSER_PASSWORD)), "");
    EXPECT_EQ(TextOf(open.Item(IDE_ADDLOGINUSER_VERIFY)), "");
    const struct {
        int Id;
        const char* Text;
    } shown[] = {
        {IDC_ADDLOGINUSER_DAY1, "Monday"},       {IDE_ADDLOGINUSER_FROM1, "12:30"},
        {IDC_ADDLOGINUSER_FROM_HALF1, "A.M."},   {IDE_ADDLOGINUSER_TO1, "01:05"},
        {IDC_ADDLOGINUSER_TO_HALF1, "P.M."},     {IDC_ADDLOGINUSER_DAY2, "Weekends"},
        {IDE_ADDLOGINUSER_FROM2, "09:00"},       {IDE_ADDLOGINUSER_TO2, "05:00"},
        {IDC_ADDLOGINUSER_TO_HALF2, "P.M."},     {IDC_ADDLOGINUSER_DAY3, "Any time"},
        {IDE_ADDLOGINUSER_INACTIVITY, "15"},     {IDC_ADDLOGINUSER_INACTIVITY_UNIT, "Minutes"},
        {IDE_ADDLOGINUSER_PASSWORD_CHANGE, "2"}, {IDC_ADDLOGINUSER_PASSWORD_CHANGE_UNIT, "Weeks"},
    };
    for (const auto& s : shown) {
        const bool list = s.Id == IDC_ADDLOGINUSER_DAY1 || s.Id == IDC_ADDLOGINUSER_DAY2
            || s.Id == IDC_ADDLOGINUSER_DAY3 || s.Id == IDC_ADDLOGINUSER_FROM_HALF1
            || s.Id == IDC_ADDLOGINUSER_TO_HALF1 || s.Id == IDC_ADDLOGINUSER_TO_HALF2
            || s.Id == IDC_ADDLOGINUSER_INACTIVITY_UNIT
            || s.Id == IDC_ADDLOGINUSER_PASSWORD_CHANGE_UNIT;
        EXPECT_EQ(list ? ComboSelection(open.Item(s.Id)) : TextOf(open.Item(s.Id)), s.Text) << s.Id;
    }
    EXPECT_TRUE(open.Checked(IDX_ADDLOGINUSER_ROW2));
    EXPECT_TRUE(open.Enabled(IDC_ADDLOGINUSER_DAY2));
    EXPECT_TRUE(AddUserTimesEnabled(open, 2));
    EXPECT_FALSE(open.Checked(IDX_ADDLOGINUSER_ROW3));
    EXPECT_TRUE(open.Enabled(IDX_ADDLOGINUSER_ROW3));

    open.Passwords(L"new", L"new");
    Click(open.Item(IDX_ADDLOGINUSER_ROW2));
    open.Set(IDE_ADDLOGINUSER_TO1, "2:45");
    ASSERT_TRUE(open.Ok());
    EXPECT_EQ(user.GetId(), 7);
    EXPECT_STREQ(user.GetNameText(), L"Ann");
    EXPECT_EQ(user.GetPasswordHash(), TVantikStringW(L"new").Hash());
    EXPECT_NE(user.GetScrambleMask(), 0U);
    EXPECT_EQ(user.Schedule()[0].InUse, 1);
    EXPECT_EQ(LoginClockTimeOf(user.Schedule()[0].From), (TLoginClockTime{0, 30}));
    EXPECT_EQ(LoginClockTimeOf(user.Schedule()[0].To), (TLoginClockTime{14, 45}));
    EXPECT_EQ(user.Schedule()[1].InUse, 0);
    EXPECT_EQ(user.GetInactivitySeconds(), 900);
    EXPECT_EQ(user.GetPasswordDueDate(), LoginToday() + 14);
}

// In modify mode a changed name is tested against the other users' names,
// letter case aside; the edited user's own entry does not count, and an
// unchanged name passes even where another user shares it.
TEST(AddLoginUserDialog, ModifyTestsAChangedNameAgainstTheOthers)
{
    const struct {
        std::vector<const wchar_t*> Names;
        const wchar_t* Typed;
        bool Taken;
    } cases[] = {
        {{L"Ann", L"Bob"}, L"Bob", true},          {{L"Ann", L"Bob"}, L"BOB", true},
        {{L"Ann", L"Bob"}, L"ANN", false},         {{L"Ann", L"Bob"}, L"Carl", false},
        {{L"Ann", L"Bob", L"Ann"}, L"Ann", false}, {{L"Ann", L"Bob", L"Ann"}, L"ann", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.Typed)));
        TLoginUser user = AddUserCrafted(L"Ann");
        TAddUserOpen open(AddUserNames(c.Names), &user);
        open.FillValid(c.Typed);
        BalloonRecorder balloons;
        EXPECT_EQ(open.Ok(), !c.Taken);
        EXPECT_STREQ(user.GetNameText(), c.Taken ? L"Ann" : c.Typed);
        if (c.Taken)
            balloons.ExpectOnlyError(open.Item(IDE_ADDLOGINUSER_NAME), "Duplicate User Name",
                                     "User name already exists.  Please use a different name.");
    }
}

// Units the lists lack show no selection, and OK keeps such an option as
// stored: value, unit, seconds and due date. A password change that is not
// required shows Months and stays not required.
TEST(AddLoginUserDialog, KeepsOptionsWhoseUnitsTheListsLack)
{
    struct Case {
        const char* Name;
        TLoginTimeout Inactivity;
        TLoginTimeout Change;
        const char* InactivityShown;
        const char* ChangeShown;
    };
    const Case cases[] = {
        {"units 5 and 1", {7, LoginTimeoutUnit::None}, {3, LoginTimeoutUnit::Hours}, "", ""},
        {"units 4 and 5", {2, LoginTimeoutUnit::Months}, {4, LoginTimeoutUnit::None}, "", ""},
        {"no change required",
         {1, LoginTimeoutUnit::Hours},
         {0, LoginTimeoutUnit::None},
         "Hours",
         "Months"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TLoginUser user = AddUserCrafted(L"Ann");
        user.InactivityTimeout() = c.Inactivity;
        user.SetInactivitySeconds(1234);
        user.PasswordChangeInterval() = c.Change;
        TAddUserOpen open(AddUserNames({L"Ann"}), &user);
        EXPECT_EQ(ComboSelection(open.Item(IDC_ADDLOGINUSER_INACTIVITY_UNIT)), c.InactivityShown);
        EXPECT_EQ(ComboSelection(open.Item(IDC_ADDLOGINUSER_PASSWORD_CHANGE_UNIT)), c.ChangeShown);
        open.Passwords(L"pw", L"pw");
        ASSERT_TRUE(open.Ok());
        EXPECT_EQ(user.PasswordChangeInterval(), c.Change);
        EXPECT_EQ(user.GetPasswordDueDate(), AddUserCraftedDue);
        const bool listed = *c.InactivityShown != '\0';
        EXPECT_EQ(user.InactivityTimeout(), c.Inactivity);
        EXPECT_EQ(user.GetInactivitySeconds(), listed ? 3600 : 1234);
    }
}

// Cancel writes nothing: the edited user stays as it was, and add mode makes
// no user.
TEST(AddLoginUserDialog, CancelWritesNothing)
{
    AddUserGroups groups;
    TLoginUser user = AddUserCrafted(L"Ann");
    const TLoginUser before = user;
    {
        TAddUserOpen open(AddUserNames({L"Ann"}), &user);
        open.FillValid(L"Zed");
        open.Pick(IDC_ADDLOGINUSER_DAY1, "Never");
        Press(open.Dialog, IDCANCEL);
        EXPECT_FALSE(open.Dialog.IsWindow());
        EXPECT_EQ(open.Dialog.GetReturnValue(), IDCANCEL);
    }
    EXPECT_TRUE(user.IsEqual(before));
    EXPECT_EQ(user.Schedule()[0].InUse, 1);

    TAddUserOpen open(AddUserNames({}));
    open.FillValid();
    Press(open.Dialog, IDCANCEL);
    EXPECT_EQ(open.Dialog.GetNewUser(), nullptr);
    EXPECT_EQ(groups.Manager.NextUserId(), 1);
}
