/*
 * Creates a runtime login user or changes an existing one: name, password, four schedule rows,
 * inactivity time-out and password change interval. Without SetModifyUser, OK builds a user that
 * the caller collects with GetNewUser. SetupWindow fills the lists, sets defaults, lays the stored
 * user over them and last enables or disables the controls. Those enabled states are read back as
 * data: the checks and StoreSchedule use them to tell which rows count. CanClose runs all checks
 * first, then writes.
 */
#include "dialogs/security/AddLoginUserDialog.h"

#include "foundation/system/ApplicationName.h"
#include "foundation/text/StringResource.h"
#include "owl/Module.h"
#include "platform/XBalloonMsg/XBalloonMsg.h"
#include "resources/dialogs/security/AddLoginUserDialogIds.h"
#include "resources/foundation/StringIds.h"
#include "security/LoginUserGroupManager.h"
#include "security/LoginUserTimes.h"
#include "ui/InputChecks.h"

#include <algorithm>
#include <cwchar>
#include <optional>

namespace {

constexpr int AddLoginUserHelp = 171202;
// Controls of row n lie this far above those of row n - 1.
constexpr int AddLoginUserRowIdStep = IDC_ADDLOGINUSER_DAY2 - IDC_ADDLOGINUSER_DAY1;
// Edit limits with the terminator: five characters of a time, three digits
// of an option; a password edit takes 255 characters, all of them read.
constexpr int AddUserTimeLimit = 6;
constexpr int AddUserOptionLimit = 4;
constexpr int AddUserPasswordChars = 255;
// The name is read as up to 255 wide characters.
constexpr int AddUserNameChars = 256;
// A time is read as up to 15 characters.
constexpr int AddUserTimeTextChars = 16;
constexpr int AddUserOptionTextChars = 32;
// List 132 starts at Days.
constexpr int AddUserChangeUnitOffset = LoginTimeoutUnit::Days;
constexpr int AddUserMaxMonths = 12;

// The day list's entries are the day codes in order.
constexpr int AddUserDayCount = LoginDay::Never + 1;
// Positions in the AM/PM lists, which FillLists fills in this order.
constexpr int AddUserAm = 0;
constexpr int AddUserPm = 1;

// "Any time" and "Never" take no clock times, and a row set to either has its time controls
// disabled.
bool IsAddUserRealDay(int day) { return day != LoginDay::AnyTime && day != LoginDay::Never; }

// The count includes the terminator, so 16 reads up to 15 characters. The buffer is then cut to
// the length returned, which is 0 for an empty control or a failed read.
std::string AddUserNarrowText(HWND control, int maxChars)
{
    std::string text(std::size_t(maxChars), '\0');
    text.resize(std::size_t(std::max(GetWindowTextA(control, text.data(), maxChars), 0)));
    return text;
}

std::wstring AddUserWideText(HWND control, int maxChars)
{
    std::wstring text(std::size_t(maxChars), L'\0');
    text.resize(std::size_t(std::max(GetWindowTextW(control, text.data(), maxChars), 0)));
    return text;
}

// SecureZeroMemory is used because the compiler may drop a plain fill of memory that is not read
// again. The wipe must come before clear(), which sets the size it relies on to 0.
void WipeAddUserText(std::wstring& text)
{
    SecureZeroMemory(text.data(), text.size() * sizeof(wchar_t));
    text.clear();
}

const wchar_t* AddUserTextOf(const TVantikStringW& text)
{
    return text.GetText() != nullptr ? text.GetText() : L"";
}

// The last id is included. The ids must run without gaps in the order of the codes, because list
// positions are later turned straight into day and unit codes.
void AddUserListStrings(owl::TComboBox& list, int firstId, int lastId)
{
    for (int id = firstId; id <= lastId; ++id)
        list.AddString(TStringResource(id).GetText());
}

// The number an option field starts with; 0 when it starts with none.
int AddUserOptionValue(const owl::TEdit& field)
{
    return LeadingInteger(AddUserNarrowText(field.GetHandle(), AddUserOptionTextChars).c_str())
        .value_or(0);
}

void ShowAddUserValue(owl::TEdit& field, int value)
{
    field.SetText(std::to_string(value).c_str());
}

} // namespace

