// The writer of TFileAccess: lines into blocks, blocks into files named by
// the file-name source and the rollover interval, headers into new files,
// failed writes into a queue that is retried before every later write.

#include "foundation/system/File.h"
#include "foundation/system/ProjectContext.h"
#include "foundation/system/ShellPath.h"
#include "foundation/text/HugeBuffer.h"
#include "foundation/text/TimeDate.h"
#include "foundation/text/VantikString.h"
#include "foundation/text/VantikStringW.h"
#include "foundation/ui/MessageBox.h"
#include "logs/FileAccess.h"
#include "logs/LogPrune.h"
#include "tags/RefreshTime.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// The open flags of every log file, chosen once for the process: systems
// from Windows NT 4 on append with plain writes, older ones overlapped.
DWORD LogOpenFlags()
{
    static const DWORD flags = [] {
        OSVERSIONINFOEXA version{};
        version.dwOSVersionInfoSize = sizeof version;
        version.dwMajorVersion = 4;
        version.dwMinorVersion = 90;
        version.wServicePackMajor = 0;
        DWORDLONG conditions = 0;
        conditions = VerSetConditionMask(conditions, VER_MAJORVERSION, VER_GREATER_EQUAL);
        conditions = VerSetConditionMask(conditions, VER_MINORVERSION, VER_LESS_EQUAL);
        conditions = VerSetConditionMask(conditions, VER_SERVICEPACKMAJOR, VER_GREATER_EQUAL);
        const BOOL passed = VerifyVersionInfoA(
            &version, VER_MAJORVERSION | VER_MINORVERSION | VER_SERVICEPACKMAJOR, conditions);
        return passed ? DWORD{0} : DWORD{FILE_FLAG_OVERLAPPED};
    }();
    return flags;
}

// RestoreFilePosition depends on this: it moves the file position back only when writes are plain.
bool PlainWrites() { return LogOpenFlags() == 0; }

std::string Printed(const char* format, auto... values)
{
    // Longer output is cut to MAX_PATH - 1 characters and still ends in NUL.
    char text[MAX_PATH];
    std::snprintf(text, sizeof text, format, values...);
    return text;
}

// The folder of the project file; empty without a project.
std::string ProjectFolder(const TProjectContext* project)
{
    return project != nullptr ? project->GetFolder() : "";
}

std::string WithBackslash(std::string folder)
{
    // An empty folder stays empty; a lone backslash would turn a relative name into one at the
    // root of the drive.
    if (!folder.empty() && folder.back() != '\\')
        folder += '\\';
    return folder;
}

// The folder of a log that keeps its files in a subfolder of the project:
// the subfolder name joined to the project folder, with a trailing
// backslash.
std::string SubfolderPath(const std::string& projectFolder, const TVantikString& subfolder)
{
    char joined[MAX_PATH] = {};
    CombinePath(joined, projectFolder.c_str(), subfolder.GetText());
    return WithBackslash(joined);
}

// The year of a date as printed: the clock keeps the years since 1900.
int FullYear(const TTimeDate::DatePart& date) { return date.Year + 1900; }

// The first day of the week that holds the date: the most recent weekDay
// (0 Sunday) on or before it; today is the day of the week of the date.
TTimeDate::DatePart WeekStart(const TTimeDate& now, int today, int weekDay)
{
    TTimeDate day(now);
    day.GetDate().Year = FullYear(now.GetDate());
    // The second remainder keeps the result within 0 .. 6 when the difference is negative: Sunday
    // (0) with weeks from Monday (1) gives -1, then 6 days back; Wednesday (3) gives 2.
    const int back = ((today - weekDay) % 7 + 7) % 7;
    // Going through the day number carries the step back across the start of a month or year.
    day.SetJulianDay(day.GetJulianDay() - back);
    return day.GetDate();
}

} // namespace

