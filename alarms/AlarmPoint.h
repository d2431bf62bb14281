#pragma once
// One configured alarm of the project: a control-engine tag (the value tag,
// held as the attribute's tag), the rule that turns the tag's value into an
// alarm state, and what happens when the state changes: priorities and
// comments per level, notifications written back to tags, a message dialog,
// a sound, persistence and re-alarm times. The alarm-point database keeps
// the points and gives each its id; alarm windows list points by id and the
// colour-state attributes of graphics follow a point's state.
//
// State codes, one vocabulary for every alarm class: 0 none, 1 HiHi, 2 Hi,
// 3 Normal, 4 Lo, 5 LoLo, 6 ACK, 7 In Alarm, 16 Silenced, 64 Warning; a
// controller-status point reads 1 as Comm Failure, 2 as Last Known Value and
// 3 as Attached. Per-state arrays are indexed by the code itself.

#include "alarms/AlarmPointEvents.h"
#include "alarms/AlarmPointMessage.h"
#include "alarms/AlarmSound.h"
#include "dynattr/AlarmPointState.h"
#include "dynattr/DOValue.h"
#include "dynattr/DynAttrNotification.h"
#include "dynattr/DynamicAttr.h"
#include "dynattr/TagValueKind.h"
#include "foundation/text/VantikString.h"
#include "foundation/text/VantikStringW.h"
#include "resources/TypeIds.h"
#include "tags/Quelan200Tag.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

class TGraphic;
struct TReplaceTagRequest;

namespace daskel {
class TFile;
}

class TAlarmPoint : public TDynamicAttr, public TAlarmPointState {
  public:
    // The attribute part, the ack and alarm notifications, type, name, id,
    // the discrete and per-level settings, the window ids, the enable
    // condition and limit tags, the clear notification, the controller name
    // and priorities, the persistence and re-alarm times, dialog, sound and
    // warning switches and the relative sound path; each field behind the
    // file version that introduced it.
    class Streamer : public owl::TStreamerFor<TAlarmPoint> {
      public:
        using TStreamerFor::TStreamerFor;
        // The fields, then what the read settles after them: the
        // controller id, the run-time state and the chart-state note.
        void Read(owl::ipstream& is, owl::uint32 classVersion) const override;
        void Write(owl::opstream& os) const override;

      private:
        // The fields in file order, each group in the newest form or, for
        // a file older than the group, with its defaults; false when the
        // window ids cannot be read, which ends the record.
        static bool ReadFields(owl::ipstream& is, TAlarmPoint& point);
        // The attribute part, notifications, type, name, id and the
        // discrete settings.
        static void ReadIdentity(owl::ipstream& is, TAlarmPoint& point);
        static void ReadLevels(owl::ipstream& is, TAlarmPoint& point);
        static bool ReadWindowIds(owl::ipstream& is, TAlarmPoint& point);
        // The enable condition and the limit tags.
        static void ReadCondition(owl::ipstream& is, TAlarmPoint& point);
        static void ReadClearAndController(owl::ipstream& is, TAlarmPoint& point);
        // The priorities of a last known value and of a communication
        // failure.
        static void ReadFailurePriorities(owl::ipstream& is, TAlarmPoint& point);
        static void ReadStateTimes(owl::ipstream& is, TAlarmPoint& point);
        // Whether an alarm shows a dialog or plays a sound, and the sound.
        static void ReadAlarmedActions(owl::ipstream& is, TAlarmPoint& point);
        // The persistence, re-alarm and warning-state switches.
        static void ReadSwitches(owl::ipstream& is, TAlarmPoint& point);
        static void ReadSoundPath(owl::ipstream& is, TAlarmPoint& point);
        // The id of the engine the controller name names; -1 for none.
        static void ResolveController(TAlarmPoint& point);
        // What the run time recorded never comes from a file.
        static void ClearRuntime(TAlarmPoint& point);
        // Older files' notifications that set a chart's state are noted for
        // the project's warning.
        static void NoteChartStates(TAlarmPoint& point);
    };

