/*
 * Fills, copies, reports and streams the project's alarming setup. SetDefaults is the common base:
 * the ordinary constructor runs it, and so does Read before it takes the first field, so whatever
 * a file lacks is already in place. Write puts out one fixed sequence of fields, and Read takes
 * the same sequence back, with later groups behind file-version checks. The two must therefore
 * change together, and new fields belong at the end behind a version of their own. The small
 * helpers above the class keep both sides to the same encoding and build the lines of the report.
 */
#include "alarms/AlarmingSetup.h"

#include "alarms/StoredCount.h"
#include "dynattr/AlarmPointState.h"
#include "foundation/StoredEqual.h"
#include "foundation/streams/FileVersion.h"
#include "foundation/text/HugeBuffer.h"
#include "foundation/text/ReportBuffer.h"
#include "foundation/text/TextBuffer.h"
#include "logs/FileAccess.h"
#include "owl/OwnedPointer.h"

#include <algorithm>
#include <string>
#include <utility>

namespace {

// A file-scope object, so the class is registered with the streaming system during static
// initialisation, before a stream needs to create a setup.
const owl::TStreamRegistration<TAlarmingSetup> AlarmingSetupRegistration;

// The file versions that introduced fields of the record.
constexpr const char* AdjustOptionsVersion = "A4.0p";
// Gates the alert window, the choice of points, the recipients and the e-mail contents.
constexpr const char* EmailVersion = "A8.3n";
// From this version up to EmailServerVersion the entered sound path is stored as a separate string
// object; afterwards it is stored in place. Read handles both forms.
constexpr const char* RelativeSoundPathVersion = "A8.5o";
// Gates three things in Read: the in-place form of the sound path, the server with its user
// fields, and the priority colours.
constexpr const char* EmailServerVersion = "A8.6a";
constexpr const char* CustomServerVersion = "A8.6i";

// A file of exactly the given version counts as having the field, since just the older result is
// refused.
bool FileHas(const char* version) { return CompareFileVersion(version) != fvOlder; }

void WriteInt(owl::opstream& os, std::int32_t value)
{
    // The cast keeps the bits: -1, the default of EmailServer and CustomPort, goes out as
    // 0xFFFFFFFF, and ReadInt turns it back into -1.
    os.WriteWord32(static_cast<owl::uint32>(value));
}

std::int32_t ReadInt(owl::ipstream& is) { return static_cast<std::int32_t>(is.ReadWord32()); }

// A server outside the known choices is the system's default.
std::int32_t KnownEmailServer(std::int32_t server)
{
    // Both ends belong to the range: -1 and 5 pass unchanged, while 6 or -2 becomes -1. Write and
    // Read both apply this, so an unknown number neither enters a file nor comes out of one.
    return server >= TAlarmingSetup::FirstEmailServer && server <= TAlarmingSetup::LastEmailServer
        ? server
        : TAlarmingSetup::FirstEmailServer;
}

void CopyRecipients(TAlarmingSetup::TRecipients& to, const TAlarmingSetup::TRecipients& from)
{
    // With the same list on both sides this would empty the source before it is read. CopyFrom
    // turns a self-copy away before it gets here.
    to.clear();
    // Each list owns its strings, so the copies are clones and editing one setup leaves the
    // other's recipients alone.
    for (const auto& text : from)
        to.emplace_back(text->Clone());
}

// The count, then a string pointer for each recipient.
void WriteRecipients(owl::opstream& os, const TAlarmingSetup::TRecipients& recipients)
{
    // The count has to come first, because ReadRecipients has no end marker to look for.
    WriteInt(os, static_cast<std::int32_t>(recipients.size()));
    // The cast selects the pointer form of the stream operator, which ReadOwnedPointer takes back
    // on the reading side.
    for (const auto& text : recipients)
        os << static_cast<const TVantikString*>(text.get());
}

// A recipient that is no string fails the stream: a list never holds one.
void ReadRecipients(owl::ipstream& is, TAlarmingSetup::TRecipients& recipients)
{
    recipients.clear();
    const int count = ReadStoredCount(is, 1);
    // The state is checked before each element, so a stream that fails midway ends the loop
    // however large the stored count is. The recipients read up to then stay in the list.
    for (int i = 0; i < count && is.Good(); ++i) {
        std::unique_ptr<TVantikString> text = owl::ReadOwnedPointer<TVantikString>(is);
        if (text == nullptr)
            is.SetState(owl::pstream::failbit);
        else
            recipients.push_back(std::move(text));
    }
}

void WriteChosenPoints(owl::opstream& os, const std::set<std::int32_t>& ids)
{
    // The set iterates in ascending order, so equal choices give the same bytes whatever order the
    // points were picked in.
    WriteInt(os, static_cast<std::int32_t>(ids.size()));
    for (const std::int32_t id : ids)
        WriteInt(os, id);
}

void ReadChosenPoints(owl::ipstream& is, std::set<std::int32_t>& ids)
{
    ids.clear();
    // The 4 is the size of one stored id, a 32-bit word as ReadInt takes it.
    const int count = ReadStoredCount(is, 4);
    // Ids may come in any order, and a repeated id collapses into one entry.
    for (int i = 0; i < count && is.Good(); ++i)
        ids.insert(ReadInt(is));
}

// One report line: the label as printed (padded, with its colon) and the
// value.
void SetupReportLine(THugeBufferW& report, const wchar_t* label, const std::wstring& value)
{
    // Lists pass an empty label to get a bare line. A value that ends in its own line break leaves
    // a blank line after it, which Describe uses to separate blocks.
    report.Append((label + value + L"\r\n").c_str());
}

void SetupReportFlag(THugeBufferW& report, const wchar_t* label, std::int32_t flag)
{
    SetupReportLine(report, label, ReportYesNo(flag));
}

std::wstring RgbText(const TMMIColor& color)
{
    return L"RGB(" + std::to_wstring(color.Red()) + L", " + std::to_wstring(color.Green()) + L", "
        + std::to_wstring(color.Blue()) + L")";
}

// A priority level's colour line, when the colour is not the default.
void SetupReportColor(THugeBufferW& report, int level, const wchar_t* label, const TMMIColor& color,
                      COLORREF standard)
{
    // Level 0 prints as "100 and above" and level 8 as "900 and above". The standard colours
    // passed by Describe must match those of SetDefaults, or untouched colours would show up as
    // custom ones.
    if (color.GetValue() != standard)
        SetupReportLine(report, (std::to_wstring((level + 1) * 100) + label).c_str(),
                        RgbText(color));
}

const wchar_t* SendEmailForText(std::int32_t choice)
{
    // The default branch covers 0 as well as numbers outside the known choices, so a line is
    // printed for whatever a file held.
    switch (choice) {
        case 1:
            return L"Alarms I choose";
        case 2:
            return L"Alarms With Priority >= ";
        default:
            return L"All Alarms";
    }
}

const wchar_t* WhenNoAlarmPointsText(std::int32_t choice)
{
    // LeaveWindowOpen and unknown values share the default branch.
    switch (choice) {
        case TAlarmingSetup::HideWindow:
            return L"Hide Window";
        case TAlarmingSetup::MinimizeWindow:
            return L"Minimize but Leave Visible";
        default:
            return L"Leave Open and Visible";
    }
}

// The texts of the play modes as reported, the last one as the report has
// always spelt it.
const wchar_t* PlayModeText(int mode)
{
    switch (mode) {
        case TAlarmSound::PlayOnce:
            return L"Once for Each Alarm";
        case TAlarmSound::PlayContinuously:
            return L"Continuously for Each Alarm";
        case TAlarmSound::PlayUntilAcknowledged:
            return L"Until Any is Ackowledged";
        default:
            return L"";
    }
}

void SetupReportRecipients(THugeBufferW& report, const wchar_t* title,
                           const TAlarmingSetup::TRecipients& recipients)
{
    report.Append(title);
    for (const auto& text : recipients)
        SetupReportLine(report, L"", daskel::detail::AnsiToWide(text->GetText()));
}

// A bare pointer without ownership: whoever deletes the setup has to set null or a successor
// first, or the getter would return a dangling pointer.
TAlarmingSetup* CurrentAlarmingSetup = nullptr;

} // namespace

