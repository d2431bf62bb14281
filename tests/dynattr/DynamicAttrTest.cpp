/*
 * Checks an attribute that carries a kind, a flag word, an extra word, its own tag and an optional
 * permission list. The tests follow it through comparison, copying, the text report, the operator
 * check and the stream form. Two lookups matter throughout: FindPermissions only looks, while
 * GetPermissions creates the list when it is absent. Stream reading depends on the global file
 * version, so a test sets it before it reads, and ListGrantingUser sets it as a side effect. The
 * operator check also reads the global project's runtime setup, which its test changes and puts
 * back.
 */
#include "dynattr/DynamicAttr.h"

#include "dynattr/AttrTestBytes.h"
#include "foundation/streams/FileVersion.h"
#include "foundation/text/HugeBuffer.h"
#include "foundation/text/VantikString.h"
#include "project/MMIProject.h"
#include "project/RunTimeSetup.h"
#include "security/CredentialsCaption.h"
#include "security/PermissionList.h"
#include "tags/Quelan200Tag.h"

#include "support/FailingObjectSecurity.h"
#include "support/FileVersionFixtures.h"
#include "support/MessageBoxRecorder.h"
#include "support/StreamBytes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace testing_support;

namespace {

// The pointer cast gives null for a missing tag or one of another kind, which lets a test assert
// on the result before using it.
TQuelan200Tag* EngineTagOf(const TDynamicAttr& attr)
{
    return dynamic_cast<TQuelan200Tag*>(attr.GetTag());
}

// A permission list read from a record that grants one runtime user.
std::unique_ptr<TPermissionList> ListGrantingUser(std::uint32_t user)
{
    // The version must be set before the read, because it decides whether the record has id sets.
    // The bytes are a null domain, zero accounts, a first id set with one user, then three empty
    // sets. The version stays at A8.10a after the call.
    CurrentFileVersion->Assign("A8.10a", 0);
    ReadingStream stream(Concat({Prefix, NullPointer, Word32(0), Word32(1), Word32(user), Word32(0),
                                 Word32(0), Word32(0)}));
    auto list = std::make_unique<TPermissionList>();
    stream.Stream() >> *list;
    EXPECT_TRUE(stream.Stream().Good());
    return list;
}

using DynamicAttr = FileVersionFixture;

TEST_F(DynamicAttr, NewAttributeIsEnabledWithAnUnboundTagAndNoPermissions)
{
    const TDynamicAttr attr;
    EXPECT_EQ(attr.GetKind(), -1);
    EXPECT_EQ(attr.GetFlags(), 1u);
    EXPECT_EQ(attr.IsEnabled(), 1);
    EXPECT_EQ(attr.GetExtra(), 1);
    // FindPermissions must not create a list here, otherwise merely looking at a new attribute
    // would change how it compares and what it writes.
    EXPECT_EQ(attr.FindPermissions(), nullptr);
    const TQuelan200Tag* tag = EngineTagOf(attr);
    ASSERT_NE(tag, nullptr);
    EXPECT_TRUE(tag->IsEqual(TQuelan200Tag()));
    EXPECT_EQ(attr.IsA(), 10941);
    EXPECT_STREQ(attr.StreamableName(), "TDynamicAttr");
}

TEST_F(DynamicAttr, EnableAndDisableTouchOnlyBitZero)
{
    TDynamicAttr attr;
    // SetFlags replaces the whole word, so 0x6 clears the enabled bit that a new attribute starts
    // with. Enable then gives 0x7 and Disable returns to 0x6, with bits 1 and 2 untouched.
    attr.SetFlags(0x6);
    EXPECT_EQ(attr.IsEnabled(), 0);
    attr.Enable();
    EXPECT_EQ(attr.GetFlags(), 0x7u);
    attr.Disable();
    EXPECT_EQ(attr.GetFlags(), 0x6u);
}

TEST_F(DynamicAttr, EqualityTable)
{
    std::unique_ptr<TPermissionList> granting5 = ListGrantingUser(5);
    std::unique_ptr<TPermissionList> granting6 = ListGrantingUser(6);
    // Each attribute starts with kind 2 and engine 3, and the passed change alters one thing, so a
    // failing row points at the one member responsible.
    const auto make = [&](auto change) {
        auto attr = std::make_unique<TDynamicAttr>();
        attr->SetKind(2);
        EngineTagOf(*attr)->engineId = 3;
        change(*attr);
        return attr;
    };
    const auto same = [](TDynamicAttr&) {};
    const auto reference = make(same);
    // The extra word is the one difference that equality ignores. In the last row GetPermissions
    // is called for its side effect: having a list at all makes an attribute differ from one
    // without.
    struct Case {
        const char* What;
        std::unique_ptr<TDynamicAttr> Other;
        bool Equal;
    } cases[] = {
        {"identical", make(same), true},
        {"extra word differs", make([](TDynamicAttr& a) { a.SetExtra(7); }), true},
        {"kind differs", make([](TDynamicAttr& a) { a.SetKind(3); }), false},
        {"flags differ", make([](TDynamicAttr& a) { a.SetFlags(0x3); }), false},
        {"tag differs", make([](TDynamicAttr& a) { EngineTagOf(a)->engineId = 4; }), false},
        {"no tag", make([](TDynamicAttr& a) { a.SetTag(nullptr); }), false},
        {"other has a permission list", make([](TDynamicAttr& a) { a.GetPermissions(); }), false},
    };
    // Both directions are asked, because a missing tag or list on one side only could be noticed
    // from one side and overlooked from the other.
    for (const Case& c : cases) {
        EXPECT_EQ(reference->IsEqual(*c.Other), c.Equal) << c.What;
        EXPECT_EQ(c.Other->IsEqual(*reference), c.Equal) << c.What;
    }

    // The first two attributes hold separate list objects with the same content, so this shows
    // that lists are compared by what they grant and not by address.
    TDynamicAttr withFive, withFiveToo, withSix;
    *withFive.GetPermissions() = *granting5;
    *withFiveToo.GetPermissions() = *granting5;
    *withSix.GetPermissions() = *granting6;
    EXPECT_TRUE(withFive.IsEqual(withFiveToo));
    EXPECT_FALSE(withFive.IsEqual(withSix));
    // An object of another class compares unequal; the comparison has to check the type before it
    // reads attribute members.
    EXPECT_FALSE(reference->IsEqual(TQuelan200Tag()));
}

TEST_F(DynamicAttr, AssignCopiesEverythingAndReturnsTheExtraWord)
{
    TDynamicAttr source;
    source.SetKind(5);
    source.SetFlags(0x11);
    source.SetExtra(42);
    EngineTagOf(source)->engineId = 9;
    *source.GetPermissions() = *ListGrantingUser(3);

    TDynamicAttr target;
    // The return value is the source's extra word, here 42, and not a success flag.
    EXPECT_EQ(target.Assign(&source), 42);
    EXPECT_TRUE(target.IsEqual(source));
    EXPECT_EQ(target.GetExtra(), 42);
    // Tag and permission list are duplicated. Sharing either pointer would tie the two attributes
    // to one object, so a change through one would show in the other.
    EXPECT_NE(target.GetTag(), source.GetTag());
    ASSERT_NE(target.FindPermissions(), nullptr);
    EXPECT_NE(target.FindPermissions(), source.FindPermissions());
    EXPECT_EQ(target.FindPermissions()->GetGrantedUsers(), std::set<std::uint32_t>{3});
}

TEST_F(DynamicAttr, AssignFromNullOrWithoutListKeepsWhatTheTargetHas)
{
    TDynamicAttr target;
    target.SetKind(8);
    *target.GetPermissions() = *ListGrantingUser(4);
    // The address is kept so that the test can tell an untouched list from a replacement with
    // equal content.
    TPermissionList* list = target.FindPermissions();

    // A null source changes nothing and gives 0. The same 0 comes back below from a real copy
    // whose extra word is 0, so a caller cannot tell the two apart by the result.
    EXPECT_EQ(target.Assign(nullptr), 0);
    EXPECT_EQ(target.GetKind(), 8);

    TDynamicAttr withoutList;
    withoutList.SetExtra(0);
    EXPECT_EQ(target.Assign(&withoutList), 0);
    // The kind falls from 8 to the source's default of -1, which proves that the copy did take
    // place although the list stayed.
    EXPECT_EQ(target.GetKind(), -1);
    // A source without a list does not remove the target's list. After such a copy the two
    // attributes therefore do not compare equal.
    EXPECT_EQ(target.FindPermissions(), list);
    EXPECT_EQ(list->GetGrantedUsers(), std::set<std::uint32_t>{4});
}

TEST_F(DynamicAttr, AssigningToItselfKeepsTheTag)
{
    TDynamicAttr attr;
    EngineTagOf(attr)->engineId = 6;
    // Copying replaces the target's tag, so with source and target the same object, releasing the
    // old tag before duplicating it would lose engine 6.
    attr.Assign(&attr);
    ASSERT_NE(EngineTagOf(attr), nullptr);
    EXPECT_EQ(EngineTagOf(attr)->engineId, 6);
}

TEST_F(DynamicAttr, CloneIsEqualAndOwnsItsOwnTag)
{
    TDynamicAttr attr;
    attr.SetKind(1);
    EngineTagOf(attr)->SetName("Speed");
    // Clone hands back a raw pointer that the caller must delete, hence the smart pointer around
    // it.
    std::unique_ptr<TDynamicAttr> copy(attr.Clone());
    EXPECT_TRUE(copy->IsEqual(attr));
    EXPECT_NE(copy->GetTag(), attr.GetTag());
}

TEST_F(DynamicAttr, PermissionsAreCreatedOnceOnFirstUse)
{
    MessageBoxRecorder boxes;
    TDynamicAttr attr;
    TPermissionList* list = attr.GetPermissions();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(attr.GetPermissions(), list);
    // A newly made list is not empty: it already holds one account, the Everyone entry that the
    // stream tests below spell out.
    EXPECT_EQ(list->GetAccountCount(), 1);
    EXPECT_TRUE(boxes.Calls().empty());
}

// When no list can be made, asking for the list says so and answers null;
// a copy takes everything else, and a target that has a list takes the
// source's, with no box.
TEST_F(DynamicAttr, NoListCanBeMade)
{
    // All lists are made before the failing security object comes to life; made later, the source
    // and the holding target would have none.
    const std::unique_ptr<TPermissionList> granting = ListGrantingUser(3);
    TDynamicAttr source;
    source.SetKind(5);
    source.SetFlags(0x11);
    source.SetExtra(42);
    EngineTagOf(source)->engineId = 9;
    *source.GetPermissions() = *granting;
    TDynamicAttr bare;
    TDynamicAttr holding;
    *holding.GetPermissions() = *ListGrantingUser(4);

    MessageBoxRecorder boxes;
    // The failure lasts until this object leaves scope at the end of the test, so the copies and
    // the clone below run under it too.
    const FailingObjectSecurity failing;
    TDynamicAttr asked;
    // The failed attempt leaves the attribute without a list, as the next lookup shows, and not
    // with a half-made one.
    EXPECT_EQ(asked.GetPermissions(), nullptr);
    EXPECT_EQ(asked.FindPermissions(), nullptr);
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls()[0].Text, L"Cannot create Security Object for this attribute");
    EXPECT_EQ(boxes.Calls()[0].Caption, L"Operator Driven Dynamic Attribute");
    // The flags also carry button bits, so the mask isolates the icon part before the comparison.
    EXPECT_EQ(boxes.Calls()[0].Flags & MB_ICONMASK, UINT(MB_ICONEXCLAMATION));