void TFileAccess::WriteLine(const THugeBufferW* line, TTimeDate* now, TProjectContext* project)
{
    // Comes before the append, so lines already waiting go to the old file and this one to the
    // new. A null line can still cause a rollover.
    PrepareFileForLine(now, project);
    if (auto* slot = dynamic_cast<TLogSlotW*>(writer.DataSlot.get());
        slot != nullptr && line != nullptr) {
        slot->AppendLine(*line);
        LineAppended();
    }
}

// The first line names the file as a trigger or a due rollover would; the
// log with the Trigger interval so has a file before its trigger first fires.
void TFileAccess::PrepareFileForLine(TTimeDate* now, TProjectContext* project)
{
    const int unit = interval.Get();
    const bool automatic = fileNameSource == lfAutomatic;
    // Automatic logs with a timed interval skip this branch and get their name from the due test
    // below, which leaves FirstWritePending set.
    if (writer.FirstWritePending != 0
        && (!automatic || unit == TFileInterval::None || unit == TFileInterval::Trigger)) {
        BuildFileName(now, project, true);
        ApplyHeaderRule();
        // Both flags are cleared only after BuildFileName, which reads them to decide whether a
        // file begins.
        writer.FirstWritePending = 0;
        rolloverRequested = 0;
        return;
    }
    if (!automatic || unit == TFileInterval::None)
        return;
    // The trigger alone rolls a Trigger log over, whatever unit its period
    // holds.
    const bool due = unit == TFileInterval::Trigger ? rolloverRequested != 0
                                                    : rolloverPeriod->IsDue(*nextRollover, now);
    if (!due)
        return;
    // The waiting lines belong to the old file, so they are written before its name changes. A
    // block that fails is queued with its file, which is why the text can be cleared either way.
    Flush(*writer.DataSlot, true);
    writer.DataSlot->ClearText();
    writer.LinesInBuffer = 0;
    // A log that keeps its file open would otherwise go on writing to the old one, since OpenFile
    // returns at once while a file is open.
    CloseFile();
    // Moves the due time on, so the following line does not roll over again; a Trigger log has no
    // due time to move.
    if (unit != TFileInterval::Trigger)
        rolloverPeriod->AdvanceDue(*nextRollover, now);
    BuildFileName(now, project, true);
    rolloverRequested = 0;
    ApplyHeaderRule();
    PruneOldFiles(writer.DataSlot->GetFile());
}

void TFileAccess::LineAppended()
{
    // With 20 lines buffered, the twentieth line writes the block; a setting of 1 or less writes
    // every line at once.
    if (++writer.LinesInBuffer < linesBuffered)
        return;
    Flush(*writer.DataSlot, true);
    writer.DataSlot->ClearText();
    writer.LinesInBuffer = 0;
}

// A comment or column-title header describes the file once; any other header
// marks every start and rollover, unless the header goes into new files only.
void TFileAccess::ApplyHeaderRule()
{
    // Must be asked before the flush below, which creates the file.
    const bool exists = writer.DataSlot->GetFile().Exists() != 0;
    if (exists && (headerOnlyIntoNewFiles != 0 || writer.HeaderSlot->IsCommentOrTitle()))
        return;
    // Once this has created the file, OpenFile finds it present and does not put a second header
    // before the first data block.
    Flush(*writer.HeaderSlot, true);
}

void TFileAccess::FormatTimeStamp(TTimeDate* t, TVantikString* out) const
{
    out->Clear();
    t->FormatDate(1, 1, 1, out, 1);
    out->Append(delimiterText);
    // A carriage return as delimiter is completed to a full line end, putting the date and the
    // time on separate lines.
    if (delimiter == '\r')
        out->Append("\n");
    if (spaceAfterDelimiter != 0)
        out->Append(' ');
    t->FormatTime(1, 1, 1, 0, out, 1);
    if (useHundredths == 1) {
        // Changes the caller's time as well as the text. Milliseconds are cut, not rounded: 987
        // gives 98 and prints \":98\", while 7 gives \":00\".
        t->GetTime().Hundredths =
            static_cast<unsigned char>(writer.Clock->LocalTime().wMilliseconds / 10);
        out->Append(Printed(":%02u", static_cast<unsigned>(t->GetTime().Hundredths)).c_str());
    }
}

