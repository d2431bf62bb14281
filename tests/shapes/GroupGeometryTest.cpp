/*
 * Exercises what a TPicture group does to its members and to itself when it is moved, scaled,
 * flipped, turned or given drawing commands. The tests read the members and the group's own state
 * separately, because the two can differ: a clockwise quarter turn moves the members but not the
 * group's rectangle, and a pen width reaches the members but not the group's pen. Turns and
 * forwarded commands run from case tables, the commands against Recorder members that log the
 * calls reaching them. The later tests follow state over several calls: saved fills, the applied
 * and changed flags, and the attribute kinds that depend on the members.
 */
#include "GroupFixtures.h"
#include "shapes/Picture.h"
#include "shapes/Rectangle.h"

#include "dynattr/AttrKinds.h"
#include "foundation/text/IndexBitSet.h"
#include "graphics/color/MMIColor.h"
#include "graphics/label/MMILabel.h"
#include "graphics/model/MMIBrush.h"
#include "graphics/model/MMIPen.h"
#include "graphics/model/TextPen.h"

#include "support/NestedGroup.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace group_fixtures;

TEST(GroupGeometry, MoveByMovesTheGroupAndEveryMember)
{
    auto group = GroupOf({{0, 0, 10, 10}, {20, 5, 30, 15}});
    group->MoveBy(TMMIPoint(3, -2));
    // The group's rectangle encloses both moved members: its first corner comes from the first
    // one, its second corner from the second one, (30 + 3, 15 - 2) = (33, 13).
    EXPECT_EQ(CornersOf(*group), (Corners{3, -2, 33, 13}));
    EXPECT_EQ(MemberCorners(*group), (CornerList{{3, -2, 13, 8}, {23, 3, 33, 13}}));
}

// Positions and sizes scale about the origin; the group then returns to its
// first corner.
TEST(GroupGeometry, ScaleByScalesAboutTheOriginAndKeepsTheFirstCorner)
{
    auto group = GroupOf({{10, 10, 20, 20}, {30, 10, 40, 30}});
    // The arguments are percentages, horizontal first. About the origin the members become
    // 20,5..40,10 and 60,5..80,15, so the group's first corner lands on (20, 5). Moving everything
    // by (-10, 5) brings that corner back to (10, 10) and gives the corners expected below.
    group->ScaleBy(200, 50);
    EXPECT_EQ(MemberCorners(*group), (CornerList{{10, 10, 30, 15}, {50, 10, 70, 20}}));
    EXPECT_EQ(CornersOf(*group), (Corners{10, 10, 70, 20}));
}

TEST(GroupGeometry, ScaleByRoundsAPrivateTextPensHeight)
{
    TPicture own(0);
    own.GetTextPen()->SetHeight(15);
    // The text height follows the second, vertical percentage: 15 * 50 / 100 = 7.5, which must
    // round up to 8 and not be cut to 7. The horizontal percentage would give 30.
    own.ScaleBy(200, 50);
    EXPECT_EQ(own.GetTextPen()->GetHeight(), 8);

    // The shared default text pen is never scaled.
    TPicture shared(1);
    shared.SetTextPen(nullptr);
    // Read before scaling instead of written as a constant, so the check holds whatever height the
    // shared pen has at this point.
    const int before = gDefaultTextPen->GetHeight();
    shared.ScaleBy(200, 50);
    EXPECT_EQ(gDefaultTextPen->GetHeight(), before);
}

// One flip or turn with the corners expected afterwards. Members lists them in the order they were
// added. Group is stated on its own because it can't be derived from Members: after a clockwise
// turn the two disagree.
struct TurnCase {
    std::string Name;
    std::function<void(TPicture&)> Turn;
    CornerList Members;
    Corners Group;
};

class GroupTurn : public testing::TestWithParam<TurnCase> {};

