#pragma once
// The runtime's event manager: the hub through which every event source
// publishes its events as event tags and from which subscribers (the event
// message log) receive those matching their keys, the key's match-any flags
// widening the comparison. Beside the hub it keeps a trace channel of the
// trace library, into which it writes a start-up line and diagnostic texts;
// diagnostic texts are also published, as events of the Diagnostic
// category, while diagnostics are switched on.
//
// The runtime makes one at start-up and sets it as the program's event hub
// before any event source runs; the configurator makes none. Notifications
// run on the publisher's thread: the manager takes no lock, so subscribing
// and unsubscribing belong to the time when no event is published.

#include "dynattr/DynamicObjectBase.h"
#include "foundation/system/EventHub.h"

#include <atomic>
#include <cstdint>
#include <memory>

class TStringResource;
class TVantikString;

// Whether Diagnostic events reach subscribers and diagnostic texts are
// published: 0 at start, switched by the runtime message viewer.
extern std::atomic<std::int32_t> DiagnosticsEnabled;

class TEventMgr : public TDynamicObjectBase, public TEventHub {
  public:
    // The event category of diagnostics, and the code and value of a
    // published diagnostic text.
    static constexpr int DiagnosticCategory = 14;
    static constexpr int DiagnosticCode = -2;
    static constexpr int DiagnosticValue = -2;

    // Opens the trace channel named by the string table, traces the
    // start-up line and takes an empty subscription container.
    TEventMgr();
    // Closes the trace channel.
    ~TEventMgr() override;

    void Subscribe(int id, TTag* key, TDynamicObjectBase* observer, int kind) override;
    void Unsubscribe(int id, TTag* key, TDynamicObjectBase* observer, int kind) override;
    // Hands the event to every matching subscriber, except a Diagnostic
    // event while diagnostics are off, which is dropped.
    void Notify(TTag* source, TValue value) override;
    void Reserved() override {}
    // With both tags event tags: 1 when the category, the code and the value
    // are each equal or skipped by the key's match-any flag; else 0.
    int Matches(TTag* source, TTag* key) override;

    // Records the text as one line of the trace channel.
    void Trace(const char* text);
    // Traces the text and, while diagnostics are on, publishes it through
    // the program's event hub (when there is one) as a Diagnostic event:
    // code and value -2, an empty first text, the text as the second and an
    // event-state 0 value. Each call builds its own event, so publishers on
    // several threads never share one. A null text counts as empty.
    void TraceDiagnostic(const char* text);
    // While diagnostics are on, TraceDiagnostic of the string's text; else
    // nothing, not even the trace line. Null does nothing.
    void TraceDiagnosticString(const TVantikString* text);
    // Puts a mark into the trace channel.
    void MarkTrace();

    // The trace channel's handle; 0 while it is not open.
    std::int32_t GetTraceHandle() const { return TraceHandle; }

  private:
    std::int32_t TraceHandle = 0;
    std::unique_ptr<TStringResource> ChannelName;
};
