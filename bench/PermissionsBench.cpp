// Times the permission lists of a large project: 500 windows of 100 lists,
// each list granting or denying 5 accounts and 10 runtime user and group ids
// (one user and one group among them deleted), over 5,000 runtime users and
// 500 groups. Each run constructs the 50,000 lists, fills them, writes them
// window by window under one save scope (pruning the deleted ids) and reads
// them back, each window's stream asking for each account once, as a window
// file's read or write does; the medians of construction, writing and
// reading are printed beside their 2 s target. This runs first over the tests' table of accounts
// on "PLANT7", then over the system's account lookups (ADVAPI32; under Wine
// the well-known accounts and the current user). Last, the granted users of
// a list granting all 500 groups of 100 members each are collected (target
// 50 ms). The system's lookups of each account are timed one by one, to show
// where the lists' time over them goes.
// Run by hand: daskel_bench.exe permissions_bench

#include "bench/BenchRun.h"
#include "bench/BenchTiming.h"
#include "foundation/streams/FileHeader.h"
#include "foundation/streams/FileVersion.h"
#include "foundation/text/VantikString.h"
#include "project/MMIProject.h"
#include "project/RunTimeSetup.h"
#include "security/AccountResolver.h"
#include "security/LoginUser.h"
#include "security/LoginUserGroup.h"
#include "security/LoginUserGroupManager.h"
#include "security/PermissionList.h"
#include "security/PermissionListRecord.h"

#include "support/AccountTableTesting.h"
#include "support/StreamBytes.h"

#include <windows.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace permissions_bench {

using testing_support::Bytes;
using Clock = std::chrono::steady_clock;
using TLists = std::vector<std::unique_ptr<TPermissionList>>;

const int Windows = bench::Sized(500, 2);
const int ListsPerWindow = bench::Sized(100, 2);
const int ListCount = Windows * ListsPerWindow;
const int UserCount = bench::Sized(5000, 40);
const int GroupCount = bench::Sized(500, 3);
const int MembersPerGroup = bench::Sized(100, 4);
const int Runs = bench::Repeats(3);
const int CollectRuns = bench::Repeats(9);
constexpr double ListTargetMs = 2000.0;
constexpr double CollectTargetMs = 50.0;

struct TAccountGrant {
    std::string Name;
    int Grant;
};

// Names as a user types them: bare names are completed by the computer's
// name, the others are looked up as written.
const std::vector<TAccountGrant> TableAccounts = {
    {"builtin\\administrators", 1}, {"alice", 1},  {"plantnet\\operators", 1},
    {"nt authority\\system", 0},    {"carl", 0},
};

// Accounts every Windows system, and Wine, resolves; the current user by
// its bare name.
std::vector<TAccountGrant> SystemAccounts()
{
    char user[256] = {};
    DWORD size = sizeof user;
    if (!GetUserNameA(user, &size))
        throw std::runtime_error("GetUserNameA failed");
    return {{"builtin\\administrators", 1}, {user, 1},        {"builtin\\users", 1},
            {"nt authority\\system", 0},    {"builtin\\guests", 0}};
}

// The project's runtime users 1 to 5,000 and groups 1 to 500, group g having
// the 100 users from 10 g on (wrapping); and a user and a group that were
// deleted from it, which the lists still name.
class TBenchProject {
  public:
    TBenchProject()
    {
        CurrentFileVersion->Assign(CurrentFormatVersion, 0);
        std::vector<std::unique_ptr<TLoginUser>>& users = Project.RunTimeSetup->AllowedUsers;
        for (int id = 1; id <= UserCount + 1; ++id) {
            auto user = std::make_unique<TLoginUser>();
            user->SetId(id);
            user->SetName((L"Operator " + std::to_wstring(id)).c_str());
            users.push_back(std::move(user));
        }
        TLoginUserGroupManager& manager = *GetLoginUserGroupManager();
        for (int index = 0; index <= GroupCount; ++index) {
            auto group = std::make_unique<TLoginUserGroup>(TLoginUserGroup::NewId);
            group->SetName((L"Shift " + std::to_wstring(index + 1)).c_str());
            for (int member = 0; member < MembersPerGroup; ++member)
                group->AddMember(users[std::size_t((10 * index + member) % UserCount)].get());
            if (!manager.AddGroup(group.release()))
                throw std::runtime_error("the group manager refused a group");
        }
        DeletedUser = std::move(users.back());
        users.pop_back();
        DeletedGroup = manager.RemoveGroupById(GroupCount + 1);
        if (!DeletedGroup || manager.FindGroupById(GroupCount) == nullptr)
            throw std::runtime_error("the groups did not take the ids from 1 on");
    }