    // Indexes of the per-limit arrays.
    enum TLimit : int { HiHiLimit = 0, HiLimit = 1, LoLimit = 2, LoLoLimit = 3 };
    static constexpr int LimitCount = 4;
    // Indexes of the per-level arrays.
    enum TLevel : int { HiHiLevel = 0, HiLevel = 1, NormalLevel = 2, LoLevel = 3, LoLoLevel = 4 };
    static constexpr int LevelCount = 5;
    // Per-state arrays cover the codes 0..7.
    static constexpr int StateSlotCount = 8;
    // How the condition tag's value is compared with the condition value;
    // ON and OFF ignore the value.
    enum TConditionOperator : int {
        GreaterThan = 0,
        EqualTo = 1,
        LessThan = 2,
        GreaterOrEqual = 3,
        LessOrEqual = 4,
        IsOn = 5,
        IsOff = 6,
    };
    // Persistence and re-alarm times count in passes of this length.
    static constexpr std::uint32_t MillisecondsPerTick = 50;

    // The int32 and float settings. Each per-limit array runs HiHi, Hi, Lo,
    // LoLo (TLimit); each per-level array HiHi, Hi, Normal, Lo, LoLo
    // (TLevel). Flags are 0/1.
    struct TSettings {
        // 1: no enable condition; 0: the condition gates the alarm.
        std::int32_t AlwaysEnabled = 1;
        std::int32_t ConditionOperator = GreaterThan;
        float ConditionValue = 0.0F;
        // The hysteresis of leaving a level.
        float Deadband = 0.0F;
        // Discrete point: 1 alarms on True/On, 0 on False/Off.
        std::int32_t AlarmWhen = 0;
        std::int32_t DiscreteAlarmPriority = 0;
        std::int32_t DiscreteNormalPriority = 0;
        std::int32_t DiscreteNormalEnabled = 1;
        std::array<std::int32_t, LimitCount> IntLimits{};
        std::array<float, LimitCount> FloatLimits{};
        std::array<std::int32_t, LevelCount> LevelEnabled{1, 1, 1, 1, 1};
        std::array<std::int32_t, LevelCount> LevelPriorities{};
        // A controller-status point's priorities of Last Known Value and
        // Comm Failure.
        std::int32_t LastKnownValuePriority = 99998;
        std::int32_t CommFailurePriority = 99999;
        // 1: the level compares with its limit tag instead of the constant.
        std::array<std::int32_t, LimitCount> UseLimitTag{};
        // Marked on the Value page; stored, reported and exported only.
        std::array<std::int32_t, LimitCount> OperatorAdjustable{};
        // The persistence dialog's check boxes; evaluation uses the times
        // whatever they hold.
        std::int32_t PersistenceEnabled = 1;
        std::int32_t ReAlarmEnabled = 1;
        // "Make Path Relative to Project".
        std::int32_t SoundPathRelative = 0;
        // A new point takes this switch and the warning switch from the
        // project's alarming setup.
        std::int32_t ShowDialogWhenAlarmed = 0;
        std::int32_t PlaySoundWhenAlarmed = 0;
        // Allows the Warning state in alarm windows.
        std::int32_t ShowWarningState = 0;

        bool operator==(const TSettings&) const = default;
    };

    // A limit mask: the value thread sets bits while the threads that
    // evaluate read it, so every access is atomic; copies take the bits.
    class TLimitMask {
      public:
        TLimitMask() = default;
        TLimitMask(const TLimitMask& source) : Bits(source.Load()) {}
        TLimitMask& operator=(const TLimitMask& source)
        {
            Bits.store(source.Load(), std::memory_order_relaxed);
            return *this;
        }
        TLimitMask& operator=(std::uint8_t bits)
        {
            Bits.store(bits, std::memory_order_relaxed);
            return *this;
        }
        operator std::uint8_t() const { return Load(); }
        std::uint8_t Load() const { return Bits.load(std::memory_order_relaxed); }
        void SetBit(int bit) { Bits.fetch_or(static_cast<std::uint8_t>(1U << bit)); }

      private:
        std::atomic<std::uint8_t> Bits{0};
    };

