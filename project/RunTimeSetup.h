#pragma once
// The project's runtime options: how the runtime program starts and shows its
// main window, keyboard and date settings, event-log and security options,
// the operator log, the colours of graphics whose control engine is off line,
// the clock synchronisation of the engines, tooltips and the dialog and
// scroll-bar options. The project owns one and stores it in its file; the
// settings sheet edits a clone.
//
// Part of the synchronisation state lives in the runtime's registry key,
// where the runtime program reads it; older files take some options from the
// registry as well.

#include "foundation/Object.h"
#include "foundation/system/ProjectContext.h"
#include "graphics/color/MMIColor.h"
#include "graphics/model/MathRect.h"
#include "owl/ObjStream.h"
#include "resources/TypeIds.h"
#include "security/LoginUserGroupManager.h"

#include <windows.h>

#include <cstdint>
#include <memory>
#include <vector>

class TDynAttrPopWindow;
class TFileAccess;
class THugeBufferW;
class TLoginUser;
class TPermissionList;
class TVantikString;
class TVantikStringW;

class TRunTimeSetup : public Object, public owl::TStreamableBase, public TRuntimeUserList {
  public:
    class Streamer : public owl::TStreamerFor<TRunTimeSetup> {
      public:
        using TStreamerFor::TStreamerFor;
        void Read(owl::ipstream& is, owl::uint32 classVersion) const override;
        void Write(owl::opstream& os) const override;
    };

    // The runtime's start-up registry key, under HKEY_CURRENT_USER: the
    // clock synchronisation and the Integer 64 notice's choice.
    static constexpr const char* RuntimeKey = "Software\\Vantik\\PelDisplay\\Runtime\\Start up";
    // The runtime's machine-wide key that allows more than one runtime.
    static constexpr const char* MachineRuntimeKey = "SOFTWARE\\Vantik\\Daskel Runtime";

    // The values of a new project, then the synchronisation values of the
    // registry.
    TRunTimeSetup();
    // The embedded objects only, for the stream to fill.
    explicit TRunTimeSetup(owl::streamable_init);
    ~TRunTimeSetup() override;
    TRunTimeSetup(const TRunTimeSetup&) = delete;
    TRunTimeSetup& operator=(const TRunTimeSetup&) = delete;

    virtual TRunTimeSetup* Clone() const;
    int IsA() const override { return TypeId::TRunTimeSetup; }
    const char* NameOf() const override { return "TRunTimeSetup"; }
    // Every stored option equal: the two write the same record. What is not
    // stored (the Security page's state, the reserved byte, waiting for
    // connection messages) takes no part.
    bool IsEqual(const Object& other) const override;
    // Takes a copy of every option into this object's own objects; null
    // changes nothing.
    void CopyFrom(const TRunTimeSetup* source);

    // The synchronisation values of the runtime key, each kept when it cannot
    // be read; values out of range are then repaired.
    void ReadSynchSettings();
    // Writes the synchronisation values, moves SynchDate to the next
    // synchronisation and writes it too.
    void WriteSynchSettings();
    // SynchDate at SynchHour:SynchMinute, SynchDays later by the calendar
    // (SynchTimeAfter).
    void NextSynchDate();
    // The machine-wide setting: true without the key, false when the key has
    // no readable "AllowMultiple", else whether it is 1.
    static bool AllowsMultipleRuntimes();

    // The General, Control Engine, Security and IO Units sections of the
    // project's report. runtimeLog is the project's operator-log settings,
    // described when the operator log is on.
    void Report(THugeBufferW& report, const TFileAccess* runtimeLog) const;

    // The allowed users, as the group manager looks users up.
    const std::vector<std::unique_ptr<TLoginUser>>& GetRuntimeUsers() const override
    {
        return AllowedUsers;
    }
    // The global permission list, or null; the options keep it.
    TPermissionList* GetPermissions() const { return GlobalPermissions.get(); }
    // With a list, the global list (made when there is none) becomes a copy
    // of it; its quiet flag stays. Null deletes the global list. False, the
    // options left without a global list, when none can be made.
    bool SetPermissions(const TPermissionList* list);
    // 1 while there is no global list, else the list's access check, which
    // grants nothing in the configurator. The request takes no part in it.
    int CheckPermission(int request) const;
    // The colour of an engine state of TEngineStatusColor; black outside.
    const TMMIColor& EngineStatusColor(int state) const;

