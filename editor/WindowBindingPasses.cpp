/*
 * Connects the graphics of a picture to their window and gathers or renames the control-engine
 * names they use. The work is split into passes, functions taking a graphic and an untyped
 * pointer, which TPicture::ForEach runs over the contents; the pointer carries the window, a
 * result list or an engine map, depending on the pass. A pass ignores graphics of kinds it does
 * not handle. Collecting and mapping engine names share one walk, TEngineTagWalk, so both reach
 * the same places.
 */
#include "editor/WindowBindingPasses.h"

#include "alarms/AlarmWindow.h"
#include "controls/ButtonGraphic.h"
#include "controls/DACombo.h"
#include "controls/Table.h"
#include "dynattr/DynObjInterface.h"
#include "dynattr/DynamicAttr.h"
#include "editor/ConDrawWindow.h"
#include "shapes/GIF.h"
#include "shapes/Metafile.h"
#include "shapes/PNG.h"
#include "shapes/Picture.h"
#include "shapes/PictureWalk.h"
#include "trends/SuperTrend.h"
#include "trends/XYPlot.h"
#include "trends/XYValue.h"

namespace {

// The cast is right only if the pointer became void* from a TConDrawWindow*, as in
// RunWindowPasses; a pointer to another class in the hierarchy must be converted to that type
// first.
TConDrawWindow* BoundWindowOf(void* window) { return static_cast<TConDrawWindow*>(window); }

// Where a graphic keeps control-engine tags of its own, group members
// aside: each place handed to the walk's attribute, tag or combo step.
class TEngineTagWalk {
  public:
    virtual ~TEngineTagWalk() = default;

    // The graphic and, for a group, its members at any depth: a group's
    // members keep their own tags, which belong to the window as much as
    // the group's.
    void Walk(TGraphic* graphic)
    {
        auto visit = [this](TGraphic* part) { WalkOwnPlaces(*part); };
        VisitSelfAndMembers(graphic, visit);
    }

  protected:
    // The walk decides where tags are found and these three steps decide what happens to them, so
    // a new place added to the walk serves collecting and mapping alike.
    virtual void Attribute(TDynamicAttr* attribute) = 0;
    virtual void Tag(TTag* tag) = 0;
    virtual void Combo(TDACombo& combo) = 0;

  private:
    // A SuperTrend's pens count only when it has no attributes of its own,
    // as its attributes then stand for it.
    void WalkOwnPlaces(TGraphic& graphic)
    {
        const int type = graphic.IsA();
        if (const TDynObjInterface* attributes = graphic.GetInterface())
            attributes->ForEachObject(
                [](TDynamicAttr* attribute, void* walk) {
                    // The lambda captures nothing and gets the walk through the untyped argument,
                    // which is the this pointer passed below.
                    static_cast<TEngineTagWalk*>(walk)->Attribute(attribute);
                },
                this);
        else if (type == TypeId::TSuperTrend)
            for (int pen = 1; pen <= TSuperTrend::PenCount; ++pen)
                Tag(static_cast<TSuperTrend&>(graphic).GetPen(pen).GetTag());
        // A separate test, not a branch of the one above: a table with attributes of its own has
        // both those and its slots walked, and likewise a plot its pens and a combo box its names.
        // Only the SuperTrend's pens depend on the absence of attributes.
        if (type == TypeId::TTable)
            for (int slot = 0; slot < TTable::SlotCount; ++slot)
                Attribute(static_cast<TTable&>(graphic).GetTableDynAttr(slot));
        else if (type == TypeId::TXYPlot)
            WalkPlotPens(static_cast<const TXYPlot&>(graphic));
        else if (type == TypeId::TDACombo)
            Combo(static_cast<TDACombo&>(graphic));
    }

    void WalkPlotPens(const TXYPlot& plot)
    {
        // Plot pens count from 0, while the SuperTrend pens above count from 1. A pen has an X and
        // a Y value, and either may be null without the other being skipped.
        for (int pen = 0; pen < TXYPlot::PenCount; ++pen)
            for (TXYValue* value : {plot.GetPenXValue(pen), plot.GetPenYValue(pen)})
                if (value != nullptr)
                    Tag(value->GetTag());
    }
};

class TEngineCollector : public TEngineTagWalk {
  public:
    explicit TEngineCollector(TEngineNames& engines) : Engines(engines) {}

  private:
    void Attribute(TDynamicAttr* attribute) override { CollectAttributeEngine(attribute, Engines); }
    void Tag(TTag* tag) override { CollectTagEngine(tag, Engines); }
    void Combo(TDACombo& combo) override { combo.CollectEngineNames(Engines); }

    // Refers to the caller's set, so names add up over many graphics although CollectEngineNames
    // makes a new collector for each one.
    TEngineNames& Engines;
};

class TEngineMapper : public TEngineTagWalk {
  public:
    explicit TEngineMapper(const TEngineMap& engines) : Engines(engines) {}

  private:
    void Attribute(TDynamicAttr* attribute) override { MapAttributeEngine(attribute, Engines); }
    void Tag(TTag* tag) override { MapTagEngine(tag, Engines); }
    void Combo(TDACombo& combo) override { combo.MapEngineNames(Engines); }

    const TEngineMap& Engines;
};

} // namespace

// Tests only the graphic it is given and does not look into groups, unlike AttachButtons and
// AttachCombos.
void AttachAlarm(TGraphic* graphic, void* window)
{
    if (auto* alarm = OfType<TAlarm>(graphic, TypeId::TAlarm))
        alarm->AttachToWindow(BoundWindowOf(window));
}

