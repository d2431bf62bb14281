#include "trends/HistoricLog.h"

#include "foundation/text/VantikString.h"

#include <memory>

THistoricLog* THistoricLog::Clone() const
{
    auto copy = std::make_unique<THistoricLog>();
    copy->CopyBaseFrom(this);
    copy->Logging = Logging;
    return copy.release();
}

void THistoricLog::OnScannedValue(OpcItem*, TTag* source, TValue value, int kind, int transaction,
                                  const FILETIME* timeStamp)
{
    if (Logging == 0)
        return;
    switch (value.GetType()) {
        case vtInteger:
            OnIntValue(value.GetInteger(), kind, transaction, timeStamp);
            break;
        case vtFloat:
            OnFloatValue(value.GetFloat(), kind, transaction, timeStamp);
            break;
        case vtString:
            if (const TVantikString* text = value.GetString()) {
                const char* chars = text->GetText();
                OnStringValue(chars != nullptr ? chars : "", kind, transaction, timeStamp);
            }
            break;
        case vtIntegerTable:
        case vtFloatTable:
        case vtStringTable:
            OnTagValue(source, value, kind, transaction, timeStamp);
            break;
        default:
            break;
    }
}
