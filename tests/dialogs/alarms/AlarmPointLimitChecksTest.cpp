// The Value page's checks that need no window: a Current Value point needs
// a limit level (other points do not), a float limit's integer is clamped
// to the int range, and the stored limits are distinct and apart by more
// than the deadband, compared as the tag's value type reads them.

#include "dialogs/alarms/AlarmPointLimitChecks.h"

#include "alarms/AlarmPoint.h"
#include "tags/ItemTypes.h"
#include "tags/Quelan200Tag.h"

#include "support/AlarmPointTesting.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

namespace {

// A Current Value point on a tag of the item type, every level enabled and
// compared with its constant, the integer and float limits HiHi, Hi, Lo,
// LoLo as given.
std::unique_ptr<TAlarmPoint> AplcPoint(int itemType, const std::array<float, 4>& limits)
{
    auto* tag = new TQuelan200Tag;
    tag->itemType = itemType;
    tag->SetName("LEVEL");
    std::unique_ptr<TAlarmPoint> point(testing_support::NewAlarmPoint(1, tag));
    for (std::size_t limit = 0; limit < limits.size(); ++limit) {
        point->Settings.FloatLimits[limit] = limits[limit];
        point->Settings.IntLimits[limit] = static_cast<std::int32_t>(limits[limit]);
    }
    return point;
}

void AplcDisableLimitLevels(TAlarmPoint& point)
{
    for (const int level : {TAlarmPoint::HiHiLevel, TAlarmPoint::HiLevel, TAlarmPoint::LoLevel,
                            TAlarmPoint::LoLoLevel})
        point.Settings.LevelEnabled[std::size_t(level)] = 0;
}

} // namespace

// Normal alone leaves a Current Value point nothing to alarm on; a Discrete
// or Controller Status point with its limit levels off passes, as its Value
// page offers no control to change them.
TEST(AlarmPointLimitChecks, OnlyCurrentValuePointsNeedALimitLevel)
{
    const struct {
        const char* Name;
        int Type;
        int EnabledLevel;
        bool Lacks;
    } cases[] = {
        {"value point, Normal only", TAlarmPoint::ValueType, TAlarmPoint::NormalLevel, true},
        {"value point, LoLo", TAlarmPoint::ValueType, TAlarmPoint::LoLoLevel, false},
        {"value point, HiHi", TAlarmPoint::ValueType, TAlarmPoint::HiHiLevel, false},
        {"discrete point, levels off", TAlarmPoint::DiscreteType, TAlarmPoint::NormalLevel, false},
        {"controller point, levels off", TAlarmPoint::ControllerType, TAlarmPoint::NormalLevel,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        auto point = AplcPoint(itInteger, {40, 30, 20, 10});
        point->SetType(c.Type);
        AplcDisableLimitLevels(*point);
        point->Settings.LevelEnabled[std::size_t(c.EnabledLevel)] = 1;
        EXPECT_EQ(LacksEnabledLimitLevel(*point), c.Lacks);
    }
}

// Inside the int range a float truncates toward zero; beyond it the limit
// is the range's nearest end, never a wrapped value.
TEST(AlarmPointLimitChecks, FloatLimitGivesClampedIntegerLimit)
{
    const struct {
        float Limit;
        std::int32_t Int;
    } cases[] = {
        {12.7F, 12},
        {-12.7F, -12},
        {0.0F, 0},
        {2147483520.0F, 2147483520},
        {2147483648.0F, INT32_MAX},
        {1e10F, INT32_MAX},
        {3.4028235e38F, INT32_MAX},
        {-2147483648.0F, INT32_MIN},
        {-1e10F, INT32_MIN},
        {-3.4028235e38F, INT32_MIN},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Limit);
        EXPECT_EQ(IntLimitOfFloat(c.Limit), c.Int);
    }
}

