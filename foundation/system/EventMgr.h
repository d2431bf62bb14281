#pragma once
// The runtime's event manager as the lower layers post to it. Log writers and
// other run-time services report problems as events: a source tag describing
// the event and a value. Only the runtime program sets a manager; while none
// is set (the configurator) events are dropped.

#include "foundation/text/Value.h"

class TTag;

class TEventMgr {
  public:
    virtual ~TEventMgr() = default;
    // Takes the event; source and value are the poster's and stay so.
    virtual void Notify(TTag* source, TValue value) = 0;
};

// The program's event manager, null while there is none.
TEventMgr* GetEventMgr();
void SetEventMgr(TEventMgr* manager);
