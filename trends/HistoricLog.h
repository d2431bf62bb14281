#pragma once
// A historic log: a named set of points whose values the runtime writes,
// one line per sample, into delimited text files. The log file's settings
// are a TFileAccess the log owns. Its container holds the points (engine-
// driven attributes keyed by point id, in the order they were added), the
// start and stop triggers (other objects keyed StartTriggerKey and
// StopTriggerKey) and the notification (the first operator-driven attribute
// of kind 0). The log stops by its stop trigger, or after a number of
// samples. The project keeps its logs in its historic-log list.

#include "dynattr/DynamicObject.h"

#include <cstdint>
#include <memory>

class OpcItem;
class TFileAccess;
class THistoricLogPoint;
class THugeBufferW;
class TIdMgr;
class TTrigger;
class TVantikStringW;
struct TReplaceTagRequest;

class THistoricLog : public TDynamicObject {
  public:
    // The dynamic-object part, the name (wide from "A8.5o"), log id, refresh
    // group, log file, stop sample count, stop mode and samples per refresh
    // (from "A8.3b"). Reading reserves every point's id and moves triggers
    // of files older than "1.0.4" from their old keys to the current ones.
    class Streamer : public owl::TStreamerFor<THistoricLog> {
      public:
        using TStreamerFor::TStreamerFor;
        void Read(owl::ipstream& is, owl::uint32 classVersion) const override;
        void Write(owl::opstream& os) const override;
    };

    static constexpr int StartTriggerKey = 30000;
    static constexpr int StopTriggerKey = 30001;
    // The point ids 0 .. PointIdCount - 1.
    static constexpr int PointIdCount = 1000;
    // The column units a log holds: a scalar point takes one, a table point
    // one per TableBlockElements elements.
    static constexpr int ColumnUnitLimit = 30000;
    static constexpr int TableBlockElements = 10240;

    enum TStopMode : int { StopByTrigger = 0, StopAfterSamples = 1 };

    // "Example Historical Log", a log file named "HISTLOG", both triggers
    // disabled, a notification, never stopping by count.
    THistoricLog();
    // The runtime state only; the stream fills the rest.
    explicit THistoricLog(owl::streamable_init);
    ~THistoricLog() override;

    // The configuration defaults of a new log (the log id stays).
    void SetDefaults();

    THistoricLog* Clone() const override;
    // The dynamic-object part (clones of the source's points, triggers and
    // notification), name, log id, refresh group, log-file settings, stop
    // rule, point ids in use and samples per refresh. Null changes nothing.
    void CopyFrom(const THistoricLog* source);

    int IsA() const override { return TypeId::THistoricLog; }
    const char* NameOf() const override { return "THistoricLog"; }
    // Equal dynamic-object parts, names, log ids, refresh groups, log-file
    // settings and stop rules; samples per refresh does not count.
    bool IsEqual(const Object& other) const override;

    // The log's report: name, refresh group, log file, points, triggers,
    // stop rule and notification.
    void Describe(THugeBufferW& report) const;
    // The request on the points, the file-name tag, the triggers and the
    // notification, and on the names when it changes object texts;
    // failures are recorded under the historical-log kind.
    void ReplaceTags(const TReplaceTagRequest& request);

    // The CSV file of the log: the header line, then the record.
    void ExportCsv(THugeBufferW& out) const;
    void WriteCsvHeader(THugeBufferW& out) const;
    // Reads a file written by ExportCsv (UTF-16, or 8-bit text ending in a
    // comma) into this log, which must hold the defaults of a new log. False,
    // after a message, when the file cannot be read or its record is
    // incomplete; the log then holds what was read and is discarded.
    bool ImportCsv(const wchar_t* fileName);
    // The import pauses a few milliseconds between its parts; a bench or
    // test may put another wait (or none) in place; null restores Sleep.
    using TImportPause = void (*)(unsigned milliseconds);
    static void SetImportPause(TImportPause pause);

    // The column units the points other than excludedPointId leave free,
    // and the table elements they leave for one more point (0 when none).
    int RemainingPointUnits(int excludedPointId) const;
    int GetTableRangeBudget(int excludedPointId) const;

    const wchar_t* GetNameText() const;
    void SetName(const wchar_t* name);
    TVantikStringW& GetName() { return *Name; }
    int GetLogId() const { return LogId; }
    void SetLogId(int id) { LogId = id; }
    int GetRefreshGroup() const { return RefreshGroup; }
    void SetRefreshGroup(int group) { RefreshGroup = group; }
    TFileAccess& GetLogFile() const { return *LogFile; }
    int GetStopSampleCount() const { return StopSampleCount; }
    void SetStopSampleCount(int count) { StopSampleCount = count; }
    int GetStopMode() const { return StopMode; }
    void SetStopMode(int mode) { StopMode = mode; }
    int GetSamplesPerRefresh() const { return SamplesPerRefresh; }
    void SetSamplesPerRefresh(int samples) { SamplesPerRefresh = samples; }
    TIdMgr& GetPointIds() const { return *PointIds; }

    // The trigger of the key, null when the container holds none.
    TTrigger* GetTrigger(int key) const;
    // The point of the id, null when there is none.
    THistoricLogPoint* GetPoint(int pointId) const;
    // Takes the point in under the lowest free point id; false, and the
    // point not taken, when every id is in use.
    bool AddPoint(std::unique_ptr<THistoricLogPoint> point);

    int IsLogging() const { return Logging; }
    void SetLogging(int logging) { Logging = logging != 0 ? 1 : 0; }

    // While the log is logging, an integer, float or string value goes to
    // the typed value operation of its type, and an integer, float or string
    // table to OnTagValue with the source; anything else is dropped. The
    // item that scanned the value is not needed to record it.
    void OnScannedValue(OpcItem* item, TTag* source, TValue value, int kind, int transaction,
                        const FILETIME* timeStamp);

  private:
    // The runtime members every constructor starts from.
    void InitRuntimeState();

    std::unique_ptr<TVantikStringW> Name;
    std::int32_t LogId = 0;
    std::unique_ptr<TFileAccess> LogFile;
    std::int32_t RefreshGroup = 0;
    std::int32_t StopSampleCount = -1;
    std::int32_t StopMode = StopByTrigger;
    std::unique_ptr<TIdMgr> PointIds;
    std::int32_t SamplesPerRefresh = 1;

    // Runtime state, never streamed.
    std::unique_ptr<THugeBufferW> LineBuffer;
    int Logging = 0;
};
