/*
 * Keeps one login user's record, reads and writes it in streams, and finds the separate runtime
 * file that holds a single user. The streamer writes one layout but reads several, chosen by the
 * version of the file being read, so that version must be in force before a user is read.
 * ReadUserRuntimeFile arranges this by reading the header first, and LoadUserRuntimeFile picks the
 * folders it is given. Passwords pass through only as text to be hashed: older records are
 * unscrambled, hashed and the text dropped.
 */
#include "security/LoginUser.h"

#include "foundation/streams/FileHeader.h"
#include "foundation/streams/FileVersion.h"
#include "foundation/streams/VersionedText.h"
#include "foundation/system/ProjectContext.h"
#include "foundation/text/TimeDate.h"
#include "foundation/text/VantikString.h"
#include "foundation/text/VantikStringW.h"
#include "owl/OwnedPointer.h"
#include "security/LoginUserGroupManager.h"

#include <windows.h>

#include <ctime>
#include <string>
#include <type_traits>

namespace {

const owl::TStreamRegistration<TLoginUser> LoginUserRegistration;

// Versions that changed the record: the schedule and time-outs, the extra
// value and text, wide texts, and the hash in place of the password.
constexpr const char* ScheduleVersion = "A8.3a";
constexpr const char* ExtraVersion = "A8.3n";
constexpr const char* PasswordHashVersion = "A8.6a";

// Seconds from 1 January 1901 to 1 January 1970, both 00:00 UTC.
constexpr std::uint32_t SecondsFrom1901To1970 = 2177452800U;

// How far the legacy scrambling moved a character.
constexpr unsigned ScrambleStep = 7;

// Compares with the version in force at the time of the call, so the answer can change from one
// file to the next.
bool Older(const char* version) { return CompareFileVersion(version) == fvOlder; }

std::unique_ptr<TVantikStringW> CopyOf(const std::unique_ptr<TVantikStringW>& text)
{
    return text ? std::unique_ptr<TVantikStringW>(text->Clone()) : nullptr;
}

// An absent text equals only another absent text; absent and empty differ.
bool SameText(const TVantikStringW* a, const TVantikStringW* b)
{
    return a == nullptr || b == nullptr ? a == b : a->IsEqual(*b);
}

// Gives a terminated text even where GetText answers null, so callers can build strings from it.
// The pointer is good no longer than the text object.
template <class Text>
const auto* TextOf(const Text& text)
{
    using Char = std::remove_pointer_t<decltype(text.GetText())>;
    static constexpr Char Empty[1] = {};
    return text.GetText() != nullptr ? text.GetText() : Empty;
}

// Bit i of the mask tells how character i moves: set, 7 down; clear, 7 up. The last character
// stays as it is. With mask 1, "hZx" becomes "aax": h moves down to a, Z moves up to a, and x is
// last.
template <class Char>
std::basic_string<Char> Unscramble(std::basic_string<Char> text, std::uint32_t mask)
{
    using Unit = std::make_unsigned_t<Char>;
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        // The mask's bits are used again from the 33rd character on; shifting a 32-bit value by 32
        // or more would be undefined.
        const bool down = ((mask >> (i % 32)) & 1U) != 0;
        // Taken as unsigned so that the step wraps within the character's width: a narrow 0x03
        // moved down becomes 0xFC.
        const unsigned unit = static_cast<Unit>(text[i]);
        text[i] =
            static_cast<Char>(static_cast<Unit>(down ? unit - ScrambleStep : unit + ScrambleStep));
    }
    return text;
}

// The folder of a user file's path: the text before its last backslash, the
// whole path when it has none; empty for no path.
std::string UserFileFolder(const char* path)
{
    const std::string text = path != nullptr ? path : "";
    const std::size_t slash = text.rfind('\\');
    return slash == std::string::npos ? text : text.substr(0, slash);
}

void WriteTimeout(owl::opstream& os, const TLoginTimeout& timeout)
{
    os.WriteWord32(static_cast<owl::uint32>(timeout.Value));
    os.WriteWord32(static_cast<owl::uint32>(timeout.Unit));
}

// Takes value and unit in the order WriteTimeout puts them.
void ReadTimeout(owl::ipstream& is, TLoginTimeout& timeout)
{
    timeout.Value = static_cast<std::int32_t>(is.ReadWord32());
    timeout.Unit = static_cast<std::int32_t>(is.ReadWord32());
}

} // namespace

