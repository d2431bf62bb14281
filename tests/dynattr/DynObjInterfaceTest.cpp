/*
 * Exercises TDynObjInterface, a container that owns three collections: engine-driven attributes
 * and other objects, both keyed by kind, and operator-driven attributes addressed by kind and
 * index. The first tests work in memory and watch lookups, visiting order, copies and ownership,
 * mostly with attributes that log their own deletion into a list of the test. The stream tests set
 * a file version, build record bytes with the fixture helpers and compare either the bytes written
 * or the container read back. The lists that receive deletions have to outlive the containers that
 * fill them, so the order of declarations matters throughout.
 */
#include "dynattr/AttrKinds.h"
#include "dynattr/DynObjInterface.h"
#include "dynattr/DynamicAttr.h"
#include "foundation/streams/FileVersion.h"
#include "foundation/text/VantikString.h"
#include "owl/Except.h"
#include "project/MMIProject.h"
#include "tags/Tag.h"

#include "support/FileVersionFixtures.h"
#include "support/StreamBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace testing_support;

namespace {

// Operator-driven kinds used below.
constexpr int SendValue = SendValueKind;
constexpr int SendDiscrete = SendDiscreteKind;
constexpr int Windows = WindowsKind;

// Returns a bare heap pointer: the caller normally passes it straight to a container, which then
// has to delete it. The flags serve to tell two attributes of one kind apart, as comparisons take
// them into account.
TDynamicAttr* Attr(int kind, std::uint32_t flags = 1)
{
    auto* attr = new TDynamicAttr;
    attr->SetKind(kind);
    attr->SetTag(new TTag);
    attr->SetFlags(flags);
    return attr;
}

TEST(DynObjInterface, OperatorInstancesAreAddressedByKindAndIndex)
{
    TDynObjInterface container;
    TDynamicAttr* first = Attr(SendValue);
    TDynamicAttr* discrete = Attr(SendDiscrete);
    TDynamicAttr* second = Attr(SendValue);
    container.AddOperatorAttr(first);
    container.AddOperatorAttr(discrete);
    // This one lies between the two Send Value attributes, so the lookups below show that an index
    // counts instances of one kind, not places in the container.
    container.AddOperatorAttr(Attr(SendDiscrete));
    container.AddOperatorAttr(second);
    EXPECT_EQ(container.GetOperatorAttr(SendValue, 0), first);
    EXPECT_EQ(container.GetOperatorAttr(SendValue, 1), second);
    EXPECT_EQ(container.GetOperatorAttr(SendValue, 2), nullptr);
    EXPECT_EQ(container.GetOperatorAttr(SendDiscrete, 0), discrete);
    EXPECT_EQ(container.CountOperatorAttrs(SendValue), 2);
    // A kind that was never added counts as 0.
    EXPECT_EQ(container.CountOperatorAttrs(7), 0);
}

TEST(DynObjInterface, SetEngineAttrTakesTheOldOneOutWithoutDeletingIt)
{
    TDynObjInterface container;
    // The test keeps ownership because the replacement below only takes the attribute out; if the
    // container deleted it too, it would be freed twice.
    std::unique_ptr<TDynamicAttr> old(Attr(4));
    container.SetEngineAttr(old.get());
    TDynamicAttr* replacement = Attr(4, 3);
    container.SetEngineAttr(replacement);
    EXPECT_EQ(container.GetEngineAttr(4), replacement);
    EXPECT_EQ(old->GetKind(), 4); // still alive: the caller's
    // Setting the pointer already held must neither drop nor delete it; the container still
    // deletes it at the end.
    container.SetEngineAttr(replacement);
    EXPECT_EQ(container.GetEngineAttr(4), replacement);
}

TEST(DynObjInterface, SetOtherObjectReplacesTheObjectOfTheKey)
{
    TDynObjInterface container;
    container.SetOtherObject(Attr(30100));
    TDynamicAttr* trigger = Attr(30100, 5);
    container.SetOtherObject(trigger);
    EXPECT_EQ(container.GetOtherObject(30100), trigger);
    // A kind without an object gives null.
    EXPECT_EQ(container.GetOtherObject(30000), nullptr);
}

TEST(DynObjInterface, ForEachEngineAttrVisitsInOrder)
{
    TDynObjInterface container;
    // Kind 3 goes in before kind 1, so the expected {3, 1} can only come from insertion order, not
    // from sorting by kind.
    container.SetEngineAttr(Attr(3));
    container.SetEngineAttr(Attr(1));
    std::vector<int> kinds;
    // The callback is a plain function pointer, so the lambda cannot capture anything; its state
    // travels through the user pointer instead.
    container.ForEachEngineAttr(
        [](TDynamicAttr* attr, void* user) {
            static_cast<std::vector<int>*>(user)->push_back(attr->GetKind());
        },
        &kinds);
    EXPECT_EQ(kinds, (std::vector<int>{3, 1}));
}

// Gathers the pointers themselves, still owned by the container, so that two containers can be
// checked for shared objects.
std::vector<TDynamicAttr*> AllObjects(const TDynObjInterface& container)
{
    std::vector<TDynamicAttr*> objects;
    container.ForEachObject(
        [](TDynamicAttr* attr, void* user) {
            static_cast<std::vector<TDynamicAttr*>*>(user)->push_back(attr);
        },
        &objects);
    return objects;
}

TEST(DynObjInterface, CopyAndComparison)
{
    TDynObjInterface source;
    source.SetEngineAttr(Attr(1));
    source.SetEngineAttr(Attr(2));
    source.AddOperatorAttr(Attr(SendValue));
    source.AddOperatorAttr(Attr(SendValue, 3));
    source.SetOtherObject(Attr(30000));

    TDynObjInterface copy;
    // Contents of kinds the source lacks: CopyFrom has to remove them, not merge the source into
    // them.
    copy.SetEngineAttr(Attr(7));
    copy.AddOperatorAttr(Attr(Windows));
    copy.CopyFrom(&source);
    EXPECT_TRUE(copy.IsSameAs(source));
    EXPECT_EQ(copy.GetEngineAttr(7), nullptr);
    EXPECT_EQ(copy.CountOperatorAttrs(Windows), 0);
    const std::vector<TDynamicAttr*> copied = AllObjects(copy);
    const std::vector<TDynamicAttr*> originals = AllObjects(source);
    // Two engine-driven, two operator-driven and one other object. The assertion stops the test
    // here, since the loop below would prove nothing on an empty list.
    ASSERT_EQ(copied.size(), 5u);
    // No pointer may occur in both containers, because each deletes what it holds and a shared
    // attribute would be deleted twice.
    for (TDynamicAttr* attr : copied)
        EXPECT_EQ(std::find(originals.begin(), originals.end(), attr), originals.end());
    // Copying from null leaves the contents as they were.
    copy.CopyFrom(nullptr);
    EXPECT_TRUE(copy.IsSameAs(source));

    // The further instance differs.
    copy.SetExtraOperatorAttr(Attr(SendValue, 5), 1);
    // The attribute with flags 5 took the place of the one with flags 3, so a single differing
    // attribute is enough to break the match.
    EXPECT_FALSE(copy.IsSameAs(source));

    // Holds the same attributes as the source but with engine kinds 2 and 1 swapped: the
    // comparison depends on order.
    TDynObjInterface reordered;
    reordered.SetEngineAttr(Attr(2));
    reordered.SetEngineAttr(Attr(1));
    reordered.AddOperatorAttr(Attr(SendValue));
    reordered.AddOperatorAttr(Attr(SendValue, 3));
    reordered.SetOtherObject(Attr(30000));
    EXPECT_FALSE(reordered.IsSameAs(source));

    std::unique_ptr<TDynObjInterface> clone(source.Clone());
    EXPECT_TRUE(clone->IsSameAs(source));
    // A clone matches by IsSameAs but not by IsEqual, so the two calls cannot stand in for each
    // other.
    EXPECT_FALSE(clone->IsEqual(source));
}

// An attribute known by a number (its flags, so that equal kinds still
// differ) that notes its deletion in a list the test keeps.
class TNotedAttr : public TDynamicAttr {
  public:
    // Keeps a reference to the list, not a copy, so the list must live longer than the attribute.
    TNotedAttr(int kind, int id, std::vector<int>& deleted) : Deleted(deleted)
    {
        SetKind(kind);
        SetFlags(static_cast<std::uint32_t>(id));
    }
    // Runs also when a container deletes through a TDynamicAttr pointer, and reads the flags while
    // the base part still exists.
    ~TNotedAttr() override { Deleted.push_back(Id(this)); }

