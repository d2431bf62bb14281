#pragma once
// The SuperTrend graphic: a rectangle of a draw window that plots logged
// values. Every SuperTrend of the program has a number of its own, its id,
// which the SuperTrend manager hands out when the SuperTrend joins a window;
// the scanned items of its pens carry it in their kinds
// (PenItemKind).

#include "shapes/Picture.h"
#include "shapes/Rectangle.h"

#include <vector>

namespace owl {
class TWindow;
}

class TSuperTrend : public TRectangle, public TScaledContainer {
  public:
    // No id yet (-1).
    TSuperTrend(int x1, int y1, int x2, int y2, int sharedTools);
    // Leaves the SuperTrend manager.
    ~TSuperTrend() override;

    // A SuperTrend with a copy of the graphic part and the display mode,
    // without an id and attached to no window.
    TGraphic* Clone() const override;
    int IsA() const override { return TypeId::TSuperTrend; }
    const char* NameOf() const override { return "TSuperTrend"; }

    // Records the owning window and joins the SuperTrend manager, which
    // gives the SuperTrend a new id when it has none (-1).
    void AttachToWindow(owl::TWindow* window);
    owl::TWindow* GetWindow() const { return Window; }
    // The kind of a pen's scanned item marks SuperTrend pens from this value
    // on.
    static constexpr int PenKindBase = 0x100000;
    int GetSuperTrendId() const { return SuperTrendId; }
    void SetSuperTrendId(int id) { SuperTrendId = id; }
    // The kind of the scanned item of one of the SuperTrend's pens.
    int PenItemKind(int pen) const { return PenKindBase + 16 * SuperTrendId + pen; }

    // The rectangle rescaled as a trend's.
    void RescaleContainer(double xFactor, double yFactor) override;
    // The display mode selects one of the layouts 0 .. 3; any other value
    // is kept as it is but lays out as layout 0.
    int GetDisplayMode() const { return DisplayMode; }
    void SetDisplayMode(int mode) { DisplayMode = mode; }
    int GetLayout() const;

  private:
    int DisplayMode = 0;
    owl::TWindow* Window = nullptr;
    int SuperTrendId = -1;
};

// The SuperTrends of the program's draw windows. It does not own them; ids
// it hands out are never handed out again in the run.
class TSuperTrendMgr {
  public:
    // Lists the SuperTrend once and gives it an id when its id is -1.
    void Register(TSuperTrend* trend);
    void Remove(const TSuperTrend* trend);
    bool Contains(const TSuperTrend* trend) const;
    int GetCount() const { return static_cast<int>(Trends.size()); }

  private:
    // Above every id of the listed SuperTrends.
    int NextId() const;

    std::vector<TSuperTrend*> Trends;
    int LastId = -1;
};

// The one SuperTrend manager of the program.
TSuperTrendMgr& SuperTrendManager();
