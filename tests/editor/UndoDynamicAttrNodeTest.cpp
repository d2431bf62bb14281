// The undo record of a graphic's dynamic attributes: the attribute set, the
// beep and focus-frame flags, the hot key and the fill brush alternate over
// Undo and Redo; trends and XY plots are replaced at their place in their
// own window, and the history follows the replacement; SuperTrends and
// tables take the stored state in place and make their child windows anew.

#include "editor/UndoDynamicAttrNode.h"

#include "DrawWindowTesting.h"
#include "controls/Table.h"
#include "dynattr/AttrKinds.h"
#include "dynattr/DynAttrAlarmPoint.h"
#include "dynattr/DynAttrColor.h"
#include "dynattr/DynAttrInputContStat.h"
#include "dynattr/DynObjInterface.h"
#include "dynattr/TableDynAttr.h"
#include "foundation/text/VantikStringW.h"
#include "graphics/color/MMIColor.h"
#include "project/MMIProject.h"
#include "trends/SuperTrend.h"
#include "trends/Trend.h"
#include "trends/XYPlot.h"

#include "support/PlainColors.h"
#include "support/ScopedSingleton.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

using testing_support::Blue;
using testing_support::Red;
constexpr COLORREF Yellow = RGB(255, 255, 0);
constexpr COLORREF DarkGreen = RGB(0, 128, 0);

COLORREF FillOf(const TGraphic& graphic) { return ColorValue(graphic.GetBrush()->GetColor()); }

void Fill(TGraphic& graphic, COLORREF color)
{
    const TMMIColor value(GetRValue(color), GetGValue(color), GetBValue(color));
    graphic.SetFillColor(&value);
}

// What the attribute editor leaves: the engine-driven kinds present (-1 for
// no container), the beep flag and the hot key.
struct Attributes {
    std::vector<int> Kinds;
    int Beep;
    int HotKey;
    bool operator==(const Attributes&) const = default;
};

Attributes AttributesOf(const TGraphic& graphic)
{
    Attributes read{{}, graphic.TestFlags(TGraphic::OptionFlag2), graphic.GetOptionWord2()};
    const TDynObjInterface* container = graphic.GetInterface();
    if (container == nullptr)
        read.Kinds.push_back(-1);
    else
        for (int kind = 0; kind < EngineAttrKindCount; ++kind)
            if (container->GetEngineAttr(kind) != nullptr)
                read.Kinds.push_back(kind);
    return read;
}

void AddFillColorAttribute(TGraphic& graphic)
{
    graphic.GetOrCreateInterface().SetEngineAttr(new TDynAttrColor(FillColorKind));
}

void AddStatusAttribute(TGraphic& graphic)
{
    auto* status = new TDynAttrInputContStat(ContStatKind);
    status->statusColors[TDynAttrInputContStat::AttachedColor] =
        std::make_unique<TMMIColor>(255, 255, 0);
    graphic.GetOrCreateInterface().SetEngineAttr(status);
}

void AddAlarmPointAttribute(TGraphic& graphic)
{
    auto* point = new TDynAttrAlarmPoint(AlarmPointKind);
    point->valueColors[TDynAttrAlarmPoint::NormalValueColor] =
        std::make_unique<TMMIColor>(0, 128, 0);
    graphic.GetOrCreateInterface().SetEngineAttr(point);
}

class UndoDynamicAttrTest : public editor_testing::DrawWindowTest {
  protected:
    TMMIProject Project;
};

} // namespace

