/*
 * Searches response tables; the base Find returns null, which ends the chain of class lookups.
 */
#include "owl/EventHandler.h"

namespace owl {

TDispatcher TEventHandler::Find(const TEventInfo&) const { return nullptr; }

TDispatcher TEventHandler::SearchEntries(const TResponseTableEntry* table, const TEventInfo& info)
{
    const bool anyId = info.Message == WM_NOTIFY && info.Id != NotifyAtChild;
    // The first match wins, so an entry for one id must precede an AnyNotifyId entry of the same
    // code.
    for (const TResponseTableEntry* entry = table; entry->Dispatch != nullptr; ++entry)
        if (entry->Msg == info.Msg && (entry->Id == info.Id || (anyId && entry->Id == AnyNotifyId)))
            return entry->Dispatch;
    return nullptr;
}

} // namespace owl