    // Null gives 0, which lets a table of expected ids express "no attribute". The tests therefore
    // number their attributes from 1.
    static int Id(const TDynamicAttr* attr)
    {
        return attr != nullptr ? static_cast<int>(attr->GetFlags()) : 0;
    }

  private:
    std::vector<int>& Deleted;
};

// Has the signature the container's walks expect; user must point to a std::vector<int>.
void NoteId(TDynamicAttr* attr, void* user)
{
    static_cast<std::vector<int>*>(user)->push_back(TNotedAttr::Id(attr));
}

// A container whose operator-driven attributes were added in this order:
// Send Value 1, Send Discrete 2, Send Value 3, Send Discrete 4, Send Value 5.
// The first instances are 1 and 2; 3, 4 and 5 are further instances.
struct OperatorAttrs {
    OperatorAttrs()
    {
        int id = 1;
        for (const int kind : {SendValue, SendDiscrete, SendValue, SendDiscrete, SendValue})
            Container.AddOperatorAttr(Noted(kind, id++));
    }

    // Ties the attribute to this fixture's list. The caller must hand the result to the container
    // or delete it.
    TNotedAttr* Noted(int kind, int id) { return new TNotedAttr(kind, id, Deleted); }

    // The attributes in visiting order, the first instances before "|".
    std::string Layout() const
    {
        // Two walks are needed because the full one does not say where the further instances
        // begin; the length of the second supplies that place. This works only while no Windows
        // attribute is held, since its first instance is visited last and not among the other
        // first ones.
        std::vector<int> all, first;
        Container.ForEachOperatorAttr(&NoteId, &all);
        Container.ForEachFirstOperatorAttr(&NoteId, &first);
        std::string text;
        // With five ids and two first instances the bar comes before the id at place 2, giving "1
        // 2 | 3 4 5 ". Without further instances there is no bar.
        for (std::size_t at = 0; at < all.size(); ++at)
            text += (at == first.size() ? "| " : "") + std::to_string(all[at]) + " ";
        return text;
    }

