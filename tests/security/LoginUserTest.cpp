// Runtime user accounts: defaults, the password hash, copies and equality,
// the legacy password scrambling, and the record at every version gate.

#include "foundation/streams/FileHeader.h"
#include "foundation/system/File.h"
#include "foundation/text/StringResource.h"
#include "foundation/text/VantikStringW.h"
#include "project/ConProject.h"
#include "project/RunTimeSetup.h"
#include "resources/foundation/StringIds.h"
#include "security/LoginUser.h"
#include "security/LoginUserGroupManager.h"

#include "support/FileVersionFixtures.h"
#include "support/MessageBoxRecorder.h"
#include "support/StreamBytes.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace testing_support;

namespace {

// Julian day number of 1 January 1901.
constexpr std::uint32_t JulianDay1901 = 2415386;

// A manager made the project's for the test's duration.
class InstalledGroupManager {
  public:
    InstalledGroupManager() : Previous(GetLoginUserGroupManager())
    {
        SetLoginUserGroupManager(&Manager);
    }
    ~InstalledGroupManager() { SetLoginUserGroupManager(Previous); }
    InstalledGroupManager(const InstalledGroupManager&) = delete;
    InstalledGroupManager& operator=(const InstalledGroupManager&) = delete;

    TLoginUserGroupManager Manager;

