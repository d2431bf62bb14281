#include "trends/TrendMgr.h"

#include "shapes/PictureWalk.h"

namespace {

const owl::TStreamRegistration<TTrendMgr> TrendMgrRegistration;

TTrendMgr* CurrentTrendMgr = nullptr;

} // namespace

void TTrendMgr::Register(TTrend& trend)
{
    trend.SetTrendId(Trends.TakeNextId());
    Trends.Add(std::unique_ptr<TTrend>(static_cast<TTrend*>(trend.Clone())));
}

void TTrendMgr::RegisterGraphic(TGraphic* graphic, int windowId)
{
    if (auto* trend = OfType<TTrend>(graphic, TypeId::TTrend)) {
        trend->SetWindowId(windowId);
        Register(*trend);
    }
}

void TTrendMgr::RemoveWindow(int windowId) { Trends.DeleteOfWindow(windowId); }

void TTrendMgr::Streamer::Write(owl::opstream& os) const { Target()->Trends.Write(os); }

void TTrendMgr::Streamer::Read(owl::ipstream& is, owl::uint32) const { Target()->Trends.Read(is); }

TTrendMgr* GetTrendMgr() { return CurrentTrendMgr; }

void SetTrendMgr(TTrendMgr* manager) { CurrentTrendMgr = manager; }