    // Must stay declared before Container: members are destroyed in reverse order, and the
    // container's attributes still write to this list as they are deleted.
    std::vector<int> Deleted;
    TDynObjInterface Container;
};

TEST(DynObjInterface, EachOperatorInstanceHasItsIndexWhateverItsPlaceAmongTheExtras)
{
    OperatorAttrs sample;
    EXPECT_EQ(sample.Layout(), "1 2 | 3 4 5 ");
    // Each row is kind, index and expected id, with 0 for null. An index past the last instance,
    // an absent kind and a negative index all give null.
    const int expected[][3] = {{SendValue, 0, 1},    {SendValue, 1, 3},    {SendValue, 2, 5},
                               {SendValue, 3, 0},    {SendDiscrete, 0, 2}, {SendDiscrete, 1, 4},
                               {SendDiscrete, 2, 0}, {Windows, 0, 0},      {SendValue, -1, 0}};
    for (const auto& [kind, index, id] : expected)
        EXPECT_EQ(TNotedAttr::Id(sample.Container.GetOperatorAttr(kind, index)), id)
            << "kind " << kind << " index " << index;
    // Here the index counts from 0 among the further instances alone: those of Send Value are 3
    // and 5, so index 1 is 5. GetOperatorAttr reaches the same attribute with index 2.
    EXPECT_EQ(TNotedAttr::Id(sample.Container.GetExtraOperatorAttr(SendValue, 1)), 5);
    EXPECT_EQ(sample.Container.CountOperatorAttrs(SendValue), 3);
    EXPECT_EQ(sample.Container.CountOperatorAttrs(Windows), 0);
    EXPECT_EQ(sample.Container.CountAllOperatorAttrs(), 5);

    // The walk of the further instances gives each its index of the kind.
    std::vector<std::pair<int, int>> extras;
    // The position passed along includes the first instance in its count, so it starts at 1 for
    // each kind: 3 and 5 are Send Value 1 and 2, and 4 is Send Discrete 1.
    sample.Container.ForEachExtraOperatorAttr(
        [](TDynamicAttr* attr, int position, void* user) {
            static_cast<std::vector<std::pair<int, int>>*>(user)->emplace_back(
                TNotedAttr::Id(attr), position);
        },
        &extras);
    EXPECT_EQ(extras, (std::vector<std::pair<int, int>>{{3, 1}, {4, 1}, {5, 2}}));
}

TEST(DynObjInterface, OperatorChangesAddressTheInstanceByKindAndIndex)
{
    // One change applied to a fresh OperatorAttrs, with the value it returns, the layout it leaves
    // and the ids it deletes.
    struct Case {
        const char* Name;
        std::function<bool(OperatorAttrs&)> Change;
        // Does not tell whether something changed: deleting Send Value index 3 answers true and
        // deletes nothing, while deleting index 0 of the absent Windows kind answers false.
        bool Answer;
        const char* Layout;
        std::vector<int> Deleted;
    };
    // A promoted instance goes to the end of the first ones rather than into the freed place.
    // Deleting 1 promotes 3 behind 2, giving "2 3 | 4 5 ", and the remaining further instances
    // keep their order.
    const Case cases[] = {
        {"deleting the first instance promotes the next of its kind",
         [](OperatorAttrs& t) { return t.Container.DeleteOperatorAttr(SendValue, 0); },
         true,
         "2 3 | 4 5 ",
         {1}},
        {"deleting the first of the other kind promotes its extra",
         [](OperatorAttrs& t) { return t.Container.DeleteOperatorAttr(SendDiscrete, 0); },
         true,
         "1 4 | 3 5 ",
         {2}},
        {"deleting a further instance by its index",
         [](OperatorAttrs& t) { return t.Container.DeleteOperatorAttr(SendValue, 2); },
         true,
         "1 2 | 3 4 ",
         {5}},
        {"deleting a further instance that does not exist",
         [](OperatorAttrs& t) { return t.Container.DeleteOperatorAttr(SendValue, 3); },
         true,
         "1 2 | 3 4 5 ",
         {}},
        {"deleting the first instance of an absent kind",
         [](OperatorAttrs& t) { return t.Container.DeleteOperatorAttr(Windows, 0); },
         false,
         "1 2 | 3 4 5 ",
         {}},
        {"setting a first instance deletes the one it replaces",
         [](OperatorAttrs& t) { return t.Container.SetOperatorAttr(t.Noted(SendValue, 6)); },
         true,
         "2 6 | 3 4 5 ",
         {1}},
        {"setting the first instance again keeps it",
         [](OperatorAttrs& t) {
             // Passes in the pointer the container already holds. It must survive, but it moves
             // behind the other first instance, so "1 2" becomes "2 1".
             return t.Container.SetOperatorAttr(t.Container.GetOperatorAttr(SendValue, 0));
         },
         true,
         "2 1 | 3 4 5 ",
         {}},
        {"setting a further instance by index replaces it in its place",
         [](OperatorAttrs& t) {
             // Index 1 means the first of the further instances here, unlike in
             // GetExtraOperatorAttr: attribute 3 is replaced and deleted, and 6 stands in its
             // place before 4.
             return t.Container.SetExtraOperatorAttr(t.Noted(SendValue, 6), 1);
         },
         true,
         "1 2 | 6 4 5 ",
         {3}},
        {"setting a further instance with index 0 appends it",
         [](OperatorAttrs& t) {
             // Index 0 belongs to the first instance, so it matches no further one; attribute 2
             // stays untouched and 6 goes to the end.
             return t.Container.SetExtraOperatorAttr(t.Noted(SendDiscrete, 6), 0);
         },
         true,
         "1 2 | 3 4 5 6 ",
         {}},
        {"setting a further instance past the last appends it",
         [](OperatorAttrs& t) {
             // Send Discrete has a single further instance, at index 1, so index 2 finds nothing
             // to replace.
             return t.Container.SetExtraOperatorAttr(t.Noted(SendDiscrete, 6), 2);
         },
         true,
         "1 2 | 3 4 5 6 ",
         {}},
    };
    for (const Case& c : cases) {
        // Built anew for each case, so that no case sees the changes of another.
        OperatorAttrs fixture;
        EXPECT_EQ(c.Change(fixture), c.Answer) << c.Name;
        EXPECT_EQ(fixture.Layout(), c.Layout) << c.Name;
        // Compared while the container is still alive, so the list holds only the deletions the
        // change itself caused.
        EXPECT_EQ(fixture.Deleted, c.Deleted) << c.Name;
    }
}

TEST(DynObjInterface, DetachingTheFirstOperatorInstancePromotesNothing)
{
    OperatorAttrs sample;
    // Detaching passes ownership to the caller. The pointer is declared after the sample and so is
    // destroyed first, while the list its attribute writes to still exists.
    std::unique_ptr<TDynamicAttr> detached(sample.Container.DetachOperatorAttr(SendValue));
    EXPECT_EQ(TNotedAttr::Id(detached.get()), 1);
    EXPECT_TRUE(sample.Deleted.empty());
    // Unlike a deletion, this leaves the further instances 3 and 5 where they are.
    EXPECT_EQ(sample.Layout(), "2 | 3 4 5 ");
    EXPECT_EQ(sample.Container.GetOperatorAttr(SendValue, 0), nullptr);
    // The count covers the instances present, not the indexes in use: it is 2 although index 0 is
    // now empty.
    EXPECT_EQ(sample.Container.CountOperatorAttrs(SendValue), 2);
    EXPECT_EQ(sample.Container.DetachOperatorAttr(Windows), nullptr);
}

// Engine-driven attributes taken out by a replacement stay the caller's;
// other objects are deleted by theirs.
TEST(DynObjInterface, KeyedCollectionsSetDeleteAndDetach)
{
    std::vector<int> deleted;
    TDynObjInterface container;
    // Owned by the test, as the next engine-driven attribute of the kind pushes it out without
    // deleting it.
    std::unique_ptr<TNotedAttr> replaced(new TNotedAttr(RotateKind, 1, deleted));
    container.SetEngineAttr(replaced.get());
    container.SetEngineAttr(new TNotedAttr(RotateKind, 2, deleted));
    container.SetEngineAttr(new TNotedAttr(FillColorKind, 3, deleted));
    container.SetOtherObject(new TNotedAttr(30000, 4, deleted));
    container.SetOtherObject(new TNotedAttr(30000, 5, deleted));
    container.SetOtherObject(new TNotedAttr(30001, 6, deleted));
    // Attribute 5 replaced 4 under the same key and deleted it; attribute 1 was replaced as well
    // but is missing here because it lives on.
    EXPECT_EQ(deleted, std::vector<int>{4});
    EXPECT_EQ(TNotedAttr::Id(container.GetEngineAttr(RotateKind)), 2);
    EXPECT_EQ(TNotedAttr::Id(container.GetOtherObject(30000)), 5);

    // Both detached attributes now belong to the test, and detaching the same kinds again below
    // gives null.
    std::unique_ptr<TDynamicAttr> engine(container.DetachEngineAttr(RotateKind));
    std::unique_ptr<TDynamicAttr> other(container.DetachOtherObject(30001));
    EXPECT_EQ(TNotedAttr::Id(engine.get()), 2);
    EXPECT_EQ(TNotedAttr::Id(other.get()), 6);
    EXPECT_EQ(container.GetEngineAttr(RotateKind), nullptr);
    EXPECT_EQ(container.DetachEngineAttr(RotateKind), nullptr);
    EXPECT_EQ(container.DetachOtherObject(30001), nullptr);
    // Unchanged, so detaching deleted nothing.
    EXPECT_EQ(deleted, std::vector<int>{4});

    EXPECT_TRUE(container.DeleteEngineAttr(FillColorKind));
    EXPECT_FALSE(container.DeleteEngineAttr(FillColorKind));
    EXPECT_TRUE(container.DeleteOtherObject(30000));
    EXPECT_FALSE(container.DeleteOtherObject(30000));
    // Deletion happens at the call: 3 and then 5 follow in the order of the two successful calls,
    // and the failed repeats add nothing.
    EXPECT_EQ(deleted, (std::vector<int>{4, 3, 5}));
}

// The operator actions of an owner run with its Windows attribute last, so
// that a window opens or closes after everything else is done; further
// Windows instances keep their place.
TEST(DynObjInterface, OperatorWalkHoldsTheFirstWindowsAttributeBack)
{
    std::vector<int> deleted;
    TDynObjInterface container;
    container.SetEngineAttr(new TNotedAttr(FillColorKind, 1, deleted));
    int id = 2;
    // Gives Windows the ids 2 and 4, Send Discrete 3 and Send Value 5. The first instances are 2,
    // 3 and 5, and 4 is the only further one.
    for (const int kind : {Windows, SendDiscrete, Windows, SendValue})
        container.AddOperatorAttr(new TNotedAttr(kind, id++, deleted));
    container.SetOtherObject(new TNotedAttr(30000, 6, deleted));

    std::vector<int> operatorOrder, allOrder;
    container.ForEachOperatorAttr(&NoteId, &operatorOrder);
    container.ForEachObject(&NoteId, &allOrder);
    // The other first instances 3 and 5 come first, then the further instance 4, and the held-back
    // 2 ends the walk.
    EXPECT_EQ(operatorOrder, (std::vector<int>{3, 5, 4, 2}));
    // Holding back applies within the operator-driven part only: attribute 2 still comes before
    // the other object 6.
    EXPECT_EQ(allOrder, (std::vector<int>{1, 3, 5, 4, 2, 6}));
}

TEST(DynObjInterface, DeletesEverythingItHoldsInStorageOrder)
{
    std::vector<int> deleted;
    {
        // The inner block destroys the container before the list is checked. Objects are added in
        // nearly the reverse of the expected order, so the result follows the collections:
        // engine-driven, operator-driven, then other objects.
        TDynObjInterface container;
        container.SetOtherObject(new TNotedAttr(30000, 4, deleted));
        container.AddOperatorAttr(new TNotedAttr(SendValue, 2, deleted));
        container.AddOperatorAttr(new TNotedAttr(SendValue, 3, deleted));
        container.SetEngineAttr(new TNotedAttr(FillColorKind, 1, deleted));
    }
    EXPECT_EQ(deleted, (std::vector<int>{1, 2, 3, 4}));
}

//
// Stream form
//

class DynObjInterfaceStream : public FileVersionFixture {
  protected:
    // Wraps the three sections in a container record, reads it through a pointer and checks the
    // stream's state. The caller owns the result and should test it for null before use.
    std::unique_ptr<TDynObjInterface> Read(const Bytes& data, bool good = true)
    {
        ReadingStream stream(Concat({Prefix, NewRecord("TDynObjInterface", data)}));
        TDynObjInterface* container = nullptr;
        stream.Stream() >> container;
        EXPECT_EQ(stream.Stream().Good(), good);
        // Takes ownership even after a failed read, so a partly filled container is still deleted.
        return std::unique_ptr<TDynObjInterface>(container);
    }
};

TEST_F(DynObjInterfaceStream, EmptyContainerIsThreeEndMarkers)
{
    const TDynObjInterface container;
    // Each of the three collections is written as a section closed by its own end marker, so an
    // empty container consists of the end markers alone.
    EXPECT_EQ(
        Written([&](owl::opstream& os) { os << container; }),
        Concat({Prefix, Record("TDynObjInterface", Concat({SectionEnd, SectionEnd, SectionEnd}))}));
    SetFileVersion("A8.10a");
    std::unique_ptr<TDynObjInterface> read = Read(Concat({SectionEnd, SectionEnd, SectionEnd}));
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->IsSameAs(container));
}

