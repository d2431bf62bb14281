// The label as an object: construction, texts, text pen commands, resizing,
// line positions and splitting into lines. Measuring and drawing are in
// LabelMeasureTest.cpp and LabelDrawTest.cpp.

#include "foundation/text/IndexBitSet.h"
#include "graphics/label/MMILabel.h"
#include "graphics/model/MMIBrush.h"
#include "graphics/color/MMIColor.h"
#include "graphics/model/MMIPen.h"
#include "graphics/model/TextPen.h"
#include "resources/TypeIds.h"
#include "shapes/Picture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// A label of its own text pen with the text height, measured to a box of
// the size at (x, y).
std::unique_ptr<TMMILabel> MeasuredLabel(int x, int y, int width, int height, int textHeight,
                                         const wchar_t* text = L"abc")
{
    // The last constructor argument 0 gives the label a text pen of its own, so the height set
    // next stays off the shared default pen. The height goes in before the extent: a pen changed
    // after the extent makes NeedsMeasure answer 1, and the tests need a label that counts as
    // measured.
    auto label = std::make_unique<TMMILabel>(x, y, text, 0);
    label->SetTextHeight(textHeight);
    // The extent is a width and a height, not a corner: 40 by 14 on a label at (10, 20) ends at
    // (50, 34).
    const TMMIPoint size(width, height);
    label->SetExtent(&size);
    return label;
}

// A label can be passed here as the rectangle itself, so the tests compare its box without asking
// for a separate object.
void ExpectCorners(const TMathRect& r, int x1, int y1, int x2, int y2)
{
    EXPECT_EQ(r.FirstCorner().X, x1);
    EXPECT_EQ(r.FirstCorner().Y, y1);
    EXPECT_EQ(r.SecondCorner().X, x2);
    EXPECT_EQ(r.SecondCorner().Y, y2);
}

bool IsCollapsed(const TMMILabel& label)
{
    return label.FirstCorner().IsEqual(label.SecondCorner());
}

TEST(Label, NewLabelIsCollapsedAtItsStart)
{
    // With 0 as the last argument the label starts on its own pen; with 1, as in the next test, it
    // starts on gDefaultTextPen.
    const TMMILabel label(10, 20, L"abc", 0);
    ExpectCorners(label, 10, 20, 10, 20);
    EXPECT_STREQ(label.GetWideText(), L"abc");
    EXPECT_EQ(label.GetNarrowText(), nullptr);
    EXPECT_EQ(label.GetSavedText(), nullptr);
    EXPECT_TRUE(label.GetReadClearText().IsBlank());
    // An assertion rather than an expectation, since a null pen would make the checks after it
    // pointless.
    ASSERT_NE(label.GetTextPen(), nullptr);
    EXPECT_NE(label.GetTextPen(), gDefaultTextPen);
    ASSERT_NE(label.GetSubstituteTextColor(), nullptr);
    EXPECT_EQ(label.GetSubstituteTextColor()->GetValue(), RGB(0, 0, 0));
    EXPECT_EQ(label.NeedsMeasure(), 1);
    // Id and names are literals here, so a change to the constants behind them shows up as a
    // failure.
    EXPECT_EQ(label.GetTypeId(), 10009);
    EXPECT_STREQ(label.GetClassName(), "TLabel");
    EXPECT_STREQ(label.GetTypeLabel(), "Text");
    EXPECT_EQ(label.HasText(), 1);
}

TEST(Label, EmptyTextIsNoTextAndSharedToolsKeepTheDefault)
{
    // The cast gives both list elements the same type. A bare nullptr beside a wide literal would
    // leave the loop without a common element type, and it would not compile.
    for (const wchar_t* text : {static_cast<const wchar_t*>(nullptr), L""}) {
        const TMMILabel label(0, 0, text, 1);
        EXPECT_EQ(label.GetWideText(), nullptr);
        EXPECT_EQ(label.GetTextLength(), 0);
        EXPECT_EQ(label.GetTextPen(), gDefaultTextPen);
    }
}

