// The stream records of the group, the sub-picture, the selection, the
// handle group and the region group: the shape part, then (for the group)
// the text pen, the members and, from "A8.3n", the display mode. A group
// owns the members it reads; a sub-picture refers back to graphics read
// before it and owns those its record brings. Hostile records fail the
// stream without a leak, a crash or a member list that holds itself.

#include "graphics/model/TextPen.h"
#include "shapes/Chosen.h"
#include "shapes/MMIRegion.h"
#include "shapes/Picture.h"
#include "shapes/Polymark.h"
#include "shapes/Rectangle.h"
#include "shapes/Subpicture.h"

#include "PolyshapeFixtures.h"
#include "support/FileVersionFixtures.h"
#include "support/StreamBytes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

using namespace testing_support;

namespace group_stream_test {

// A rectangle that counts the living instances, so that a test sees every
// member a failed read built go again.
class CountedRectangle : public TRectangle {
  public:
    CountedRectangle(int x1, int y1, int x2, int y2) : TRectangle(x1, y1, x2, y2, 1) { ++Live; }
    explicit CountedRectangle(owl::streamable_init) : TRectangle(owl::streamableInit) { ++Live; }
    ~CountedRectangle() override { --Live; }

    static inline int Live = 0;
};

const owl::TStreamRegistration<CountedRectangle> CountedRectangleRegistration;

// A counted rectangle that stores the run mode's state of a graphic behind
// its rectangle: the display state and the bound control engine, as a
// graphic played by the runtime program has them.
class PlayedRectangle : public CountedRectangle {
  public:
    class Streamer : public TRectangle::Streamer {
      public:
        using TRectangle::Streamer::Streamer;
        void Read(owl::ipstream& is, owl::uint32 classVersion) const override
        {
            TRectangle::Streamer::Read(is, classVersion);
            auto& played = static_cast<PlayedRectangle&>(*Target());
            played.SetDisplayState(static_cast<int>(is.ReadWord32()));
            played.BoundEngineId = static_cast<int>(is.ReadWord32());
        }
        void Write(owl::opstream& os) const override
        {
            TRectangle::Streamer::Write(os);
            const auto& played = static_cast<const PlayedRectangle&>(*Target());
            os.WriteWord32(static_cast<std::uint32_t>(played.GetDisplayState()));
            os.WriteWord32(static_cast<std::uint32_t>(played.BoundEngineId));
        }
    };

    PlayedRectangle(std::uint32_t id, int displayState, int engineId)
        : CountedRectangle(0, 0, 10, 10)
    {
        SetObjectId(id);
        SetDisplayState(displayState);
        BoundEngineId = engineId;
    }
    explicit PlayedRectangle(owl::streamable_init init) : CountedRectangle(init) {}
};

const owl::TStreamRegistration<PlayedRectangle> PlayedRectangleRegistration;

} // namespace group_stream_test

namespace {

using group_stream_test::CountedRectangle;
using group_stream_test::PlayedRectangle;

const std::string CountedName = "group_stream_test::CountedRectangle";

using polyshape_test::NewGraphicFlags;

// The file versions whose graphic records differ.
enum TEra {
    Before83n, // no angle and frame
    From83n,   // angle and frame, no hint, no opacity
    Current,
};

// The graphic part of an unrotated graphic: base-part versions of the
// graphic and of its rectangle, corners, angle 0 and frame from "A8.3n", no
// attributes, flags, id, option words, lock; no hint and the opacity in
// current files.
Bytes GroupGraphicPart(int x1, int y1, int x2, int y2, std::uint32_t id, TEra era)
{
    const Bytes corners = Concat({Word32(x1), Word32(y1), Word32(x2), Word32(y2)});
    return Concat({Word32(1), Word32(1), corners,
                   era == Before83n ? Bytes{} : Concat({Word32(0), corners}), NullPointer,
                   Word32(NewGraphicFlags), Word32(id), Word32(0), Word32(0), Word32(0),
                   era == Current ? Concat({NullPointer, Word32(255)}) : Bytes{}});
}

// A shape record on the shared pen and brush.
Bytes ShapeData(int x1, int y1, int x2, int y2, std::uint32_t id, TEra era = Current)
{
    return Concat({GroupGraphicPart(x1, y1, x2, y2, id, era), NullPointer, NullPointer});
}

// What a stream holds for the object pointer, without the version prefix.
Bytes PointerBytes(const owl::TStreamableBase* object)
{
    const Bytes all = Written([&](owl::opstream& os) { os << object; });
    return Bytes(all.begin() + std::ptrdiff_t(Prefix.size()), all.end());
}

// A pointer to the record, behind the version prefix.
Bytes PointerStream(const std::string& name, const Bytes& data)
{
    return Concat({Prefix, NewRecord(name, data)});
}

// A pointer of type T read from the bytes: the object, or null when the
// stream failed.
template <class T>
struct ReadResult {
    std::unique_ptr<T> Object;
    bool Good;
};

template <class T>
ReadResult<T> ReadResultOf(const Bytes& bytes)
{
    ReadingStream in(bytes);
    T* object = nullptr;
    in.Stream() >> object;
    return {std::unique_ptr<T>(object), in.Stream().Good()};
}

class GroupStream : public CurrentFileVersionFixture {
  protected:
    // Two rectangles on the shared tools with ids 6 and 7 in a group with
    // id 5 and display mode 2.
    GroupStream()
    {
        Group.SetObjectId(5);
        auto* first = new TRectangle(0, 0, 10, 10, 1);
        first->SetObjectId(6);
        auto* second = new TRectangle(20, 5, 30, 25, 1);
        second->SetObjectId(7);
        Group.Add(first);
        Group.Add(second);
        Group.SetDisplayMode(2);
    }