std::uint32_t LoginClockNow()
{
    // Midnight of 2 January 1970, 86400 in the system's count, becomes 2177539200.
    return static_cast<std::uint32_t>(std::time(nullptr)) + SecondsFrom1901To1970;
}

std::uint32_t LoginToday()
{
    // The clock's date counts its years from 1900.
    TTimeDate today;
    // Must come before the day number is taken: the year 2024 is held as 124 until then.
    today.GetDate().Year += 1900;
    return static_cast<std::uint32_t>(today.GetJulianDay());
}

std::wstring UnscramblePassword(const std::wstring& scrambled, std::uint32_t mask)
{
    return Unscramble(scrambled, mask);
}

std::string UnscramblePasswordA(const std::string& scrambled, std::uint32_t mask)
{
    return Unscramble(scrambled, mask);
}

// The clock is read once for the four rows: under Wine a reading costs
// microseconds, and a stream builds every user it reads this way. Rows given
// every field take none of the row's defaults.
TLoginUser::TSchedule TLoginUser::NewSchedule()
{
    const std::uint32_t now = LoginClockNow();
    // A new row is not in use, and its From and To are the same moment.
    const TLoginScheduleRow row{0, LoginDay::AnyTime, now, now};
    return {row, row, row, row};
}

TLoginUser::TLoginUser() = default;

TLoginUser::TLoginUser(std::unique_ptr<TVantikStringW> name) : Name(std::move(name)) {}

// For a user about to be filled by Read. A record may yield no hash (its password text is absent)
// or no id (it is too old and there is no group manager); both then stay 0.
TLoginUser::TLoginUser(owl::streamable_init) : Id(0), PasswordHash(0) {}

// Both texts are cloned, so the copies share nothing. A field added to the class has to be added
// here as well, or copies and assignments lose it.
TLoginUser::TLoginUser(const TLoginUser& other)
    : Name(CopyOf(other.Name)), ScrambleMask(other.ScrambleMask),
      InactivitySeconds(other.InactivitySeconds), Id(other.Id), PasswordHash(other.PasswordHash),
      ExtraValue(other.ExtraValue), ExtraText(CopyOf(other.ExtraText)),
      PasswordDueDate(other.PasswordDueDate), Inactivity(other.Inactivity),
      PasswordChange(other.PasswordChange), Rows(other.Rows)
{}

TLoginUser& TLoginUser::operator=(const TLoginUser& other)
{
    if (&other != this)
        *this = TLoginUser(other);
    return *this;
}

TLoginUser::~TLoginUser() = default;

// Never null: a user without a name answers an empty text. The pointer is good until the name
// changes.
const wchar_t* TLoginUser::GetNameText() const { return Name ? TextOf(*Name) : L""; }

void TLoginUser::SetName(const wchar_t* text)
{
    // An existing name is assigned in place, null emptying it.
    if (Name)
        Name->Assign(text != nullptr ? text : L"", 0);
    else
        Name = std::make_unique<TVantikStringW>(text);
}

std::int32_t TLoginUser::SetPassword(const wchar_t* text)
{
    // Only the hash is kept; the text cannot be read back from the user. The scramble mask is left
    // alone.
    PasswordHash = TVantikStringW(text).Hash();
    return PasswordHash;
}

TVantikStringW& TLoginUser::GetExtraText()
{
    // Asking creates the text, so a user that had none now holds one, which IsEqual tells from an
    // absent text and which is written to streams as an object.
    if (!ExtraText)
        ExtraText = std::make_unique<TVantikStringW>(16);
    return *ExtraText;
}

// The id is taken first: the out user may own this one, and the first read
// empties it.
void TLoginUser::LoadUserRuntimeFile(std::unique_ptr<TLoginUser>& user) const
{
    const std::int32_t id = Id;
    const TProjectContext* project = OpenProject();
    // Without an open project the out user keeps what it held; a read that is tried empties it
    // first.
    if (project == nullptr)
        return;
    // The backup's folder is tried only after the main folder yielded no user. The project folder
    // is not a further fallback for external users.
    if (project->LoginUsersInExternalFile()) {
        const std::string file = UserFileFolder(project->GetLoginUserFile());
        const std::string copy = UserFileFolder(project->GetLoginUserBackupFile());
        if (!file.empty() && !ReadUserRuntimeFile(file.c_str(), id, user) && !copy.empty())
            ReadUserRuntimeFile(copy.c_str(), id, user);
        return;
    }
    const char* folder = project->GetFolder();
    if (folder != nullptr && *folder != '\0')
        ReadUserRuntimeFile(folder, id, user);
}