    struct Case {
        const char* What;
        TDynamicAttr* Target;
        const TPermissionList* Expected;
    };
    // The bare target would need a new list and so ends without one. The holding target starts
    // with user 4 and ends with the source's user 3, because the list it already has can take the
    // content.
    for (const Case& c : {Case{"target without a list", &bare, nullptr},
                          Case{"target with a list", &holding, granting.get()}}) {
        SCOPED_TRACE(c.What);
        EXPECT_EQ(c.Target->Assign(&source), 42);
        EXPECT_EQ(c.Target->GetKind(), 5);
        EXPECT_EQ(c.Target->GetFlags(), 0x11u);
        ASSERT_NE(EngineTagOf(*c.Target), nullptr);
        EXPECT_EQ(EngineTagOf(*c.Target)->engineId, 9);
        if (c.Expected == nullptr) {
            EXPECT_EQ(c.Target->FindPermissions(), nullptr);
        } else {
            ASSERT_NE(c.Target->FindPermissions(), nullptr);
            EXPECT_TRUE(*c.Target->FindPermissions() == *c.Expected);
        }
    }
    // The clone starts without the source's list and cannot make one, so it lacks the permissions
    // of its source, and nothing but the null list tells the caller.
    const std::unique_ptr<TDynamicAttr> clone(source.Clone());
    EXPECT_EQ(clone->GetKind(), 5);
    EXPECT_EQ(clone->FindPermissions(), nullptr);
    // Still the one box from the direct request at the top: neither the two copies nor the clone
    // reported the failure.
    EXPECT_EQ(boxes.Calls().size(), 1u);
}

