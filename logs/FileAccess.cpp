// The settings half of the log files: defaults, copying and comparing, the
// stream record with its version gates, the configuration report and the
// CSV record.

#include "logs/FileAccess.h"

#include "dynattr/DynObjInterface.h"
#include "dynattr/Trigger.h"
#include "foundation/StoredEqual.h"
#include "foundation/streams/FileVersion.h"
#include "foundation/system/File.h"
#include "foundation/text/CsvField.h"
#include "foundation/text/HugeBuffer.h"
#include "foundation/text/ReportBuffer.h"
#include "foundation/text/StringResource.h"
#include "foundation/text/TextBuffer.h"
#include "logs/FileAccessDOValue.h"
#include "owl/OwnedPointer.h"
#include "tags/Quelan200Tag.h"
#include "tags/RefreshTime.h"
#include "tags/TimerUnit.h"

#include <climits>
#include <cstdio>
#include <string>

namespace {

const owl::TStreamRegistration<TFileAccess> FileAccessRegistration;

// The file versions that introduced the fields of the record.
constexpr const char* OptionsVersion = "2.4.0";
constexpr const char* WeekDayVersion = "A8.0i";
constexpr const char* HundredthsVersion = "A8.2b";
constexpr const char* TriggerVersion = "A8.3n";
constexpr const char* SubfolderVersion = "A8.5o";
constexpr const char* SubfolderRecordVersion = "A8.6a";

// Any result other than fvOlder means that the file already holds the field which that version
// introduced.
bool FileIsOlder(const char* version) { return CompareFileVersion(version) == fvOlder; }

// Files before the week day numbered the intervals Months, Days, Hours,
// None.
int IntervalOfOldNumbering(int code)
{
    // Old code 3 becomes None and 0 becomes Months. Code 1, the old Days, has no case and passes
    // through unchanged, as does any unknown code.
    switch (code) {
        case 0:
            return TFileInterval::Months;
        case 2:
            return TFileInterval::Hours;
        case 3:
            return TFileInterval::None;
        default:
            return code;
    }
}

// The casts between signed and unsigned keep the bits, so a negative setting survives the trip: -1
// is stored as 0xFFFFFFFF and reads back as -1.
int ReadInt(owl::ipstream& is) { return static_cast<int>(is.ReadWord32()); }
void WriteInt(owl::opstream& os, int value) { os.WriteWord32(static_cast<owl::uint32>(value)); }

// Replaces target by the object a pointer of the stream names; a null
// pointer keeps target.
template <class T>
void ReadReplacing(owl::ipstream& is, std::unique_ptr<T>& target)
{
    // The pointer is taken from the stream even when it turns out to be null, so the fields after
    // it are still read from the right place.
    if (std::unique_ptr<T> read = owl::ReadOwnedPointer<T>(is))
        target = std::move(read);
}

std::wstring Widened(const char* text)
{
    return daskel::detail::AnsiToWide(text != nullptr ? text : "");
}

std::wstring Widened(const TVantikString& text) { return Widened(text.GetText()); }

void AppendLine(THugeBufferW& report, const wchar_t* label, const std::wstring& value)
{
    AppendReportLine(report, label, value.c_str());
}

void AppendYesNo(THugeBufferW& report, const wchar_t* label, int value)
{
    AppendReportLine(report, label, ReportYesNo(value != 0));
}

// The directory field of the CSV record takes a whole path.
constexpr int DirectoryFieldSize = daskel::TFile::MaxPath + 1;

} // namespace

int TFileInterval::PeriodUnit() const
{
    // Hours, None and unknown codes all end in the default, so a log without rollover still has a
    // period in hours. Only Trigger yields no unit, because an event and not the clock ends its
    // file.
    switch (Value) {
        case Days:
            return TimerUnit::Days;
        case Weeks:
            return TimerUnit::Weeks;
        case Months:
            return TimerUnit::Months;
        case Trigger:
            return TimerUnit::None;
        default:
            return TimerUnit::Hours;
    }
}

const wchar_t* QuoteTypeText(int quoteType)
{
    switch (quoteType) {
        case lqNone:
            return L"None";
        case lqDouble:
            return L"Double Quote";
        case lqSingleLeft:
            return L"Single Left Quote";
        case lqSingleRight:
            return L"Single Right Quote";
        default:
            return L"Unknown";
    }
}