    // The run-time state; none of it is configuration. Per-state arrays are
    // indexed by the state code; only the entries of 1, 2, 4, 5 and 7 are
    // used.
    struct TRuntime {
        // The state last committed, and the one just evaluated.
        std::int32_t CurrentState = 0;
        std::int32_t NewState = 0;
        // The state alarm windows show (64 while a warning is shown).
        std::int32_t WindowState = 0;
        // The value tag's value type (integer kinds 1, 15, 16; 2 float).
        std::int32_t TagValueType = -1;
        // The value kind the alarm windows use; -1 while still to be read.
        std::int32_t ValueKind = -1;
        // The kept value, sent with notifications and shown by windows.
        std::int32_t NotifyInt = 0;
        float NotifyFloat = 0.0F;
        std::int32_t Acknowledged = 0;
        // The value on entering each alarm state, and whether it was taken.
        std::array<std::int32_t, StateSlotCount> IntSnapshots{};
        std::array<float, StateSlotCount> FloatSnapshots{};
        std::array<std::int32_t, StateSlotCount> Recorded{};
        std::array<std::int32_t, StateSlotCount> StateAcknowledged{};
        // The rows of an alarm window's copy: -1 none, -2 while being
        // added. One Summary row, one Detailed row per alarm state and the
        // Detailed view's Warning row.
        std::int32_t SummaryRowIndex = -1;
        std::array<std::int32_t, StateSlotCount> DetailedRowIndexes{-1, -1, -1, -1, -1, -1, -1, -1};
        std::int32_t WarningRowIndex = -1;
        std::uint8_t Silenced = 0;
        // The current state when the point was silenced.
        std::int32_t SilencedState = 0;
        // The state persistence is timing.
        std::int32_t PendingState = 0;
        // Tick counts of the persistence and re-alarm times.
        std::array<std::uint32_t, StateSlotCount> PersistenceTicks{};
        std::array<std::uint32_t, StateSlotCount> ReAlarmTicks{};
        std::int32_t PersistenceCounter = 1;
        std::int32_t ReAlarmCounter = 1;
        // The last persistence or re-alarm test let the state through.
        std::uint8_t Committed = 0;
        std::uint8_t ValueIsInteger = 0;
        std::uint8_t FirstRowFlag = 0;
        std::uint8_t SecondRowFlag = 0;
        // The window drops the row on return to Normal even unacknowledged.
        std::uint8_t DropRowFlag = 0;
        // The alarm logger writes returns to Normal (those the point
        // reports) only while the runtime has set this.
        std::uint8_t NormalLogging = 0;
        // Bit 3 HiHi, 2 Hi, 1 Lo, 0 LoLo: limit tags that must report, and
        // those that have.
        TLimitMask ExpectedLimitMask;
        TLimitMask ReportedLimitMask;
        // The memory of the deadband filter.
        std::int32_t LastFilteredInt = 0;
        float LastFilteredFloat = 0.0F;
    };

    // Run-time state cleared, then the defaults of a new point; the dialog
    // and warning switches follow the project's alarming setup.
    explicit TAlarmPoint(int id);
    // Run-time state cleared and no defaults: the stream fills the fields.
    explicit TAlarmPoint(owl::streamable_init);
    // Open message dialogs are detached, closed and deleted first.
    ~TAlarmPoint() override;

    // Every configuration field at the default of a new point; the id, the
    // window ids, the graphics and the run-time state stay.
    void SetDefaults();
    // Every run-time member at its start value; open message dialogs are
    // detached, closed and deleted.
    void ResetRuntime();

    // A new point with id -1 that then copies this one (so it takes this
    // one's id).
    TAlarmPoint* Clone() const override;
    // Copies the attribute part, type, notifications, name, id, every
    // setting and text, the window ids (in order), the condition and limit
    // tags, the times with their ticks and the run-time state. The linked
    // graphics and message dialogs stay this point's own. 0 for a null
    // source, which changes nothing; else 1.
    int CopyFrom(const TAlarmPoint* source);
    // The point's report block: name, value tag, deadband, type, the
    // notifications that act, the enable condition, dialog and sound, then
    // by type the discrete settings, the enabled levels or the watched
    // engine with its two priorities.
    void DescribeTag(THugeBufferW& report) const override;
    // The point's CSV record, one line of 165 comma-separated fields ending
    // in CR LF. A name, comment, sound file or engine name that holds a
    // comma or a double quote is written between double quotes, its quotes
    // doubled; every other text is written as it is.
    void ExportTag(THugeBufferW& line) const override;
    int IsA() const override { return TypeId::TAlarmPoint; }
    const char* NameOf() const override { return "TAlarmPoint"; }
    // Every stored field but the window ids (the alarm windows own them;
    // see the streamer's comparison), then the ticks, the states, pending
    // state, counters and silence. The snapshots, recorded and acknowledged
    // flags and row indexes only in the run-time program. The controller
    // id, limit masks, value kinds and row flags are never compared.
    bool IsEqual(const Object& other) const override;