//
// Report
//

struct ReportCase {
    // One row of tag settings and the exact report text expected from them; an empty text means
    // that the report gets nothing.
    const char* What;
    int Engine, Object, ItemType, Field, Element, Bit, RangeStart, RangeCount;
    const wchar_t* Lines;
};

// The number in brackets joins two values: the low 16 bits are the item type and the high 16 bits
// follow the printed type name. For the table element bit, 983045 is 15 * 65536 + 5, while the
// whole table gives 327685, which is 5 * 65536 + 5. Item type 257 prints as Integer like type 1,
// but keeps its own low part: 65793 is 65536 + 257.
TEST_F(DynamicAttr, DescribeTagAppendsTheLinesOfABoundControlEngineTag)
{
    // An engine or object of -1 counts as unbound and suppresses the whole report. A range is
    // printed with its last element included, so start 10 and count 10 give 10 + 10 - 1 = 19.
    const ReportCase cases[] = {
        {"unbound engine", -1, 17, 1, 0, -1, 255, -1, -1, L""},
        {"unbound object", 3, -1, 1, 0, -1, 255, -1, -1, L""},
        {"integer", 3, 17, 1, 0, -1, 255, -1, -1,
         L"PLANT:Levels\r\nTag Type                      : Integer (65537)\r\n"
         L"Refresh Group                 : Group 0\r\n"},
        {"table element bit", 3, 17, 5, 0, 5, 7, -1, -1,
         L"PLANT:Levels ElementIndex=5. BitIndex=7.\r\n"
         L"Tag Type                      : Discrete (983045)\r\n"
         L"Refresh Group                 : Group 0\r\n"},
        {"table range", 3, 17, 5, 0, -1, 255, 10, 10,
         L"PLANT:Levels (10-19)\r\nTag Type                      : Integer Table (327685)\r\n"
         L"Refresh Group                 : Group 0\r\n"},
        {"point field", 3, 17, 16, 2, -1, 255, -1, -1,
         L"PLANT:Levels.State\r\nTag Type                      : Discrete (983056)\r\n"
         L"Refresh Group                 : Group 0\r\n"},
        {"pointer variant", 3, 17, 257, 0, -1, 255, -1, -1,
         L"PLANT:Levels\r\nTag Type                      : Integer (65793)\r\n"
         L"Refresh Group                 : Group 0\r\n"},
    };
    for (const ReportCase& c : cases) {
        TDynamicAttr attr;
        TQuelan200Tag& tag = *EngineTagOf(attr);
        tag.engineId = c.Engine;
        tag.objectId = c.Object;
        tag.itemType = c.ItemType;
        tag.fieldKind = c.Field;
        tag.elementIndex = c.Element;
        // 255 means that no bit is selected and prints nothing, while 7 prints BitIndex=7 and
        // turns the type into Discrete.
        tag.bitIndex = static_cast<std::uint8_t>(c.Bit);
        tag.rangeStart = c.RangeStart;
        tag.rangeCount = c.RangeCount;
        tag.SetEngineName("PLANT");
        tag.SetName("Levels");
        THugeBufferW report(256, 0);
        attr.DescribeTag(report);
        EXPECT_EQ(std::wstring(report.GetText()), c.Lines) << c.What;
    }
}