  private:
    TLoginUserGroupManager* Previous;
};

std::wstring NameOf(const TLoginUser& user) { return user.GetNameText(); }

// A user with a value of its own in every field.
std::unique_ptr<TLoginUser> CraftedUser()
{
    auto user = std::make_unique<TLoginUser>(std::make_unique<TVantikStringW>(L"Ann"));
    user->SetPassword(L"ab");
    user->SetScrambleMask(0x80000001U);
    user->Schedule() = {{{1, 1, 100, 200}, {0, 7, 300, 400}, {1, 8, 500, 600}, {0, 10, 700, 800}}};
    user->SetInactivitySeconds(900);
    user->SetPasswordDueDate(2460000);
    user->InactivityTimeout() = {15, LoginTimeoutUnit::Minutes};
    user->PasswordChangeInterval() = {3, LoginTimeoutUnit::Weeks};
    user->SetId(4);
    user->SetExtraValue(-2);
    user->GetExtraText().Assign(L"x", 0);
    return user;
}

TEST(LoginUser, NewUserDefaults)
{
    const std::uint32_t before = LoginClockNow();
    const TLoginUser user;
    const std::uint32_t after = LoginClockNow();

    EXPECT_EQ(user.GetName(), nullptr);
    EXPECT_EQ(NameOf(user), L"");
    EXPECT_EQ(user.GetId(), -1);
    EXPECT_EQ(user.GetPasswordHash(), -1);
    EXPECT_EQ(user.GetScrambleMask(), 0U);
    EXPECT_EQ(user.GetInactivitySeconds(), 0);
    EXPECT_EQ(user.GetExtraValue(), 0);
    EXPECT_EQ(user.FindExtraText(), nullptr);
    EXPECT_EQ(user.GetPasswordDueDate(), LoginToday());
    EXPECT_EQ(user.InactivityTimeout(), (TLoginTimeout{1, LoginTimeoutUnit::Hours}));
    EXPECT_EQ(user.PasswordChangeInterval(), (TLoginTimeout{1, LoginTimeoutUnit::Hours}));
    for (const TLoginScheduleRow& row : user.Schedule()) {
        EXPECT_EQ(row.InUse, 0);
        EXPECT_EQ(row.Day, LoginDay::AnyTime);
        EXPECT_GE(row.From, before);
        EXPECT_LE(row.From, after);
        EXPECT_EQ(row.To, row.From);
    }

    const TLoginUser named(std::make_unique<TVantikStringW>(L"Bo"));
    EXPECT_EQ(NameOf(named), L"Bo");
}

// The clock counts seconds from 1901 in UTC, the date is the local day: the
// two lie at most a day apart.
TEST(LoginUser, ClockAndDateCountFrom1901)
{
    const std::int64_t utcDay = LoginClockNow() / 86400 + std::int64_t{JulianDay1901};
    const std::int64_t today = LoginToday();
    EXPECT_LE(today - utcDay, 1);
    EXPECT_GE(today - utcDay, -1);
    // The clock has passed 2020 and not yet wrapped its 32 bits.
    EXPECT_GT(LoginClockNow(), 3786825600U);
}

TEST(LoginUser, PasswordKeepsOnlyItsHash)
{
    const struct {
        const wchar_t* Password;
        std::int32_t Hash;
    } cases[] = {
        {nullptr, 5381},
        {L"", 5381},
        {L"ab", 5863208},
        {L"p\u00e9", 5863838},
        // Long enough for the hash to wrap.
        {L"Secret#2024", 1912227350},
    };
    for (const auto& c : cases) {
        TLoginUser user;
        EXPECT_EQ(user.SetPassword(c.Password), c.Hash);
        EXPECT_EQ(user.GetPasswordHash(), c.Hash);
    }
}

TEST(LoginUser, NameAndExtraTextAreMadeOnDemand)
{
    TLoginUser user;
    user.SetName(L"Cy");
    EXPECT_EQ(NameOf(user), L"Cy");
    user.SetName(L"Dee");
    EXPECT_EQ(NameOf(user), L"Dee");

    TVantikStringW& extra = user.GetExtraText();
    EXPECT_EQ(user.FindExtraText(), &extra);
    EXPECT_EQ(extra.Length(), 0);
    EXPECT_EQ(extra.Capacity(), 16);
}

TEST(LoginUser, CopiesTakeEveryFieldWithStringsOfTheirOwn)
{
    const auto original = CraftedUser();

    const TLoginUser copy(*original);
    EXPECT_TRUE(copy.IsEqual(*original));
    EXPECT_EQ(copy.GetPasswordHash(), 5863208);
    EXPECT_EQ(copy.Schedule()[0].InUse, 1);
    EXPECT_NE(copy.GetName(), original->GetName());
    EXPECT_NE(copy.FindExtraText(), original->FindExtraText());

    TLoginUser assigned(std::make_unique<TVantikStringW>(L"Other"));
    assigned.GetExtraText().Assign(L"other", 0);
    assigned = *original;
    EXPECT_TRUE(assigned.IsEqual(*original));
    EXPECT_EQ(NameOf(assigned), L"Ann");
    EXPECT_NE(assigned.FindExtraText(), original->FindExtraText());

    // Assigning a user without texts drops them.
    assigned = TLoginUser();
    EXPECT_EQ(assigned.GetName(), nullptr);
    EXPECT_EQ(assigned.FindExtraText(), nullptr);

    TLoginUser& self = *original;
    self = *original;
    EXPECT_EQ(NameOf(*original), L"Ann");
}

TEST(LoginUser, EqualityComparesAllButTheInUseFlags)
{
    const std::vector<std::pair<const char*, std::function<void(TLoginUser&)>>> changes = {
        {"name", [](TLoginUser& u) { u.SetName(L"Anne"); }},
        {"mask", [](TLoginUser& u) { u.SetScrambleMask(1); }},
        {"day", [](TLoginUser& u) { u.Schedule()[3].Day = 9; }},
        {"from", [](TLoginUser& u) { u.Schedule()[1].From = 1; }},
        {"to", [](TLoginUser& u) { u.Schedule()[2].To = 1; }},
        {"inactivity seconds", [](TLoginUser& u) { u.SetInactivitySeconds(-1); }},
        {"due date", [](TLoginUser& u) { u.SetPasswordDueDate(1); }},
        {"inactivity value", [](TLoginUser& u) { u.InactivityTimeout().Value = 16; }},
        {"inactivity unit", [](TLoginUser& u) { u.InactivityTimeout().Unit = 1; }},
        {"change value", [](TLoginUser& u) { u.PasswordChangeInterval().Value = 4; }},
        {"change unit", [](TLoginUser& u) { u.PasswordChangeInterval().Unit = 4; }},
        {"id", [](TLoginUser& u) { u.SetId(5); }},
        {"hash", [](TLoginUser& u) { u.SetPassword(L"ac"); }},
        {"extra value", [](TLoginUser& u) { u.SetExtraValue(0); }},
        {"extra text", [](TLoginUser& u) { u.GetExtraText().Assign(L"y", 0); }},
    };
    const auto original = CraftedUser();
    for (const auto& [field, change] : changes) {
        TLoginUser changed(*original);
        change(changed);
        EXPECT_FALSE(changed.IsEqual(*original)) << field;
        EXPECT_FALSE(original->IsEqual(changed)) << field;
    }

    TLoginUser inUse(*original);
    inUse.Schedule()[0].InUse = 0;
    inUse.Schedule()[1].InUse = 1;
    EXPECT_TRUE(inUse.IsEqual(*original));
    // The same password set again gives the same hash.
    inUse.SetPassword(L"ab");
    EXPECT_TRUE(inUse.IsEqual(*original));

    // Absent texts equal only absent ones.
    TLoginUser bare;
    TLoginUser withTexts(bare);
    EXPECT_TRUE(withTexts.IsEqual(bare));
    withTexts.GetExtraText();
    EXPECT_FALSE(withTexts.IsEqual(bare));
    TLoginUser named(bare);
    named.SetName(L"");
    EXPECT_FALSE(named.IsEqual(bare));
    EXPECT_FALSE(bare.IsEqual(named));
}

TEST(LoginUser, UnscramblingMovesEveryCharacterButTheLast)
{
    const std::wstring ms(34, L'm');
    std::wstring expected(34, L't');
    for (const std::size_t i : {0U, 31U, 32U})
        expected[i] = L'f';
    expected[33] = L'm';

    const struct {
        std::wstring Scrambled;
        std::uint32_t Mask;
        std::wstring Plain;
    } wide[] = {
        {L"", 0xFFFFFFFFU, L""},
        {L"a", 0xFFFFFFFFU, L"a"},
        {L"a", 0, L"a"},
        {L"ab", 0, L"hb"},
        {L"ab", 1, L"Zb"},
        {L"abc", 2, L"h[c"},
        // Bit 0 governs the first character, bit 31 the 32nd, bit 0 again
        // the 33rd.
        {ms, 0x80000001U, expected},
        // Wide characters wrap at 16 bits.
        {std::wstring(L"\x0003z"), 1, std::wstring(L"\xFFFCz")},
        {std::wstring(L"\xFFFDz"), 0, std::wstring(L"\x0004z")},
    };
    for (const auto& c : wide)
        EXPECT_EQ(UnscramblePassword(c.Scrambled, c.Mask), c.Plain) << c.Mask;

    const struct {
        std::string Scrambled;
        std::uint32_t Mask;
        std::string Plain;
    } narrow[] = {
        {"a", 1, "a"},
        {"ab", 0, "hb"},
        {"ab", 1, "Zb"},
        // 8-bit characters wrap at 8 bits.
        {"\x03z", 1, "\xFCz"},
        {"\xFDz", 0, "\x04z"},
    };
    for (const auto& c : narrow)
        EXPECT_EQ(UnscramblePasswordA(c.Scrambled, c.Mask), c.Plain) << c.Mask;
}

//
// The record
//

// Fields 4 to 9 of the crafted user: schedule rows (in use, day, from, to),
// inactivity seconds, due date, both time-outs (value, unit), id.
const Bytes CraftedScheduleToId = Words({
    1,       1,  100, 200, //
    0,       7,  300, 400, //
    1,       8,  500, 600, //
    0,       10, 700, 800, //
    900,                   // inactivity seconds
    2460000,               // password due date
    15,      0,            // inactivity time-out: 15 minutes
    3,       3,            // password change: every 3 weeks
    4,                     // id
});

// The newest layout of the crafted user, under another name when given.
Bytes CraftedUserData(const std::wstring& name = L"Ann")
{
    return Concat({
        WidePointer(name),
        Word32(5863208),     // hash of "ab"
        Word32(0x80000001U), // mask
        CraftedScheduleToId,
        Word32(static_cast<std::uint32_t>(-2)), // extra value
        WidePointer(L"x"),                      // extra text
    });
}

const Bytes CraftedData = CraftedUserData();

class LoginUserStream : public FileVersionFixture {
  protected:
    LoginUserStream() { SetFileVersion("A8.10a"); }