const wchar_t* FileNameSourceText(int source)
{
    switch (source) {
        case lfAutomatic:
            return L"Automatic";
        case lfFixed:
            return L"Fixed";
        // An unknown source is reported as From String, unlike an unknown quote type, which has a
        // text of its own.
        default:
            return L"From String";
    }
}

//
// Construction
//

TFileAccess::TFileAccess(const TVantikString* name)
    : name(std::make_unique<TVantikString>(name != nullptr ? name->GetText() : "")),
      logPath(std::make_unique<daskel::TFile>())
{
    // The members must exist before any setting is made. Only this constructor picks an interval;
    // the streaming one gets its interval from the record.
    CreateMembers();
    interval.Set(TFileInterval::Days);
}

// The record supplies the name, the log path and every stored setting; a
// record that names no object for them keeps these empty ones.
TFileAccess::TFileAccess(owl::streamable_init)
    : name(std::make_unique<TVantikString>("")), logPath(std::make_unique<daskel::TFile>())
{
    CreateMembers();
}

// Makes the owned objects that both constructors need, so that copying, streaming and reporting
// can dereference them without a test. The value holder is handed this log, so it belongs to one
// object and has to be bound again after a copy.
void TFileAccess::CreateMembers()
{
    fixedFileName = std::make_unique<TVantikString>("");
    fileNameTag = std::make_unique<TQuelan200Tag>();
    badStringFileName = std::make_unique<TVantikString>("");
    receivedFileName = std::make_unique<TVantikString>("");
    defaultExtension = std::make_unique<TVantikString>("");
    rolloverPeriod = std::make_unique<TRefreshTime>(1, TimerUnit::Hours, 1, 1);
    nextRollover = std::make_unique<TDuePoint>();
    valueHolder = std::make_unique<TFileAccessDO_Value>(this);
}

// Closing happens in the destructor's body, while the path, names and other members it may need
// are still alive.
TFileAccess::~TFileAccess() { CloseWithRetry(); }

// The caller owns the copy. CopyFrom does the real work, including a value holder bound to the
// copy and not to this log.
TFileAccess* TFileAccess::Clone() const
{
    auto* copy = new TFileAccess(name.get());
    copy->CopyFrom(this);
    return copy;
}

TTrigger* TFileAccess::GetFileTrigger() const
{
    return valueHolder != nullptr ? valueHolder->GetTrigger() : nullptr;
}

void TFileAccess::SetFileTrigger(std::unique_ptr<TTrigger> trigger)
{
    // The interface takes over the trigger through release(). A null trigger changes nothing, so
    // removing one takes DeleteFileTrigger; without a holder the trigger passed in is destroyed on
    // return.
    if (valueHolder != nullptr && trigger != nullptr)
        valueHolder->GetOrCreateInterface().SetOtherObject(trigger.release());
}

void TFileAccess::DeleteFileTrigger()
{
    // Asks for the existing interface, not GetOrCreateInterface, so that deleting from a log
    // without one does not create it.
    if (valueHolder != nullptr && valueHolder->GetInterface() != nullptr)
        valueHolder->GetInterface()->DeleteOtherObject(TriggerKey);
}

//
// Copying and comparing
//

void TFileAccess::CopyCommonSettings(const TFileAccess& from)
{
    // Owned objects are copied by content, so the two logs never share one. The next rollover time
    // and the received file name are left alone here, and so are the value holder and subfolder
    // name, which CopyFrom handles. A new setting has to be added to this list to be copied.
    name->CopyFrom(from.name.get());
    logPath->CopyFrom(from.logPath.get());
    interval.Store(from.interval.Get());
    linesBuffered = from.linesBuffered;
    keepFileOpen = from.keepFileOpen;
    maxFilesToKeep = from.maxFilesToKeep;
    // Goes through the setter so that delimiterText changes along with the character.
    SetDelimiter(from.delimiter);
    enabled = from.enabled;
    quoteType = from.quoteType;
    useCR = from.useCR;
    crEvery = from.crEvery;
    spaceAfterDelimiter = from.spaceAfterDelimiter;
    useProjectDirectory = from.useProjectDirectory;
    pathRelative = from.pathRelative;
    relativePath.CopyFrom(&from.relativePath);
    fileNameSource = from.fileNameSource;
    fileNameTag->Assign(from.fileNameTag.get());
    fixedFileName->CopyFrom(from.fixedFileName.get());
    badStringFileName->CopyFrom(from.badStringFileName.get());
    defaultExtension->CopyFrom(from.defaultExtension.get());
    headerOnlyIntoNewFiles = from.headerOnlyIntoNewFiles;
    announceFileName = from.announceFileName;
    rolloverPeriod->Assign(from.rolloverPeriod.get());
    useHundredths = from.useHundredths;
    useSubfolder = from.useSubfolder;
    runtimeOperatorLog = from.runtimeOperatorLog;
}