TEST_F(DynamicAttr, DescribeTagOfAnotherTagKindAppendsNothing)
{
    TDynamicAttr attr;
    attr.SetTag(new TTag);
    THugeBufferW report(16, 0);
    attr.DescribeTag(report);
    EXPECT_EQ(report.Length(), 0);
}

//
// Operator permission check
//

struct PermissionCase {
    // Setup tells whether the project has runtime options at all; Switch and GlobalList have no
    // effect on a row without them.
    const char* What;
    bool Setup;
    int Switch;
    bool GlobalList;
    bool OwnList;
    int Expected;
};

TEST_F(DynamicAttr, OperatorPermissionCheck)
{
    // A fresh list refuses in these rows. The attribute's own list counts whatever the options
    // say, and the global list only when the switch is on. A list that does not exist refuses
    // nothing, so the attribute passes unless some list that applies says no.
    const PermissionCase cases[] = {
        {"no runtime options, no lists", false, 0, false, false, 1},
        {"no runtime options, own list", false, 0, false, true, 0},
        {"switch off, global list, no own list", true, 0, true, false, 1},
        {"switch off, own list", true, 0, true, true, 0},
        {"switch on without a global list", true, 1, false, false, 1},
        {"switch on, global list refuses, no own list", true, 1, true, false, 0},
        {"switch on, global list refuses, own list refuses", true, 1, true, true, 0},
    };
    for (const PermissionCase& c : cases) {
        // The reference stays valid when the setup is moved out below, because moving the smart
        // pointer does not move the object it owns.
        TRunTimeSetup& setup = *Project.RunTimeSetup;
        setup.SecurityOption = c.Switch;
        // The global list is set anew for each row, so that one left by the previous row cannot
        // decide this one.
        setup.GlobalPermissions.reset(c.GlobalList ? new TPermissionList : nullptr);
        // Takes the setup out of the project for the rows without runtime options. It must go back
        // before the next row, which dereferences the project's pointer at the top of the loop.
        std::unique_ptr<TRunTimeSetup> held;
        if (!c.Setup)
            held = std::move(Project.RunTimeSetup);
        TDynamicAttr attr;
        if (c.OwnList)
            attr.GetPermissions();
        EXPECT_EQ(attr.VerifyOperatorPermission(), c.Expected) << c.What;
        // The check must leave no credentials caption behind, whether it allowed or refused.
        EXPECT_EQ(GetCredentialsCaption(), nullptr) << c.What;
        if (held)
            Project.RunTimeSetup = std::move(held);
    }
}