// The editor's change, then Undo and Redo twice: the attributes alternate,
// and the brush follows the rules of the attributes in force (the stored
// brush without engine attributes, the status colour with a control-engine
// status or alarm-point attribute, else unchanged).
TEST_F(UndoDynamicAttrTest, AttributesAndFillBrushAlternate)
{
    using Step = std::function<void(TGraphic&)>;
    struct Case {
        const char* What;
        Step Before;
        Step Edit;
        COLORREF FillAfterUndo;
        COLORREF FillAfterRedo;
    };
    const Case cases[] = {
        {"attributes given to a graphic without a container", [](TGraphic&) {},
         [](TGraphic& g) {
             AddFillColorAttribute(g);
             g.SetFlags(TGraphic::OptionFlag2);
             g.SetOptionWords(2, 'K');
             Fill(g, Blue);
         },
         Red, Red},
        {"a control-engine status attribute added", [](TGraphic& g) { g.GetOrCreateInterface(); },
         [](TGraphic& g) {
             AddStatusAttribute(g);
             g.SetOptionWords(4, 'S');
         },
         Red, Yellow},
        {"an alarm-point attribute added", [](TGraphic& g) { g.GetOrCreateInterface(); },
         AddAlarmPointAttribute, Red, DarkGreen},
        {"every attribute taken away",
         [](TGraphic& g) {
             AddFillColorAttribute(g);
             g.SetFlags(TGraphic::OptionFlag2);
         },
         [](TGraphic& g) {
             g.DeleteInterface();
             g.ClearFlags(TGraphic::OptionFlag2);
             Fill(g, Blue);
         },
         Blue, Blue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        const auto window = MakeWindow(1);
        TGraphic* rectangle = AddRectangles(*window, 1)[0];
        Fill(*rectangle, Red);
        c.Before(*rectangle);
        const Attributes before = AttributesOf(*rectangle);
        UndoDynamicAttrNode record(window.get(), rectangle);
        EXPECT_STREQ(record.GetName(), "Edit Dynamic Attributes");
        EXPECT_EQ(record.GetFlag(), 1);
        c.Edit(*rectangle);
        const Attributes edited = AttributesOf(*rectangle);
        ASSERT_NE(edited, before);

        for (int round = 0; round < 2; ++round) {
            window->ClearModified();
            record.Undo();
            EXPECT_EQ(AttributesOf(*rectangle), before);
            EXPECT_EQ(FillOf(*rectangle), c.FillAfterUndo);
            EXPECT_TRUE(window->IsModified());
            record.Redo();
            EXPECT_EQ(AttributesOf(*rectangle), edited);
            EXPECT_EQ(FillOf(*rectangle), c.FillAfterRedo);
        }
        EXPECT_EQ(ContentsOf(*window), std::vector<TGraphic*>{rectangle});
    }
}

// Two edits of one trend (XY plot) in a window behind another: each step
// replaces it by a copy at its own place in its own window, and the other
// record of the history then refers to the copy.
TEST_F(UndoDynamicAttrTest, TrendReplacementKeepsItsPlaceWindowAndHistory)
{
    using Make = std::function<TGraphic*()>;
    const std::pair<const char*, Make> kinds[] = {
        {"trend", [] { return new TTrend(10, 10, 60, 40, 1); }},
        {"XY plot", [] { return new TXYPlot(nullptr, 10, 10, 60, 40, 1); }},
    };
    for (const auto& [what, make] : kinds) {
        SCOPED_TRACE(what);
        editor_testing::TestHistory history;
        const testing_support::ScopedSingleton<TSelectionUndo, GetSelectionUndo, SetSelectionUndo>
            installed{history};
        const auto own = MakeWindow(1);
        AddRectangles(*own, 1);
        TGraphic* graphic = make();
        const int typeId = graphic->IsA();
        own->GetContents()->Add(graphic);
        AddRectangles(*own, 1);
        const auto other = MakeWindow(2);
        AddRectangles(*other, 2);
        const std::vector<TGraphic*> otherContents = ContentsOf(*other);
        SetActiveWindow(other->GetHandle());

        std::vector<UndoDynamicAttrNode*> records;
        for (const int hotKey : {'A', 'B'}) {
            records.push_back(history.Add(new UndoDynamicAttrNode(own.get(), graphic)));
            graphic->SetOptionWords(0, hotKey);
        }
        auto expect = [&](int hotKey) {
            ASSERT_EQ(own->GetContents()->GetCount(), 3);
            TGraphic* shown = own->GetContents()->At(1);
            EXPECT_EQ(shown->IsA(), typeId);
            EXPECT_EQ(shown->GetOptionWord2(), hotKey);
            for (const UndoDynamicAttrNode* record : records)
                EXPECT_EQ(record->GetGraphic(), shown);
            EXPECT_EQ(ContentsOf(*other), otherContents);
        };
        history.Manager->Undo();
        expect('A');
        history.Manager->Undo();
        expect(0);
        history.Manager->Redo();
        expect('A');
        history.Manager->Redo();
        expect('B');
    }
}

// A SuperTrend and a table stay the very graphic of their window: the
// stored state is copied into them and their child windows are made anew.
TEST_F(UndoDynamicAttrTest, SuperTrendsAndTablesKeepTheirObjectAndRemakeTheirChildWindows)
{
    const auto window = MakeWindow(1);
    auto* superTrend = new TSuperTrend(10, 10, 200, 120, 1);
    window->GetContents()->Add(superTrend);
    superTrend->AttachToWindow(window.get());
    superTrend->GetPen(1).GetName().Assign(L"Flow", 0);
    auto* table = new TTable(window.get(), 10, 130, 200, 230, 1);
    window->GetContents()->Add(table);
    TTableDynAttr column(nullptr);
    column.description->Assign(L"First", 0);
    table->SetColumn(0, &column);
    table->CreateListView();
    const std::vector<TGraphic*> contents = ContentsOf(*window);

    UndoDynamicAttrNode superTrendRecord(window.get(), superTrend);
    UndoDynamicAttrNode tableRecord(window.get(), table);
    superTrend->GetPen(1).GetName().Assign(L"Level", 0);
    column.description->Assign(L"Second", 0);
    table->SetColumn(0, &column);

    auto expect = [&](const wchar_t* pen, const wchar_t* title) {
        EXPECT_EQ(ContentsOf(*window), contents);
        EXPECT_STREQ(TextOrEmpty(superTrend->GetPen(1).GetName()), pen);
        EXPECT_TRUE(IsWindow(superTrend->GetToolbarControl(TSuperTrend::HistoricalControl)));
        EXPECT_STREQ(TextOrEmpty(table->GetTableDynAttr(0)->description.get()), title);
        EXPECT_TRUE(IsWindow(table->GetListView()));
    };
    for (int round = 0; round < 2; ++round) {
        superTrendRecord.Undo();
        tableRecord.Undo();
        expect(L"Flow", L"First");
        superTrendRecord.Redo();
        tableRecord.Redo();
        expect(L"Level", L"Second");
    }
}
