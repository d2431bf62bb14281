/*
 * Holds a project's runtime options and moves them between memory, the project stream, the
 * registry and a text report. The default constructor starts from sample values and the registry's
 * synchronisation settings; the streamable one leaves the filling to Streamer::Read or, through
 * Clone, to CopyFrom. Streamer::Write stores the fields in one fixed order, and Streamer::Read
 * follows that order, passing over what the file's version does not hold and taking some of those
 * values from the registry instead. A new stored option therefore needs its place in Write, in
 * Read behind a version check, and in CopyFrom.
 */
#include "project/RunTimeSetup.h"

#include "dynattr/DynAttrPopWindow.h"
#include "foundation/StoredEqual.h"
#include "foundation/streams/FileVersion.h"
#include "foundation/system/Registry.h"
#include "foundation/system/RegistryKey.h"
#include "foundation/text/ReportBuffer.h"
#include "foundation/text/TextBuffer.h"
#include "foundation/text/VantikString.h"
#include "foundation/text/VantikStringW.h"
#include "logs/FileAccess.h"
#include "owl/OwnedPointer.h"
#include "owl/SameObjects.h"
#include "project/SynchTime.h"
#include "resources/foundation/StringIds.h"
#include "security/LoginUser.h"
#include "security/PermissionList.h"
#include "tags/ControllerList.h"

#include <algorithm>
#include <string>

namespace {

const owl::TStreamRegistration<TRunTimeSetup> RunTimeSetupRegistration;

// The report formats each line in a scratch buffer of this many characters.
constexpr int ReportScratch = 2048;

// The caption of a new setup, and of a file whose version stores none.
constexpr const char* SampleCaption = "Sample Custom String";
// Registry strings of older files: room for the text and its NUL.
constexpr DWORD ScannerMachineBytes = 255;
constexpr DWORD AlarmingFileBytes = 256;

// ValidateSynchSettings keeps days in 1 to 365, the hour in 1 to 23 and the minute in 0 to 59. The
// two defaults below replace a value out of range; they are not what an older file starts from,
// which is OlderFileSynchHour with DefaultSynchDays.
constexpr std::uint32_t MaxSynchDays = 365;
constexpr std::uint32_t MaxSynchHour = 23;
constexpr std::uint32_t MaxSynchMinute = 59;
constexpr std::uint32_t DefaultSynchHour = 12;
constexpr std::uint32_t DefaultSynchDays = 7;
// Files without synchronisation values synchronised weekly at 02:00.
constexpr std::uint32_t OlderFileSynchHour = 2;

// A stored allowed user is a login-user record; this program keeps none, so
// a file holding one cannot be read.

template <class T>
std::unique_ptr<T> CopyOf(const std::unique_ptr<T>& source)
{
    // A null source gives null, so assigning the result also clears a member the source does not
    // have. Clone hands over a raw pointer, which the new unique_ptr owns from here.
    return source ? std::unique_ptr<T>(source->Clone()) : nullptr;
}

// A null object and an object without text both give an empty string, so the report can pass
// optional members without checking them first.
std::wstring WideOf(const TVantikString* text)
{
    return text != nullptr && text->GetText() != nullptr
        ? daskel::detail::AnsiToWide(text->GetText())
        : std::wstring();
}

// Reads an 8-bit registry text into a new string; empty when it is missing.
std::unique_ptr<TVantikString> RegistryText(const char* key, const char* value, DWORD size)
{
    // The buffer starts as NULs, so a value shorter than it is already terminated. Even a value
    // that fills all size bytes ends properly, since std::string keeps one more NUL behind its
    // last character.
    std::string buffer(size, '\0');
    ReadRegistryValue(key, value, buffer.data(), size);
    return std::make_unique<TVantikString>(buffer.c_str());
}

std::unique_ptr<TVantikString> RegistryTextById(int keyId, int valueId, DWORD size)
{
    // The buffer works as in RegistryText; only the key and the value are named by ids here.
    std::string buffer(size, '\0');
    ReadRegistryValueById(keyId, valueId, buffer.data(), size);
    return std::make_unique<TVantikString>(buffer.c_str());
}

} // namespace