    int GetId() const { return Id; }
    void SetId(int id) { Id = id; }

    // The alarm type: Discrete, Current Value or Controller (TTagValueKind
    // codes, texts at 5700 + type).
    int GetType() const override { return AlarmType.Get(); }
    // False, keeping the type, for a code outside the value kinds.
    bool SetType(int type) { return AlarmType.Set(type); }
    // The type's string-table text id; -1 without a type.
    int GetTypeNameId() const { return AlarmType.NameId(); }

    int AlarmsWhenOn() const override { return Settings.AlarmWhen == 1 ? 1 : 0; }
    void SetAlarmsWhenOn(int alarmWhenOn) { Settings.AlarmWhen = alarmWhenOn != 0 ? 1 : 0; }
    const wchar_t* GetWideName() const override { return TextOrEmpty(Name); }
    // A null name is an empty one.
    void SetWideName(const wchar_t* name) { Name = TVantikStringW(name); }

    int IsSilenced() const override { return Runtime.Silenced; }
    void SetSilenced(int silenced) { Runtime.Silenced = silenced != 0 ? 1 : 0; }

    // State texts (8-bit; the comment wide). The texts of a controller-status
    // point read its states as engine states. GetStatePriorityText and
    // GetValue answer in one buffer each, shared by every point and
    // overwritten by the next call.
    const char* GetStateName(int state, int acknowledgedState) const;
    // The priority of a state; -1 for a state the type does not have. The
    // Warning state stands for the new state (not on a controller-status
    // point).
    int GetStatePriority(int state) const;
    const char* GetStatePriorityText(int state) const;
    const wchar_t* GetStateComment(int state) const;
    // The value recorded on entering an alarm state (1, 2, 4, 5, 7).
    const char* GetValue(int state) const;
    // A value as GetValue writes it: "N/A" on a controller-status point,
    // "TRUE" or "FALSE" on a discrete one, else the integer or "%f".
    std::string FormatIntValue(std::int32_t value) const;
    std::string FormatFloatValue(float value) const;
    // The state name, priority text and comment of the state a value gives
    // (EvaluateInt, EvaluateFloat), as a message dialog shows them.
    const char* GetStateNameForInt(int value) const { return GetStateName(EvaluateInt(value), 0); }
    const char* GetStateNameForFloat(float value) const
    {
        return GetStateName(EvaluateFloat(value), 0);
    }
    const char* GetPriorityTextForInt(int value) const
    {
        return GetStatePriorityText(EvaluateInt(value));
    }
    const char* GetPriorityTextForFloat(float value) const
    {
        return GetStatePriorityText(EvaluateFloat(value));
    }
    const wchar_t* GetStateCommentForInt(int value) const
    {
        return GetStateComment(EvaluateInt(value));
    }
    const wchar_t* GetStateCommentForFloat(float value) const
    {
        return GetStateComment(EvaluateFloat(value));
    }
    // Whether the return to Normal is reported.
    bool IsNormalReported() const;
    // Both the current and the new state lie in 0..128.
    bool HasValidStates() const;

    // The ids of the alarm windows that list the point, in the order they
    // came. A window added here is added once; a list read from a file is
    // kept as it was stored.
    void AddAlarmWindowId(int windowId);
    // Removes every occurrence.
    void RemoveAlarmWindowId(int windowId);
    bool HasAlarmWindowId(int windowId) const;
    void ClearAlarmWindowIds() { AlarmWindowIds.clear(); }
    const std::vector<int>& GetAlarmWindowIds() const { return AlarmWindowIds; }