// Members 0..10 and 20..41 wide: the group spans 0 .. 41, centre (20, 5).
TEST_P(GroupTurn, MembersAndRectangle)
{
    const TurnCase& c = GetParam();
    // The odd right edge is deliberate input: 41 / 2 is cut to 20, so a mirror about the centre is
    // off by one unit and shows whether the group is put back on its first corner.
    auto group = GroupOf({{0, 0, 10, 10}, {20, 0, 41, 10}});
    c.Turn(*group);
    EXPECT_EQ(MemberCorners(*group), c.Members);
    EXPECT_EQ(CornersOf(*group), c.Group);
}

// The corners can be checked by hand with y growing downwards. A clockwise turn about (20, 5)
// takes (x, y) to (25 - y, x - 15), so 0,0..10,10 becomes 15,-15..25,-5. A counter-clockwise one
// takes it to (15 + y, 25 - x), which gives 15,15..25,25. A flip about x = 50 takes x to 100 - x,
// so 20..41 becomes 59..80.
INSTANTIATE_TEST_SUITE_P(Group, GroupTurn,
                         testing::Values(
                             // About a given axis the members mirror and the group follows them.
                             TurnCase{"FlipHorizontalAboutAnAxis",
                                      [](TPicture& g) { g.FlipHorizontal(TMMIPoint(50, 0)); },
                                      {{90, 0, 100, 10}, {59, 0, 80, 10}},
                                      {59, 0, 100, 10}},
                             TurnCase{"FlipVerticalAboutAnAxis",
                                      [](TPicture& g) { g.FlipVertical(TMMIPoint(0, 20)); },
                                      {{0, 30, 10, 40}, {20, 30, 41, 40}},
                                      {0, 30, 41, 40}},
                             // About its centre (20, 5) the group lands one unit to the left and
                             // is moved back onto its first corner.
                             TurnCase{"FlipHorizontalAboutTheCentre",
                                      [](TPicture& g) { g.FlipHorizontalAbout(nullptr); },
                                      {{31, 0, 41, 10}, {0, 0, 21, 10}},
                                      {0, 0, 41, 10}},
                             TurnCase{"FlipVerticalAboutTheCentre",
                                      [](TPicture& g) { g.FlipVerticalAbout(nullptr); },
                                      {{0, 0, 10, 10}, {20, 0, 41, 10}},
                                      {0, 0, 41, 10}},
                             // A clockwise quarter turn leaves the rectangle stale.
                             TurnCase{"Rotate90ClockwiseAboutTheCentre",
                                      [](TPicture& g) { g.Rotate90ClockwiseAbout(nullptr); },
                                      {{15, -15, 25, -5}, {15, 5, 25, 26}},
                                      {0, 0, 41, 10}},
                             // A counter-clockwise one recomputes it.
                             TurnCase{"Rotate90CounterClockwiseAboutTheCentre",
                                      [](TPicture& g) { g.Rotate90CounterClockwiseAbout(nullptr); },
                                      {{15, 15, 25, 25}, {15, -16, 25, 5}},
                                      {15, -16, 25, 25}},
                             TurnCase{"Rotate90ClockwiseAboutAPoint",
                                      [](TPicture& g) { g.Rotate90Clockwise(TMMIPoint(0, 0)); },
                                      {{-10, 0, 0, 10}, {-10, 20, 0, 41}},
                                      {0, 0, 41, 10}}),
                         [](const testing::TestParamInfo<TurnCase>& info) {
                             // The name becomes part of the test's name, for which googletest
                             // accepts only letters, digits and underscores, and each must be
                             // unique in the suite.
                             return info.param.Name;
                         });