TEST_F(DynObjInterfaceStream, OperatorFirstInstancesGoBeforeTheFurtherOnes)
{
    SetFileVersion("A8.10a");
    TDynObjInterface container;
    container.SetEngineAttr(Attr(1));
    container.AddOperatorAttr(Attr(SendValue));
    container.AddOperatorAttr(Attr(SendValue));
    container.AddOperatorAttr(Attr(SendDiscrete));
    container.SetOtherObject(Attr(30001));
    // Precedes every object within a section, which is how a reader tells a further object from
    // the end marker.
    const Bytes marker = Word32(1);
    // The attributes were added as Send Value, Send Value, Send Discrete, but the second Send
    // Value is written last, after the first instance of every kind.
    EXPECT_EQ(Hex(Written([&](owl::opstream& os) { os << container; })),
              Hex(Concat({Prefix,
                          Record("TDynObjInterface",
                                 Concat({marker, AttrPointer(1), SectionEnd, marker,
                                         AttrPointer(SendValue), marker, AttrPointer(SendDiscrete),
                                         marker, AttrPointer(SendValue), SectionEnd, marker,
                                         AttrPointer(30001), SectionEnd}))})));
    // Written through a pointer this time, to match the read into a pointer below.
    ReadingStream stream(Written([&](owl::opstream& os) { os << &container; }));
    TDynObjInterface* read = nullptr;
    stream.Stream() >> read;
    std::unique_ptr<TDynObjInterface> owner(read);
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->IsSameAs(container));
    EXPECT_EQ(read->CountOperatorAttrs(SendValue), 2);
}

