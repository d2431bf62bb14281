#pragma once
// The enumerations of the system. An enumeration is a range of codes
// 0..last; most are named by the string table, the name of code n being the
// text at base + n. Every enumeration has the same set of helpers: a
// range-checked setter (-1 when stored; 0 and the target unchanged when
// refused), the first and last code, the count, and a walk over all codes in
// ascending order; a named one adds the string id of a code (-1 outside the
// range). The named helpers below are that set for each enumeration.

#include "resources/foundation/StringIds.h"

class TIndexBitSet;

using TEnumerationCallback = void (*)(int code, void* user);

struct TEnumeration {
    int Last;

    constexpr int First() const { return 0; }
    constexpr int Count() const { return Last + 1; }
    constexpr bool Contains(int code) const { return code >= First() && code <= Last; }
    int Set(int& target, int code) const;
    void ForEach(TEnumerationCallback callback, void* user) const;
};

struct TStringEnumeration : TEnumeration {
    int Base;

    constexpr TStringEnumeration(int base, int last) : TEnumeration{last}, Base(base) {}
    constexpr int StringId(int code) const { return Contains(code) ? Base + code : -1; }
};

inline constexpr TStringEnumeration ValueTypes{IDS_VALUE_TYPE_BASE, 17};
inline constexpr TStringEnumeration OperatorAttrKinds{IDS_OPERATOR_ATTR_KIND_BASE, 11};
inline constexpr TStringEnumeration DynAttrKinds{IDS_DYN_ATTR_KIND_BASE, 13};
inline constexpr TStringEnumeration TimerUnits{IDS_TIMER_UNIT_BASE, 7};
inline constexpr TStringEnumeration EventCategories{IDS_EVENT_CATEGORY_BASE, 14};
inline constexpr TStringEnumeration TriggerOperators{IDS_TRIGGER_OPERATOR_BASE, 5};
inline constexpr TStringEnumeration FileIntervals{IDS_FILE_INTERVAL_BASE, 5};
inline constexpr TStringEnumeration TagValueKinds{IDS_TAG_VALUE_KIND_BASE, 5};
inline constexpr TStringEnumeration VisibilityStates{IDS_VISIBILITY_STATE_BASE, 4};
inline constexpr TStringEnumeration TagMemberKinds{IDS_TAG_MEMBER_KIND_BASE, 130};
// Item types have a long and a short name; the tag side stores codes up to
// 309, but only 0..53 are named.
inline constexpr TStringEnumeration ItemTypes{IDS_ITEM_TYPE_BASE, 53};
inline constexpr TStringEnumeration ItemTypeShortNames{IDS_ITEM_TYPE_SHORT_NAME_BASE, 53};

// Types of TValue.
inline int SetValueTypeCode(int& target, int code) { return ValueTypes.Set(target, code); }
inline int ValueTypeNameId(int code) { return ValueTypes.StringId(code); }
inline int FirstValueType() { return ValueTypes.First(); }
inline int LastValueType() { return ValueTypes.Last; }
inline int ValueTypeCount() { return ValueTypes.Count(); }
inline void ForEachValueType(TEnumerationCallback callback, void* user)
{
    ValueTypes.ForEach(callback, user);
}

// Operator-driven attribute kinds.
inline int SetOperatorAttrKind(int& target, int code)
{
    return OperatorAttrKinds.Set(target, code);
}
inline int OperatorAttrKindNameId(int code) { return OperatorAttrKinds.StringId(code); }
inline int FirstOperatorAttrKind() { return OperatorAttrKinds.First(); }
inline int LastOperatorAttrKind() { return OperatorAttrKinds.Last; }
inline int OperatorAttrKindCount() { return OperatorAttrKinds.Count(); }
inline void ForEachOperatorAttrKind(TEnumerationCallback callback, void* user)
{
    OperatorAttrKinds.ForEach(callback, user);
}

// Control-engine-driven attribute kinds.
inline int SetDynAttrKind(int& target, int code) { return DynAttrKinds.Set(target, code); }
inline int DynAttrKindStringId(int code) { return DynAttrKinds.StringId(code); }
inline int FirstDynAttrKind() { return DynAttrKinds.First(); }
inline int LastDynAttrKind() { return DynAttrKinds.Last; }
inline int DynAttrKindCount() { return DynAttrKinds.Count(); }
inline void ForEachDynAttrKind(TEnumerationCallback callback, void* user)
{
    DynAttrKinds.ForEach(callback, user);
}

// Timer units.
inline int SetTimerUnit(int& target, int code) { return TimerUnits.Set(target, code); }
inline int TimerUnitNameId(int code) { return TimerUnits.StringId(code); }
inline int FirstTimerUnit() { return TimerUnits.First(); }
inline int LastTimerUnit() { return TimerUnits.Last; }
inline int TimerUnitCount() { return TimerUnits.Count(); }
inline void ForEachTimerUnit(TEnumerationCallback callback, void* user)
{
    TimerUnits.ForEach(callback, user);
}