TEST(GroupGeometry, RotateTurnsEveryMemberAboutTheGroupsCentre)
{
    auto group = GroupOf({{0, 0, 10, 10}, {20, 0, 41, 10}});
    // With a null origin the turn is about the group's centre, (20, 5) in whole numbers. It is
    // recorded in the members as an angle and an origin they all share, not one centre each, while
    // the group's own angle and rectangle stay as they were.
    group->Rotate(90, nullptr);
    for (int i = 0; i < group->GetCount(); ++i) {
        EXPECT_EQ(group->At(i)->GetAngle(), 90);
        EXPECT_EQ(group->At(i)->GetRotationOrigin().X, 20);
        EXPECT_EQ(group->At(i)->GetRotationOrigin().Y, 5);
    }
    EXPECT_EQ(group->GetAngle(), 0);
    EXPECT_EQ(CornersOf(*group), (Corners{0, 0, 41, 10}));

    const TMMIPoint origin(7, 8);
    // A further turn adds to the stored angle, 90 + 30 = 120, but replaces the stored origin: x
    // goes from 20 to 7.
    group->Rotate(30, &origin);
    EXPECT_EQ(group->At(1)->GetAngle(), 120);
    EXPECT_EQ(group->At(1)->GetRotationOrigin().X, 7);
}

// A member that logs the drawing commands that reach it.
class Recorder : public TRectangle {
  public:
    // The log is borrowed, so it has to outlive the recorder. The rectangle's size plays no part
    // in the command tests.
    explicit Recorder(std::vector<std::string>* log) : TRectangle(0, 0, 10, 10, 1), Log(log) {}

    // The overrides log without calling the base class, so a recorder's own pen and brush never
    // change. The colour commands log no value, so the log proves that the call arrived but not
    // which colour it carried. Commands that a group must not pass on under their own name are
    // logged too, so that a wrong forward shows up as an extra entry.
    void SetFillColor(const TLogColor*) override { Log->push_back("FillColor"); }
    void SetBrushColor(const TLogColor*) override { Log->push_back("BrushColor"); }
    void SetBrushBackColor(const TLogColor*) override { Log->push_back("BrushBackColor"); }
    void SetBrushStyle(int v) override { Log->push_back("BrushStyle " + std::to_string(v)); }
    void SetLineColor(const TLogColor*) override { Log->push_back("LineColor"); }
    void SetPenColor(const TLogColor*) override { Log->push_back("PenColor"); }
    void SetPenStyle(int v) override { Log->push_back("PenStyle " + std::to_string(v)); }
    void SetPenTransparency(int v) override
    {
        Log->push_back("PenTransparency " + std::to_string(v));
    }
    void SetPenWidth(int v) override { Log->push_back("PenWidth " + std::to_string(v)); }
    void SetTextColor(const TLogColor*) override { Log->push_back("TextColor"); }
    void SetTextPenColor(const TLogColor*) override { Log->push_back("TextPenColor"); }
    void SetTextBackColor(const TLogColor*) override { Log->push_back("TextBackColor"); }
    void SetTextFont(int kind, const char* face) override
    {
        Log->push_back("TextFont " + std::to_string(kind) + " " + face);
    }
    void SetTextTransparency(int v) override
    {
        Log->push_back("TextTransparency " + std::to_string(v));
    }
    void SetTextStyle(int v) override { Log->push_back("TextStyle " + std::to_string(v)); }
    // Logged under a different name from SetTextStyle, so a group that turned a toggle into a
    // plain style assignment would fail its case.
    void ToggleTextStyle(int v) override { Log->push_back("ToggleTextStyle " + std::to_string(v)); }
    void SetTextHeight(int v) override { Log->push_back("TextHeight " + std::to_string(v)); }
    void SetTextLogFont(int kind, const LOGFONTA* font) override
    {
        // Reads through the pointer during the call, so the caller's font structure must still be
        // alive here.
        Log->push_back("TextLogFont " + std::to_string(kind) + " " + font->lfFaceName);
    }

  private:
    std::vector<std::string>* Log;
};