    // The graphics whose colour-state attribute follows the point: null
    // until the first graphic is linked; the point deletes the list, never
    // the graphics. Graphics link to the points of the installed database
    // only, so a copy lists none of them.
    std::vector<TGraphic*>*& DependentGraphics() { return Dependents; }
    std::vector<TGraphic*>* DependentGraphics() const { return Dependents; }
    // Lists the graphic once, creating the list on first use.
    void LinkGraphic(TGraphic* graphic);
    // Takes the graphic out of the list.
    void UnlinkGraphic(TGraphic* graphic);
    void ClearLinkedGraphics();
    // What the graphics own of the point, the alarm windows' ids and the
    // linked graphics, becomes the other point's (the installed point the
    // point replaces, which the graphics link and unlink directly): its
    // window ids are copied, and its list of graphics is taken over,
    // leaving it with none. With no other point, the point has neither.
    void TakeGraphicLinks(TAlarmPoint* other);
    // Deletes the alarm-point colour attribute of each linked graphic whose
    // attribute shows this point, and unlinks that graphic; each such
    // graphic is noted (NoteLostBinding), so that its window is saved.
    void RemoveLinkedAttributes();
    // The point leaves the project's screens: its attribute goes from every
    // linked graphic (RemoveLinkedAttributes) and every alarm window that
    // lists it forgets it (DetachFromAlarmWindows).
    void LeaveGraphics();
    // The alarm windows of the project's alarm-window database that list
    // the point: each forgets it and is noted (NoteLostBinding), so that
    // its window is saved (Detach); each replaces its copy of the
    // point with a fresh copy and moves its rows to it (RefreshAlarmWindow
    // Copies); each repaints its list view at once (UpdateAlarmWindows, on
    // the user-interface thread).
    void DetachFromAlarmWindows();
    void RefreshAlarmWindowCopies();
    void UpdateAlarmWindows() const;

    // The time in milliseconds for a state code 0..7 and its tick count
    // (time / 50); other codes are ignored and read as 0.
    void SetPersistenceTime(std::uint32_t milliseconds, int state);
    void SetReAlarmTime(std::uint32_t milliseconds, int state);
    std::uint32_t GetPersistenceTime(int state) const;
    std::uint32_t GetReAlarmTime(int state) const;

    // The limit tag of a level (TLimit); every point has all four.
    TQuelan200Tag& GetLimitTag(int limit) const;

    // Evaluation: the state code a value gives, the point left unchanged.
    // No allocation, no lock. 0 while an expected limit tag has not
    // reported or when there is no value (2147483647; a float above
    // 2147483647.5). A false enable condition gives Normal once the point
    // has a state. Leaving a level takes the deadband beyond its limit;
    // entering it takes the limit itself.
    int EvaluateInt(int value) const;
    int EvaluateFloat(float value) const;
    // Discrete points only (7 or 3); masks and condition are not consulted.
    int EvaluateDiscrete(std::int64_t value) const;
    // Always enabled, an empty or unconfigured condition tag, or the
    // condition's test on the held value; false while nothing is held.
    bool IsEnableConditionMet() const;
    // The value a limit tag holds in the slot of a level (0 LoLo, 1 Lo,
    // 2 Hi, 3 HiHi): an integer (a float truncated) or 2147483647, a float
    // (an integer converted) or 2147483648.0 without a numeric value.
    static int GetLimitTagInt(const TQuelan200Tag& tag, int level);
    static float GetLimitTagFloat(const TQuelan200Tag& tag, int level);