    // Reads one user pointer; the stream's goodness is checked.
    static std::unique_ptr<TLoginUser> Read(const Bytes& record, bool good = true)
    {
        ReadingStream stream(Concat({Prefix, record}));
        std::unique_ptr<TLoginUser> user = ReadLoginUserPointer(stream.Stream());
        EXPECT_EQ(stream.Stream().Good(), good);
        return user;
    }
};

TEST_F(LoginUserStream, RecordHoldsTheHashNeverThePassword)
{
    const auto user = CraftedUser();
    const Bytes whole = Concat({Prefix, NewRecord("TLoginUser", CraftedData)});
    EXPECT_EQ(Hex(Written([&](owl::opstream& os) { WriteLoginUserPointer(os, user.get()); })),
              Hex(whole));

    const auto read = Read(NewRecord("TLoginUser", CraftedData));
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->IsEqual(*user));
    EXPECT_EQ(read->Schedule()[2].InUse, 1);
    EXPECT_EQ(read->Schedule()[3].InUse, 0);

    ExpectEveryCutFails<TLoginUser>(whole);
}

TEST_F(LoginUserStream, UserWithoutTextsWritesNullPointers)
{
    TLoginUser user{owl::streamableInit};
    for (TLoginScheduleRow& row : user.Schedule())
        row.From = row.To = 0;
    user.SetPasswordDueDate(JulianDay1901);
    const Bytes data = Concat({
        NullPointer,
        Words({0, 0}), // hash, mask
        Words({0, 9, 0, 0, 0, 9, 0, 0, 0, 9, 0, 0, 0, 9, 0, 0}),
        Words({0, JulianDay1901, 1, 1, 1, 1, 0, 0}),
        NullPointer,
    });
    const Bytes whole = Concat({Prefix, NewRecord("TLoginUser", data)});
    EXPECT_EQ(Hex(Written([&](owl::opstream& os) { WriteLoginUserPointer(os, &user); })),
              Hex(whole));
    const auto read = Read(NewRecord("TLoginUser", data));
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->IsEqual(user));
    EXPECT_EQ(read->GetName(), nullptr);
    EXPECT_EQ(read->FindExtraText(), nullptr);
}

