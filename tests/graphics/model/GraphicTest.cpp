// The graphic object: construction, ids, copying, destruction and the base
// colour, pen and brush commands, which never change a shared default tool.

#include "GraphicProbes.h"

#include "dynattr/DynObjInterface.h"
#include "dynattr/DynamicAttr.h"
#include "graphics/color/MMIColor.h"
#include "graphics/model/TextPen.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using graphic_test::CountingBrush;
using graphic_test::CountingPen;
using graphic_test::CountingSharedTools;
using graphic_test::ProbeGraphic;

namespace {

TEST(Graphic, NewGraphicDefaults)
{
    // The graphic is const, so these checks go through const members and can't themselves create a
    // tool or an interface.
    const ProbeGraphic g(1, 2, 3, 4);
    EXPECT_EQ(g.GetPen(), gDefaultPen);
    EXPECT_EQ(g.GetBrush(), gDefaultBrush);
    EXPECT_EQ(g.GetTextPen(), gDefaultTextPen);
    EXPECT_FALSE(g.OwnsPen() || g.OwnsBrush() || g.OwnsTextPen());
    EXPECT_EQ(g.GetFlags(), 0x7001u);
    EXPECT_EQ(g.GetOpacity(), 255);
    EXPECT_EQ(g.GetDrawEnabled(), 1);
    EXPECT_EQ(g.IsLocked(), 0);
    EXPECT_EQ(g.CanRotate(), 1);
    EXPECT_EQ(g.IsMarked(), 0);
    EXPECT_EQ(g.GetHintText(), nullptr);
    EXPECT_EQ(g.GetInterface(), nullptr);
    EXPECT_EQ(g.GetOptionWord1(), 0);
    EXPECT_EQ(g.GetOptionWord2(), 0);
    EXPECT_EQ(g.GetAttributeKindMask(), 0u);
    EXPECT_EQ(g.GetSubstituteLineColor(), nullptr);
    EXPECT_EQ(g.FirstCorner().X, 1);
}

TEST(Graphic, TypeAndAnswersOfThePlainGraphic)
{
    const TGraphic g(0, 0, 10, 10);
    EXPECT_EQ(g.GetTypeId(), 10010);
    EXPECT_STREQ(g.GetClassName(), "TGraphic");
    EXPECT_STREQ(g.GetTypeLabel(), "UNDEFINED");
    EXPECT_EQ(g.AcceptsDynamicAttributes(), 1);
    EXPECT_EQ(g.IsPrimaryGraphic(), 1);
    EXPECT_EQ(g.HasText(), 0);
    EXPECT_EQ(g.GetTextLength(), 0);
    // The answer depends on the type id given to the constructor: the same probe class says 1 for
    // a label and 0 for a plain graphic.
    EXPECT_EQ(ProbeGraphic(0, 0, 1, 1, TypeId::TMMILabel).HasText(), 1);

    // Both buffers start with text in them, so an empty result shows that the call wrote a
    // terminator and didn't just leave the buffer alone.
    char text[4] = "abc";
    g.GetText(text, sizeof text);
    EXPECT_STREQ(text, "");
    wchar_t wide[4] = L"abc";
    g.GetTextW(wide, 4);
    EXPECT_STREQ(wide, L"");
    // This passes by returning: a null buffer must not be written to, whatever size is given with
    // it.
    g.GetText(nullptr, 4);
}

TEST(Graphic, ObjectIdsCountUp)
{
    const TGraphic first(0, 0, 1, 1);
    const TGraphic second(0, 0, 1, 1);
    EXPECT_NE(first.GetObjectId(), 0u);
    EXPECT_EQ(second.GetObjectId(), first.GetObjectId() + 1);
    // TakeNextObjectId draws from the counter the constructors use, and each call uses a number
    // up. The sums of one hold only because no other graphic is built in between.
    EXPECT_EQ(TGraphic::TakeNextObjectId(), second.GetObjectId() + 1);
}

// Each call returns the whole mask so far. Kind 3 sets bit 3, which is 0x8; 33 modulo 32 is 1,
// which adds 0x2 and gives 0xA; -1 wraps to bit 31 and adds 0x80000000.
TEST(Graphic, AttributeKindMaskTakesKindsModulo32)
{
    TGraphic g(0, 0, 1, 1);
    EXPECT_EQ(g.AddAttributeKind(3), 0x8u);
    EXPECT_EQ(g.AddAttributeKind(33), 0xAu);
    EXPECT_EQ(g.AddAttributeKind(-1), 0x8000000Au);
    EXPECT_EQ(g.GetAttributeKindMask(), 0x8000000Au);
}

TEST(Graphic, SmallSetters)
{
    TGraphic g(0, 0, 1, 1);
    g.SetMarked(true);
    EXPECT_EQ(g.IsMarked(), 1);
    g.SetMarked(false);
    EXPECT_EQ(g.IsMarked(), 0);
    g.SetLocked(1);
    // A new graphic can rotate; the lock alone takes that away.
    EXPECT_EQ(g.CanRotate(), 0);

    g.SetHintText("Open the valve");
    EXPECT_STREQ(g.GetHintText(), "Open the valve");
    // A hint is not limited to the 16 bytes a short text takes, so the longer text must come back
    // whole.
    g.SetHintText(TVantikString("A longer hint than sixteen characters"));
    EXPECT_STREQ(g.GetHintText(), "A longer hint than sixteen characters");
    // Setting null stores an empty hint. This differs from a new graphic, whose hint is null until
    // something sets it.
    g.SetHintText(nullptr);
    EXPECT_STREQ(g.GetHintText(), "");

    ProbeGraphic p(0, 0, 1, 1);
    p.DisableDraw();
    p.EnableDraw();
    EXPECT_EQ(p.GetDrawEnabled(), 1);
}

//
// Copying
//

// A graphic with everything Assign copies set to something other than a new
// graphic's.
std::unique_ptr<ProbeGraphic> Decorated()
{
    auto g = std::make_unique<ProbeGraphic>(10, 20, 30, 40);
    // The frame is one unit off the corners, so a copy that took the frame from the corners would
    // fail the checks for 11 and 41 in ExpectCopied.
    g->SetFrame(11, 21, 31, 41);
    g->SetAngle(30);
    g->SetObjectId(4711);
    g->SetOptionWords(5, 6);
    g->SetLocked(1);
    // These colours are gone when the function returns, while the tests read the values later. The
    // graphic must therefore hold copies and not these addresses.
    const TMMIColor red(scRed);
    const TMMIColor green(scGreen);
    const TMMIColor blue(scBlue);
    g->SetExtraColor(&red);
    g->SetSubstituteColors(&red, &green, &blue);
    g->SetHintText("hint");
    g->DisableDraw();
    g->SetOpacity(128);
    g->UpdateRotation();
    // One flag is set and another cleared, so the copy has to take over the flag word as it is;
    // starting from a new graphic's flags would not do.
    g->SetFlags(TGraphic::ChangedFlag);
    g->ClearFlags(TGraphic::OptionFlag1);
    auto* attr = new TDynamicAttr;
    attr->SetKind(1);
    g->GetOrCreateInterface().SetEngineAttr(attr);
    return g;
}

// The fixed numbers here are those of Decorated, so only a graphic from there can serve as the
// source. Hint, line colour, interface and attribute must be equal in content but differ in
// address, since sharing one would tie the copy's life to the source.
void ExpectCopied(const TGraphic& copy, const ProbeGraphic& source)
{
    EXPECT_EQ(copy.FirstCorner().X, source.FirstCorner().X);
    EXPECT_EQ(copy.SecondCorner().Y, source.SecondCorner().Y);
    EXPECT_EQ(copy.FirstFrameCorner().X, 11);
    EXPECT_EQ(copy.SecondFrameCorner().Y, 41);
    EXPECT_EQ(copy.GetAngle(), 30);
    EXPECT_EQ(copy.GetWorldTransform().eM12, source.GetWorldTransform().eM12);
    EXPECT_EQ(copy.GetWorldTransform().eDx, source.GetWorldTransform().eDx);
    EXPECT_EQ(copy.GetObjectId(), 4711u);
    EXPECT_EQ(copy.GetOptionWord1(), 5);
    EXPECT_EQ(copy.GetOptionWord2(), 6);
    EXPECT_EQ(copy.IsLocked(), 1);
    EXPECT_EQ(copy.GetFlags(), source.GetFlags());
    EXPECT_STREQ(copy.GetHintText(), "hint");
    EXPECT_NE(copy.GetHintText(), source.GetHintText());
    EXPECT_EQ(copy.GetOpacity(), 128);
    EXPECT_EQ(ColorValue(copy.GetSubstituteTextColor()), RGB(255, 0, 0));
    EXPECT_EQ(ColorValue(copy.GetSubstituteLineColor()), RGB(0, 255, 0));
    EXPECT_EQ(ColorValue(copy.GetSubstituteFillColor()), RGB(0, 0, 255));
    EXPECT_NE(copy.GetSubstituteLineColor(), source.GetSubstituteLineColor());
    // A failed ASSERT leaves only this helper, so the calling test goes on after it.
    ASSERT_NE(copy.GetInterface(), nullptr);
    EXPECT_NE(copy.GetInterface(), source.GetInterface());
    EXPECT_NE(copy.GetInterface()->GetEngineAttr(1), nullptr);
    EXPECT_NE(copy.GetInterface()->GetEngineAttr(1), source.GetInterface()->GetEngineAttr(1));
}

TEST(GraphicCopy, CloneOwnsItsCopiesAndOutlivesTheSource)
{
    auto source = Decorated();
    const std::unique_ptr<TGraphic> clone(source->Clone());
    // The source is a ProbeGraphic, but the clone has the type id of a plain TGraphic. That is why
    // its pen setter is the empty one.
    EXPECT_EQ(clone->GetTypeId(), TypeId::TGraphic);
    ExpectCopied(*clone, *source);
    // A plain graphic's pen setter is empty: the clone keeps the shared tools.
    EXPECT_EQ(clone->GetPen(), gDefaultPen);
    // With the source gone, a hint or colour that the clone merely pointed to would now be
    // dangling.
    source.reset();
    EXPECT_STREQ(clone->GetHintText(), "hint");
    EXPECT_EQ(ColorValue(clone->GetSubstituteFillColor()), RGB(0, 0, 255));
}

TEST(GraphicCopy, AssignCopiesTheDesignedStateOnly)
{
    const auto source = Decorated();
    // The mark, the rotation origin and the mask of attribute kinds are set only to show that
    // Assign leaves them behind.
    source->SetMarked(true);
    source->SetRotationOrigin(7, 8);
    source->AddAttributeKind(2);

    ProbeGraphic target(0, 0, 0, 0);
    target.Assign(source.get());
    ExpectCopied(target, *source);
    EXPECT_EQ(target.GetDrawEnabled(), 0);
    EXPECT_EQ(ColorValue(target.GetExtraColor()), RGB(255, 0, 0));
    EXPECT_NE(target.GetExtraColor(), source->GetExtraColor());
    EXPECT_EQ(target.IsMarked(), 0);
    EXPECT_EQ(target.GetRotationOrigin().X, 0);
    EXPECT_EQ(target.GetAttributeKindMask(), 0u);
}

// Here the target already has colours. In the other copy tests it starts without them, so between
// them the tests cover both setting a value in an existing colour and creating a new one.
TEST(GraphicCopy, ColoursTheTargetHasTakeTheSourcesValues)
{
    const auto source = Decorated();
    ProbeGraphic target(0, 0, 0, 0);
    const TMMIColor white(scWhite);
    target.SetExtraColor(&white);
    target.SetSubstituteColors(&white, &white, &white);
    target.Assign(source.get());
    EXPECT_EQ(ColorValue(target.GetExtraColor()), RGB(255, 0, 0));
    EXPECT_EQ(ColorValue(target.GetSubstituteTextColor()), RGB(255, 0, 0));
    EXPECT_EQ(ColorValue(target.GetSubstituteLineColor()), RGB(0, 255, 0));
    EXPECT_EQ(ColorValue(target.GetSubstituteFillColor()), RGB(0, 0, 255));
}

TEST(GraphicCopy, AssignFromAGraphicWithoutColoursOrHintDropsOurs)
{
    const auto source = Decorated();
    ProbeGraphic target(0, 0, 0, 0);
    // The first Assign gives the target colours, a hint and an interface, so the second has
    // something to drop. It must clear what the source lacks, not just skip it.
    target.Assign(source.get());
    const ProbeGraphic plain(1, 1, 2, 2);
    target.Assign(&plain);
    EXPECT_EQ(target.GetSubstituteTextColor(), nullptr);
    EXPECT_EQ(target.GetSubstituteLineColor(), nullptr);
    EXPECT_EQ(target.GetSubstituteFillColor(), nullptr);
    EXPECT_EQ(target.GetExtraColor(), nullptr);
    EXPECT_EQ(target.GetHintText(), nullptr);
    EXPECT_EQ(target.GetInterface(), nullptr);
    // Assign copies the id as well, so afterwards two graphics have the same one. Code that needs
    // unique ids has to give the copy a new one.
    EXPECT_EQ(target.GetObjectId(), plain.GetObjectId());
}

TEST(GraphicCopy, AssignFromNullOrItselfChangesNothing)
{
    const auto g = Decorated();
    g->Assign(nullptr);
    // If Assign freed the target's hint or interface before copying from the source, it would lose
    // them here, where both are the same object.
    g->Assign(g.get());
    EXPECT_STREQ(g->GetHintText(), "hint");
    EXPECT_EQ(g->GetObjectId(), 4711u);
    EXPECT_NE(g->GetInterface(), nullptr);
}

//
// Tools: the shared defaults are never changed and never deleted.
//

class GraphicTools : public testing::Test {
  protected:
    // The fixture holds the shared tools for the length of a test, so graphics local to a test
    // body are destroyed first. The counts start at one live pen and one live brush.
    CountingSharedTools Tools;
};

TEST_F(GraphicTools, DeletingAGraphicLeavesTheSharedDefaultsAlive)
{
    delete new TGraphic(0, 0, 1, 1);
    EXPECT_EQ(CountingPen::Live, 1);
    EXPECT_EQ(CountingBrush::Live, 1);
}

TEST_F(GraphicTools, PenAndBrushCommandsChangeACopyOfTheSharedDefault)
{
    const TMMIColor red(scRed);
    const struct {
        const char* what;
        std::function<void(TGraphic&)> command;
        std::function<bool(const TGraphic&)> changed;
        // Tells which tool the command must have copied; the other one has to stay shared.
        bool pen;
    } cases[] = {
        {"pen colour", [&](TGraphic& g) { g.SetPenColor(&red); },
         [](const TGraphic& g) { return ColorValue(g.GetPen()->GetColor()) == RGB(255, 0, 0); },
         true},
        {"pen style", [](TGraphic& g) { g.SetPenStyle(psDot); },
         [](const TGraphic& g) { return g.GetPen()->GetStyle() == psDot; }, true},
        {"pen transparency", [](TGraphic& g) { g.SetPenTransparency(ToolOpaque); },
         [](const TGraphic& g) { return g.GetPen()->GetTransparency() == ToolOpaque; }, true},
        {"pen width", [](TGraphic& g) { g.SetPenWidth(7); },
         [](const TGraphic& g) { return g.GetPen()->GetWidth() == 7; }, true},
        {"line colour", [&](TGraphic& g) { g.SetLineColor(&red); },
         [](const TGraphic& g) { return ColorValue(g.GetPen()->GetColor()) == RGB(255, 0, 0); },
         true},
        {"brush colour", [&](TGraphic& g) { g.SetBrushColor(&red); },
         [](const TGraphic& g) { return ColorValue(g.GetBrush()->GetColor()) == RGB(255, 0, 0); },
         false},
        {"brush background", [&](TGraphic& g) { g.SetBrushBackColor(&red); },
         [](const TGraphic& g) {
             return ColorValue(g.GetBrush()->GetBackColor()) == RGB(255, 0, 0);
         },
         false},
        {"brush style", [](TGraphic& g) { g.SetBrushStyle(bsInvisible); },
         [](const TGraphic& g) { return g.GetBrush()->GetStyle() == bsInvisible; }, false},
        {"fill colour", [&](TGraphic& g) { g.SetFillColor(&red); },
         [](const TGraphic& g) { return ColorValue(g.GetBrush()->GetColor()) == RGB(255, 0, 0); },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        {
            // The inner block destroys both graphics before the counts are checked again. Without
            // it their own tools would still be alive in those last two checks.
            ProbeGraphic g(0, 0, 1, 1);
            c.command(g);
            EXPECT_TRUE(c.changed(g));
            EXPECT_EQ(g.OwnsPen(), c.pen);
            EXPECT_EQ(g.OwnsBrush(), !c.pen);
            // A new graphic uses the shared defaults, so it shows whether the command wrote
            // through to them. For this to work, each case must set a value that the default
            // doesn't have.
            const ProbeGraphic fresh(0, 0, 1, 1);
            EXPECT_FALSE(c.changed(fresh)) << "the shared default changed";
            // Three tools are alive: the shared pen, the shared brush and the one copy that the
            // command made. The fresh graphic adds none.
            EXPECT_EQ(CountingPen::Live + CountingBrush::Live, 3);
        }
        EXPECT_EQ(CountingPen::Live, 1) << "the graphic's own pen was not deleted";
        EXPECT_EQ(CountingBrush::Live, 1) << "the graphic's own brush was not deleted";
    }
}

TEST_F(GraphicTools, AGraphicCopiesTheSharedToolOnceAndThenChangesItsOwn)
{
    ProbeGraphic g(0, 0, 1, 1);
    g.SetPenWidth(3);
    // The pointer is taken after the first command, when the copy exists. The second command must
    // keep that object, or the width of 3 set earlier would be lost with it.
    TMMIPen* own = g.GetPen();
    g.SetPenStyle(psDashed);
    EXPECT_EQ(g.GetPen(), own);
    EXPECT_EQ(own->GetWidth(), 3);
    EXPECT_EQ(CountingPen::Live, 2);
}

TEST_F(GraphicTools, AnOwnPenIsChangedInPlaceAndDeletedWithTheGraphic)
{
    // The graphic is built with new so that the test can end its life before the count is checked.
    // The pen handed to TakePen is deleted along with it, so the test must not delete it itself.
    auto* g = new ProbeGraphic(0, 0, 1, 1);
    auto* own = new CountingPen;
    g->TakePen(own);
    g->SetPenWidth(9);
    EXPECT_EQ(g->GetPen(), own);
    EXPECT_EQ(own->GetWidth(), 9);
    delete g;
    EXPECT_EQ(CountingPen::Live, 1);
}

TEST_F(GraphicTools, EqualColoursLeaveTheChangedFlagAndTheSharedTools)
{
    ProbeGraphic g(0, 0, 1, 1);
    const TMMIColor white(scWhite);
    const TMMIColor black(scBlack);
    // White and black are the values the default brush and pen already have, so the commands
    // return without copying a tool or setting the flag. A null colour changes nothing either.
    g.SetFillColor(&white);
    g.SetLineColor(&black);
    g.SetFillColor(nullptr);
    g.SetLineColor(nullptr);
    EXPECT_EQ(g.TestFlags(TGraphic::ChangedFlag), 0);
    EXPECT_FALSE(g.OwnsPen());
    EXPECT_FALSE(g.OwnsBrush());

    const TMMIColor red(scRed);
    g.SetFillColor(&red);
    EXPECT_EQ(g.TestFlags(TGraphic::ChangedFlag), 1);
    // The flag is cleared so that the line colour has to set it by itself; it would otherwise
    // still be set from the fill colour.
    g.ClearFlags(TGraphic::ChangedFlag);
    g.SetLineColor(&red);
    EXPECT_EQ(g.TestFlags(TGraphic::ChangedFlag), 1);
}

// The text commands, and the tool setters of a graphic without tools of its
// own, do nothing.
TEST_F(GraphicTools, TextCommandsAndToolSettersOfThePlainGraphicAreEmpty)
{
    ProbeGraphic g(0, 0, 1, 1);
    const TMMIColor red(scRed);
    g.SetTextColor(&red);
    g.SetTextPenColor(&red);
    g.SetTextBackColor(&red);
    g.SetTextFont(11, "Arial");
    g.SetTextTransparency(2);
    g.SetTextStyle(tsBold);
    g.ToggleTextStyle(tsItalic);
    g.SetTextHeight(30);
    LOGFONTA font = {};
    g.SetTextLogFont(11, &font);
    // This pen is on the stack, so it would be a serious error for the graphic to keep it and
    // delete it later. The empty setter leaves both the graphic and the pen as they were.
    CountingPen pen;
    g.SetPen(&pen);
    g.SetBrush(nullptr);
    g.SetTextPen(nullptr);
    EXPECT_EQ(g.GetPen(), gDefaultPen);
    EXPECT_EQ(g.GetTextPen(), gDefaultTextPen);
    // The default text pen is checked directly, because a text command that wrote through the
    // shared pointer would change it for each graphic that uses it.
    EXPECT_EQ(gDefaultTextPen->GetStyle(), tsNormal);
    EXPECT_EQ(ColorValue(gDefaultTextPen->GetColor()), RGB(0, 0, 0));
    EXPECT_EQ(g.TestFlags(TGraphic::ChangedFlag), 0);
}

} // namespace
