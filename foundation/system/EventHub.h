#pragma once
// The runtime's event manager as the lower layers post to it and subscribe
// to it. Log writers and other run-time services report problems as events:
// a source tag describing the event and a value. Subscribers (the event
// message log) receive every event whose source matches their key. Only the
// runtime program sets the hub (its event manager); while none is set (the
// configurator) events are dropped and nothing subscribes.

#include "foundation/text/Value.h"

class TDynamicObjectBase;
class TTag;

class TEventHub {
  public:
    virtual ~TEventHub() = default;
    // Takes the event; source and value are the poster's and stay so.
    virtual void Notify(TTag* source, TValue value) = 0;
    // The observer receives, with the kind, each event whose source matches
    // the key (an event tag whose match-any flags widen it), until it
    // unsubscribes with the same four arguments. The key stays the
    // subscriber's and must outlive the subscription.
    virtual void Subscribe(int id, TTag* key, TDynamicObjectBase* observer, int kind) = 0;
    virtual void Unsubscribe(int id, TTag* key, TDynamicObjectBase* observer, int kind) = 0;
};

// The program's event hub, null while there is none.
TEventHub* GetEventHub();
void SetEventHub(TEventHub* hub);
