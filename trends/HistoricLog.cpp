/*
 * Builds, copies, reports, edits and streams the configuration of a historic log. The name and
 * log-file settings are members, while points, triggers and the notification live in the dynamic
 * object's container, which can be absent, so Interface is tested before it is walked. A walk
 * hands a plain callback an untyped pointer, which the callback casts back to the type its caller
 * passed. Point ids exist twice, as the kind of a point and as a mark in PointIds, and AddPoint,
 * CopyFrom and Read keep the two in step.
 */
#include "trends/HistoricLog.h"

#include "foundation/StoredEqual.h"
#include "dynattr/AttributeTagReplace.h"
#include "dynattr/DynAttrNotification.h"
#include "dynattr/DynObjInterface.h"
#include "dynattr/ListAttributeReport.h"
#include "dynattr/Trigger.h"
#include "foundation/streams/FileVersion.h"
#include "foundation/streams/VersionedText.h"
#include "foundation/text/HugeBuffer.h"
#include "foundation/text/IdMgr.h"
#include "foundation/text/ReportBuffer.h"
#include "foundation/text/TextBuffer.h"
#include "foundation/text/VantikString.h"
#include "foundation/text/VantikStringW.h"
#include "logs/FileAccess.h"
#include "logs/FileAccessWriter.h"
#include "owl/OwnedPointer.h"
#include "tags/Quelan200Tag.h"
#include "tags/ReplaceTagReport.h"
#include "tags/ReplaceTagRequest.h"
#include "trends/HistoricLogPoint.h"

#include <cwchar>
#include <memory>
#include <vector>

static_assert(THistoricLog::StartTriggerKey == ListStartTriggerKey
              && THistoricLog::StopTriggerKey == ListStopTriggerKey);

namespace {

const owl::TStreamRegistration<THistoricLog> HistoricLogRegistration;

// From this version the name is wide text.
constexpr const char* LogWideNameVersion = "A8.5o";
// Files older than this keep the triggers under their old keys.
constexpr const char* LogTriggerKeysVersion = "1.0.4";
constexpr int OldStartTriggerKey = 3000;
constexpr int OldStopTriggerKey = 3001;
// From this version samples per refresh is stored.
constexpr const char* LogSamplesVersion = "A8.3b";

constexpr const wchar_t* DefaultLogName = L"Example Historical Log";
constexpr const char* LogFileName = "HISTLOG";
// Every line of the log's report is formatted in a buffer of this size.
constexpr int LogReportScratch = 1024;
// The line buffer starts with room for this many characters.
constexpr int LineBufferCharacters = 0x4000;
constexpr float LineBufferGrowth = 0.05f;

std::unique_ptr<TFileAccess> NewLogFile()
{
    const TVantikString name(LogFileName);
    return std::make_unique<TFileAccess>(&name);
}

std::unique_ptr<TTrigger> DisabledLogTrigger(int key)
{
    auto trigger = std::make_unique<TTrigger>(key);
    trigger->Disable();
    return trigger;
}

bool IsTableValueType(TValueType type)
{
    return type == vtIntegerTable || type == vtFloatTable || type == vtStringTable;
}

// The column units of the points whose id is not the excluded one: one for
// a scalar point, one per started block of table elements for a table.
struct TUnitCount {
    int Excluded;
    long long Units = 0;
};

// Adds one attribute's share to the count. Blocks are rounded up: a table of 25000 elements gives
// (25000 + 10239) / 10240 = 3 units, one of 10240 gives 1 and one of 10241 gives 2. A table with a
// range count of 0 adds nothing, whereas a point without a tag still adds one.
void CountPointUnits(TDynamicAttr* attribute, void* user)
{
    auto& count = *static_cast<TUnitCount*>(user);
    const int id = attribute->GetKind();
    if (id == count.Excluded || id >= THistoricLog::StartTriggerKey)
        return;
    const auto* tag = dynamic_cast<const TQuelan200Tag*>(attribute->GetTag());
    TValueType type = vtNull;
    if (tag != nullptr)
        tag->GetValueType(type);
    if (tag == nullptr || !IsTableValueType(type)) {
        ++count.Units;
        return;
    }
    const auto elements = static_cast<unsigned>(tag->rangeCount);
    count.Units += (elements + (THistoricLog::TableBlockElements - 1u))
        / static_cast<unsigned>(THistoricLog::TableBlockElements);
}

void ReplaceLogAttribute(TDynamicAttr* attribute, void* user)
{
    ReplaceTagInAttribute(*attribute, *static_cast<const TReplaceTagRequest*>(user));
}

void RenameLogPoint(TDynamicAttr* attribute, void* user)
{
    if (auto* point = dynamic_cast<THistoricLogPoint*>(attribute))
        ReplaceNameText(*static_cast<const TReplaceTagRequest*>(user), point->GetName());
}

// Only collects the id. The callback returns nothing and so could not report a failed reservation;
// Read reserves the ids afterwards, where it can fail the stream and stop.
void ReservePointId(TDynamicAttr* attribute, void* user)
{
    auto& ids = *static_cast<std::vector<int>*>(user);
    ids.push_back(attribute->GetKind());
}

} // namespace

