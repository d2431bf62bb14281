/*
 * Passes events from sources to subscribers and writes trace lines to a channel kept open for the
 * manager's lifetime. Notify filters out diagnostic events while they are disabled, and Matches
 * decides whether an event fits a subscriber's key.
 */
#include "tags/EventMgr.h"

#include "dynattr/DynObjInterface.h"
#include "foundation/text/StringResource.h"
#include "platform/PelSnif/PelSnif.h"
#include "resources/tags/EventMgrStringIds.h"
#include "tags/EventPost.h"
#include "tags/EventTag.h"

#include <string>

// Any non-zero value enables diagnostics; atomic, so threads can switch and test it without a
// lock.
std::atomic<std::int32_t> DiagnosticsEnabled{0};

namespace {

bool IsDiagnostic(const TTag* source)
{
    const auto* event = dynamic_cast<const TEventTag*>(source);
    return event != nullptr && event->GetCategory() == TEventMgr::DiagnosticCategory;
}

} // namespace

TEventMgr::TEventMgr() : ChannelName(std::make_unique<TStringResource>(IDS_EVENT_TRACE_CHANNEL))
{
    // The channel has to be opened before the first Trace, which writes through this handle.
    PelSnifOpenChannel(&TraceHandle, ChannelName->GetText());
    Trace("Daskel Runtime - startup");
    AdoptInterface(std::make_unique<TDynObjInterface>());
}

TEventMgr::~TEventMgr() { PelSnifCloseChannel(&TraceHandle, ChannelName->GetText()); }

void TEventMgr::Subscribe(int id, TTag* key, TDynamicObjectBase* observer, int kind)
{
    TDynamicObjectBase::Subscribe(id, key, observer, kind);
}

void TEventMgr::Unsubscribe(int id, TTag* key, TDynamicObjectBase* observer, int kind)
{
    TDynamicObjectBase::Unsubscribe(id, key, observer, kind);
}

void TEventMgr::Notify(TTag* source, TValue value)
{
    if (DiagnosticsEnabled.load() == 0 && IsDiagnostic(source))
        return;
    TDynamicObjectBase::Notify(source, value);
}

int TEventMgr::Matches(TTag* source, TTag* key)
{
    const auto* event = dynamic_cast<const TEventTag*>(source);
    const auto* filter = dynamic_cast<const TEventTag*>(key);
    if (event == nullptr || filter == nullptr)
        return 0;
    // Wildcards count on the key's side only: a key with category 3 and matchAnyCode and
    // matchAnyValue set fits each event of category 3, whatever wildcards the event carries.
    const bool category =
        filter->matchAnyCategory != 0 || event->GetCategory() == filter->GetCategory();
    const bool code = filter->matchAnyCode != 0 || event->GetCode() == filter->GetCode();
    const bool value = filter->matchAnyValue != 0 || event->GetValue() == filter->GetValue();
    return category && code && value ? 1 : 0;
}

void TEventMgr::Trace(const char* text) { PelSnifWriteLine(TraceHandle, text); }

void TEventMgr::TraceDiagnostic(const char* text)
{
    // A null text becomes an empty line. The trace is written in either case, the event posted
    // only while diagnostics are enabled.
    const std::string line(text != nullptr ? text : "");
    Trace(line.c_str());
    if (DiagnosticsEnabled.load() != 0)
        PostEvent(DiagnosticCategory, DiagnosticCode, DiagnosticValue, std::string(), line);
}

void TEventMgr::TraceDiagnosticString(const TVantikString* text)
{
    // Unlike TraceDiagnostic, this writes no trace line either while diagnostics are disabled.
    if (text != nullptr && DiagnosticsEnabled.load() != 0)
        TraceDiagnostic(text->GetText());
}

void TEventMgr::MarkTrace() { PelSnifMarkChannel(TraceHandle); }