// The controls of one schedule row; rows 2 to 4 have a check box that
// switches them on.
struct DlgAddLogInUser::TScheduleRow {
    // The control ids of a row are fixed around its day list: the check box is one below it, then
    // From, its AM/PM list, To and its AM/PM list follow at 1 to 4 above. The first row has no
    // check box. The resource ids must keep this layout and an even step between rows.
    TScheduleRow(owl::TWindow* dialog, std::size_t row)
        : DayId(IDC_ADDLOGINUSER_DAY1 + int(row) * AddLoginUserRowIdStep),
          Switch(row > 0 ? std::make_unique<owl::TCheckBox>(dialog, DayId - 1) : nullptr),
          Day(dialog, DayId), From(dialog, DayId + 1, AddUserTimeLimit, 0, nullptr),
          FromHalf(dialog, DayId + 2), To(dialog, DayId + 3, AddUserTimeLimit, 0, nullptr),
          ToHalf(dialog, DayId + 4)
    {
        // The filter only limits which characters can be typed; "9:99:" gets past it, and
        // ReadRowTimes decides whether the text is a time.
        From.SetValidator(std::make_unique<owl::TFilterValidator>("0-9:"));
        To.SetValidator(std::make_unique<owl::TFilterValidator>("0-9:"));
    }

    void EnableTimes(bool enable) const
    {
        for (HWND control :
             {From.GetHandle(), FromHalf.GetHandle(), To.GetHandle(), ToHalf.GetHandle()})
            EnableWindow(control, enable);
    }

    // Must stay the first member: members are initialised in the order of declaration, and the ids
    // of the controls below are computed from it.
    const int DayId;
    // Null in row 0, so code that uses it starts at row 1 or tests it first.
    std::unique_ptr<owl::TCheckBox> Switch;
    owl::TComboBox Day;
    TDlgEditAscii From;
    owl::TComboBox FromHalf;
    TDlgEditAscii To;
    owl::TComboBox ToHalf;
};

// One row's times on the 24-hour clock. CheckSchedule fills them and StoreSchedule writes them, so
// that parsing is over before the user is touched.
struct DlgAddLogInUser::TRowTimes {
    TLoginClockTime From;
    TLoginClockTime To;
};

// clang-format off
DEFINE_RESPONSE_TABLE1(DlgAddLogInUser, TMMIDialog)
    EV_CHILD_NOTIFY_AND_ID(IDC_ADDLOGINUSER_DAY1, CBN_SELENDOK, EvDayChosen),
    EV_CHILD_NOTIFY_AND_ID(IDC_ADDLOGINUSER_DAY2, CBN_SELENDOK, EvDayChosen),
    EV_CHILD_NOTIFY_AND_ID(IDC_ADDLOGINUSER_DAY3, CBN_SELENDOK, EvDayChosen),
    EV_CHILD_NOTIFY_AND_ID(IDC_ADDLOGINUSER_DAY4, CBN_SELENDOK, EvDayChosen),
    EV_COMMAND_AND_ID(IDX_ADDLOGINUSER_ROW2, EvRowSwitched),
    EV_COMMAND_AND_ID(IDX_ADDLOGINUSER_ROW3, EvRowSwitched),
    EV_COMMAND_AND_ID(IDX_ADDLOGINUSER_ROW4, EvRowSwitched),
END_RESPONSE_TABLE;
// clang-format on

