// The graphic's attribute queries and attribute removal, and the colour
// commands that reach into groups: the deep colour helpers and the
// substitute-colour pass.

#include "GraphicProbes.h"

#include "dynattr/DynObjInterface.h"
#include "dynattr/DynamicAttr.h"
#include "graphics/color/MMIColor.h"
#include "graphics/label/MMILabel.h"
#include "graphics/model/GraphicAttributes.h"
#include "graphics/model/RuntimeData.h"
#include "graphics/model/RuntimeWindow.h"
#include "graphics/model/TextPen.h"
#include "shapes/Picture.h"
#include "shapes/Rectangle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using graphic_test::ProbeGraphic;

namespace {

// An attribute of a kind, enabled or not, that counts its live objects.
class CountedAttr : public TDynamicAttr {
  public:
    // A new attribute counts as enabled, so Disable is called just for the other case.
    CountedAttr(int kind, bool enabled)
    {
        SetKind(kind);
        if (!enabled)
            Disable();
        ++Live;
    }
    ~CountedAttr() override { --Live; }
    // Shared by the tests of the whole run, so a test compares it with the value it found at its
    // start and not with zero.
    static inline int Live = 0;
};

struct AttrSetting {
    int kind;
    bool enabled;
};

// A graphic whose interface holds the engine-driven and operator-driven
// attributes given; a second operator attribute of a kind is a further
// instance.
void GiveAttrs(TGraphic& graphic, const std::vector<AttrSetting>& engine,
               const std::vector<AttrSetting>& operatorDriven)
{
    // The interface is created even if both lists are empty, which is what separates that case
    // from a graphic without any interface. The attributes handed over are deleted together with
    // it.
    TDynObjInterface& attrs = graphic.GetOrCreateInterface();
    for (const AttrSetting& setting : engine)
        attrs.SetEngineAttr(new CountedAttr(setting.kind, setting.enabled));
    for (const AttrSetting& setting : operatorDriven)
        attrs.AddOperatorAttr(new CountedAttr(setting.kind, setting.enabled));
}

TEST(GraphicAttributeQueries, AnswerWhetherAnEnabledAttributeExists)
{
    // A disabled attribute counts as absent. The search must not stop at the first one it finds:
    // in two cases the sole enabled attribute comes after disabled ones, and once it is a second
    // instance of the same kind.
    const struct {
        const char* name;
        std::vector<AttrSetting> engine;
        std::vector<AttrSetting> operatorDriven;
        int hasEngine;
        int hasOperator;
    } cases[] = {
        {"interface without attributes", {}, {}, 0, 0},
        {"one enabled engine attribute", {{2, true}}, {}, 1, 0},
        {"engine attributes all disabled", {{0, false}, {13, false}}, {}, 0, 0},
        {"the last engine attribute enabled", {{0, false}, {4, false}, {13, true}}, {}, 1, 0},
        {"one enabled operator attribute", {}, {{3, true}}, 0, 1},
        {"operator attributes all disabled", {}, {{0, false}, {12, false}}, 0, 0},
        {"only a further instance enabled", {}, {{5, false}, {5, true}}, 0, 1},
        {"both kinds enabled", {{1, true}}, {{12, true}}, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TGraphic graphic(0, 0, 10, 10);
        GiveAttrs(graphic, c.engine, c.operatorDriven);
        EXPECT_EQ(graphic.HasEngineAttributes(), c.hasEngine);
        EXPECT_EQ(graphic.HasOperatorAttributes(), c.hasOperator);
    }
}

TEST(GraphicAttributeQueries, AGraphicWithoutInterfaceHasNone)
{
    // The graphic is const: asking the questions must not create an interface on the way.
    const TGraphic graphic(0, 0, 10, 10);
    EXPECT_EQ(graphic.GetInterface(), nullptr);
    EXPECT_EQ(graphic.HasEngineAttributes(), 0);
    EXPECT_EQ(graphic.HasOperatorAttributes(), 0);
}

// A group of another type id: only a plain group asks its members.
class OtherGroup : public TPicture {
  public:
    OtherGroup() : TPicture(1) {}
    // The type id is the one difference from a plain TPicture. The query goes by this id and not
    // by the C++ class, so the members are not asked.
    int IsA() const override { return TypeId::TSubpicture; }
};

// Three members; only the third has an operator-driven attribute.
void FillGroup(TPicture& group, bool thirdEnabled)
{
    for (int i = 0; i < 3; ++i)
        group.Add(new TGraphic(i * 10, 0, i * 10 + 5, 5));
    // The attribute sits on the last member, so a search that stops early would miss it.
    GiveAttrs(*group.At(2), {}, {{0, thirdEnabled}});
}

TEST(GraphicAttributeQueries, AGroupWithoutAttributesAnswersFromItsMembers)
{
    TPicture group(1);
    FillGroup(group, true);
    EXPECT_EQ(group.HasOperatorAttributes(), 1);
    EXPECT_EQ(group.HasEngineAttributes(), 0);

    TPicture disabled(1);
    FillGroup(disabled, false);
    EXPECT_EQ(disabled.HasOperatorAttributes(), 0);

    // Its own interface decides for a group that has one.
    TPicture own(1);
    FillGroup(own, true);
    // The group now has an interface with a disabled attribute. That decides the answer as 0,
    // although the third member's attribute is still enabled.
    GiveAttrs(own, {}, {{1, false}});
    EXPECT_EQ(own.HasOperatorAttributes(), 0);

    OtherGroup other;
    FillGroup(other, true);
    EXPECT_EQ(other.HasOperatorAttributes(), 0);
}

TEST(GraphicAttributeQueries, DeleteAttributesDeletesTheInterfaceAndItsAttributes)
{
    const int before = CountedAttr::Live;
    TGraphic graphic(0, 0, 10, 10);
    // Two engine kinds and two operator attributes of the same kind 1 are four objects, the second
    // of kind 1 being kept as a further instance and not replacing the first.
    GiveAttrs(graphic, {{0, true}, {3, true}}, {{1, true}, {1, true}});
    EXPECT_EQ(CountedAttr::Live, before + 4);

    graphic.DeleteAttributes();
    EXPECT_EQ(graphic.GetInterface(), nullptr);
    // The count is back at its start, so further instances are deleted along with the first ones.
    EXPECT_EQ(CountedAttr::Live, before);
    EXPECT_EQ(graphic.HasEngineAttributes(), 0);
    EXPECT_EQ(graphic.HasOperatorAttributes(), 0);

    // A second call finds no interface and does nothing.
    graphic.DeleteAttributes();
    EXPECT_EQ(graphic.GetInterface(), nullptr);
}

// A window that offers a played graphic nothing beyond its counters.
class BareRuntimeWindow : public TRuntimeWindow {
  public:
    const TGraphSpace* GetGraphSpace() const override { return nullptr; }
    void InvalidateAll() override {}
};

TEST(GraphicAttributeQueries, VisibleAtRuntimeNeedsAttributesRunTimeDataAndNoInvisibility)
{
    BareRuntimeWindow window;
    TGraphic plain(0, 0, 10, 10);
    // Run-time data alone is not enough: without attributes the graphic is not reported as
    // visible.
    plain.PrepareRuntime(&window);
    EXPECT_EQ(plain.IsVisibleAtRuntime(), 0);

    TGraphic graphic(0, 0, 10, 10);
    GiveAttrs(graphic, {{2, true}}, {});
    // The reverse case: it has an enabled attribute, but PrepareRuntime has not run, so there is
    // no run-time data.
    EXPECT_EQ(graphic.IsVisibleAtRuntime(), 0);
    graphic.PrepareRuntime(&window);
    ASSERT_NE(graphic.GetRuntimeData(), nullptr);

    // Among these states vsInvisible alone hides the graphic. No state at all counts as visible,
    // and so does a blinking one.
    const struct {
        TVisibilityState state;
        int visible;
    } cases[] = {{vsNone, 1}, {vsInvisible, 0}, {vsVisible, 1}, {vsSlowBlink, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state.Get());
        graphic.GetRuntimeData()->Visibility = c.state;
        EXPECT_EQ(graphic.IsVisibleAtRuntime(), c.visible);
    }
    // Visible again before the attributes go, so the 0 that follows must come from their absence.
    graphic.GetRuntimeData()->Visibility = vsVisible;
    graphic.DeleteAttributes();
    EXPECT_EQ(graphic.IsVisibleAtRuntime(), 0);
}

//
// Deep colour helpers and the substitute-colour pass
//

using TCalls = std::vector<std::string>;

// The colour commands a graphic received, in order, as "name:command:red".
std::string CallText(const std::string& name, const char* command, const TLogColor* color)
{
    // Just the red part is kept, so colours in these tests have to differ in red to be told apart.
    // The colour is dereferenced and must not be null.
    return name + ":" + command + ":" + std::to_string(color->GetRed());
}

// A graphic that records the colour commands it receives itself, on top of
// what its base does.
template <class Base>
class Recording : public Base {
  public:
    // The base's arguments come last, so that one template serves graphics and groups, whose
    // constructors differ.
    template <class... BaseArgs>
    Recording(TCalls& calls, std::string name, BaseArgs... args)
        : Base(args...), Calls(calls), Name(std::move(name))
    {}
    void SetFillColor(const TLogColor* color) override
    {
        // The call is logged and not forwarded to Base, so these objects show who was reached and
        // in what order, not a changed brush.
        Calls.push_back(CallText(Name, "fill", color));
    }
    void SetTextColor(const TLogColor* color) override
    {
        Calls.push_back(CallText(Name, "text", color));
    }
    void SetLineColor(const TLogColor* color) override
    {
        Calls.push_back(CallText(Name, "line", color));
    }

  private:
    // Held by reference, so several graphics append to one list in call order. The list must
    // outlive them.
    TCalls& Calls;
    std::string Name;
};

// A plain graphic of the type given, and a group.
class RecordingGraphic : public Recording<ProbeGraphic> {
  public:
    // The type id can be set so that the object passes for another type, such as a label, in code
    // that looks at the id.
    RecordingGraphic(TCalls& calls, std::string name, int typeId = TypeId::TGraphic)
        : Recording(calls, std::move(name), 0, 0, 10, 10, typeId)
    {}
};

class RecordingGroup : public Recording<TPicture> {
  public:
    RecordingGroup(TCalls& calls, std::string name) : Recording(calls, std::move(name), 1) {}
};

// outer { a, inner { b, c }, d }, every member recording.
class NestedGroup : public testing::Test {
  protected:
    NestedGroup()
    {
        Outer.Add(new RecordingGraphic(Calls, "a"));
        auto* inner = new RecordingGroup(Calls, "inner");
        inner->Add(new RecordingGraphic(Calls, "b"));
        inner->Add(new RecordingGraphic(Calls, "c"));
        Outer.Add(inner);
        Outer.Add(new RecordingGraphic(Calls, "d"));
    }

    // Declared before Outer, which keeps a reference to it, so it is constructed first and
    // destroyed last.
    TCalls Calls;
    RecordingGroup Outer{Calls, "outer"};
};

TEST_F(NestedGroup, DeepHelpersReachEveryMemberBeforeTheGroupItself)
{
    const struct {
        void (*helper)(TGraphic*, const TLogColor*);
        const char* command;
    } cases[] = {
        {ApplyFillColorDeep, "fill"},
        {ApplyTextColorDeep, "text"},
        {ApplyLineColorDeep, "line"},
    };
    const TMMIColor color(7, 8, 9);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        // The three helpers share one list, so it is emptied before each run.
        Calls.clear();
        c.helper(&Outer, &color);
        const std::string tail = std::string(":") + c.command + ":7";
        // The walk is depth first with the group after its members: a, then b and c, then inner,
        // d, and outer last. A group that set its colour first would show up here as a changed
        // order.
        EXPECT_EQ(Calls,
                  (TCalls{"a" + tail, "b" + tail, "c" + tail, "inner" + tail, "d" + tail,
                          "outer" + tail}));
    }
}

TEST(GraphicColorHelpers, DeepHelpersOnAGraphicThatIsNoGroupReachOnlyIt)
{
    TCalls calls;
    RecordingGraphic single(calls, "single");
    const TMMIColor color(3, 0, 0);
    ApplyLineColorDeep(&single, &color);
    EXPECT_EQ(calls, (TCalls{"single:line:3"}));
    // A null graphic is accepted and nothing happens.
    ApplyFillColorDeep(nullptr, &color);
}

TEST(GraphicColorHelpers, DeepHelpersRecolourRealShapesAndLabelsInANestedGroup)
{
    TPicture outer(1);
    auto* rectangle = new TRectangle(0, 0, 10, 10, 0);
    auto* inner = new TPicture(1);
    auto* nestedRectangle = new TRectangle(20, 0, 30, 10, 0);
    auto* label = new TMMILabel(0, 20, L"abc", 0);
    inner->Add(nestedRectangle);
    inner->Add(label);
    outer.Add(rectangle);
    outer.Add(inner);

    const TMMIColor red(200, 0, 0);
    // Three colours in three different channels, so a command that landed on the wrong tool would
    // be noticed.
    const TMMIColor blue(0, 0, 200);
    const TMMIColor green(0, 200, 0);
    ApplyFillColorDeep(&outer, &red);
    ApplyLineColorDeep(&outer, &blue);
    ApplyTextColorDeep(&outer, &green);

    for (const TRectangle* shape : {rectangle, nestedRectangle}) {
        EXPECT_EQ(shape->GetBrush()->GetColor()->GetValue(), RGB(200, 0, 0));
        EXPECT_EQ(shape->GetPen()->GetColor()->GetValue(), RGB(0, 0, 200));
        // Recolouring also marks the shape as changed, which a caller writing the pen directly
        // would miss.
        EXPECT_NE(shape->TestFlags(TGraphic::ChangedFlag), 0);
    }
    EXPECT_EQ(label->GetTextPen()->GetColor()->GetValue(), RGB(0, 200, 0));
    // The shared defaults stay as they were.
    EXPECT_NE(gDefaultBrush->GetColor()->GetValue(), RGB(200, 0, 0));
    // If a shape's colour went into a shared default tool, other shapes using that tool would
    // change with it.
    EXPECT_NE(gDefaultPen->GetColor()->GetValue(), RGB(0, 0, 200));
}

// Graphics with substitute colours (red 1 text, 2 line, 3 fill); the label
// types among them take only the text colour, the others only line and fill.
TEST(GraphicColorHelpers, SubstitutePassGivesEachGraphicItsOwnColours)
{
    const TMMIColor text(1, 0, 0);
    const TMMIColor line(2, 0, 0);
    const TMMIColor fill(3, 0, 0);
    // Each pass picks its targets by type id: text goes to the two labels, line and fill to the
    // other two graphics that have substitutes.
    const struct {
        void (*pass)(TGraphic*);
        TCalls expected;
    } cases[] = {
        {ApplySubstituteFillColor, {"shape:fill:3", "nested:fill:3"}},
        {ApplySubstituteTextColor, {"label:text:1", "nested label:text:1"}},
        {ApplySubstituteLineColor, {"shape:line:2", "nested:line:2"}},
    };
    for (const auto& c : cases) {
        // Declared before the groups, so the list still exists when they and their members are
        // destroyed.
        TCalls calls;
        TPicture outer(1);
        // Both groups are plain pictures that record nothing, so the lists expected above name
        // members only.
        auto* inner = new TPicture(1);
        auto* shape = new RecordingGraphic(calls, "shape");
        // Still a RecordingGraphic in C++; the id alone makes the pass treat it as a label.
        auto* label = new RecordingGraphic(calls, "label", TypeId::TMMILabel);
        auto* bare = new RecordingGraphic(calls, "bare");
        auto* nested = new RecordingGraphic(calls, "nested");
        auto* nestedLabel = new RecordingGraphic(calls, "nested label", TypeId::TMMILabel);
        // The graphic named bare is left out on purpose: without substitute colours it must
        // receive no command at all.
        for (RecordingGraphic* g : {shape, label, nested, nestedLabel})
            g->SetSubstituteColors(&text, &line, &fill);
        outer.Add(shape);
        outer.Add(label);
        outer.Add(bare);
        inner->Add(nested);
        inner->Add(nestedLabel);
        outer.Add(inner);

        c.pass(&outer);
        EXPECT_EQ(calls, c.expected);
    }
}

} // namespace
