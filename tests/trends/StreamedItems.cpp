#include "StreamedItems.h"

#include "dynattr/DynObjInterface.h"
#include "project/ManagerTestBytes.h"
#include "trends/HistoricLog.h"
#include "trends/SnapshotDO.h"

#include <memory>
#include <string>

namespace {

const owl::TStreamRegistration<TestCountedAttr> CountedAttrRegistration;

// A key no other object of a log or snapshot has.
constexpr int CountedAttrKey = 7;

// The entry's record, its container holding only a counted attribute of the
// mark, so that the record stays short.
template <class Entry>
testing_support::Bytes WithCountedAttr(Entry& entry, std::uint32_t mark)
{
    entry.DeleteInterface();
    auto counted = std::make_unique<TestCountedAttr>();
    counted->SetKind(CountedAttrKey);
    counted->Mark = static_cast<int>(mark);
    entry.GetOrCreateInterface().SetOtherObject(counted.release());
    return testing_support::PointerBytes(&entry);
}

} // namespace

testing_support::Bytes CountedLogRecord(std::uint32_t mark)
{
    THistoricLog log;
    log.SetName((L"Log " + std::to_wstring(mark)).c_str());
    log.SetLogId(static_cast<int>(mark));
    return WithCountedAttr(log, mark);
}

testing_support::Bytes CountedSnapshotRecord(std::uint32_t mark)
{
    TSnapshotDO snapshot;
    snapshot.SetName((L"Snapshot " + std::to_wstring(mark)).c_str());
    return WithCountedAttr(snapshot, mark);
}
