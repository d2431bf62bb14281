#pragma once
// What an attribute knows of an alarm point: its type, when it alarms, whether
// it is silenced and its name. The alarm points live above the attributes;
// they implement this view, and the program's alarm-point database connects
// itself as the directory that finds them by id.

class TAlarmPointState {
  public:
    // Point types; any other type is coloured like a value point.
    static constexpr int DiscreteType = 0;
    static constexpr int ValueType = 1;
    // A point that watches a control engine's communication status.
    static constexpr int ControllerType = 5;

    // The states a point passes to the graphics that show it.
    static constexpr int HiHiState = 1;
    static constexpr int HiState = 2;
    static constexpr int NormalState = 3;
    static constexpr int LoState = 4;
    static constexpr int LoLoState = 5;
    static constexpr int AcknowledgedState = 6;
    static constexpr int InAlarmState = 7;
    static constexpr int SilencedState = 16;
    // Shown by alarm windows while the point warns.
    static constexpr int WarningState = 64;
    // A controller-status point's readings of the value states.
    static constexpr int CommFailureState = HiHiState;
    static constexpr int LastKnownValueState = HiState;
    static constexpr int AttachedState = NormalState;

    virtual ~TAlarmPointState() = default;

    virtual int GetType() const = 0;
    // 1 when a non-zero value is the alarm; 0 when a zero value is.
    virtual int AlarmsWhenOn() const = 0;
    virtual int IsSilenced() const = 0;
    // Never null.
    virtual const wchar_t* GetWideName() const = 0;
};

class TAlarmPointDirectory {
  public:
    virtual ~TAlarmPointDirectory() = default;
    // The point with this id, or null.
    virtual const TAlarmPointState* FindAlarmPointState(int id) const = 0;
};

// The directory the attributes look points up in; none (null) until the
// program's alarm-point database connects itself.
void SetAlarmPointDirectory(const TAlarmPointDirectory* directory);
// The point with this id in the connected directory; null when there is
// none or no directory is connected.
const TAlarmPointState* FindAlarmPointById(int id);