TAlarmingSetup* GetProjectAlarmingSetup() { return CurrentAlarmingSetup; }

void SetProjectAlarmingSetup(TAlarmingSetup* setup) { CurrentAlarmingSetup = setup; }

TAlarmingSetup::TPriorityColors TAlarmingSetup::Uniform(int red, int green, int blue)
{
    // Expands the index pack 0 to 8 into nine colours built from the same three components. The
    // array is thus initialised directly, without assigning in a loop.
    return [&]<std::size_t... I>(std::index_sequence<I...>)
    {
        // The index serves just to repeat the expression; the cast to void discards its value.
        return TPriorityColors{((void)I, TMMIColor(red, green, blue))...};
    }
    (std::make_index_sequence<PriorityLevelCount>());
}

TAlarmingSetup::TAlarmingSetup() { SetDefaults(); }

// LogFile stays null here until Read runs SetDefaults. Before that, GetLogFile and CopyFrom must
// not be used on such a setup, as both dereference it.
TAlarmingSetup::TAlarmingSetup(owl::streamable_init) {}

// Defined here because the header only declares TFileAccess, and destroying the unique_ptr needs
// the complete type.
TAlarmingSetup::~TAlarmingSetup() = default;

// Covers the stored fields and leaves LogFileNameTagSubscribed as it is; Read clears that flag
// itself.
void TAlarmingSetup::SetDefaults()
{
    Options = TOptions();
    SelectedPrinters = TVantikString("");
    // A freshly constructed format carries the default columns, which are assigned into the
    // existing member.
    const TAlarmColumnFormat format;
    ColumnFormat.Assign(&format);
    AlarmSound.Reset();
    EnteredSoundPath = TVantikString("");
    ChosenAlarmPoints.clear();
    To.clear();
    Cc.clear();
    Bcc.clear();
    EmailUserName = TVantikString("");
    EmailPassword = TVantikString("");
    CustomServer = TVantikString("");
    AlarmColors = Uniform(255, 0, 0);
    WarningColors = Uniform(255, 192, 192);
    const TVantikString logName("ALARMLOG");
    // Replaces the log object, so a reference obtained earlier from GetLogFile is no longer valid
    // after this call.
    LogFile = std::make_unique<TFileAccess>(&logName);
}