// One command and the log entry it must leave. Every command receives a colour, and those that
// need none ignore it, so that a single signature serves the whole table.
struct CommandCase {
    std::string Name;
    std::function<void(TPicture&, const TLogColor*)> Command;
    // What each member, nested ones included, receives; empty: nothing.
    std::string Received;
};

class GroupCommand : public testing::TestWithParam<CommandCase> {};

// The outer group holds a member and a group holding another member: a
// command reaches both members once, or neither.
TEST_P(GroupCommand, ReachesEveryMemberNestedGroupsIncluded)
{
    const CommandCase& c = GetParam();
    // Both logs are declared before the outer group and are therefore destroyed after it, which
    // keeps the recorders' pointers valid for as long as the group exists.
    std::vector<std::string> outerLog;
    std::vector<std::string> innerLog;
    TPicture outer(1);
    outer.Add(new Recorder(&outerLog));
    auto* inner = new TPicture(1);
    inner->Add(new Recorder(&innerLog));
    outer.Add(inner);

    const TMMIColor red(255, 0, 0);
    c.Command(outer, &red);
    // Whole logs are compared, not searched, so a command that arrives twice or brings a second
    // command with it fails just as a missing one does.
    const std::vector<std::string> expected =
        c.Received.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.Received};
    EXPECT_EQ(outerLog, expected);
    EXPECT_EQ(innerLog, expected);
}

LOGFONTA Courier()
{
    // Zeroing the structure leaves every field but the face name at 0, so the result does not
    // depend on stack contents.
    LOGFONTA font = {};
    lstrcpyA(font.lfFaceName, "Courier");
    return font;
}

// Three commands are not passed on as they came: the fill and line colours stop at the group, and
// the text colour reaches the members as a text pen colour. The others arrive unchanged, arguments
// included.
INSTANTIATE_TEST_SUITE_P(
    Group, GroupCommand,
    testing::Values(
        CommandCase{"FillColor", [](TPicture& g, const TLogColor* c) { g.SetFillColor(c); }, ""},
        CommandCase{"LineColor", [](TPicture& g, const TLogColor* c) { g.SetLineColor(c); }, ""},
        CommandCase{"TextColor", [](TPicture& g, const TLogColor* c) { g.SetTextColor(c); },
                    "TextPenColor"},
        CommandCase{"BrushColor", [](TPicture& g, const TLogColor* c) { g.SetBrushColor(c); },
                    "BrushColor"},
        CommandCase{"BrushBackColor",
                    [](TPicture& g, const TLogColor* c) { g.SetBrushBackColor(c); },
                    "BrushBackColor"},
        CommandCase{"BrushStyle", [](TPicture& g, const TLogColor*) { g.SetBrushStyle(3); },
                    "BrushStyle 3"},
        CommandCase{"PenColor", [](TPicture& g, const TLogColor* c) { g.SetPenColor(c); },
                    "PenColor"},
        CommandCase{"PenStyle", [](TPicture& g, const TLogColor*) { g.SetPenStyle(2); },
                    "PenStyle 2"},
        CommandCase{"PenTransparency",
                    [](TPicture& g, const TLogColor*) { g.SetPenTransparency(1); },
                    "PenTransparency 1"},
        CommandCase{"PenWidth", [](TPicture& g, const TLogColor*) { g.SetPenWidth(5); },
                    "PenWidth 5"},
        CommandCase{"TextPenColor", [](TPicture& g, const TLogColor* c) { g.SetTextPenColor(c); },
                    "TextPenColor"},
        CommandCase{"TextBackColor", [](TPicture& g, const TLogColor* c) { g.SetTextBackColor(c); },
                    "TextBackColor"},
        CommandCase{"TextFont", [](TPicture& g, const TLogColor*) { g.SetTextFont(1, "Arial"); },
                    "TextFont 1 Arial"},
        CommandCase{"TextTransparency",
                    [](TPicture& g, const TLogColor*) { g.SetTextTransparency(1); },
                    "TextTransparency 1"},
        CommandCase{"TextStyle", [](TPicture& g, const TLogColor*) { g.SetTextStyle(2); },
                    "TextStyle 2"},
        CommandCase{"ToggleTextStyle", [](TPicture& g, const TLogColor*) { g.ToggleTextStyle(4); },
                    "ToggleTextStyle 4"},
        CommandCase{"TextHeight", [](TPicture& g, const TLogColor*) { g.SetTextHeight(12); },
                    "TextHeight 12"},
        CommandCase{"TextLogFont",
                    [](TPicture& g, const TLogColor*) {
                        // A named local keeps the structure alive until the command has passed
                        // through both levels of groups.
                        const LOGFONTA font = Courier();
                        g.SetTextLogFont(2, &font);
                    },
                    "TextLogFont 2 Courier"}),
    [](const testing::TestParamInfo<CommandCase>& info) { return info.param.Name; });