    // The entry value of an alarm state (1, 2, 4, 5, 7), kept the first
    // time only; the discrete form keeps 1 for a non-zero value, else 0.
    void RecordStateValue(int intValue, float floatValue, int isInteger, int state);
    void NoteDiscreteAlarmEntry(std::int64_t value, int state);
    // Clears the entry values, their recorded and acknowledged flags and the
    // silenced state; the general acknowledged flag stays.
    void ResetStateRecords();
    // The recorded and acknowledged flags, the new and the window state.
    void CopyAckState(const TAlarmPoint* source);
    // Adds the bit of each enabled level compared with a configured limit
    // tag to the expected mask (bit 3 HiHi, 2 Hi, 1 Lo, 0 LoLo); bits set
    // before stay.
    void SubscribeLimitTags();
    // Subscribes the tag of each enabled alarm, ack and clear notification
    // that is configured for the point, with the notification's kind (0, 1,
    // 2), through the runtime's tag subscription; nothing without one.
    void SubscribeNotificationTags();
    // Takes the source's held limit-tag values (each one the source holds a
    // number for), its held condition value and its first row flag.
    void CopyRuntimeValues(const TAlarmPoint* source);
    // "<condition tag> <operator>[ <constant>]"; empty without a condition
    // tag name.
    void DescribeEnableCondition(std::string& out) const;
    // Sets the bit of the level (0 LoLo .. 3 HiHi) in the reported mask.
    void MarkLimitTagReported(int level);
    void CopyLimitMasks(TAlarmPoint* target) const;
    // Replaces an incoming value that moved less than the deadband from the
    // remembered one by the remembered one; otherwise remembers it. Nothing
    // for a discrete point or a zero deadband.
    void ApplyDeadband(int* intValue, float* floatValue, int isInteger);

    // Counts one pass towards the new state's persistence time: true when
    // the time has elapsed. A state without persistence or re-alarm time
    // becomes current at once.
    bool ApplyPersistence();
    // Counts one pass towards the current state's re-alarm time: true, and
    // again on every further call, once it has elapsed.
    bool IsReAlarmDue();
    bool IsStateCommitted() const { return Runtime.Committed != 0; }
    std::uint32_t GetPersistenceTicks(int state) const;
    std::uint32_t GetReAlarmTicks(int state) const;

    // Commits the new state of a discrete point with the delivered value (1
    // when not zero, else 0): clears the acknowledgement, opens or closes
    // the In Alarm message dialog, logs the change, writes the alarm or
    // clear notification and routes the value to the point's windows.
    void ReportValueToWindows(std::int64_t value);
    // Commits the new state of a value point: routes the value to the
    // point's windows and keeps it as the notify value.
    void CommitValue(int intValue, float floatValue, int isInteger);
    // Acknowledges a state: logged, routed, the graphics coloured ACK, its
    // message dialog closed. Nothing without a project, while silenced or
    // for an alarm state already acknowledged.
    void Acknowledge(int state);
    // Silences or un-silences the point; un-silencing asks again for the
    // alarm (or clear) notification.
    void Silence(int state, bool silence);
    // Writes the notification the request names, on the user-interface
    // thread.
    void SendNotification(const TNotificationRequest& request);
    // The value a notification writes, by its tag's value type.
    static TNotificationValue NotificationValue(const TDynAttrNotification& notification);
    // Each linked graphic's colour attribute takes the state.
    void ColorLinkedGraphics(int state);
    // A message dialog that goes while it still refers to the point gives
    // up its slot: the slot of an alarm state that holds that dialog is
    // emptied without deleting it. Other states and dialogs change nothing.
    void ForgetMessageDialog(const TAlarmPointMessage* dialog, int state);

    // Rebuilds the item addresses of the condition tag, the configured limit
    // and notification tags, then the value tag. A controller-status point
    // first binds its value tag to the status item (type 37, field 60) of
    // the engine it watches: the one its controller name names (case
    // ignored; the tag takes the name as spelt here), else the project's
    // only engine (its name); with no engine or several the value tag is
    // left as it is. Answers the configured tags left without an address,
    // for the caller to report.
    std::vector<const TQuelan200Tag*> BuildTagAddresses();
    // The point's share of a project-wide tag replace: the exact-text search
    // first replaces in the name and the discrete and level comments when it
    // changes object texts; then the request goes to the value, condition,
    // HiHi, Hi, Lo and LoLo limit, ack, alarm and clear notification tags in
    // that order, as the project-wide lists apply it (ReplaceTagByRequest).
    // A tag the strategy refuses is recorded in the replace report under the
    // alarm-point kind and the point's name. Every change counts in the
    // lists' count of replaced tags; answers the number of tags changed.
    int RenameTags(const TReplaceTagRequest& request);
    // Reads the CSV record at the byte offset of the data area (what
    // follows the list file's 3318-byte header) of a file open in binary
    // mode into the point: the offset of the next record, -1 after the
    // last, 0 after an error that has been shown ("Import Failure"). Only
    // that record's bytes are read. The id, window ids and whatever else
    // the record does not carry stay; the integer limits follow the float
    // limits read. After an error the fields read before it stay read.
    int ImportCsv(FILE* file, int offset);
    // The point's files, named by its name without the characters a file
    // name may not hold: its ".apm" file in the project folder, and its
    // ".ape" and ".txt" files in the project folder's "Exported
    // AlarmPoints" folder, which GetExportFileName makes (a box names the
    // folder when it cannot be made). The file is left as it was when there
    // is no project folder, the folder cannot be made or the path does not
    // fit a path object.
    void GetPersistFileName(daskel::TFile& file) const;
    // The project folder's "Exported AlarmPoints" folder, a backslash
    // ending it; empty without a project folder. Nothing is made.
    static std::string GetExportFolder();
    void GetExportFileName(daskel::TFile& file) const;
    void GetExportTextFileName(daskel::TFile& file) const;