// The body relies on the initialiser list having made DefaultWindowStates, which ForceWindowRules
// dereferences without a check. The registry is read last, so that its synchronisation values
// replace the members' initial ones.
TRunTimeSetup::TRunTimeSetup()
    : DefaultWindowStates(std::make_unique<TDynAttrPopWindow>()),
      CustomCaption(std::make_unique<TVantikString>(SampleCaption)),
      ReservedText(std::make_unique<TVantikString>("")),
      AddModifyUserPassword(std::make_unique<TVantikStringW>(16)),
      SynchWithComputer(std::make_unique<TVantikString>(16))
{
    DefaultWindowStates->SetKind(0);
    ForceWindowRules();
    ReadSynchSettings();
}

// Reads no registry and makes no owned objects here: Streamer::Read or CopyFrom supplies them.
// Until one of the two has run, an owned pointer may be null, so ForceWindowRules must not be
// called on such an object yet.
TRunTimeSetup::TRunTimeSetup(owl::streamable_init) {}

TRunTimeSetup::~TRunTimeSetup() = default;

// The caller owns the returned object. The unique_ptr frees the half-filled copy if CopyFrom
// throws, and gives it up only once the copy is complete.
TRunTimeSetup* TRunTimeSetup::Clone() const
{
    auto copy = std::make_unique<TRunTimeSetup>(owl::streamableInit);
    copy->CopyFrom(this);
    return copy.release();
}

// Overwrites three rules of the default window states with fixed values, whatever they held. The
// constructor and Streamer::Read both call it, so different values stored in a file do not survive
// being read. DefaultWindowStates must exist.
void TRunTimeSetup::ForceWindowRules()
{
    DefaultWindowStates->othersIfOpen = WindowClose;
    DefaultWindowStates->othersIfClosed = WindowNoChange;
    DefaultWindowStates->othersIfIconified = WindowClose;
}

// Returns a reference, not a copy. The three engine colours live as long as this object and change
// with it; black is static, so the reference for any other state stays valid after the call.
const TMMIColor& TRunTimeSetup::EngineStatusColor(int state) const
{
    static const TMMIColor black(scBlack);
    switch (state) {
    case escDetachedByUser:
        return DetachedColor;
    case escCommFailure:
        return CommFailureColor;
    case escLastKnownValue:
        return LastKnownValueColor;
    default:
        return black;
    }
}