TEST(GroupCommands, BrushAndPenColoursAlsoGoToTheGroupsOwnTools)
{
    TPicture group(1);
    const TMMIColor red(255, 0, 0);
    const TMMIColor blue(0, 0, 255);
    // The group has no members here, so these checks see only its own brush and pen. It starts on
    // the shared defaults, and the first colour it is given must lead to a private copy, or every
    // other user of the default would change colour as well.
    group.SetBrushColor(&red);
    group.SetBrushBackColor(&blue);
    group.SetPenColor(&blue);
    EXPECT_TRUE(SameColorValue(group.GetBrush()->GetColor(), &red));
    EXPECT_TRUE(SameColorValue(group.GetBrush()->GetBackColor(), &blue));
    EXPECT_TRUE(SameColorValue(group.GetPen()->GetColor(), &blue));
    // The shared defaults were copied, never changed.
    EXPECT_NE(group.GetBrush(), gDefaultBrush);
    EXPECT_NE(group.GetPen(), gDefaultPen);
    EXPECT_FALSE(SameColorValue(gDefaultBrush->GetColor(), &red));

    // Styles and widths leave the group's tools alone.
    group.SetPenWidth(7);
    // A group hands styles and widths to its members only. The two checks below rely on the
    // default pen width not being 7 and the default brush style not being 3.
    group.SetBrushStyle(3);
    EXPECT_NE(group.GetPen()->GetWidth(), 7);
    EXPECT_NE(group.GetBrush()->GetStyle(), 3);
}

