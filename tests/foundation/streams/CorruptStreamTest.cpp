// Corrupt and truncated streams: every truncation of a few valid streams, and
// a fixed set of byte flips, must read back without a crash, a hang or a
// large allocation. Truncations must fail the stream. Hostile streams (records
// nested without end, records of the wrong class in owned slots, reads cut or
// thrown out of inside a record) must leave nothing allocated.

#include "StreamTestClasses.h"
#include "foundation/streams/FileVersion.h"
#include "support/StreamBytes.h"

#include "foundation/system/File.h"
#include "foundation/text/VantikString.h"
#include "foundation/text/VantikStringW.h"
#include "graphics/model/MMIPalette.h"
#include "graphics/model/PointCollection.h"
#include "owl/Except.h"
#include "owl/OwnedPointer.h"
#include "project/MMIProject.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using namespace testing_support;

namespace {

struct Sample {
    const char* name;
    std::function<void(owl::opstream&)> write;
    // Reads what write wrote; frees what it built.
    std::function<void(owl::ipstream&)> read;
};

std::vector<Sample> Samples()
{
    return {
        {"nested objects",
         [](owl::opstream& os) {
             StreamTestItem item(4);
             StreamTestDerived derived(5, 6);
             StreamTestNode inner;
             inner.Name = "inner";
             inner.First = &item;
             inner.Second = &derived;
             StreamTestNode outer;
             outer.Name = "outer";
             outer.First = &derived;
             outer.Second = &item;
             os << &inner << &outer << &inner;
         },
         [](owl::ipstream& is) {
             StreamTestNode* inner = nullptr;
             StreamTestNode* outer = nullptr;
             StreamTestNode* again = nullptr;
             is >> inner >> outer >> again;
         }},
        {"strings",
         [](owl::opstream& os) {
             TVantikString narrow("narrow text");
             TVantikStringW wide(L"wide text");
             os << narrow << &wide << "plain" << &narrow;
         },
         [](owl::ipstream& is) {
             TVantikString narrow(0);
             TVantikStringW* wide = nullptr;
             std::string plain;
             TVantikString* again = nullptr;
             is >> narrow >> wide >> plain >> again;
             delete wide;
         }},
    };
}

// Reads the bytes; an unregistered class name made by a flip raises the kit
// exception, which is the reader's documented answer.
bool ReadFails(const Sample& sample, const Bytes& bytes)
{
    ReadingStream in(bytes);
    try {
        sample.read(in.Stream());
    } catch (const owl::TXBase&) {
        FreeBuiltObjects();
        return true;
    }
    FreeBuiltObjects();
    return in.Stream().Fail();
}

class CorruptStreams : public ::testing::Test {
  protected:
    void SetUp() override { CurrentFileVersion->Assign("A8.10a", 0); }

    TMMIProject Project; // readers consult the file version it owns
};

// A link record up to its next link's slot, and the rest of it.
Bytes LinkOpening()
{
    return Concat({{owl::ptObject}, RecordOpening("StreamTestLink"), Word32(7)});
}
Bytes LinkClosing() { return Concat({StringBytes("x"), {owl::RecordEnd}}); }

// The five texts of a path record.
Bytes PathTexts()
{
    return Concat({StringBytes("C:\\a.UUI"), StringBytes("a.UUI"), StringBytes("C:"),
                   StringBytes("C:\\"), StringBytes("UUI")});
}

// A class whose record holds a pointer slot that a record of the same class
// can take: a new record of it up to that slot, and the rest of the record.
struct NestingRoute {
    const char* name;
    Bytes opening;
    Bytes closing;
};

std::vector<NestingRoute> NestingRoutes()
{
    return {
        {"links", LinkOpening(), LinkClosing()},
        {"point lists",
         Concat({{owl::ptObject}, RecordOpening("TPointCollection"), Word32(1)}),
         {owl::RecordEnd}},
        {"paths",
         Concat({{owl::ptObject}, RecordOpening("daskel::TFile"), PathTexts()}),
         {owl::RecordEnd}},
        {"pens", Concat({{owl::ptObject}, RecordOpening("TMMIPen")}),
         Concat({Word32(0), Word32(1), Word32(1), Word32(1), {owl::RecordEnd}})},
    };
}

// Reads one object pointer of the route's bytes nested depth deep; answers
// the object read (owned by the caller) and leaves the stream's state.
std::unique_ptr<owl::TStreamableBase> ReadNested(const NestingRoute& route, std::size_t depth,
                                                 int& state)
{
    ReadingStream in(Concat({Prefix, Nested(depth, route.opening, NullPointer, route.closing)}));
    owl::TStreamableBase* object = nullptr;
    in.Stream().ReadObjectPointer(object, owl::GetStreamModuleId());
    state = in.Stream().State();
    return std::unique_ptr<owl::TStreamableBase>(object);
}

} // namespace