void TRunTimeSetup::CopyFrom(const TRunTimeSetup* source)
{
    // Copying from itself has to stop here: AllowedUsers is cleared further down before the
    // source's users are read, so a self-copy would lose them.
    if (source == nullptr || source == this)
        return;
    const TRunTimeSetup& s = *source;
    UseDefaultWindowStates = s.UseDefaultWindowStates;
    if (s.DefaultWindowStates) {
        // The target has none yet when Clone made it with the streamable constructor. A source
        // without window states leaves the target's own in place, unlike the CopyOf members below,
        // which become null with their source.
        if (!DefaultWindowStates)
            DefaultWindowStates = std::make_unique<TDynAttrPopWindow>();
        DefaultWindowStates->AssignFrom(s.DefaultWindowStates.get());
    }
    PreventUserExit = s.PreventUserExit;
    HideMenuBar = s.HideMenuBar;
    AlwaysMaximized = s.AlwaysMaximized;
    HasSystemMenu = s.HasSystemMenu;
    HasMinimizeButton = s.HasMinimizeButton;
    HasMaximizeButton = s.HasMaximizeButton;
    HasTitleBar = s.HasTitleBar;
    UseCustomCaption = s.UseCustomCaption;
    CustomCaption = CopyOf(s.CustomCaption);
    UseOnScreenKeyboard = s.UseOnScreenKeyboard;
    IncludeInsertAscii = s.IncludeInsertAscii;
    PreventEventLogDisabling = s.PreventEventLogDisabling;
    StartEventLogEnabled = s.StartEventLogEnabled;
    DateFormatMonthFirst = s.DateFormatMonthFirst;
    ClearWordsFromController = s.ClearWordsFromController;
    EnableColorChange = s.EnableColorChange;
    EnableAutoSynchronization = s.EnableAutoSynchronization;
    EnableOperatorLog = s.EnableOperatorLog;
    DisableExitConfirmation = s.DisableExitConfirmation;
    GenerateScannerInfoFile = s.GenerateScannerInfoFile;
    EncryptLogFile = s.EncryptLogFile;
    MessageViewerOption = s.MessageViewerOption;
    FormatDataWithCommas = s.FormatDataWithCommas;
    TrendBackwardCompatibility = s.TrendBackwardCompatibility;
    Heartbeat = s.Heartbeat;
    AlarmingFileName = CopyOf(s.AlarmingFileName);
    IOScannerMachine = CopyOf(s.IOScannerMachine);
    StartMaximized = s.StartMaximized;
    SynchDays = s.SynchDays;
    SynchHour = s.SynchHour;
    SynchMinute = s.SynchMinute;
    SynchAtRuntimeStart = s.SynchAtRuntimeStart;
    SynchDate = s.SynchDate;
    DetachedColor = s.DetachedColor;
    CommFailureColor = s.CommFailureColor;
    LastKnownValueColor = s.LastKnownValueColor;
    NullPointerColor = s.NullPointerColor;
    // Cleared first, or a target that already had users would end with both sets. Each user is
    // then copied into an object of its own, so neither setup depends on the other's lifetime.
    AllowedUsers.clear();
    for (const auto& user : s.AllowedUsers)
        AllowedUsers.push_back(std::make_unique<TLoginUser>(*user));
    AllowRuntimeTooltips = s.AllowRuntimeTooltips;
    ReservedWord = s.ReservedWord;
    ReservedValue = s.ReservedValue;
    ReservedText = CopyOf(s.ReservedText);
    UsersInExternalFile = s.UsersInExternalFile;
    ExternalFileCopied = s.ExternalFileCopied;
    AllowedUserCount = s.AllowedUserCount;
    StartEventLogHidden = s.StartEventLogHidden;
    DisableSecurityDialog = s.DisableSecurityDialog;
    PlaySoundsSimultaneously = s.PlaySoundsSimultaneously;
    AddModifyUserPassword = CopyOf(s.AddModifyUserPassword);
    ClearSendDialogInput = s.ClearSendDialogInput;
    SynchWithComputer = CopyOf(s.SynchWithComputer);
    PlusOneForDiscreteWrite = s.PlusOneForDiscreteWrite;
    SecurityPageState = s.SecurityPageState;
    OnlyShowHintText = s.OnlyShowHintText;
    ReadWriteTimeout = s.ReadWriteTimeout;
    SaveLogFilesAsAscii = s.SaveLogFilesAsAscii;
    SecurityOption = s.SecurityOption;
    DialogMonitor.Assign(&s.DialogMonitor);
    ShowScrollBars = s.ShowScrollBars;
    WindowsPageValue = s.WindowsPageValue;
    LegacyDateFileFormat = s.LegacyDateFileFormat;
    ReservedByte = s.ReservedByte;
    // A global list that cannot be made leaves these options without one;
    // the rest is copied. A source without one clears this one's.
    SetPermissions(s.GlobalPermissions.get());
    AwaitingConnectionMessages = s.AwaitingConnectionMessages;
}

// A null list removes the present one and counts as success. The result is false only when a copy
// was needed and could not be made.
bool TRunTimeSetup::SetPermissions(const TPermissionList* list)
{
    if (list == nullptr) {
        GlobalPermissions.reset();
        return true;
    }
    // The list already installed is left alone rather than copied onto itself; the comparison has
    // to come before the copy, which writes to GlobalPermissions.
    return list == GlobalPermissions.get() || CopyPermissionList(GlobalPermissions, *list);
}

// The argument is not used: the answer is the same for any value passed. Without a global list the
// result is 1; with one it is the list's own answer, and the deny flag it reports is dropped.
int TRunTimeSetup::CheckPermission(int) const
{
    if (!GlobalPermissions)
        return 1;
    bool deny = false;
    return GlobalPermissions->CheckAccess(1, 0, &deny);
}

bool TRunTimeSetup::IsEqual(const Object& other) const { return StoresSameAs(*this, other); }

//
// Clock synchronisation
//

void TRunTimeSetup::ReadSynchSettings()
{
    DWORD value = 0;
    // Each field is assigned only when its value was read, so a missing one leaves what the caller
    // had set. After Streamer::Read puts 2 in SynchHour for an older file, a registry without
    // "SynchHour" keeps 2, while one holding 5 gives 5.
    if (ReadRegistryDword(RuntimeKey, "SynchHour", &value))
        SynchHour = value;
    if (ReadRegistryDword(RuntimeKey, "SynchMinute", &value))
        SynchMinute = value;
    if (ReadRegistryDword(RuntimeKey, "SynchDays", &value))
        SynchDays = value;
    if (ReadRegistryDword(RuntimeKey, "SynchRTStart", &value))
        SynchAtRuntimeStart = value;
    ReadRegistryValue(RuntimeKey, "SynchDate", &SynchDate, sizeof SynchDate);
    // Runs after the last read because the registry may hold any 32-bit number; a stored hour of
    // 30 becomes 12 here.
    ValidateSynchSettings();
}