DlgAddLogInUser::DlgAddLogInUser(owl::TWindow* parent,
                                 const std::vector<TVantikStringW>& existingNames)
    : TMMIDialog(parent, IDD_ADDLOGINUSER), ExistingNames(existingNames),
      Name(this, IDE_ADDLOGINUSER_NAME), Password(this, IDE_ADDLOGINUSER_PASSWORD),
      Verification(this, IDE_ADDLOGINUSER_VERIFY), Rows{std::make_unique<TScheduleRow>(this, 0),
                                                        std::make_unique<TScheduleRow>(this, 1),
                                                        std::make_unique<TScheduleRow>(this, 2),
                                                        std::make_unique<TScheduleRow>(this, 3)},
      Inactivity(this, IDE_ADDLOGINUSER_INACTIVITY, AddUserOptionLimit, 0, nullptr),
      InactivityUnit(this, IDC_ADDLOGINUSER_INACTIVITY_UNIT),
      PasswordChange(this, IDE_ADDLOGINUSER_PASSWORD_CHANGE, AddUserOptionLimit, 0, nullptr),
      PasswordChangeUnit(this, IDC_ADDLOGINUSER_PASSWORD_CHANGE_UNIT)
{
    Inactivity.SetValidator(std::make_unique<owl::TFilterValidator>("0-9"));
    PasswordChange.SetValidator(std::make_unique<owl::TFilterValidator>("0-9"));
}

DlgAddLogInUser::~DlgAddLogInUser() = default;

// The user stays the caller's and must outlive the dialog, as CanClose writes into it. Call this
// before the window is set up, since SetupWindow reads the pointer to fill the controls.
void DlgAddLogInUser::SetModifyUser(TLoginUser* user)
{
    EditedUser = user;
    SetCaption("Modify Runtime User");
}

// Hands ownership to the caller. The result is null before a successful OK, in modify mode and on
// a second call.
std::unique_ptr<TLoginUser> DlgAddLogInUser::GetNewUser() { return std::move(NewUser); }

int DlgAddLogInUser::GetHelpContextId(int) const { return AddLoginUserHelp; }

void DlgAddLogInUser::SetupWindow()
{
    TMMIDialog::SetupWindow();
    Password.LimitText(AddUserPasswordChars);
    Verification.LimitText(AddUserPasswordChars);
    FillLists();
    // The defaults come after FillLists, since an entry can be selected only once it is in the
    // list, and before ShowUser, which skips unused rows and so leaves them on these defaults.
    for (const auto& row : Rows) {
        row->Day.SetSelIndex(LoginDay::AnyTime);
        row->FromHalf.SetSelIndex(AddUserAm);
        row->ToHalf.SetSelIndex(AddUserAm);
    }
    InactivityUnit.SetSelIndex(LoginTimeoutUnit::Hours);
    PasswordChangeUnit.SetSelIndex(LoginTimeoutUnit::Months - AddUserChangeUnitOffset);
    ShowAddUserValue(Inactivity, 0);
    ShowAddUserValue(PasswordChange, 0);
    if (EditedUser != nullptr)
        ShowUser(*EditedUser);
    // Runs after the stored values are shown, because the rules read the check boxes and day
    // lists. Row 0 has no check box, so only the second loop reaches it.
    for (std::size_t row = 1; row < Rows.size(); ++row)
        ApplyCheckBoxRule(row);
    for (std::size_t row = 0; row < Rows.size(); ++row)
        ApplyDayRule(row);
}

void DlgAddLogInUser::FillLists()
{
    for (const auto& row : Rows) {
        AddUserListStrings(row->Day, IDS_ADDLOGINUSER_SUNDAY, IDS_ADDLOGINUSER_NEVER);
        AddUserListStrings(row->FromHalf, IDS_ADDLOGINUSER_AM, IDS_ADDLOGINUSER_PM);
        AddUserListStrings(row->ToHalf, IDS_ADDLOGINUSER_AM, IDS_ADDLOGINUSER_PM);
    }
    AddUserListStrings(InactivityUnit, IDS_ADDLOGINUSER_MINUTES, IDS_ADDLOGINUSER_WEEKS);
    AddUserListStrings(PasswordChangeUnit, IDS_ADDLOGINUSER_DAYS, IDS_ADDLOGINUSER_MONTHS);
}

