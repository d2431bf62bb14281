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
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class TFileAccess;
class TLogClock;
class TProjectContext;
class THistoricLogPoint;
class THugeBufferW;
class TIdMgr;
class TTrigger;
class TVantikStringW;
struct TReplaceTagRequest;
template <class Element>
struct TValueTable;

// How a log switches its scan groups on and off: the OPC client registers
// the enable call (negative on failure) and its failure report at start-up;
// until then nothing is switched.
struct THistoricLogScanControl {
    int (*SetEnabled)(void* group, bool enabled);
    void (*ReportFailure)(void* group, bool enabled, int result);
};
void SetHistoricLogScanControl(const THistoricLogScanControl* control);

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
    // Every stored field equal: the two write the same record.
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

    // The running side. Values arrive on the scanner's threads while the
    // timer's tick writes lines: the column texts and the flags are guarded
    // by the log's own lock.

    enum TState : int { StateLogging = 0, StateStopped = 1, StateNotStarted = 2 };

    // One column of the log lines: the text of its newest values, its point,
    // its element count and the element number it starts at.
    struct TColumn {
        std::string Text;
        THistoricLogPoint* Point = nullptr;
        int ElementCount = 1;
        int FirstElement = 0;
    };

    // While the active flag is clear every value is dropped.
    int IsLogging() const { return Logging; }
    void SetLogging(int logging) { Logging = logging != 0 ? 1 : 0; }
    int GetState() const { return State; }
    int GetSampleCount() const { return SampleCounter; }
    // The project the log writes for (its folder, its logging start and
    // stop) and its logging handle.
    void SetProject(TProjectContext* project, int handle);
    // Lines only after new values, through the groups of the map.
    void SetDataChangeDriven(bool driven) { DataChangeDriven = driven; }
    // The scan group of timer-paced logs and the groups of data-change
    // driven ones, by refresh group.
    void SetScanGroups(void* single, std::map<int, void*> groups);
    void SetTimerId(UINT_PTR id) { TimerId = id; }
    UINT_PTR GetTimerId() const { return TimerId; }
    // Lines are held back until the file-name tag names the file.
    void SetWaitingForFileName(bool waiting);
    bool StartTriggerFired() const { return StartFlags[0] != 0; }
    // The clock of the line stamps and of the log file; null: the
    // computer's.
    void SetClock(const TLogClock* clock);
    // The runtime's timer procedure, which KickIfUntriggered calls for a
    // log without a usable trigger; none in the configurator.
    static void SetTimerProcedure(TIMERPROC procedure);

    // Points get the ids 0 .. n - 1 in container order; a table of more
    // elements than a value holds is split into continuation points.
    void RenumberAndSplitPoints();
    // One column per point, by id; answers the sum of the text capacities.
    int BuildColumns();
    int GetColumnCount() const { return static_cast<int>(Columns.size()); }
    std::string GetColumnText(int index);
    // "Date", "Time" and one title per column into out.
    void BuildHeaderLine(THugeBufferW& out, const char* delimiter);
    int HeaderSizeEstimate() const;
    // The line last assembled.
    const THugeBufferW& GetLineBuffer() const { return *LineBuffer; }

    // The text of a float with digits after the point: a decimal
    // conversion's digit string, the position of the point (digits before
    // it, 0 or less when it comes first) and the sign. A negative
    // resolution counts as 0.
    static std::string FormatFixed(const std::string& digits, int decimal, bool negative);
    static std::string FixedText(float value, int resolution);

    // A scanned value of a column (id 0 .. count - 1) or trigger key.
    void OnValue(const TValue* value, int id);
    void OnIntValue(int value, int id, int transaction, const FILETIME* stamp) override;
    void OnFloatValue(float value, int id, int transaction, const FILETIME* stamp) override;
    void OnStringValue(const char* text, int id, int transaction, const FILETIME* stamp) override;
    void OnInt64Value(const TInt64Value*, int, int, const FILETIME*) override {}
    void OnIntegerTable(const TValueTable<std::int32_t>* block, int id);
    void OnFloatTable(const TValueTable<float>* block, int id);
    void OnStringTable(char** strings, int count, int id);

    // One sampling tick: tick 0 and -3 are the timer's own calls.
    void Refresh(int tick) override;
    void Reset();
    void Restart();
    void Stop();
    void EnableScanGroups();
    void DisableScanGroups();
    void KickIfUntriggered();
    void OnStartTrigger();
    // The file-name tag's value names the next file; the value is deleted.
    void OnFileNameValue(TValue* value);
    void CloseFile();
    void ReportScanError(int code, TTag* tag);
    void ReportInvalidTableRange(TTag* tag);
    // The period of the log's refresh group in seconds; 0 without one.
    double GetRefreshSeconds() const;

  private:
    // The runtime members every constructor starts from.
    void InitRuntimeState();
    // The column of the id, or null; the lock is held.
    TColumn* ColumnOf(int id);
    // A column value was stored; the lock is held.
    void MarkNewValue();
    void OnTrigger(int key, float value);
    // Element texts joined within a column; the lock is held.
    template <class Text>
    void JoinElements(TColumn& column, int count, Text text);
    void AppendColumns();
    void ResetColumns();
    void SetGroupsEnabled(bool enabled, bool singleToo);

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
    std::mutex Lock;
    std::vector<TColumn> Columns;
    TProjectContext* Project = nullptr;
    int LoggingHandle = 0;
    int State = StateNotStarted;
    int SampleCounter = 0;
    UINT_PTR TimerId = 0;
    int Logging = 0;
    bool DataChangeDriven = false;
    bool ValueReceived = false;
    bool NewValue = false;
    std::uint8_t StartFlags[2] = {0, 0};
    bool WaitingForFileName = false;
    bool FileNameKnown = false;
    void* ScanGroup = nullptr;
    std::map<int, void*> ScanGroupMap;
    const TLogClock* Clock = nullptr;
};
