// The rubber band: its dotted, unfilled look, and the graphics it puts into
// the selection when released: by click, enclosed or touched, and the next
// one back under a repeated control-click.

#include "shapes/Chooser.h"

#include "graphics/model/MMIBrush.h"
#include "graphics/model/MMIPen.h"

#include "SelectionFixtures.h"
#include "support/FileVersionFixtures.h"
#include "support/StreamBytes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace testing_support;
using selection_test::LoggedMember;

namespace {

// The cast is unchecked, so the group may hold nothing but LoggedMember objects. Names come out in
// the group's own order, so comparing the lists checks order as well as membership.
std::vector<std::string> NamesOf(const TPicture& group)
{
    std::vector<std::string> names;
    for (int i = 0; i < group.GetCount(); ++i)
        names.push_back(static_cast<const LoggedMember*>(group.At(i))->Name);
    return names;
}

// Back to front: a and b overlap, c stands apart.
class Band : public testing::Test {
  protected:
    // The order of these calls fixes the indices 0, 1 and 2 that the control-click cases pass to
    // Window.At.
    Band()
    {
        Window.Add(new LoggedMember("a", 10, 10, 50, 50));
        Window.Add(new LoggedMember("b", 30, 30, 70, 70));
        Window.Add(new LoggedMember("c", 80, 10, 100, 30));
    }

    // Keeps the corners in the order of the drag, since swapping them would lose the direction
    // that DraggedRightToLeft reports.
    static std::unique_ptr<TChooser> Dragged(int x1, int y1, int x2, int y2)
    {
        auto band = std::make_unique<TChooser>(x1, y1);
        const TMMIPoint end(x2, y2);
        band->SetSecondCorner(&end);
        return band;
    }

