#pragma once
// The settings of a text log (alarm, event, historic, runtime and SuperTrend
// logs) and the writer that uses them at run time. The configurator edits,
// streams, reports and exchanges the settings as CSV; only the run time
// writes log files with them. The log-file dialog reads and writes the
// public fields directly.

#include "foundation/Object.h"
#include "foundation/text/Enumerations.h"
#include "foundation/text/VantikString.h"
#include "logs/FileAccessWriter.h"
#include "owl/ObjStream.h"
#include "resources/TypeIds.h"

#include <cstdint>
#include <memory>

class THugeBufferW;
class TFileAccessDO_Value;
class TQuelan200Tag;
class TRefreshTime;
class TTrigger;
struct TDuePoint;

namespace daskel {
class TFile;
}

// When a new log file is begun: Hours .. None, named by the string table
// from 5600 on. A new interval holds -1 (none); Set refuses codes outside
// the enumeration, Store (the stream and the import) takes any code.
class TFileInterval {
  public:
    enum : int { Hours = 0, Days = 1, Weeks = 2, Months = 3, Trigger = 4, None = 5 };

    int Get() const { return Value; }
    // -1 when stored; 0 and the interval unchanged outside Hours .. None.
    int Set(int code) { return SetFileInterval(Value, code); }
    void Store(int code) { Value = code; }
    // The timer unit of the rollover period for the interval; Hours for
    // None and for codes outside the enumeration.
    int PeriodUnit() const;

  private:
    int Value = -1;
};

// How a text value is wrapped in a log line.
enum TLogQuoteType : int {
    lqNone = 0,
    lqDouble = 1,
    lqSingleLeft = 2,
    lqSingleRight = 3,
};

// Where the name of the next log file comes from.
enum TLogFileNameSource : int {
    lfAutomatic = 0,
    lfFixed = 1,
    lfFromString = 2,
};

// The report texts of a quote type ("Unknown" outside the four) and of a
// file-name source (any non-zero value other than Fixed is From String).
const wchar_t* QuoteTypeText(int quoteType);
const wchar_t* FileNameSourceText(int source);

class TFileAccess : public Object, public owl::TStreamableBase {
  public:
    class Streamer : public owl::TStreamerFor<TFileAccess> {
      public:
        using TStreamerFor::TStreamerFor;
        void Read(owl::ipstream& is, owl::uint32 classVersion) const override;
        void Write(owl::opstream& os) const override;
    };

    // Capacity of the subfolder name.
    static constexpr int SubfolderNameCapacity = 16;
    // The key under which the value holder keeps the rollover trigger.
    static constexpr int TriggerKey = 30100;

    // Every setting at its default and the name's text (empty for null).
    explicit TFileAccess(const TVantikString* name);
    // Members as the constructor makes them; the name and the log path are
    // left to the stream.
    explicit TFileAccess(owl::streamable_init);
    // Closes the log (asking the user while a write keeps failing), then
    // deletes every member.
    ~TFileAccess() override;
    TFileAccess(const TFileAccess&) = delete;
    TFileAccess& operator=(const TFileAccess&) = delete;

    // A new log of the same name with a copy of the settings.
    virtual TFileAccess* Clone() const;
    int IsA() const override { return TypeId::TFileAccess; }
    const char* NameOf() const override { return "TFileAccess"; }
    // Every stored setting equal, and the session's relative directory (the
    // header option and file-name announcement take no part).
    bool IsEqual(const Object& other) const override;

    // Copies the settings; the received file name and the writer's state
    // stay. An empty subfolder name keeps this one's. Null changes nothing.
    virtual void CopyFrom(const TFileAccess* from);

    // The week day of weekly rollovers, 0 Sunday .. 6 Saturday, kept in the
    // rollover period; stored unchecked.
    int GetRolloverWeekDay() const;
    void SetRolloverWeekDay(int day);
    // The rollover trigger fired: the next line begins a new file.
    void RequestRollover() { rolloverRequested = 1; }
    // The rollover period takes the interval's unit and starts now.
    void SyncRolloverPeriod();
    // The log path becomes a copy of path; null changes nothing.
    void SetLogPath(const daskel::TFile* path);

    // The delimiter between fields (and between the date and the time of a
    // time stamp); the delimiter text follows it.
    char GetDelimiter() const { return delimiter; }
    void SetDelimiter(char value);
    // The delimiter followed by NUL.
    const char* GetDelimiterText() const { return delimiterText; }

    // The "Log File" section of a configuration report.
    void Describe(THugeBufferW& report) const;
    // The settings as sixteen comma-closed fields, then the file-name tag's
    // fragment.
    void ExportCsv(THugeBufferW& out) const;
    // Reads the settings from *cursor, moving it past each field read.
    // False at a missing, non-numeric or over-long field; the fields before
    // it keep their new values.
    bool ImportCsv(wchar_t** cursor);

    // The holder of the rollover trigger; null in a log that keeps its own.
    TFileAccessDO_Value* GetValueHolder() const { return valueHolder.get(); }
    // The rollover trigger (key TriggerKey) of this log or of the 8-bit
    // log alike, or null; Set takes one in place of any held, Delete
    // removes it.
    TTrigger* GetFileTrigger() const;
    void SetFileTrigger(std::unique_ptr<TTrigger> trigger);
    void DeleteFileTrigger();