void TRunTimeSetup::ValidateSynchSettings()
{
    // The fields are unsigned, so a negative number written by other means arrives as a huge one
    // and fails the upper limit. Hour 0 is outside the range and becomes 12, while minute 0 is
    // valid and stays.
    if (SynchHour < 1 || SynchHour > MaxSynchHour)
        SynchHour = DefaultSynchHour;
    if (SynchMinute > MaxSynchMinute)
        SynchMinute = 0;
    // 0 and 366 both become 7; 1 and 365 are kept.
    if (SynchDays < 1 || SynchDays > MaxSynchDays)
        SynchDays = DefaultSynchDays;
    // A flag kept as a 32-bit number: anything but 0 or 1 turns it off.
    if (SynchAtRuntimeStart > 1)
        SynchAtRuntimeStart = 0;
}

// Stores the settings as they stand, without validating them. The date is worked out in between,
// so the one written belongs to the days, hour and minute written above it; the member changes
// along with the registry.
void TRunTimeSetup::WriteSynchSettings()
{
    WriteRegistryDword(RuntimeKey, "SynchHour", SynchHour);
    WriteRegistryDword(RuntimeKey, "SynchMinute", SynchMinute);
    WriteRegistryDword(RuntimeKey, "SynchDays", SynchDays);
    WriteRegistryDword(RuntimeKey, "SynchRTStart", SynchAtRuntimeStart);
    NextSynchDate();
    WriteRegistryBinary(RuntimeKey, "SynchDate", &SynchDate, sizeof SynchDate);
}

void TRunTimeSetup::NextSynchDate()
{
    // The present SynchDate is an input as well as the result, so the date must hold a usable time
    // before the call, and calling twice need not give what calling once does.
    SynchDate = SynchTimeAfter(SynchDate, SynchDays, SynchHour, SynchMinute);
}

bool TRunTimeSetup::AllowsMultipleRuntimes()
{
    // The two missing cases differ: without the key several runtimes are allowed, but with the key
    // there, a missing "AllowMultiple" or any value other than 1 forbids them.
    const TRegistryKey key = TRegistryKey::Open(HKEY_LOCAL_MACHINE, MachineRuntimeKey);
    if (!key.IsOpen())
        return true;
    DWORD value = 0;
    return key.ReadDword("AllowMultiple", &value) && value == 1;
}

void TRunTimeSetup::ReadRegistryStartOptions()
{
    DWORD value = 0;
    // A missing value and a stored 0 both give 10; a stored 30 stays 30.
    Heartbeat = ReadRegistryDword(RuntimeKey, "Heartbeat", &value) && value != 0 ? value : 10;
    value = 0;
    // Only a stored 1 turns this on; a missing value or a 2 leaves it off.
    StartMaximized = ReadRegistryDwordById(IDS_REG_RUNTIME_KEY, IDS_REG_MAXIMIZED, &value) && value == 1;
    AlarmingFileName =
        RegistryTextById(IDS_REG_RUNTIME_KEY, IDS_REG_ALARMING_FILE_NAME, AlarmingFileBytes);
    IOScannerMachine = RegistryText(RuntimeKey, "IOScannerMachine", ScannerMachineBytes);
}

//
// Report
//