THistoricLog::THistoricLog()
{
    InitRuntimeState();
    SetDefaults();
}

// Name and LogFile stay null until Read fills them, so GetName, GetLogFile and CopyFrom, which
// dereference them, must wait for the stream.
THistoricLog::THistoricLog(owl::streamable_init init) : TDynamicObject(init) { InitRuntimeState(); }

THistoricLog::~THistoricLog()
{
    // The timer belongs to no window and is known by its id alone. Left running, it would go on
    // ticking after the log is gone.
    if (TimerId != 0)
        KillTimer(nullptr, TimerId);
}

void THistoricLog::InitRuntimeState()
{
    PointIds = std::make_unique<TIdMgr>(PointIdCount);
    LineBuffer = std::make_unique<THugeBufferW>(LineBufferCharacters, LineBufferGrowth);
    Clock = &SystemLogClock();
}

void THistoricLog::SetDefaults()
{
    SetName(DefaultLogName);
    LogFile = NewLogFile();
    RefreshGroup = 0;
    DeleteInterface();
    TDynObjInterface& container = GetOrCreateInterface();
    // The container takes over the raw pointer, hence release(). The triggers exist from the
    // start, though disabled, because ImportCsv fills the triggers it finds and fails when one is
    // missing.
    container.SetOtherObject(DisabledLogTrigger(StartTriggerKey).release());
    container.SetOtherObject(DisabledLogTrigger(StopTriggerKey).release());
    auto notification = std::make_unique<TDynAttrNotification>();
    notification->SetKind(0);
    container.SetOperatorAttr(notification.release());
    StopSampleCount = -1;
    StopMode = StopByTrigger;
    SamplesPerRefresh = 1;
}

// Copies onto a fully built default log, since CopyFrom needs the target's LogFile and PointIds to
// exist. The caller owns the result.
THistoricLog* THistoricLog::Clone() const
{
    auto* copy = new THistoricLog;
    copy->CopyFrom(this);
    return copy;
}

// Only configuration is carried over. The timer id, project and columns stay the target's own, so
// destroying a copy does not kill the source's timer.
void THistoricLog::CopyFrom(const THistoricLog* source)
{
    if (source == nullptr || source == this)
        return;
    CopyBaseFrom(source);
    SetName(source->GetNameText());
    LogId = source->LogId;
    RefreshGroup = source->RefreshGroup;
    LogFile->CopyFrom(source->LogFile.get());
    StopSampleCount = source->StopSampleCount;
    StopMode = source->StopMode;
    // The base part has cloned the points with their ids; without the matching id table the copy's
    // next AddPoint could hand out an id already in use.
    PointIds->CopyFrom(source->PointIds.get());
    SamplesPerRefresh = source->SamplesPerRefresh;
}