// A file can hold any number of operator-driven kinds, the first instance
// of each before the further ones: every kind reads back with its instances
// in place and is written back in the order read. (stream_bench times the
// read of 200,000 kinds beside the same records read as engine-driven.)
TEST_F(DynObjInterfaceStream, ManyOperatorKindsReadBackInTheirOrder)
{
    SetFileVersion("A8.10a");
    constexpr int Kinds = 64;
    const Bytes marker = Word32(1);
    std::vector<Bytes> records;
    for (int kind = 0; kind < Kinds; ++kind)
        records.push_back(Concat({marker, AttrPointer(kind)}));
    // Further instances, written after every first one.
    records.push_back(Concat({marker, AttrPointer(SendValue)}));
    records.push_back(Concat({marker, AttrPointer(Kinds - 1)}));
    // Starts with the end of an empty engine-driven section, so that the records that follow
    // belong to the operator-driven one.
    Bytes data = SectionEnd;
    for (const Bytes& record : records)
        data.insert(data.end(), record.begin(), record.end());
    // The first marker closes the operator-driven section and the second an empty section of other
    // objects.
    data = Concat({data, SectionEnd, SectionEnd});

    const std::unique_ptr<TDynObjInterface> read = Read(data);
    ASSERT_NE(read, nullptr);
    // One first instance for each of the 64 kinds plus the two further ones makes 66.
    EXPECT_EQ(read->CountAllOperatorAttrs(), Kinds + 2);
    EXPECT_EQ(read->CountOperatorAttrs(0), 1);
    // Send Value lies among the kinds 0 to 63, so the extra record adds a second instance to the
    // one from the loop.
    EXPECT_EQ(read->CountOperatorAttrs(SendValue), 2);
    EXPECT_EQ(read->CountOperatorAttrs(Kinds - 1), 2);
    // The kinds stop at Kinds - 1, so this one was never read.
    EXPECT_EQ(read->CountOperatorAttrs(Kinds), 0);
    EXPECT_EQ(Hex(Written([&](owl::opstream& os) { os << *read; })),
              Hex(Concat({Prefix, Record("TDynObjInterface", data)})))
        << "written back in the order read";
}

