#include "trends/SuperTrendMgr.h"

#include "shapes/PictureWalk.h"

namespace {

const owl::TStreamRegistration<TSuperTrendMgr> SuperTrendMgrRegistration;

TSuperTrendMgr* CurrentSuperTrendMgr = nullptr;

} // namespace

TSuperTrend* TSuperTrendMgr::Register(TSuperTrend& trend)
{
    if (trend.GetSuperTrendId() == -1)
        trend.SetSuperTrendId(Trends.TakeNextId());
    return Trends.Add(std::unique_ptr<TSuperTrend>(static_cast<TSuperTrend*>(trend.Clone())));
}

void TSuperTrendMgr::RegisterGraphic(TGraphic* graphic, int windowId)
{
    if (auto* trend = OfType<TSuperTrend>(graphic, TypeId::TSuperTrend)) {
        trend->SetWindowId(windowId);
        Unregister(*trend);
        Register(*trend);
    }
}

void TSuperTrendMgr::Unregister(const TSuperTrend& trend)
{
    const int id = trend.GetSuperTrendId();
    if (id == -1)
        return;
    const TSuperTrend* copy = FindById(id);
    Trends.DeleteIf([copy](const TSuperTrend& listed) { return &listed == copy; });
}

void TSuperTrendMgr::RemoveWindow(int windowId) { Trends.DeleteOfWindow(windowId); }

void TSuperTrendMgr::Streamer::Write(owl::opstream& os) const { Target()->Trends.Write(os); }

void TSuperTrendMgr::Streamer::Read(owl::ipstream& is, owl::uint32) const
{
    Target()->Trends.Read(is);
}

TSuperTrendMgr* GetSuperTrendMgr() { return CurrentSuperTrendMgr; }

void SetSuperTrendMgr(TSuperTrendMgr* manager) { CurrentSuperTrendMgr = manager; }