// This test uses no fixture because it needs the state without any project. The assertion confirms
// that state, as the check would otherwise be answered through a project's options.
TEST(DynamicAttrWithoutProject, PermissionCheckAllowsAnAttributeWithoutList)
{
    ASSERT_EQ(CurrentProject, nullptr);
    const TDynamicAttr attr;
    EXPECT_EQ(attr.VerifyOperatorPermission(), 1);
}

//
// Stream form
//

// The record of a new permission list: no domain, the Everyone entry and,
// from "A8.6a" on, the four empty id sets.
Bytes NewListRecord(bool withIds = true)
{
    // With withIds false the record stops after the accounts, as files older than A8.6a have it;
    // the A8.0c row of the version table uses this form.
    const std::string everyone = "\\Everyone";
    const Bytes entries = Concat({NullPointer, Word32(1), {0x00}, StringBytes(everyone)});
    return withIds ? Concat({entries, Word32(0), Word32(0), Word32(0), Word32(0)}) : entries;
}

class DynamicAttrStream : public DynamicAttr {
  protected:
    // Wraps the fields as a new object record and reads it through a pointer, so the stream
    // creates the attribute and the caller owns it. The file version must be set before the call,
    // because it decides how many of the bytes are consumed.
    std::unique_ptr<TDynamicAttr> Read(const Bytes& data)
    {
        ReadingStream stream(Concat({Prefix, NewRecord("TDynamicAttr", data)}));
        TDynamicAttr* attr = nullptr;
        stream.Stream() >> attr;
        EXPECT_TRUE(stream.Stream().Good()) << CurrentFileVersion->GetText();
        return std::unique_ptr<TDynamicAttr>(attr);
    }
};

TEST_F(DynamicAttrStream, WritesKindTagFlagsAndThePermissionFlag)
{
    TDynamicAttr attr;
    attr.SetKind(4);
    attr.SetTag(new TTag);
    // Bit 16 is set to show that the whole 32-bit flag word is written. The zero word that follows
    // it in the expected bytes says that there is no permission list.
    attr.SetFlags(0x10003);
    EXPECT_EQ(Written([&](owl::opstream& os) { os << attr; }),
              Concat({Prefix, Record("TDynamicAttr", AttrData(4, 0x10003, Word32(0)))}));
}

TEST_F(DynamicAttrStream, WritesThePermissionListAfterItsFlag)
{
    TDynamicAttr attr;
    attr.SetTag(new TTag);
    attr.GetPermissions();
    // A new attribute's kind of -1 is written as 0xFFFFFFFF. Both sides are turned into hex text
    // so that a mismatch in this long record can be read in the failure message.
    EXPECT_EQ(Hex(Written([&](owl::opstream& os) { os << attr; })),
              Hex(Concat({Prefix,
                          Record("TDynamicAttr",
                                 AttrData(0xFFFFFFFF, 1, Concat({Word32(1), NewListRecord()})))})));
}