TEST(Label, TextSettersCollapseTheLabel)
{
    // The replacement looks for "b", which the helper's default text "abc" contains. With a text
    // that lacks it, the call would answer false and leave the box alone.
    const std::function<void(TMMILabel&)> setters[] = {
        [](TMMILabel& l) { l.SetLabelText("new"); },
        [](TMMILabel& l) { l.SetLabelTextW(L"new"); },
        [](TMMILabel& l) { EXPECT_TRUE(l.ReplaceLabelText(L"b", L"new")); },
        [](TMMILabel& l) { l.SetTextPen(nullptr); },
    };
    for (const auto& set : setters) {
        // Each setter gets a fresh label, because after the first one the box would already be
        // collapsed and the next could not show its own effect.
        const auto label = MeasuredLabel(10, 20, 40, 14, 12);
        ASSERT_FALSE(IsCollapsed(*label));
        set(*label);
        // Collapsing moves the second corner onto the first, so the label keeps its position (10,
        // 20) and loses only its size.
        ExpectCorners(*label, 10, 20, 10, 20);
        EXPECT_EQ(label->NeedsMeasure(), 1);
    }
}

TEST(Label, NarrowTextIsConvertedAndKeptBesideTheWide)
{
    TMMILabel label(0, 0, nullptr, 0);
    // The bytes FC and DF become U+00FC and U+00DF, as in code page 1252, where these two
    // characters have the same number as in Unicode.
    label.SetLabelText("Gr\xFC\xDF");
    EXPECT_STREQ(label.GetNarrowText(), "Gr\xFC\xDF");
    EXPECT_STREQ(label.GetWideText(), L"Gr\u00FC\u00DF");

    // The wide setter leaves the narrow text as it was.
    label.SetLabelTextW(L"other");
    EXPECT_STREQ(label.GetNarrowText(), "Gr\xFC\xDF");
    EXPECT_STREQ(label.GetWideText(), L"other");

    // A null given to the narrow setter clears both texts. The wide setter, as seen above, never
    // touched the narrow one.
    label.SetLabelText(nullptr);
    EXPECT_EQ(label.GetNarrowText(), nullptr);
    EXPECT_EQ(label.GetWideText(), nullptr);
}

TEST(Label, ReplaceChangesTheFirstOccurrenceOnly)
{
    // The label is measured first so that a failed replacement can be seen to leave the box
    // standing as well as the text.
    auto label = MeasuredLabel(0, 0, 40, 14, 12, L"abcb");
    EXPECT_FALSE(label->ReplaceLabelText(L"x", L"y"));
    EXPECT_STREQ(label->GetWideText(), L"abcb");
    EXPECT_FALSE(IsCollapsed(*label));

    // In "abcb" the b at index 1 becomes "XY" and the one at the end stays, which gives "aXYcb".
    EXPECT_TRUE(label->ReplaceLabelText(L"b", L"XY"));
    EXPECT_STREQ(label->GetWideText(), L"aXYcb");

    TMMILabel empty(0, 0, nullptr, 0);
    EXPECT_FALSE(empty.ReplaceLabelText(L"b", L"XY"));
    EXPECT_EQ(empty.GetWideText(), nullptr);
}

TEST(Label, GetTextNeedsRoomForTwoMore)
{
    struct Case {
        const wchar_t* Text;
        unsigned short Size;
        const char* Expected;
    };
    // The text is copied if its length plus 2 fits the size: "abc" needs 5, "abcd" needs 6.
    // Otherwise the caller gets an empty string, not a shortened text.
    const Case cases[] = {
        {L"abc", 5, "abc"},
        {L"abcd", 5, ""},
        {L"abc", 4, ""},
        {nullptr, 5, ""},
        {L"\u00E9t\u00E9", 6, "\xE9t\xE9"},
        {L"", 2, ""},
    };
    for (const Case& c : cases) {
        const TMMILabel label(0, 0, c.Text, 1);
        char out[16];
        // The buffer is filled with x so that the terminating nul has to come from GetText; a
        // zeroed buffer would hide a missing one.
        std::memset(out, 'x', sizeof out);
        label.GetText(out, c.Size);
        EXPECT_STREQ(out, c.Expected) << c.Size;
    }
}