namespace {

// The characters a quote type wraps a text in; none for type 0 and for
// unknown types.
const char* QuoteMark(int quoteType)
{
    switch (quoteType) {
        case lqDouble:
            return "\"";
        case lqSingleLeft:
        case lqSingleRight:
            return "'";
        default:
            return "";
    }
}

// Wraps the text in the quote type's marks, built in a buffer of the text's
// length and 3.
template <class String>
void Quote(String* s, int quoteType)
{
    const char* mark = QuoteMark(quoteType);
    if (*mark == '\0')
        return;
    // The two marks take two of the three extra characters: \"abc\" becomes five characters in a
    // buffer of six.
    String quoted(s->Length() + 3);
    quoted.Append(mark);
    quoted.Append(*s);
    quoted.Append(mark);
    s->Assign(quoted.GetText(), quoted.Length());
}

} // namespace

void TFileAccess::QuoteText(TVantikString* s) const { Quote(s, quoteType); }

void TFileAccess::QuoteTextW(TVantikStringW* s) const { Quote(s, quoteType); }

void TFileAccess::SetHeader(THugeBufferW* header)
{
    if (auto* slot = dynamic_cast<TLogSlotW*>(writer.HeaderSlot.get());
        slot != nullptr && header != nullptr) {
        // The line end is added before the slot takes the buffer over. A null header leaves the
        // present one in place.
        header->Append("\r\n");
        slot->SetText(std::unique_ptr<THugeBufferW>(header));
    }
}

const daskel::TFile& TFileAccess::GetCurrentFile() const { return writer.DataSlot->GetFile(); }

namespace {

// The name of the next file of an Automatic log, before its extension.
std::string AutomaticName(const TFileAccess& log, const TTimeDate& now, const TLogClock& clock,
                          const TProjectContext* project)
{
    const TTimeDate::DatePart& date = now.GetDate();
    // The stored year counts from 1900, so 124 (2024) gives 24.
    const unsigned yy = static_cast<unsigned>(date.Year % 100);
    switch (log.interval.Get()) {
        case TFileInterval::Hours:
            // Two o'clock in the afternoon of 5 March 2024 gives \"RH2024_030514.\"; BuildFileName
            // then sets the extension.
            return Printed("RH%d_%2.2u%2.2u%2.2u.", FullYear(date), unsigned{date.Month},
                           unsigned{date.Day}, unsigned{now.GetTime().Hour});
        case TFileInterval::Days:
            return Printed("RD%2.2u%2.2u%2.2u.", yy, unsigned{date.Month}, unsigned{date.Day});
        case TFileInterval::Weeks: {
            // The file is named after the first day of its week, so each day of that week yields
            // the same name. For Wednesday 6 March 2024 and weeks from Monday, the step back is 2
            // and the name is \"RW240304.\".
            const TTimeDate::DatePart first =
                WeekStart(now, clock.LocalTime().wDayOfWeek, log.GetRolloverWeekDay());
            return Printed("RW%2.2u%2.2u%2.2u.", static_cast<unsigned>(first.Year % 100),
                           unsigned{first.Month}, unsigned{first.Day});
        }
        case TFileInterval::Months:
            return Printed("RM%2.2u%2.2u", yy, unsigned{date.Month});
        case TFileInterval::Trigger: {
            // Taken from the clock down to the second, so triggers firing in different seconds get
            // different names; the line's own time is not used.
            const SYSTEMTIME at = clock.LocalTime();
            // Only the order of month and day changes: 5 March 2024 begins \"RT2024_03_05\" or,
            // day first, \"RT2024_05_03\". Without a project the month leads.
            const bool monthFirst = project == nullptr || project->DateFormatMonthFirst();
            return Printed("RT%d_%2.2u_%2.2u_%2.2u_%2.2u_%2.2u.", int{at.wYear},
                           unsigned{monthFirst ? at.wMonth : at.wDay},
                           unsigned{monthFirst ? at.wDay : at.wMonth}, unsigned{at.wHour},
                           unsigned{at.wMinute}, unsigned{at.wSecond});
        }
        case TFileInterval::None:
            return log.name->GetText();
        default:
            // Reached by a new interval's -1 and by codes outside the enumeration.
            return "";
    }
}

// The bad-string file name and the default extension, behind folder.
std::string DefaultFileName(const TFileAccess& log, const std::string& folder)
{
    return WithBackslash(folder) + log.badStringFileName->GetText() + "."
        + log.defaultExtension->GetText();
}

} // namespace

