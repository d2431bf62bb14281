#include "alarms/AlarmingSetup.h"

#include "alarms/StoredCount.h"
#include "foundation/streams/FileVersion.h"
#include "logs/FileAccess.h"
#include "owl/OwnedPointer.h"

#include <algorithm>
#include <utility>

namespace {

const owl::TStreamRegistration<TAlarmingSetup> AlarmingSetupRegistration;

// The file versions that introduced fields of the record.
constexpr const char* AdjustOptionsVersion = "A4.0p";
constexpr const char* EmailVersion = "A8.3n";
constexpr const char* RelativeSoundPathVersion = "A8.5o";
constexpr const char* EmailServerVersion = "A8.6a";
constexpr const char* CustomServerVersion = "A8.6i";

bool FileHas(const char* version) { return CompareFileVersion(version) != fvOlder; }

void WriteInt(owl::opstream& os, std::int32_t value)
{
    os.WriteWord32(static_cast<owl::uint32>(value));
}

std::int32_t ReadInt(owl::ipstream& is) { return static_cast<std::int32_t>(is.ReadWord32()); }

// A server outside the known choices is the system's default.
std::int32_t KnownEmailServer(std::int32_t server)
{
    return server >= TAlarmingSetup::FirstEmailServer && server <= TAlarmingSetup::LastEmailServer
        ? server
        : TAlarmingSetup::FirstEmailServer;
}

void CopyRecipients(TAlarmingSetup::TRecipients& to, const TAlarmingSetup::TRecipients& from)
{
    to.clear();
    for (const auto& text : from)
        to.emplace_back(text->Clone());
}

bool EqualRecipients(const TAlarmingSetup::TRecipients& a, const TAlarmingSetup::TRecipients& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const auto& x, const auto& y) { return x->IsEqual(*y); });
}

bool EqualColors(const TAlarmingSetup::TPriorityColors& a, const TAlarmingSetup::TPriorityColors& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), [](const TMMIColor& x, const TMMIColor& y) {
        return x.GetValue() == y.GetValue();
    });
}

// The count, then a string pointer for each recipient.
void WriteRecipients(owl::opstream& os, const TAlarmingSetup::TRecipients& recipients)
{
    WriteInt(os, static_cast<std::int32_t>(recipients.size()));
    for (const auto& text : recipients)
        os << static_cast<const TVantikString*>(text.get());
}

// A recipient that is no string fails the stream: a list never holds one.
void ReadRecipients(owl::ipstream& is, TAlarmingSetup::TRecipients& recipients)
{
    recipients.clear();
    const int count = ReadStoredCount(is, 1);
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
    WriteInt(os, static_cast<std::int32_t>(ids.size()));
    for (const std::int32_t id : ids)
        WriteInt(os, id);
}

void ReadChosenPoints(owl::ipstream& is, std::set<std::int32_t>& ids)
{
    ids.clear();
    const int count = ReadStoredCount(is, 4);
    for (int i = 0; i < count && is.Good(); ++i)
        ids.insert(ReadInt(is));
}


TAlarmingSetup* CurrentAlarmingSetup = nullptr;

} // namespace

TAlarmingSetup* GetProjectAlarmingSetup() { return CurrentAlarmingSetup; }

void SetProjectAlarmingSetup(TAlarmingSetup* setup) { CurrentAlarmingSetup = setup; }

TAlarmingSetup::TPriorityColors TAlarmingSetup::Uniform(int red, int green, int blue)
{
    return [&]<std::size_t... I>(std::index_sequence<I...>)
    {
        return TPriorityColors{((void)I, TMMIColor(red, green, blue))...};
    }
    (std::make_index_sequence<PriorityLevelCount>());
}

TAlarmingSetup::TAlarmingSetup() { SetDefaults(); }

TAlarmingSetup::TAlarmingSetup(owl::streamable_init) {}

TAlarmingSetup::~TAlarmingSetup() = default;

void TAlarmingSetup::SetDefaults()
{
    Options = TOptions();
    SelectedPrinters = TVantikString("");
    const TAlarmColumnFormat format;
    ColumnFormat.Assign(&format);
    const TAlarmSound sound;
    AlarmSound.CopyFrom(&sound);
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
    LogFile = std::make_unique<TFileAccess>(&logName);
}

TAlarmingSetup* TAlarmingSetup::Clone() const
{
    auto* copy = new TAlarmingSetup;
    copy->CopyFrom(this);
    return copy;
}

