#include "alarms/EventMessageLog.h"

#include "foundation/text/VantikString.h"
#include "logs/FileAccess.h"
#include "owl/OwnedPointer.h"

namespace {

const owl::TStreamRegistration<TEventMessageLog> EventMessageLogRegistration;

} // namespace

TEventMessageLog::TEventMessageLog()
{
    const TVantikString name("EVENTLOG");
    LogFile = std::make_unique<TFileAccess>(&name);
}

TEventMessageLog::TEventMessageLog(owl::streamable_init) : TDynamicObject(owl::streamableInit) {}

TEventMessageLog::~TEventMessageLog() = default;

TEventMessageLog* TEventMessageLog::Clone() const
{
    auto* copy = new TEventMessageLog;
    copy->CopyFrom(this);
    return copy;
}

void TEventMessageLog::CopyFrom(const TEventMessageLog* source)
{
    if (source == nullptr || source == this)
        return;
    CopyBaseFrom(source);
    LogFile->CopyFrom(source->LogFile.get());
    SettingWord = source->SettingWord;
}

bool TEventMessageLog::IsEqual(const Object& other) const
{
    const auto* log = dynamic_cast<const TEventMessageLog*>(&other);
    return log != nullptr && TDynamicObject::IsEqual(*log) && LogFile->IsEqual(*log->LogFile)
        && SettingWord == log->SettingWord;
}

void TEventMessageLog::Streamer::Write(owl::opstream& os) const
{
    const TEventMessageLog& log = *Target();
    WriteBaseDynamicObject(&log, os);
    os << static_cast<const TFileAccess*>(log.LogFile.get());
    os.WriteWord32(static_cast<owl::uint32>(log.SettingWord));
}

// A log without its log file is damaged: the record fails.
void TEventMessageLog::Streamer::Read(owl::ipstream& is, owl::uint32) const
{
    TEventMessageLog& log = *Target();
    ReadBaseDynamicObject(&log, is);
    std::unique_ptr<TFileAccess> file = owl::ReadOwnedPointer<TFileAccess>(is);
    if (file == nullptr) {
        is.SetState(owl::pstream::failbit);
        return;
    }
    log.LogFile = std::move(file);
    log.SettingWord = static_cast<std::int32_t>(is.ReadWord32());
}
