/*
 * Exercises a list that owns its heap-allocated points: its edits and modified mark, the POINT
 * array it hands out, copying, and the two layouts its streamed data can have. The first fixture
 * gives its tests a list of three points; the stream tests build records byte by byte, read them
 * into new lists and compare coordinates. The layout of an older file depends on state kept with
 * the stream and on the file version, so a test sets both before it reads. Points taken out of a
 * list belong to the caller, which is why removed ones go straight into a unique_ptr.
 */
#include "graphics/model/PointCollection.h"

#include "GeometryTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

using namespace geometry_test;

namespace {

using Coordinates = std::vector<std::pair<int, int>>;

// Appends to whatever the list already holds, so a second call extends it. The points pass into
// the list's ownership and the list is left marked as modified.
void Fill(TPointCollection& points, const Coordinates& coordinates)
{
    for (const auto& [x, y] : coordinates)
        points.Add(new TMMIPoint(x, y));
}

// Copies the values out, so results can be compared without regard to which point objects hold
// them and stay valid after the list is gone.
Coordinates Contents(const TPointCollection& points)
{
    Coordinates contents;
    for (int i = 0; i < points.GetCount(); ++i)
        contents.emplace_back(points.At(i)->X, points.At(i)->Y);
    return contents;
}

// A collection with its modified mark cleared.
class PointCollection : public testing::Test {
  protected:
    PointCollection()
    {
        Fill(Points, {{1, 1}, {2, 2}, {3, 3}});
        // Filling the list set the mark. Clearing it here lets a test see whether its own calls
        // set it.
        Points.RefreshPoints();
    }