// Event categories.
inline int SetEventCategory(int& target, int code) { return EventCategories.Set(target, code); }
inline int EventCategoryStringId(int code) { return EventCategories.StringId(code); }
inline int FirstEventCategory() { return EventCategories.First(); }
inline int LastEventCategory() { return EventCategories.Last; }
inline int EventCategoryCount() { return EventCategories.Count(); }
inline void ForEachEventCategory(TEnumerationCallback callback, void* user)
{
    EventCategories.ForEach(callback, user);
}

// A three-valued state (0, 1, 2) beside the event categories; it has no
// names. Nothing in the configurator uses it.
inline constexpr TEnumeration TriStates{2};
inline int SetTriState(int& target, int code) { return TriStates.Set(target, code); }
inline int FirstTriState() { return TriStates.First(); }
inline int LastTriState() { return TriStates.Last; }
inline int TriStateCount() { return TriStates.Count(); }
inline void ForEachTriState(TEnumerationCallback callback, void* user)
{
    TriStates.ForEach(callback, user);
}

// Trigger comparison operators.
inline int SetTriggerOperator(int& target, int code) { return TriggerOperators.Set(target, code); }
inline int TriggerOperatorStringId(int code) { return TriggerOperators.StringId(code); }
inline int FirstTriggerOperator() { return TriggerOperators.First(); }
inline int LastTriggerOperator() { return TriggerOperators.Last; }
inline int TriggerOperatorCount() { return TriggerOperators.Count(); }
inline void ForEachTriggerOperator(TEnumerationCallback callback, void* user)
{
    TriggerOperators.ForEach(callback, user);
}

// Log-file intervals.
inline int SetFileInterval(int& target, int code) { return FileIntervals.Set(target, code); }
inline int FileIntervalNameId(int code) { return FileIntervals.StringId(code); }
inline int FirstFileInterval() { return FileIntervals.First(); }
inline int LastFileInterval() { return FileIntervals.Last; }
inline int FileIntervalCount() { return FileIntervals.Count(); }
inline void ForEachFileInterval(TEnumerationCallback callback, void* user)
{
    FileIntervals.ForEach(callback, user);
}

// Tag value kinds: how an attribute or alarm point reads its tag.
inline int SetTagValueKind(int& target, int code) { return TagValueKinds.Set(target, code); }
inline int TagValueKindStringId(int code) { return TagValueKinds.StringId(code); }
inline int FirstTagValueKind() { return TagValueKinds.First(); }
inline int LastTagValueKind() { return TagValueKinds.Last; }
inline int TagValueKindCount() { return TagValueKinds.Count(); }
inline void ForEachTagValueKind(TEnumerationCallback callback, void* user)
{
    TagValueKinds.ForEach(callback, user);
}

// Visibility and blink states.
inline int SetVisibilityState(int& target, int code) { return VisibilityStates.Set(target, code); }
inline int VisibilityStateStringId(int code) { return VisibilityStates.StringId(code); }
inline int FirstVisibilityState() { return VisibilityStates.First(); }
inline int LastVisibilityState() { return VisibilityStates.Last; }
inline int VisibilityStateCount() { return VisibilityStates.Count(); }
inline void ForEachVisibilityState(TEnumerationCallback callback, void* user)
{
    VisibilityStates.ForEach(callback, user);
}

// Tag member kinds: the field of a controller item that a tag addresses.
inline int SetTagMemberKind(int& target, int code) { return TagMemberKinds.Set(target, code); }
inline int TagMemberKindStringId(int code) { return TagMemberKinds.StringId(code); }
inline int FirstTagMemberKind() { return TagMemberKinds.First(); }
inline int LastTagMemberKind() { return TagMemberKinds.Last; }
inline int TagMemberKindCount() { return TagMemberKinds.Count(); }
inline void ForEachTagMemberKind(TEnumerationCallback callback, void* user)
{
    TagMemberKinds.ForEach(callback, user);
}
// The lowest code in allowed whose name equals name, ignoring case; 0 when
// there is none. Codes without a name are never candidates, and codes
// outside allowed's range count as not allowed (a null set allows none).
int TagMemberKindFromName(const char* name, const TIndexBitSet* allowed);

// Controller item types.
inline int SetItemType(int& target, int code) { return ItemTypes.Set(target, code); }
inline int ItemTypeStringId(int code) { return ItemTypes.StringId(code); }
inline int ItemTypeShortNameStringId(int code) { return ItemTypeShortNames.StringId(code); }
inline int FirstItemType() { return ItemTypes.First(); }
inline int LastItemType() { return ItemTypes.Last; }
inline int ItemTypeCount() { return ItemTypes.Count(); }
inline void ForEachItemType(TEnumerationCallback callback, void* user)
{
    ItemTypes.ForEach(callback, user);
}
// The lowest item type whose long name equals name, ignoring case; 0 when
// there is none.
int ItemTypeFromName(const char* name);
// The same over the short names; types without a short name never match.
int ItemTypeFromShortName(const char* name);
