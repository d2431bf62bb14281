// A historic log takes the scanned values of its items only while it is
// logging, each through the value operation of its type; and an XY plot
// keeps how each control engine's pens are shown.

#include "foundation/text/VantikString.h"
#include "trends/HistoricLog.h"
#include "trends/XYPlot.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Writes down which operation took a value, with the value as text.
class RecordingLog : public THistoricLog {
  public:
    void OnIntValue(int value, int kind, int, const FILETIME*) override
    {
        Took("int " + std::to_string(value), kind);
    }
    void OnFloatValue(float value, int kind, int, const FILETIME*) override
    {
        Took("float " + std::to_string(value), kind);
    }
    void OnStringValue(const char* text, int kind, int, const FILETIME*) override
    {
        Took(std::string("string ") + text, kind);
    }
    void OnTagValue(TTag*, TValue value, int kind, int, const FILETIME*) override
    {
        Took("table " + std::to_string(value.GetType()), kind);
    }

    std::string Taken;
    int Kind = -1;

  private:
    void Took(const std::string& text, int kind)
    {
        Taken += text;
        Kind = kind;
    }
};

TEST(HistoricLog, TakesScannedValuesByTypeOnlyWhileLogging)
{
    TIntegerTable block{};
    block.Count = 1;
    struct Case {
        const char* name;
        void (*make)(TValue& value, TIntegerTable& block);
        const char* taken;
    } cases[] = {
        {"integer", [](TValue& v, TIntegerTable&) { v.SetInteger(-7); }, "int -7"},
        {"float", [](TValue& v, TIntegerTable&) { v.SetFloat(1.5f); }, "float 1.500000"},
        {"string", [](TValue& v, TIntegerTable&) { v.SetString(new TVantikString("Tank"), true); },
         "string Tank"},
        {"integer table", [](TValue& v, TIntegerTable& b) { v.SetIntegerTable(&b); }, "table 5"},
        {"string table", [](TValue& v, TIntegerTable&) { v.SetStringTable(nullptr, 0, false); },
         "table 7"},
        {"double", [](TValue& v, TIntegerTable&) { v.SetDouble(2.0); }, ""},
        {"null", [](TValue&, TIntegerTable&) {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int logging : {0, 1}) {
            RecordingLog log;
            log.SetLogging(logging);
            TValue value;
            c.make(value, block);
            log.OnScannedValue(nullptr, nullptr, value, 9, 1, nullptr);
            EXPECT_EQ(log.Taken, logging != 0 ? c.taken : "");
            EXPECT_EQ(log.Kind, log.Taken.empty() ? -1 : 9);
        }
    }
}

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
