// An XY plot keeps how each control engine's pens are shown.

#include "trends/XYPlot.h"

#include <gtest/gtest.h>

namespace {

// Each mark that changes how an engine is shown asks for a redraw.
TEST(XYPlotEngineMarks, EachEngineKeepsItsLastMark)
{
    using Mark = TXYPlot::TEngineMark;
    TXYPlot plot(0, 0, 10, 10, 1);
    plot.ClearFlags(TGraphic::ChangedFlag);
    struct Step {
        void (TXYPlot::*mark)(int);
        int engineId;
        Mark engine4, engine5;
        bool redraw;
    } steps[] = {
        {&TXYPlot::MarkEngineGood, 4, Mark::Good, Mark::Good, false},
        {&TXYPlot::MarkEngineFailed, 4, Mark::Failed, Mark::Good, true},
        {&TXYPlot::MarkEngineFailed, 4, Mark::Failed, Mark::Good, false},
        {&TXYPlot::MarkEngineLastKnown, 5, Mark::Failed, Mark::LastKnownValue, true},
        {&TXYPlot::MarkEngineGood, 4, Mark::Good, Mark::LastKnownValue, true},
    };
    for (const Step& step : steps) {
        (plot.*step.mark)(step.engineId);
        EXPECT_EQ(plot.GetEngineMark(4), step.engine4);
        EXPECT_EQ(plot.GetEngineMark(5), step.engine5);
        EXPECT_EQ(plot.TestFlags(TGraphic::ChangedFlag), step.redraw ? 1 : 0);
        plot.ClearFlags(TGraphic::ChangedFlag);
    }
    // Marks are run-time state: a copy starts with every engine good.
    const std::unique_ptr<TGraphic> copy(plot.Clone());
    EXPECT_EQ(static_cast<TXYPlot&>(*copy).GetEngineMark(5), Mark::Good);
}

} // namespace
