#pragma once
// The trend graphic: a rectangle of a draw window that plots the recent
// values of its pens. When its window is rescaled it scales its own
// rectangle and lays itself out again. Saving its window stamps it with the
// window's id and registers it with the project's trend manager, which gives
// it a trend id and keeps a copy.

#include "foundation/text/VantikStringW.h"
#include "shapes/Picture.h"
#include "shapes/Rectangle.h"

class TTrend : public TRectangle, public TScaledContainer {
  public:
    // No trend id and no window id yet (-1).
    TTrend(int x1, int y1, int x2, int y2, int sharedTools);

    // A copy of the graphic part, both ids and the title.
    TGraphic* Clone() const override;
    int IsA() const override { return TypeId::TTrend; }
    const char* NameOf() const override { return "TTrend"; }
    const char* GetTypeLabel() const override { return "Trend"; }
    // Its settings are its own, not dynamic attributes, and attribute
    // commands on selections leave it out.
    int AcceptsDynamicAttributes() const override { return 0; }
    int IsPrimaryGraphic() const override { return 0; }

    // The rectangle rescaled as RescaleTrendCorners does, then normalised
    // with its frame.
    void RescaleContainer(double xFactor, double yFactor) override;
    // A trend lays out nothing but its rectangle: the frame is set from the
    // two corners, which stay as they are.
    void RebuildLayout();

    int GetTrendId() const { return TrendId; }
    void SetTrendId(int id) { TrendId = id; }
    int GetWindowId() const { return WindowId; }
    void SetWindowId(int id) { WindowId = id; }

    // The title shown above the plot.
    TVantikStringW& GetTitle() { return Title; }
    const TVantikStringW& GetTitle() const { return Title; }
    // Replaces the first occurrence of the text in the title; true when it
    // changed.
    // (Named apart from the common-dialog macro ReplaceText.)
    bool ReplaceTrendText(const wchar_t* find, const wchar_t* replacement);

  private:
    int TrendId = -1;
    int WindowId = -1;
    TVantikStringW Title;
};

// The rescale of a trend's rectangle: corner 1 := corner 1 × factors, then
// corner 2 := (corner 2 - old corner 1) × factors + new corner 1, each axis
// only when its factor is not 1, values truncated. The frame follows the
// corners.
void RescaleTrendCorners(TMathRect& rect, double xFactor, double yFactor);

// The runtime setup's "Trend backward compatability" option, which the
// project reader copies here for the trends to consult: while it is set,
// every pen of a trend is plotted in its own range, also when the trend
// shows Y-axis labels. Clear until the reader sets it.
int GetTrendBackwardCompatibility();
void SetTrendBackwardCompatibility(int value);
