/*
 * Turns one alarm event into a delimited line for the log file and a fixed-width line for the
 * printers. Initialize opens the printers and sets the log path before events come in;
 * LogAlarmEvent then filters each event, formats its lines and sends them out. Both formatters
 * start from the same seven fields, built by Fields, and leave their result in a member that the
 * output step reads. When the file name comes from a tag, values arrive through a static handler
 * that writes them into the setup's log file object.
 */
#include "alarms/AlarmLogger.h"

#include "alarms/AlarmColumnFormat.h"
#include "alarms/AlarmPoint.h"
#include "alarms/AlarmPrinter.h"
#include "alarms/AlarmingSetup.h"
#include "foundation/system/File.h"
#include "foundation/system/ProjectContext.h"
#include "foundation/system/SystemMessage.h"
#include "foundation/text/HugeBuffer.h"
#include "foundation/text/TextBuffer.h"
#include "foundation/text/Value.h"
#include "foundation/text/VantikString.h"
#include "logs/FileAccess.h"
#include "tags/EventPost.h"
#include "tags/Quelan200Tag.h"

#include <algorithm>

using daskel::detail::AnsiToWide;

namespace {

// Event categories the logger reports in.
constexpr int PrinterCategory = 3;
constexpr int FileAccessCategory = 8;

// Room a file line starts with; it grows with longer lines.
constexpr int FileLineCapacity = 16384;
constexpr float FileLineGrowth = 1.5F;

// What every print job is called, and the spooler's data type for text
// sent as it is.
char DocumentName[] = "Daskel Alarming";
char RawDataType[] = "RAW";

TAlarmTagSubscription* TagSubscription = nullptr;

// The printer line ends in line feed, then carriage return.
constexpr wchar_t PrinterLineEnd[] = L"\n\r";

// The printing columns in the order the line holds them.
constexpr TAlarmColumnFormat::TColumn PrintedColumns[] = {
    TAlarmColumnFormat::Time,   TAlarmColumnFormat::Date,  TAlarmColumnFormat::Name,
    TAlarmColumnFormat::Value,  TAlarmColumnFormat::State, TAlarmColumnFormat::Priority,
    TAlarmColumnFormat::Comment};

// The fields a file line wraps in quotes: Name, Value, State, Comment.
constexpr bool QuotedField[] = {false, false, true, true, true, false, true};

// The quote character of a quote type; none for None and for unknown types.
wchar_t QuoteCharacter(int quoteType)
{
    // Both single quote types give the same straight character, so left and right quoting look
    // alike in the file.
    switch (quoteType) {
        case lqDouble:
            return L'"';
        case lqSingleLeft:
        case lqSingleRight:
            return L'\'';
        default:
            return 0;
    }
}

// The blank after the delimiter: asked for, or an unknown quote type.
bool BlankAfterDelimiter(const TFileAccess& log)
{
    return log.spaceAfterDelimiter != 0 || log.quoteType < lqNone || log.quoteType > lqSingleRight;
}

// A null text becomes an empty field instead of reaching the conversion.
std::wstring Widened(const char* text) { return AnsiToWide(text != nullptr ? text : ""); }

} // namespace

std::wstring AlarmTimeText(const TTimeDate& at)
{
    // Formatting works on a copy, so the caller's time is left alone.
    TTimeDate clock(at);
    TVantikString time(16);
    clock.FormatTime(1, 1, 1, 0, &time, 1);
    return Widened(time.GetText());
}

std::wstring AlarmDateText(const TTimeDate& at)
{
    TVantikString date(16);
    at.FormatDate(1, 1, 1, &date, 1);
    return Widened(date.GetText());
}

TAlarmTagSubscription* GetAlarmTagSubscription() { return TagSubscription; }

void SetAlarmTagSubscription(TAlarmTagSubscription* subscription)
{
    TagSubscription = subscription;
}

// LogFile points into the setup, so the setup must not be null and must outlive the logger.
TAlarmLogger::TAlarmLogger(TAlarmingSetup* setup) : Setup(setup), LogFile(&setup->GetLogFile()) {}

TAlarmLogger::~TAlarmLogger()
{
    // Entries with a null handle were never opened or have been closed by DropPrinter, so no
    // handle is closed twice.
    for (TPrinterEntry& printer : Printers)
        if (printer.Handle != nullptr)
            GetAlarmPrinterPort().Close(printer.Handle);
}