void TFileAccess::CopyFrom(const TFileAccess* from)
{
    // A null source or the log itself leaves everything as it is.
    if (from == nullptr || from == this)
        return;
    CopyCommonSettings(*from);
    *valueHolder = *from->valueHolder;
    // The holder has to refer to the log that owns it, not to the one it was copied from.
    valueHolder->Bind(this);
    if (from->subfolderName.Length() > 0)
        subfolderName.CopyFrom(&from->subfolderName);
}

// Compares what the two logs would store, so WriteRecord decides which settings count; its
// Compares branch adds those that matter here but are not saved.
bool TFileAccess::IsEqual(const Object& other) const { return StoresSameAs(*this, other); }

//
// Settings
//

int TFileAccess::GetRolloverWeekDay() const { return rolloverPeriod->GetWeekday(); }

void TFileAccess::SetRolloverWeekDay(int day) { rolloverPeriod->SetWeekday(day); }

void TFileAccess::SyncRolloverPeriod()
{
    // The unit has to be set before the schedule starts, since the next rollover is worked out
    // from the period. Changing the interval alone does not move the period, so this has to follow
    // such a change.
    rolloverPeriod->SetScanUnit(interval.PeriodUnit());
    rolloverPeriod->StartSchedule(*nextRollover);
}

void TFileAccess::SetLogPath(const daskel::TFile* path) { logPath->CopyFrom(path); }

void TFileAccess::SetDelimiter(char value)
{
    // Keeps the character and its null-terminated text in step; Describe prints the text, while
    // the stream and CSV records use the character.
    delimiter = value;
    delimiterText[0] = value;
    delimiterText[1] = '\0';
}

//
// Stream record
//

void TFileAccess::WriteRecord(owl::opstream& os) const
{
    // The order of these writes is the file format: ReadRecord and then ReadSubfolderRecord must
    // take the same fields in the same sequence. The newest layout is written in full, with no
    // version gates, so a new field needs a gate on the reading side only.
    os << static_cast<const TVantikString*>(name.get());
    os << static_cast<const daskel::TFile*>(logPath.get());
    for (const int word : {interval.Get(), linesBuffered, keepFileOpen, maxFilesToKeep})
        WriteInt(os, word);
    os.WriteByte(static_cast<owl::uint8>(delimiter));
    for (const int word : {enabled, quoteType, useCR})
        WriteInt(os, word);
    // Written as raw bytes of the field's own size and read back the same way, so changing the
    // type of crEvery would change the record.
    os.WriteBytes(&crEvery, sizeof crEvery);
    for (const int word : {spaceAfterDelimiter, useProjectDirectory, fileNameSource})
        WriteInt(os, word);
    os << static_cast<const TQuelan200Tag*>(fileNameTag.get());
    for (const TVantikString* text :
         {fixedFileName.get(), badStringFileName.get(), defaultExtension.get()})
        os << text;
    WriteInt(os, GetRolloverWeekDay());
    WriteInt(os, useHundredths);
    // A log without an interface writes a null pointer here, which keeps the record's layout the
    // same with or without a trigger.
    os << static_cast<const TDynObjInterface*>(valueHolder->GetInterface());
    WriteInt(os, useSubfolder);
    os << subfolderName;
    // The relative directory is kept for the session, not stored, but it is
    // the user's setting all the same: a comparison takes it.
    if (os.Compares()) {
        // ReadRecord has no counterpart for these two, which is why they must stay out of a record
        // that is really saved.
        WriteInt(os, pathRelative);
        os << relativePath;
    }
}