// The password edits stay empty: every OK in modify mode sets the password
// anew.
void DlgAddLogInUser::ShowUser(const TLoginUser& user)
{
    SetWindowTextW(Name.GetHandle(), user.GetNameText());
    for (std::size_t row = 0; row < Rows.size(); ++row) {
        const TLoginScheduleRow& stored = user.Schedule()[row];
        // An unused row keeps its defaults and an unchecked box, whatever day and times are still
        // stored in it.
        if (stored.InUse == 0)
            continue;
        ShowRow(*Rows[row], stored);
        if (Rows[row]->Switch)
            Rows[row]->Switch->Check();
    }
    ShowOptions(user);
}

// A day code outside the list leaves the row on "Any time".
void DlgAddLogInUser::ShowRow(TScheduleRow& row, const TLoginScheduleRow& stored)
{
    if (stored.Day >= 0 && stored.Day < AddUserDayCount)
        row.Day.SetSelIndex(stored.Day);
    // Stored times are on the 24-hour clock and the controls on the 12-hour one: 13:30 is shown as
    // half past one with PM selected.
    const TLoginTwelveHourTime from = TwelveHourTime(LoginClockTimeOf(stored.From));
    const TLoginTwelveHourTime to = TwelveHourTime(LoginClockTimeOf(stored.To));
    row.From.SetText(FormatTimeText(from.Time).c_str());
    row.FromHalf.SetSelIndex(from.Pm ? AddUserPm : AddUserAm);
    row.To.SetText(FormatTimeText(to.Time).c_str());
    row.ToHalf.SetSelIndex(to.Pm ? AddUserPm : AddUserAm);
}

// A unit the list lacks leaves it without a selection, and OK then keeps the
// option as stored. A password change that is not required (a value of 0 or
// less) keeps the list on Months.
void DlgAddLogInUser::ShowOptions(const TLoginUser& user)
{
    const TLoginTimeout& inactivity = user.InactivityTimeout();
    ShowAddUserValue(Inactivity, inactivity.Value);
    const bool listed =
        inactivity.Unit >= LoginTimeoutUnit::Minutes && inactivity.Unit <= LoginTimeoutUnit::Weeks;
    // This list starts at Minutes and the unit's code serves directly as the position, unlike the
    // password change list, which needs the offset.
    InactivityUnit.SetSelIndex(listed ? inactivity.Unit : -1);

    const TLoginTimeout& change = user.PasswordChangeInterval();
    ShowAddUserValue(PasswordChange, change.Value);
    if (change.Unit >= LoginTimeoutUnit::Days && change.Unit <= LoginTimeoutUnit::Months)
        PasswordChangeUnit.SetSelIndex(change.Unit - AddUserChangeUnitOffset);
    else if (change.Value > 0)
        PasswordChangeUnit.SetSelIndex(-1);
}

// A real day enables the row's own times and the check box of the row after it. A disabled box
// keeps its check mark, which is why IsRowSwitchedOn asks for both.
void DlgAddLogInUser::ApplyDayRule(std::size_t row)
{
    const bool real = IsAddUserRealDay(DayOf(row));
    Rows[row]->EnableTimes(real);
    if (row + 1 < Rows.size())
        EnableWindow(Rows[row + 1]->Switch->GetHandle(), real);
}

// Only for rows 1 and up, as row 0 has no check box. An unchecked box disables the day list, and
// that is how TakesTimes and StoreSchedule recognise a row switched off.
void DlgAddLogInUser::ApplyCheckBoxRule(std::size_t row)
{
    EnableWindow(Rows[row]->Day.GetHandle(), Rows[row]->Switch->IsChecked());
    ApplyDayRule(row);
}

void DlgAddLogInUser::EvDayChosen(UINT id)
{
    // Turns a day list's id back into its row: IDC_ADDLOGINUSER_DAY1 plus two steps gives row 2.
    ApplyDayRule(std::size_t((int(id) - IDC_ADDLOGINUSER_DAY1) / AddLoginUserRowIdStep));
}