TEST_F(CorruptStreams, EveryTruncationFails)
{
    for (const Sample& sample : Samples()) {
        const Bytes whole = Written(sample.write);
        ASSERT_FALSE(ReadFails(sample, whole)) << sample.name;
        for (std::size_t length = 5; length < whole.size(); ++length)
            EXPECT_TRUE(ReadFails(sample, Bytes(whole.begin(), whole.begin() + length)))
                << sample.name << " cut at " << length;
    }
}

TEST_F(CorruptStreams, ByteFlipsNeverCrash)
{
    const std::uint8_t flips[] = {0x01, 0x80, 0xFF, 0x7F};
    for (const Sample& sample : Samples()) {
        const Bytes whole = Written(sample.write);
        for (std::size_t at = 0; at < whole.size(); ++at) {
            for (std::uint8_t flip : flips) {
                Bytes bytes = whole;
                bytes[at] ^= flip;
                ReadFails(sample, bytes);
            }
        }
    }
}

// The deepest nesting the reader takes holds on the stack of the thread that
// runs the tests, for each route.
TEST_F(CorruptStreams, NestingUpToTheLimitReads)
{
    for (const NestingRoute& route : NestingRoutes()) {
        int state = -1;
        const auto object = ReadNested(route, owl::ipstream::MaxObjectDepth, state);
        EXPECT_EQ(state, owl::pstream::goodbit) << route.name;
        EXPECT_NE(object, nullptr) << route.name;
    }
    EXPECT_EQ(StreamTestLink::Live(), 0);
}