// The same objects in both: only the width of the markers differs.
TEST_F(DynObjInterfaceStream, FilesBefore240StoreSixteenBitMarkers)
{
    // Builds all three sections with the given marker and end: one engine-driven attribute, two
    // Send Value instances and one other object.
    const auto data = [](const Bytes& marker, const Bytes& end) {
        return Concat({marker, AttrPointer(4), end, marker, AttrPointer(SendValue), marker,
                       AttrPointer(SendValue), end, marker, AttrPointer(30000), end});
    };
    // This version and the 2.3.9 below lie on either side of the change in marker width. The
    // version has to be set before each read, which depends on it.
    SetFileVersion("2.4.0");
    std::unique_ptr<TDynObjInterface> wide = Read(data(Word32(1), SectionEnd));
    SetFileVersion("2.3.9");
    // Both the marker and the end take two bytes here.
    std::unique_ptr<TDynObjInterface> narrow = Read(data({0x01, 0x00}, {0x00, 0x83}));
    ASSERT_NE(narrow, nullptr);
    ASSERT_NE(wide, nullptr);
    EXPECT_NE(narrow->GetEngineAttr(4), nullptr);
    EXPECT_EQ(narrow->CountOperatorAttrs(SendValue), 2);
    EXPECT_NE(narrow->GetOtherObject(30000), nullptr);
    // Once read, nothing of the marker width remains in the container.
    EXPECT_TRUE(narrow->IsSameAs(*wide));
}

