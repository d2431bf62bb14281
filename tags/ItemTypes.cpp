/*
 * Answers rule questions about strategy item types: which value type a field of an item has, how
 * it may be read and written, and which fields may be chosen for it. The queries that classify an
 * item first reduce its type through BaseItemType, then compare it with lists or ranges of item
 * type codes. Nothing is kept between calls; results go out as return values or through reference
 * parameters. The same field numbers recur in the value type, access and allowed field rules, so a
 * field added or renumbered in one has to be followed through the others.
 */
#include "tags/ItemTypes.h"

#include "foundation/text/IndexBitSet.h"

#include <initializer_list>

namespace {

// Both ends count as inside. Callers pass item type constants as bounds, so those tests depend on
// the numeric order of the codes: a type inserted between two bounds joins the group.
bool In(int value, int first, int last) { return value >= first && value <= last; }

bool OneOf(int value, std::initializer_list<int> codes)
{
    for (int code : codes) {
        if (value == code)
            return true;
    }
    return false;
}

// Point features of digital input points, as item types, and the field each
// adds to the state.
struct TFeatureField {
    int Feature;
    int Field;
};
// Both counter kinds share field 3. ItemValueType lists these field numbers separately, so a new
// field entered only here would be typed there as vtIoPoint, its fallback for input points.
constexpr TFeatureField FeatureFields[] = {
    {itCounter, 3},
    {itQuadratureCounter, 3},
    {itOnTimeTotalizer, 4},
    {itOffTimeTotalizer, 5},
    {itOnLatch, tmLatchOn},
    {itOffLatch, tmLatchOff},
    {itOnPulseMeasurement, 8},
    {itOffPulseMeasurement, 9},
    {itFrequencyMeasurement, 10},
    {itPeriodMeasurement, 11},
};

// The counts field (3) and the latch fields are those a restricted choice
// leaves out.
bool IsRestrictedPointField(int field) { return OneOf(field, {3, tmLatchOn, tmLatchOff}); }

constexpr int StateField = 2;
// A TPO output's on-time percentage and period.
constexpr int OnTimePercentField = 12;
// ItemValueType and ItemAccess write 12 and 13 as literals, so these two constants cannot be
// changed alone.
constexpr int TpoPeriodField = 13;

// A digital input point: the state, plus the field of its feature.
void DigitalInputFields(int pointFeature, bool restricted, TIndexBitSet& fields, int& defaultField)
{
    // The state is offered whatever the feature is. With a feature that has no entry in the table,
    // the loop changes nothing and the state also stays the default.
    fields.Set(StateField);
    defaultField = StateField;
    for (const TFeatureField& entry : FeatureFields) {
        if (entry.Feature != pointFeature)
            continue;
        const bool isLatch = OneOf(entry.Field, {tmLatchOn, tmLatchOff});
        if (!restricted || !IsRestrictedPointField(entry.Field))
            fields.Set(entry.Field);
        // A restricted latch proposes no field: itOnLatch gives the set {2} and default 0, while
        // unrestricted it gives {2, tmLatchOn} and default tmLatchOn. An unrestricted itCounter
        // gives {2, 3} and default 3.
        defaultField = restricted && isLatch ? 0 : entry.Field;
    }
}

void SetRange(TIndexBitSet& fields, int first, int last)
{
    for (int field = first; field <= last; ++field)
        fields.Set(field);
}

void SetAll(TIndexBitSet& fields, std::initializer_list<int> list)
{
    for (int field : list)
        fields.Set(field);
}

} // namespace

// Returns -1 when the code was stored and 0 when it lies outside 0 to LastStoredItemType; in that
// case target keeps its old value.
int SetItemTypeChecked(int& target, int code)
{
    if (!In(code, 0, LastStoredItemType))
        return 0;
    target = code;
    return -1;
}

int ItemTypeNameId(int type) { return ItemTypeStringId(BaseItemType(type)); }

int ItemTypeShortNameId(int type) { return ItemTypeShortNameStringId(BaseItemType(type)); }