void TRunTimeSetup::Report(THugeBufferW& report, const TFileAccess* runtimeLog) const
{
    // The values are taken by copy, so a text is passed as a bare pointer and its string has to
    // live until the call returns. A %ls field needs a wide text, which is why 8-bit members go
    // through WideOf.
    const auto line = [&report](const wchar_t* format, auto... values) {
        AppendReportFormat(report, ReportScratch, format, values...);
    };
    line(L"\tRuntime Options - General\r\n\t=========================\r\n");
    line(L"Use Default Window States     : %ls\r\n", ReportYesNo(UseDefaultWindowStates));
    // The configuration is written only when it is in use and present; the line above tells the
    // reader which of the two layouts to expect.
    if (UseDefaultWindowStates && DefaultWindowStates) {
        line(L"Default Window Configuration :\r\n");
        DefaultWindowStates->AppendReport(report);
    }
    line(L"\r\nDate Format                   : %ls\r\n\r\n",
         DateFormatMonthFirst ? L"MM-DD-YYYY" : L"DD-MM-YYYY");
    // A stored caption that is switched off is reported as empty. The string has a name because
    // its c_str() is used several lines further down, after a temporary would be gone.
    const std::wstring caption = UseCustomCaption ? WideOf(CustomCaption.get()) : std::wstring();
    line(L"Always Maximized              : %ls\r\n", ReportYesNo(AlwaysMaximized));
    line(L"Has System Menu               : %ls\r\n", ReportYesNo(HasSystemMenu));
    line(L"Has Minimize Button           : %ls\r\n", ReportYesNo(HasMinimizeButton));
    line(L"Has Maximize Button           : %ls\r\n", ReportYesNo(HasMaximizeButton));
    line(L"Has Title Bar                 : %ls\r\n", ReportYesNo(HasTitleBar));
    line(L"Use Custom Caption            : %ls\r\n", ReportYesNo(UseCustomCaption));
    line(L"Custom Caption                : %ls\r\n", caption.c_str());
    line(L"Use On-Screen Keyboard        : %ls\r\n", ReportYesNo(UseOnScreenKeyboard));
    line(L"Include \"Insert Ascii\"        : %ls\r\n\r\n", ReportYesNo(IncludeInsertAscii));
    line(L"Format data with commas       : %ls\r\n", ReportYesNo(FormatDataWithCommas));
    line(L"Trend backward compatability  : %ls\r\n", ReportYesNo(TrendBackwardCompatibility));
    line(L"Disable Exit Confirmation     : %ls\r\n", ReportYesNo(DisableExitConfirmation));
    line(L"+1 for Discrete Integer Write : %ls\r\n\r\n", ReportYesNo(PlusOneForDiscreteWrite));
    line(L"User legacy date file format  : %ls\r\n\r\n", ReportYesNo(LegacyDateFileFormat));
    line(L"Save Log Files as ASCII       : %ls\r\n\r\n", ReportYesNo(SaveLogFilesAsAscii));
    line(L"Play Sounds Simultaneously    : %ls\r\n\r\n", ReportYesNo(PlaySoundsSimultaneously));
    // Read from this machine's registry while the report is made, not from the project, so the
    // same project can report Yes on one computer and No on another.
    line(L"Allow multiple instances      : %ls\r\n\r\n", ReportYesNo(AllowsMultipleRuntimes()));

    line(L"\tRuntime Options - Control Engine\r\n\t================================\r\n");
    line(L"Last Known Value Color        : Red: %d, Green: %d, Blue: %d\r\n",
         LastKnownValueColor.Red(), LastKnownValueColor.Green(), LastKnownValueColor.Blue());
    line(L"Comm Failure Color            : Red: %d, Green: %d, Blue: %d\r\n",
         CommFailureColor.Red(), CommFailureColor.Green(), CommFailureColor.Blue());
    line(L"Enable Color Change           : %ls\r\n\r\n", ReportYesNo(EnableColorChange));
    line(L"Synchronize                   :\r\n");
    // The casts give %d the int it expects, since the printf fields do not convert their
    // arguments. With hour 2 and minute 5 the next line shows 02:05.
    line(L"    Every                     : %d days\r\n", static_cast<int>(SynchDays));
    line(L"    at                        : %02d:%02d\r\n", static_cast<int>(SynchHour),
         static_cast<int>(SynchMinute));
    line(L"Enable Auto Synchronization   : %ls\r\n", ReportYesNo(EnableAutoSynchronization));
    line(L"Synch at Runtime Startup      : %ls\r\n",
         ReportYesNo(static_cast<int>(SynchAtRuntimeStart)));
    // The temporary string lives until the end of this statement, which is long enough for line to
    // format it.
    line(L"Synchronize with              : %ls\r\n\r\n", WideOf(SynchWithComputer.get()).c_str());
    line(L"Allow Runtime Tooltips        : %ls\r\n\r\n", ReportYesNo(AllowRuntimeTooltips));
    line(L"Only Show Hint Text           : %ls\r\n\r\n", ReportYesNo(OnlyShowHintText));

    line(L"\tRuntime Options - Security\r\n\t==========================\r\n");
    line(L"Prevent User Exit             : %ls\r\n", ReportYesNo(PreventUserExit));
    line(L"Hide Menu Bar                 : %ls\r\n\r\n", ReportYesNo(HideMenuBar));
    line(L"Global Operator Permissions   :\r\n");
    if (GlobalPermissions) {
        TVantikStringW users;
        GlobalPermissions->GetConfiguredUsersText(users);
        // Appended directly instead of through line, so the list is not bound by the ReportScratch
        // buffer and a percent sign in a name is not taken for a field.
        report.Append(users);
        line(L"\r\n");
    }
    line(L"Disable Security Dialog       : %ls\r\n", ReportYesNo(DisableSecurityDialog));
    line(L"Clear Send Dialog Input       : %ls\r\n\r\n", ReportYesNo(ClearSendDialogInput));
    line(L"Prevent Event Log Disabling   : %ls\r\n", ReportYesNo(PreventEventLogDisabling));
    line(L"Start Event Log Enabled       : %ls\r\n", ReportYesNo(StartEventLogEnabled));
    line(L"Start Event Log Hidden        : %ls\r\n\r\n", ReportYesNo(StartEventLogHidden));
    line(L"Allowed Users (Login)         :\r\n");
    for (const auto& user : AllowedUsers)
        line(L"%ls\r\n", user->GetNameText());
    // Tells only whether a password is set; its text must not go into the report. A missing object
    // and a blank one both count as No.
    line(L"Add / Modify User Password    : %ls\r\n\r\n",
         ReportYesNo(AddModifyUserPassword && !AddModifyUserPassword->IsBlank()));
    line(L"Enable Runtime Operator Log   : %ls\r\n", ReportYesNo(EnableOperatorLog));
    // The encryption setting and the log file's description appear only with the operator log
    // enabled, and the description only when the caller passed a log.
    if (EnableOperatorLog) {
        line(L"Encrypt Log File              : %ls\r\n", ReportYesNo(EncryptLogFile));
        if (runtimeLog != nullptr)
            runtimeLog->Describe(report);
    }

    line(L"\r\n\tRuntime Options - IO Units\r\n\t==========================\r\n");
    TVantikString direct("");
    TVantikString via("");
    // Without a controller list both texts stay empty and the headings below are still written, so
    // the section keeps its shape.
    if (const TControllerList* engines = GetControllerList())
        engines->ListIoUnits(direct, via);
    line(L"Read Directly From\r\n------------------\r\n");
    line(L"%ls\r\n", WideOf(&direct).c_str());
    line(L"Read via Controller\r\n-------------------\r\n");
    line(L"%ls\r\n", WideOf(&via).c_str());
}