bool TLoginUser::IsEqual(const TLoginUser& other) const
{
    for (int row = 0; row < ScheduleRowCount; ++row) {
        const TLoginScheduleRow& a = Rows[static_cast<std::size_t>(row)];
        const TLoginScheduleRow& b = other.Rows[static_cast<std::size_t>(row)];
        if (a.Day != b.Day || a.From != b.From || a.To != b.To)
            return false;
    }
    return SameText(Name.get(), other.Name.get()) && ScrambleMask == other.ScrambleMask
        && InactivitySeconds == other.InactivitySeconds && PasswordDueDate == other.PasswordDueDate
        && Inactivity == other.Inactivity && PasswordChange == other.PasswordChange
        && Id == other.Id && PasswordHash == other.PasswordHash && ExtraValue == other.ExtraValue
        && SameText(ExtraText.get(), other.ExtraText.get());
}

// Always the newest layout: the hash, never a password.
void TLoginUser::Streamer::Write(owl::opstream& os) const
{
    const TLoginUser& user = *Target();
    os << static_cast<const TVantikStringW*>(user.Name.get());
    // The order from here on is the one Read expects; a word moved or added on one side alone
    // shifts everything behind it.
    os.WriteWord32(static_cast<owl::uint32>(user.PasswordHash));
    os.WriteWord32(user.ScrambleMask);
    // Four words for each row: four rows take 16 words, 64 bytes.
    for (const TLoginScheduleRow& row : user.Rows) {
        os.WriteWord32(static_cast<owl::uint32>(row.InUse));
        os.WriteWord32(static_cast<owl::uint32>(row.Day));
        os.WriteWord32(row.From);
        os.WriteWord32(row.To);
    }
    os.WriteWord32(static_cast<owl::uint32>(user.InactivitySeconds));
    os.WriteWord32(user.PasswordDueDate);
    WriteTimeout(os, user.Inactivity);
    WriteTimeout(os, user.PasswordChange);
    os.WriteWord32(static_cast<owl::uint32>(user.Id));
    os.WriteWord32(static_cast<owl::uint32>(user.ExtraValue));
    os << static_cast<const TVantikStringW*>(user.ExtraText.get());
}

// Records before the hash hold the password scrambled with the mask that
// follows it; only its hash is kept. Such records predate ids as well: each
// user read from one takes the next id of the project's group manager.
void TLoginUser::Streamer::Read(owl::ipstream& is, owl::uint32) const
{
    TLoginUser& user = *Target();
    user.Name = ReadVersionedText(is, WideTextsVersion);
    // The oldest layout is tested first, since a record older than wide texts is older than the
    // hash too and would otherwise be read as a wide scrambled one.
    if (Older(WideTextsVersion)) {
        const std::unique_ptr<TVantikString> scrambled = owl::ReadOwnedPointer<TVantikString>(is);
        user.ScrambleMask = is.ReadWord32();
        // The mask has been read even when the password is absent, which keeps the stream in step.
        // After a failed read the hash is left as it was.
        if (scrambled && is.Good()) {
            // Unscrambled byte by byte before it is widened: the mask counts the narrow
            // characters, and widening the scrambled bytes first could change them.
            const std::string plain = UnscramblePasswordA(TextOf(*scrambled), user.ScrambleMask);
            user.PasswordHash = TVantikStringW(plain.c_str()).Hash();
        }
    } else if (Older(PasswordHashVersion)) {
        const std::unique_ptr<TVantikStringW> scrambled = owl::ReadOwnedPointer<TVantikStringW>(is);
        user.ScrambleMask = is.ReadWord32();
        if (scrambled && is.Good())
            user.SetPassword(UnscramblePassword(TextOf(*scrambled), user.ScrambleMask).c_str());
    } else {
        user.PasswordHash = static_cast<std::int32_t>(is.ReadWord32());
        user.ScrambleMask = is.ReadWord32();
    }

    // Users from older records keep the schedule and time-outs they were built with.
    if (!Older(ScheduleVersion)) {
        for (TLoginScheduleRow& row : user.Rows) {
            row.InUse = static_cast<std::int32_t>(is.ReadWord32());
            row.Day = static_cast<std::int32_t>(is.ReadWord32());
            row.From = is.ReadWord32();
            row.To = is.ReadWord32();
        }
        user.InactivitySeconds = static_cast<std::int32_t>(is.ReadWord32());
        user.PasswordDueDate = is.ReadWord32();
        ReadTimeout(is, user.Inactivity);
        ReadTimeout(is, user.PasswordChange);
        user.Id = static_cast<std::int32_t>(is.ReadWord32());
    }

    if (!Older(ExtraVersion)) {
        user.ExtraValue = static_cast<std::int32_t>(is.ReadWord32());
        user.ExtraText = ReadVersionedText(is, WideTextsVersion);
    }

    // Records from A8.3a on, but before A8.6a, do hold an id word; it is read above to keep the
    // position and replaced here. Without a group manager the id read stays. The new ids follow
    // the order in which the users are read.
    if (Older(PasswordHashVersion) && is.Good())
        if (TLoginUserGroupManager* groups = GetLoginUserGroupManager())
            user.Id = groups->NextUserId();
}