void TAlarmingSetup::CopyFrom(const TAlarmingSetup* source)
{
    if (source == nullptr || source == this)
        return;
    Options = source->Options;
    SelectedPrinters.CopyFrom(&source->SelectedPrinters);
    LogFile->CopyFrom(source->LogFile.get());
    ColumnFormat.Assign(&source->ColumnFormat);
    AlarmSound.CopyFrom(&source->AlarmSound);
    ChosenAlarmPoints = source->ChosenAlarmPoints;
    CopyRecipients(To, source->To);
    CopyRecipients(Cc, source->Cc);
    CopyRecipients(Bcc, source->Bcc);
    if (source->EnteredSoundPath.Length() > 0)
        EnteredSoundPath.CopyFrom(&source->EnteredSoundPath);
    EmailUserName.CopyFrom(&source->EmailUserName);
    EmailPassword.CopyFrom(&source->EmailPassword);
    CustomServer.CopyFrom(&source->CustomServer);
    for (int i = 0; i < PriorityLevelCount; ++i) {
        AlarmColors[i].Assign(&source->AlarmColors[i]);
        WarningColors[i].Assign(&source->WarningColors[i]);
    }
}

bool TAlarmingSetup::IsEqual(const Object& other) const
{
    const auto* setup = dynamic_cast<const TAlarmingSetup*>(&other);
    return setup != nullptr && Options == setup->Options
        && SelectedPrinters.IsEqual(setup->SelectedPrinters) && LogFile->IsEqual(*setup->LogFile)
        && ColumnFormat.IsEqual(setup->ColumnFormat) && AlarmSound.IsEqual(setup->AlarmSound)
        && ChosenAlarmPoints == setup->ChosenAlarmPoints && EqualRecipients(To, setup->To)
        && EqualRecipients(Cc, setup->Cc) && EqualRecipients(Bcc, setup->Bcc)
        && EnteredSoundPath.IsEqual(setup->EnteredSoundPath)
        && EmailUserName.IsEqual(setup->EmailUserName)
        && EmailPassword.IsEqual(setup->EmailPassword) && CustomServer.IsEqual(setup->CustomServer)
        && EqualColors(AlarmColors, setup->AlarmColors)
        && EqualColors(WarningColors, setup->WarningColors);
}

//
// Stream record
//

void TAlarmingSetup::Streamer::Write(owl::opstream& os) const
{
    TAlarmingSetup& setup = *Target();
    TOptions& options = setup.Options;
    options.EmailServer = KnownEmailServer(options.EmailServer);
    for (const std::int32_t value : {options.AlarmsEnabledAtStartup, options.AlarmsEnabledMenuItem,
                                     options.PriorityFilterMenuItem, options.MessageBoxForAlarms,
                                     options.PrintingEnabled, options.FileLoggingEnabled})
        WriteInt(os, value);
    os << setup.SelectedPrinters;
    os << static_cast<const TFileAccess*>(setup.LogFile.get());
    os << setup.ColumnFormat;
    os << setup.AlarmSound;
    for (const std::int32_t value :
         {options.ReloadHistoryAlarms, options.AdjustAlarmLevels, options.AdjustAlarmValues,
          options.AdjustAlarmPriorities, options.AlertWindowEnabled, options.WhenNoAlarmPoints,
          options.SendEmailFor})
        WriteInt(os, value);
    WriteChosenPoints(os, setup.ChosenAlarmPoints);
    for (const TRecipients* recipients : {&setup.To, &setup.Cc, &setup.Bcc})
        WriteRecipients(os, *recipients);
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
    setup.SetDefaults();
    TOptions& options = setup.Options;
    for (std::int32_t* value : {&options.AlarmsEnabledAtStartup, &options.AlarmsEnabledMenuItem,
                                &options.PriorityFilterMenuItem, &options.MessageBoxForAlarms,
                                &options.PrintingEnabled, &options.FileLoggingEnabled})
        *value = ReadInt(is);
    is >> setup.SelectedPrinters;
    std::unique_ptr<TFileAccess> log = owl::ReadOwnedPointer<TFileAccess>(is);
    if (log == nullptr) {
        is.SetState(owl::pstream::failbit);
        return;
    }
    setup.LogFile = std::move(log);
    // The log hands the path of every new log file to the project.
    setup.LogFile->announceFileName = 1;
    is >> setup.ColumnFormat;
    is >> setup.AlarmSound;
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
    if (FileHas(RelativeSoundPathVersion)) {
        options.MakeSoundPathRelative = ReadInt(is);
        if (FileHas(EmailServerVersion)) {
            is >> setup.EnteredSoundPath;
        } else {
            // These files hold the path as a string object of its own.
            const std::unique_ptr<TVantikString> path = owl::ReadOwnedPointer<TVantikString>(is);
            if (path != nullptr && path->Length() > 0)
                setup.EnteredSoundPath.CopyFrom(path.get());
        }
    }
    if (FileHas(EmailServerVersion)) {
        options.EmailServer = KnownEmailServer(ReadInt(is));
        is >> setup.EmailUserName;
        is >> setup.EmailPassword;
        for (int i = 0; i < PriorityLevelCount; ++i)
            is >> setup.AlarmColors[i] >> setup.WarningColors[i];
    }
    if (FileHas(CustomServerVersion)) {
        is >> setup.CustomServer;
        options.CustomPort = ReadInt(is);
        options.CustomSecurity = ReadInt(is);
    }
}