// While an editor previews a fill on a group and its members, the group
// keeps its own fill colour and every member's brush, at any depth, and
// gives each back: colour, style and background. The group's own colour
// does not spread to the members. A member that joined after the keeping
// is kept at the next one; one that left is forgotten.
TEST(GroupCommands, SavedFillsComeBackToTheGroupAndEveryMember)
{
    const testing_support::NestedGroup nested;
    TPicture& group = *nested.Group;
    TRectangle* deep = nested.Deep;
    TRectangle* top = nested.Top;
    const TMMIColor red(255, 0, 0);
    const TMMIColor blue(0, 0, 255);
    const TMMIColor yellow(255, 255, 0);
    // The qualified call bypasses the group's own SetBrushColor, which would also send yellow to
    // every member. Only the group's brush turns yellow here, so a yellow member after the restore
    // would mean that the group's colour had spread.
    group.TShape::SetBrushColor(&yellow);
    deep->SetBrushColor(&red);
    deep->SetBrushStyle(3);
    deep->SetBrushBackColor(&yellow);
    top->SetBrushColor(&blue);
    // Has to come after the fills are set and before any preview: what the graphics wear at this
    // moment is what the restore gives back.
    group.SaveFillColor();

    const TMMIColor green(0, 128, 0);
    TMMIBrush preview(&green);
    for (TGraphic* graphic : nested.Members())
        graphic->SetBrush(&preview);
    group.SetBrush(&preview);
    group.RestoreFillColor();
    EXPECT_TRUE(SameColorValue(group.GetBrush()->GetColor(), &yellow));
    EXPECT_TRUE(SameColorValue(deep->GetBrush()->GetColor(), &red));
    EXPECT_EQ(deep->GetBrush()->GetStyle(), 3);
    EXPECT_TRUE(SameColorValue(deep->GetBrush()->GetBackColor(), &yellow));
    EXPECT_TRUE(SameColorValue(top->GetBrush()->GetColor(), &blue));

    // Kept once: a second keeping leaves the first copies.
    top->SetBrush(&preview);
    deep->SetBrush(&preview);
    auto* late = new TRectangle(40, 0, 50, 10, 1);
    late->SetBrushColor(&red);
    group.Add(late);
    // Top and deep wear the green preview at this point, so saving them afresh would store green.
    // The checks below expect blue and red, the first copies. The late member has no copy yet and
    // is saved with the red it wears now.
    group.SaveFillColor();
    late->SetBrush(&preview);
    group.RestoreFillColor();
    EXPECT_TRUE(SameColorValue(deep->GetBrush()->GetColor(), &red));
    EXPECT_TRUE(SameColorValue(top->GetBrush()->GetColor(), &blue));
    EXPECT_TRUE(SameColorValue(late->GetBrush()->GetColor(), &red));

    // Removing takes the member out without deleting it, so the test must own it from here on.
    group.Remove(top);
    const std::unique_ptr<TGraphic> gone(top);
    // This save, made while top is out of the group, is the one that has to drop its copy. If the
    // copy stayed, the restore below would paint blue on a graphic the group no longer holds.
    group.SaveFillColor();
    top->SetBrush(&preview);
    group.RestoreFillColor();
    EXPECT_TRUE(SameColorValue(top->GetBrush()->GetColor(), &green)) << "the preview stays";
}

// AppliedBefore says whether the applied flag is up before the command, SameColour whether the
// command repeats the colour the group's tool already has. Only both together leave the group
// unchanged; an equal colour without the flag still counts as a change.
struct FlagCase {
    std::string Name;
    bool AppliedBefore;
    bool SameColour;
    bool Changed;
};

// The fill and line colour commands mark the group changed unless the same
// colour was applied already; either way the applied flag is up.
TEST(GroupCommands, FillAndLineColoursOnlyMarkTheGroup)
{
    const FlagCase cases[] = {
        {"first application", false, true, true},
        {"applied with the same colour", true, true, false},
        {"applied with another colour", true, false, true},
    };
    struct Command {
        std::uint32_t Flag;
        void (TPicture::*Set)(const TLogColor*);
        // Fetches the colour of the group's own brush or pen, both as input for the same-colour
        // cases and to check afterwards that the command did not write to the tool.
        TLogColor* (*Tool)(const TPicture&);
    };
    const Command commands[] = {
        {TPicture::FillColorAppliedFlag, &TPicture::SetFillColor,
         [](const TPicture& g) { return g.GetBrush()->GetColor(); }},
        {TPicture::LineColorAppliedFlag, &TPicture::SetLineColor,
         [](const TPicture& g) { return g.GetPen()->GetColor(); }},
    };
    const TMMIColor other(1, 2, 3);
    for (const Command& command : commands)
        for (const FlagCase& c : cases) {
            TPicture group(1);
            // Cleared after construction so that the changed flag read below can only come from
            // the command.
            group.ClearFlags(TGraphic::ChangedFlag);
            if (c.AppliedBefore)
                group.SetFlags(command.Flag);
            const TLogColor* colour = c.SameColour ? command.Tool(group) : &other;
            (group.*command.Set)(colour);
            EXPECT_EQ((group.GetFlags() & TGraphic::ChangedFlag) != 0, c.Changed) << c.Name;
            EXPECT_NE(group.GetFlags() & command.Flag, 0u) << c.Name;
            // The command must not store the colour in the group's tool, even when it marks the
            // group as changed.
            EXPECT_FALSE(SameColorValue(command.Tool(group), &other)) << c.Name;
        }
}