void TAlarmLogger::Initialize()
{
    TAlarmPrinterPort& port = GetAlarmPrinterPort();
    const char* selected = Setup->SelectedPrinters.GetText();
    const std::string names = selected != nullptr ? selected : "";
    std::size_t start = 0;
    while (start <= names.size()) {
        // Without a further comma the name runs to the end of the text. For "A,,B" the pieces are
        // A, an empty one that is skipped, and B; start then becomes 5, past the length of 4, and
        // the loop ends.
        const std::size_t comma = std::min(names.find(',', start), names.size());
        if (comma > start) {
            TPrinterEntry printer;
            printer.Name = names.substr(start, comma - start);
            printer.Handle = port.Open(printer.Name.c_str());
            // A printer that cannot be opened is left out; the others still
            // print.
            if (printer.Handle == nullptr)
                ReportSystemError();
            // The entry is kept even when its handle is null, so indexes follow the selection and
            // printing passes over it.
            Printers.push_back(std::move(printer));
        }
        start = comma + 1;
    }

    TProjectContext* project = OpenProject();
    const char* projectPath = project != nullptr ? project->GetFilePath() : "";
    // The name comes from a tag here, so the extension is set and the tag's values are asked for
    // at once.
    if (LogFile->fileNameSource == lfFromString) {
        LogFile->defaultExtension->Assign("ALM", 0);
        SubscribeOrReport();
    }
    // The log takes the project file's own path with the extension ALM. This holds for a name from
    // a tag too.
    if (LogFile->useProjectDirectory != 0) {
        daskel::TFile path(projectPath);
        path.SetExt("ALM");
        LogFile->SetLogPath(&path);
    } else if (LogFile->fileNameSource != lfFromString) {
        std::string folder = LogFile->logPath->GetPath();
        // Adds a backslash only where the folder lacks one: both "D:\Logs" and "D:\Logs\" give
        // "D:\Logs\NEWFILE.ALM".
        folder += !folder.empty() && folder.back() == '\\' ? "NEWFILE.ALM" : "\\NEWFILE.ALM";
        daskel::TFile path(folder.c_str());
        path.SetExt("ALM");
        LogFile->SetLogPath(&path);
    }
}

void TAlarmLogger::SubscribeOrReport()
{
    // Any nonzero result is a failure, including the -1 given while no subscription is set.
    if (SubscribeFileNameTag() != 0)
        PostEvent(FileAccessCategory, 0, 2, std::string(" "),
                  std::string("Failed to add Alarm Logging file tag."));
}

int TAlarmLogger::SubscribeFileNameTag()
{
    TAlarmTagSubscription* subscription = GetAlarmTagSubscription();
    if (subscription == nullptr)
        return -1;
    // The handler is static, so the logger passes itself as the user data, which
    // OnFileNameTagValue casts back.
    return subscription->Subscribe(*LogFile->fileNameTag, &TAlarmLogger::OnFileNameTagValue,
                                   std::make_unique<TValue>(), -1, this);
}

void TAlarmLogger::OnFileNameTagValue(TValue* value, void* logger)
{
    // Takes ownership first, so the value is deleted on every way out.
    const std::unique_ptr<TValue> owned(value);
    auto* self = static_cast<TAlarmLogger*>(logger);
    // A value of another type, a null value and a String without text all end up clearing the
    // name.
    const TVantikString* text =
        value != nullptr && value->GetType() == vtString ? value->GetString() : nullptr;
    if (text != nullptr && text->GetText() != nullptr)
        self->LogFile->receivedFileName->Assign(text->GetText(), 0);
    else
        self->LogFile->receivedFileName->Clear();
}

void TAlarmLogger::ReportSystemError()
{
    // Reads the thread's last error, so it must be called right after the failing call, before
    // another system call can replace it.
    const std::string message = SystemMessageText(GetLastError());
    PostEvent(PrinterCategory, 0, 0, std::string(), "Error - " + message);
}

void TAlarmLogger::LogAlarmEvent(TAlarmPoint& point, int eventState, int underlyingState,
                                 int intValue, float floatValue, bool isInt)
{
    if (eventState == 0)
        return;
    // A return to normal is logged only when the point has normal logging on and also says that
    // its normal state is reported; other states skip this test.
    if (eventState == TAlarmPoint::NormalState
        && (point.Runtime.NormalLogging == 0 || !point.IsNormalReported()))
        return;
    // Taken once, so the file line, the printer line and the file name all go by the same moment.
    const TTimeDate now;
    TProjectContext* project = OpenProject();
    if (Setup->Options.FileLoggingEnabled != 0) {
        // The flag lives in the setup and is set below, so later events go straight to writing.
        // The name is built before the first line is written.
        if (LogFile->fileNameSource == lfFromString && Setup->LogFileNameTagSubscribed == 0) {
            SubscribeOrReport();
            TTimeDate at(now);
            LogFile->BuildFileName(&at, project, true);
            Setup->LogFileNameTagSubscribed = 1;
        }
        FormatFileLine(now, point, eventState, underlyingState, intValue, floatValue, isInt);
        THugeBufferW line(FileLineCapacity, FileLineGrowth);
        line.Append(FileLine.c_str());
        // The log file gets a copy by pointer, so now stays unchanged for the printer line.
        TTimeDate at(now);
        LogFile->WriteLine(&line, &at, project);
    }
    if (Setup->Options.PrintingEnabled != 0 && !Printers.empty()) {
        FormatPrinterLine(now, point, eventState, underlyingState, intValue, floatValue, isInt);
        PrintLine();
    }
}