// The second parameter is unused; it is there so that the function has the signature of a pass.
void UnlinkAlarm(TGraphic* graphic, void*)
{
    if (const auto* alarm = OfType<TAlarm>(graphic, TypeId::TAlarm))
        alarm->UnlinkAlarmPoints();
}

void AttachSuperTrend(TGraphic* graphic, void* window)
{
    if (auto* trend = OfType<TSuperTrend>(graphic, TypeId::TSuperTrend))
        trend->AttachToWindow(BoundWindowOf(window));
}

void AttachSuperTrendWithNewId(TGraphic* graphic, void* window)
{
    if (auto* trend = OfType<TSuperTrend>(graphic, TypeId::TSuperTrend)) {
        // The reset comes before the attach, so that AttachToWindow meets -1 and not the id the
        // trend brought along.
        trend->SetSuperTrendId(-1);
        trend->AttachToWindow(BoundWindowOf(window));
    }
}

void AttachTable(TGraphic* graphic, void* window)
{
    if (auto* table = OfType<TTable>(graphic, TypeId::TTable))
        table->AttachToWindow(BoundWindowOf(window));
}

void AttachButtons(TGraphic* graphic, void* window)
{
    auto attach = [window](TGraphic* part) {
        if (auto* button = AsButtonGraphic(part)) {
            // The owner is set before the control's window is created; AttachCombos keeps the same
            // order.
            button->SetOwnerWindow(BoundWindowOf(window));
            button->CreateButtonWindow();
        }
    };
    VisitSelfAndMembers(graphic, attach);
}

void AttachCombos(TGraphic* graphic, void* window)
{
    auto attach = [window](TGraphic* part) {
        if (auto* combo = OfType<TDACombo>(part, TypeId::TDACombo)) {
            combo->SetOwnerWindow(BoundWindowOf(window));
            combo->CreateComboWindow();
        }
    };
    VisitSelfAndMembers(graphic, attach);
}

void AttachMetafile(TGraphic* graphic, void* window)
{
    if (auto* metafile = OfType<TMetafile>(graphic, TypeId::TMetafile))
        metafile->SetWindow(BoundWindowOf(window));
}

void AttachAnimatedPicture(TGraphic* graphic, void* window)
{
    if (auto* gif = OfType<TGIF>(graphic, TypeId::TGIF)) {
        gif->SetWindow(BoundWindowOf(window));
        // Animation starts only once the GIF has its window; a PNG is just given the window.
        gif->StartAnimation();
    } else if (auto* png = OfType<TPNG>(graphic, TypeId::TPNG)) {
        png->SetWindow(BoundWindowOf(window));
    }
}

// Besides listing the trend, this resets its id to -1, so it is no mere query. The list holds
// plain pointers and does not own the trends.
void CollectSuperTrend(TGraphic* graphic, void* list)
{
    if (auto* trend = OfType<TSuperTrend>(graphic, TypeId::TSuperTrend)) {
        trend->SetSuperTrendId(-1);
        static_cast<std::vector<TSuperTrend*>*>(list)->push_back(trend);
    }
}

void CollectEngineNames(TGraphic* graphic, void* engines)
{
    TEngineCollector(*static_cast<TEngineNames*>(engines)).Walk(graphic);
}

void MapEngineNames(TGraphic* graphic, void* engines)
{
    // The pointer must come from a TEngineMap; the const put back here keeps the mapper from
    // changing it.
    TEngineMapper(*static_cast<const TEngineMap*>(engines)).Walk(graphic);
}

void RunWindowPasses(const TPicture& contents, TConDrawWindow& window,
                     std::initializer_list<TWindowPass> passes)
{
    // One pass covers the whole contents before the next begins: with two graphics and the passes
    // A and B the order is A1, A2, B1, B2. The order of the list therefore matters.
    for (const TWindowPass pass : passes)
        contents.ForEach(pass, &window);
}

// Works in three stages: metafiles, alarms and SuperTrends are attached, then the window rebinds
// its controls, then tables, buttons, combo boxes and animated pictures follow. The second
// argument chooses whether SuperTrends keep their ids or have them reset before attaching.
void AttachContentsToWindow(TConDrawWindow& window, TSuperTrendIds superTrends)
{
    const TPicture& contents = *window.GetContents();
    RunWindowPasses(
        contents, window,
        {&AttachMetafile, &AttachAlarm,
         superTrends == TSuperTrendIds::New ? &AttachSuperTrendWithNewId : &AttachSuperTrend});
    window.RebindWindowControls();
    RunWindowPasses(contents, window,
                    {&AttachTable, &AttachButtons, &AttachCombos, &AttachAnimatedPicture});
}

TEngineNames CollectContentsEngines(const TPicture& contents)
{
    TEngineNames engines;
    contents.ForEach(&CollectEngineNames, &engines);
    return engines;
}

void MapContentsEngines(const TPicture& contents, const TEngineMap& engines)
{
    // ForEach takes a non-const untyped pointer, hence the cast; MapEngineNames only reads the map
    // through it.
    contents.ForEach(&MapEngineNames, const_cast<TEngineMap*>(&engines));
}

// Although the picture is const, the trends found in it are changed: CollectSuperTrend sets their
// ids to -1. The pointers are valid only while the picture's graphics live.
std::vector<TSuperTrend*> CollectContentsSuperTrends(const TPicture& contents)
{
    std::vector<TSuperTrend*> trends;
    contents.ForEach(&CollectSuperTrend, &trends);
    return trends;
}