// GetTextW writes one element more than the size it is given, so the caller's buffer must hold
// size + 1. Unlike GetText, it cuts a text that is too long.
TEST(Label, GetTextWPadsWithNulsUpToSize)
{
    const TMMILabel label(0, 0, L"abc", 1);
    wchar_t out[8];
    std::wmemset(out, L'x', 8);
    label.GetTextW(out, 5);
    // Size 5 writes six elements: three letters and three nuls, with index 6 untouched. The
    // strings are built with explicit lengths because a comparison of C strings would stop at the
    // first nul and miss the padding.
    EXPECT_EQ(std::wstring(out, 6), std::wstring(L"abc\0\0\0", 6));
    EXPECT_EQ(out[6], L'x');

    std::wmemset(out, L'x', 8);
    label.GetTextW(out, 2);
    // Size 2 cuts "abc" to "ab" and puts the nul at index 2, so the result is terminated even when
    // the text is longer.
    EXPECT_EQ(std::wstring(out, 3), std::wstring(L"ab\0", 3));
    EXPECT_EQ(out[3], L'x');

    const TMMILabel none(0, 0, nullptr, 1);
    std::wmemset(out, L'x', 8);
    none.GetTextW(out, 3);
    // Without a text the output is all nuls, again size + 1 of them: four for size 3.
    EXPECT_EQ(std::wstring(out, 4), std::wstring(4, L'\0'));
    EXPECT_EQ(none.GetTextLength(), 0);
    EXPECT_EQ(label.GetTextLength(), 3);
}

TEST(Label, TextStyleCommands)
{
    struct Case {
        int Style;
        std::function<void(TMMILabel&)> Command;
        int Expected;
    };
    // SetTextStyle does not simply store its argument. A bit already set is taken out (2 on 3
    // leaves 1), a missing one is added (8 on 1 gives 9), and 0 clears the whole style.
    // ToggleTextStyle twice with the same bit returns to the start.
    const Case cases[] = {
        {3, [](TMMILabel& l) { l.SetTextStyle(2); }, 1},
        {3, [](TMMILabel& l) { l.SetTextStyle(0); }, 0},
        {1, [](TMMILabel& l) { l.SetTextStyle(8); }, 9},
        {5, [](TMMILabel& l) { l.ToggleTextStyle(1); }, 4},
        {5,
         [](TMMILabel& l) {
             l.ToggleTextStyle(1);
             l.ToggleTextStyle(1);
         },
         5},
    };
    for (const Case& c : cases) {
        TMMILabel label(0, 0, L"a", 0);
        // The starting style is written straight into the pen. That is harmless to other labels
        // because this one was built with 0 and has its own pen.
        label.GetTextPen()->SetStyle(c.Style);
        c.Command(label);
        EXPECT_EQ(label.GetTextPen()->GetStyle(), c.Expected) << c.Style;
    }
}

// The values of a text pen that the label's commands change.
struct PenValues {
    // The values are copied out of the pen, not referenced, so a snapshot taken before a command
    // still holds the old state if the pen is altered in place.
    COLORREF Text;
    COLORREF Back;
    int Style;
    int Height;
    int Kind;
    int Transparency;
    bool UsesLogFont;
    bool Changed;

    explicit PenValues(const TTextPen& pen)
        : Text(pen.GetColor()->GetValue()), Back(pen.GetBackColor()->GetValue()),
          Style(pen.GetStyle()), Height(pen.GetHeight()), Kind(pen.GetKind()),
          Transparency(pen.GetTransparency()), UsesLogFont(pen.UsesLogFont()),
          Changed(pen.IsChanged())
    {}
    // The defaulted comparison covers all members, so a field added above takes part without
    // further work here.
    bool operator==(const PenValues&) const = default;
};

