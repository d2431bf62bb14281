/*
 * Keeps the logs in a fixed array of owning slots and searches it from the first slot on. Searches
 * by name or id yield a slot index, on which finding, removing and replacing build. Walks over all
 * logs go through ForEach, which takes a plain function pointer and passes a user pointer along as
 * its context. Add does not compare ids, so keeping them unique rests with callers that take them
 * from NextId. The streamer stores the count and the counter ahead of the logs, and a file-wide
 * pointer names the current list.
 */
#include "trends/HistoricLogList.h"

#include "foundation/WrapArithmetic.h"
#include "foundation/text/HugeBuffer.h"
#include "foundation/text/ReportBuffer.h"

#include <cwchar>
#include <memory>

namespace {

const owl::TStreamRegistration<THistoricLogList> HistoricLogListRegistration;

// Not owned: whoever deletes the list must first set this to null, or GetHistoricLogList would
// hand out a dead pointer.
THistoricLogList* CurrentHistoricLogList = nullptr;

// The list's title line is formatted in a buffer of this size.
constexpr int LogListReportScratch = 1024;

} // namespace

THistoricLogList::~THistoricLogList()
{
    // Runs before the Logs member is destroyed, while the timer ids can still be read. A timer
    // made without a window is known by its id alone, hence the null window.
    ForEach(
        [](THistoricLog* log, void*) {
            if (log->GetTimerId() != 0)
                KillTimer(nullptr, log->GetTimerId());
        },
        nullptr);
}

THistoricLogList* THistoricLogList::Clone() const
{
    // The unique_ptr frees a half-filled copy if copying throws; on success the caller owns the
    // result.
    auto copy = std::make_unique<THistoricLogList>();
    copy->Logs.CopyFrom(Logs);
    copy->IdCounter = IdCounter;
    return copy.release();
}

bool THistoricLogList::IsEqual(const Object& other) const
{
    const auto* list = dynamic_cast<const THistoricLogList*>(&other);
    return list != nullptr && list->IdCounter == IdCounter && Logs.IsSameAs(list->Logs);
}

int THistoricLogList::IndexOfName(const wchar_t* name) const
{
    for (int i = 0; i < SlotCount; ++i)
        if (const THistoricLog* log = At(i))
            if (name != nullptr && std::wcscmp(log->GetNameText(), name) == 0)
                return i;
    return NotFound;
}

THistoricLog* THistoricLogList::FindByName(const wchar_t* name) const
{
    // NotFound is not a slot index, so this relies on At answering null for it.
    return At(IndexOfName(name));
}

int THistoricLogList::IndexOfId(int id) const
{
    for (int i = 0; i < SlotCount; ++i)
        if (const THistoricLog* log = At(i); log != nullptr && log->GetLogId() == id)
            return i;
    return NotFound;
}

THistoricLog* THistoricLogList::FindById(int id) const { return At(IndexOfId(id)); }

bool THistoricLogList::ContainsId(const THistoricLog* log) const
{
    return log != nullptr && IndexOfId(log->GetLogId()) != NotFound;
}

bool THistoricLogList::Add(THistoricLog* log)
{
    // A gap left by a deletion is filled first: with slots 0, 1 and 3 taken, the log goes to slot
    // 2.
    for (int i = 0; i < SlotCount; ++i)
        if (At(i) == nullptr) {
            Logs.Set(i, std::unique_ptr<THistoricLog>(log));
            return true;
        }
    return false;
}

bool THistoricLogList::RemoveById(int id)
{
    const int index = IndexOfId(id);
    if (index == NotFound)
        return false;
    DeleteAt(index);
    return true;
}

bool THistoricLogList::ReplaceById(int id, const THistoricLog* log)
{
    const int index = IndexOfId(id);
    if (index == NotFound || log == nullptr)
        return false;
    // The clone is made before Set drops the old log, so the given log may be the very one being
    // replaced.
    Logs.Set(index, std::unique_ptr<THistoricLog>(log->Clone()));
    return true;
}

void THistoricLogList::DeleteAt(int index) { Logs.Set(index, nullptr); }

int THistoricLogList::NextId()
{
    const int id = IdCounter;
    IdCounter = WrapAdd(IdCounter, 1);
    return id;
}

// Valid only straight after NextId: if 7 and then 8 were handed out, a step back from 9 to 8 makes
// the list give 8 twice.
void THistoricLogList::DecrementIdCounter() { IdCounter = WrapAdd(IdCounter, -1); }

void THistoricLogList::ForEach(TLogFunction function, void* user) const
{
    for (int i = 0; i < SlotCount; ++i)
        if (THistoricLog* log = At(i))
            function(log, user);
}

void THistoricLogList::Describe(THugeBufferW& report) const
{
    AppendReportFormat(report, LogListReportScratch,
                       L"\tHistorical Logs (Total: %d)\r\n\t=============\r\n", GetCount());
    ForEach([](THistoricLog* log, void* user) { log->Describe(*static_cast<THugeBufferW*>(user)); },
            &report);
}

void THistoricLogList::ReplaceTags(const TReplaceTagRequest& request)
{
    // The user pointer is a plain void pointer, so const is cast away here and put back inside the
    // lambda.
    ForEach([](THistoricLog* log,
               void* user) { log->ReplaceTags(*static_cast<const TReplaceTagRequest*>(user)); },
            const_cast<TReplaceTagRequest*>(&request));
}

void THistoricLogList::KickUntriggeredLogs()
{
    ForEach([](THistoricLog* log, void*) { log->KickIfUntriggered(); }, nullptr);
}

void THistoricLogList::ResumeLogging()
{
    ForEach(
        [](THistoricLog* log, void*) {
            if (log->GetState() == THistoricLog::StateLogging)
                log->EnableScanGroups();
        },
        nullptr);
}

THistoricLog* THistoricLogList::FindByTimerId(UINT_PTR timerId) const
{
    for (int i = 0; i < SlotCount; ++i)
        if (THistoricLog* log = At(i); log != nullptr && log->GetTimerId() == timerId)
            return log;
    return nullptr;
}

void THistoricLogList::Streamer::Write(owl::opstream& os) const
{
    const THistoricLogList& list = *Target();
    os << list.Logs.Occupied();
    os.WriteWord32(static_cast<owl::uint32>(list.IdCounter));
    list.Logs.WriteObjects(os);
}

void THistoricLogList::Streamer::Read(owl::ipstream& is, owl::uint32) const
{
    THistoricLogList& list = *Target();
    int count = 0;
    is >> count;
    list.IdCounter = static_cast<std::int32_t>(is.ReadWord32());
    // Gaps are not stored: logs written from slots 0 and 5 come back in slots 0 and 1, so the list
    // read is then not equal to the one written.
    list.Logs.ReadObjects(is, count);
}

THistoricLogList* GetHistoricLogList() { return CurrentHistoricLogList; }

void SetHistoricLogList(THistoricLogList* list) { CurrentHistoricLogList = list; }
