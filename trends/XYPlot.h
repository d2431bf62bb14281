#pragma once
// The XY plot graphic: a rectangle of a draw window that plots one value
// against another inside its plot area, for each of its six pens. At run time it also shows, for each
// control engine its pens are bound to, whether that engine's values are
// good, last known or failed.

#include "foundation/text/VantikStringW.h"
#include "shapes/Picture.h"
#include "shapes/Rectangle.h"
#include "trends/XYValue.h"

#include <array>
#include <map>
#include <memory>
#include <mutex>

class TXYPlot : public TRectangle, public TScaledPlotArea {
  public:
    // How the pens bound to one control engine are shown.
    enum class TEngineMark { Good, LastKnownValue, Failed };

    static constexpr int PenCount = 6;

    // The plot area starts as the rectangle; every engine is good; each pen
    // has an X and a Y value without a tag.
    TXYPlot(int x1, int y1, int x2, int y2, int sharedTools);

    // A copy of the graphic part and of the plot area; the engine marks are
    // run-time state and stay behind.
    TGraphic* Clone() const override;
    int IsA() const override { return TypeId::TXYPlot; }
    const char* NameOf() const override { return "TXYPlot"; }
    const char* GetTypeLabel() const override { return "XYPlot"; }
    // Its settings are its own, not dynamic attributes, and attribute
    // commands on selections leave it out.
    int AcceptsDynamicAttributes() const override { return 0; }
    int IsPrimaryGraphic() const override { return 0; }

    // The graphic part, the plot area, the title and copies of the pens'
    // values; the engine marks stay.
    void CopyFrom(const TXYPlot& source);

    // The X and Y values of the pen (0 to 5).
    TXYValue* GetPenXValue(int pen) const { return XValues.at(std::size_t(pen)).get(); }
    TXYValue* GetPenYValue(int pen) const { return YValues.at(std::size_t(pen)).get(); }

    // The tags of the tag tip: for each pen whose X tag is configured and
    // whose X and Y tags are both control-engine tags, an input line for
    // the X tag and one for the Y tag.
    void DescribeInputs(char* text) const;

    // The plot area takes the corner as its second corner and is
    // normalised again.
    void FollowSecondCorner(const TMMIPoint& corner) override;
    const TMathRect& GetPlotArea() const { return PlotArea; }
    // Lays the plot out again inside its two corners, which stay: the plot
    // area becomes the rectangle.
    void RebuildLayout();

    // The title shown above the plot area.
    TVantikStringW& GetTitle() { return Title; }
    const TVantikStringW& GetTitle() const { return Title; }
    // Replaces the first occurrence of the text in the title; true when it
    // changed.
    // (Named apart from the common-dialog macro ReplaceText.)
    bool ReplaceXYPlotText(const wchar_t* find, const wchar_t* replacement);

    // The scanner's threads report an engine's state; a change marks the
    // plot for redrawing.
    void MarkEngineLastKnown(int engineId);
    void MarkEngineFailed(int engineId);
    void MarkEngineGood(int engineId);
    TEngineMark GetEngineMark(int engineId) const;

  private:
    void MarkEngine(int engineId, TEngineMark mark);

    TMathRect PlotArea;
    TVantikStringW Title;
    std::array<std::unique_ptr<TXYValue>, PenCount> XValues;
    std::array<std::unique_ptr<TXYValue>, PenCount> YValues;
    mutable std::mutex MarksLock;
    // Engines whose pens are not good.
    std::map<int, TEngineMark> EngineMarks;
};