    static Bytes Members(TEra era = Current)
    {
        return Concat({Word32(2), NewRecord("TRectangle", ShapeData(0, 0, 10, 10, 6, era)),
                       NewRecord("TRectangle", ShapeData(20, 5, 30, 25, 7, era))});
    }

    TPicture Group{1};
};

TEST_F(GroupStream, SharedTextPenMembersAndDisplayMode)
{
    const Bytes expected = PointerStream(
        "TPicture",
        Concat({Word32(1), ShapeData(0, 0, 30, 25, 5), NullPointer, Members(), Word32(2)}));
    EXPECT_EQ(Hex(Written([&](owl::opstream& os) { os << static_cast<const TPicture*>(&Group); })),
              Hex(expected));

    const ReadResult<TPicture> read = ReadResultOf<TPicture>(expected);
    ASSERT_TRUE(read.Good);
    ASSERT_NE(read.Object, nullptr);
    EXPECT_EQ(read.Object->GetTextPen(), gDefaultTextPen);
    ASSERT_EQ(read.Object->GetCount(), 2);
    EXPECT_EQ(read.Object->At(0)->GetObjectId(), 6u);
    EXPECT_EQ(read.Object->At(1)->GetObjectId(), 7u);
    EXPECT_EQ(read.Object->At(1)->Right(), 30);
    EXPECT_EQ(read.Object->GetDisplayMode(), 2);
    EXPECT_EQ(read.Object->SecondCorner().Y, 25);
}

// The display mode is stored from "A8.3n" on; older files read 0.
TEST_F(GroupStream, DisplayModeFromA83n)
{
    struct Case {
        const char* version;
        bool stored;
    };
    for (const Case c : {Case{"A8.3m", false}, Case{"A8.3n", true}, Case{"A7.9z", false}}) {
        SetFileVersion(c.version);
        const TEra era = c.stored ? From83n : Before83n;
        const Bytes data = Concat({Word32(1), ShapeData(0, 0, 30, 25, 5, era), NullPointer,
                                   Members(era), c.stored ? Word32(3) : Bytes{}});
        ReadingStream in(PointerStream("TPicture", data));
        TPicture* read = nullptr;
        in.Stream() >> read;
        const std::unique_ptr<TPicture> owned(read);
        ASSERT_TRUE(in.Stream().Good()) << c.version;
        ASSERT_NE(read, nullptr) << c.version;
        EXPECT_EQ(read->GetDisplayMode(), c.stored ? 3 : 0) << c.version;
        EXPECT_EQ(read->GetCount(), 2) << c.version;
        // Nothing of the record is left over.
        EXPECT_EQ(in.Stream().Buffer()->sgetc(), std::char_traits<char>::eof()) << c.version;
    }
}

// A group reads only the members that are as the editor keeps them: a
// member in a display state other than 0 or bound to a control engine is
// left out and deleted.
TEST_F(GroupStream, ReadsOnlyUnplayedMembers)
{
    struct Case {
        int DisplayState;
        int EngineId;
        bool Kept;
    };
    const Case cases[] = {{0, -1, true},   {3, -1, false}, {6, -1, false},
                          {-1, -1, false}, {0, 2, false},  {4, 5, false}};
    TPicture written(1);
    std::uint32_t id = 20;
    for (const Case& c : cases)
        written.Add(new PlayedRectangle(id++, c.DisplayState, c.EngineId));
    const Bytes bytes =
        Written([&](owl::opstream& os) { os << static_cast<const TPicture*>(&written); });
    written.DeleteAll();
    {
        const ReadResult<TPicture> read = ReadResultOf<TPicture>(bytes);
        ASSERT_TRUE(read.Good);
        ASSERT_NE(read.Object, nullptr);
        std::vector<std::uint32_t> kept;
        for (int i = 0; i < read.Object->GetCount(); ++i)
            kept.push_back(read.Object->At(i)->GetObjectId());
        std::vector<std::uint32_t> expected;
        id = 20;
        for (const Case& c : cases)
            if (const std::uint32_t member = id++; c.Kept)
                expected.push_back(member);
        EXPECT_EQ(kept, expected);
        EXPECT_EQ(CountedRectangle::Live, static_cast<int>(expected.size()));
    }
    EXPECT_EQ(CountedRectangle::Live, 0);
}

TEST_F(GroupStream, OwnTextPenIsStored)
{
    TPicture own(0);
    own.SetObjectId(9);
    own.GetTextPen()->SetHeight(23);
    own.SetPen(nullptr);
    own.SetBrush(nullptr);
    const Bytes expected =
        PointerStream("TPicture",
                      Concat({Word32(1), ShapeData(0, 0, 0, 0, 9), PointerBytes(own.GetTextPen()),
                              Word32(0), Word32(0)}));
    EXPECT_EQ(Hex(Written([&](owl::opstream& os) { os << static_cast<const TPicture*>(&own); })),
              Hex(expected));
    const ReadResult<TPicture> read = ReadResultOf<TPicture>(expected);
    ASSERT_NE(read.Object, nullptr);
    ASSERT_NE(read.Object->GetTextPen(), gDefaultTextPen);
    EXPECT_EQ(read.Object->GetTextPen()->GetHeight(), 23);
}

// Reading into a group that holds members replaces them.
TEST_F(GroupStream, ReadingInPlaceReplacesTheMembers)
{
    const Bytes record = Concat({Prefix,
                                 Record("TPicture",
                                        Concat({Word32(1), ShapeData(0, 0, 30, 25, 5), NullPointer,
                                                Members(), Word32(2)}))});
    TPicture target(1);
    auto* old = new CountedRectangle(0, 0, 1, 1);
    target.Add(old);
    EXPECT_EQ(ReadInto(target, record), owl::pstream::goodbit);
    EXPECT_EQ(CountedRectangle::Live, 0);
    ASSERT_EQ(target.GetCount(), 2);
    EXPECT_EQ(target.At(0)->GetObjectId(), 6u);
}

TEST_F(GroupStream, HandleGroupRecord)
{
    TPolymark::InitHandlePrototypes(17, 17);
    TPolymark marks(1);
    marks.SetObjectId(11);
    const TMMIPoint centre(10, 10);
    marks.AddHandleA(&centre);
    marks.At(0)->SetObjectId(12);
    const Bytes expected = PointerStream(
        "TPolymark",
        Concat({Word32(1), Word32(1), ShapeData(8, 8, 13, 13, 11), NullPointer, Word32(1),
                PointerBytes(marks.At(0)), Word32(0), PointerBytes(marks.GetPrototypeA()),
                PointerBytes(marks.GetPrototypeB()), Word32(0)}));
    EXPECT_EQ(Hex(Written([&](owl::opstream& os) { os << static_cast<const TPolymark*>(&marks); })),
              Hex(expected));

    const ReadResult<TPolymark> read = ReadResultOf<TPolymark>(expected);
    ASSERT_TRUE(read.Good);
    ASSERT_NE(read.Object, nullptr);
    ASSERT_EQ(read.Object->GetCount(), 1);
    EXPECT_EQ(read.Object->At(0)->GetObjectId(), 12u);
    EXPECT_EQ(read.Object->GetPrototypeA()->Width(), 5);
    EXPECT_EQ(read.Object->GetPrototypeB()->Width(), 3);
    EXPECT_EQ(read.Object->GetPrototypeB()->GetObjectId(), 8u);
    EXPECT_EQ(read.Object->GetScaleWithZoom(), 0);
}

TEST_F(GroupStream, RegionGroupRecordHasNoTextPenNorDisplayMode)
{
    TMMIRegion region(1);
    region.SetObjectId(5);
    auto* first = new TRectangle(0, 0, 10, 10, 1);
    first->SetObjectId(6);
    auto* second = new TRectangle(20, 5, 30, 25, 1);
    second->SetObjectId(7);
    region.Add(first);
    region.Add(second);
    const Bytes expected =
        PointerStream("TMMIRegion", Concat({Word32(1), ShapeData(0, 0, 30, 25, 5), Members()}));
    EXPECT_EQ(
        Hex(Written([&](owl::opstream& os) { os << static_cast<const TMMIRegion*>(&region); })),
        Hex(expected));

    const ReadResult<TMMIRegion> read = ReadResultOf<TMMIRegion>(expected);
    ASSERT_TRUE(read.Good);
    ASSERT_NE(read.Object, nullptr);
    ASSERT_EQ(read.Object->GetCount(), 2);
    EXPECT_EQ(read.Object->At(0)->GetObjectId(), 6u);
    EXPECT_EQ(read.Object->At(1)->GetObjectId(), 7u);
    EXPECT_EQ(read.Object->GetTextPen(), gDefaultTextPen);
}

// Hostile records: each reads as null with the stream failed, and every
// member the read built is gone again.
class HostileGroup : public CurrentFileVersionFixture {
  protected:
    static Bytes Counted(int x) { return NewRecord(CountedName, ShapeData(x, 0, x + 5, 5, 20)); }