    int UseDefaultWindowStates = 0;
    // The windows the runtime opens, closes or iconifies when it starts;
    // every other open window is closed.
    std::unique_ptr<TDynAttrPopWindow> DefaultWindowStates;
    int PreventUserExit = 0;
    int HideMenuBar = 0;
    int AlwaysMaximized = 0;
    int HasSystemMenu = 1;
    int HasMinimizeButton = 1;
    int HasMaximizeButton = 1;
    int HasTitleBar = 1;
    int UseCustomCaption = 0;
    std::unique_ptr<TVantikString> CustomCaption;
    int UseOnScreenKeyboard = 0;
    // The on-screen keyboard has the Insert ASCII key.
    int IncludeInsertAscii = 0;
    int PreventEventLogDisabling = 0;
    int StartEventLogEnabled = 1;
    // "Date Format": non-zero "MM-DD-YYYY", 0 "DD-MM-YYYY".
    int DateFormatMonthFirst = 1;
    int ClearWordsFromController = 0;
    // Graphics of off-line engines change colour.
    int EnableColorChange = 1;
    int EnableAutoSynchronization = 0;
    // The runtime operator log.
    int EnableOperatorLog = 0;
    int DisableExitConfirmation = 0;
    int GenerateScannerInfoFile = 0;
    int EncryptLogFile = 0;
    // An option of the runtime's message viewer, which shows and sets it.
    int MessageViewerOption = 0;
    int FormatDataWithCommas = 1;
    int TrendBackwardCompatibility = 0;
    std::uint32_t Heartbeat = 10;
    std::unique_ptr<TVantikString> AlarmingFileName;
    // The computer that runs the I/O scanner.
    std::unique_ptr<TVantikString> IOScannerMachine;
    int StartMaximized = 0;
    // Synchronise every 1 to 365 days at SynchHour (1 to 23):SynchMinute,
    // and when the runtime starts if SynchAtRuntimeStart is 1.
    std::uint32_t SynchDays = 7;
    std::uint32_t SynchHour = 12;
    std::uint32_t SynchMinute = 0;
    std::uint32_t SynchAtRuntimeStart = 0;
    // When the next synchronisation falls due.
    SYSTEMTIME SynchDate = {};
    // What graphics show while their control engine is off line: detached
    // by the user, failing to communicate, showing last known values.
    TMMIColor DetachedColor{255, 255, 0};
    TMMIColor CommFailureColor{255, 0, 0};
    TMMIColor LastKnownValueColor{0, 128, 0};
    TMMIColor NullPointerColor{255, 128, 0};
    // "Allowed Users (Login)": the runtime users who may log in.
    std::vector<std::unique_ptr<TLoginUser>> AllowedUsers;
    int AllowRuntimeTooltips = 0;
    // Stored and compared; the sheet and the runtime give them their use.
    std::int16_t ReservedWord = 0;
    std::int32_t ReservedValue = 0;
    std::unique_ptr<TVantikString> ReservedText;
    // "External File": the runtime users live in an external user file as
    // well (the project keeps its path); "Copy To": a second copy of that
    // file is kept. The runtime reads its users' own files in those files'
    // folders.
    std::int32_t UsersInExternalFile = 0;
    std::int32_t ExternalFileCopied = 0;
    // The number of allowed users the Security page counted.
    std::int32_t AllowedUserCount = 0;
    int StartEventLogHidden = 0;
    int DisableSecurityDialog = 0;
    int PlaySoundsSimultaneously = 0;
    // Guards adding and modifying runtime users; blank for none.
    std::unique_ptr<TVantikStringW> AddModifyUserPassword;
    int ClearSendDialogInput = 0;
    // The computer whose clock the engines take; empty for this one.
    std::unique_ptr<TVantikString> SynchWithComputer;
    // "+1 for Discrete Integer Write".
    int PlusOneForDiscreteWrite = 0;
    // Kept while the Security page is open; not stored.
    int SecurityPageState = 0;
    int OnlyShowHintText = 0;
    // Engine reads and writes time out after this many seconds.
    std::int32_t ReadWriteTimeout = 3;
    // Log and buffer texts are written as 8-bit text in the ANSI code page.
    int SaveLogFilesAsAscii = 0;
    // The Security page's "Apply permissions to all Operator Driven
    // Attributes": non-zero puts GlobalPermissions in front of every
    // operator-driven attribute's own permission check.
    int SecurityOption = 0;
    // "Center Dialogs on": a monitor's rectangle; top and bottom -1 centre
    // over the main window.
    TMathRect DialogMonitor{0, 0, 0, 0};
    // The runtime windows show scroll bars as the configurator's do.
    int ShowScrollBars = 1;
    std::int32_t WindowsPageValue = 0;
    // "User legacy date file format": the year comes first in log dates.
    int LegacyDateFileFormat = 1;
    // Kept in memory only.
    std::uint8_t ReservedByte = 0;
    // "Global Operator Permissions"; null when none are set.
    std::unique_ptr<TPermissionList> GlobalPermissions;

    // "Enable 'Awaiting Connection' messages." (report label "Awaiting
    // Connection Errors"): the scanner posts an event for every item still
    // waiting for its first connection. Not stored in the project file.
    int AwaitingConnectionMessages = 0;

  private:
    // The window configuration's three rules for other windows: close open
    // ones, leave closed ones, close iconified ones.
    void ForceWindowRules();
    // Repairs synchronisation values out of range.
    void ValidateSynchSettings();
    // The options older files keep in the registry rather than in the file.
    void ReadRegistryStartOptions();
};