    // Settings.
    std::unique_ptr<TVantikString> name;
    std::unique_ptr<daskel::TFile> logPath;
    TFileInterval interval;
    int enabled = 0;
    int linesBuffered = 20;
    int keepFileOpen = 0;
    int maxFilesToKeep = 10;
    int quoteType = lqNone;
    int useCR = 0;
    int crEvery = 1;
    int spaceAfterDelimiter = 0;
    int useProjectDirectory = 1;
    // The directory as typed relative to the project folder, when
    // pathRelative is set; logPath holds it resolved. Copied and cloned but
    // not stored: they last the session.
    int pathRelative = 0;
    TVantikString relativePath{""};
    int fileNameSource = lfAutomatic;
    std::unique_ptr<TVantikString> fixedFileName;
    std::unique_ptr<TQuelan200Tag> fileNameTag;
    std::unique_ptr<TVantikString> badStringFileName;
    int useHundredths = 1;
    int useSubfolder = 0;
    TVantikString subfolderName{SubfolderNameCapacity};
    // The text last received for the file-name tag; the owner stores it.
    std::unique_ptr<TVantikString> receivedFileName;
    // Appended to the bad-string file name.
    std::unique_ptr<TVantikString> defaultExtension;
    int headerOnlyIntoNewFiles = 0;
    int announceFileName = 0;
    // The settings are the runtime operator log's: the runtime's writer
    // treats their buffered lines as that log's. Not stored.
    int runtimeOperatorLog = 0;
    // The schedule of rollovers; also keeps the rollover week day.
    std::unique_ptr<TRefreshTime> rolloverPeriod;
    // When the next rollover is due (set by SyncRolloverPeriod).
    std::unique_ptr<TDuePoint> nextRollover;
    // Set by RequestRollover, cleared when a new file is begun.
    int rolloverRequested = 0;

    // The writer (log lines, files, rollover, pruning, retry).
    // Results are -1 for success and 0 for failure.

    // Appends one line, naming, rolling over and writing the file as due.
    // now is the line's time; project gives the project folder, the date
    // format and the file-name listener (null: those of a new project).
    void WriteLine(const THugeBufferW* line, TTimeDate* now, TProjectContext* project);
    // The date, the delimiter and the time of t into out, as the settings
    // ask (hundredths from the writer's clock).
    void FormatTimeStamp(TTimeDate* t, TVantikString* out) const;
    // Wraps the text in the quote type's characters.
    void QuoteText(TVantikString* s) const;
    void QuoteTextW(TVantikStringW* s) const;
    // The header of new files: the writer owns header from now on and ends
    // it with a line end.
    void SetHeader(THugeBufferW* header);
    // Writes the waiting lines and closes the file; the write's result.
    int Close();
    // Writes the waiting lines, then offers the failed writes to the user
    // for another try until they are written or the user gives up.
    void CloseWithRetry();
    // Names the next file by the file-name source (and announces it).
    void BuildFileName(TTimeDate* now, TProjectContext* project, bool announce);
    // The next line names the file anew.
    void SetFirstWritePending() { writer.FirstWritePending = 1; }
    // The current file; its path is empty until the first line names it.
    const daskel::TFile& GetCurrentFile() const;
    // The clock file names and stamps read; the computer's by default.
    void SetClock(const TLogClock* clock) { writer.Clock = clock; }
    // -1 when the file's folder exists or (create set) has been made.
    static int EnsureDirectory(const daskel::TFile* file, bool create);

  protected:
    // The first-file and rollover cases of a new line.
    void PrepareFileForLine(TTimeDate* now, TProjectContext* project);
    // Counts an appended line and writes the block when it is full.
    void LineAppended();
    // Writes the header into the current file as the header rule says.
    void ApplyHeaderRule();
    int OpenFile(TLogSlot& slot, bool retry);
    void CloseFile();
    // Writes the slot; retry: earlier failures are retried first and a
    // failure of this one is queued.
    int Flush(TLogSlot& slot, bool retry);
    // Writes the slot's text to the end of the open file and checks that
    // every byte went in.
    int WriteToOpenFile(TLogSlot& slot, DWORD expected);
    int RestoreFilePosition();
    void QueueFailedWrite(const TLogSlot& slot);
    int RetryPending();
    void ClearRetryQueue();
    // Deletes the oldest rollover files beyond the number to keep.
    void PruneOldFiles(const daskel::TFile& current);
    // The handle of the log file opened for appending; the 8-bit log opens
    // it by its wide name.
    virtual HANDLE OpenHandle(const char* path, DWORD flags) const;
    // The position before a write could not be read: the 8-bit log tells
    // the user, the text logs carry on silently.
    virtual void PositionQueryFailed() const {}

    void ReportWriteResumed(const daskel::TFile& file);
    void ReportDirectoryFailure(const char* path);
    void ReportDirectoryCreated(const daskel::TFile& file);
    void ReportDeleteFailure(const char* path, DWORD error) const;
    void ReportOpenFailure(const char* path, DWORD error);
    void ReportShortWrite(const char* path, DWORD expected, DWORD written);
    void ReportBadNameString() const;
    void ReportInvalidDirectory(const char* path) const;
    void ReportInitialWriting(const char* path) const;

    TFileAccessWriterState writer;

  protected:
    // The record up to the rollover trigger, read into the value holder,
    // with the defaults of older files (the 8-bit log shares it).
    void ReadRecord(owl::ipstream& is);
    // The use-subfolder word and the subfolder name's record.
    void ReadSubfolderRecord(owl::ipstream& is);
    // The whole record as the current version writes it.
    void WriteRecord(owl::opstream& os) const;
    // What CopyFrom copies but the value holder and the subfolder name.
    void CopyCommonSettings(const TFileAccess& from);

    // Bound to this log; the 8-bit log puts its own kind in its place.
    std::unique_ptr<TFileAccessDO_Value> valueHolder;
    char delimiter = ',';
    char delimiterText[2] = {',', '\0'};

  private:
    // Every owned member but the name and the log path, at its default.
    void CreateMembers();
};