void TFileAccess::BuildFileName(TTimeDate* now, TProjectContext* project, bool announce)
{
    daskel::TFile& file = writer.DataSlot->GetFile();
    // Copied before the path is changed; the From String source compares it with the new path to
    // see whether a new file begins.
    const std::string oldPath = file.GetPath();
    const std::string projectFolder = ProjectFolder(project);
    bool announceAtOnce = false;

    if (fileNameSource == lfAutomatic || fileNameSource == lfFixed) {
        const bool automatic = fileNameSource == lfAutomatic;
        const TTimeDate clockTime;
        const TTimeDate& at = now != nullptr ? *now : clockTime;
        const std::string namePart =
            automatic ? AutomaticName(*this, at, *writer.Clock, project) : fixedFileName->GetText();
        // Only Automatic names take the log path's extension; a fixed file name is used as typed,
        // with whatever extension it carries.
        const std::string ext = logPath->GetExt();
        if (useSubfolder != 0)
            file.SetPath(SubfolderPath(projectFolder, subfolderName).c_str());
        else
            file.SetPath(logPath->GetPath());
        file.SetFileNameInDir(namePart.c_str());
        if (automatic)
            file.SetExt(ext.c_str());
        if (EnsureDirectory(&file, true) == 0) {
            ReportInvalidDirectory(file.GetPath());
            // When the folder cannot be made, the same file name moves to the project folder, and
            // the listener is told of the new place below.
            file.SetPath((WithBackslash(projectFolder) + namePart).c_str());
            if (automatic)
                file.SetExt(ext.c_str());
            announceAtOnce = true;
        }
    } else if (fileNameSource == lfFromString) {
        std::string folder;
        // The folder comes from the log path's directory part, the subfolder, or the log path
        // taken whole as a folder, in this order of precedence.
        if (useProjectDirectory != 0)
            folder = logPath->GetDir();
        else if (useSubfolder != 0)
            folder = SubfolderPath(projectFolder, subfolderName);
        else
            folder = logPath->GetPath();
        folder = WithBackslash(folder);
        std::string path;
        if (receivedFileName->Length() > 0) {
            path = folder + receivedFileName->GetText();
        } else {
            // With no received text, the bad-string name stands in, so lines still have a file to
            // go to. The project folder is used only when the settings give no folder.
            path = DefaultFileName(*this, folder.empty() ? projectFolder : folder);
            ReportBadNameString();
        }
        const daskel::TFile candidate(path.c_str());
        if (EnsureDirectory(&candidate, true) == 0) {
            ReportInvalidDirectory(path.c_str());
            // The second choice drops both the received name and the subfolder, returning to the
            // log path's folder with the bad-string name.
            const std::string base =
                useProjectDirectory != 0 ? logPath->GetDir() : logPath->GetPath();
            path = DefaultFileName(*this, base.empty() ? projectFolder : base);
            const daskel::TFile fallback(path.c_str());
            // The third choice is the project folder, tried only when the log path was itself the
            // folder and cannot be made either.
            if (useProjectDirectory == 0 && EnsureDirectory(&fallback, true) == 0)
                path = DefaultFileName(*this, projectFolder);
            announceAtOnce = true;
        }
        file.SetPath(path.c_str());
    } else {
        // A source code outside the three uses the log path itself as the file.
        file.CopyFrom(logPath.get());
    }
    if (announceAtOnce && announceFileName != 0 && project != nullptr)
        project->AnnounceLogFileName(file.GetPath());

    // The header slot must name the same file, or ApplyHeaderRule would write the header into the
    // previous one.
    writer.HeaderSlot->GetFile().CopyFrom(&file);

    // A fixed name counts as a beginning on every call. An automatic one needs a pending flag;
    // timed logs still have FirstWritePending set, so each of their rollovers counts. A received
    // name begins a file only if the path differs, ignoring case as Windows file names do.
    const bool begins = fileNameSource == lfFixed
        || (fileNameSource == lfAutomatic
            && (writer.FirstWritePending != 0 || rolloverRequested != 0))
        || (fileNameSource == lfFromString && _stricmp(oldPath.c_str(), file.GetPath()) != 0);
    if (!begins)
        return;
    if (announce)
        ReportInitialWriting(file.GetPath());
    if (announceFileName != 0 && project != nullptr)
        project->AnnounceLogFileName(file.GetPath());
}