TEST(GroupCommands, TextColourBecomesTheGroupsAndReachesTheLabels)
{
    TPicture group(1);
    auto* label = new TMMILabel(0, 0, L"abc", 1);
    group.Add(label);
    group.ClearFlags(TGraphic::ChangedFlag);
    const TMMIColor green(0, 255, 0);

    // Unlike the fill and line colours, the text colour is stored in the group, in a text pen of
    // its own, and is passed on to the members as well.
    group.SetTextColor(&green);
    EXPECT_NE(group.GetTextPen(), gDefaultTextPen);
    EXPECT_TRUE(SameColorValue(group.GetTextPen()->GetColor(), &green));
    EXPECT_TRUE(SameColorValue(label->GetTextPen()->GetColor(), &green));
    EXPECT_NE(group.GetFlags() & TPicture::TextColorAppliedFlag, 0u);
    EXPECT_NE(group.GetFlags() & TGraphic::ChangedFlag, 0u);

    // The same colour again changes nothing: not even a member's own.
    const TMMIColor blue(0, 0, 255);
    // Set on the label directly, so the group still counts green as its colour. The repeated green
    // must stop at the group; if it were forwarded again, the label would lose its blue.
    label->SetTextPenColor(&blue);
    group.ClearFlags(TGraphic::ChangedFlag);
    group.SetTextColor(&green);
    EXPECT_TRUE(SameColorValue(label->GetTextPen()->GetColor(), &blue));
    EXPECT_EQ(group.GetFlags() & TGraphic::ChangedFlag, 0u);
}

// A member that cannot turn.
class Fixed : public TRectangle {
  public:
    Fixed() : TRectangle(0, 0, 5, 5, 1) {}
    // One member that answers 0 is enough to withdraw the rotation kind from the whole group, even
    // beside a rectangle that can turn.
    int CanRotate() const override { return 0; }
};

TEST(GroupAttributeKinds, DependOnTheMembers)
{
    struct Case {
        std::string Name;
        // A factory and not an object, because each case adds a newly created member to its own
        // group.
        std::function<TGraphic*()> Member;
        std::vector<int> Missing;
    };
    const Case cases[] = {
        {"plain members", [] { return new TRectangle(0, 0, 5, 5, 1); }, {9, 10, TextInKind}},
        {"a member with text",
         [] { return new TMMILabel(0, 0, L"x", 1); },
         {HorizontalSizeKind, VerticalSizeKind, 9, 10, TextInKind}},
        {"a member that cannot turn", [] { return new Fixed; }, {RotateKind, 9, 10, TextInKind}},
    };
    for (const Case& c : cases) {
        TPicture group(1);
        // Every case shares this plain rectangle, so a difference between the cases comes from the
        // second member alone.
        group.Add(new TRectangle(10, 10, 20, 20, 1));
        group.Add(c.Member());
        TIndexBitSet kinds(EngineAttrKindCount);
        group.GetEngineAttributeKinds(kinds);
        // Collected in ascending order and compared as a sequence, so the Missing lists above must
        // be in ascending order too.
        std::vector<int> missing;
        for (int kind = 0; kind < EngineAttrKindCount; ++kind)
            if (!kinds.IsSet(kind))
                missing.push_back(kind);
        EXPECT_EQ(missing, c.Missing) << c.Name;
    }

    // The group is empty here: the operator kinds are expected without any member, and all of them
    // below the limit are offered except 6.
    TPicture group(1);
    TIndexBitSet kinds(OperatorAttrKindLimit);
    group.GetOperatorAttributeKinds(kinds);
    for (int kind = 0; kind < OperatorAttrKindLimit; ++kind)
        EXPECT_EQ(kinds.IsSet(kind), kind != 6) << kind;
}

} // namespace
