#pragma once
// A runtime user account: the name an operator logs in with at run time, the
// hash of the password, the weekly times at which a log-in is allowed, the
// inactivity time-out and the password-change interval. The project's runtime
// options own the users and stream them as object pointers; groups and
// permission lists refer to users by id.
//
// The password itself is never kept: setting one, or reading the scrambled
// password of an old record, keeps only its hash, which is also all that a
// record stores.

#include "owl/ObjStream.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TVantikStringW;

// Day codes of a schedule row.
namespace LoginDay {
inline constexpr std::int32_t Sunday = 0;
inline constexpr std::int32_t Saturday = 6;
inline constexpr std::int32_t Weekdays = 7;
inline constexpr std::int32_t Weekends = 8;
inline constexpr std::int32_t AnyTime = 9;
inline constexpr std::int32_t Never = 10;
} // namespace LoginDay

// Units of a time-out record.
namespace LoginTimeoutUnit {
inline constexpr std::int32_t Minutes = 0;
inline constexpr std::int32_t Hours = 1;
inline constexpr std::int32_t Days = 2;
inline constexpr std::int32_t Weeks = 3;
inline constexpr std::int32_t Months = 4;
inline constexpr std::int32_t None = 5;
} // namespace LoginTimeoutUnit

// Seconds since 1 January 1901 00:00 UTC, as schedule rows hold times.
std::uint32_t LoginClockNow();
// The Julian day number of today's local date, as due dates are held.
std::uint32_t LoginToday();

// A period of allowed log-ins. Only the hour and minute of the two times
// count.
struct TLoginScheduleRow {
    std::int32_t InUse = 0;
    std::int32_t Day = LoginDay::AnyTime;
    std::uint32_t From = LoginClockNow();
    std::uint32_t To = From;
};

struct TLoginTimeout {
    std::int32_t Value = 1;
    std::int32_t Unit = LoginTimeoutUnit::Hours;

    bool operator==(const TLoginTimeout&) const = default;
};

class TLoginUser : public owl::TStreamableBase {
  public:
    class Streamer : public owl::TStreamerFor<TLoginUser> {
      public:
        using TStreamerFor::TStreamerFor;
        void Read(owl::ipstream& is, owl::uint32 classVersion) const override;
        void Write(owl::opstream& os) const override;
    };

    // Row 0 is the main row, rows 1 to 3 the additional ones.
    static constexpr int ScheduleRowCount = 4;
    using TSchedule = std::array<TLoginScheduleRow, ScheduleRowCount>;

    // No name, id -1, hash -1, schedule rows any time from now to now, the
    // password change due today.
    TLoginUser();
    explicit TLoginUser(std::unique_ptr<TVantikStringW> name);
    // Id and hash 0, for the stream to fill.
    explicit TLoginUser(owl::streamable_init);
    // Copies every field, strings as copies of their own.
    TLoginUser(const TLoginUser& other);
    TLoginUser& operator=(const TLoginUser& other);
    TLoginUser(TLoginUser&&) noexcept = default;
    TLoginUser& operator=(TLoginUser&&) noexcept = default;
    ~TLoginUser() override;

    // Null when the user has none.
    const TVantikStringW* GetName() const { return Name.get(); }
    // The name as reports and lists show it; "" when there is none.
    const wchar_t* GetNameText() const;
    void SetName(const wchar_t* text);
    // Keeps the hash of the text (a null text counts as empty) and answers
    // it; the text is not kept.
    std::int32_t SetPassword(const wchar_t* text);
    std::int32_t GetPasswordHash() const { return PasswordHash; }

