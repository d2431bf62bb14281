#pragma once
// The kinds of strategy items a control-engine tag can name (item types) and
// the fields of an item it can select (tag member kinds), with the rules that
// follow from them: the value type the tag delivers, what an operator may do
// with it and which fields a tag of each type offers.
//
// Item types run 0..53; 256..309 are the pointer variants of 0..53, named as
// their base types and ruled as them. The names, first, last, count and walk
// of both enumerations live with the other string-table enumerations in
// foundation/text/Enumerations.h; this header adds what belongs to tags.

#include "foundation/text/Enumerations.h"
#include "foundation/text/Value.h"

class TIndexBitSet;

enum TItemType : int {
    itNull = 0,
    itInteger = 1,
    itFloat = 2,
    itString = 3,
    itDownTimer = 4,
    itIntegerTable = 5,
    itFloatTable = 6,
    itStringTable = 7,
    itDigitalNonMultifunctionIoUnit = 8,
    itDigitalIoUnit = 9,
    itAnalogIoUnit = 10,
    itMotionControlIoUnit = 11,
    itAnalogInputPoint = 12,
    itAnalogOutputPoint = 13,
    itPidLoop = 14,
    itDigitalNonMultifunctionInputPoint = 15,
    itDigitalInputPoint = 16,
    itDigitalMotionInputPoint = 17,
    itCounter = 18,
    itQuadratureCounter = 19,
    itOnTimeTotalizer = 20,
    itOffTimeTotalizer = 21,
    itOnLatch = 22,
    itOffLatch = 23,
    itOnPulseMeasurement = 24,
    itOffPulseMeasurement = 25,
    itFrequencyMeasurement = 26,
    itPeriodMeasurement = 27,
    itDigitalNonMultifunctionOutputPoint = 28,
    itDigitalOutputPoint = 29,
    itDigitalMotionOutputPoint = 30,
    itDigitalTpoOutputPoint = 31,
    itDigitalEventReaction = 32,
    itAnalogEventReaction = 33,
    itServoEventReaction = 34,
    itStepperEventReaction = 35,
    itChart = 36,
    itControlEngine = 37,
    itDigitalRemoteSimpleIoUnit = 38,
    itDigitalRemoteSimpleInputPoint = 39,
    itDigitalRemoteSimpleOutputPoint = 40,
    itUpTimer = 41,
    itAnalogDigitalIoUnit = 42,
    itDigital64IoUnit = 43,
    itInteger64 = 44,
    itInteger64Table = 45,
    itHighDensityDigitalModules = 46,
    itScratchpadBit = 47,
    itScratchpadIntegerTable = 48,
    itScratchpadFloatTable = 49,
    itScratchpadStringTable = 50,
    itConfigurationStatusInformation = 51,
    itHighDensityAnalogInput = 52,
    itHighDensityAnalogOutput = 53,
};

// The pointer variant of type t is t + PointerItemTypeOffset.
inline constexpr int PointerItemTypeOffset = 256;
// The largest code an item type member may hold.
inline constexpr int LastStoredItemType = PointerItemTypeOffset + 53;

// The base type of a pointer variant; any other code as it is.
constexpr int BaseItemType(int type)
{
    return type >= PointerItemTypeOffset && type <= LastStoredItemType
        ? type - PointerItemTypeOffset
        : type;
}

// Whether the type, or the type a pointer variant points to, holds 64-bit
// integers.
constexpr bool IsInteger64ItemType(int type)
{
    return BaseItemType(type) == itInteger64 || BaseItemType(type) == itInteger64Table;
}

// Stores a code 0..309 and answers -1; refuses any other code, answering 0
// and leaving target as it was.
int SetItemTypeChecked(int& target, int code);
// The string ids of the long and short names, pointer variants as their base
// types; -1 outside 0..53 and 256..309. Types 46..53 have no short name in
// the string table.
int ItemTypeNameId(int type);
int ItemTypeShortNameId(int type);

// Tag member kinds the tag itself names.
enum TTagMemberKind : int {
    tmNull = 0,
    tmLatchOn = 6,
    tmLatchOff = 7,
    // PID fields of old files, renumbered since: input 73 is now 77, the
    // auto/manual flag 28 is now 93.
    tmOldPidInput = 73,
    tmPidInput = 77,
    tmOldPidAutoManual = 28,
    tmPidAutoManual = 93,
};

// Kinds a tag's field set covers: 0..LastTagMemberKind().
inline constexpr int TagMemberKindSetSize = 131;

// The value type a tag of the type and field delivers. An element narrows a
// table to one cell, a bit narrows an integer to a discrete; a Frequency of a
// unit whose items take "_NX" names is a float.
TValueType ItemValueType(int type, int field, bool hasElement, bool hasBit, bool nxUnit);

// What an operator may do with a tag of the type and field.
struct TItemAccess {
    bool Readable = true;
    bool Writable = false;
    bool AcceptsValue = false;
    bool AcceptsNumber = false;
    bool AcceptsOff = false;
    bool AcceptsToggle = false;
    bool AcceptsOn = false;
};
TItemAccess ItemAccess(int type, int field);

// The fields a tag of the type and point feature may select, into fields
// (which starts over with the 131 kinds), and the field proposed for a new
// tag. restricted drops the counter, latch and current-value fields. The
// latch fields that an engine offers its digital inputs are the tag's to
// add (ItemOffersEngineLatches).
void ItemAllowedFields(int type, int pointFeature, bool restricted, TIndexBitSet& fields,
                       int& defaultField);
// Whether a tag of the type, not restricted, also offers "Latch (ON)" and
// "Latch (OFF)" when its engine's latch option is clear.
bool ItemOffersEngineLatches(int type, bool restricted);
// The field kinds that old files may hold but no item offers any more.
bool IsRetiredFieldKind(int field);