// An object the container would own twice makes the stream corrupt.
TEST_F(DynObjInterfaceStream, AnObjectReadAgainFailsTheStream)
{
    SetFileVersion("A8.10a");
    // The second engine-driven record refers back to the attribute the first one read. Accepting
    // it would place one pointer in the container twice and delete it twice. The result is dropped
    // at once, so whatever was read is also destroyed here.
    Read(Concat({Word32(1), AttrPointer(4), Word32(1), BackReference(2), SectionEnd, SectionEnd,
                 SectionEnd}),
         false);
}

TEST_F(DynObjInterfaceStream, NullAndForeignObjectsAreSkipped)
{
    SetFileVersion("A8.10a");
    // A null pointer and a tag, which is no attribute, stand where attributes are expected. The
    // reader must still consume both records to reach the section ends, and the stream stays good.
    std::unique_ptr<TDynObjInterface> read =
        Read(Concat({Word32(1), NullPointer, Word32(1), NewRecord("TTag", {}), SectionEnd,
                     SectionEnd, SectionEnd}));
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->IsSameAs(TDynObjInterface()));
}

TEST_F(DynObjInterfaceStream, ASectionWithoutEndFailsTheStream)
{
    SetFileVersion("A8.10a");
    // Put together by hand because the data breaks off after the first attribute, with neither a
    // section end nor the rest of the record.
    ReadingStream stream(Concat({Prefix,
                                 {owl::ptObject, owl::RecordBegin},
                                 StringBytes("TDynObjInterface"),
                                 Word32(1),
                                 Word32(1),
                                 AttrPointer(1)}));
    // Starts as null so that the delete below is harmless if the read fails before storing a
    // container.
    TDynObjInterface* read = nullptr;
    stream.Stream() >> read;
    delete read;
    EXPECT_FALSE(stream.Stream().Good());
}