// Every text command reaches the label's text pen. A label on the shared
// default pen first takes a copy of its own: the default, which every
// other graphic and new label shares, stays as it was.
TEST(Label, TextCommandsChangeAnOwnCopyOfTheSharedPen)
{
    const TMMIColor red(scRed);
    LOGFONTA font = {};
    // In a LOGFONT a negative height asks for a character height, a positive one for a cell
    // height. The sign has to survive the trip into the pen.
    font.lfHeight = -20;
    struct Case {
        const char* Name;
        std::function<void(TMMILabel&)> Command;
        std::function<bool(const TTextPen&)> Applied;
    };
    // The two style cases expect exactly 2 and 8, which holds because the default pen, and so its
    // copy, starts with style 0.
    const Case cases[] = {
        {"SetTextPenColor", [&](TMMILabel& l) { l.SetTextPenColor(&red); },
         [](const TTextPen& p) { return p.GetColor()->GetValue() == RGB(255, 0, 0); }},
        {"SetTextColor", [&](TMMILabel& l) { l.SetTextColor(&red); },
         [](const TTextPen& p) { return p.GetColor()->GetValue() == RGB(255, 0, 0); }},
        {"SetTextBackColor", [&](TMMILabel& l) { l.SetTextBackColor(&red); },
         [](const TTextPen& p) { return p.GetBackColor()->GetValue() == RGB(255, 0, 0); }},
        {"SetTextFont", [](TMMILabel& l) { l.SetTextFont(4, "Courier"); },
         [](const TTextPen& p) { return p.GetKind() == 4 && p.GetFaceName() == "Courier"; }},
        {"SetTextTransparency", [](TMMILabel& l) { l.SetTextTransparency(0); },
         [](const TTextPen& p) { return p.GetTransparency() == 0; }},
        {"SetTextStyle", [](TMMILabel& l) { l.SetTextStyle(2); },
         [](const TTextPen& p) { return p.GetStyle() == 2; }},
        {"ToggleTextStyle", [](TMMILabel& l) { l.ToggleTextStyle(8); },
         [](const TTextPen& p) { return p.GetStyle() == 8; }},
        {"SetTextHeight", [](TMMILabel& l) { l.SetTextHeight(33); },
         [](const TTextPen& p) { return p.GetHeight() == 33; }},
        {"SetTextLogFont", [&](TMMILabel& l) { l.SetTextLogFont(11, &font); },
         [](const TTextPen& p) { return p.UsesLogFont() && p.GetLogFont().lfHeight == -20; }},
    };
    // Taken once before the loop, so each command is compared with the untouched default and a
    // damaged one is reported under the command's name.
    const PenValues before(*gDefaultTextPen);
    for (const Case& c : cases) {
        // The 1 puts the label on the shared pen, which is the state that forces a command to make
        // the copy.
        TMMILabel label(0, 0, L"a", 1);
        c.Command(label);
        EXPECT_TRUE(PenValues(*gDefaultTextPen) == before) << c.Name;
        ASSERT_NE(label.GetTextPen(), nullptr) << c.Name;
        EXPECT_NE(label.GetTextPen(), gDefaultTextPen) << c.Name;
        EXPECT_TRUE(c.Applied(*label.GetTextPen())) << c.Name;
    }
}

TEST(Label, TextColourMarksTheLabelChangedOnlyWhenItDiffers)
{
    TMMILabel label(0, 0, L"a", 0);
    const TMMIColor black(scBlack);
    // The flag is cleared so that the zeros below speak for SetTextColor alone. The pen starts out
    // black, so setting black is no change, and a null colour is ignored.
    label.ClearFlags(TGraphic::ChangedFlag);
    label.SetTextColor(&black);
    EXPECT_EQ(label.TestFlags(TGraphic::ChangedFlag), 0);
    label.SetTextColor(nullptr);
    EXPECT_EQ(label.TestFlags(TGraphic::ChangedFlag), 0);

    const TMMIColor blue(scBlue);
    label.SetTextColor(&blue);
    EXPECT_EQ(label.TestFlags(TGraphic::ChangedFlag), 1);
    EXPECT_EQ(label.GetTextPen()->GetColor()->GetValue(), RGB(0, 0, 255));
}

TEST(Label, OutlineAndFillCommandsDoNothing)
{
    TMMILabel label(0, 0, L"a", 0);
    const TMMIColor red(scRed);
    label.SetFillColor(&red);
    label.SetBrushColor(&red);
    label.SetBrushStyle(3);
    label.SetLineColor(&red);
    label.SetPenColor(&red);
    label.SetPenStyle(2);
    label.SetPenTransparency(0);
    label.SetPenWidth(5);
    // The pointers are still the shared defaults: unlike the text commands, these do not make the
    // label take a pen or brush of its own.
    EXPECT_EQ(label.GetPen(), gDefaultPen);
    EXPECT_EQ(label.GetBrush(), gDefaultBrush);
    // The flag was not cleared beforehand, so this also relies on a newly built label being
    // unmarked.
    EXPECT_EQ(label.TestFlags(TGraphic::ChangedFlag), 0);
}