// The first matching group decides. hasElement matters only for tables, hasBit only for integers
// and integer tables, and nxUnit only for field 10 of digital input points. Plain variables ignore
// the field, and a type in no group gives vtNull.
TValueType ItemValueType(int itemType, int field, bool hasElement, bool hasBit, bool nxUnit)
{
    const int type = BaseItemType(itemType);
    if (OneOf(type, {itInteger, itInteger64}))
        return hasBit ? vtDiscrete : vtInteger;
    if (OneOf(type, {itFloat, itDownTimer, itUpTimer}))
        return vtFloat;
    if (type == itString)
        return vtString;
    // The element is tested before the bit: a bit without an element still gives vtIntegerTable,
    // an element alone vtInteger, and both together vtDiscrete.
    if (OneOf(type, {itIntegerTable, itInteger64Table}))
        return !hasElement ? vtIntegerTable : hasBit ? vtDiscrete : vtInteger;
    if (type == itFloatTable)
        return hasElement ? vtFloat : vtFloatTable;
    if (type == itStringTable)
        return hasElement ? vtString : vtStringTable;
    // Fields 14, 16 and 76 are the single fields ItemAllowedFields offers for these unit kinds.
    // They have no toggle, in step with ItemAccess, which grants units off and on only. Another
    // field stands for the unit itself.
    if (OneOf(type,
              {itDigitalNonMultifunctionIoUnit, itDigitalIoUnit, itDigitalRemoteSimpleIoUnit}))
        return field == 14 ? vtDiscreteNoToggle : vtIoUnit;
    if (type == itAnalogIoUnit)
        return field == 16 ? vtDiscreteNoToggle : vtIoUnit;
    if (OneOf(type, {itAnalogDigitalIoUnit, itDigital64IoUnit}))
        return field == 76 ? vtDiscreteNoToggle : vtIoUnit;
    if (type == itMotionControlIoUnit || In(type, itDigitalEventReaction, itStepperEventReaction))
        return In(field, 70, 72) ? vtDiscreteNoToggle : vtNull;
    if (OneOf(type,
              {itAnalogInputPoint, itAnalogOutputPoint, itDigitalNonMultifunctionInputPoint,
               itDigitalNonMultifunctionOutputPoint, itDigitalMotionOutputPoint,
               itDigitalRemoteSimpleOutputPoint, itHighDensityAnalogInput,
               itHighDensityAnalogOutput})) {
        if (field == 1 || In(field, 100, 102))
            return vtFloat;
        return field == StateField ? vtDiscrete : vtIoPoint;
    }
    if (type == itPidLoop) {
        if (In(field, 77, 92) || OneOf(field, {96, 97}))
            return vtFloat;
        if (OneOf(field, {93, 94}))
            return vtDiscrete;
        return field == 95 ? vtInteger : vtPid;
    }
    if (In(type, itDigitalInputPoint, itPeriodMeasurement)
        || type == itDigitalRemoteSimpleInputPoint) {
        // Must come before the integer list below, which also holds field 10 and would otherwise
        // make it vtInteger for these units too.
        if (field == 10 && nxUnit)
            return vtFloat;
        if (OneOf(field, {StateField, tmLatchOn, tmLatchOff}))
            return vtDiscrete;
        if (OneOf(field, {3, 10, 110, 113, 114}))
            return vtInteger;
        return OneOf(field, {4, 5, 8, 9, 11}) ? vtFloat : vtIoPoint;
    }
    // Unlike input points, an unlisted field here gives vtNull, not vtIoPoint.
    if (OneOf(type, {itDigitalOutputPoint, itDigitalTpoOutputPoint})) {
        if (field == StateField)
            return vtDiscrete;
        return OneOf(field, {12, 13}) ? vtFloat : vtNull;
    }
    if (type == itChart)
        return field == 69 ? vtInteger : vtNull;
    if (type == itControlEngine) {
        if (OneOf(field, {53, 58, 59, 60, 61, 75, 130}))
            return vtInteger;
        if (In(field, 54, 57) || OneOf(field, {127, 128}))
            return vtString;
        return OneOf(field, {62, 63, 64, 74, 129}) ? vtDiscrete : vtNull;
    }
    if (type == itHighDensityDigitalModules)
        return vtInteger;
    return vtNull;
}

TItemAccess ItemAccess(int itemType, int field)
{
    const int type = BaseItemType(itemType);
    TItemAccess access;
    // Sets all five flags at once, so a later call replaces an earlier one completely. The
    // arguments are positional: value, number, off, toggle, on.
    const auto grant = [&access](bool value, bool number, bool off, bool toggle, bool on) {
        access.AcceptsValue = value;
        access.AcceptsNumber = number;
        access.AcceptsOff = off;
        access.AcceptsToggle = toggle;
        access.AcceptsOn = on;
    };
    const auto valueAndNumber = [&grant] { grant(true, true, false, false, false); };
    const auto discretes = [&grant] { grant(false, false, true, true, true); };

    if (OneOf(type, {itInteger, itIntegerTable, itInteger64, itInteger64Table}))
        grant(true, true, true, true, true);
    else if (OneOf(type, {itFloat, itFloatTable, itAnalogOutputPoint, itHighDensityAnalogOutput}))
        valueAndNumber();
    else if (OneOf(type, {itString, itDownTimer, itStringTable}))
        grant(true, false, false, false, false);
    else if (In(type, itDigitalNonMultifunctionIoUnit, itMotionControlIoUnit)
             || OneOf(type,
                      {itDigitalRemoteSimpleIoUnit, itAnalogDigitalIoUnit, itDigital64IoUnit}))
        grant(false, false, true, false, true);
    else if (type == itPidLoop) {
        // PID fields matched by neither test get no grant and keep the flags TItemAccess starts
        // with.
        if (OneOf(field, {tmOldPidInput, 95}) || In(field, 78, 92))
            valueAndNumber();
        else if (OneOf(field, {93, 94}))
            grant(true, false, true, true, true);
    } else if (OneOf(type,
                     {itDigitalNonMultifunctionOutputPoint, itDigitalMotionOutputPoint,
                      itDigitalRemoteSimpleOutputPoint}))
        discretes();
    else if (OneOf(type, {itDigitalOutputPoint, itDigitalTpoOutputPoint})) {
        if (field == StateField)
            discretes();
        else if (OneOf(field, {12, 13}))
            valueAndNumber();
    } else if (In(type, itDigitalEventReaction, itStepperEventReaction)) {
        if (field == 70)
            grant(false, false, true, false, true);
    } else if (type == itChart) {
        if (field == 69)
            grant(true, false, false, false, false);
    } else if (type == itControlEngine) {
        // Commands: they can only be triggered, and there is nothing to read.
        if (OneOf(field, {62, 63, 64, 74})) {
            access.Readable = false;
            grant(false, false, false, false, true);
        }
    } else if (type == itHighDensityDigitalModules)
        grant(true, false, true, true, true);
    // Derived last from the five flags, so a new branch only has to call grant for Writable to
    // follow.
    access.Writable = access.AcceptsValue || access.AcceptsNumber || access.AcceptsOff
        || access.AcceptsToggle || access.AcceptsOn;
    return access;
}