//
// Stream
//

void TRunTimeSetup::Streamer::Write(owl::opstream& os) const
{
    // The order and the width of what is written here are the file format. Streamer::Read takes
    // the fields back in the same sequence, so moving, removing or resizing one shifts everything
    // behind it.
    const TRunTimeSetup& s = *Target();
    os << s.DefaultWindowStates.get();
    os << s.UseDefaultWindowStates << s.PreventUserExit << s.HideMenuBar << s.AlwaysMaximized
       << s.HasSystemMenu << s.HasMinimizeButton << s.HasMaximizeButton << s.HasTitleBar
       << s.UseCustomCaption;
    os << s.CustomCaption.get();
    os << s.UseOnScreenKeyboard << s.IncludeInsertAscii << s.PreventEventLogDisabling
       << s.StartEventLogEnabled << s.DateFormatMonthFirst << s.ClearWordsFromController;
    os << s.DetachedColor << s.CommFailureColor;
    os << s.EnableColorChange << s.EnableAutoSynchronization << s.EnableOperatorLog
       << s.DisableExitConfirmation << s.GenerateScannerInfoFile;
    os << s.NullPointerColor << s.EncryptLogFile << s.LastKnownValueColor;
    os << s.MessageViewerOption << s.FormatDataWithCommas << s.TrendBackwardCompatibility;
    os << s.SynchDays << s.SynchHour << s.SynchMinute << s.SynchAtRuntimeStart;
    // Stored as the raw 16 bytes of a SYSTEMTIME, eight 16-bit words, and read back with the same
    // size.
    os.WriteBytes(&s.SynchDate, sizeof s.SynchDate);
    os << s.Heartbeat << s.StartMaximized;
    os << s.AlarmingFileName.get() << s.IOScannerMachine.get();
    // The number of records that follow, taken from the list itself. AllowedUserCount is a
    // separate field written further down and does not steer the reading of this list.
    os << static_cast<std::int32_t>(s.AllowedUsers.size());
    for (const auto& user : s.AllowedUsers)
        WriteLoginUserPointer(os, user.get());
    // The flag tells the reader whether a list follows: 1 and the list, or 0 and nothing. The list
    // is written by value, so a null one has no form of its own in the stream.
    os << std::int32_t{s.GlobalPermissions ? 1 : 0};
    if (s.GlobalPermissions)
        os << *s.GlobalPermissions;
    os << s.AllowRuntimeTooltips << s.UsersInExternalFile << s.ExternalFileCopied
       << s.AllowedUserCount << s.StartEventLogHidden << s.DisableSecurityDialog
       << s.PlaySoundsSimultaneously;
    os << s.AddModifyUserPassword.get();
    os << s.ReservedWord << s.ReservedValue;
    os << s.ReservedText.get();
    os << s.ClearSendDialogInput;
    os << s.SynchWithComputer.get();
    os << s.PlusOneForDiscreteWrite << s.OnlyShowHintText << s.ReadWriteTimeout
       << s.SaveLogFilesAsAscii << s.SecurityOption;
    os << s.DialogMonitor;
    os << s.ShowScrollBars << s.WindowsPageValue << s.LegacyDateFileFormat;
}