TAlarmingSetup* TAlarmingSetup::Clone() const
{
    // The new setup has its own log file from the constructor, which CopyFrom needs as its target.
    // The caller owns the result.
    auto* copy = new TAlarmingSetup;
    copy->CopyFrom(this);
    return copy;
}

void TAlarmingSetup::CopyFrom(const TAlarmingSetup* source)
{
    // The self check matters beyond saving work, since CopyRecipients clears its target before
    // reading the source.
    if (source == nullptr || source == this)
        return;
    Options = source->Options;
    SelectedPrinters.CopyFrom(&source->SelectedPrinters);
    // Copies the settings into the existing object instead of replacing it, so references from
    // GetLogFile survive a copy. Both setups must have a log file.
    LogFile->CopyFrom(source->LogFile.get());
    ColumnFormat.Assign(&source->ColumnFormat);
    AlarmSound.CopyFrom(&source->AlarmSound);
    ChosenAlarmPoints = source->ChosenAlarmPoints;
    CopyRecipients(To, source->To);
    CopyRecipients(Cc, source->Cc);
    CopyRecipients(Bcc, source->Bcc);
    // Always, so that a path emptied on the Sound page of an edited copy
    // comes back empty.
    EnteredSoundPath.CopyFrom(&source->EnteredSoundPath);
    EmailUserName.CopyFrom(&source->EmailUserName);
    EmailPassword.CopyFrom(&source->EmailPassword);
    CustomServer.CopyFrom(&source->CustomServer);
    for (int i = 0; i < PriorityLevelCount; ++i) {
        AlarmColors[i].Assign(&source->AlarmColors[i]);
        WarningColors[i].Assign(&source->WarningColors[i]);
    }
}

// Compares by what the setups store, so a field added to Write takes part without a change here.
bool TAlarmingSetup::IsEqual(const Object& other) const { return StoresSameAs(*this, other); }

