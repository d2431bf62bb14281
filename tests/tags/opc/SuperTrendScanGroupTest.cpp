// The OPC groups of SuperTrend scanning, added through the OPC interface
// library's stand-in, whose hooks record the calls and script the answers.

#include "tags/opc/SuperTrendScanGroup.h"

#include "platform/VantikOpcItf/VantikOpcItf.h"
#include "support/EventRecorder.h"
#include "tags/RefreshTime.h"
#include "tags/TimerUnit.h"
#include "tags/opc/OpcServerConnection.h"
#include "trends/SuperTrendMgr.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Refresh group 3 scans every 2 seconds; the server's handle is 7.
class SuperTrendScanGroups : public ::testing::Test {
  protected:
    // The reset comes first so that the call log starts empty. SetRefreshTimeList takes the
    // address of the Refresh member, and Trend is tied to group 3, whose 2 seconds become the
    // update rate of 2000 ms expected below.
    SuperTrendScanGroups()
    {
        VtkOpcTestReset();
        Refresh.GetGroup(3)->SetScanValue(2);
        Refresh.GetGroup(3)->SetScanUnit(TimerUnit::Seconds);
        SetRefreshTimeList(&Refresh);
        Trend.SetRefreshGroup(3);
    }
    ~SuperTrendScanGroups() override
    {
        // Runs before the members are destroyed, so the installed list never points at a dead
        // Refresh. The reset is last, so nothing logged during Teardown reaches the next test.
        SetRefreshTimeList(nullptr);
        Server.Teardown();
        VtkOpcTestReset();
    }

    TRefreshTimeList Refresh;
    OpcServerConnection Server{7};
    TSuperTrendMgr Manager;
    TSuperTrend Trend{0, 0, 100, 50, 1};
};

TEST_F(SuperTrendScanGroups, TheFirstRequestAddsTheGroupAndTheSecondReusesIt)
{
    OpcGroup* group = GetSuperTrendScanGroup(Manager, Trend, Server);
    ASSERT_NE(group, nullptr);
    EXPECT_STREQ(OpcGroupName(group), L"OD_SuperTrend_Group_03");
    EXPECT_EQ(group->updateRate, 2000);
    EXPECT_EQ(Manager.GetOpcGroup(3), group);
    EXPECT_EQ(Server.GetSuperTrendGroup(3), group);
    // The same pointer alone wouldn't prove reuse; the call count of 1 below shows that the
    // library wasn't asked again.
    EXPECT_EQ(GetSuperTrendScanGroup(Manager, Trend, Server), group);

    ASSERT_EQ(VtkOpcTestCallCount(), 1) << "one add for two requests";
    VtkOpcTestCall call{};
    ASSERT_TRUE(VtkOpcTestGetCall(0, &call));
    EXPECT_EQ(call.ordinal, 14);
    EXPECT_EQ(call.serverHandle, 7);
    EXPECT_STREQ(call.groupName, L"OD_SuperTrend_Group_03");
    EXPECT_EQ(call.active, 0);
    EXPECT_EQ(call.updateRate, 2000u);
    EXPECT_EQ(call.clientGroup, group);
    EXPECT_EQ(group->serverGroupHandle, call.serverGroup);

    // Clearing drops only the manager's link to the group, while the server still finds it under
    // number 3.
    Manager.ClearScanGroups();
    EXPECT_EQ(Manager.GetOpcGroup(3), nullptr);
    EXPECT_EQ(Server.GetSuperTrendGroup(3), group) << "the groups stay the server's";
}

TEST_F(SuperTrendScanGroups, ARefusalIsReportedAndGivesNoGroup)
{
    // Created before the request, so that it is there when the refusal is reported.
    testing_support::EventRecorder events;
    VtkOpcTestQueueAddGroup(VtkOpcFailure, -1);
    EXPECT_EQ(GetSuperTrendScanGroup(Manager, Trend, Server), nullptr);
    EXPECT_EQ(Manager.GetOpcGroup(3), nullptr);
    EXPECT_EQ(Server.GetSuperTrendGroup(3), nullptr);
    ASSERT_EQ(events.Events.size(), 1u);
    // rfind with position 0 can match only at the start, so this is a prefix test; the reason text
    // that follows is left open.
    EXPECT_EQ(events.Events[0].Text2.rfind(L"Failed to add group OD_SuperTrend_Group_03 to OPC "
                                           L"Server Reason: ",
                                           0),
              0u)
        << std::string(events.Events[0].Text2.begin(), events.Events[0].Text2.end());
}

TEST_F(SuperTrendScanGroups, AGroupWithoutARefreshGroupIsNotAdded)
{
    // With no list installed, even the trend's group 3 can't be looked up.
    SetRefreshTimeList(nullptr);
    EXPECT_EQ(GetSuperTrendScanGroup(Manager, Trend, Server), nullptr);
    Trend.SetRefreshGroup(14);
    // The list is put back so that the second null result comes from group 14 and not from a
    // missing list.
    SetRefreshTimeList(&Refresh);
    EXPECT_EQ(GetSuperTrendScanGroup(Manager, Trend, Server), nullptr);
    // Both requests end before the library is called, so not even a failed add is logged.
    EXPECT_EQ(VtkOpcTestCallCount(), 0);
}

} // namespace