bool THistoricLog::IsEqual(const Object& other) const { return StoresSameAs(*this, other); }

const wchar_t* THistoricLog::GetNameText() const
{
    return Name && Name->GetText() != nullptr ? Name->GetText() : L"";
}

void THistoricLog::SetName(const wchar_t* name) { Name = std::make_unique<TVantikStringW>(name); }

TTrigger* THistoricLog::GetTrigger(int key) const
{
    return Interface ? dynamic_cast<TTrigger*>(Interface->GetOtherObject(key)) : nullptr;
}

THistoricLogPoint* THistoricLog::GetPoint(int pointId) const
{
    return Interface ? dynamic_cast<THistoricLogPoint*>(Interface->GetEngineAttr(pointId))
                     : nullptr;
}

bool THistoricLog::AddPoint(std::unique_ptr<THistoricLogPoint> point)
{
    int id = 0;
    if (point == nullptr || PointIds->Allocate(id) == 0)
        return false;
    // The id must be set before the point enters the container, which files points under it.
    point->SetKind(id);
    return GetOrCreateInterface().SetEngineAttr(point.release());
}

void THistoricLog::Describe(THugeBufferW& report) const
{
    AppendReportFormat(report, LogReportScratch, L"Name                          : %ls\r\n",
                       GetNameText());
    AppendReportFormat(report, LogReportScratch, L"Refresh Group                 : %d\r\n",
                       RefreshGroup);
    LogFile->Describe(report);
    report.Append(L"\r\nPoints\r\n------\r\n");
    if (Interface)
        Interface->ForEachEngineAttr(&DescribeListAttribute, &report);
    report.Append(L"\r\nTriggers\r\n--------\r\n");
    if (Interface)
        Interface->ForEachOtherObject(&DescribeListAttribute, &report);
    AppendReportFormat(report, LogReportScratch, L"Stop Trigger                  : %ls\r\n",
                       StopMode != StopByTrigger ? L"Number of Samples" : L"By Tag");
    if (StopMode == StopAfterSamples)
        AppendReportFormat(report, LogReportScratch, L"Number of Samples             : %d\r\n\r\n",
                           StopSampleCount);
    report.Append(L"\r\nNotifications\r\n-------------\r\n");
    if (Interface)
        Interface->ForEachOperatorAttr(&DescribeListAttribute, &report);
}

void THistoricLog::ReplaceTags(const TReplaceTagRequest& request)
{
    // The kind and name set here label the failures recorded during the walks and are reset at the
    // end. The name is taken before ReplaceNameText below can change it.
    ReplaceTagReportSetKind(TReplaceTagReport::HistoricalLog);
    ReplaceTagReportSetName(daskel::detail::WideToAnsi(GetNameText()).c_str());
    void* user = const_cast<TReplaceTagRequest*>(&request);
    if (Interface) {
        Interface->ForEachEngineAttr(&ReplaceLogAttribute, user);
        if (request.ChangesObjectText())
            Interface->ForEachEngineAttr(&RenameLogPoint, user);
    }
    // The file-name tag belongs to the log file, not to the container, so the walks do not reach
    // it. An engine pair takes precedence; the name is replaced only when that pair is incomplete
    // and both strings have text.
    if (LogFile->fileNameSource == lfFromString && LogFile->fileNameTag) {
        TQuelan200Tag& tag = *LogFile->fileNameTag;
        if (request.FindEngine != nullptr && request.ReplaceEngine != nullptr)
            tag.ReplaceControlEngine(request.FindEngine, request.ReplaceEngine);
        else if (request.FindString[0] != '\0' && request.ReplaceString[0] != '\0')
            tag.ReplaceName(request.FindString, request.ReplaceString);
    }
    if (Interface) {
        Interface->ForEachOtherObject(&ReplaceLogAttribute, user);
        Interface->ForEachOperatorAttr(&ReplaceLogAttribute, user);
    }
    if (request.ChangesObjectText())
        ReplaceNameText(request, *Name);
    ReplaceTagReportSetKind(TReplaceTagReport::CurrentKind);
    ReplaceTagReportSetName("");
}