    TPointCollection Points;
};

TEST_F(PointCollection, NewCollectionIsEmptyWithOneBlock)
{
    // The list is const, so these queries have to work on a const object. One block is reported
    // even before the first point arrives.
    const TPointCollection empty;
    EXPECT_EQ(empty.GetCount(), 0);
    EXPECT_EQ(empty.GetBlocks(), 1);
    EXPECT_EQ(empty.First(), nullptr);
    EXPECT_EQ(empty.Last(), nullptr);
    EXPECT_FALSE(empty.IsModified());
    EXPECT_EQ(empty.IsA(), 10003);
    EXPECT_STREQ(empty.NameOf(), "TPointCollection");
    EXPECT_STREQ(empty.StreamableName(), "TPointCollection");
}

TEST_F(PointCollection, ChangesMarkTheCollectionAndRefreshClearsIt)
{
    // One change to a fresh list of (1,1), (2,2), (3,3), with the mark and contents expected
    // afterwards. The mark follows the call, not its effect: RemoveAt(-1) changes nothing but
    // marks the list, while OffsetAll moves the points and leaves it unmarked.
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*change)(TPointCollection&);
        bool marks;
        Coordinates after;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"Add", [](TPointCollection& p) { p.Add(new TMMIPoint(4, 4)); }, true,
         {{1, 1}, {2, 2}, {3, 3}, {4, 4}}},
        {"Append", [](TPointCollection& p) { EXPECT_EQ(p.Append(new TMMIPoint(4, 4)), 4); }, true,
         {{1, 1}, {2, 2}, {3, 3}, {4, 4}}},
        {"InsertAt 0", [](TPointCollection& p) { p.InsertAt(0, new TMMIPoint(0, 0)); }, true,
         {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
        {"InsertAt count appends", [](TPointCollection& p) { p.InsertAt(3, new TMMIPoint(4, 4)); },
         true, {{1, 1}, {2, 2}, {3, 3}, {4, 4}}},
        {"InsertAt beyond the count",
         [](TPointCollection& p) {
             // Index 4 is beyond the count of 3, so the list does not take the point and the
             // caller still has to delete it. If the list did keep the pointer, it would dangle
             // once this lambda returns.
             const std::unique_ptr<TMMIPoint> keptByCaller(new TMMIPoint(9, 9));
             p.InsertAt(4, keptByCaller.get());
         },
         true, {{1, 1}, {2, 2}, {3, 3}}},
        {"SetAt", [](TPointCollection& p) { const TMMIPoint q(7, 8); p.SetAt(1, &q); }, true,
         {{1, 1}, {7, 8}, {3, 3}}},
        {"SetAt outside", [](TPointCollection& p) { const TMMIPoint q(7, 8); p.SetAt(3, &q); },
         true, {{1, 1}, {2, 2}, {3, 3}}},
        {"RemoveAt -1", [](TPointCollection& p) { p.RemoveAt(-1); }, true,
         {{1, 1}, {2, 2}, {3, 3}}},
        {"RemoveAt count", [](TPointCollection& p) { p.RemoveAt(3); }, true,
         {{1, 1}, {2, 2}, {3, 3}}},
        {"Remove of a stranger", [](TPointCollection& p) { TMMIPoint q(1, 1); p.Remove(&q); }, true,
         {{1, 1}, {2, 2}, {3, 3}}},
        {"DeleteAll", [](TPointCollection& p) { p.DeleteAll(); }, true, {}},
        {"DeleteAllUnmarked", [](TPointCollection& p) { p.DeleteAllUnmarked(); }, false, {}},
        {"OffsetAll",
         [](TPointCollection& p) { const TMMIPoint d(10, -1); p.OffsetAll(&d); }, false,
         {{11, 0}, {12, 1}, {13, 2}}},
        {"OffsetAll by null", [](TPointCollection& p) { p.OffsetAll(nullptr); }, false,
         {{1, 1}, {2, 2}, {3, 3}}},
        {"Add of null takes nothing", [](TPointCollection& p) { p.Add(nullptr); }, true,
         {{1, 1}, {2, 2}, {3, 3}}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TPointCollection points;
        Fill(points, {{1, 1}, {2, 2}, {3, 3}});
        points.RefreshPoints();
        c.change(points);
        EXPECT_EQ(points.IsModified(), c.marks);
        EXPECT_EQ(Contents(points), c.after);
        // Runs after the marking and the non-marking changes alike, so clearing must also work on
        // a list that is already unmarked.
        points.RefreshPoints();
        EXPECT_FALSE(points.IsModified());
    }
}

TEST_F(PointCollection, RemovedPointsGoToTheCaller)
{
    // The pointer has to be fetched before the removal, since the list no longer knows the point
    // afterwards. Ownership is taken after RemoveAt, when the list has let go of it.
    TMMIPoint* second = Points.At(1);
    Points.RemoveAt(1);
    const std::unique_ptr<TMMIPoint> removed(second);
    EXPECT_EQ(Contents(Points), (Coordinates{{1, 1}, {3, 3}}));
    EXPECT_EQ(Points.IndexOf(second), -1);
    ExpectPoint(*removed, 2, 2);

    TMMIPoint* last = Points.Last();
    // The RemoveAt above left the list marked. Without this reset the check that RemoveUnmarked
    // sets no mark could not pass.
    Points.RefreshPoints();
    Points.RemoveUnmarked(last);
    const std::unique_ptr<TMMIPoint> removedUnmarked(last);
    EXPECT_FALSE(Points.IsModified());
    EXPECT_EQ(Contents(Points), (Coordinates{{1, 1}}));

    TMMIPoint* first = Points.First();
    Points.Remove(first);
    const std::unique_ptr<TMMIPoint> removedToo(first);
    EXPECT_TRUE(Points.IsModified());
    EXPECT_EQ(Points.GetCount(), 0);
}

TEST_F(PointCollection, SetAtKeepsTheListsOwnPoint)
{
    // SetAt copies the coordinates into the point the list already has, so pointers to it stay
    // valid and the argument may be a local. A null argument leaves the coordinates as they were.
    TMMIPoint* own = Points.At(0);
    const TMMIPoint given(5, 6);
    Points.SetAt(0, &given);
    EXPECT_EQ(Points.At(0), own);
    ExpectPoint(*own, 5, 6);
    Points.SetAt(0, nullptr);
    ExpectPoint(*own, 5, 6);
}

TEST_F(PointCollection, LookupsByIndexAndPointer)
{
    // With three points the valid indices are 0 to 2; one step outside on either side gives null
    // rather than a failure.
    EXPECT_EQ(Points.At(-1), nullptr);
    EXPECT_EQ(Points.At(3), nullptr);
    EXPECT_EQ(Points.IndexOf(Points.At(2)), 2);
    EXPECT_EQ(Points.IndexOf(nullptr), -1);
    EXPECT_EQ(Points.First(), Points.At(0));
    EXPECT_EQ(Points.Last(), Points.At(2));
}

TEST_F(PointCollection, PointArrayHoldsTheCoordinates)
{
    const POINT* array = Points.GetPoints();
    EXPECT_EQ(array[0].x, 1);
    EXPECT_EQ(array[2].y, 3);
    // Index 3 is past the last point but inside the first block of 1024 entries, so it may be
    // read.
    EXPECT_EQ(array[3].x, 0) << "zero-filled behind the points";
    // The point is changed directly, without telling the list. The coordinates are compared after
    // GetPoints has run again, so code that holds the array should call it again before relying on
    // moved points.
    Points.At(1)->Set(-4, 40);
    EXPECT_EQ(Points.GetPoints(), array) << "the array is reused while the list fits";
    EXPECT_EQ(array[1].x, -4);
    EXPECT_EQ(array[1].y, 40);
}

TEST_F(PointCollection, ArrayGrowsInBlocksOf1024)
{
    TPointCollection added;
    TPointCollection appended;
    // 1024 points fill the first block exactly, so the next one is the first that needs a second
    // block.
    for (int i = 0; i < 1024; ++i) {
        added.Add(new TMMIPoint(i, -i));
        appended.Append(new TMMIPoint(i, -i));
    }
    EXPECT_EQ(added.GetBlocks(), 1);
    added.Add(new TMMIPoint(1024, -1024));
    EXPECT_EQ(added.GetBlocks(), 2);

    appended.Append(new TMMIPoint(1024, -1024));
    // Append leaves the block count behind the number of points. GetPoints catches up before it
    // hands out the array, so index 1024, the first entry of the second block, is valid there.
    EXPECT_EQ(appended.GetBlocks(), 1) << "Append does not enlarge";
    const POINT* array = appended.GetPoints();
    EXPECT_EQ(appended.GetBlocks(), 2);
    EXPECT_EQ(array[1024].x, 1024);
    EXPECT_EQ(array[1024].y, -1024);
    // Two blocks hold 2 * 1024 = 2048 entries, so 2047 is the last one and still zero.
    EXPECT_EQ(array[2047].x, 0);
}

// A copy is a copy: the points the source does not have are deleted.
TEST_F(PointCollection, AssignMakesAnExactCopy)
{
    struct Case {
        const char* what;
        Coordinates target, source;
    };
    // With five target points and three source points, the first three objects are overwritten and
    // the other two deleted. With one target point and three source points, that one is
    // overwritten and two new ones are made.
    const std::vector<Case> cases = {
        {"shorter source", {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}}, {{7, 7}, {8, 8}, {9, 9}}},
        {"longer source", {{1, 1}}, {{7, 7}, {8, 8}, {9, 9}}},
        {"empty source", {{1, 1}, {2, 2}}, {}},
        {"empty target", {}, {{7, 7}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TPointCollection target;
        TPointCollection source;
        Fill(target, c.target);
        Fill(source, c.source);
        // Null when the target starts empty; the check below then has no object to compare.
        TMMIPoint* firstOwn = target.First();
        target.Assign(&source);
        EXPECT_EQ(Contents(target), c.source);
        // Filling the target marked it, so a clear mark here comes from Assign.
        EXPECT_FALSE(target.IsModified());
        if (!c.source.empty() && firstOwn != nullptr) {
            EXPECT_EQ(target.First(), firstOwn) << "common points keep their objects";
        }
        for (int i = 0; i < target.GetCount(); ++i)
            EXPECT_NE(target.At(i), source.At(i)) << "points are never shared";
    }
    TPointCollection target;
    Fill(target, {{1, 2}});
    // A null source is ignored and does not empty the target.
    target.Assign(nullptr);
    EXPECT_EQ(Contents(target), (Coordinates{{1, 2}}));
}

TEST_F(PointCollection, CloneCopiesThePoints)
{
    // The clone belongs to the caller and has point objects of its own, so the two lists can be
    // deleted independently.
    const std::unique_ptr<TPointCollection> clone(Points.Clone());
    EXPECT_EQ(Contents(*clone), Contents(Points));
    EXPECT_NE(clone->First(), Points.First());
    EXPECT_FALSE(clone->IsModified());
}

//
// Streams
//

// The collection record: its data behind the class name and version.
Bytes CollectionRecord(const Bytes& data) { return Record("TPointCollection", data); }

Bytes ObjectForm(const Coordinates& coordinates)
{
    // The count comes first as a 32-bit word, followed directly by one tagged object record per
    // point, without the two words that the raw form has in between.
    Bytes data = Word32(static_cast<std::uint32_t>(coordinates.size()));
    for (const auto& [x, y] : coordinates)
        data = Concat({data, PointPointer(x, y)});
    return data;
}

// The count, two unused words, then x and y of each point.
Bytes RawForm(const Coordinates& coordinates, std::uint32_t unused = 0)
{
    Bytes data = Concat(
        {Word32(static_cast<std::uint32_t>(coordinates.size())), Word32(unused), Word32(unused)});
    for (const auto& [x, y] : coordinates)
        data = Concat({data, PointData(x, y)});
    return data;
}

class PointCollectionStream : public StreamTest {
  protected:
    // Reads one collection record from the stream into a new collection.
    static Coordinates ReadOne(owl::ipstream& is)
    {
        // Reading appends, so a new list is needed to see just what the record held. The points
        // die with the list, hence the returned copy of their coordinates.
        TPointCollection points;
        is >> points;
        EXPECT_FALSE(points.IsModified());
        return Contents(points);
    }

    static Coordinates ReadBytes(const Bytes& record, int* state = nullptr)
    {
        ReadingStream in(Concat({Prefix, record}));
        const Coordinates read = ReadOne(in.Stream());
        // Taken after the read, so it includes an error met inside the record. Callers that
        // compare coordinates alone may leave the argument out.
        if (state != nullptr)
            *state = in.Stream().State();
        return read;
    }
};

TEST_F(PointCollectionStream, WritesTheCountAndEachPointAsAnObject)
{
    // The expected bytes are spelled out so that the layout does not depend on the helpers: name
    // lengths and numbers are 32-bit words, lowest byte first, so 16 is 10 00 00 00 in hex and -2
    // is FE FF FF FF.
    TPointCollection points;
    Fill(points, {{1, -2}});
    // clang-format off
    const Bytes expected = {
        0x3A, 0x01, 0x01, 0x00, 0x00,
        '[', 16, 0, 0, 0, 'T', 'P', 'o', 'i', 'n', 't', 'C', 'o', 'l', 'l', 'e', 'c', 't', 'i',
        'o', 'n',
        0x01, 0x00, 0x00, 0x00,                 // class version
        0x01, 0x00, 0x00, 0x00,                 // count
        0x02,                                   // a new object
        '[', 9, 0, 0, 0, 'T', 'M', 'M', 'I', 'P', 'o', 'i', 'n', 't',
        0x01, 0x00, 0x00, 0x00,
        0x01, 0x00, 0x00, 0x00, 0xFE, 0xFF, 0xFF, 0xFF,
        ']',
        ']'};
    // clang-format on
    EXPECT_EQ(Written([&](owl::opstream& os) { os << points; }), expected);

    // Adds to the point already there, so the list now has two. This comparison uses the helper
    // functions and ties them to the bytes written out above.
    Fill(points, {{-3, 4}});
    EXPECT_EQ(Written([&](owl::opstream& os) { os << points; }),
              Concat({Prefix, CollectionRecord(ObjectForm({{1, -2}, {-3, 4}}))}));
}

TEST_F(PointCollectionStream, ReadsWhatItWroteAndClearsTheMark)
{
    TPointCollection points;
    Fill(points, {{1, 2}, {-3, 4}, {0, 0}});
    ReadingStream in(Written([&](owl::opstream& os) { os << points; }));
    EXPECT_EQ(ReadOne(in.Stream()), Contents(points));
    EXPECT_TRUE(in.Stream().Good());
}

TEST_F(PointCollectionStream, ReadPointsAreAppended)
{
    TPointCollection points;
    Fill(points, {{9, 9}});
    ReadingStream in(Concat({Prefix, CollectionRecord(ObjectForm({{1, 2}}))}));
    // The record is read into a list that is not empty, and (9,9) stays in front. Code that wants
    // a replacement has to empty the list first.
    in.Stream() >> points;
    EXPECT_EQ(Contents(points), (Coordinates{{9, 9}, {1, 2}}));
}

// Files older than "A8.2c" hold either form; the reader looks at the bytes 4
// and 5 behind the count.
TEST_F(PointCollectionStream, OlderFilesInEitherForm)
{
    SetFileVersion("A8.2b");
    struct Case {
        const char* what;
        Bytes data;
        Coordinates expected;
    };
    // In the object form, bytes 4 and 5 are 02 5B: the new-object tag and '['. In the raw form
    // they start the first unused word: 00 00 for zero, or 78 56 for 0x12345678, so neither is
    // taken for an object.
    const std::vector<Case> cases = {
        {"raw", RawForm({{1, 2}, {-3, 4}}), {{1, 2}, {-3, 4}}},
        {"object", ObjectForm({{1, 2}, {-3, 4}}), {{1, 2}, {-3, 4}}},
        {"raw, empty", RawForm({}), {}},
        {"raw, unused words not zero", RawForm({{5, 6}}, 0x12345678), {{5, 6}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts at a value other than goodbit, so the check below cannot pass unless the state
        // was really fetched.
        int state = -1;
        EXPECT_EQ(ReadBytes(CollectionRecord(c.data), &state), c.expected);
        EXPECT_EQ(state, owl::pstream::goodbit);
    }
    EXPECT_EQ(RawForm({{1, 2}, {-3, 4}}).size(), 4u + 4u + 4u + 16u);
}

// Each stream decides its own form: one file's form never carries over to
// the next.
TEST_F(PointCollectionStream, EachOlderFileHasItsOwnForm)
{
    SetFileVersion("A8.1a");
    ReadingStream objectFile(Concat({Prefix, CollectionRecord(ObjectForm({{1, 2}}))}));
    EXPECT_EQ(ReadOne(objectFile.Stream()), (Coordinates{{1, 2}}));
    EXPECT_EQ(PointListForm(objectFile.Stream()), TPointListForm::Object);

    ReadingStream rawFile(Concat({Prefix, CollectionRecord(RawForm({{3, 4}}))}));
    // The version is still the same, yet the new stream knows nothing of the form found in the
    // previous one. The form becomes known by reading the first list.
    EXPECT_EQ(PointListForm(rawFile.Stream()), TPointListForm::Unknown);
    EXPECT_EQ(ReadOne(rawFile.Stream()), (Coordinates{{3, 4}}));
    EXPECT_TRUE(rawFile.Stream().Good());
    EXPECT_EQ(PointListForm(rawFile.Stream()), TPointListForm::Raw);
}

// Clipboard data says it holds the object form; an older file read after a
// paste is still looked at.
TEST_F(PointCollectionStream, PasteDoesNotDecideForTheNextFile)
{
    SetFileVersion("A8.10a");
    ReadingStream pasted(Concat({Prefix, CollectionRecord(ObjectForm({{1, 2}}))}));
    SetPointListForm(pasted.Stream(), TPointListForm::Object);
    EXPECT_EQ(ReadOne(pasted.Stream()), (Coordinates{{1, 2}}));

    SetFileVersion("A8.2b");
    // Both streams are alive at once here, so a form kept anywhere but with its own stream would
    // make this raw data read as objects.
    ReadingStream oldFile(Concat({Prefix, CollectionRecord(RawForm({{3, 4}, {5, 6}}))}));
    EXPECT_EQ(ReadOne(oldFile.Stream()), (Coordinates{{3, 4}, {5, 6}}));
    EXPECT_TRUE(oldFile.Stream().Good());
}

TEST_F(PointCollectionStream, FormOnceDecidedHoldsForTheWholeStream)
{
    SetFileVersion("A8.2b");
    // The second list's unused words begin with the bytes of an object
    // pointer, yet the stream is known to be raw.
    ReadingStream in(Concat({Prefix, CollectionRecord(RawForm({{1, 2}})),
                             CollectionRecord(RawForm({{3, 4}}, 0x00005B02))}));
    // This list must be read first: its zero words settle the stream as raw. The next list's
    // 0x00005B02 is stored as 02 5B 00 00 and would pass for an object if looked at afresh.
    EXPECT_EQ(ReadOne(in.Stream()), (Coordinates{{1, 2}}));
    EXPECT_EQ(ReadOne(in.Stream()), (Coordinates{{3, 4}}));
    EXPECT_TRUE(in.Stream().Good());
}

TEST_F(PointCollectionStream, StreamsSayingTheirFormAreNotLookedAt)
{
    SetFileVersion("A8.2b");
    ReadingStream in(Concat({Prefix, CollectionRecord(RawForm({{1, 2}}))}));
    // The version alone would make the reader look at the bytes. The form set here takes
    // precedence, so the zero byte after the count is read where an object would start with 0x02.
    SetPointListForm(in.Stream(), TPointListForm::Object);
    ReadOne(in.Stream());
    EXPECT_TRUE(in.Stream().Fail()) << "raw bytes read as objects";
}

TEST_F(PointCollectionStream, NewerFilesAreAlwaysInTheObjectForm)
{
    // As plain text "A8.10a" sorts before "A8.2c", yet it counts as newer, so the parts of a
    // version must be compared as numbers.
    for (const char* version : {"A8.2c", "A8.10a"}) {
        SCOPED_TRACE(version);
        SetFileVersion(version);
        ReadingStream in(Concat({Prefix, CollectionRecord(ObjectForm({{1, 2}}))}));
        // The opposite of the stream test above: for these versions the form set on the stream is
        // overruled and the object form is read.
        SetPointListForm(in.Stream(), TPointListForm::Raw);
        EXPECT_EQ(ReadOne(in.Stream()), (Coordinates{{1, 2}}));
        EXPECT_TRUE(in.Stream().Good());
    }
}

// Looking ahead neither consumes bytes nor forgets the objects read before.
TEST_F(PointCollectionStream, LookingAheadKeepsTheObjectsRead)
{
    SetFileVersion("A8.2b");
    const TMMIPoint shared(7, 8);
    TPointCollection points;
    Fill(points, {{1, 2}});
    // The older version makes the list's reader look ahead between the two writes of the same
    // point. The second write is a back-reference, which resolves only if the stream's table of
    // read objects survives.
    ReadingStream in(Written([&](owl::opstream& os) { os << &shared << &points << &shared; }));
    TMMIPoint* first = nullptr;
    TPointCollection* list = nullptr;
    TMMIPoint* again = nullptr;
    in.Stream() >> first >> list >> again;
    // Reading through pointers creates objects that the caller must delete. The third pointer gets
    // no owner because it equals the first, and a second owner would delete the point twice.
    const std::unique_ptr<TMMIPoint> ownFirst(first);
    const std::unique_ptr<TPointCollection> ownList(list);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(Contents(*list), (Coordinates{{1, 2}}));
    EXPECT_EQ(again, first) << "the back-reference still finds the first point";
    EXPECT_TRUE(in.Stream().Good());
}

TEST_F(PointCollectionStream, CorruptListsFailWithoutCrashing)
{
    struct Case {
        const char* what;
        const char* version;
        Bytes data;
        // The object form keeps the points read before the error. The raw form keeps none, even if
        // the first point was complete, as in the last case, where the second point has x but no
        // y.
        Coordinates kept;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"huge object count", "A8.10a", Word32(0x7FFFFFFF), {}},
        {"huge raw count", "A8.2b", Concat({Word32(0x10000000), Word32(0), Word32(0)}), {}},
        {"fewer objects than counted", "A8.10a",
         Concat({Word32(3), PointPointer(1, 2), NullPointer}), {{1, 2}}},
        {"back-reference to an owned point", "A8.10a",
         Concat({Word32(2), PointPointer(1, 2), BackReference(2)}), {{1, 2}}},
        {"raw points beyond the data", "A8.2b",
         Concat({Word32(2), Word32(0), Word32(0), PointData(1, 2), Word32(3)}), {}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetFileVersion(c.version);
        // Starts without failbit, so the bit tested below has to come from the stream. The mask
        // allows other error bits to be set along with it.
        int state = 0;
        EXPECT_EQ(ReadBytes(CollectionRecord(c.data), &state), c.kept);
        EXPECT_NE(state & owl::pstream::failbit, 0);
    }
}

} // namespace