TEST_F(CorruptStreams, NestingBeyondTheLimitFailsAndFreesWhatWasBuilt)
{
    const std::size_t depths[] = {owl::ipstream::MaxObjectDepth + 1, 100'000};
    for (const NestingRoute& route : NestingRoutes()) {
        for (const std::size_t depth : depths) {
            int state = -1;
            EXPECT_EQ(ReadNested(route, depth, state), nullptr) << route.name << " " << depth;
            EXPECT_EQ(state, owl::pstream::failbit) << route.name << " " << depth;
        }
    }
    EXPECT_EQ(StreamTestLink::Live(), 0);
}

// A slot that owns an object of one class, given a record of another class,
// reads as empty; the object that record built is freed at once and the
// stream reads on.
TEST_F(CorruptStreams, RecordOfAnotherClassInAnOwnedSlotIsFreedAtOnce)
{
    const Bytes stranger =
        NewRecord("StreamTestLink", Concat({Word32(1), NullPointer, StringBytes("x")}));
    struct Case {
        const char* slot;
        Bytes record;
        std::function<bool(const owl::TStreamableBase*)> readsEmpty;
    };
    const Case cases[] = {
        {"path's time stamp", NewRecord("daskel::TFile", Concat({PathTexts(), stranger})),
         [](const owl::TStreamableBase* object) {
             // A path whose stamp reads as null takes a stamp of now.
             const auto* file = dynamic_cast<const daskel::TFile*>(object);
             return file != nullptr && file->GetTimeDate() != nullptr;
         }},
        {"point list's points",
         NewRecord(
             "TPointCollection",
             Concat({Word32(2), stranger, NewRecord("TMMIPoint", Concat({Word32(3), Word32(4)}))})),
         [](const owl::TStreamableBase* object) {
             const auto* points = dynamic_cast<const TPointCollection*>(object);
             return points != nullptr && points->GetCount() == 1;
         }},
        {"palette's colours",
         NewRecord("TMMIPalette", Concat({Word32(1), Word32(8), Word32(1), stranger})),
         [](const owl::TStreamableBase* object) {
             const auto* palette = dynamic_cast<const TMMIPalette*>(object);
             return palette != nullptr && palette->GetCount() == 0;
         }},
    };
    for (const Case& c : cases) {
        ReadingStream in(Concat({Prefix, c.record, Word32(77)}));
        owl::TStreamableBase* object = nullptr;
        in.Stream().ReadObjectPointer(object, owl::GetStreamModuleId());
        const std::unique_ptr<owl::TStreamableBase> owner(object);
        EXPECT_EQ(StreamTestLink::Live(), 0) << c.slot;
        EXPECT_TRUE(c.readsEmpty(object)) << c.slot;
        int after = 0;
        in.Stream() >> after;
        EXPECT_EQ(after, 77) << c.slot;
        EXPECT_EQ(in.Stream().State(), owl::pstream::goodbit) << c.slot;
    }
}

int ChainLength(const StreamTestLink& head)
{
    int length = 1;
    for (const StreamTestLink* link = head.Next.get(); link != nullptr; link = link->Next.get())
        ++length;
    return length;
}

// A read cut off anywhere inside a chain of links frees every link it built.
// Read by reference into an existing link, what stays alive is what the
// caller's link holds.
TEST_F(CorruptStreams, EveryCutOfANestedRecordFreesWhatItBuilt)
{
    Bytes byPointer;
    Bytes byReference;
    {
        const std::unique_ptr<StreamTestLink> chain = StreamTestLink::Chain(3);
        const StreamTestLink* head = chain.get();
        byPointer = Written([&](owl::opstream& os) { os << head; });
        byReference = Written([&](owl::opstream& os) { os << *head; });
    }
    {
        ReadingStream in(byPointer);
        const auto read = owl::ReadOwnedPointer<StreamTestLink>(in.Stream());
        ASSERT_TRUE(in.Stream().Good());
        EXPECT_EQ(StreamTestLink::Live(), 3);
    }
    for (std::size_t length = Prefix.size(); length < byPointer.size(); ++length) {
        ReadingStream in(Bytes(byPointer.begin(), byPointer.begin() + std::ptrdiff_t(length)));
        EXPECT_EQ(owl::ReadOwnedPointer<StreamTestLink>(in.Stream()), nullptr) << length;
        EXPECT_TRUE(in.Stream().Fail()) << length;
        EXPECT_EQ(StreamTestLink::Live(), 0) << length;
    }
    for (std::size_t length = Prefix.size(); length < byReference.size(); ++length) {
        ReadingStream in(Bytes(byReference.begin(), byReference.begin() + std::ptrdiff_t(length)));
        StreamTestLink existing(0);
        in.Stream() >> existing;
        EXPECT_TRUE(in.Stream().Fail()) << length;
        EXPECT_EQ(StreamTestLink::Live(), ChainLength(existing)) << length;
    }
}

// An unregistered class deep inside a chain raises the kit exception; the
// links read up to it are freed on the way out.
TEST_F(CorruptStreams, ExceptionInsideANestedRecordFreesWhatWasBuilt)
{
    ReadingStream in(Concat(
        {Prefix, Nested(3, LinkOpening(), NewRecord("StreamTestUnknown", {}), LinkClosing())}));
    EXPECT_THROW(owl::ReadOwnedPointer<StreamTestLink>(in.Stream()), owl::TXBase);
    EXPECT_EQ(StreamTestLink::Live(), 0);
}