// Equal enabled constants refuse; a limit tag, a disabled level or the
// absent mark take a level out; neighbours within the deadband ask. A
// float tag compares the float limits, whatever their integers.
TEST(AlarmPointLimitChecks, StoredLimitsDistinctAndApartByMoreThanTheDeadband)
{
    using Verdict = TStoredLimitsVerdict;
    const struct {
        const char* Name;
        int ItemType;
        std::array<float, 4> Limits;
        std::function<void(TAlarmPoint&)> Change;
        Verdict Expected;
    } cases[] = {
        {"distinct integers", itInteger, {100, 50, 20, 10}, {}, Verdict::Accepted},
        {"HiHi 100 and Hi 100", itInteger, {100, 100, 20, 10}, {}, Verdict::LevelsEqual},
        {"HiHi 100 and LoLo 100", itInteger, {100, 50, 20, 100}, {}, Verdict::LevelsEqual},
        {"Hi 100 from its limit tag",
         itInteger,
         {100, 100, 20, 10},
         [](TAlarmPoint& p) { p.Settings.UseLimitTag[TAlarmPoint::HiLimit] = 1; },
         Verdict::Accepted},
        {"Hi 100 disabled",
         itInteger,
         {100, 100, 20, 10},
         [](TAlarmPoint& p) { p.Settings.LevelEnabled[TAlarmPoint::HiLevel] = 0; },
         Verdict::Accepted},
        {"-2147483648 twice is absent twice",
         itInteger,
         {-2147483648.0F, 50, -2147483648.0F, 10},
         [](TAlarmPoint& p) {
             p.Settings.IntLimits[TAlarmPoint::HiHiLimit] = INT32_MIN;
             p.Settings.IntLimits[TAlarmPoint::LoLimit] = INT32_MIN;
         },
         Verdict::Accepted},
        {"float -2147483648 twice is absent twice",
         itFloat,
         {-2147483648.0F, 50, -2147483648.0F, 10},
         {},
         Verdict::Accepted},
        {"float 10.2 and 10.7 share the integer 10",
         itFloat,
         {10.7F, 10.2F, 5, 1},
         {},
         Verdict::Accepted},
        {"float 1e10 twice", itFloat, {1e10F, 1e10F, 5, 1}, {}, Verdict::LevelsEqual},
        {"integer tag ignores equal floats",
         itInteger,
         {100, 50, 20, 10},
         [](TAlarmPoint& p) {
             p.Settings.FloatLimits = {1, 1, 1, 1};
         },
         Verdict::Accepted},
        {"integer table skips the tests",
         itIntegerTable,
         {100, 100, 100, 100},
         {},
         Verdict::Accepted},
        {"HiHi 100, Hi 95, deadband 5",
         itInteger,
         {100, 95, 20, 10},
         [](TAlarmPoint& p) { p.Settings.Deadband = 5; },
         Verdict::WithinDeadband},
        {"HiHi 100, Hi 94, deadband 5",
         itInteger,
         {100, 94, 20, 10},
         [](TAlarmPoint& p) { p.Settings.Deadband = 5; },
         Verdict::Accepted},
        {"HiHi 100, Lo 95 with Hi disabled: not neighbours",
         itInteger,
         {100, 50, 95, 10},
         [](TAlarmPoint& p) {
             p.Settings.LevelEnabled[TAlarmPoint::HiLevel] = 0;
             p.Settings.Deadband = 5;
         },
         Verdict::Accepted},
        {"Lo 0.5 and LoLo 0.25 on a float tag, deadband 0.25",
         itFloat,
         {100, 50, 0.5F, 0.25F},
         [](TAlarmPoint& p) { p.Settings.Deadband = 0.25F; },
         Verdict::WithinDeadband},
        {"Hi and Lo at the int range's ends lie far apart",
         itInteger,
         {0, 0, 0, 0},
         [](TAlarmPoint& p) {
             p.Settings.IntLimits = {0, INT32_MAX, INT32_MIN + 1, 0};
             p.Settings.LevelEnabled[TAlarmPoint::HiHiLevel] = 0;
             p.Settings.LevelEnabled[TAlarmPoint::LoLoLevel] = 0;
             p.Settings.Deadband = 1e9F;
         },
         Verdict::Accepted},
        {"a discrete point",
         itInteger,
         {100, 100, 100, 100},
         [](TAlarmPoint& p) { p.SetType(TAlarmPoint::DiscreteType); },
         Verdict::Accepted},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        auto point = AplcPoint(c.ItemType, c.Limits);
        if (c.Change)
            c.Change(*point);
        EXPECT_EQ(CheckStoredLimits(*point), c.Expected);
    }
}