int TFileAccess::EnsureDirectory(const daskel::TFile* file, bool create)
{
    std::string dir = file->GetDir();
    // \"C:\" alone means the current directory of that drive, so the backslash is needed to name
    // its root.
    if (dir.size() == 2 && dir[1] == ':')
        dir += '\\';
    if (DirectoryExists(dir.c_str()))
        return -1;
    if (!create)
        return 0;
    // A path without a backslash has no parent to build on, so it is never created here.
    const std::size_t first = dir.find('\\');
    if (first == std::string::npos)
        return 0;
    // The starting point must already exist and is not created: \"C:\\\" for \"C:\\logs\\a\",
    // where the backslash is kept, but \"data\" for \"data\\a\".
    if (!DirectoryExists(dir.substr(0, first < 3 ? first + 1 : first).c_str()))
        return 0;
    // Once one level has been made, the levels below it cannot exist yet.
    bool created = false;
    // Each pass takes one level more: \"C:\\logs\\a\" gives \"C:\\logs\", then the whole path once
    // no further backslash is found.
    for (std::size_t end = dir.find('\\', first + 1);; end = dir.find('\\', end + 1)) {
        const std::string level = dir.substr(0, end);
        if (created) {
            // The call's result is not read; the test after it decides, so a level made meanwhile
            // by another process counts as present.
            CreateDirectoryA(level.c_str(), nullptr);
            if (!DirectoryExists(level.c_str()))
                return 0;
        } else if (!DirectoryExists(level.c_str())) {
            if (!CreateDirectoryA(level.c_str(), nullptr))
                return 0;
            created = true;
        }
        // The second condition stops at a trailing backslash, which would otherwise repeat the
        // last level.
        if (end == std::string::npos || end + 1 >= dir.size())
            break;
    }
    return DirectoryExists(dir.c_str()) ? -1 : 0;
}