// Older files: before "A8.6a" the record holds the password scrambled with
// the mask that follows it, and each user takes the next id of the group
// manager; before "A8.5o" the texts are 8-bit; before "A8.3n" there are no
// extras; before "A8.3a" no schedule, time-outs, due date or id.
TEST_F(LoginUserStream, OlderRecords)
{
    // "pw!" scrambled with mask 2: 'p' moved down by the amount, 'w' up.
    const std::wstring scrambledWide = L"i~!";
    const std::string scrambledNarrow = "i~!";
    const std::int32_t hashOfPw = 193502925;

    struct Case {
        const char* Version;
        std::function<Bytes()> Data;
        bool Schedule;
        bool Extra;
    };
    const Case cases[] = {
        {"A8.5o",
         [&] {
             return Concat({WidePointer(L"Ann"), WidePointer(scrambledWide), Word32(2),
                            CraftedScheduleToId, Word32(7), WidePointer(L"x")});
         },
         true, true},
        {"A8.3n",
         [&] {
             return Concat({VantikStringPointer("Ann"), VantikStringPointer(scrambledNarrow),
                            Word32(2), CraftedScheduleToId, Word32(7), VantikStringPointer("x")});
         },
         true, true},
        {"A8.3a",
         [&] {
             return Concat({VantikStringPointer("Ann"), VantikStringPointer(scrambledNarrow),
                            Word32(2), CraftedScheduleToId});
         },
         true, false},
        {"A8.2a",
         [&] {
             return Concat(
                 {VantikStringPointer("Ann"), VantikStringPointer(scrambledNarrow), Word32(2)});
         },
         false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Version);
        SetFileVersion(c.Version);
        InstalledGroupManager groups;
        groups.Manager.NextUserId();
        const auto read = Read(NewRecord("TLoginUser", c.Data()));
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(NameOf(*read), L"Ann");
        EXPECT_EQ(read->GetScrambleMask(), 2U);
        EXPECT_EQ(read->GetPasswordHash(), hashOfPw);
        EXPECT_EQ(read->GetId(), 2);
        const TLoginUser defaults;
        if (c.Schedule) {
            EXPECT_EQ(read->Schedule()[3].To, 800U);
            EXPECT_EQ(read->GetInactivitySeconds(), 900);
            EXPECT_EQ(read->GetPasswordDueDate(), 2460000U);
            EXPECT_EQ(read->InactivityTimeout(), (TLoginTimeout{15, 0}));
            EXPECT_EQ(read->PasswordChangeInterval(), (TLoginTimeout{3, 3}));
        } else {
            EXPECT_EQ(read->Schedule()[0].Day, LoginDay::AnyTime);
            EXPECT_NEAR(read->Schedule()[0].From, defaults.Schedule()[0].From, 5);
            EXPECT_EQ(read->GetInactivitySeconds(), 0);
            EXPECT_EQ(read->GetPasswordDueDate(), defaults.GetPasswordDueDate());
            EXPECT_EQ(read->InactivityTimeout(), defaults.InactivityTimeout());
            EXPECT_EQ(read->PasswordChangeInterval(), defaults.PasswordChangeInterval());
        }
        EXPECT_EQ(read->GetExtraValue(), c.Extra ? 7 : 0);
        if (c.Extra) {
            ASSERT_NE(read->FindExtraText(), nullptr);
            EXPECT_EQ(std::wstring(read->FindExtraText()->GetText()), L"x");
        } else {
            EXPECT_EQ(read->FindExtraText(), nullptr);
        }

        ExpectEveryCutFails<TLoginUser>(Concat({Prefix, NewRecord("TLoginUser", c.Data())}));
    }
}