    std::int32_t GetId() const { return Id; }
    void SetId(std::int32_t id) { Id = id; }
    // Key of the old records' password scrambling; the user dialog gives
    // every stored user a new one.
    std::uint32_t GetScrambleMask() const { return ScrambleMask; }
    void SetScrambleMask(std::uint32_t mask) { ScrambleMask = mask; }
    // -1 for none.
    std::int32_t GetInactivitySeconds() const { return InactivitySeconds; }
    void SetInactivitySeconds(std::int32_t seconds) { InactivitySeconds = seconds; }
    // A Julian day number.
    std::uint32_t GetPasswordDueDate() const { return PasswordDueDate; }
    void SetPasswordDueDate(std::uint32_t day) { PasswordDueDate = day; }
    TLoginTimeout& InactivityTimeout() { return Inactivity; }
    const TLoginTimeout& InactivityTimeout() const { return Inactivity; }
    TLoginTimeout& PasswordChangeInterval() { return PasswordChange; }
    const TLoginTimeout& PasswordChangeInterval() const { return PasswordChange; }
    TSchedule& Schedule() { return Rows; }
    const TSchedule& Schedule() const { return Rows; }

    // A value and a text the user carries, copies, compares and streams
    // without reading them.
    std::int32_t GetExtraValue() const { return ExtraValue; }
    void SetExtraValue(std::int32_t value) { ExtraValue = value; }
    // Made empty when the user has none.
    TVantikStringW& GetExtraText();
    const TVantikStringW* FindExtraText() const { return ExtraText.get(); }

    // This user's runtime file, which the runtime program writes: read from
    // the folder of the project's external user file and then from that of
    // its copy while the runtime options keep the users in that file, else
    // from the project's folder. user becomes the user read, null when no
    // read succeeded; it stays as it was when the first folder is empty.
    void LoadUserRuntimeFile(std::unique_ptr<TLoginUser>& user) const;

    // Equal names, masks, schedules (whether a row is in use is not
    // compared), time-outs, due dates, ids, hashes and extras. Absent texts
    // equal only absent ones.
    bool IsEqual(const TLoginUser& other) const;

  private:
    std::unique_ptr<TVantikStringW> Name;
    std::uint32_t ScrambleMask = 0;
    std::int32_t InactivitySeconds = 0;
    std::int32_t Id = -1;
    std::int32_t PasswordHash = -1;
    std::int32_t ExtraValue = 0;
    std::unique_ptr<TVantikStringW> ExtraText;
    std::uint32_t PasswordDueDate = LoginToday();
    TLoginTimeout Inactivity;
    TLoginTimeout PasswordChange;
    TSchedule Rows = NewSchedule();

    // Rows of a new user: any time, from now to now.
    static TSchedule NewSchedule();
};

// The legacy scrambling of passwords in records before the hash, undone with
// the record's mask: every character but the last moves by a fixed amount,
// down where bit (position mod 32) of the mask is set, else up, wrapping at
// the character's width.
std::wstring UnscramblePassword(const std::wstring& scrambled, std::uint32_t mask);
std::string UnscramblePasswordA(const std::string& scrambled, std::uint32_t mask);

// Whether two user names are the same to the runtime, which logs users in
// by name, letter case aside.
bool SameLoginUserName(const wchar_t* a, const wchar_t* b);

// The runtime file of the user with the id in the folder:
// "<folder>\<id>.dklinh", the id as an unsigned number.
std::string UserRuntimeFileName(const char* folder, std::int32_t id);
// The folders that hold the users' runtime files: while the runtime options
// keep the users in an external file, the folders of that file and of its
// copy, each when its path is set; otherwise the project's folder, when it
// has one. None while no project is open.
std::vector<std::string> UserRuntimeFileFolders();
// Reads a user runtime file: an "MMI File" header of the project kind, then
// one user as an object pointer, at the header's version. False, and user
// null, when no project is open to check the header against, when the file
// cannot be opened, when its header is refused (the header check tells why)
// or when it holds no whole user; nothing else is told, so that the caller
// may go on to a copy. The version of the file being read is afterwards
// what it was.
bool ReadUserRuntimeFile(const char* folder, std::int32_t id, std::unique_ptr<TLoginUser>& user);

// A user as an object pointer, as the runtime options and the user files
// hold users. Reading answers null for a null pointer and for an object of
// another class; a pointer back to an object already read fails the stream,
// since every user has one owner.
std::unique_ptr<TLoginUser> ReadLoginUserPointer(owl::ipstream& is);
void WriteLoginUserPointer(owl::opstream& os, const TLoginUser* user);
