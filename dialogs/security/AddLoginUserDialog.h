#pragma once
// DlgAddLogInUser: creates a runtime user, or changes a copy of one: the
// name, the password typed twice, up to four rows of allowed log-in times,
// the inactivity time-out and the forced password-change interval. OK checks
// every entry before anything is written, and refuses with a balloon at the
// entry concerned. The typed password only makes the user's hash.

#include "foundation/text/VantikStringW.h"
#include "owl/CheckBox.h"
#include "owl/ComboBox.h"
#include "owl/Edit.h"
#include "security/LoginUser.h"
#include "ui/DlgEditAscii.h"
#include "ui/MMIDialog.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class DlgAddLogInUser : public TMMIDialog {
  public:
    // Add mode. The names of the caller's users stay the caller's; a new
    // name must differ from each of them, letter case aside.
    DlgAddLogInUser(owl::TWindow* parent, const std::vector<TVantikStringW>& existingNames);
    ~DlgAddLogInUser() override;

    // Modify mode on the caller's user, which OK writes into. Its own name
    // in the existing names is not counted against it: an unchanged name
    // passes, a changed one must differ from the other users' names.
    void SetModifyUser(TLoginUser* user);
    // After OK in add mode, the new user, which the caller takes; null
    // otherwise.
    std::unique_ptr<TLoginUser> GetNewUser();

    int GetHelpContextId(int controlId) const override;
    bool CanClose() override;
    const char* NameOf() const override { return "DlgAddLogInUser"; }

  protected:
    void SetupWindow() override;

  private:
    struct TScheduleRow;
    // A schedule row's times read during the checks, on the 24-hour clock.
    struct TRowTimes;

    void FillLists();
    void ShowUser(const TLoginUser& user);
    void ShowRow(TScheduleRow& row, const TLoginScheduleRow& stored);
    void ShowOptions(const TLoginUser& user);

    // Enables a row's time controls for a real day, and the next row's check
    // box with them.
    void ApplyDayRule(std::size_t row);
    // Enables a row's day list while its box is set, then its day rule.
    void ApplyCheckBoxRule(std::size_t row);
    void EvDayChosen(UINT id);
    void EvRowSwitched(UINT id);

    int DayOf(std::size_t row) const;
    // Whether the row's box is enabled and set (rows 2 to 4).
    bool IsRowSwitchedOn(std::size_t row) const;
    // Whether OK writes the row's times: its day list is enabled and its day
    // is a real one.
    bool TakesTimes(std::size_t row) const;

    bool CheckName();
    bool CheckSchedule(std::array<TRowTimes, TLoginUser::ScheduleRowCount>& times);
    bool CheckTimesFilled(const TScheduleRow& row);
    bool ReadRowTimes(std::size_t row, TRowTimes& times);
    bool CheckPasswords(std::wstring& password);
    bool CheckPasswordChange();

    void StoreSchedule(TLoginUser& user,
                       const std::array<TRowTimes, TLoginUser::ScheduleRowCount>& times) const;
    void StorePasswordChange(TLoginUser& user) const;
    void StoreInactivity(TLoginUser& user) const;

    // Shows the refusal at the control, gives it the focus and answers
    // false.
    bool Refuse(HWND control, const char* title, const char* text) const;
    std::wstring NameText() const;

    const std::vector<TVantikStringW>& ExistingNames;
    TLoginUser* EditedUser = nullptr;
    std::unique_ptr<TLoginUser> NewUser;

    owl::TEdit Name;
    owl::TEdit Password;
    owl::TEdit Verification;
    std::array<std::unique_ptr<TScheduleRow>, TLoginUser::ScheduleRowCount> Rows;
    TDlgEditAscii Inactivity;
    owl::TComboBox InactivityUnit;
    TDlgEditAscii PasswordChange;
    owl::TComboBox PasswordChangeUnit;

    DECLARE_RESPONSE_TABLE(DlgAddLogInUser);
};