// A data slot whose file is new gets the header first. A retried write
// (retry false) writes a copy of the header into its own file, without
// retrying the queue again from there, which would retry the entry being
// written without end.
int TFileAccess::OpenFile(TLogSlot& slot, bool retry)
{
    // An open file is used whatever file the slot names, so callers close it before they switch to
    // another.
    if (writer.FileOpen != 0)
        return -1;
    const daskel::TFile& file = slot.GetFile();
    if (!file.DirExists() && !CreateDirectoryA(file.GetDir(), nullptr)) {
        ReportDirectoryFailure(file.GetDir());
        return 0;
    }
    // The test for the data kind also ends the recursion: writing the header comes back here with
    // a header slot and goes straight to opening the file.
    if (slot.GetKind() == TLogSlot::DataKind && !file.Exists()) {
        if (retry) {
            Flush(*writer.HeaderSlot, true);
        } else {
            const std::unique_ptr<TLogSlot> header = writer.HeaderSlot->Clone();
            // The queued block may belong to a file from before a rollover, while the log's own
            // header slot already names the current one.
            header->GetFile().CopyFrom(&file);
            Flush(*header, false);
        }
        // With the file kept open, the header's write leaves it open and positioned just behind
        // the header. Otherwise it was closed and is opened again below.
        if (writer.FileOpen != 0)
            return -1;
    }
    if (writer.FileHandle == INVALID_HANDLE_VALUE) {
        writer.FileHandle = OpenHandle(file.GetPath(), LogOpenFlags());
        if (writer.FileHandle == INVALID_HANDLE_VALUE) {
            const DWORD error = GetLastError();
            // While the flag is set, repeated failures stay silent; a successful open clears it,
            // so a later failure is reported again.
            if (!writer.OpenErrorReported)
                ReportOpenFailure(file.GetPath(), error);
            return 0;
        }
    }
    writer.OpenErrorReported = false;
    // A newly opened file starts at position 0, where a write would overwrite the existing log.
    SetFilePointer(writer.FileHandle, 0, nullptr, FILE_END);
    writer.FileOpen = 1;
    return -1;
}

HANDLE TFileAccess::OpenHandle(const char* path, DWORD flags) const
{
    // Other programs may read and write the log while it is open, but not delete it. A missing
    // file is created, a missing folder is not.
    return CreateFileA(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                       nullptr, OPEN_ALWAYS, flags, nullptr);
}

void TFileAccess::CloseFile()
{
    // Calling this with nothing open is harmless, so the error paths need not check first.
    if (writer.FileOpen != 0 && writer.FileHandle != INVALID_HANDLE_VALUE
        && writer.FileHandle != nullptr)
        CloseHandle(writer.FileHandle);
    writer.FileHandle = INVALID_HANDLE_VALUE;
    writer.FileOpen = 0;
}

int TFileAccess::Flush(TLogSlot& slot, bool retry)
{
    // Earlier failures go first to keep the blocks in order. If one still fails, this block is not
    // tried but queued behind it.
    int result = retry ? RetryPending() : -1;
    const daskel::TFile& file = slot.GetFile();
    // An empty slot writes nothing, yet its flush still retries the queue and returns that result.
    const DWORD expected = slot.ExpectedBytes();
    if (result != 0 && expected != 0) {
        if (EnsureDirectory(&file, true) == 0) {
            ReportDirectoryFailure(file.GetPath());
            result = 0;
        } else {
            ReportDirectoryCreated(file);
        }
    }
    if (result != 0 && expected != 0) {
        if (OpenFile(slot, retry) == 0) {
            result = 0;
        } else if (!retry && RestoreFilePosition() == 0) {
            // Returns without queueing, because a retried entry stays in the queue until
            // RetryPending removes it.
            CloseFile();
            return 0;
        } else {
            result = WriteToOpenFile(slot, expected);
        }
    }
    // A failure is queued whatever its cause, so lines written while the
    // folder cannot be made are kept as well.
    if (result == 0) {
        if (writer.DirectoryFailurePending == 0)
            writer.WriteFailurePending = 1;
        // Dropping the handle makes the next attempt open the file afresh.
        CloseFile();
        // Only a first attempt is queued; a retried entry is there already and would be doubled.
        // An empty slot gets here when the queue's retry failed and has nothing to keep.
        if (retry && slot.Length() > 0)
            QueueFailedWrite(slot);
    } else if (expected != 0) {
        ReportWriteResumed(file);
    }
    return result;
}