    // The notify value, and whether its integer part is the one to use: what
    // the run-time value hook is given for the point.
    int IsIntegerValue() const { return Runtime.ValueIsInteger; }
    int GetIntValue() const { return Runtime.NotifyInt; }
    float GetFloatValue() const { return Runtime.NotifyFloat; }

    TVantikStringW Name;
    TDynAttrNotification AckNotification{owl::streamableInit};
    TDynAttrNotification AlarmNotification{owl::streamableInit};
    TDynAttrNotification ClearNotification{owl::streamableInit};
    TSettings Settings;
    // The enable condition's tag.
    TQuelan200Tag ConditionTag{owl::streamableInit};
    // The control engine a controller-status point watches, and its id
    // resolved from the name (-1 none).
    TVantikString ControllerName{""};
    std::int32_t ControllerId = -1;
    TVantikStringW DiscreteAlarmComment;
    TVantikStringW DiscreteNormalComment;
    // The limits as entered.
    std::array<TVantikString, LimitCount> LimitTexts{"0", "0", "0", "0"};
    std::array<TVantikStringW, LevelCount> LevelComments;
    // Played when alarmed; empty for the project's default sound.
    TVantikString SoundFile{""};
    // The sound file relative to the project folder.
    TVantikString RelativeSoundPath{""};
    TRuntime Runtime;
    // The message dialogs open for the alarm states (1, 2, 4, 5, 7), owned.
    std::array<std::unique_ptr<TAlarmPointMessage>, StateSlotCount> MessageDialogs;
    // Receives the condition tag's values at run time.
    TDO_Value ConditionValue;
    // The point's own alarm sounds at run time: never stored, copied or
    // compared, so a copy starts with fresh ones.
    std::array<TAlarmSound, 2> Sounds;

  private:
    // Empties the state's dialog slot; the dialog is detached and, on
    // screen, sent WM_CLOSE before it is deleted.
    void CloseMessageDialog(int state);
    // Makes the state's message dialog through the installed maker (the
    // value 1 as an integer), keeps it in the state's slot, then opens it.
    void OpenMessageDialog(int state);
    // The limit tags, and the notifications disabled: what both
    // constructors build.
    void BuildMembers();
    std::array<TDynAttrNotification*, 3> Notifications();

    std::int32_t Id = 0;
    TTagValueKind AlarmType;
    std::array<std::unique_ptr<TQuelan200Tag>, LimitCount> LimitTags;
    std::array<std::uint32_t, StateSlotCount> PersistenceTimes{};
    std::array<std::uint32_t, StateSlotCount> ReAlarmTimes{};
    std::vector<int> AlarmWindowIds;
    std::vector<TGraphic*>* Dependents = nullptr;
};

// The state code a state text names, as the alarm windows sort and act on
// their rows: a text beginning with "ACK" 6; exactly "HiHi" 1, "Hi" 2,
// "Normal" 3, "Lo" 4, "LoLo" 5, "In Alarm" 7, "Silenced" 16; a text
// beginning with 'W' 64; anything else (null too) 0. Case counts.
int AlarmStateFromName(const char* text);