TEST(Label, SetTextPenTakesACopyOrTheSharedDefault)
{
    TMMILabel label(0, 0, L"a", 0);
    TTextPen pen(nullptr, nullptr);
    pen.SetHeight(21);
    label.SetTextPen(&pen);
    // The label holds a copy, so the caller keeps its pen and may change or destroy it afterwards.
    ASSERT_NE(label.GetTextPen(), &pen);
    EXPECT_EQ(label.GetTextPen()->GetHeight(), 21);

    // The shared default is the exception to copying: the label keeps that very pointer, and null
    // means the same pen.
    label.SetTextPen(gDefaultTextPen);
    EXPECT_EQ(label.GetTextPen(), gDefaultTextPen);
    // An own pen goes in first, so that the null which follows has something to replace.
    label.SetTextPen(&pen);
    label.SetTextPen(nullptr);
    EXPECT_EQ(label.GetTextPen(), gDefaultTextPen);

    // Its own pen again, from itself.
    label.SetTextPen(&pen);
    // The argument is the pen being replaced. Its values must be taken over before the old pen is
    // let go, or the height 21 would be lost.
    label.SetTextPen(label.GetTextPen());
    EXPECT_EQ(label.GetTextPen()->GetHeight(), 21);
}

TEST(Label, ScaleByScalesTheTextHeightVertically)
{
    struct Case {
        int YPercent;
        int Height;
        int Expected;
    };
    // The product is divided by 100 and the fraction dropped: 33 percent of 10 gives 3. In the
    // last case 100000 exceeds 16 bits, and 100000 - 65536 leaves 34464.
    const Case cases[] = {
        {150, 12, 18},
        {50, 12, 6},
        {100, 12, 12},
        {33, 10, 3},
        // Cut to 16 bits.
        {10000, 1000, 34464},
    };
    for (const Case& c : cases) {
        auto label = MeasuredLabel(0, 0, 40, 20, c.Height);
        label->ScaleBy(100, c.YPercent);
        EXPECT_EQ(label->GetTextPen()->GetHeight(), c.Expected) << c.YPercent;
    }
    auto label = MeasuredLabel(10, 10, 40, 20, 12);
    // The first corner stays fixed while the size grows: 40 wide at 200 percent ends at 10 + 80 =
    // 90, and 20 high at 150 percent ends at 10 + 30 = 40.
    label->ScaleBy(200, 150);
    ExpectCorners(*label, 10, 10, 90, 40);
}

TEST(Label, DraggingTheRightEdgeStretchesTheBox)
{
    auto label = MeasuredLabel(0, 0, 40, 14, 12);
    // The new edge is an absolute position, here 40 + 20 = 60. Width alone never alters the text
    // height, whether the box grows or shrinks.
    label->SetRight(label->Right() + 20);
    ExpectCorners(*label, 0, 0, 60, 14);
    EXPECT_EQ(label->GetTextPen()->GetHeight(), 12);

    label->SetRight(30);
    ExpectCorners(*label, 0, 0, 30, 14);
}

TEST(Label, DraggingTheBottomEdgeScalesTheTextByLines)
{
    struct Case {
        int BoxHeight;
        int TextHeight;
        int Bottom;
        // The edge reached can differ from the one asked for: in the two-line case 36 is requested
        // and 72 results.
        int ExpectedBottom;
        int ExpectedTextHeight;
    };
    // The first case goes from 14 to 28, which is 200 percent, so the height 12 becomes 24. In the
    // last, 36 of 24 is 150 percent, doubled to 300 for two lines: the box grows from 24 to 72,
    // the text from 12 to 36 and then, times two lines, to 72.
    const Case cases[] = {
        // One line doubled.
        {14, 12, 28, 28, 24},
        // A text height of 0 (the font mapper's default) counts as one line.
        {14, 0, 28, 28, 0},
        // A box lower than a line holds one line.
        {10, 12, 20, 20, 24},
        // Two lines: the percentage counts per line (2 x 150 %), and the
        // scaled text height is then multiplied by the lines once more.
        {24, 12, 36, 72, 72},
    };
    for (const Case& c : cases) {
        auto label = MeasuredLabel(0, 0, 40, c.BoxHeight, c.TextHeight);
        // SetBottom answers with the corner it arrived at, so a caller dragging the edge should go
        // on from this value and not from its own.
        const TMMIPoint& bottom = label->SetBottom(c.Bottom);
        EXPECT_EQ(bottom.Y, c.ExpectedBottom) << c.BoxHeight << " " << c.TextHeight;
        ExpectCorners(*label, 0, 0, 40, c.ExpectedBottom);
        EXPECT_EQ(label->GetTextPen()->GetHeight(), c.ExpectedTextHeight);
        // Resizing marks the pen as changed even where the height stays 0, and a changed pen makes
        // the label due for measuring again.
        EXPECT_TRUE(label->GetTextPen()->IsChanged());
    }
}