    static Bytes GroupData(const Bytes& members, bool withMode = true)
    {
        return Concat({Word32(1), ShapeData(0, 0, 30, 25, 5), NullPointer, members,
                       withMode ? Word32(0) : Bytes{}});
    }

    static void ExpectFailsCleanly(const Bytes& bytes, const std::string& what)
    {
        const ReadResult<TPicture> read = ReadResultOf<TPicture>(bytes);
        EXPECT_FALSE(read.Good) << what;
        EXPECT_EQ(read.Object, nullptr) << what;
        EXPECT_EQ(CountedRectangle::Live, 0) << what;
    }
};

// Every kind of group frees what its read built, when the record is read
// whole and the group deleted and when a cut ends the read anywhere; a
// sub-picture or selection hands what its record brought over with
// ForgetAll.
TEST_F(HostileGroup, EveryKindFreesWhatItsReadBuilt)
{
    const Bytes members = Concat({Word32(2), Counted(0), Counted(10)});
    struct Case {
        const char* name;
        Bytes data;
        bool handsOver;
    };
    const Case cases[] = {
        {"TPicture", GroupData(members), false},
        {"TSubpicture", GroupData(members), true},
        {"TChosen", GroupData(members), true},
        {"TMMIRegion", Concat({Word32(1), ShapeData(0, 0, 15, 5, 5), members}), false},
        {"TPolymark", Concat({Word32(1), GroupData(members), Counted(20), Counted(30), Word32(0)}),
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes whole = PointerStream(c.name, c.data);
        for (int round = 0; round < 2; ++round) {
            ReadResult<TPicture> read = ReadResultOf<TPicture>(whole);
            ASSERT_TRUE(read.Good);
            ASSERT_NE(read.Object, nullptr);
            ASSERT_STREQ(owl::StreamNameOf(typeid(*read.Object)), c.name);
            ASSERT_EQ(read.Object->GetCount(), 2);
            read.Object.reset();
            EXPECT_EQ(CountedRectangle::Live, 0);
        }
        if (c.handsOver) {
            ReadResult<TPicture> read = ReadResultOf<TPicture>(whole);
            ASSERT_NE(read.Object, nullptr);
            const std::unique_ptr<TGraphic> first(read.Object->At(0));
            const std::unique_ptr<TGraphic> second(read.Object->At(1));
            read.Object->ForgetAll();
            read.Object.reset();
            EXPECT_EQ(CountedRectangle::Live, 2);
        }
        EXPECT_EQ(CountedRectangle::Live, 0);
        for (std::size_t size = Prefix.size() + 1; size < whole.size(); ++size)
            ExpectFailsCleanly(Bytes(whole.begin(), whole.begin() + std::ptrdiff_t(size)),
                               "cut at " + std::to_string(size));
    }
}

TEST_F(HostileGroup, TruncatedAnywhere)
{
    const Bytes whole =
        PointerStream("TPicture", GroupData(Concat({Word32(2), Counted(0), Counted(10)})));
    {
        const ReadResult<TPicture> intact = ReadResultOf<TPicture>(whole);
        ASSERT_TRUE(intact.Good);
        ASSERT_NE(intact.Object, nullptr);
        EXPECT_EQ(intact.Object->GetCount(), 2);
    }
    for (std::size_t size = Prefix.size() + 1; size < whole.size(); ++size)
        ExpectFailsCleanly(Bytes(whole.begin(), whole.begin() + std::ptrdiff_t(size)),
                           "cut at " + std::to_string(size));
}

TEST_F(HostileGroup, MemberCountsBeyondTheStream)
{
    for (const std::uint32_t count : {3u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu})
        ExpectFailsCleanly(
            PointerStream("TPicture", GroupData(Concat({Word32(count), Counted(0), Counted(10)}))),
            "count " + std::to_string(count));
}

// The group is object 1 of the stream, its first member object 2.
TEST_F(HostileGroup, MembersThatReferBack)
{
    const Bytes innerGroup =
        NewRecord("TPicture", GroupData(Concat({Word32(2), Counted(10), BackReference(1)})));
    const Bytes selfRegion = NewRecord(
        "TMMIRegion",
        Concat({Word32(1), ShapeData(0, 0, 0, 0, 8), Word32(2), Counted(0), BackReference(2)}));
    struct Case {
        const char* what;
        Bytes members;
    };
    // The sub-picture is object 3, behind a member of the group.
    const auto subpicture = [](std::uint32_t index) {
        return NewRecord("TSubpicture",
                         GroupData(Concat({Word32(2), Counted(20), BackReference(index)})));
    };
    const Case cases[] = {
        {"the group itself", Concat({Word32(2), Counted(0), BackReference(1)})},
        {"a member already read", Concat({Word32(2), Counted(0), BackReference(2)})},
        {"an enclosing group", Concat({Word32(2), Counted(0), innerGroup})},
        {"a region holding itself", Concat({Word32(1), selfRegion})},
        {"a sub-picture holding its group", Concat({Word32(2), Counted(0), subpicture(1)})},
        {"a sub-picture holding itself", Concat({Word32(2), Counted(0), subpicture(3)})},
    };
    for (const Case& c : cases)
        ExpectFailsCleanly(PointerStream("TPicture", GroupData(c.members)), c.what);
}

// A window's graphics as its file holds them: a group, then a sub-picture
// of two of its members, written as references to them. Read back, the
// sub-picture refers to the read group's members, and deleting the window
// deletes each graphic once.
TEST_F(GroupStream, SubpictureRefersToTheMembersOfAGroupReadBefore)
{
    TPicture window(1);
    auto* group = new TPicture(1);
    for (const int x : {0, 10, 20})
        group->Add(new CountedRectangle(x, 0, x + 5, 5));
    auto* sub = new TSubpicture(1);
    sub->Add(group->At(0));
    sub->Add(group->At(2));
    window.Add(group);
    window.Add(sub);
    const Bytes bytes =
        Written([&](owl::opstream& os) { os << static_cast<const TPicture*>(&window); });
    const int written = CountedRectangle::Live;

    ReadResult<TPicture> read = ReadResultOf<TPicture>(bytes);
    ASSERT_TRUE(read.Good);
    ASSERT_NE(read.Object, nullptr);
    ASSERT_EQ(read.Object->GetCount(), 2);
    const auto* readGroup = dynamic_cast<const TPicture*>(read.Object->At(0));
    const auto* readSub = dynamic_cast<const TSubpicture*>(read.Object->At(1));
    ASSERT_NE(readGroup, nullptr);
    ASSERT_NE(readSub, nullptr);
    ASSERT_EQ(readGroup->GetCount(), 3);
    ASSERT_EQ(readSub->GetCount(), 2);
    EXPECT_EQ(readSub->At(0), readGroup->At(0));
    EXPECT_EQ(readSub->At(1), readGroup->At(2));
    EXPECT_EQ(readSub->Right(), 25);
    EXPECT_EQ(CountedRectangle::Live, 2 * written);
    read.Object.reset();
    EXPECT_EQ(CountedRectangle::Live, written);
}

} // namespace
