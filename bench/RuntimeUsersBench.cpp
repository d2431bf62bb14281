// Times the runtime users dialog over 5,000 users, each run on copies of
// them: opening it, and deleting the first user, who belongs to 500 groups
// of 100 members, then OK, which takes the user out of the groups; and
// times the runtime user groups dialog listing those 500 groups. Each
// median is printed beside its target.
// Run by hand on a display: daskel_bench.exe runtime_users_bench

#include "bench/BenchRun.h"
#include "bench/BenchTiming.h"
#include "dialogs/security/GetLoginUsersDlg.h"
#include "dialogs/security/LoginUserGroupsDialog.h"
#include "foundation/streams/FileHeader.h"
#include "foundation/streams/FileVersion.h"
#include "foundation/system/File.h"
#include "project/ConProject.h"
#include "project/RunTimeSetup.h"
#include "resources/dialogs/security/GetLoginUsersDlgIds.h"
#include "security/LoginUser.h"
#include "security/LoginUserGroup.h"
#include "security/LoginUserGroupManager.h"

#include "support/DialogDriving.h"
#include "support/MessageBoxRecorder.h"
#include "support/TempFiles.h"

#include <commctrl.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace runtime_users_bench {

using Clock = std::chrono::steady_clock;

// The second argument is the size for a smoke run. At both sizes the user count is a multiple of
// the members per group (5,000 of 100, 6 of 3), which AddBenchGroups needs to avoid drawing user 1
// twice into a group.
const int UserCount = bench::Sized(5000, 6);
const int GroupCount = bench::Sized(500, 2);
const int MembersPerGroup = bench::Sized(100, 3);
const int Runs = bench::Repeats(9);
constexpr double OpenTargetMs = 300.0;
constexpr double DeleteTargetMs = 50.0;
constexpr double GroupsTargetMs = 200.0;

TLoginUserList UsersBenchUsers()
{
    TLoginUserList users;
    // Ids start at 1 and indexes at 0, so users[0] is user 1; AddBenchGroups and Main rely on that
    // position.
    for (int id = 1; id <= UserCount; ++id) {
        auto user = std::make_unique<TLoginUser>();
        user->SetId(id);
        user->SetName((L"Operator " + std::to_wstring(id)).c_str());
        users.push_back(std::move(user));
    }
    return users;
}

// Every group holds user 1 and 99 others.
void AddBenchGroups(TLoginUserGroupManager& manager, const TLoginUserList& users)
{
    for (int g = 0; g < GroupCount; ++g) {
        auto group = std::make_unique<TLoginUserGroup>(TLoginUserGroup::NewId);
        group->SetName((L"Shift " + std::to_wstring(g)).c_str());
        group->AddMember(users[0].get());
        // Group g takes the 99 users that follow index g * 100, wrapping at the end of the list:
        // group 1 takes indexes 101 to 199, and group 50 starts again at 5,001 % 5,000 = 1. As k
        // starts at 1, the index is never a multiple of 100, and so never 0, the place of user 1.
        for (int k = 1; k < MembersPerGroup; ++k)
            group->AddMember(users[std::size_t((g * MembersPerGroup + k) % UserCount)].get());
        // The group is released to the manager only when AddGroup returns true; a refused one is
        // freed by the unique_ptr.
        if (manager.AddGroup(group.get()))
            group.release();
    }
}

int Main(int, char**)
{
    const bench::TBenchRun benchRun;
    // The Delete question is answered OK; no other box may come.
    const MessageBoxRecorder boxes;
    TConProject project;
    CurrentFileVersion->Assign(CurrentFormatVersion, 0);
    // The runtime files that OK deletes are looked for in a folder of the
    // bench's own.
    const testing_support::TempFolder folder("RuntimeUsersBench");
    project.ProjectFile->SetPath(folder.In("Bench.UUI").c_str());
    // The groups are built from these users, while each run's dialog works on copies.
    const TLoginUserList users = UsersBenchUsers();
    TLoginUserGroupManager& manager = *GetLoginUserGroupManager();
    AddBenchGroups(manager, users);

    std::vector<double> opens;
    // Delete and OK together, the figure held to the target. deleteRows and oks split the same
    // span: 10 ms for Delete and 30 ms for OK give about 40 ms here.
    std::vector<double> deletes;
    std::vector<double> deleteRows;
    std::vector<double> oks;
    for (int run = 0; run < Runs; ++run) {
        // Copied afresh for each run, as a deletion leaves the list one user shorter. It is
        // declared before the dialog so that it outlives it.
        TLoginUserList working;
        for (const auto& user : users)
            working.push_back(std::make_unique<TLoginUser>(*user));
        TGetLoginUsersDlg dialog(nullptr, working, *project.RunTimeSetup, false, false);
        bench::Step("users dialog opened, Delete and OK");
        const Clock::time_point start = Clock::now();
        if (!bench::Check(dialog.Create(), "no dialog (no display?)"))
            return benchRun.End();
        opens.push_back(Milliseconds(start));
        // Selected before the Delete clock starts, so that the selecting is not timed.
        ListView_SetItemState(dialog.GetDlgItem(IDL_LOGIN_USERS_LIST), 0, LVIS_SELECTED,
                              LVIS_SELECTED);
        const Clock::time_point deleteStart = Clock::now();
        testing_support::Press(dialog, IDB_LOGIN_USERS_DELETE);
        deleteRows.push_back(Milliseconds(deleteStart));
        const Clock::time_point okStart = Clock::now();
        testing_support::Press(dialog, IDOK);
        oks.push_back(Milliseconds(okStart));
        deletes.push_back(Milliseconds(deleteStart));
        if (!bench::Check(!dialog.IsWindow() && working.size() == users.size() - 1,
                          "the user was not deleted"))
            return benchRun.End();
        // OK took user 1 out of the groups, so it is put back into each, outside the timed spans.
        // Otherwise later runs would delete a user without memberships, and the groups dialog
        // below would open over smaller groups.
        for (TLoginUserGroup* group = manager.FirstGroup(); group != nullptr;
             group = manager.NextGroup())
            group->AddMember(users[0].get());
    }

    std::vector<double> groupOpens;
    for (int run = 0; run < Runs; ++run) {
        TLoginUserGroupsDialog dialog(nullptr);
        bench::Step("groups dialog opened");
        const Clock::time_point start = Clock::now();
        if (!bench::Check(dialog.Create(), "no groups dialog"))
            return benchRun.End();
        groupOpens.push_back(Milliseconds(start));
        dialog.Destroy();
    }

    std::printf("Runtime users dialog, %d users in %d groups of %d, median of %d runs:\n",
                UserCount, GroupCount, MembersPerGroup, Runs);
    bool ok = bench::Report("  open", Median(opens), "ms", OpenTargetMs);
    std::printf("%-60s %9.2f ms\n", "  Delete (the row)", Median(deleteRows));
    std::printf("%-60s %9.2f ms\n", "  OK (groups, files, closing)", Median(oks));
    // Report stands before ok because && would skip the call, and its printed line, once an
    // earlier target was missed.
    ok = bench::Report("  Delete and OK across the groups", Median(deletes), "ms", DeleteTargetMs)
        && ok;
    ok = bench::Report("  groups dialog open", Median(groupOpens), "ms", GroupsTargetMs) && ok;
    // The recorder lives through both loops, so the count covers the groups dialog too: 9 runs
    // allow exactly 9 boxes.
    const bool oneBoxEach =
        bench::Check(boxes.Calls().size() == std::size_t(Runs), "not one box a deletion");
    return benchRun.End(oneBoxEach && ok);
}

} // namespace runtime_users_bench