void DlgAddLogInUser::EvRowSwitched(UINT id)
{
    // A check box's id is one below its row's day list, so 1 is added before dividing. Without it
    // the division would give the row before.
    ApplyCheckBoxRule(std::size_t((int(id) + 1 - IDC_ADDLOGINUSER_DAY1) / AddLoginUserRowIdStep));
}

int DlgAddLogInUser::DayOf(std::size_t row) const { return Rows[row]->Day.GetSelIndex(); }

bool DlgAddLogInUser::IsRowSwitchedOn(std::size_t row) const
{
    const owl::TCheckBox& box = *Rows[row]->Switch;
    return IsWindowEnabled(box.GetHandle()) && box.IsChecked();
}

// Tests the day list and not the check box, so it also holds for row 0, whose day list is never
// disabled here.
bool DlgAddLogInUser::TakesTimes(std::size_t row) const
{
    return IsWindowEnabled(Rows[row]->Day.GetHandle()) && IsAddUserRealDay(DayOf(row));
}

// Every check runs before anything is written, the times included, so a
// refusal leaves the user as it was.
bool DlgAddLogInUser::CanClose()
{
    std::array<TRowTimes, TLoginUser::ScheduleRowCount> times{};
    std::wstring password;
    // The checks stop at the first refusal, so the user sees one message at a time.
    // CheckPasswordChange may still refuse after the password was read, which is why the wipe
    // below runs on both outcomes.
    const bool passed = TMMIDialog::CanClose() && CheckName() && CheckSchedule(times)
        && CheckPasswords(password) && CheckPasswordChange();
    if (passed) {
        TLoginUser* user = EditedUser;
        if (user == nullptr) {
            NewUser = std::make_unique<TLoginUser>();
            // Without a group manager the new user keeps the id it was constructed with.
            if (TLoginUserGroupManager* groups = GetLoginUserGroupManager())
                NewUser->SetId(groups->NextUserId());
            user = NewUser.get();
        }
        user->SetName(NameText().c_str());
        user->SetPassword(password.c_str());
        user->SetScrambleMask(GetTickCount());
        StoreSchedule(*user, times);
        StorePasswordChange(*user);
        StoreInactivity(*user);
    }
    WipeAddUserText(password);
    return passed;
}

// A name must differ from the others, letter case aside. In modify mode the
// edited user's own entry in the list is not an other, and an unchanged name
// passes even where users already share it.
bool DlgAddLogInUser::CheckName()
{
    const std::wstring name = NameText();
    if (name.empty())
        return Refuse(Name.GetHandle(), ApplicationName(), "Name Required.");
    // Null when a user is being added; then every existing name counts as another user's.
    const wchar_t* own = EditedUser != nullptr ? EditedUser->GetNameText() : nullptr;
    if (own != nullptr && name == own)
        return true;
    bool ownSkipped = own == nullptr;
    for (const TVantikStringW& existing : ExistingNames) {
        const wchar_t* text = AddUserTextOf(existing);
        // The own entry is found by exact spelling and skipped once. Changing "Ann" to "ANN"
        // passes when "Ann" is listed once; listed twice, the second "Ann" is another user's and
        // the new name is refused.
        if (!ownSkipped && std::wcscmp(text, own) == 0) {
            ownSkipped = true;
            continue;
        }
        if (SameLoginUserName(text, name.c_str()))
            return Refuse(Name.GetHandle(),
                          TStringResource(IDS_ADDLOGINUSER_DUPLICATE_TITLE).GetText(),
                          TStringResource(IDS_ADDLOGINUSER_DUPLICATE_NAME).GetText());
    }
    return true;
}

