/*
 * Checks that a project and the program's global getters agree. Fifteen getters are first compared
 * by pointer with what the project owns, which shows that nobody has put another object in a
 * global's place. A loop then requires eighteen owned objects to exist, because an equality alone
 * also holds when both sides are null. The checks are EXPECTs, so one run reports every mismatch,
 * and the project is only read.
 */
#pragma once
// What a test of the project checks of its project-wide objects.

#include "project/MMIProject.h"

#include "alarms/AlarmDataBase.h"
#include "alarms/AlarmPointDataBase.h"
#include "alarms/AlarmingSetup.h"
#include "alarms/EventMessageLog.h"
#include "alarms/SoundList.h"
#include "foundation/text/VantikString.h"
#include "logs/FileAccess.h"
#include "project/ApplicationManager.h"
#include "project/RunTimeSetup.h"
#include "project/WindowManager.h"
#include "recipes/RecipeManagerList.h"
#include "security/LoginUserGroupManager.h"
#include "tags/ControllerList.h"
#include "tags/RefreshTime.h"
#include "tags/StrategyMgr.h"
#include "trends/HistoricLogList.h"
#include "trends/SnapshotDOMgr.h"
#include "trends/SuperTrendMgr.h"
#include "trends/TrendMgr.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace testing_support {

// Whether every project-wide object the project owns is still the one its
// global names.
inline void ExpectGlobalsValid(const TMMIProject& project)
{
    EXPECT_EQ(GetControllerList(), project.ControllerList.get());
    EXPECT_EQ(GetHistoricLogList(), project.HistoricLogs.get());
    EXPECT_EQ(GetRefreshTimeList(), project.RefreshTimes.get());
    EXPECT_EQ(GetSoundList(), project.Sounds.get());
    EXPECT_EQ(GetWindowManagerList(), project.WindowManagers.get());
    EXPECT_EQ(GetAppMangList(), project.ApplicationManagers.get());
    EXPECT_EQ(GetRecipeManagerList(), project.RecipeManagers.get());
    EXPECT_EQ(GetAlarmPointDataBase(), project.AlarmPoints.get());
    EXPECT_EQ(GetAlarmDataBase(), project.AlarmWindows.get());
    EXPECT_EQ(GetProjectAlarmingSetup(), project.AlarmingSetup.get());
    EXPECT_EQ(GetSnapshotDOMgr(), project.Snapshots.get());
    EXPECT_EQ(GetLoginUserGroupManager(), project.LoginGroups.get());
    EXPECT_EQ(GetTrendMgr(), project.TrendMgr.get());
    EXPECT_EQ(GetSuperTrendMgr(), project.SuperTrendMgr.get());
    // The strategy manager is compared here but is not in the loop below, so null on both sides
    // passes.
    EXPECT_EQ(GetStrategyMgr(), project.StrategyManager.get());
    // The objects have unrelated types, and const void* lets one list hold them all. The run-time
    // setup, the event log, the runtime log and the logging machine are checked only here, for
    // existence. A failure prints just "object", not which entry was null.
    for (const void* object : std::initializer_list<const void*>{
             project.ControllerList.get(), project.HistoricLogs.get(),
          project.RefreshTimes.get(), project.Sounds.get(), project.WindowManagers.get(),
          project.ApplicationManagers.get(), project.RecipeManagers.get(),
          project.AlarmPoints.get(), project.AlarmWindows.get(), project.Snapshots.get(),
          project.LoginGroups.get(), project.TrendMgr.get(), project.SuperTrendMgr.get(),
          project.RunTimeSetup.get(), project.EventLog.get(), project.AlarmingSetup.get(),
          project.RuntimeLog.get(), project.LoggingMachine.get()})
        EXPECT_NE(object, nullptr);
}

} // namespace testing_support