// Fills a target made by the streamable constructor. Users are added to AllowedUsers without
// clearing it, so the list must be empty at the start. A field the file's version does not hold
// keeps its present value unless an else branch sets it.
void TRunTimeSetup::Streamer::Read(owl::ipstream& is, owl::uint32) const
{
    TRunTimeSetup& s = *Target();
    // Read without a version check, as the first thing in the record. A stored null is replaced by
    // a new object, because ForceWindowRules below needs one.
    s.DefaultWindowStates = owl::ReadOwnedPointer<TDynAttrPopWindow>(is);
    if (!s.DefaultWindowStates)
        s.DefaultWindowStates = std::make_unique<TDynAttrPopWindow>();
    s.ForceWindowRules();
    if (FileVersionHolds("0.5.1"))
        is >> s.UseDefaultWindowStates >> s.PreventUserExit;
    if (FileVersionHolds("1.0.6"))
        is >> s.HideMenuBar;
    if (FileVersionHolds("2.0.2")) {
        is >> s.AlwaysMaximized >> s.HasSystemMenu >> s.HasMinimizeButton >> s.HasMaximizeButton
            >> s.HasTitleBar >> s.UseCustomCaption;
        s.CustomCaption = owl::ReadOwnedPointer<TVantikString>(is);
    } else {
        s.CustomCaption = std::make_unique<TVantikString>(SampleCaption);
    }
    if (FileVersionHolds("2.4.0"))
        is >> s.UseOnScreenKeyboard >> s.IncludeInsertAscii;
    if (FileVersionHolds("2.4.1"))
        is >> s.PreventEventLogDisabling;
    if (FileVersionHolds("2.4.8"))
        is >> s.StartEventLogEnabled;
    if (FileVersionHolds("A4.0p"))
        is >> s.DateFormatMonthFirst >> s.ClearWordsFromController;
    if (FileVersionHolds("A5.0a"))
        is >> s.DetachedColor >> s.CommFailureColor >> s.EnableColorChange;
    if (FileVersionHolds("A5.0b"))
        is >> s.EnableAutoSynchronization;
    if (FileVersionHolds("A7.0b"))
        is >> s.EnableOperatorLog >> s.DisableExitConfirmation >> s.GenerateScannerInfoFile
            >> s.NullPointerColor;
    // The checks follow the order of the stored fields, not of the versions: this A6.0j field
    // comes after the A7.0b ones. Sorting the checks by version would read the fields in the wrong
    // sequence.
    if (FileVersionHolds("A6.0j"))
        is >> s.EncryptLogFile;
    if (FileVersionHolds("A8.0c"))
        is >> s.LastKnownValueColor;
    if (FileVersionHolds("A8.0d"))
        is >> s.MessageViewerOption;
    if (FileVersionHolds("A8.0h"))
        is >> s.FormatDataWithCommas >> s.TrendBackwardCompatibility;
    if (FileVersionHolds("A8.0j")) {
        is >> s.SynchDays >> s.SynchHour >> s.SynchMinute >> s.SynchAtRuntimeStart;
        is.ReadBytes(&s.SynchDate, sizeof s.SynchDate);
    } else {
        // Starting values for a file without these fields. They are set before ReadSynchSettings,
        // so that a value found in the registry replaces them and not the other way round; with
        // none found the result is every 7 days at 02:00.
        s.SynchDays = DefaultSynchDays;
        s.SynchHour = OlderFileSynchHour;
        s.SynchMinute = 0;
        s.SynchAtRuntimeStart = 0;
        GetLocalTime(&s.SynchDate);
        s.ReadSynchSettings();
    }
    if (FileVersionHolds("A8.0k")) {
        is >> s.Heartbeat >> s.StartMaximized;
        s.AlarmingFileName = owl::ReadOwnedPointer<TVantikString>(is);
        s.IOScannerMachine = owl::ReadOwnedPointer<TVantikString>(is);
    } else {
        // An older file takes the heartbeat, the maximized start and both names from this
        // machine's registry, so it can open with different options on another computer.
        s.ReadRegistryStartOptions();
    }
    if (FileVersionHolds("A8.2a")) {
        std::int32_t users = 0;
        is >> users;
        // Each user takes at least its pointer tag.
        if (users < 0 || !is.Holds(static_cast<std::uint64_t>(users))) {
            // Checked before the loop, so that a damaged count cannot drive it: -1, or 5000 in a
            // file with 200 bytes left, marks the stream as failed and ends the reading, with the
            // later fields untouched.
            is.SetState(owl::pstream::failbit);
            return;
        }
        // Also stops when the stream goes bad part-way, rather than going on to the stored count.
        for (std::int32_t index = 0; index < users && is.Good(); ++index) {
            std::unique_ptr<TLoginUser> user = ReadLoginUserPointer(is);
            if (user == nullptr) {
                // A user that cannot be read fails the whole record: the bytes behind it can no
                // longer be matched to their fields, so going on would fill the options with wrong
                // values.
                is.SetState(owl::pstream::failbit);
                return;
            }
            s.AllowedUsers.push_back(std::move(user));
        }
        std::int32_t hasPermissions = 0;
        is >> hasPermissions;
        // Matches the flag Write stores: the list is read only after a 1. If it cannot be read,
        // the reading ends, because the place of the next field is unknown.
        if (hasPermissions == 1) {
            s.GlobalPermissions = ReadPermissionList(is);
            if (!s.GlobalPermissions)
                return;
        }
        is >> s.AllowRuntimeTooltips;
    }
    if (FileVersionHolds("A8.3a"))
        is >> s.UsersInExternalFile >> s.ExternalFileCopied >> s.AllowedUserCount
            >> s.StartEventLogHidden;
    if (FileVersionHolds("A8.3n")) {
        is >> s.DisableSecurityDialog >> s.PlaySoundsSimultaneously;
        // Files from A8.3n on hold the password as an 8-bit string until A8.5o, which stores it
        // wide. Either way it occupies the same place, ahead of the reserved fields, and ends up
        // in the wide member; a null 8-bit string is passed on as a null text.
        if (FileVersionHolds("A8.5o")) {
            s.AddModifyUserPassword = owl::ReadOwnedPointer<TVantikStringW>(is);
        } else {
            const auto narrow = owl::ReadOwnedPointer<TVantikString>(is);
            s.AddModifyUserPassword =
                std::make_unique<TVantikStringW>(narrow ? narrow->GetText() : nullptr);
        }
        is >> s.ReservedWord >> s.ReservedValue;
        s.ReservedText = owl::ReadOwnedPointer<TVantikString>(is);
    } else {
        // Gives the two owned strings an object when the file holds none; the plain fields of this
        // group are left as they were.
        s.AddModifyUserPassword = std::make_unique<TVantikStringW>(16);
        s.ReservedText = std::make_unique<TVantikString>("");
    }
    if (FileVersionHolds("A8.3q"))
        is >> s.ClearSendDialogInput;
    if (FileVersionHolds("A8.4b"))
        s.SynchWithComputer = owl::ReadOwnedPointer<TVantikString>(is);
    else
        s.SynchWithComputer = std::make_unique<TVantikString>(16);
    if (FileVersionHolds("A8.5a"))
        is >> s.PlusOneForDiscreteWrite;
    if (FileVersionHolds("A8.5o"))
        is >> s.OnlyShowHintText;
    if (FileVersionHolds("A8.5p"))
        is >> s.ReadWriteTimeout;
    if (FileVersionHolds("A8.5q"))
        is >> s.SaveLogFilesAsAscii;
    if (FileVersionHolds("A8.6a"))
        is >> s.SecurityOption;
    // These three fields came together, so one check covers them. For an older file only the
    // monitor's top and bottom are set; the scroll bar and page values keep what they had.
    if (FileVersionHolds("A8.6i")) {
        is >> s.DialogMonitor >> s.ShowScrollBars >> s.WindowsPageValue;
    } else {
        s.DialogMonitor.SetTop(-1);
        s.DialogMonitor.SetBottom(-1);
    }
    if (FileVersionHolds("A8.6j"))
        is >> s.LegacyDateFileFormat;
}