bool SameLoginUserName(const wchar_t* a, const wchar_t* b)
{
    // Ordinal comparison ignoring case, so the system's language has no influence: "ANNA" and
    // "anna" are the same user. A failed call, as with a null name, answers 0 and counts as
    // different.
    return CompareStringOrdinal(a, -1, b, -1, TRUE) == CSTR_EQUAL;
}

std::string UserRuntimeFileName(const char* folder, std::int32_t id)
{
    // The id is written as unsigned: folder "C:\P" with id 7 gives "C:\P\7.dklinh", and id -1
    // gives the number 4294967295.
    return std::string(folder != nullptr ? folder : "") + "\\"
        + std::to_string(static_cast<std::uint32_t>(id)) + ".dklinh";
}

std::vector<std::string> UserRuntimeFileFolders()
{
    std::vector<std::string> folders;
    const TProjectContext* project = OpenProject();
    if (project == nullptr)
        return folders;
    if (project->LoginUsersInExternalFile()) {
        // The same order as LoadUserRuntimeFile tries them, main file first. When both files lie
        // in one folder, that folder is listed twice.
        for (const char* path : {project->GetLoginUserFile(), project->GetLoginUserBackupFile()})
            if (path != nullptr && *path != '\0')
                folders.push_back(UserFileFolder(path));
        return folders;
    }
    const char* folder = project->GetFolder();
    if (folder != nullptr && *folder != '\0')
        folders.emplace_back(folder);
    return folders;
}

bool ReadUserRuntimeFile(const char* folder, std::int32_t id, std::unique_ptr<TLoginUser>& user)
{
    // Emptied before anything can fail, so that false always comes with a null user.
    user.reset();
    TProjectContext* project = OpenProject();
    if (project == nullptr || CurrentFileVersion == nullptr)
        return false;
    const std::string path = UserRuntimeFileName(folder, id);
    owl::ifpstream is(path.c_str(), std::ios_base::in | std::ios_base::binary);
    if (!is.FileBuffer()->is_open())
        return false;
    // The header makes its version the version of the file being read; the
    // project's reading goes on at its own afterwards.
    const TFileVersionScope kept;
    char header[FileHeaderSize];
    // The header has to be read before the user, because its version decides which layout Read
    // expects. An answer of 0 means the header was not accepted, and no user is read.
    if (ReadFileHeader(path.c_str(), is, fkProject, project, header, true, false) != 0) {
        std::unique_ptr<TLoginUser> read = ReadLoginUserPointer(is);
        // Handed over only while the stream is still good, so a record cut short never reaches the
        // caller.
        if (read && is.Good())
            user = std::move(read);
    }
    return user != nullptr;
}

std::unique_ptr<TLoginUser> ReadLoginUserPointer(owl::ipstream& is)
{
    return owl::ReadOwnedPointer<TLoginUser>(is);
}

// The user stays the caller's; ReadLoginUserPointer is the counterpart and gives its caller a user
// to own.
void WriteLoginUserPointer(owl::opstream& os, const TLoginUser* user) { os << user; }