void TAlarmingSetup::Describe(THugeBufferW& report) const
{
    const TOptions& o = Options;
    report.Append(L"\r\n\tAlarming Setup - Options\r\n\t========================\r\n");
    SetupReportFlag(report, L"Alarms Enabled At Startup     : ", o.AlarmsEnabledAtStartup);
    SetupReportFlag(report, L"Alarms Enabled Menu Item      : ", o.AlarmsEnabledMenuItem);
    SetupReportFlag(report, L"Priority Filter Menu Item     : ", o.PriorityFilterMenuItem);
    report.Append(L"Priority Alarm Custom Colors  :\r\n");
    // Adds nothing below the heading when all eighteen colours are at their defaults.
    for (int i = 0; i < PriorityLevelCount; ++i) {
        SetupReportColor(report, i, L" and above Alarm Color     : ", AlarmColors[i],
                         RGB(255, 0, 0));
        SetupReportColor(report, i, L" and above Warning Color   : ", WarningColors[i],
                         RGB(255, 192, 192));
    }
    SetupReportFlag(report, L"Message Box for Alarms        : ", o.MessageBoxForAlarms);
    // The extra line break sets the adjust switches off as a block of their own.
    SetupReportLine(report, L"Show Warning State            : ",
                    ReportYesNo(o.ShowWarningState) + std::wstring(L"\r\n"));
    SetupReportFlag(report, L"Adjust Alarm Levels           : ", o.AdjustAlarmLevels);
    SetupReportFlag(report, L"Adjust Alarm Values           : ", o.AdjustAlarmValues);
    SetupReportFlag(report, L"Adjust Alarm Priorities       : ", o.AdjustAlarmPriorities);

    report.Append(L"\r\n\tAlarming Setup - EMail\r\n\t======================\r\n");
    SetupReportFlag(report, L"Enable Alarm Point Email      : ", o.AlarmPointEmailEnabled);
    SetupReportLine(report, L"Send Email For                : ", SendEmailForText(o.SendEmailFor));
    // Choice 1 lists the points by name and choice 2 prints the threshold; the other choices need
    // no detail. An id with no point in the database is skipped, so the list can be shorter than
    // the stored set.
    if (o.SendEmailFor == 1) {
        report.Append(L"\r\nChosen Alarm Points\r\n-------------------\r\n");
        for (const std::int32_t id : ChosenAlarmPoints)
            if (const TAlarmPointState* point = FindAlarmPointById(id))
                SetupReportLine(report, L"", point->GetWideName());
    } else if (o.SendEmailFor == 2) {
        SetupReportLine(report, L"Alarm Priority >=             : ",
                        std::to_wstring(o.EmailPriorityThreshold) + L"\r\n");
    }
    report.Append(L"\r\nEmail Details\r\n------------\r\nAlarm Point Name +\r\n");
    // Pairs each switch with its line, in the order printed. The point's name has no switch and
    // already stands in the heading above.
    const std::pair<std::int32_t, const wchar_t*> details[] = {
        {o.IncludeState, L"State\r\n"},
        {o.IncludeValue, L"Value\r\n"},
        {o.IncludeComment, L"Comment\r\n"},
        {o.IncludePriority, L"Priority\r\n"},
        {o.IncludeWarningState, L"Include Warning State\r\n"}};
    for (const auto& [included, text] : details)
        if (included != 0)
            report.Append(text);
    SetupReportFlag(report, L"Edit Email before Send        : ", o.EditEmailBeforeSend);
    SetupReportRecipients(report, L"\r\nSend To:\r\n-------\r\n", To);
    SetupReportRecipients(report, L"\r\n\tCC:\r\n\t---\r\n", Cc);
    SetupReportRecipients(report, L"\r\n\tBCC:\r\n\t----\r\n", Bcc);

    report.Append(L"\r\n\tAlarming Setup - Alert Window\r\n\t=============================\r\n");
    SetupReportFlag(report, L"Enable Alert Window           : ", o.AlertWindowEnabled);
    SetupReportLine(report, L"When no Alarm Points          : ",
                    WhenNoAlarmPointsText(o.WhenNoAlarmPoints));

    report.Append(L"\r\n\tAlarming Setup - Logging\r\n\t========================\r\n");
    SetupReportFlag(report, L"Enable Printing               : ", o.PrintingEnabled);
    // The column format is reported just while printing is on, and the log file's settings below
    // just while file logging is on.
    if (o.PrintingEnabled != 0) {
        report.Append(L"Column Format\r\n-------------\r\n");
        ColumnFormat.WriteReport(report);
    }
    // The break at the start of the label separates this line from the column format or the
    // printing switch above.
    SetupReportFlag(report, L"\r\nFile Logging Enabled          : ", o.FileLoggingEnabled);
    SetupReportFlag(report, L"Reload History Alarms         : ", o.ReloadHistoryAlarms);
    if (o.FileLoggingEnabled != 0)
        LogFile->Describe(report);

    report.Append(L"\r\n\tAlarming Setup - Sound\r\n\t======================\r\n");
    SetupReportLine(report, L"Sound File                    : ",
                    daskel::detail::AnsiToWide(AlarmSound.GetFileName()));
    SetupReportFlag(report, L"Use Project Directory         : ",
                    AlarmSound.GetUseProjectDirectory());
    SetupReportLine(report, L"Play Sound                    : ",
                    PlayModeText(AlarmSound.GetPlayMode()) + std::wstring(L"\r\n"));
}