TEST_F(LoginUserStream, UsersBeforeIdsTakeTheManagersNextIds)
{
    SetFileVersion("A8.5o");
    const Bytes user = NewRecord("TLoginUser",
                                 Concat({WidePointer(L"U"), NullPointer, Word32(0),
                                         CraftedScheduleToId, Word32(0), NullPointer}));
    InstalledGroupManager groups;
    ReadingStream stream(Concat({Prefix, user, user, user}));
    for (const std::int32_t id : {1, 2, 3}) {
        const auto read = ReadLoginUserPointer(stream.Stream());
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->GetId(), id);
        // No password stored: the hash stays as the stream built the user.
        EXPECT_EQ(read->GetPasswordHash(), 0);
    }
    EXPECT_TRUE(stream.Stream().Good());
    EXPECT_EQ(groups.Manager.NextUserId(), 4);
}

TEST_F(LoginUserStream, PointersOfOtherClassesAndSharedUsers)
{
    // An object of another class reads as no user, the stream staying good.
    EXPECT_EQ(Read(WidePointer(L"Ann")), nullptr);
    EXPECT_EQ(Read(NullPointer), nullptr);

    // A user is owned once: a pointer back to one read before fails.
    ReadingStream stream(Concat({Prefix, NewRecord("TLoginUser", CraftedData), BackReference(1)}));
    const auto first = ReadLoginUserPointer(stream.Stream());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(ReadLoginUserPointer(stream.Stream()), nullptr);
    EXPECT_FALSE(stream.Stream().Good());

    // So is a text: a name that points back at the user's own extra text.
    const Bytes shared = NewRecord("TLoginUser",
                                   Concat({WidePointer(L"Ann"), Word32(1), Word32(0),
                                           CraftedScheduleToId, Word32(0), BackReference(2)}));
    EXPECT_EQ(Read(shared, false), nullptr);
}