// The result is negative when the points together exceed the limit. With one scalar and one table
// of 25000 elements counted, it is 30000 - (1 + 3) = 29996.
int THistoricLog::RemainingPointUnits(int excludedPointId) const
{
    TUnitCount count{excludedPointId};
    if (Interface)
        Interface->ForEachEngineAttr(&CountPointUnits, &count);
    return static_cast<int>(ColumnUnitLimit - count.Units);
}

// Turns an overdrawn log into a budget of 0. The largest product, 30000 * 10240 = 307200000, fits
// an int.
int THistoricLog::GetTableRangeBudget(int excludedPointId) const
{
    const int remaining = RemainingPointUnits(excludedPointId);
    return remaining > 0 ? remaining * TableBlockElements : 0;
}

void THistoricLog::Streamer::Write(owl::opstream& os) const
{
    // The order and widths of these writes are the file format, and Read takes the fields back in
    // the same order. A stop count of -1 travels as 0xFFFFFFFF and becomes -1 again through Read's
    // cast.
    const THistoricLog& log = *Target();
    WriteBaseDynamicObject(&log, os);
    os << static_cast<const TVantikStringW*>(log.Name.get());
    os.WriteWord32(static_cast<owl::uint32>(log.LogId));
    os << log.RefreshGroup;
    os << static_cast<const TFileAccess*>(log.LogFile.get());
    os.WriteWord32(static_cast<owl::uint32>(log.StopSampleCount));
    os << log.StopMode;
    os << log.SamplesPerRefresh;
}

// A file without a name or log file reads as an empty name and a log file
// of the defaults. A point whose id lies outside the point ids fails the
// stream.
void THistoricLog::Streamer::Read(owl::ipstream& is, owl::uint32) const
{
    THistoricLog& log = *Target();
    ReadBaseDynamicObject(&log, is);
    log.Name = ReadVersionedText(is, LogWideNameVersion);
    if (!log.Name)
        log.SetName(L"");
    log.LogId = static_cast<std::int32_t>(is.ReadWord32());
    is >> log.RefreshGroup;
    log.LogFile = owl::ReadOwnedPointer<TFileAccess>(is);
    if (!log.LogFile)
        log.LogFile = NewLogFile();
    log.StopSampleCount = static_cast<std::int32_t>(is.ReadWord32());
    is >> log.StopMode;
    if (!is.Good())
        return;

    if (log.Interface) {
        // The points arrive with their ids, but PointIds does not know them yet; reserving them
        // keeps AddPoint from giving the same id out again.
        std::vector<int> ids;
        log.Interface->ForEachEngineAttr(&ReservePointId, &ids);
        for (const int id : ids)
            if (log.PointIds->Reserve(id) == 0) {
                is.SetState(is.State() | owl::pstream::failbit);
                return;
            }
        // Triggers 3000 and 3001 become 30000 and 30001. Without this, GetTrigger, asked for the
        // current keys, would find nothing in such a file.
        if (CompareFileVersion(LogTriggerKeysVersion) == fvOlder)
            for (const int key : {OldStartTriggerKey, OldStopTriggerKey})
                if (TDynamicAttr* trigger = log.Interface->GetOtherObject(key))
                    trigger->SetKind(key == OldStartTriggerKey ? StartTriggerKey : StopTriggerKey);
    }
    // Files from before LogSamplesVersion have no such field and keep one sample per refresh.
    log.SamplesPerRefresh = 1;
    if (FileVersionHolds(LogSamplesVersion))
        is >> log.SamplesPerRefresh;
}