// Looks at days first, then at empty time fields, and parses only when every needed field is
// filled. Rows that take no times keep the zeros from CanClose, and StoreSchedule does not write
// those.
bool DlgAddLogInUser::CheckSchedule(std::array<TRowTimes, TLoginUser::ScheduleRowCount>& times)
{
    // With a real day in the first row, each further row switched on needs a real day too; "Any
    // time" or "Never" is refused there.
    if (IsAddUserRealDay(DayOf(0))) {
        for (std::size_t row = 1; row < Rows.size(); ++row)
            if (IsRowSwitchedOn(row) && !IsAddUserRealDay(DayOf(row)))
                return Refuse(Rows[row]->Day.GetHandle(), ApplicationName(),
                              TStringResource(IDS_ADDLOGINUSER_ROW_DAY_REFUSED).GetText());
        if (!CheckTimesFilled(*Rows[0]))
            return false;
    }
    for (std::size_t row = 1; row < Rows.size(); ++row)
        if (IsRowSwitchedOn(row) && IsAddUserRealDay(DayOf(row)) && !CheckTimesFilled(*Rows[row]))
            return false;
    for (std::size_t row = 0; row < Rows.size(); ++row)
        if (TakesTimes(row) && !ReadRowTimes(row, times[row]))
            return false;
    return true;
}

// Tests only that both fields hold some text; their format is left to ReadRowTimes.
bool DlgAddLogInUser::CheckTimesFilled(const TScheduleRow& row)
{
    for (const TDlgEditAscii* field : {&row.From, &row.To})
        if (GetWindowTextLengthA(field->GetHandle()) == 0)
            return Refuse(field->GetHandle(),
                          TStringResource(IDS_ADDLOGINUSER_INVALID_ENTRY).GetText(),
                          TStringResource(IDS_INTEGER_REQUIRED).GetText());
    return true;
}

bool DlgAddLogInUser::ReadRowTimes(std::size_t row, TRowTimes& times)
{
    const TScheduleRow& controls = *Rows[row];
    // Reads one field with its AM/PM list. The calls below are joined by &&, so a bad From is
    // reported and To is not looked at.
    const auto read = [this](const TDlgEditAscii& field, const owl::TComboBox& half,
                             TLoginClockTime& time) {
        const std::optional<TLoginClockTime> typed =
            ParseTimeText(AddUserNarrowText(field.GetHandle(), AddUserTimeTextChars).c_str());
        if (!typed)
            return Refuse(field.GetHandle(), ApplicationName(), "Invalid Time format");
        // Brings the typed time to the 24-hour clock: 1:30 with PM selected becomes 13:30.
        time = TwentyFourHourTime({*typed, half.GetSelIndex() == AddUserPm});
        return true;
    };
    return read(controls.From, controls.FromHalf, times.From)
        && read(controls.To, controls.ToHalf, times.To);
}

// The two entries are compared whole; after either refusal the first gets
// the focus. Only a password that passes leaves this function, and the
// verification is wiped in any case.
bool DlgAddLogInUser::CheckPasswords(std::wstring& password)
{
    // The extra character is room for the terminator; without it a password of the full 255
    // characters would lose its last one.
    std::wstring entry = AddUserWideText(Password.GetHandle(), AddUserPasswordChars + 1);
    std::wstring verification = AddUserWideText(Verification.GetHandle(), AddUserPasswordChars + 1);
    bool passed = true;
    if (entry.empty())
        passed = Refuse(Password.GetHandle(), ApplicationName(), "Password Required.");
    else if (entry != verification)
        passed = Refuse(Verification.GetHandle(), ApplicationName(),
                        TStringResource(IDS_ADDLOGINUSER_PASSWORDS_DIFFER).GetText());
    WipeAddUserText(verification);
    // Refuse has put the focus on the control it points at, so it is moved here, after the message
    // is shown.
    if (!passed) {
        ::SetFocus(Password.GetHandle());
        WipeAddUserText(entry);
        return false;
    }
    password = std::move(entry);
    return true;
}