    static std::int32_t UserId(int n) { return 1 + n % UserCount; }
    static std::int32_t GroupId(int n) { return 1 + n % GroupCount; }

    TLoginUser& User(std::int32_t id) const
    {
        return *Project.RunTimeSetup->AllowedUsers[std::size_t(id - 1)];
    }
    TLoginUserGroup& Group(std::int32_t id) const
    {
        return *GetLoginUserGroupManager()->FindGroupById(id);
    }

    TMMIProject Project;
    std::unique_ptr<TLoginUser> DeletedUser;
    std::unique_ptr<TLoginUserGroup> DeletedGroup;
};

// Grants 4 users (the deleted one among them) and denies 2, grants 2 groups
// and denies 2 (the deleted one among them).
void AddRuntimeIds(TPermissionList& list, int n, const TBenchProject& project)
{
    for (int k = 0; k < 3; ++k)
        list.AddRuntimeUser(&project.User(TBenchProject::UserId(7 * n + k)), 1);
    list.AddRuntimeUser(project.DeletedUser.get(), 1);
    for (int k = 3; k < 5; ++k)
        list.AddRuntimeUser(&project.User(TBenchProject::UserId(7 * n + k)), 0);
    for (int k = 0; k < 2; ++k)
        list.AddRuntimeGroup(&project.Group(TBenchProject::GroupId(3 * n + k)), 1);
    list.AddRuntimeGroup(&project.Group(TBenchProject::GroupId(3 * n + 2)), 0);
    list.AddRuntimeGroup(project.DeletedGroup.get(), 0);
}

struct TRunTimes {
    std::vector<double> Construction, Filling, Writing, Reading;
};

// One run over every list: construct, fill, write, read; each step timed.
void RunOnce(const std::vector<TAccountGrant>& accounts, const TBenchProject& project,
             TRunTimes& times)
{
    TLists lists;
    lists.reserve(ListCount);
    auto start = Clock::now();
    for (int n = 0; n < ListCount; ++n)
        lists.push_back(std::make_unique<TPermissionList>());
    times.Construction.push_back(Milliseconds(start));
    for (const auto& list : lists)
        if (list->GetObjectSecurity() == nullptr || list->GetAccountCount() != 1)
            throw std::runtime_error("a new list lacks its object security or Everyone");

    start = Clock::now();
    for (int n = 0; n < ListCount; ++n) {
        for (const TAccountGrant& account : accounts)
            if (!lists[std::size_t(n)]->AddAccount(account.Name.c_str(), TPermissionList::AddedMask,
                                                   account.Grant, 0))
                throw std::runtime_error("the account " + account.Name + " was not resolved");
        AddRuntimeIds(*lists[std::size_t(n)], n, project);
    }
    times.Filling.push_back(Milliseconds(start));

    std::vector<Bytes> files(Windows);
    start = Clock::now();
    {
        const TPermissionSaveScope save;
        for (int window = 0; window < Windows; ++window)
            files[std::size_t(window)] = testing_support::Written([&](owl::opstream& os) {
                for (int n = window * ListsPerWindow; n < (window + 1) * ListsPerWindow; ++n)
                    os << *lists[std::size_t(n)];
            });
    }
    times.Writing.push_back(Milliseconds(start));
    for (const auto& list : lists)
        if (list->GetGrantedUsers().size() != 3 || list->GetDeniedGroups().size() != 1)
            throw std::runtime_error("writing did not prune the deleted user and group");

    TLists read;
    read.reserve(ListCount);
    start = Clock::now();
    for (const Bytes& file : files) {
        testing_support::ReadingStream in(file);
        for (int n = 0; n < ListsPerWindow; ++n)
            read.push_back(ReadPermissionList(in.Stream()));
        if (!in.Stream().Good())
            throw std::runtime_error("a window's lists failed to read");
    }
    times.Reading.push_back(Milliseconds(start));
    for (std::size_t n = 0; n < read.size(); ++n)
        if (!read[n] || read[n]->GetAccountCount() != lists[n]->GetAccountCount()
            || !read[n]->GetUnresolvedAccounts().empty()
            || read[n]->GetGrantedUsers() != lists[n]->GetGrantedUsers()
            || read[n]->GetDeniedGroups() != lists[n]->GetDeniedGroups())
            throw std::runtime_error("a list read back differs from the one written");
}

