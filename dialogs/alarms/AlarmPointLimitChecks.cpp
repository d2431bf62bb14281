#include "dialogs/alarms/AlarmPointLimitChecks.h"

#include "alarms/AlarmPoint.h"
#include "alarms/AlarmPointDataBase.h"
#include "foundation/text/Value.h"

#include <array>
#include <cmath>
#include <limits>
#include <utility>

namespace {

// The neighbouring levels whose limits the deadband keeps apart, as limit
// indexes: HiHi and Hi, Hi and Lo, Lo and LoLo.
constexpr std::array<std::pair<int, int>, 3> ApDeadbandPairs = {
    std::pair{TAlarmPoint::HiHiLimit, TAlarmPoint::HiLimit},
    std::pair{TAlarmPoint::HiLimit, TAlarmPoint::LoLimit},
    std::pair{TAlarmPoint::LoLimit, TAlarmPoint::LoLoLimit}};

constexpr std::array<int, TAlarmPoint::LimitCount> ApLevelOfLimit = {
    TAlarmPoint::HiHiLevel, TAlarmPoint::HiLevel, TAlarmPoint::LoLevel, TAlarmPoint::LoLoLevel};

bool ApComparesConstant(const TAlarmPoint& point, int limit)
{
    return point.Settings.LevelEnabled[std::size_t(ApLevelOfLimit[std::size_t(limit)])] != 0
        && point.Settings.UseLimitTag[std::size_t(limit)] == 0;
}

// The limit in double, where the difference of any two int or float limits
// is exact enough and cannot overflow.
double ApLimitValue(const TAlarmPoint& point, int limit, bool integer)
{
    return integer ? double(point.Settings.IntLimits[std::size_t(limit)])
                   : double(point.Settings.FloatLimits[std::size_t(limit)]);
}

} // namespace

bool LacksEnabledLimitLevel(const TAlarmPoint& point)
{
    if (point.GetType() != TAlarmPoint::ValueType)
        return false;
    for (const int level : ApLevelOfLimit)
        if (point.Settings.LevelEnabled[std::size_t(level)] != 0)
            return false;
    return true;
}

std::int32_t IntLimitOfFloat(float limit)
{
    constexpr auto lowest = std::numeric_limits<std::int32_t>::min();
    constexpr auto highest = std::numeric_limits<std::int32_t>::max();
    // -2147483648 and 2147483648 are floats exactly; every float strictly
    // between them truncates into the range.
    if (limit <= float(lowest))
        return lowest;
    if (limit >= -float(lowest))
        return highest;
    return static_cast<std::int32_t>(limit);
}

TStoredLimitsVerdict CheckStoredLimits(const TAlarmPoint& point)
{
    if (point.GetType() != TAlarmPoint::ValueType || point.GetTag() == nullptr)
        return TStoredLimitsVerdict::Accepted;
    TValueType type = vtNull;
    point.GetTag()->GetValueType(type);
    if (type != vtInteger && type != vtFloat)
        return TStoredLimitsVerdict::Accepted;
    if (!TAlarmPointDataBase::PointLimitsAreDistinct(point))
        return TStoredLimitsVerdict::LevelsEqual;
    const double deadband = point.Settings.Deadband;
    for (const auto& [upper, lower] : ApDeadbandPairs) {
        if (!ApComparesConstant(point, upper) || !ApComparesConstant(point, lower))
            continue;
        const double apart = std::fabs(ApLimitValue(point, upper, type == vtInteger)
                                       - ApLimitValue(point, lower, type == vtInteger));
        if (apart <= deadband)
            return TStoredLimitsVerdict::WithinDeadband;
    }
    return TStoredLimitsVerdict::Accepted;
}