// Both outputs are reset on each call. pointFeature counts only for itDigitalInputPoint and
// itDigitalOutputPoint, and restricted only for PID loops and the digital input kinds that go
// through DigitalInputFields. A type without a case ends with default 0 and no field added.
void ItemAllowedFields(int itemType, int pointFeature, bool restricted, TIndexBitSet& fields,
                       int& defaultField)
{
    const int type = BaseItemType(itemType);
    fields.Init(TagMemberKindSetSize, 0);
    defaultField = 0;
    const auto only = [&](std::initializer_list<int> list, int proposed) {
        SetAll(fields, list);
        defaultField = proposed;
    };
    switch (type) {
        case itDigitalNonMultifunctionIoUnit:
        case itDigitalIoUnit:
        case itDigitalRemoteSimpleIoUnit:
            only({14}, 14);
            break;
        case itAnalogIoUnit:
            only({16}, 16);
            break;
        case itAnalogInputPoint:
            only({1, 101, 102}, 1);
            break;
        case itAnalogOutputPoint:
            only({1}, 1);
            break;
        case itPidLoop:
            // The current input and setpoint (96, 97) are not offered restricted.
            SetRange(fields, 77, restricted ? 95 : 97);
            defaultField = 79;
            break;
        case itDigitalNonMultifunctionInputPoint:
        case itDigitalNonMultifunctionOutputPoint:
        case itDigitalRemoteSimpleInputPoint:
        case itDigitalRemoteSimpleOutputPoint:
            only({StateField}, StateField);
            break;
        case itDigitalInputPoint:
            DigitalInputFields(pointFeature, restricted, fields, defaultField);
            break;
        case itCounter:
        case itQuadratureCounter:
        case itOnTimeTotalizer:
        case itOffTimeTotalizer:
        case itOnPulseMeasurement:
        case itOffPulseMeasurement:
        case itFrequencyMeasurement:
        case itPeriodMeasurement:
            // A feature point offers the same fields as a digital input point
            // with that feature.
            DigitalInputFields(type, restricted, fields, defaultField);
            break;
        case itDigitalOutputPoint:
            fields.Set(StateField);
            defaultField = StateField;
            // With this feature the point offers {2, 12, 13} and default 12, the same as an item
            // of type itDigitalTpoOutputPoint; otherwise only the state.
            if (pointFeature == itDigitalTpoOutputPoint) {
                SetAll(fields, {OnTimePercentField, TpoPeriodField});
                defaultField = OnTimePercentField;
            }
            break;
        case itDigitalTpoOutputPoint:
            only({StateField, OnTimePercentField, TpoPeriodField}, OnTimePercentField);
            break;
        case itDigitalEventReaction:
        case itAnalogEventReaction:
            only({70, 71, 72}, 70);
            break;
        case itChart:
            only({69}, 65);
            break;
        case itControlEngine:
            only({53, 54, 55, 57, 60, 61, 127, 128, 129, 130}, 54);
            break;
        case itAnalogDigitalIoUnit:
        case itDigital64IoUnit:
            only({76}, 76);
            break;
        case itHighDensityDigitalModules:
            only({StateField, 3, tmLatchOn, tmLatchOff, 118, 119, 120, 121, 122}, StateField);
            break;
        default:
            break;
    }
}

bool ItemOffersEngineLatches(int itemType, bool restricted)
{
    const int type = BaseItemType(itemType);
    // Two ranges instead of one, so that a code lying between itOffTimeTotalizer and
    // itOnPulseMeasurement is not accepted. A restricted choice is refused for every type.
    return !restricted
        && (type == itDigitalInputPoint || In(type, itCounter, itOffTimeTotalizer)
            || In(type, itOnPulseMeasurement, itPeriodMeasurement)
            || type == itDigitalRemoteSimpleInputPoint);
}

// ItemAllowedFields offers none of these for a control engine, yet ItemValueType still types them
// (56 as a string, 58, 59 and 75 as integers, the others as discretes), so a tag that already
// holds one can still be classified.
bool IsRetiredFieldKind(int field) { return OneOf(field, {56, 58, 59, 62, 63, 64, 74, 75}); }
