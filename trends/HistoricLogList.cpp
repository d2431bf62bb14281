#include "trends/HistoricLogList.h"

#include "foundation/WrapArithmetic.h"

#include <memory>

namespace {

const owl::TStreamRegistration<THistoricLogList> HistoricLogListRegistration;

THistoricLogList* CurrentHistoricLogList = nullptr;

} // namespace

THistoricLogList* THistoricLogList::Clone() const
{
    auto copy = std::make_unique<THistoricLogList>();
    copy->Logs.CopyFrom(Logs);
    copy->IdCounter = IdCounter;
    return copy.release();
}

bool THistoricLogList::IsEqual(const Object& other) const
{
    const auto* list = dynamic_cast<const THistoricLogList*>(&other);
    return list != nullptr && list->IdCounter == IdCounter && Logs.CoveredBy(list->Logs);
}

int THistoricLogList::NextId()
{
    const int id = IdCounter;
    IdCounter = WrapAdd(IdCounter, 1);
    return id;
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
    list.Logs.ReadObjects(is, count);
}

THistoricLogList* GetHistoricLogList() { return CurrentHistoricLogList; }

void SetHistoricLogList(THistoricLogList* list) { CurrentHistoricLogList = list; }