// Names have no length limit; a long legacy password is unscrambled whole.
TEST_F(LoginUserStream, LongTexts)
{
    const std::wstring longName(10000, L'N');
    TLoginUser user(std::make_unique<TVantikStringW>(longName.c_str()));
    const Bytes written = Written([&](owl::opstream& os) { WriteLoginUserPointer(os, &user); });
    ReadingStream stream(written);
    const auto read = ReadLoginUserPointer(stream.Stream());
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(stream.Stream().Good());
    EXPECT_EQ(NameOf(*read), longName);

    SetFileVersion("A8.5o");
    InstalledGroupManager groups;
    const std::wstring scrambled(10000, L'a');
    const auto legacy =
        Read(NewRecord("TLoginUser",
                       Concat({WidePointer(L"U"), WidePointer(scrambled), Word32(0xFFFFFFFFU),
                               CraftedScheduleToId, Word32(0), NullPointer})));
    ASSERT_NE(legacy, nullptr);
    EXPECT_EQ(legacy->GetPasswordHash(),
              TLoginUser().SetPassword(std::wstring(9999, L'Z').append(L"a").c_str()));

    SetFileVersion("A8.3n");
    const auto narrow = Read(
        NewRecord("TLoginUser",
                  Concat({VantikStringPointer("U"), VantikStringPointer(std::string(254, 'a'), 255),
                          Word32(0), CraftedScheduleToId, Word32(0), NullPointer})));
    ASSERT_NE(narrow, nullptr);
    EXPECT_EQ(narrow->GetPasswordHash(),
              TLoginUser().SetPassword(std::wstring(253, L'h').append(L"a").c_str()));
}

//
// Per-user runtime files
//

// A user file as the runtime program writes it: the version marker, the
// header of the project kind at the version, then the user record.
Bytes UserFileBytes(const Bytes& record, const char* version = "A8.10a", short kind = fkProject)
{
    return Concat({Prefix, FileHeaderBytes("MMI File", kind, version), record});
}

void WriteBytes(const std::string& path, const Bytes& bytes)
{
    WriteWholeFile(path, std::string(bytes.begin(), bytes.end()));
}

std::wstring Text(int id) { return TStringResourceW(id).GetText(); }

// A user file whose name claims the byte count given, the rest of the
// crafted user following.
Bytes NamedUserFile(std::uint32_t nameBytes)
{
    const Bytes name = NewRecord("TVantikStringW", Word32(nameBytes));
    const Bytes rest(CraftedData.begin() + static_cast<std::ptrdiff_t>(WidePointer(L"Ann").size()),
                     CraftedData.end());
    return UserFileBytes(NewRecord("TLoginUser", Concat({name, rest})));
}