//
// Stream record
//

void TAlarmingSetup::Streamer::Write(owl::opstream& os) const
{
    TAlarmingSetup& setup = *Target();
    TOptions& options = setup.Options;
    // Corrects the setup itself, not just the written value, so memory and file agree afterwards.
    // With 9 in the field, both hold -1.
    options.EmailServer = KnownEmailServer(options.EmailServer);
    // The order of this list is the file format, and it differs from the order of declaration in
    // TOptions. Read must list the same fields in the same order.
    for (const std::int32_t value : {options.AlarmsEnabledAtStartup, options.AlarmsEnabledMenuItem,
                                     options.PriorityFilterMenuItem, options.MessageBoxForAlarms,
                                     options.PrintingEnabled, options.FileLoggingEnabled})
        WriteInt(os, value);
    os << setup.SelectedPrinters;
    // Written through a pointer, so that Read can tell a missing log file from a present one.
    os << static_cast<const TFileAccess*>(setup.LogFile.get());
    os << setup.ColumnFormat;
    os << setup.AlarmSound;
    // Written in one run, but Read takes it in two: the first four fields behind
    // AdjustOptionsVersion, the last three behind EmailVersion.
    for (const std::int32_t value :
         {options.ReloadHistoryAlarms, options.AdjustAlarmLevels, options.AdjustAlarmValues,
          options.AdjustAlarmPriorities, options.AlertWindowEnabled, options.WhenNoAlarmPoints,
          options.SendEmailFor})
        WriteInt(os, value);
    WriteChosenPoints(os, setup.ChosenAlarmPoints);
    for (const TRecipients* recipients : {&setup.To, &setup.Cc, &setup.Bcc})
        WriteRecipients(os, *recipients);
    // The last field, MakeSoundPathRelative, came later than the rest of this run; Read takes it
    // behind RelativeSoundPathVersion.
    for (const std::int32_t value :
         {options.EmailPriorityThreshold, options.IncludeState, options.IncludeValue,
          options.IncludeComment, options.IncludePriority, options.IncludeWarningState,
          options.AlarmPointEmailEnabled, options.EditEmailBeforeSend, options.ShowWarningState,
          options.MakeSoundPathRelative})
        WriteInt(os, value);
    os << setup.EnteredSoundPath;
    WriteInt(os, options.EmailServer);
    os << setup.EmailUserName;
    os << setup.EmailPassword;
    // The colours alternate by level: alarm 100, warning 100, alarm 200 and so on. Two separate
    // loops would break the format.
    for (int i = 0; i < PriorityLevelCount; ++i)
        os << setup.AlarmColors[i] << setup.WarningColors[i];
    os << setup.CustomServer;
    WriteInt(os, options.CustomPort);
    WriteInt(os, options.CustomSecurity);
}