void TFileAccess::ReadRecord(owl::ipstream& is)
{
    ReadReplacing(is, name);
    ReadReplacing(is, logPath);
    interval.Store(ReadInt(is));
    linesBuffered = ReadInt(is);
    keepFileOpen = ReadInt(is);
    maxFilesToKeep = ReadInt(is);
    // Held in a local until the rest is read; SetDelimiter then stores it together with its text.
    const char readDelimiter = static_cast<char>(is.ReadByte());
    enabled = ReadInt(is);

    // Files before this version hold none of these fields, so nothing may be read for them. Fresh
    // objects replace the old ones, so that a log read over existing settings does not keep its
    // former names or tag.
    if (FileIsOlder(OptionsVersion)) {
        quoteType = lqNone;
        useCR = 0;
        crEvery = 1;
        spaceAfterDelimiter = 0;
        useProjectDirectory = 1;
        fileNameSource = lfAutomatic;
        fileNameTag = std::make_unique<TQuelan200Tag>();
        fixedFileName = std::make_unique<TVantikString>("");
        badStringFileName = std::make_unique<TVantikString>("");
        defaultExtension = std::make_unique<TVantikString>("");
    } else {
        quoteType = ReadInt(is);
        useCR = ReadInt(is);
        is.ReadBytes(&crEvery, sizeof crEvery);
        spaceAfterDelimiter = ReadInt(is);
        useProjectDirectory = ReadInt(is);
        fileNameSource = ReadInt(is);
        ReadReplacing(is, fileNameTag);
        ReadReplacing(is, fixedFileName);
        ReadReplacing(is, badStringFileName);
        ReadReplacing(is, defaultExtension);
    }

    // Asked once because it decides two things: whether the interval needs renumbering and whether
    // a week day follows in the stream.
    const bool beforeWeekDay = FileIsOlder(WeekDayVersion);
    if (beforeWeekDay)
        interval.Store(IntervalOfOldNumbering(interval.Get()));
    // Has to wait until the interval has its present numbering, or an old file's code would select
    // the wrong unit.
    SyncRolloverPeriod();
    SetDelimiter(readDelimiter);
    // An older file has no week day, so 0 is used and no word is consumed.
    SetRolloverWeekDay(beforeWeekDay ? 0 : ReadInt(is));
    // Files without the field get hundredths switched on, not off.
    useHundredths = FileIsOlder(HundredthsVersion) ? 1 : ReadInt(is);
    // Unlike ReadReplacing, this passes a null pointer on to the holder as well; in older files
    // the holder is not touched.
    if (!FileIsOlder(TriggerVersion))
        valueHolder->ReplaceInterface(owl::ReadOwnedPointer<TDynObjInterface>(is));
}

void TFileAccess::ReadSubfolderRecord(owl::ipstream& is)
{
    // Matches the last two fields of WriteRecord, where the name is stored in place and not
    // through a pointer.
    useSubfolder = ReadInt(is);
    is >> subfolderName;
}

void TFileAccess::Streamer::Write(owl::opstream& os) const { Target()->WriteRecord(os); }

void TFileAccess::Streamer::Read(owl::ipstream& is, owl::uint32) const
{
    TFileAccess& log = *Target();
    // The common part comes first in each version; only the subfolder at the end has three forms:
    // absent, a separate object, or in place. The gates go by the file's version, and the record's
    // own version number is ignored.
    log.ReadRecord(is);
    if (FileIsOlder(SubfolderVersion))
        return;
    if (!FileIsOlder(SubfolderRecordVersion)) {
        log.ReadSubfolderRecord(is);
        return;
    }
    // Between the two versions the name was an object of its own.
    log.useSubfolder = ReadInt(is);
    // The object read is only a carrier: its text is copied and it is freed on return. A null or
    // empty one leaves subfolderName alone.
    const std::unique_ptr<TVantikString> folder = owl::ReadOwnedPointer<TVantikString>(is);
    if (folder != nullptr && folder->Length() > 0)
        log.subfolderName.CopyFrom(folder.get());
}

//
// Report
//

void TFileAccess::Describe(THugeBufferW& report) const
{
    report.Append(L"Log File\r\n--------\r\n");
    // Only the directory part is shown, and an empty one is reported as the project directory.
    const std::wstring directory = Widened(logPath->GetDir());
    AppendLine(report, L"Path", directory.empty() ? L"Project Directory" : directory);
    AppendLine(report, L"Rollover", TStringResourceW(FileIntervalNameId(interval.Get())).GetText());
    AppendLine(report, L"Lines Buffered", std::to_wstring(linesBuffered));
    AppendYesNo(report, L"Keep File Open", keepFileOpen);
    AppendLine(report, L"Max Files To Keep", std::to_wstring(maxFilesToKeep));
    AppendLine(report, L"Delimiter", L"'" + Widened(delimiterText) + L"'");
    AppendLine(report, L"Quote Type", QuoteTypeText(quoteType));
    AppendYesNo(report, L"Use CR", useCR);
    // The element count means something only when line breaks are in use, so it is left out
    // otherwise.
    if (useCR != 0)
        AppendLine(report, L"Every", std::to_wstring(crEvery) + L" elements");
    AppendYesNo(report, L"Space after delimiter", spaceAfterDelimiter);
    AppendYesNo(report, L"Use Project Directory", useProjectDirectory);
    AppendLine(report, L"File Name Source", FileNameSourceText(fileNameSource));
    AppendLine(report, L"Fixed File Name", Widened(*fixedFileName));
    AppendLine(report, L"Bad string file name", Widened(*badStringFileName));
    AppendLine(report, L"Rollover week day", std::to_wstring(GetRolloverWeekDay()));
    AppendYesNo(report, L"Use Hundredths", useHundredths);
    report.Append(L"Tolvin tag name\r\n---------------\r\n");
    // The heading above is printed in any case, but the tag's own report follows only when the
    // file name comes from it.
    if (fileNameSource == lfFromString)
        fileNameTag->AppendReport(report);
}