void TAlarmLogger::PrintLine()
{
    TAlarmPrinterPort& port = GetAlarmPrinterPort();
    DOC_INFO_1A info{DocumentName, nullptr, RawDataType};
    // The port takes a count of bytes, not characters. With the default widths a line has 101
    // characters and 2 for its end, so 103 wide characters of two bytes, 206 in all.
    const DWORD bytes = static_cast<DWORD>(PrinterLine.size() * sizeof(wchar_t));
    // A printer that fails is reported and dropped; the event still goes to
    // the printers after it.
    for (TPrinterEntry& printer : Printers) {
        if (printer.Handle == nullptr)
            continue;
        if (!port.StartDocument(printer.Handle, info)) {
            ReportSystemError();
            DropPrinter(printer);
            continue;
        }
        if (!port.Write(printer.Handle, PrinterLine.data(), bytes)) {
            // Reported before the document is ended, because that call may replace the last error.
            // The document was started, so it is ended before the handle is closed.
            ReportSystemError();
            port.EndDocument(printer.Handle);
            DropPrinter(printer);
            continue;
        }
        port.EndDocument(printer.Handle);
    }
}

void TAlarmLogger::DropPrinter(TPrinterEntry& printer)
{
    GetAlarmPrinterPort().Close(printer.Handle);
    // The null handle marks the printer as dropped: later lines skip it and the destructor does
    // not close it again.
    printer.Handle = nullptr;
}

TAlarmLogger::TFields TAlarmLogger::Fields(const TTimeDate& now, TAlarmPoint& point, int eventState,
                                           int underlyingState, int intValue, float floatValue,
                                           bool isInt) const
{
    std::string value;
    // For an acknowledgement the value text comes from the point, by the acknowledged state; for
    // other events it is the value passed in, formatted as an integer or a float.
    if (eventState == TAlarmPoint::AcknowledgedState)
        value = point.GetValue(underlyingState);
    else
        value = isInt ? point.FormatIntValue(intValue) : point.FormatFloatValue(floatValue);
    // This order is the one that QuotedField and PrintedColumns are indexed by, so the three must
    // change together. The priority goes by the underlying state, the comment by the event state,
    // and the state name by both.
    return {AlarmTimeText(now),
            AlarmDateText(now),
            point.GetWideName(),
            Widened(value.c_str()),
            Widened(point.GetStateName(eventState, underlyingState)),
            Widened(point.GetStatePriorityText(underlyingState)),
            point.GetStateComment(eventState)};
}

void TAlarmLogger::FormatFileLine(const TTimeDate& now, TAlarmPoint& point, int eventState,
                                  int underlyingState, int intValue, float floatValue, bool isInt)
{
    const TFields fields =
        Fields(now, point, eventState, underlyingState, intValue, floatValue, isInt);
    const char delimiter[2] = {LogFile->GetDelimiter(), '\0'};
    // The separator is built once and goes before each field but the first, so the line does not
    // end in one.
    std::wstring separator = Widened(delimiter);
    if (BlankAfterDelimiter(*LogFile))
        separator += L' ';
    const wchar_t quote = QuoteCharacter(LogFile->quoteType);
    FileLine.clear();
    for (int i = 0; i < FieldCount; ++i) {
        if (i > 0)
            FileLine += separator;
        // With a comma, a blank after it and double quotes, the name Pump and the value 7 come out
        // as "Pump", "7", while the time, date and priority stay bare.
        const bool quoted = quote != 0 && QuotedField[i];
        if (quoted)
            FileLine += quote;
        FileLine += fields[i];
        if (quoted)
            FileLine += quote;
    }
}

void TAlarmLogger::FormatPrinterLine(const TTimeDate& now, TAlarmPoint& point, int eventState,
                                     int underlyingState, int intValue, float floatValue,
                                     bool isInt)
{
    const TFields fields =
        Fields(now, point, eventState, underlyingState, intValue, floatValue, isInt);
    const TAlarmColumnFormat& format = Setup->ColumnFormat;
    PrinterLine.clear();
    for (int i = 0; i < FieldCount; ++i) {
        // Widths and flags are stored in the column format's order, which differs from the line's.
        // Field 3 is the value, for example, while the format keeps Value at index 5, so the
        // lookup goes through PrintedColumns.
        const TAlarmColumnFormat::TColumn column = PrintedColumns[i];
        if (format.IsShown(column) == 0)
            continue;
        // Each column exactly its width: cut, or padded with blanks.
        const std::size_t width = static_cast<std::size_t>(std::max(format.GetWidth(column), 0));
        // At width 10 a state of "High" is followed by six blanks, and a text of 12 characters
        // loses its last two. A negative width has become 0 and leaves the column empty.
        std::wstring text = fields[i].substr(0, width);
        text.resize(width, L' ');
        PrinterLine += text;
    }
    PrinterLine += PrinterLineEnd;
}
