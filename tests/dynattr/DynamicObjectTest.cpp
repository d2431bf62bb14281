/*
 * Drives an object that notifies observers and carries attributes, both held in an interface
 * object that exists only after it is asked for. Subscribe stores records there; Notify walks them
 * in order, asks the source's Matches about each key and hands the observer a copy of the value.
 * Recording observers write into one shared log, so comparing that log checks order, count and
 * content together. Many tests change the subscriptions from inside a delivery, which the walk
 * must survive. The later tests cover flags, copying, equality and the stream form, where the
 * global file version must be set before reading if it matters.
 */
#include "dynattr/DynObjInterface.h"
#include "dynattr/DynamicAttr.h"
#include "dynattr/DynamicObject.h"
#include "foundation/streams/FileVersion.h"
#include "foundation/text/VantikString.h"
#include "project/MMIProject.h"
#include "resources/TypeIds.h"
#include "tags/Quelan200Tag.h"

#include "support/FileVersionFixtures.h"
#include "support/StreamBytes.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace testing_support;

namespace {

// One delivery as an observer saw it.
struct Delivery {
    std::string Observer;
    int Kind;
    int Value;
    // Compares all three members, so a whole log can be checked against a list in one expectation.
    bool operator==(const Delivery&) const = default;
};

// Lets the test framework print a delivery in a failure message, for example A/10/7.
std::ostream& operator<<(std::ostream& os, const Delivery& d)
{
    return os << d.Observer << "/" << d.Kind << "/" << d.Value;
}

// Records what reaches it, in one log shared by all observers of a test;
// OnTagValue may run an action first, as observers that change their
// subscriptions do.
class TRecordingObserver : public TDynamicObjectBase {
  public:
    // Only a reference to the log is kept, so the log must outlive the observer.
    TRecordingObserver(std::string name, std::vector<Delivery>& log)
        : Name(std::move(name)), Log(log)
    {}

    void Reserved() override {}
    void OnTagValue(TTag* source, TValue value, int kind, int transaction,
                    const FILETIME* timeStamp) override
    {
        // The tests notify with a tag and a value only, and -1 and null are what an observer must
        // then receive for the other two arguments.
        EXPECT_EQ(transaction, -1);
        EXPECT_EQ(timeStamp, nullptr);
        LastSource = source;
        // The entry is written before the action runs, so deliveries caused by the action appear
        // after the one that caused them.
        Log.push_back({Name, kind, value.GetInteger()});
        // Each observer holds its own copy: changing it touches no other.
        value.SetInteger(-1);
        // An empty std::function throws when called, and most observers have no action.
        if (Action)
            Action();
    }

    std::string Name;
    std::vector<Delivery>& Log;
    std::function<void()> Action;
    TTag* LastSource = nullptr;
};

// The caller owns the returned tag.
TQuelan200Tag* BoundEngineTag(int engine, int object, const char* name)
{
    auto* tag = new TQuelan200Tag;
    tag->engineId = engine;
    tag->objectId = object;
    tag->SetName(name);
    return tag;
}

// A source with its interface object, three observers and a plain tag as
// the source of every notification.
class Notification : public ::testing::Test {
  protected:
    // Without this call the subscriptions of the tests below would be dropped without notice.
    Notification() { Source.GetOrCreateInterface(); }

    // The source tag is a plain one, which matches every key used with it here, so these tests see
    // the walk itself and not the filtering.
    void NotifyValue(int value) { Source.Notify(&AnyTag, TValue(value)); }

