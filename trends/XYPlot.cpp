#include "trends/XYPlot.h"

#include "tags/Quelan200Tag.h"
#include "tags/TagTipText.h"

TXYPlot::TXYPlot(int x1, int y1, int x2, int y2, int sharedTools)
    : TRectangle(x1, y1, x2, y2, sharedTools), PlotArea(x1, y1, x2, y2)
{
    for (int pen = 0; pen < PenCount; ++pen) {
        XValues[std::size_t(pen)] = std::make_unique<TXYValue>(100 + pen, 'X', this);
        YValues[std::size_t(pen)] = std::make_unique<TXYValue>(200 + pen, 'Y', this);
    }
}

TGraphic* TXYPlot::Clone() const
{
    auto* copy = new TXYPlot(0, 0, 0, 0, 1);
    copy->CopyFrom(*this);
    return copy;
}

void TXYPlot::CopyFrom(const TXYPlot& source)
{
    Assign(&source);
    PlotArea = source.PlotArea;
    Title = source.Title;
    for (std::size_t pen = 0; pen < PenCount; ++pen) {
        XValues[pen].reset(source.XValues[pen]->Clone());
        YValues[pen].reset(source.YValues[pen]->Clone());
    }
}

void TXYPlot::DescribeInputs(char* text) const
{
    for (std::size_t pen = 0; pen < PenCount && !IsTagTipTextClosed(text); ++pen) {
        const TTag* x = XValues[pen]->GetTag();
        const TTag* y = YValues[pen]->GetTag();
        if (x == nullptr || !x->IsConfigured() || dynamic_cast<const TQuelan200Tag*>(x) == nullptr
            || dynamic_cast<const TQuelan200Tag*>(y) == nullptr)
            continue;
        AppendTagTipTag(text, x, false);
        AppendTagTipTag(text, y, false);
    }
}

void TXYPlot::FollowSecondCorner(const TMMIPoint& corner)
{
    PlotArea.SetSecondCorner(&corner);
    PlotArea.Normalize();
}

void TXYPlot::RebuildLayout()
{
    FrameFromCorners();
    PlotArea.SetCorners(Corner1.X, Corner1.Y, Corner2.X, Corner2.Y);
    PlotArea.Normalize();
}

bool TXYPlot::ReplaceXYPlotText(const wchar_t* find, const wchar_t* replacement)
{
    return Title.Replace(find, replacement);
}

void TXYPlot::MarkEngineLastKnown(int engineId)
{
    MarkEngine(engineId, TEngineMark::LastKnownValue);
}

void TXYPlot::MarkEngineFailed(int engineId) { MarkEngine(engineId, TEngineMark::Failed); }

void TXYPlot::MarkEngineGood(int engineId) { MarkEngine(engineId, TEngineMark::Good); }

TXYPlot::TEngineMark TXYPlot::GetEngineMark(int engineId) const
{
    const std::lock_guard lock(MarksLock);
    const auto found = EngineMarks.find(engineId);
    return found != EngineMarks.end() ? found->second : TEngineMark::Good;
}

void TXYPlot::MarkEngine(int engineId, TEngineMark mark)
{
    const std::lock_guard lock(MarksLock);
    const auto found = EngineMarks.find(engineId);
    const TEngineMark before = found != EngineMarks.end() ? found->second : TEngineMark::Good;
    if (before == mark)
        return;
    if (mark == TEngineMark::Good)
        EngineMarks.erase(found);
    else
        EngineMarks[engineId] = mark;
    SetFlags(ChangedFlag);
}
