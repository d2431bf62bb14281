#pragma once
// The project's alarming options: run-time switches, what users may adjust,
// the alert window, e-mail of alarms, printing and file logging of alarm
// events, the default alarm sound and the priority colours. Most of them are
// edited, stored and read by the run-time program only; the project owns
// one setup and edits it on a clone.

#include "alarms/AlarmColumnFormat.h"
#include "alarms/AlarmSound.h"
#include "foundation/Object.h"
#include "foundation/text/VantikString.h"
#include "graphics/color/MMIColor.h"
#include "owl/ObjStream.h"
#include "resources/TypeIds.h"

#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <vector>

class TFileAccess;
class THugeBufferW;

class TAlarmingSetup : public Object, public owl::TStreamableBase {
  public:
    // The options up to the alarm sound, then the fields later versions
    // added, each group behind the version that introduced it.
    class Streamer : public owl::TStreamerFor<TAlarmingSetup> {
      public:
        using TStreamerFor::TStreamerFor;
        void Read(owl::ipstream& is, owl::uint32 classVersion) const override;
        void Write(owl::opstream& os) const override;
    };

    // The int32 options; 0/1 flags unless a range is named.
    struct TOptions {
        std::int32_t AlarmsEnabledAtStartup = 1;
        std::int32_t AlarmsEnabledMenuItem = 1;
        std::int32_t PriorityFilterMenuItem = 1;
        std::int32_t MessageBoxForAlarms = 0;
        std::int32_t AdjustAlarmLevels = 1;
        std::int32_t AdjustAlarmValues = 1;
        std::int32_t AdjustAlarmPriorities = 1;
        std::int32_t PrintingEnabled = 0;
        std::int32_t FileLoggingEnabled = 0;
        std::int32_t ReloadHistoryAlarms = 0;
        std::int32_t MakeSoundPathRelative = 0;
        std::int32_t AlertWindowEnabled = 1;
        // The alert window's choice while no alarm point is active: one of
        // the values HideWindow .. LeaveWindowOpen.
        std::int32_t WhenNoAlarmPoints = 152;
        // 0 every alarm point, 1 the chosen points, 2 points of at least the
        // priority threshold.
        std::int32_t SendEmailFor = 0;
        std::int32_t EmailPriorityThreshold = 0;
        std::int32_t IncludeState = 1;
        std::int32_t IncludeValue = 1;
        std::int32_t IncludeComment = 1;
        std::int32_t IncludePriority = 1;
        std::int32_t IncludeWarningState = 0;
        std::int32_t AlarmPointEmailEnabled = 0;
        std::int32_t EditEmailBeforeSend = 0;
        std::int32_t ShowWarningState = 0;
        // -1 the system's default, 0..4 the known servers, 5 the custom one.
        std::int32_t EmailServer = -1;
        std::int32_t CustomPort = -1;
        // -1 none chosen, 0 none, 1 TLS, 2 SSL.
        std::int32_t CustomSecurity = -1;

        bool operator==(const TOptions&) const = default;
    };

    enum TWhenNoAlarmPoints : int { HideWindow = 152, MinimizeWindow = 153, LeaveWindowOpen = 154 };
    static constexpr int FirstEmailServer = -1;
    static constexpr int LastEmailServer = 5;
    // Colour i stands for priorities of (i + 1) * 100 and above.
    static constexpr int PriorityLevelCount = 9;
    using TRecipients = std::vector<std::unique_ptr<TVantikString>>;
    using TPriorityColors = std::array<TMMIColor, PriorityLevelCount>;

    // Every option at its default and a log file named "ALARMLOG".
    TAlarmingSetup();
    // No log file, for the stream to fill.
    explicit TAlarmingSetup(owl::streamable_init);
    ~TAlarmingSetup() override;
    TAlarmingSetup(const TAlarmingSetup&) = delete;
    TAlarmingSetup& operator=(const TAlarmingSetup&) = delete;

    // A new setup with a copy of every option.
    virtual TAlarmingSetup* Clone() const;
    int IsA() const override { return TypeId::TAlarmingSetup; }
    const char* NameOf() const override { return "TAlarmingSetup"; }
    // Every stored field equal: the two write the same record.
    bool IsEqual(const Object& other) const override;
    // Takes a copy of every option of the source, the entered sound path
    // even when empty; the log-file settings are copied into this setup's
    // own log file. The run-time flag stays. Null changes nothing.
    void CopyFrom(const TAlarmingSetup* source);
    // The defaults of a new setup, with a new log file.
    void SetDefaults();
    // The setup's report: options, e-mail, alert window, logging and sound.
    // Chosen alarm points are named from the program's alarm-point
    // database; the e-mail server, its credentials and the printer names
    // are left out.
    void Describe(THugeBufferW& report) const;

    // Never null.
    TFileAccess& GetLogFile() const { return *LogFile; }

    TOptions Options;
    // The chosen printers' names, each followed by a comma.
    TVantikString SelectedPrinters{""};
    TAlarmColumnFormat ColumnFormat;
    // The project's alarm sound, for points without a sound of their own.
    TAlarmSound AlarmSound;
    // The sound path as typed when it is made relative to the project.
    TVantikString EnteredSoundPath{""};
    // The ids of the alarm points chosen for e-mail.
    std::set<std::int32_t> ChosenAlarmPoints;
    TRecipients To;
    TRecipients Cc;
    TRecipients Bcc;
    TVantikString EmailUserName{""};
    // Kept and stored as entered.
    TVantikString EmailPassword{""};
    TVantikString CustomServer{""};
    TPriorityColors AlarmColors = Uniform(255, 0, 0);
    TPriorityColors WarningColors = Uniform(255, 192, 192);
    // Run time: set once the alarm logger subscribed to the log's file-name
    // tag. Never stored, copied or compared; 0 after a read.
    std::int32_t LogFileNameTagSubscribed = 0;

  private:
    static TPriorityColors Uniform(int red, int green, int blue);

    std::unique_ptr<TFileAccess> LogFile;
};

// The open project's alarming setup; null while there is no project. The
// project sets it; the setup stays the setter's.
TAlarmingSetup* GetProjectAlarmingSetup();
void SetProjectAlarmingSetup(TAlarmingSetup* setup);
