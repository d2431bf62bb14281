#include "owl/EventHandler.h"

namespace owl {

TDispatcher TEventHandler::Find(const TEventInfo&) const { return nullptr; }

TDispatcher TEventHandler::SearchEntries(const TResponseTableEntry* table, const TEventInfo& info)
{
    for (const TResponseTableEntry* entry = table; entry->Dispatch != nullptr; ++entry)
        if (entry->Msg == info.Msg && entry->Id == info.Id)
            return entry->Dispatch;
    return nullptr;
}

} // namespace owl
