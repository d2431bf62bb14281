#pragma once
// A historic log: a scanned object that records the values of its tags while
// it is logging. The scanner hands it the values of the items that are
// marked for a historic log. The project keeps its logs in its historic-log
// list. A log has no stream record yet: a stored log fails the read of the
// file that holds it.

#include "dynattr/DynamicObject.h"

class OpcItem;

class THistoricLog : public TDynamicObject {
  public:
    // Not logging.
    THistoricLog() = default;

    // The dynamic-object part and the logging state.
    THistoricLog* Clone() const override;

    int IsA() const override { return TypeId::THistoricLog; }
    const char* NameOf() const override { return "THistoricLog"; }

    int IsLogging() const { return Logging; }
    void SetLogging(int logging) { Logging = logging != 0 ? 1 : 0; }

    // While the log is logging, an integer, float or string value goes to
    // the typed value operation of its type, and an integer, float or string
    // table to OnTagValue with the source; anything else is dropped. The
    // item that scanned the value is not needed to record it.
    void OnScannedValue(OpcItem* item, TTag* source, TValue value, int kind, int transaction,
                        const FILETIME* timeStamp);

  private:
    int Logging = 0;
};