// Any one byte flipped fails the stream (or throws the stream's exception for
// a class name no longer registered) or reads a container whose walks,
// copies and look-ups work.
TEST_F(DynObjInterfaceStream, FlippedRecordsFailOrReadSafely)
{
    SetFileVersion("A8.10a");
    TDynObjInterface container;
    container.SetEngineAttr(Attr(1));
    container.AddOperatorAttr(Attr(Windows));
    container.AddOperatorAttr(Attr(SendValue));
    container.AddOperatorAttr(Attr(SendValue));
    container.SetOtherObject(Attr(30000));
    // Holds five objects: one engine-driven, three operator-driven, with a further Send Value
    // among them, and one other object.
    const Bytes whole = Written([&](owl::opstream& os) { os << &container; });
    ForEachFlippedRead<TDynObjInterface>(whole, {0xFF}, [](TDynObjInterface& read, std::size_t at) {
        int visits = 0;
        read.ForEachObject([](TDynamicAttr*, void* user) { ++*static_cast<int*>(user); }, &visits);
        // A changed byte may lose objects but must not add any to the five written; the offset in
        // the message tells which byte was flipped.
        EXPECT_LE(visits, 5) << at;
        const std::unique_ptr<TDynObjInterface> copy(read.Clone());
        EXPECT_TRUE(copy->IsSameAs(read)) << at;
        // Covers a negative kind and kinds that may be absent. The answers are ignored: what
        // counts is that deleting, and promoting a further instance, works on whatever was read.
        for (int kind = -1; kind < 4; ++kind)
            read.DeleteOperatorAttr(kind, 0);
    });
}

} // namespace