TEST_F(DynamicAttrStream, BasePartIsTheVersionWordThenTheFields)
{
    TDynamicAttr attr;
    attr.SetTag(new TTag);
    attr.SetKind(2);
    // The base part has no class name or record frame, only a version word of 1 ahead of the same
    // fields.
    const Bytes part = Concat({Word32(1), AttrData(2, 1, Word32(0))});
    EXPECT_EQ(Written([&](owl::opstream& os) { WriteDynamicAttrBasePart(&attr, os); }),
              Concat({Prefix, part}));
    SetFileVersion("A8.10a");
    ReadingStream stream(Concat({Prefix, part}));
    // This constructor prepares an object for reading, so its members are meaningful only after
    // the base part has been read into it.
    TDynamicAttr read(owl::streamableInit);
    ReadDynamicAttrBasePart(&read, stream.Stream());
    EXPECT_TRUE(stream.Stream().Good());
    EXPECT_TRUE(read.IsEqual(attr));
}

// Rest holds the bytes after the flags. It is empty for versions that end the record there, and
// the stream must still be good after the read.
struct AttrGateCase {
    const char* Version;
    Bytes Rest;
    std::uint32_t Flags;
    bool HasList;
};

TEST_F(DynamicAttrStream, ReadingFollowsTheVersionGates)
{
    // Bits 17, 3 and 0 give 0x20009. Files older than A4.0a keep only the low 16 bits of it, which
    // leaves 0x9.
    const std::uint32_t stored = (1u << 17) | (1u << 3) | 1u;
    // The rows stand on both sides of each gate: A3.9z and A4.0a for the width of the flags, A8.0b
    // and A8.0c for the permission word. Id sets come later still, so the A8.0c list is stored
    // without them and the A8.10a list with them.
    const AttrGateCase cases[] = {
        {"2.4.3", {}, 0x9, false},
        {"A3.9z", {}, 0x9, false},
        {"A4.0a", {}, stored, false},
        {"A8.0b", {}, stored, false},
        {"A8.0c", Word32(0), stored, false},
        {"A8.0c", Concat({Word32(1), NewListRecord(false)}), stored, true},
        {"A8.10a", Concat({Word32(1), NewListRecord()}), stored, true},
    };
    for (const AttrGateCase& c : cases) {
        SetFileVersion(c.Version);
        std::unique_ptr<TDynamicAttr> attr = Read(AttrData(6, stored, c.Rest));
        ASSERT_NE(attr, nullptr) << c.Version;
        EXPECT_EQ(attr->GetKind(), 6) << c.Version;
        EXPECT_NE(attr->GetTag(), nullptr) << c.Version;
        EXPECT_EQ(attr->GetFlags(), c.Flags) << c.Version;
        EXPECT_EQ(attr->FindPermissions() != nullptr, c.HasList) << c.Version;
        if (c.HasList) {
            EXPECT_FALSE(attr->FindPermissions()->IsQuiet()) << c.Version;
            EXPECT_EQ(attr->FindPermissions()->GetAccountCount(), 1) << c.Version;
        }
    }
}

TEST_F(DynamicAttrStream, WrittenAndReadBackCompareEqual)
{
    SetFileVersion("A8.10a");
    TDynamicAttr original;
    original.SetKind(12);
    original.SetFlags(0x30001);
    TQuelan200Tag& tag = *EngineTagOf(original);
    tag.engineId = 3;
    tag.objectId = 17;
    tag.itemType = 5;
    tag.elementIndex = 4;
    tag.SetName("Levels");
    *original.GetPermissions() = *ListGrantingUser(9);
    ReadingStream stream(Written([&](owl::opstream& os) { os << &original; }));
    TDynamicAttr* read = nullptr;
    stream.Stream() >> read;
    // Ownership is taken before the assertions, since a failed ASSERT returns at once and would
    // otherwise leak the attribute.
    std::unique_ptr<TDynamicAttr> owner(read);
    ASSERT_TRUE(stream.Stream().Good());
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->IsEqual(original));
    EXPECT_TRUE(original.IsEqual(*read));
}

TEST_F(DynamicAttrStream, ReadingIntoAnAttributeDropsTheListAnOldFileLacks)
{
    SetFileVersion("A8.0b");
    TDynamicAttr attr;
    // The list is made first so that there is something to drop. Unlike Assign, which keeps the
    // target's list when the source has none, reading makes the attribute match the file.
    attr.GetPermissions();
    ReadingStream stream(Concat({Prefix, Record("TDynamicAttr", AttrData(1, 3, {}))}));
    stream.Stream() >> attr;
    EXPECT_TRUE(stream.Stream().Good());
    EXPECT_EQ(attr.FindPermissions(), nullptr);
    EXPECT_EQ(attr.GetFlags(), 3u);
}

} // namespace