TEST(Label, EdgesOfAnEmptyBoxChangeNothing)
{
    // A label that was never measured has a box of height 0, and there is no percentage to form
    // from that, so both edges are left alone.
    TMMILabel label(5, 5, L"abc", 0);
    label.SetTextHeight(12);
    label.SetRight(50);
    label.SetBottom(50);
    ExpectCorners(label, 5, 5, 5, 5);
    EXPECT_EQ(label.GetTextPen()->GetHeight(), 12);
}

TEST(Label, NextLineIsAHeightAndASixthBelow)
{
    struct Case {
        int X, Y, Height, ExpectedY;
    };
    // The sixth is a whole-number division: 12 gives 12 + 2, 18 gives 18 + 3 and so 7 + 21 = 28,
    // while 5 adds nothing and -4 + 5 is 1.
    const Case cases[] = {{0, 0, 12, 14}, {5, 7, 18, 28}, {3, -4, 5, 1}, {0, 0, 0, 0}};
    for (const Case& c : cases) {
        TMMILabel label(c.X, c.Y, L"a", 0);
        label.SetTextHeight(c.Height);
        // Starting from (99, 99) shows that both coordinates are written, not just Y.
        TMMIPoint p(99, 99);
        label.NextLinePosition(&p);
        EXPECT_EQ(p.X, c.X);
        EXPECT_EQ(p.Y, c.ExpectedY) << c.Height;
    }
}

TEST(Label, NeedsMeasureWhileCollapsedSharedOrChanged)
{
    auto measured = MeasuredLabel(0, 0, 40, 14, 12);
    EXPECT_EQ(measured->NeedsMeasure(), 0);
    // The style is changed on the pen, behind the label's back, and the label still notices
    // because the changed mark is kept in the pen.
    measured->GetTextPen()->SetStyle(tsBold);
    EXPECT_EQ(measured->NeedsMeasure(), 1);

    TMMILabel shared(0, 0, L"a", 1);
    const TMMIPoint size(40, 14);
    // The box is given a size so that being collapsed is ruled out, which leaves the shared pen as
    // the reason to measure.
    shared.SetExtent(&size);
    EXPECT_EQ(shared.NeedsMeasure(), 1);
}

TEST(Label, RotatesAlsoWhenLocked)
{
    TMMILabel label(0, 0, L"a", 0);
    label.SetLocked(1);
    EXPECT_EQ(label.CanRotate(), 1);
}

TEST(Label, OffersTextAttributesButNoOutlineOrFill)
{
    TIndexBitSet engine(14);
    TMMILabel label(0, 0, L"a", 0);
    label.GetEngineAttributeKinds(engine);
    std::vector<int> offered;
    // The set is made for 14 kinds, so the loop stops at 13. Kinds are gathered in rising order,
    // and the expected list has to be sorted the same way.
    for (int kind = 0; kind < 14; ++kind)
        if (engine.IsSet(kind))
            offered.push_back(kind);
    EXPECT_EQ(offered, (std::vector<int>{2, 3, 4, 7, 8, 11}));

    TIndexBitSet operatorKinds(20);
    label.GetOperatorAttributeKinds(operatorKinds);
    for (int kind = 0; kind < 20; ++kind)
        EXPECT_EQ(operatorKinds.IsSet(kind), kind != 6 && kind != 12) << kind;
}

TEST(Label, CloneCopiesTextPenAndMeasuredBox)
{
    auto label = MeasuredLabel(10, 20, 40, 14, 12, L"copy me");
    label->SetObjectId(42);
    label->SetOpacity(99);
    // Clone hands out a raw pointer that the caller owns, so it goes straight into a unique_ptr.
    const std::unique_ptr<TMMILabel> copy(label->Clone());
    ExpectCorners(*copy, 10, 20, 50, 34);
    EXPECT_STREQ(copy->GetWideText(), L"copy me");
    EXPECT_NE(copy->GetTextPen(), label->GetTextPen());
    EXPECT_EQ(copy->GetTextPen()->GetHeight(), 12);
    EXPECT_EQ(copy->GetObjectId(), 42u);
    EXPECT_EQ(copy->GetOpacity(), 99);

    // The copy's text is its own.
    label->SetLabelTextW(L"changed");
    EXPECT_STREQ(copy->GetWideText(), L"copy me");

    const TMMILabel shared(0, 0, L"s", 1);
    const std::unique_ptr<TMMILabel> sharedCopy(shared.Clone());
    // Sharing survives cloning: a label on the default pen yields a copy on the same pen, while an
    // own pen is duplicated.
    EXPECT_EQ(sharedCopy->GetTextPen(), gDefaultTextPen);
}

