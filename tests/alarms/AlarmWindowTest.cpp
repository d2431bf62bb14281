#include "alarms/AlarmWindow.h"

#include "alarms/AlarmDataBase.h"
#include "owl/Window.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(AlarmWindow, Identity)
{
    const TAlarm alarm(0, 0, 10, 10, 1);
    EXPECT_EQ(alarm.IsA(), 11043);
    EXPECT_STREQ(alarm.GetTypeLabel(), "Alarm");
    EXPECT_EQ(alarm.GetWindow(), nullptr);
    const std::unique_ptr<TGraphic> copy(alarm.Clone());
    EXPECT_STREQ(copy->GetTypeLabel(), "Alarm");
}

// An attached alarm window is listed once while it exists, whether it is
// deleted as a graphic or through its observer part.
TEST(AlarmWindow, AttachingRegistersItInTheDatabaseUntilItIsDeleted)
{
    owl::TWindow window(nullptr, "Draw window");
    TAlarmDataBase database;
    SetAlarmDataBase(&database);
    auto* alarm = new TAlarm(0, 0, 10, 10, 1);
    auto* other = new TAlarm(0, 0, 10, 10, 1);
    EXPECT_FALSE(database.Contains(alarm));
    alarm->AttachToWindow(&window);
    alarm->AttachToWindow(&window);
    other->AttachToWindow(&window);
    EXPECT_EQ(alarm->GetWindow(), &window);
    EXPECT_TRUE(database.Contains(alarm));
    EXPECT_EQ(database.GetCount(), 2);

    delete static_cast<TGraphic*>(alarm);
    EXPECT_FALSE(database.Contains(alarm));
    delete static_cast<TDynamicObjectBase*>(other);
    EXPECT_EQ(database.GetCount(), 0);
}

// Without a project there is no database: an alarm window attaches to its
// draw window all the same and leaves nothing behind.
TEST(AlarmWindow, AttachesWithoutADatabase)
{
    owl::TWindow window(nullptr, "Draw window");
    SetAlarmDataBase(nullptr);
    auto alarm = std::make_unique<TAlarm>(0, 0, 10, 10, 1);
    alarm->AttachToWindow(&window);
    EXPECT_EQ(alarm->GetWindow(), &window);

    // A database destroyed while it is the project's is no longer reached.
    auto database = std::make_unique<TAlarmDataBase>();
    SetAlarmDataBase(database.get());
    alarm->AttachToWindow(&window);
    database.reset();
    EXPECT_EQ(GetAlarmDataBase(), nullptr);
    alarm.reset();
}

} // namespace