//
// CSV
//

// The line is built without a fixed buffer, so names of any length fit; an
// import refuses a field it cannot hold. The first field is the folder the
// log writes to, which the log-file dialog stores as the whole log path,
// and an import stores it so again.
void TFileAccess::ExportCsv(THugeBufferW& out) const
{
    // ImportCsv reads the fields in this order, so both have to change together. The delimiter
    // goes out as a signed number: the byte 0xA7 is written as -89.
    std::wstring line = Widened(logPath->GetPath()) + L",";
    for (const int number :
         {interval.Get(), linesBuffered, keepFileOpen, maxFilesToKeep,
          static_cast<int>(static_cast<signed char>(delimiter)), quoteType, useCR, crEvery,
          spaceAfterDelimiter, useProjectDirectory, fileNameSource})
        line += std::to_wstring(number) + L",";
    line += Widened(*fixedFileName) + L",";
    line += Widened(*badStringFileName) + L",";
    line += std::to_wstring(GetRolloverWeekDay()) + L"," + std::to_wstring(useHundredths) + L",";
    // The line has to be in the output before the tag appends its own fields behind the last
    // comma.
    out.Append(line.c_str());
    fileNameTag->ExportCsv(out);
}

bool TFileAccess::ImportCsv(wchar_t** cursor)
{
    wchar_t directory[DirectoryFieldSize];
    // Fields are stored as they are read, so a false return further down leaves the earlier ones
    // already changed. An empty directory field keeps the present path.
    if (ReadCsvFieldW(cursor, directory, DirectoryFieldSize) == CsvFieldTooLong)
        return false;
    if (directory[0] != L'\0') {
        // The length is checked again after conversion because one wide character can take more
        // than one byte in a multi-byte code page.
        const std::string folder = daskel::detail::WideToAnsi(directory);
        if (folder.size() > daskel::TFile::MaxPath)
            return false;
        logPath->SetPath(folder.c_str());
    }

    int number = 0;
    if (!ReadCsvIntW(cursor, number))
        return false;
    interval.Store(number);
    for (int* field : {&linesBuffered, &keepFileOpen, &maxFilesToKeep})
        if (!ReadCsvIntW(cursor, *field))
            return false;
    // A signed byte, or the byte's unsigned form.
    long long readDelimiter = 0;
    // The range from -128 to 255 covers both forms: -89 and 167 give the same byte, 0xA7, after
    // the cast below.
    if (!ReadCsvNumberW(cursor, SCHAR_MIN, UCHAR_MAX, readDelimiter))
        return false;
    SetDelimiter(static_cast<char>(readDelimiter));
    for (int* field : {&quoteType, &useCR, &crEvery, &spaceAfterDelimiter, &useProjectDirectory,
                       &fileNameSource})
        if (!ReadCsvIntW(cursor, *field))
            return false;

    for (TVantikString* text : {fixedFileName.get(), badStringFileName.get()}) {
        wchar_t field[CsvFieldSize];
        if (ReadCsvFieldW(cursor, field, CsvFieldSize) == CsvFieldTooLong)
            return false;
        // An empty field keeps the present name, so an import cannot clear one.
        if (field[0] != L'\0')
            text->Assign(field);
    }

    if (!ReadCsvIntW(cursor, number))
        return false;
    // The week day lives in the rollover period and not in a field of the log, so it is read into
    // a local and passed on.
    SetRolloverWeekDay(number);
    if (!ReadCsvIntW(cursor, useHundredths))
        return false;
    // The tag reports its own failures; the settings stand either way.
    fileNameTag->ImportCsv(*cursor, false);
    return true;
}