// Fields that a file predates keep the defaults of a new setup. A record
// without its log file is damaged and fails.
void TAlarmingSetup::Streamer::Read(owl::ipstream& is, owl::uint32) const
{
    TAlarmingSetup& setup = *Target();
    setup.AlarmSound.ReleasePlayer();
    // Also gives a setup made for streaming its first log file, so LogFile is not null even if the
    // read fails further down.
    setup.SetDefaults();
    TOptions& options = setup.Options;
    for (std::int32_t* value : {&options.AlarmsEnabledAtStartup, &options.AlarmsEnabledMenuItem,
                                &options.PriorityFilterMenuItem, &options.MessageBoxForAlarms,
                                &options.PrintingEnabled, &options.FileLoggingEnabled})
        *value = ReadInt(is);
    is >> setup.SelectedPrinters;
    // Held in a local until it is known to exist; on failure the default log file stays in place.
    std::unique_ptr<TFileAccess> log = owl::ReadOwnedPointer<TFileAccess>(is);
    if (log == nullptr) {
        is.SetState(owl::pstream::failbit);
        // Stops here because the fields after a damaged record can't be relied on. Those not yet
        // read keep their defaults.
        return;
    }
    // The default log file made by SetDefaults is destroyed here.
    setup.LogFile = std::move(log);
    // The log hands the path of every new log file to the project.
    setup.LogFile->announceFileName = 1;
    is >> setup.ColumnFormat;
    is >> setup.AlarmSound;
    // A file older than this has neither these fields nor the later groups, and goes on with the
    // defaults.
    if (FileHas(AdjustOptionsVersion))
        for (std::int32_t* value : {&options.ReloadHistoryAlarms, &options.AdjustAlarmLevels,
                                    &options.AdjustAlarmValues, &options.AdjustAlarmPriorities})
            *value = ReadInt(is);
    if (FileHas(EmailVersion)) {
        for (std::int32_t* value :
             {&options.AlertWindowEnabled, &options.WhenNoAlarmPoints, &options.SendEmailFor})
            *value = ReadInt(is);
        ReadChosenPoints(is, setup.ChosenAlarmPoints);
        for (TRecipients* recipients : {&setup.To, &setup.Cc, &setup.Bcc})
            ReadRecipients(is, *recipients);
        for (std::int32_t* value :
             {&options.EmailPriorityThreshold, &options.IncludeState, &options.IncludeValue,
              &options.IncludeComment, &options.IncludePriority, &options.IncludeWarningState,
              &options.AlarmPointEmailEnabled, &options.EditEmailBeforeSend,
              &options.ShowWarningState})
            *value = ReadInt(is);
    }
    // For example, a file of exactly A8.5o has the flag and the path as a string object, then
    // ends: the server stays at -1 and the colours at their defaults.
    if (FileHas(RelativeSoundPathVersion)) {
        options.MakeSoundPathRelative = ReadInt(is);
        if (FileHas(EmailServerVersion)) {
            is >> setup.EnteredSoundPath;
        } else {
            // These files hold the path as a string object of its own.
            const std::unique_ptr<TVantikString> path = owl::ReadOwnedPointer<TVantikString>(is);
            // Unlike a recipient, a missing path is no error here; null or empty leaves the empty
            // default.
            if (path != nullptr && path->Length() > 0)
                setup.EnteredSoundPath.CopyFrom(path.get());
        }
    }
    // The log file was just replaced, so an earlier subscription doesn't carry over to it.
    setup.LogFileNameTagSubscribed = 0;
    if (FileHas(EmailServerVersion)) {
        options.EmailServer = KnownEmailServer(ReadInt(is));
        is >> setup.EmailUserName;
        is >> setup.EmailPassword;
        // Has to follow the alternating order of Write, level by level.
        for (int i = 0; i < PriorityLevelCount; ++i)
            is >> setup.AlarmColors[i] >> setup.WarningColors[i];
    }
    // Older files leave the server name empty and both numbers at -1.
    if (FileHas(CustomServerVersion)) {
        is >> setup.CustomServer;
        options.CustomPort = ReadInt(is);
        options.CustomSecurity = ReadInt(is);
    }
}