bool DlgAddLogInUser::CheckPasswordChange()
{
    const int value = AddUserOptionValue(PasswordChange);
    const TStringResource title(IDS_ADDLOGINUSER_INVALID_ENTRY);
    // A value of 0 passes and stands for no required change; an empty field reads as 0 as well.
    if (value < 0)
        return Refuse(PasswordChange.GetHandle(), title.GetText(),
                      TStringResource(IDS_ADDLOGINUSER_ABOVE_ZERO).GetText());
    const int months = LoginTimeoutUnit::Months - AddUserChangeUnitOffset;
    // The upper limit holds only while Months is selected: 13 months is refused, 13 days passes.
    if (value > AddUserMaxMonths && PasswordChangeUnit.GetSelIndex() == months)
        return Refuse(PasswordChange.GetHandle(), title.GetText(), "Must be <= 12");
    return true;
}

// Row 1 on "Any time" (or any row there) no longer applies; a row switched
// off no longer applies either, so that clearing its box removes it; "Never"
// applies without times.
void DlgAddLogInUser::StoreSchedule(
    TLoginUser& user, const std::array<TRowTimes, TLoginUser::ScheduleRowCount>& times) const
{
    for (std::size_t row = 0; row < Rows.size(); ++row) {
        TLoginScheduleRow& stored = user.Schedule()[row];
        // A disabled day list means the row is switched off. Only the in-use mark is cleared; the
        // stored day and times stay. Row 0 is never disabled here, so it is taken out of use by
        // "Any time".
        if (!IsWindowEnabled(Rows[row]->Day.GetHandle())) {
            stored.InUse = 0;
            continue;
        }
        stored.Day = DayOf(row);
        stored.InUse = stored.Day == LoginDay::AnyTime ? 0 : 1;
        // A row on "Never" leaves here marked as in use, with its earlier times unchanged.
        if (!TakesTimes(row))
            continue;
        stored.From = LoginTimeOfDay(times[row].From);
        stored.To = LoginTimeOfDay(times[row].To);
    }
}

// No unit chosen (a stored unit the list lacks): the interval, its unit and
// the due date stay as stored.
void DlgAddLogInUser::StorePasswordChange(TLoginUser& user) const
{
    const int index = PasswordChangeUnit.GetSelIndex();
    if (index < 0)
        return;
    TLoginTimeout& interval = user.PasswordChangeInterval();
    // The list starts at Days, so position 0 becomes the code of Days. The interval is a
    // reference, so this already changes the user.
    interval = {AddUserOptionValue(PasswordChange), index + AddUserChangeUnitOffset};
    // An interval that yields no due date is stored with the unit None. Its value is kept, and the
    // due date stored earlier is not touched.
    if (const std::optional<std::uint32_t> due = PasswordChangeDueDate(LoginToday(), interval))
        user.SetPasswordDueDate(*due);
    else
        interval.Unit = LoginTimeoutUnit::None;
}

// No unit chosen: the time-out and its seconds stay as stored.
void DlgAddLogInUser::StoreInactivity(TLoginUser& user) const
{
    const int index = InactivityUnit.GetSelIndex();
    if (index < 0)
        return;
    TLoginTimeout& timeout = user.InactivityTimeout();
    timeout = {AddUserOptionValue(Inactivity), index};
    // The seconds are kept beside the value and unit and must be set with them; a time-out that
    // yields no seconds is stored as 0.
    user.SetInactivitySeconds(InactivityTimeoutSeconds(timeout).value_or(0));
}

// Shows the message in a balloon at the control and moves the focus there. The result is always
// false, so a check can return it directly as its own refusal.
bool DlgAddLogInUser::Refuse(HWND control, const char* title, const char* text) const
{
    CXBalloonMsg::Show(title, text, control, Handle, owl::TModule::Program(), TTI_ERROR, true, 0,
                       nullptr, CXBalloonMsg::TrackParent);
    ::SetFocus(control);
    return false;
}

std::wstring DlgAddLogInUser::NameText() const
{
    return AddUserWideText(Name.GetHandle(), AddUserNameChars);
}
