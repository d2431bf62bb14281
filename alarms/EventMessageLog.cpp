/*
 * Turns each event or text into one line that goes to the message window and, when enabled, to the
 * log file. Start subscribes with a catch-all filter and settles the file's path; from then on
 * OnTagValue and LogText both end in Log, which does the output. Start, ResetRunTimeState and the
 * destructor all end a subscription through Unsubscribe. The base part, the log file and the
 * setting word are copied and streamed; window, project and subscription belong to the run and are
 * not.
 */
#include "alarms/EventMessageLog.h"

#include "foundation/StoredEqual.h"
#include "foundation/system/EventHub.h"
#include "foundation/system/File.h"
#include "foundation/system/ProjectContext.h"
#include "foundation/text/HugeBuffer.h"
#include "foundation/text/ReportBuffer.h"
#include "foundation/text/TimeDate.h"
#include "foundation/text/VantikStringW.h"
#include "logs/FileAccess.h"
#include "owl/OwnedPointer.h"
#include "tags/EventTag.h"

#include <iterator>
#include <string>

namespace {

const owl::TStreamRegistration<TEventMessageLog> EventMessageLogRegistration;

// The initial room of an event's line and of a logged text's line.
constexpr int EventLineCapacity = 1024;
constexpr int TextLineCapacity = 255;
constexpr float EventLineGrowth = 0.05f;

} // namespace

TEventMessageLog::TEventMessageLog()
{
    const TVantikString name("EVENTLOG");
    LogFile = std::make_unique<TFileAccess>(&name);
}

// LogFile stays null until Read fills it, so GetLogFile, CopyFrom and WriteReport must wait for a
// successful read.
TEventMessageLog::TEventMessageLog(owl::streamable_init) : TDynamicObject(owl::streamableInit) {}

TEventMessageLog::~TEventMessageLog()
{
    Unsubscribe();
    // The window is only hidden, not deleted: the log does not own it, so a bound window must
    // outlive the log or be unbound first.
    if (MessageWindow != nullptr)
        ShowWindow(MessageWindow->GetHandle(), SW_HIDE);
}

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
    // Copies into the existing object instead of sharing it, so both logs need a log file here.
    LogFile->CopyFrom(source->LogFile.get());
    SettingWord = source->SettingWord;
}

bool TEventMessageLog::IsEqual(const Object& other) const { return StoresSameAs(*this, other); }

void TEventMessageLog::WriteReport(THugeBufferW& report) const
{
    report.Append(L"\r\n\tEvent Log Configuration\r\n\t=======================\r\n");
    report.Append((std::wstring(L"Log File Enabled              : ")
                   + ReportYesNo(LogFile->enabled != 0) + L"\r\n\r\n")
                      .c_str());
    if (LogFile->enabled != 0)
        LogFile->Describe(report);
}

//
// Run time
//

void TEventMessageLog::ShowMessageWindow()
{
    if (MessageWindow == nullptr)
        return;
    const HWND window = MessageWindow->GetHandle();
    ShowWindow(window, SW_SHOW);
    // The zero position and size are ignored because of the two flags; only the stacking order
    // changes.
    SetWindowPos(window, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

void TEventMessageLog::Start(TEventMessageWindow* window, TProjectContext* project)
{
    // Must come before the new filter is made, since the old subscription can only be ended with
    // the old filter.
    Unsubscribe();
    MessageWindow = window;
    Project = project;
    ShowMessageWindow();

    EventFilter = std::make_unique<TEventTag>();
    EventFilter->matchAnyCategory = 1;
    EventFilter->matchAnyCode = 1;
    EventFilter->matchAnyValue = 1;
    if (TEventHub* hub = GetEventHub()) {
        hub->Subscribe(SubscriptionId, EventFilter.get(), this, SubscriptionKind);
        Subscribed = 1;
    }

    daskel::TFile& path = *LogFile->logPath;
    const std::string folder = path.GetPath();
    if (folder.empty()) {
        path.SetPath(project != nullptr ? project->GetFilePath() : "");
        path.SetExt("MSG");
    } else {
        // Adds a backslash only where one is lacking: "C:\LOGS" and "C:\LOGS\" both give
        // "C:\LOGS\EVENTLOG.MSG".
        path.SetPath((folder + (folder.back() == '\\' ? "" : "\\") + "EVENTLOG.MSG").c_str());
    }
}

void TEventMessageLog::ResetRunTimeState()
{
    // Goes first because it still needs the id and kind that are zeroed below.
    Unsubscribe();
    MessageWindow = nullptr;
    Project = nullptr;
    SubscriptionId = 0;
    SubscriptionKind = 0;
    WaitingForFirstEvent = 1;
}

// The filter is the subscription's key: it goes only once the manager has
// let go of it.
void TEventMessageLog::Unsubscribe()
{
    // The flag makes a second call harmless, and a hub that no longer exists is simply passed
    // over.
    if (Subscribed != 0)
        if (TEventHub* hub = GetEventHub())
            hub->Unsubscribe(SubscriptionId, EventFilter.get(), this, SubscriptionKind);
    Subscribed = 0;
    EventFilter.reset();
}

void TEventMessageLog::OnTagValue(TTag* source, TValue, int, int, const FILETIME*)
{
    WaitingForFirstEvent = 0;
    // Zero-filled, so a source that is no event tag still logs a line, with empty text.
    wchar_t text[EventTextCapacity + 1] = {};
    if (const auto* event = dynamic_cast<const TEventTag*>(source))
        event->GetNameW(text, std::size(text), nullptr);
    Log(text, true, EventLineCapacity);
}

void TEventMessageLog::LogText()
{
    TVantikStringW text(FirstText.GetText());
    text.Append(SecondText.GetText());
    Log(text.GetText(), false, TextLineCapacity);
}

void TEventMessageLog::Log(const wchar_t* text, bool lineFeedAfterReturn, int lineCapacity)
{
    // One clock reading serves both the stamp and WriteLine, so the two cannot disagree. The
    // window gets the bare text without a stamp, even when the file is disabled.
    TTimeDate now;
    if (MessageWindow != nullptr)
        MessageWindow->AddMessage(text);
    if (LogFile->enabled == 0)
        return;
    THugeBufferW line(lineCapacity, EventLineGrowth);
    TVantikString stamp(16);
    LogFile->FormatTimeStamp(&now, &stamp);
    line.Append(stamp);
    const char* delimiter = LogFile->GetDelimiterText();
    line.Append(delimiter);
    // With the delimiter "\r" an event becomes stamp, "\r\n", text, while LogText's line keeps the
    // lone "\r".
    if (lineFeedAfterReturn && delimiter[0] == '\r')
        line.Append(L"\n");
    if (LogFile->spaceAfterDelimiter != 0)
        line.Append(L" ");
    // Quoting changes the string in place, so it works on a copy of the caller's text.
    TVantikStringW quoted(text);
    LogFile->QuoteTextW(&quoted);
    line.Append(quoted);
    LogFile->WriteLine(&line, &now, Project);
}

//
// Stream record
//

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
    // Read into a local first: on failure the log keeps its former log file and setting word.
    std::unique_ptr<TFileAccess> file = owl::ReadOwnedPointer<TFileAccess>(is);
    if (file == nullptr) {
        is.SetState(owl::pstream::failbit);
        return;
    }
    log.LogFile = std::move(file);
    log.SettingWord = static_cast<std::int32_t>(is.ReadWord32());
}