    // The log is declared before the observers because members are built in this order and
    // destroyed in reverse, so it exists for as long as they refer to it.
    std::vector<Delivery> Log;
    TDynamicObject Source;
    TTag AnyTag;
    // Three unbound keys with equal content but different addresses, which lets the tests tell
    // identity from equality.
    TQuelan200Tag KeyA, KeyB, KeyC;
    TRecordingObserver A{"A", Log}, B{"B", Log}, C{"C", Log};
};

TEST_F(Notification, DeliversCopiesInSubscriptionOrderWithTheRecordsKinds)
{
    Source.Subscribe(1, &KeyA, &A, 10);
    Source.Subscribe(2, &KeyB, &B, 20);
    Source.Subscribe(3, &KeyC, &C, 30);
    NotifyValue(7);
    EXPECT_EQ(Log, (std::vector<Delivery>{{"A", 10, 7}, {"B", 20, 7}, {"C", 30, 7}}));
    EXPECT_EQ(A.LastSource, &AnyTag);
}

TEST_F(Notification, DuplicateRecordsDeliverTwiceAndUnsubscribeRemovesOneAtATime)
{
    Source.Subscribe(1, &KeyA, &A, 10);
    Source.Subscribe(1, &KeyA, &A, 10);
    NotifyValue(1);
    // Nothing merges equal records: each Subscribe adds one, and each has to be matched by its own
    // Unsubscribe.
    EXPECT_EQ(Log.size(), 2u);
    Source.Unsubscribe(1, &KeyA, &A, 10);
    ASSERT_NE(Source.FindSubscription(1, &KeyA, &A, 10), nullptr);
    Log.clear();
    NotifyValue(2);
    EXPECT_EQ(Log, (std::vector<Delivery>{{"A", 10, 2}}));
    Source.Unsubscribe(1, &KeyA, &A, 10);
    EXPECT_EQ(Source.FindSubscription(1, &KeyA, &A, 10), nullptr);
}

TEST_F(Notification, FindAndUnsubscribeNeedAllFourFieldsAndTheKeyByIdentity)
{
    Source.Subscribe(1, &KeyA, &A, 10);
    // This key equals KeyA in content, yet neither the lookup nor the removal may accept it, since
    // records are found by the key's address.
    TQuelan200Tag equalKey;
    ASSERT_TRUE(equalKey.IsEqual(KeyA));
    EXPECT_EQ(Source.FindSubscription(1, &equalKey, &A, 10), nullptr);
    EXPECT_EQ(Source.FindSubscription(2, &KeyA, &A, 10), nullptr);
    EXPECT_EQ(Source.FindSubscription(1, &KeyA, &B, 10), nullptr);
    EXPECT_EQ(Source.FindSubscription(1, &KeyA, &A, 11), nullptr);
    Source.Unsubscribe(1, &equalKey, &A, 10);
    const TSubscription* found = Source.FindSubscription(1, &KeyA, &A, 10);
    ASSERT_NE(found, nullptr);
    // The record lists the observer before the key, the reverse of the argument order of
    // Subscribe.
    EXPECT_EQ(*found, (TSubscription{1, &A, &KeyA, 10}));
}

TEST_F(Notification, ObserverUnsubscribingItselfLeavesTheFollowingRecords)
{
    Source.Subscribe(1, &KeyA, &A, 10);
    Source.Subscribe(2, &KeyB, &B, 20);
    Source.Subscribe(3, &KeyC, &C, 30);
    // B removes the record that is being served. If the walk stepped on by position after C had
    // moved into the gap, C would be skipped.
    B.Action = [&] { Source.Unsubscribe(2, &KeyB, &B, 20); };
    NotifyValue(5);
    EXPECT_EQ(Log, (std::vector<Delivery>{{"A", 10, 5}, {"B", 20, 5}, {"C", 30, 5}}));
    Log.clear();
    NotifyValue(6);
    EXPECT_EQ(Log, (std::vector<Delivery>{{"A", 10, 6}, {"C", 30, 6}}));
}

// The record after the current one is taken out during the call: it gets
// nothing, and the walk goes on safely to the rest.
TEST_F(Notification, RecordsRemovedDuringTheWalkReceiveNothingMore)
{
    Source.Subscribe(1, &KeyA, &A, 10);
    Source.Subscribe(2, &KeyB, &B, 20);
    Source.Subscribe(3, &KeyC, &C, 30);
    // A removes both records ahead of the walk and appends a new one for C with kind 31. The log
    // must therefore show C with 31 and not 30, which proves that the old record was really gone
    // and the new one was reached.
    A.Action = [&] {
        Source.Unsubscribe(2, &KeyB, &B, 20);
        Source.Unsubscribe(3, &KeyC, &C, 30);
        Source.Subscribe(3, &KeyC, &C, 31);
    };
    NotifyValue(8);
    EXPECT_EQ(Log, (std::vector<Delivery>{{"A", 10, 8}, {"C", 31, 8}}));
    EXPECT_EQ(Source.FindSubscription(2, &KeyB, &B, 20), nullptr);
    // What remains is the record of A and the new one of C.
    EXPECT_EQ(Source.GetInterface()->Subscriptions().Count(), 2);
}

TEST_F(Notification, RecordsAppendedDuringTheWalkAreReachedInTheSamePass)
{
    Source.Subscribe(1, &KeyA, &A, 10);
    Source.Subscribe(2, &KeyB, &B, 20);
    // Without this guard B would add another record on each later notification.
    bool added = false;
    // Appended while the last record is being served.
    B.Action = [&] {
        if (!added)
            Source.Subscribe(3, &KeyC, &C, 30);
        added = true;
    };
    NotifyValue(4);
    // The end of the list is not fixed when the walk starts: C is added while B, until then the
    // last record, is being served, and still gets value 4.
    EXPECT_EQ(Log, (std::vector<Delivery>{{"A", 10, 4}, {"B", 20, 4}, {"C", 30, 4}}));
}

// The outer walk delivers 3 to A, whose action notifies 9. The inner walk reaches A again, now
// without action, then B, which removes itself. Back in the outer call A removes itself as well,
// and the outer walk finds no B to serve, so B sees only 9.
TEST_F(Notification, NestedNotificationsWithUnsubscribesStayConsistent)
{
    Source.Subscribe(1, &KeyA, &A, 10);
    Source.Subscribe(2, &KeyB, &B, 20);
    int depth = 0;
    A.Action = [&] {
        // The counter lets only the first delivery start a nested notification; otherwise A would
        // call itself without end.
        if (depth++ == 0) {
            Source.Notify(&AnyTag, TValue(9));
            Source.Unsubscribe(1, &KeyA, &A, 10);
        }
    };
    B.Action = [&] { Source.Unsubscribe(2, &KeyB, &B, 20); };
    NotifyValue(3);
    EXPECT_EQ(Log, (std::vector<Delivery>{{"A", 10, 3}, {"A", 10, 9}, {"B", 20, 9}}));
    EXPECT_EQ(Source.GetInterface()->Subscriptions().Count(), 0);
}

// Here filtering is by content, unlike lookup and removal: sameItem is a separate tag equal to the
// source and gets the value. Object 18 does not match object 17, and a plain tag as key does not
// match a control engine source.
TEST_F(Notification, ControlEngineSourceReachesOnlyEqualKeys)
{
    std::unique_ptr<TQuelan200Tag> speed(BoundEngineTag(3, 17, "Speed"));
    std::unique_ptr<TQuelan200Tag> sameItem(BoundEngineTag(3, 17, "Speed"));
    std::unique_ptr<TQuelan200Tag> otherItem(BoundEngineTag(3, 18, "Level"));
    Source.Subscribe(1, sameItem.get(), &A, 10);
    Source.Subscribe(2, otherItem.get(), &B, 20);
    Source.Subscribe(3, &AnyTag, &C, 30);
    Source.Notify(speed.get(), TValue(1));
    EXPECT_EQ(Log, (std::vector<Delivery>{{"A", 10, 1}}));
}

// Sources override Matches; the loop asks the override.
TEST_F(Notification, TheLoopAsksTheSourcesOwnMatches)
{
    class TEveryOther : public TDynamicObject {
      public:
        // Answers yes on calls 0 and 2 and no on call 1, so A and C are served. The result also
        // shows that the walk asks exactly once per record and in order, as an extra call would
        // shift the pattern.
        int Matches(TTag*, TTag*) override { return Calls++ % 2 == 0; }
        int Calls = 0;
    } source;
    source.GetOrCreateInterface();
    source.Subscribe(1, &KeyA, &A, 10);
    source.Subscribe(2, &KeyB, &B, 20);
    source.Subscribe(3, &KeyC, &C, 30);
    source.Notify(&AnyTag, TValue(2));
    EXPECT_EQ(Log, (std::vector<Delivery>{{"A", 10, 2}, {"C", 30, 2}}));
}

TEST(DynamicObjectBase, WithoutInterfaceObjectSubscriptionsAreLost)
{
    std::vector<Delivery> log;
    TRecordingObserver observer("A", log);
    TDynamicObject source;
    TTag key;
    source.Subscribe(1, &key, &observer, 10);
    EXPECT_EQ(source.FindSubscription(1, &key, &observer, 10), nullptr);
    source.Unsubscribe(1, &key, &observer, 10);
    source.Notify(&key, TValue(1));
    EXPECT_TRUE(log.empty());
    // Neither subscribing nor notifying creates the interface object. Calling GetOrCreateInterface
    // first is up to the owner of the source.
    EXPECT_EQ(source.GetInterface(), nullptr);
}

TEST(DynamicObjectBase, FlagsStartEnabledAndAreSetClearedAndTested)
{
    TDynamicObject object;
    EXPECT_EQ(object.GetFlags(), 1u);
    EXPECT_EQ(object.TestFlag1(), 1);
    // SetFlags adds bits here, while on TDynamicAttr it replaces the word. Starting from 1, the
    // flags become 0x5001.
    object.SetFlags(0x1000 | 0x4000);
    EXPECT_EQ(object.TestFlags(0x4000), 1);
    // One matching bit is enough: 0x1000 is set and 0x2000 is not, and the answer is still 1.
    EXPECT_EQ(object.TestFlags(0x2000 | 0x1000), 1);
    object.Disable();
    object.ClearFlags(0x1000);
    // From 0x5001, Disable takes bit 0 and ClearFlags takes 0x1000, which leaves 0x4000.
    EXPECT_EQ(object.GetFlags(), 0x4000u);
    EXPECT_EQ(object.TestFlags(0x1000 | 0x1), 0);
    EXPECT_EQ(object.TestFlag1(), 0);
    object.Enable();
    EXPECT_EQ(object.GetFlags(), 0x4001u);
}

// An attribute that counts its destructions, to see what a copy deletes.
class TCountedAttr : public TDynamicAttr {
  public:
    // The counter is held by reference and must outlive the attribute, so the test declares it
    // before the objects that own attributes.
    explicit TCountedAttr(int& deaths) : Deaths(deaths) {}
    ~TCountedAttr() override { ++Deaths; }
    int& Deaths;
};

TEST(DynamicObjectBase, CopyFromWithoutInterfaceDeletesTheTargetsOnce)
{
    int deaths = 0;
    TDynamicObject source, target;
    // The interface object takes over the attribute and deletes it with itself, which is what the
    // count observes.
    target.GetOrCreateInterface().SetEngineAttr(new TCountedAttr(deaths));
    source.SetFlags(0x2000);
    target.CopyFrom(&source);
    // The target ends without an interface like its source, so its attributes and any
    // subscriptions held there go as well.
    EXPECT_EQ(target.GetInterface(), nullptr);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(target.GetFlags(), 0x2001u);
    // A null source is ignored, and the flags keep the value from the previous copy.
    target.CopyFrom(nullptr);
    EXPECT_EQ(target.GetFlags(), 0x2001u);
}

TEST(DynamicObjectBase, CopyFromCopiesAttributesButNeverSubscriptions)
{
    std::vector<Delivery> log;
    TRecordingObserver observer("A", log);
    TTag key;
    TDynamicObject source, target;
    auto* attr = new TDynamicAttr;
    attr->SetKind(4);
    source.GetOrCreateInterface().SetEngineAttr(attr);
    source.Subscribe(1, &key, &observer, 0);
    target.CopyFrom(&source);
    ASSERT_NE(target.GetInterface(), nullptr);
    ASSERT_NE(target.GetInterface()->GetEngineAttr(4), nullptr);
    // The attribute is found by its kind, 4, and is a copy: the source's interface still owns the
    // original.
    EXPECT_NE(target.GetInterface()->GetEngineAttr(4), attr);
    EXPECT_EQ(target.GetInterface()->Subscriptions().Count(), 0);

    // Into an existing interface object: its subscriptions stay.
    target.Subscribe(2, &key, &observer, 0);
    target.CopyFrom(&source);
    EXPECT_EQ(target.GetInterface()->Subscriptions().Count(), 1);
    // The objects are equal although their subscriptions have different ids, so equality looks
    // only at what copying carries over.
    EXPECT_TRUE(target.IsEqual(source));
}

TEST(DynamicObject, CloneCopiesFlagsAndAttributes)
{
    TDynamicObject source;
    source.SetFlags(0x8000);
    auto* attr = new TDynamicAttr;
    attr->SetKind(2);
    source.GetOrCreateInterface().SetEngineAttr(attr);
    // The clone belongs to the caller. Its flags are the 0x8000 set above plus the enabled bit.
    std::unique_ptr<TDynamicObject> copy(source.Clone());
    EXPECT_EQ(copy->GetFlags(), 0x8001u);
    EXPECT_TRUE(copy->IsEqual(source));
    EXPECT_EQ(copy->IsA(), TypeId::TDynamicObject);
    EXPECT_STREQ(copy->StreamableName(), "TDynamicObject");
}

// Equality asks the same of both sides: an object without an interface
// holds no attributes, as one with an empty interface does.
TEST(DynamicObject, EqualityTable)
{
    // Gives the object one attribute of the given kind and creates the interface object on the
    // way; the interface owns the attribute afterwards.
    const auto withAttr = [](TDynamicObject& object, int kind) {
        auto* attr = new TDynamicAttr;
        attr->SetKind(kind);
        object.GetOrCreateInterface().SetEngineAttr(attr);
    };
    TDynamicObject bare, otherBare, emptyA, emptyB, kind1, kind1Too, kind2;
    emptyA.GetOrCreateInterface();
    emptyB.GetOrCreateInterface();
    withAttr(kind1, 1);
    withAttr(kind1Too, 1);
    withAttr(kind2, 2);
    TTag notADynamicObject;
    struct Case {
        const char* What;
        const TDynamicObject& Left;
        const TDynamicObject& Right;
        bool Equal;
    } cases[] = {
        {"neither has an interface", bare, otherBare, true},
        {"attributes against no interface", kind1, bare, false},
        {"an empty interface against none", emptyA, bare, true},
        {"both empty interfaces", emptyA, emptyB, true},
        {"same attributes", kind1, kind1Too, true},
        {"different attributes", kind1, kind2, false},
        {"attributes against empty", kind1, emptyA, false},
    };
    // Each pair is also asked the other way round, since an interface missing on one side takes a
    // different path depending on which object is asked.
    for (const Case& c : cases) {
        EXPECT_EQ(c.Left.IsEqual(c.Right), c.Equal) << c.What;
        EXPECT_EQ(c.Right.IsEqual(c.Left), c.Equal) << c.What << ", the other way";
    }
    EXPECT_FALSE(bare.IsEqual(notADynamicObject));
    EXPECT_FALSE(kind1.IsEqual(notADynamicObject));
}

//
// Stream form
//

const Bytes EmptyInterfaceData =
    Concat({Word32(0xFFFF8300), Word32(0xFFFF8300), Word32(0xFFFF8300)});

using DynamicObjectStream = FileVersionFixture;

TEST_F(DynamicObjectStream, WritesTheInterfacePointerThenTheFlags)
{
    TDynamicObject bare;
    // Added to the enabled bit, this gives the 0x00020009 expected in the record.
    bare.SetFlags(0x00020008);
    EXPECT_EQ(
        Written([&](owl::opstream& os) { os << bare; }),
        Concat({Prefix, Record("TDynamicObject", Concat({NullPointer, Word32(0x00020009)}))}));

    TDynamicObject withEmpty;
    // An empty interface is written as a record of its own and not as a null pointer, so two
    // objects that compare equal can still have different stream forms.
    withEmpty.GetOrCreateInterface();
    EXPECT_EQ(
        Written([&](owl::opstream& os) { os << withEmpty; }),
        Concat({Prefix,
                Record("TDynamicObject",
                       Concat({NewRecord("TDynObjInterface", EmptyInterfaceData), Word32(1)}))}));
}

TEST_F(DynamicObjectStream, BasePartIsTheVersionWordThenTheFields)
{
    TDynamicObject object;
    // The first word 1 is the version of the base part and the last is the flag word of a new
    // object, with the null interface pointer between them.
    EXPECT_EQ(Written([&](owl::opstream& os) { WriteBaseDynamicObject(&object, os); }),
              Concat({Prefix, Word32(1), NullPointer, Word32(1)}));
    // The flags 0x4001 fit into 16 bits, so the result is the same whichever file version is in
    // force; no version is set here for that reason.
    ReadingStream stream(Concat({Prefix, Word32(1), NullPointer, Word32(0x4001)}));
    TDynamicObject read;
    ReadBaseDynamicObject(&read, stream.Stream());
    EXPECT_TRUE(stream.Stream().Good());
    EXPECT_EQ(read.GetFlags(), 0x4001u);
}

TEST_F(DynamicObjectStream, FilesOlderThanA40aKeepOnlySixteenFlagBits)
{
    // The same bytes are read under each version. The flag word is 0x20009, and cutting it to 16
    // bits for the older files removes bit 17 and leaves 0x9.
    const Bytes stored = Concat(
        {Prefix, NewRecord("TDynamicObject", Concat({NullPointer, Word32((1u << 17) | 0x9)}))});
    struct Case {
        const char* Version;
        std::uint32_t Flags;
    } cases[] = {{"A3.9z", 0x9}, {"2.4.3", 0x9}, {"A4.0a", 0x20009}, {"A8.10a", 0x20009}};
    for (const Case& c : cases) {
        SetFileVersion(c.Version);
        ReadingStream stream(stored);
        TDynamicObject* read = nullptr;
        stream.Stream() >> read;
        ASSERT_NE(read, nullptr) << c.Version;
        EXPECT_EQ(read->GetFlags(), c.Flags) << c.Version;
        EXPECT_EQ(read->GetInterface(), nullptr);
        delete read;
    }
}

TEST_F(DynamicObjectStream, WrittenAndReadBackCompareEqual)
{
    SetFileVersion("A8.10a");
    TDynamicObject original;
    auto* attr = new TDynamicAttr;
    attr->SetKind(3);
    original.GetOrCreateInterface().SetEngineAttr(attr);
    // Bit 16 lies just above the part that old files keep, so it survives only when the full word
    // is both written and read.
    original.SetFlags(0x10000);
    ReadingStream stream(Written([&](owl::opstream& os) { os << &original; }));
    TDynamicObject* read = nullptr;
    stream.Stream() >> read;
    std::unique_ptr<TDynamicObject> owner(read);
    ASSERT_NE(read, nullptr);
    ASSERT_NE(read->GetInterface(), nullptr);
    EXPECT_TRUE(read->IsEqual(original));
    EXPECT_TRUE(original.IsEqual(*read));
    EXPECT_EQ(read->GetFlags(), 0x10001u);
}

// An owned pointer that refers back to an object read earlier would give
// one object two owners: the stream fails instead.
TEST_F(DynamicObjectStream, OwnedPointerReferringBackFailsTheStream)
{
    SetFileVersion("A8.10a");
    // The back reference stands where the interface pointer belongs, in place of a null pointer or
    // a new record.
    const Bytes record = NewRecord("TDynamicObject", Concat({BackReference(1), Word32(1)}));
    ReadingStream stream(Concat({Prefix, record}));
    TDynamicObject* read = nullptr;
    stream.Stream() >> read;
    EXPECT_FALSE(stream.Stream().Good());
    // The failed read may or may not leave an object behind. If it does, its interface must be
    // null, because deleting it below would otherwise destroy something it does not own.
    if (read != nullptr) {
        EXPECT_EQ(read->GetInterface(), nullptr);
    }
    delete read;
}

} // namespace