// Whether each step met its target.
bool BenchLists(const char* title, const std::vector<TAccountGrant>& accounts, bool table,
                const TBenchProject& project)
{
    std::printf("%s, %d lists of %zu accounts and 10 ids, median of %d runs:\n", title, ListCount,
                accounts.size(), Runs);
    TRunTimes times;
    for (int run = 0; run < Runs; ++run) {
        // A fresh table each run: it records every name looked up.
        std::optional<testing_support::AccountTable> accountTable;
        if (table)
            accountTable.emplace();
        RunOnce(accounts, project, times);
    }
    bool ok = bench::Report("  construction", Median(times.Construction), "ms", ListTargetMs);
    std::printf("%-60s %9.2f ms\n", "  filling (AddAccount, runtime ids)", Median(times.Filling));
    ok = bench::Report("  writing with pruning", Median(times.Writing), "ms", ListTargetMs) && ok;
    return bench::Report("  reading", Median(times.Reading), "ms", ListTargetMs) && ok;
}

// Where the system's lookups spend their time: the microseconds of one
// resolution of each account's full name and of its SID, and of the
// computer's name, each the median of batches of calls.
void BenchSystemLookups(const std::vector<TAccountGrant>& accounts)
{
    const int Batches = bench::Repeats(5);
    const int Calls = bench::Sized(200, 1);
    const TAccountResolver& resolver = AccountResolver();
    const auto perCall = [&](const auto& call) {
        std::vector<double> times;
        for (int batch = 0; batch < Batches; ++batch) {
            const auto start = Clock::now();
            for (int n = 0; n < Calls; ++n)
                call();
            times.push_back(1000.0 * Milliseconds(start) / Calls);
        }
        return Median(times);
    };
    std::printf("System lookups, microseconds a call:\n");
    std::printf("  %-40s %9.1f us\n", "computer name",
                perCall([&] { return resolver.ComputerName(); }));
    for (const TAccountGrant& account : accounts) {
        std::wstring name(account.Name.begin(), account.Name.end());
        if (name.find(L'\\') == std::wstring::npos)
            name = resolver.ComputerName() + L"\\" + name;
        std::vector<BYTE> sid;
        if (!resolver.LookupName(name.c_str(), sid))
            throw std::runtime_error("the account " + account.Name + " was not resolved");
        const double byName = perCall([&] {
            std::vector<BYTE> found;
            return resolver.LookupName(name.c_str(), found);
        });
        const double bySid = perCall([&] {
            std::wstring domain, text;
            return resolver.LookupSid(sid, domain, text);
        });
        std::printf("  %-40ls %9.1f us by name, %7.1f us by SID\n", name.c_str(), byName, bySid);
    }
}

// Whether the collection met its target.
bool BenchCollect(const TBenchProject& project)
{
    TPermissionList list;
    for (std::int32_t id = 1; id <= GroupCount; ++id)
        list.AddRuntimeGroup(&project.Group(id), 1);
    std::vector<double> times;
    std::vector<TLoginUser*> users;
    for (int run = 0; run < CollectRuns; ++run) {
        users.clear();
        const auto start = Clock::now();
        list.CollectGrantedUsers(users);
        times.push_back(Milliseconds(start));
        if (users.size() != std::size_t(GroupCount) * MembersPerGroup)
            throw std::runtime_error("CollectGrantedUsers missed members");
    }
    std::printf("CollectGrantedUsers, %d groups of %d members, median of %d runs:\n", GroupCount,
                MembersPerGroup, CollectRuns);
    return bench::Report("  collecting", Median(times), "ms", CollectTargetMs);
}

int Main(int, char**)
{
    const bench::TBenchRun benchRun;
    bool ok = true;
    try {
        bench::Step("building the project");
        const TBenchProject project;
        bench::Step("lists over the table of accounts");
        ok = BenchLists("Table of accounts on PLANT7", TableAccounts, true, project);
        bench::Step("lists over the system's lookups");
        const std::vector<TAccountGrant> systemAccounts = SystemAccounts();
        ok = BenchLists("System account lookups", systemAccounts, false, project) && ok;
        bench::Step("system lookups one by one");
        BenchSystemLookups(systemAccounts);
        bench::Step("collecting granted users");
        ok = BenchCollect(project) && ok;
    } catch (const std::exception& failure) {
        bench::Check(false, failure.what());
    }
    return benchRun.End(ok);
}

} // namespace permissions_bench