TEST(Label, KeepTextCopyKeepsTheFirstNonEmptyText)
{
    TMMILabel label(0, 0, nullptr, 0);
    label.KeepTextCopy();
    EXPECT_EQ(label.GetSavedText(), nullptr);

    label.SetLabelTextW(L"");
    label.KeepTextCopy();
    ASSERT_NE(label.GetSavedText(), nullptr);
    EXPECT_STREQ(label.GetSavedText(), L"");

    label.SetLabelTextW(L"first");
    label.KeepTextCopy();
    // With "first" already saved, the next KeepTextCopy does not overwrite it, although the
    // current text has moved on.
    label.SetLabelTextW(L"second");
    label.KeepTextCopy();
    EXPECT_STREQ(label.GetSavedText(), L"first");
    EXPECT_STREQ(label.GetWideText(), L"second");
}

// The labels of a group, in member order.
std::vector<TMMILabel*> Members(const TPicture& group)
{
    // At answers null past the last member, which ends the loop. A member that is not a label is
    // entered as null, so the tests check entries before using them. The pointers are borrowed
    // from the group.
    std::vector<TMMILabel*> members;
    for (int i = 0; group.At(i) != nullptr; ++i)
        members.push_back(dynamic_cast<TMMILabel*>(group.At(i)));
    return members;
}

TEST(Label, SplitIntoLinesPutsEachLineBelowTheOneBefore)
{
    TMMILabel label(0, 0, L"one\r\ntwo\r\nthree", 0);
    label.SetTextHeight(12);
    TPicture group(0);
    label.SplitIntoLines(&group);

    const std::vector<TMMILabel*> lines = Members(group);
    ASSERT_EQ(lines.size(), 3u);
    const wchar_t* texts[] = {L"one", L"two", L"three"};
    // Each line starts where NextLinePosition of the one before points: 12 + 12 / 6 = 14 further
    // down.
    const int tops[] = {0, 14, 28};
    for (std::size_t i = 0; i < 3; ++i) {
        ASSERT_NE(lines[i], nullptr);
        EXPECT_STREQ(lines[i]->GetWideText(), texts[i]);
        EXPECT_EQ(lines[i]->FirstCorner().X, 0);
        EXPECT_EQ(lines[i]->FirstCorner().Y, tops[i]);
        // Each line gets a pen of its own with the same height, so restyling one line leaves the
        // source label and its pen alone.
        EXPECT_NE(lines[i]->GetTextPen(), label.GetTextPen());
        EXPECT_EQ(lines[i]->GetTextPen()->GetHeight(), 12);
    }
    EXPECT_STREQ(label.GetWideText(), L"one\r\ntwo\r\nthree");
}

TEST(Label, SplitIntoLinesEndsWithAnEmptyLineAfterATrailingBreak)
{
    TMMILabel label(4, 6, L"a\r\nb\r\n", 0);
    label.SetTextHeight(6);
    TPicture group(0);
    label.SplitIntoLines(&group);
    const std::vector<TMMILabel*> lines = Members(group);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_STREQ(lines[0]->GetWideText(), L"a");
    EXPECT_STREQ(lines[1]->GetWideText(), L"b");
    EXPECT_EQ(lines[2]->GetWideText(), nullptr);
    // Height 6 gives a step of 6 + 1 = 7. The break at the end opens a third line, which has a
    // position but no text.
    EXPECT_EQ(lines[2]->FirstCorner().Y, 6 + 7 + 7);

    // A bare LF does not separate lines; no text gives no lines.
    TPicture single(0);
    // The label is a temporary and is gone after this statement, so the lines in the group must
    // not depend on it.
    TMMILabel(0, 0, L"a\nb", 0).SplitIntoLines(&single);
    ASSERT_EQ(Members(single).size(), 1u);
    EXPECT_STREQ(Members(single)[0]->GetWideText(), L"a\nb");
    TPicture none(0);
    TMMILabel(0, 0, nullptr, 0).SplitIntoLines(&none);
    EXPECT_TRUE(Members(none).empty());
}

} // namespace
