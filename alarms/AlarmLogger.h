#pragma once
// The alarm logger of a running project: each alarm event (a state change,
// an acknowledgement, a silence change of an alarm point) becomes a
// delimited line in the alarm log file and a fixed-width raw line on each
// printer the alarming setup selects. Only the runtime makes one; the
// configurator never logs alarms.

#include "foundation/text/TimeDate.h"

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

class TAlarmingSetup;
class TAlarmPoint;
class TFileAccess;
class TQuelan200Tag;
class TValue;

// The runtime's subscription of tag values, as the logger asks for the
// values of its log file's name tag. The runtime's project fills it; while
// none is set no subscription can be made.
class TAlarmTagSubscription {
  public:
    // Receives each value (the receiver deletes it) with the user data.
    using THandler = void (*)(TValue* value, void* userData);

    virtual ~TAlarmTagSubscription() = default;
    // Delivers the tag's values from now on, starting from the value given;
    // 0 on success.
    virtual int Subscribe(const TQuelan200Tag& tag, THandler handler, std::unique_ptr<TValue> value,
                          int index, void* userData) = 0;
};

TAlarmTagSubscription* GetAlarmTagSubscription();
// The subscription stays the caller's; null for none.
void SetAlarmTagSubscription(TAlarmTagSubscription* subscription);

// The Time and Date texts of alarm lines and rows: hours, minutes and
// seconds with colons, and the date with slashes in the project's order.
std::wstring AlarmTimeText(const TTimeDate& at);
std::wstring AlarmDateText(const TTimeDate& at);

class TAlarmLogger {
  public:
    // Keeps the setup (which stays the caller's) and its log file; no
    // printer is open.
    explicit TAlarmLogger(TAlarmingSetup* setup);
    // Closes every open printer.
    virtual ~TAlarmLogger();
    TAlarmLogger(const TAlarmLogger&) = delete;
    TAlarmLogger& operator=(const TAlarmLogger&) = delete;

    // Opens the selected printers and settles the log file's name. A
    // printer that cannot be opened is reported and left out; the others
    // and the name are settled all the same.
    void Initialize();

    // One event to the file and the printers, as the setup enables them.
    // The underlying state is the acknowledged or silenced state for those
    // events, else the event state itself.
    void LogAlarmEvent(TAlarmPoint& point, int eventState, int underlyingState, int intValue,
                       float floatValue, bool isInt);

    // The lines of an event at the time given, kept until the next one.
    void FormatFileLine(const TTimeDate& now, TAlarmPoint& point, int eventState,
                        int underlyingState, int intValue, float floatValue, bool isInt);
    void FormatPrinterLine(const TTimeDate& now, TAlarmPoint& point, int eventState,
                           int underlyingState, int intValue, float floatValue, bool isInt);
    const std::wstring& GetFileLine() const { return FileLine; }
    const std::wstring& GetPrinterLine() const { return PrinterLine; }

    // The thread's last system error as a Printer event "Error - " and the
    // system's text.
    static void ReportSystemError();

    // Asks the runtime for the values of the log file's name tag; 0 on
    // success.
    int SubscribeFileNameTag();
    // A String value names the log file from now on; any other clears the
    // name. The value is deleted.
    static void OnFileNameTagValue(TValue* value, void* logger);

    // The printers in the order selected, with whether each is still open.
    int GetPrinterCount() const { return static_cast<int>(Printers.size()); }
    const std::string& GetPrinterName(int index) const { return Printers[index].Name; }
    bool IsPrinterOpen(int index) const { return Printers[index].Handle != nullptr; }

  private:
    struct TPrinterEntry {
        std::string Name;
        HANDLE Handle = nullptr;
    };

    // The seven fields of a line in the order Time, Date, Name, Value,
    // State, Priority, Comment.
    static constexpr int FieldCount = 7;
    using TFields = std::vector<std::wstring>;
    TFields Fields(const TTimeDate& now, TAlarmPoint& point, int eventState, int underlyingState,
                   int intValue, float floatValue, bool isInt) const;
    void SubscribeOrReport();
    void PrintLine();
    void DropPrinter(TPrinterEntry& printer);

    TAlarmingSetup* Setup;
    TFileAccess* LogFile;
    std::vector<TPrinterEntry> Printers;
    std::wstring PrinterLine;
    std::wstring FileLine;
};