int TFileAccess::WriteToOpenFile(TLogSlot& slot, DWORD expected)
{
    if (writer.FileHandle == INVALID_HANDLE_VALUE)
        return 0;
    // The error code is reset because INVALID_SET_FILE_POINTER can also be a valid low half of a
    // position; only a fresh error tells the two apart.
    SetLastError(NO_ERROR);
    writer.PositionBeforeWrite = SetFilePointer(writer.FileHandle, 0, nullptr, FILE_CURRENT);
    if (writer.PositionBeforeWrite == INVALID_SET_FILE_POINTER && GetLastError() != NO_ERROR)
        PositionQueryFailed();
    DWORD written = 0;
    const BOOL wrote = slot.WriteTo(writer.FileHandle, &written);
    int result = 0;
    // A write that succeeds but takes fewer bytes than expected counts as a failure.
    if (wrote && written == expected) {
        result = -1;
        writer.OutstandingWriteCount = -1;
        writer.ShortWriteReported = false;
    } else {
        // Any count other than -1 tells RestoreFilePosition that part of a block may be in the
        // file. If 200 of 500 bytes went in from position 1000, the retry goes back to 1000 and
        // writes all 500 over them.
        writer.OutstandingWriteCount = static_cast<int>(written);
        ReportShortWrite(slot.GetFile().GetPath(), expected, written);
    }
    // A file kept open has its buffers forced out after each attempt, as no close will do it.
    if (keepFileOpen != 0)
        FlushFileBuffers(writer.FileHandle);
    else
        CloseFile();
    return result;
}

int TFileAccess::RestoreFilePosition()
{
    if (!PlainWrites() || writer.OutstandingWriteCount == -1)
        return -1;
    if (writer.FileHandle == INVALID_HANDLE_VALUE)
        return 0;
    SetLastError(NO_ERROR);
    // OpenFile has just moved to the end of the file, behind any partial bytes; this returns to
    // where the failed write began, so they are overwritten and not followed by a second copy.
    if (SetFilePointer(writer.FileHandle, static_cast<LONG>(writer.PositionBeforeWrite), nullptr,
                       FILE_BEGIN)
            == INVALID_SET_FILE_POINTER
        && GetLastError() != NO_ERROR) {
        ShowSystemErrorBox("SetFilePointer failed");
        return 0;
    }
    return -1;
}

void TFileAccess::QueueFailedWrite(const TLogSlot& slot)
{
    // New failures enter at the front and RetryPending takes from the back, so the oldest block is
    // written first. The clone keeps its text when the caller clears the slot.
    writer.RetryQueue.push_front(slot.Clone());
}

int TFileAccess::RetryPending()
{
    int result = -1;
    // Stops at the first failure, so no later block overtakes an earlier one. An entry is removed
    // only once written, and a flush without retry adds none, so the back entry stays the same
    // during the call. An empty queue counts as success.
    while (!writer.RetryQueue.empty() && result == -1) {
        result = Flush(*writer.RetryQueue.back(), false);
        if (result == -1)
            writer.RetryQueue.pop_back();
    }
    return result;
}

void TFileAccess::ClearRetryQueue() { writer.RetryQueue.clear(); }

int TFileAccess::Close()
{
    // A result of 0 does not mean the lines are lost: they wait in the queue for the next flush.
    const int result = Flush(*writer.DataSlot, true);
    writer.DataSlot->ClearText();
    writer.LinesInBuffer = 0;
    CloseFile();
    return result;
}

void TFileAccess::CloseWithRetry()
{
    Flush(*writer.DataSlot, true);
    writer.DataSlot->ClearText();
    writer.LinesInBuffer = 0;
    // A result of 0 means the failed entry is still in the queue, so its back entry can be read
    // for the message. With nothing waiting, the user is not asked.
    while (RetryPending() == 0) {
        const std::string text = std::string("Could not write to file:\r\n     \"")
            + writer.RetryQueue.back()->GetFile().GetPath()
            + "\"\r\nPossibly access is denied.\r\n\r\n    Try again?";
        if (ShowMessageBox(nullptr, text.c_str(), "Log File Error", MB_YESNO | MB_ICONQUESTION)
            == IDNO) {
            // Giving up discards every waiting block, not just the one named in the message.
            ClearRetryQueue();
            break;
        }
    }
    CloseFile();
}