TEST(UserRuntimeFileName, FolderBackslashUnsignedIdExtension)
{
    const struct {
        const char* Folder;
        std::int32_t Id;
        const char* Name;
    } cases[] = {
        {"C:\\Plant", 4, "C:\\Plant\\4.dklinh"},
        {"users", 1234567, "users\\1234567.dklinh"},
        {"", 0, "\\0.dklinh"},
        {nullptr, 7, "\\7.dklinh"},
        {"f", -1, "f\\4294967295.dklinh"},
        {"f", -2147483647 - 1, "f\\2147483648.dklinh"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UserRuntimeFileName(c.Folder, c.Id), c.Name) << c.Id;
}

TEST(UserRuntimeFileProject, NoneOpenReadsNothing)
{
    auto user = std::make_unique<TLoginUser>();
    EXPECT_FALSE(ReadUserRuntimeFile("C:\\", 1, user));
    EXPECT_EQ(user, nullptr);

    auto kept = std::make_unique<TLoginUser>();
    TLoginUser* const before = kept.get();
    TLoginUser().LoadUserRuntimeFile(kept);
    EXPECT_EQ(kept.get(), before);
}

class UserRuntimeFile : public CurrentFileVersionFixture {
  protected:
    // Reads user 4 of the folder; the boxes shown meanwhile are recorded.
    bool ReadUser4(std::unique_ptr<TLoginUser>& user)
    {
        MessageBoxRecorder boxes;
        const bool read = ReadUserRuntimeFile(Folder.Path().c_str(), 4, user);
        Boxes = boxes.Calls();
        return read;
    }

    TempFolder Folder{"dklinh"};
    const std::string Path = Folder.In("4.dklinh");
    std::vector<TMessageBoxCall> Boxes;
};

TEST_F(UserRuntimeFile, HeaderAndOneUser)
{
    const Bytes file = UserFileBytes(NewRecord("TLoginUser", CraftedData));
    WriteBytes(Path, file);
    std::unique_ptr<TLoginUser> user;
    ASSERT_TRUE(ReadUser4(user));
    ASSERT_NE(user, nullptr);
    EXPECT_TRUE(user->IsEqual(*CraftedUser()));
    EXPECT_TRUE(Boxes.empty());

    // The header's version governs the record; the version of the file
    // being read is the project's again afterwards.
    SetFileVersion("A8.5o");
    ASSERT_TRUE(ReadUser4(user));
    EXPECT_TRUE(user->IsEqual(*CraftedUser()));
    EXPECT_STREQ(CurrentFileVersion->GetText(), "A8.5o");
}

// Missing, refused, cut and foreign files: no user, and only the header
// check's own box.
TEST_F(UserRuntimeFile, FilesThatHoldNoUserFailCleanly)
{
    const Bytes good = UserFileBytes(NewRecord("TLoginUser", CraftedData));
    struct Case {
        const char* What;
        std::function<void()> Make;
        int Box;
    };
    const Case cases[] = {
        {"missing", [] {}, 0},
        {"a folder of the name", [&] { Folder.AddFolder("4.dklinh"); }, 0},
        {"empty", [&] { WriteBytes(Path, {}); }, IDS_UNRECOGNIZED_FILE_FORMAT},
        {"a window file",
         [&] {
             WriteBytes(Path,
                        UserFileBytes(NewRecord("TLoginUser", CraftedData), "A8.10a", fkWindow));
         },
         IDS_UNRECOGNIZED_FILE_FORMAT},
        {"a newer file",
         [&] { WriteBytes(Path, UserFileBytes(NewRecord("TLoginUser", CraftedData), "A9.0a")); },
         IDS_NEWER_FILE_VERSION},
        {"an older file in the runtime's project",
         [&] { WriteBytes(Path, UserFileBytes(NewRecord("TLoginUser", CraftedData), "A8.5o")); },
         IDS_OLDER_PROJECT_RUNTIME},
        {"another class", [&] { WriteBytes(Path, UserFileBytes(WidePointer(L"Ann"))); }, 0},
        {"a null user", [&] { WriteBytes(Path, UserFileBytes(NullPointer)); }, 0},
        {"a user pointing back at itself",
         [&] { WriteBytes(Path, UserFileBytes(BackReference(1))); }, 0},
        {"a name of 2^31 bytes", [&] { WriteBytes(Path, NamedUserFile(0x80000000U)); }, 0},
        {"a name of -1 bytes", [&] { WriteBytes(Path, NamedUserFile(0xFFFFFFFFU)); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        Folder.Empty();
        c.Make();
        auto user = std::make_unique<TLoginUser>();
        EXPECT_FALSE(ReadUser4(user));
        EXPECT_EQ(user, nullptr);
        ASSERT_EQ(Boxes.size(), c.Box != 0 ? 1U : 0U);
        if (c.Box != 0) {
            EXPECT_EQ(Boxes[0].Text, Text(c.Box));
            EXPECT_EQ(Boxes[0].Caption, std::wstring(Path.begin(), Path.end()));
        }
        EXPECT_STREQ(CurrentFileVersion->GetText(), "A8.10a");
    }

    // Every cut: a header cut short is told as no header, a record cut short
    // is not told.
    for (std::size_t length = 0; length < good.size(); ++length) {
        SCOPED_TRACE(length);
        WriteBytes(Path, Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(length)));
        auto user = std::make_unique<TLoginUser>();
        EXPECT_FALSE(ReadUser4(user));
        EXPECT_EQ(user, nullptr);
        EXPECT_EQ(Boxes.size(), length < Prefix.size() + FileHeaderSize ? 1U : 0U);
    }
}

// The configurator's project reads an older file after its header, quietly;
// the record is read at the header's version and takes the next user id.
TEST(UserRuntimeFileProject, ConfiguratorReadsOlderFilesAtTheHeadersVersion)
{
    TConProject project;
    TempFolder folder("dklinhold");
    // The strings' records take the form of the version they stand for.
    CurrentFileVersion->Assign("A8.3a", 0);
    WriteBytes(
        folder.In("4.dklinh"),
        UserFileBytes(NewRecord("TLoginUser",
                                Concat({VantikStringPointer("Ann"), VantikStringPointer("i~!"),
                                        Word32(2), CraftedScheduleToId})),
                      "A8.3a"));
    CurrentFileVersion->Assign("A8.10a", 0);
    std::unique_ptr<TLoginUser> user;
    MessageBoxRecorder boxes;
    ASSERT_TRUE(ReadUserRuntimeFile(folder.Path().c_str(), 4, user));
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(NameOf(*user), L"Ann");
    EXPECT_EQ(user->GetPasswordHash(), 193502925);
    EXPECT_EQ(user->GetId(), 1);
    EXPECT_EQ(user->GetExtraValue(), 0);
    EXPECT_TRUE(boxes.Calls().empty());
}

// Where a user's runtime file is looked for: while the runtime options keep
// the users in an external file, in that file's folder and then in its
// copy's; otherwise in the project's folder.
TEST_F(UserRuntimeFile, LoadLooksInTheUserFileFoldersElseTheProjects)
{
    struct Case {
        const char* What;
        bool External;
        const char* File;
        const char* Copy;
        // Folders holding user 4's file; a '!' marks a file cut short.
        std::vector<std::string> Present;
        const wchar_t* Found;
    };
    const Case cases[] = {
        {"external file first",
         true,
         "ext\\u.dklin",
         "copy\\u.dklin",
         {"ext", "copy", "proj"},
         L"ext"},
        {"then its copy", true, "ext\\u.dklin", "copy\\u.dklin", {"copy", "proj"}, L"copy"},
        {"a damaged file is passed over",
         true,
         "ext\\u.dklin",
         "copy\\u.dklin",
         {"ext!", "copy"},
         L"copy"},
        {"in neither", true, "ext\\u.dklin", "copy\\u.dklin", {"proj"}, L"(none)"},
        {"no copy", true, "ext\\u.dklin", "", {"copy", "proj"}, L"(none)"},
        {"no external file", true, "", "copy\\u.dklin", {"copy", "proj"}, L"(kept)"},
        {"a path without a folder is taken whole",
         true,
         "u.dklin",
         "copy\\u.dklin",
         {"copy"},
         L"copy"},
        {"the project's folder",
         false,
         "ext\\u.dklin",
         "copy\\u.dklin",
         {"ext", "copy", "proj"},
         L"proj"},
        {"not in the project's folder", false, "", "", {"ext"}, L"(none)"},
    };
    Project.ProjectFile->SetPath(Folder.In("proj\\Line1.UUI").c_str());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        Folder.Empty();
        for (const char* sub : {"ext", "copy", "proj"})
            Folder.AddFolder(sub);
        for (const std::string& where : c.Present) {
            const bool cut = where.back() == '!';
            const std::string sub = cut ? where.substr(0, where.size() - 1) : where;
            Bytes file = UserFileBytes(
                NewRecord("TLoginUser", CraftedUserData(std::wstring(sub.begin(), sub.end()))));
            if (cut)
                file.resize(file.size() - 1);
            WriteBytes(Folder.In(sub + "\\4.dklinh"), file);
        }
        const auto pathOf = [&](const char* text) {
            return std::string(text).find('\\') != std::string::npos ? Folder.In(text)
                                                                     : std::string(text);
        };
        Project.RunTimeSetup->UsersInExternalFile = c.External ? 1 : 0;
        const TVantikString file(pathOf(c.File).c_str());
        const TVantikString copy(pathOf(c.Copy).c_str());
        Project.SetLoginUserFile(&file);
        Project.SetLoginUserBackupFile(&copy);

        TLoginUser user;
        user.SetId(4);
        auto loaded = std::make_unique<TLoginUser>(std::make_unique<TVantikStringW>(L"(kept)"));
        user.LoadUserRuntimeFile(loaded);
        EXPECT_EQ(loaded ? NameOf(*loaded) : L"(none)", c.Found);
    }

    // A project without a folder reads nothing.
    Project.RunTimeSetup->UsersInExternalFile = 0;
    Project.ProjectFile->SetPath("");
    TLoginUser user;
    user.SetId(4);
    auto loaded = std::make_unique<TLoginUser>();
    TLoginUser* const before = loaded.get();
    user.LoadUserRuntimeFile(loaded);
    EXPECT_EQ(loaded.get(), before);
}

} // namespace