    TPicture Window{1};
    TSubpicture Selection{1};
};

// Dragged from left to right the band picks what it encloses, from right to
// left what it touches, as the draw window passes the direction on.
TEST_F(Band, PicksWhatItEnclosesTouchesOrPointsAt)
{
    struct TCase {
        const char* Name;
        int X1, Y1, X2, Y2;
        std::vector<std::string> Picked;
    };
    // A click tolerates 2 units of movement; at 3 the band rules apply. From 35 to 38 the band
    // lies inside both a and b, so it encloses neither, yet touches both when dragged back. The
    // straight drag down at x 45 crosses a but has no leftward movement, so it counts as enclosing
    // and picks nothing.
    const TCase cases[] = {
        {"2-unit band: the front-most under the point", 35, 35, 37, 37, {"b"}},
        {"2-unit band dragged back: still a click", 37, 37, 35, 35, {"b"}},
        {"click on nothing", 75, 60, 75, 60, {}},
        {"3-unit band encloses nothing", 35, 35, 38, 38, {}},
        {"3-unit band dragged back touches both", 38, 38, 35, 35, {"a", "b"}},
        {"enclosing a and b", 5, 5, 75, 75, {"a", "b"}},
        {"dragged back over a and b", 75, 75, 5, 5, {"a", "b"}},
        {"over a and c, enclosing neither", 45, 5, 85, 25, {}},
        {"dragged back over a and c, touching both", 85, 5, 45, 25, {"a", "c"}},
        {"dragged straight down encloses", 45, 5, 45, 60, {}},
        {"edges count as inside", 10, 10, 50, 50, {"a"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Empties the selection without deleting its members, which Window still holds and the
        // next case needs.
        Selection.ForgetAll();
        const std::unique_ptr<TChooser> band = Dragged(c.X1, c.Y1, c.X2, c.Y2);
        // Equal x values count as left to right.
        EXPECT_EQ(band->DraggedRightToLeft(), c.X2 < c.X1);
        band->SelectInto(&Window, &Selection, band->DraggedRightToLeft());
        EXPECT_EQ(NamesOf(Selection), c.Picked);
    }
    // No group, nothing picked.
    Selection.ForgetAll();
    TChooser(35, 35).SelectInto(nullptr, &Selection, false);
    TChooser(35, 35).SelectNextInto(nullptr, nullptr, &Selection);
    EXPECT_EQ(Selection.GetCount(), 0);
}

TEST_F(Band, ControlClicksStepBackThroughStackedGraphics)
{
    struct TCase {
        const char* Name;
        int X1, Y1, X2, Y2;
        // Index in Window of the graphic the step starts from.
        int After;
        std::vector<std::string> Picked;
    };
    // Candidates are the graphics a plain selection would find, and the step goes to the next
    // lower index among them, or wraps to the highest. The band from 5,5 to 105,55 encloses a and
    // c but not b, whose bottom is at 70, so c leads to a and a back to c. The last band lies
    // wholly inside b and still finds nothing.
    const TCase cases[] = {
        {"click under b, after b", 35, 35, 35, 35, 1, {"a"}},
        {"click under b, after a: wraps to the front", 35, 35, 35, 35, 0, {"b"}},
        {"click on c alone, after c", 90, 20, 90, 20, 2, {"c"}},
        {"band over a and c, after c", 5, 5, 105, 55, 2, {"a"}},
        {"band over a and c, after a: wraps to c", 5, 5, 105, 55, 0, {"c"}},
        {"band enclosing nothing", 60, 40, 64, 44, 2, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Selection.ForgetAll();
        Dragged(c.X1, c.Y1, c.X2, c.Y2)->SelectNextInto(&Window, Window.At(c.After), &Selection);
        EXPECT_EQ(NamesOf(Selection), c.Picked);
    }
}

TEST(Chooser, DottedOutlineWithoutFillOfItsOwn)
{
    const TChooser band(15, 25);
    EXPECT_EQ(band.FirstCorner().X, 15);
    EXPECT_EQ(band.SecondCorner().Y, 25);
    // The band needs a pen and brush of its own, because styling the shared defaults would restyle
    // other graphics that use them. The check of gDefaultPen below guards this.
    ASSERT_NE(band.GetPen(), gDefaultPen);
    ASSERT_NE(band.GetBrush(), gDefaultBrush);
    EXPECT_EQ(band.GetPen()->GetRop(), 8);
    EXPECT_EQ(band.GetPen()->GetStyle(), 3);
    EXPECT_EQ(band.GetBrush()->GetStyle(), 2);
    EXPECT_EQ(gDefaultPen->GetStyle(), 1);
    EXPECT_EQ(band.IsA(), 10024);
    EXPECT_STREQ(band.NameOf(), "TChooser");
    EXPECT_STREQ(band.GetTypeLabel(), "Rectangle");

    // The caller owns the clone, which matches the band's pen in style but holds a separate pen
    // object.
    const std::unique_ptr<TGraphic> copy(band.Clone());
    EXPECT_EQ(copy->IsA(), 10024);
    EXPECT_EQ(copy->FirstCorner().X, 15);
    EXPECT_EQ(copy->GetPen()->GetStyle(), 3);
    EXPECT_NE(copy->GetPen(), band.GetPen());
}

class ChooserStream : public CurrentFileVersionFixture {};

// The rectangle's record under the band's name.
TEST_F(ChooserStream, RecordIsTheRectangleRecord)
{
    auto band = std::make_unique<TChooser>(5, 6);
    const TMMIPoint end(40, 30);
    band->SetSecondCorner(&end);
    // A plain rectangle given the band's state supplies the expected bytes, so the test needs no
    // table of them.
    TRectangle plain(0, 0, 0, 0, 1);
    plain.Assign(band.get());
    const Bytes rectangle = Written([&](owl::opstream& os) { os << plain; });
    // The two type names differ in length, so the rectangle's whole opening is cut off and the
    // band's put in its place, leaving only the body to compare.
    const std::size_t head = Prefix.size() + RecordOpening("TRectangle").size();
    const Bytes expected =
        Concat({Prefix, RecordOpening("TChooser"),
                Bytes(rectangle.begin() + std::ptrdiff_t(head), rectangle.end())});
    EXPECT_EQ(Hex(Written([&](owl::opstream& os) { os << *band; })), Hex(expected));

    TChooser read(owl::streamableInit);
    EXPECT_EQ(ReadInto(read, expected), owl::pstream::goodbit);
    EXPECT_EQ(read.SecondCorner().X, 40);
    EXPECT_EQ(read.GetPen()->GetStyle(), 3);
    EXPECT_EQ(read.GetPen()->GetRop(), 8);
}

} // namespace
